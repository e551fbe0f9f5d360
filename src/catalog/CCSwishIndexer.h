#pragma once

// The full-text index of the clip-art collection ("clipart.idx" of the
// shared content library), read through the swish-e search library; the
// program never builds or changes an index (the set-up's swish-e program
// does). Each indexed document's "swishdocpath" is the picture's path,
// optionally followed by "," and its caption. The index is Latin-1 and
// lower-case. The search library is opened with the first index. Main
// thread only.

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class CCSwishIndexer {
public:
    // The room a result list is made with.
    static constexpr int resultCapacity = 1000;
    static const QString docPathProperty; // "swishdocpath"

    // Opens the index at the path (given to the library in double quotes,
    // so blanks are allowed). A failure (the library's own, or no library)
    // logs the library's message when it has one, then
    // "Error loading index at '<quoted path>'", and answers null.
    static std::unique_ptr<CCSwishIndexer> initWithIndex(const QString& path);
    // No path and no index: every query answers nothing.
    CCSwishIndexer();
    // Closes the index.
    ~CCSwishIndexer();
    CCSwishIndexer(const CCSwishIndexer&) = delete;
    CCSwishIndexer& operator=(const CCSwishIndexer&) = delete;

    const QString& indexName() const { return _indexName; }
    bool isOpen() const { return _indexHandle != nullptr; }

    // The descriptors {"name", "hint"} of the documents matching the query,
    // in the library's order (empty when none matched); nothing when the
    // text has no Mac Roman form or no Latin-1 form, or when the library
    // reports an error for the query.
    std::optional<QVariantList> queryString(const QString& query) const;

    // The collection's pictures for a search text (lower case): the
    // descriptors of the text itself, then those of its prefix query, each
    // group sorted by compareFileDescriptors (hpi, jpg, pdf, other, then the
    // caption ignoring case); a picture of both groups comes once, in the
    // first. A query that answers nothing adds nothing.
    QVariantList pathsForKeywords(const QString& text) const;

    // The prefix query of a text: every blank-separated word longer than 2
    // characters not ending in "*" gets one, then " not (<text>)".
    static QString tokenizeQuery(const QString& text);

    // The descriptor of one document path: "name" the last path component
    // of the part before the first ",", "hint" the part after it up to the
    // next "," (the name itself without a ",").
    static QVariantMap descriptorForDocPath(const QString& docPath);

    // True when every character of the text has a Mac Roman form.
    static bool hasMacRomanForm(const QString& text);

private:
    QString _indexName;
    void* _indexHandle = nullptr;
};
