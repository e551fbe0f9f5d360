#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// A minimal attributed text for data formats: runs of text, each with an
// optional foreground colour and an optional data-field tag (the text
// attribute "FTTextTag", whose value is a textTagAttribute). The text
// engine's attributed string takes its place once formats are edited there;
// this value carries only what the environment's tag labels need.
class TaggedText {
public:
    // The name of the data-field attribute.
    static const QString textTagAttributeName;

    struct Run {
        QString text;
        QColor foreground;             // invalid: no colour attribute
        std::optional<int> textTag;    // absent: no "FTTextTag" attribute
    };

    TaggedText() = default;
    explicit TaggedText(const QString& plain);

    QString string() const;
    qsizetype length() const;
    bool isEmpty() const;
    const QList<Run>& runs() const { return mRuns; }

    // Appends a run (nothing for empty text).
    void append(const QString& text, const QColor& foreground = {}, std::optional<int> textTag = {});
    void append(const TaggedText& other);

    // The attributes at a character index; none outside the text.
    QColor foregroundAt(qsizetype index) const;
    std::optional<int> textTagAt(qsizetype index) const;

    bool operator==(const TaggedText& other) const;

private:
    const Run* runAt(qsizetype index) const;

    QList<Run> mRuns;
};
