#pragma once

#include "kernel/foundation/AttributeSet.h"

#include <QMetaType>
#include <QString>

#include <vector>

// Text with attribute runs: UTF-16 characters, each covered by exactly one
// run. Runs never have length 0 and neighbours never hold equal attributes
// (they are joined), so two strings with the same characters and the same
// attributes per character are equal. Ranges and indices outside the text
// are limited to it; nothing here throws.
class AttributedString {
public:
    // A range of characters (location, length).
    struct Range {
        qsizetype location = 0;
        qsizetype length = 0;

        qsizetype end() const { return location + length; }
        bool operator==(const Range& other) const { return location == other.location && length == other.length; }
    };

    struct Run {
        Range range;
        AttributeSet attributes;

        bool operator==(const Run& other) const { return range == other.range && attributes == other.attributes; }
    };

    AttributedString() = default;
    explicit AttributedString(const QString& string, const AttributeSet& attributes = AttributeSet());

    qsizetype length() const;
    bool isEmpty() const;
    const QString& string() const;
    const std::vector<Run>& runs() const;

    // The attributes of the character at the index and, when asked, the
    // range of its run. Outside the text: an empty set and the range
    // (index limited to the text, 0).
    const AttributeSet& attributesAt(qsizetype index, Range* effectiveRange = nullptr) const;

    // Replaces the attributes of the range by the set.
    void setAttributes(const AttributeSet& attributes, Range range);
    // Adds the set's attributes over the range, keeping the others.
    void addAttributes(const AttributeSet& attributes, Range range);
    void removeAttribute(const QString& name, Range range);

    // Replaces the characters of the range. Plain new characters take the
    // attributes of the first replaced character; for an empty range those
    // of the character before it, else of the one after it.
    void replaceCharacters(Range range, const QString& string);
    void replaceCharacters(Range range, const AttributedString& string);
    void append(const AttributedString& string);
    void append(const QString& string, const AttributeSet& attributes);
    // Replaces everything by the other string.
    void setAttributedString(const AttributedString& string);

    AttributedString substring(Range range) const;

    bool operator==(const AttributedString& other) const;
    bool operator!=(const AttributedString& other) const { return !(*this == other); }

private:
    Range limited(Range range) const;
    // Makes a run boundary at the position; answers the index of the run
    // starting there (the run count at the end of the text).
    size_t splitAt(qsizetype position);
    // Joins equal neighbours, drops empty runs and renumbers the ranges.
    void normalize();
    // Joins equal neighbours among the runs from `first` to `last`
    // (exclusive) and the run on either side, for a change that kept every
    // run's range and touched only those runs: the rest is joined already.
    void joinRunsAround(size_t first, size_t last);

    QString mString;
    std::vector<Run> mRuns;
};

// Components hand their text out as a QVariant holding one.
Q_DECLARE_METATYPE(AttributedString)
