/*
 * Holds text as a list of runs and answers questions about it by walking that list. The append()
 * methods are the ones that change it; they never store an empty run, and lookups by index go
 * through runAt().
 */
#include "TaggedText.h"

const QString TaggedText::textTagAttributeName = QStringLiteral("FTTextTag");

TaggedText::TaggedText(const QString& plain)
{
    append(plain);
}

QString TaggedText::string() const
{
    QString result;
    for (const Run& run : mRuns)
        result += run.text;
    return result;
}

qsizetype TaggedText::length() const
{
    // Counts UTF-16 units, the same units that runAt() takes as its index.
    qsizetype n = 0;
    for (const Run& run : mRuns)
        n += run.text.size();
    return n;
}

bool TaggedText::isEmpty() const
{
    return length() == 0;
}

void TaggedText::append(const QString& text, const QColor& foreground, std::optional<int> textTag)
{
    if (text.isEmpty())
        return;
    // Plain runs of one colour join; a tagged run is one data field and
    // stays apart even beside an equal tag.
    if (!mRuns.isEmpty() && !textTag) {
        // Appending "ab" and then "c" in one colour leaves the single run "abc".
        Run& last = mRuns.last();
        if (!last.textTag && last.foreground == foreground) {
            last.text += text;
            return;
        }
    }
    mRuns.append({text, foreground, textTag});
}

void TaggedText::append(const TaggedText& other)
{
    // A copy first: `other` may be this very text.
    const QList<Run> runs = other.mRuns;
    // Going through the other append() lets the first plain run join the last one here.
    for (const Run& run : runs)
        append(run.text, run.foreground, run.textTag);
}

// The index is reduced by the length of each run passed: with "ab" and "cde", index 3 becomes 1 in
// the second run. An index equal to the length gives null. The pointer is valid only until mRuns
// changes.
const TaggedText::Run* TaggedText::runAt(qsizetype index) const
{
    if (index < 0)
        return nullptr;
    for (const Run& run : mRuns) {
        if (index < run.text.size())
            return &run;
        index -= run.text.size();
    }
    return nullptr;
}

QColor TaggedText::foregroundAt(qsizetype index) const
{
    const Run* run = runAt(index);
    return run ? run->foreground : QColor();
}

std::optional<int> TaggedText::textTagAt(qsizetype index) const
{
    const Run* run = runAt(index);
    return run ? run->textTag : std::nullopt;
}

// Compares run by run, so the same text divided into different runs is not equal.
bool TaggedText::operator==(const TaggedText& other) const
{
    if (mRuns.size() != other.mRuns.size())
        return false;
    for (qsizetype i = 0; i < mRuns.size(); ++i) {
        const Run& a = mRuns.at(i);
        const Run& b = other.mRuns.at(i);
        if (a.text != b.text || a.foreground != b.foreground || a.textTag != b.textTag)
            return false;
    }
    return true;
}
