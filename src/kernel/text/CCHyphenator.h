#pragma once

#include <QString>

#include <memory>
#include <vector>

struct _HyphenDict;

// The hyphenation points of words, from the system's hyphenation
// dictionary of one language ("/usr/share/hyphen/hyph_<language>.dic").
// A language without a dictionary falls back to American English; when no
// dictionary can be read at all, words have no hyphenation points.
class CCHyphenator {
public:
    // The hyphenator of a language ("en_US", "de-DE"); made on first use and
    // kept for the life of the program. Main thread only.
    static const CCHyphenator& forLanguage(const QString& language = QStringLiteral("en_US"));

    ~CCHyphenator();
    CCHyphenator(const CCHyphenator&) = delete;
    CCHyphenator& operator=(const CCHyphenator&) = delete;

    bool isValid() const { return mDictionary != nullptr; }
    // The positions inside the word (1 … length − 1) before which a hyphen
    // may break it, ascending. Letters only count: a word holding anything
    // else than letters gets no points.
    std::vector<int> hyphenationPoints(const QString& word) const;

private:
    explicit CCHyphenator(const QString& path);

    _HyphenDict* mDictionary = nullptr;
};
