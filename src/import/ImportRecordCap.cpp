// The 400 cap of an import's records and artwork, and the music sheets'
// total playing time.
#include "import/ImportRecordCap.h"

#include "import/ImportKeys.h"
#include "import/ImportTimeTexts.h"

#include <algorithm>

// Limits what an import takes from the shown records. The rows are chosen first, then the records
// are copied or their artwork collected, and the chosen records can be given a common total time.
// The functions share no state; an ArtworkChoice carries its own records and limit flag to
// collectArtWorks. An absent result means nothing was selected in either view, while an empty list
// means a selection or list without usable rows.
std::optional<QList<int>> ImportRecordCap::chosenRows(
    int shownCount, const QList<int>& selectedRows, bool leftViewHasSelection)
{
    QList<int> rows;
    if (!selectedRows.isEmpty()) {
        QList<int> sorted = selectedRows;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (int row : sorted) {
            // Counts accepted rows only, so duplicates and rows out of range use up none of the
            // 400. With 4 shown rows, a selection of 5, 2, 2, -1 gives just row 2.
            if (rows.size() >= maximumRecords)
                break;
            if (row >= 0 && row < shownCount)
                rows.append(row);
        }
        return rows;
    }
    if (!leftViewHasSelection)
        return std::nullopt;
    for (int row = 0; row < std::min(shownCount, maximumRecords); ++row)
        rows.append(row);
    return rows;
}

std::optional<QList<QVariantMap>> ImportRecordCap::chosenRecords(
    const QList<QVariantMap>& shown, const QList<int>& selectedRows, bool leftViewHasSelection)
{
    const std::optional<QList<int>> rows = chosenRows(int(shown.size()), selectedRows, leftViewHasSelection);
    if (!rows)
        return std::nullopt;
    QList<QVariantMap> records;
    records.reserve(rows->size());
    // chosenRows was given this list's size, so each row is a valid index for at().
    for (int row : *rows)
        records.append(shown.at(row));
    return records;
}

QString ImportRecordCap::totalDurationText(const QList<QVariantMap>& records, TimeUnit unit)
{
    qint64 sum = 0;
    for (const QVariantMap& record : records) {
        const auto found = record.constFind(QLatin1String(ImportKeys::totalTimeSeconds));
        if (found != record.constEnd() && found->isValid())
            sum += found->toLongLong();
    }
    if (sum == 0)
        return QString();
    return unit == TimeUnit::Milliseconds ? getSecondsStringMicroseconds(sum) : getSecondsString(sum);
}

// The total is worked out once over all the records, and each copy gets that same text. The loop
// takes records by value, so the caller's list stays unchanged.
QVariantList ImportRecordCap::withTotalDuration(const QList<QVariantMap>& records, TimeUnit unit)
{
    const QString total = totalDurationText(records, unit);
    QVariantList list;
    list.reserve(records.size());
    for (QVariantMap record : records) {
        if (!total.isEmpty())
            record.insert(QLatin1String(ImportKeys::totalDuration), total);
        list.append(record);
    }
    return list;
}

std::optional<ImportRecordCap::ArtworkChoice> ImportRecordCap::artworkChoice(
    const QList<QVariantMap>& shown, const QList<int>& selectedRows, bool leftViewHasSelection)
{
    ArtworkChoice choice;
    if (!selectedRows.isEmpty()) {
        QList<int> sorted = selectedRows;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        // No cap on rows here: a record may yield no artwork, so the limit is applied to the
        // collected items in collectArtWorks.
        for (int row : sorted)
            if (row >= 0 && row < shown.size())
                choice.records.append(shown.at(row));
        choice.limited = true;
        return choice;
    }
    if (!leftViewHasSelection)
        return std::nullopt;
    for (int row = 0; row < std::min(int(shown.size()), maximumRecords); ++row)
        choice.records.append(shown.at(row));
    return choice;
}

QVariantList ImportRecordCap::collectArtWorks(const ArtworkChoice& choice, const ItemsOfRecord& itemsOfRecord)
{
    QVariantList items;
    if (!itemsOfRecord)
        return items;
    for (const QVariantMap& record : choice.records) {
        // Tested between records, so one record's items are never split: with 399 items taken, a
        // record with 3 brings the total to 402 and the loop then stops.
        if (choice.limited && items.size() >= maximumRecords)
            break;
        items.append(itemsOfRecord(record));
    }
    return items;
}
