// Moving dragged rows within the source list of a records table.
#include "import/ImportRecordReorder.h"

#include <QSet>

#include <algorithm>

// Splits the source into moving and staying entries, then inserts the moving ones as one block, so
// the result holds the same entries as the source.
QVariantList ImportRecordReorder::moveEntries(const QVariantList& source, const QList<int>& dragged, int target)
{
    QList<int> moving;
    QSet<int> seen;
    for (int index : dragged)
        if (index >= 0 && index < source.size() && !seen.contains(index)) {
            seen.insert(index);
            moving.append(index);
        }
    if (moving.isEmpty())
        return source;
    target = std::clamp(target, 0, int(source.size()));
    // The place among the entries that stay.
    int place = 0;
    // The target counts places in the full source, so dragged entries before it are subtracted.
    // For A B C D with 0 and 2 dragged to 3, place is 1 and the result is B A C D.
    for (int i = 0; i < target; ++i)
        place += seen.contains(i) ? 0 : 1;
    QVariantList result;
    result.reserve(source.size());
    for (int i = 0; i < source.size(); ++i)
        if (!seen.contains(i))
            result.append(source.at(i));
    for (int k = 0; k < moving.size(); ++k)
        result.insert(place + k, source.at(moving.at(k)));
    return result;
}
