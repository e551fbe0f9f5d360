/*
 * Keeps text and its formatting in step: a string plus a list of runs, sorted by location, that
 * cover it without gaps. An edit of a range first limits the range to the text, cuts runs at both
 * ends, changes the whole runs in between and then joins equal neighbours again. Edits that swap
 * runs in or out renumber the whole list, while those that only touch attributes repair the
 * neighbourhood. Lookup and comparison depend on the joined, gapless form.
 */
#include "kernel/foundation/AttributedString.h"

#include <algorithm>

namespace {

const AttributeSet& emptyAttributes()
{
    static const AttributeSet empty;
    return empty;
}

} // namespace

AttributedString::AttributedString(const QString& string, const AttributeSet& attributes)
    : mString(string)
{
    if (!mString.isEmpty())
        mRuns.push_back({{0, mString.size()}, attributes});
}

qsizetype AttributedString::length() const
{
    return mString.size();
}

bool AttributedString::isEmpty() const
{
    return mString.isEmpty();
}

const QString& AttributedString::string() const
{
    return mString;
}

const std::vector<AttributedString::Run>& AttributedString::runs() const
{
    return mRuns;
}

// A reference into the run list lasts only until the string next changes; the shared empty set
// lasts as long as the program.
const AttributeSet& AttributedString::attributesAt(qsizetype index, Range* effectiveRange) const
{
    if (index < 0 || index >= length()) {
        if (effectiveRange)
            *effectiveRange = {std::clamp<qsizetype>(index, 0, length()), 0};
        return emptyAttributes();
    }
    // Finds the first run starting after the index; the one before it holds the index. Stepping
    // back is valid because the index lies inside the text and the first run starts at 0.
    auto it = std::upper_bound(mRuns.begin(), mRuns.end(), index,
        [](qsizetype i, const Run& run) { return i < run.range.location; });
    const Run& run = *(it - 1);
    if (effectiveRange)
        *effectiveRange = run.range;
    return run.attributes;
}

AttributedString::Range AttributedString::limited(Range range) const
{
    const qsizetype size = length();
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, size);
    // For a text of 10 characters, {-2, 5} becomes {0, 3}, {8, 5} becomes {8, 2} and {12, 5}
    // becomes {10, 0}.
    qsizetype end = start;
    if (range.length > 0) {
        // Computed without overflow for any pair of values.
        if (range.location < 0)
            end = std::clamp<qsizetype>(range.location + range.length, 0, size);
        else if (range.location < size)
            end = range.length >= size - range.location ? size : range.location + range.length;
    }
    return {start, std::max<qsizetype>(end, start) - start};
}

size_t AttributedString::splitAt(qsizetype position)
{
    // The runs lie in order, one after the other: the run holding the
    // position is the last one starting at or before it.
    const auto after = std::upper_bound(mRuns.begin(), mRuns.end(), position,
        [](qsizetype value, const Run& run) { return value < run.range.location; });
    if (after == mRuns.begin())
        return mRuns.size();
    const size_t i = size_t(after - mRuns.begin()) - 1;
    Run& run = mRuns[i];
    if (run.range.location == position)
        return i;
    if (position < run.range.end()) {
        // The tail is a copy made before the run is shortened, since its length comes from the old
        // end and the insert may invalidate `run`. With runs {0, 5} and {5, 3}, position 2 gives
        // {0, 2}, {2, 3}, {5, 3} and the answer 1.
        Run tail {{position, run.range.end() - position}, run.attributes};
        run.range.length = position - run.range.location;
        mRuns.insert(mRuns.begin() + qsizetype(i) + 1, tail);
        return i + 1;
    }
    return mRuns.size();
}

// Relies only on the order and lengths of the runs and counts the locations afresh, so callers may
// leave stale locations behind.
void AttributedString::normalize()
{
    std::vector<Run> joined;
    joined.reserve(mRuns.size());
    qsizetype location = 0;
    for (Run& run : mRuns) {
        const qsizetype runLength = run.range.length;
        if (runLength <= 0)
            continue;
        if (!joined.empty() && joined.back().attributes == run.attributes) {
            joined.back().range.length += runLength;
        } else {
            run.range.location = location;
            joined.push_back(std::move(run));
        }
        location += runLength;
    }
    mRuns = std::move(joined);
}

// The runs on either side take part because the change may have made them equal to their
// neighbours. No renumbering is needed: a joined run keeps the location of its first part and only
// grows.
void AttributedString::joinRunsAround(size_t first, size_t last)
{
    const size_t begin = first > 0 ? first - 1 : 0;
    const size_t end = std::min(last + 1, mRuns.size());
    if (end <= begin + 1)
        return;
    size_t kept = begin;
    for (size_t i = begin + 1; i < end; ++i) {
        if (mRuns[kept].attributes == mRuns[i].attributes)
            mRuns[kept].range.length += mRuns[i].range.length;
        else if (++kept != i)
            mRuns[kept] = std::move(mRuns[i]);
    }
    mRuns.erase(mRuns.begin() + qsizetype(kept + 1), mRuns.begin() + qsizetype(end));
}

void AttributedString::setAttributes(const AttributeSet& attributes, Range range)
{
    range = limited(range);
    if (range.length == 0)
        return;
    // The lower cut comes first: the second can only insert a run behind it, so `first` stays
    // valid. In the other order the lower cut could shift `last` by one.
    const size_t first = splitAt(range.location);
    const size_t last = splitAt(range.end());
    mRuns.erase(mRuns.begin() + first, mRuns.begin() + last);
    mRuns.insert(mRuns.begin() + first, Run {range, attributes});
    normalize();
}

void AttributedString::addAttributes(const AttributeSet& attributes, Range range)
{
    range = limited(range);
    if (range.length == 0)
        return;
    const size_t first = splitAt(range.location);
    const size_t last = splitAt(range.end());
    for (size_t i = first; i < last; ++i)
        mRuns[i].attributes.addAttributes(attributes);
    joinRunsAround(first, last);
}

void AttributedString::removeAttribute(const QString& name, Range range)
{
    range = limited(range);
    if (range.length == 0)
        return;
    const size_t first = splitAt(range.location);
    const size_t last = splitAt(range.end());
    for (size_t i = first; i < last; ++i)
        mRuns[i].attributes.remove(name);
    joinRunsAround(first, last);
}

void AttributedString::replaceCharacters(Range range, const QString& string)
{
    range = limited(range);
    AttributeSet attributes;
    if (range.length > 0)
        attributes = attributesAt(range.location);
    else if (range.location > 0)
        attributes = attributesAt(range.location - 1);
    else
        attributes = attributesAt(0);
    replaceCharacters(range, AttributedString(string, attributes));
}

void AttributedString::replaceCharacters(Range range, const AttributedString& string)
{
    range = limited(range);
    // A copy first: the string may be this very one.
    const AttributedString inserted = string;
    const size_t first = splitAt(range.location);
    const size_t last = splitAt(range.end());
    mRuns.erase(mRuns.begin() + first, mRuns.begin() + last);
    // The inserted runs still count from 0 and the later ones from the old text until normalize
    // renumbers them. Replacing {2, 1} in a single run of 5 by 4 differently styled characters
    // gives lengths 2, 4, 2 at 0, 2, 6.
    mRuns.insert(mRuns.begin() + first, inserted.mRuns.begin(), inserted.mRuns.end());
    mString.replace(range.location, range.length, inserted.mString);
    normalize();
}

void AttributedString::append(const AttributedString& string)
{
    replaceCharacters({length(), 0}, string);
}

void AttributedString::append(const QString& string, const AttributeSet& attributes)
{
    append(AttributedString(string, attributes));
}

void AttributedString::setAttributedString(const AttributedString& string)
{
    *this = string;
}

AttributedString AttributedString::substring(Range range) const
{
    range = limited(range);
    AttributedString result;
    result.mString = mString.mid(range.location, range.length);
    // Clips each run to the range and shifts it to count from 0: runs {0, 5} and {5, 3} cut by {3,
    // 4} give {0, 2} and {2, 2}.
    for (const Run& run : mRuns) {
        const qsizetype start = std::max(run.range.location, range.location);
        const qsizetype end = std::min(run.range.end(), range.end());
        if (start < end)
            result.mRuns.push_back({{start - range.location, end - start}, run.attributes});
    }
    result.normalize();
    return result;
}

bool AttributedString::operator==(const AttributedString& other) const
{
    return mString == other.mString && mRuns == other.mRuns;
}
