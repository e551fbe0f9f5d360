// The records table's rules: filter, numbering, sorting by the descriptor
// in force, the header clicks and the selection kept across rebuilds.
#include "import/ImportRecordTable.h"

#include "import/ImportKeys.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Turns gathered records into the rows a table shows. updateFilteredAll does the main work: it
// drops records that fail the filter, numbers the rest if the setup asks for it, sorts them and
// answers the rows to select again. mShown and mSources are filled and reordered together, so one
// row number indexes both. Header clicks and filter changes only store state, and the shown list
// follows at the next updateFilteredAll. The reordering methods read mSources to turn a row into a
// source place.
const char* const kMonths[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

// Booleans count as numbers and so compare as 0 and 1. Numeric texts do not: two of them compare
// as texts, "10" before "9".
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Below 0, 0 or above 0 as a comes before, with or after b; a missing
// value comes first.
int compareValues(const QVariant& a, const QVariant& b, ImportComparison comparison)
{
    const bool hasA = a.isValid() && !a.isNull();
    const bool hasB = b.isValid() && !b.isNull();
    // The difference is -1 when only a is missing, 1 when only b is, and 0 when both are, so
    // missing values are equal to each other.
    if (!hasA || !hasB)
        return int(hasA) - int(hasB);
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return a.toString().compare(
        b.toString(), comparison == ImportComparison::CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

} // namespace

ImportRecordTable::ImportRecordTable() = default;

ImportRecordTable::ImportRecordTable(Setup setup)
    : mSetup(std::move(setup))
{
}

void ImportRecordTable::setColumns(const QList<ImportTableColumn>& columns)
{
    mColumns = columns;
    // Kept the same length as mColumns, because didClickTableColumn checks a column number against
    // mColumns and then uses it in both lists.
    _sortDirectionsArray = QList<bool>(columns.size(), true);
}

// ---- Filter ----------------------------------------------------------------------

QString ImportRecordTable::filterText(const QVariant& value)
{
    QDate date;
    if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    // An invalid date has month 0 and would index before the first name, so it falls through to
    // the plain text. The day is padded to two places: 5 January 2024 reads "Jan  5, 2024", with
    // two spaces.
    if (date.isValid())
        return QString::asprintf("%s %2d, %d", kMonths[date.month() - 1], date.day(), date.year());
    return value.toString();
}

bool ImportRecordTable::recordMatchesFilter(const QVariantMap& record, const QString& filter, const QStringList& fields)
{
    // An empty filter keeps even a record that has none of the fields.
    if (filter.isEmpty())
        return true;
    for (const QString& field : fields) {
        const auto found = record.constFind(field);
        if (found == record.constEnd() || !found->isValid())
            continue;
        if (filterText(*found).contains(filter, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// ---- Shown list ------------------------------------------------------------------

QString ImportRecordTable::identityText(const QVariant& identity) const
{
    // Integer identities pass through a number, so a stored 7 and a stored text "007" both give
    // "7" and match.
    return mSetup.identity == Identity::Integer ? QString::number(identity.toLongLong()) : identity.toString();
}

QList<int> ImportRecordTable::updateFilteredAll(
    const QList<ImportGatheredRecord>& gathered, const QList<int>& selectedRows)
{
    // 1. The identities of the rows selected before (none on the first run).
    QVariantList remembered;
    // Must run before mShown is cleared, since the selected rows are positions in the old list.
    if (mHasShownList)
        for (int row : selectedRows)
            if (row >= 0 && row < mShown.size())
                remembered.append(mShown.at(row).value(mSetup.identityKey));
    mHasShownList = true;
    // 2.-5. The kept records, numbered in gathering order.
    mShown.clear();
    mSources.clear();
    int number = 0;
    // Resizing keeps the existing entries at their gathering places, which lets the loop below
    // reuse their numbered copies.
    if (mSetup.numbersTracks)
        mNumbered.resize(gathered.size());
    else
        mNumbered.clear();
    for (qsizetype i = 0; i < gathered.size(); ++i) {
        const ImportGatheredRecord& entry = gathered.at(i);
        if (!recordMatchesFilter(entry.record, _filterString, mSetup.filterFields))
            continue;
        if (mSetup.numbersTracks) {
            Numbered& kept = mNumbered[i];
            // The sharing test asks whether both maps still use the same data, without comparing
            // contents. A fresh entry has number -1 and is always filled. If a filter drops the
            // second of three records, the first keeps its copy and the third is rebuilt, its
            // number going from 2 to 1.
            if (kept.number != number || !kept.gathered.isSharedWith(entry.record)) {
                kept.gathered = entry.record;
                kept.number = number;
                kept.record = entry.record;
                // The number goes into a separate copy; written into kept.gathered, it would
                // detach that map from the source and defeat the sharing test next time.
                kept.record.insert(QLatin1String(ImportKeys::playlistTrackID), number);
            }
            ++number;
            mShown.append(kept.record);
        } else {
            mShown.append(entry.record);
        }
        // Appended once per shown record, in step with mShown.
        mSources.append(entry.sourceIndex);
    }
    // 6. The descriptor in force.
    if (!mShown.isEmpty() && mSortDescriptor)
        sortRecords(mShown, mSources, *mSortDescriptor);
    // 8. The rows still shown stay selected.
    QList<int> rows;
    if (remembered.isEmpty() || mShown.isEmpty())
        return rows;
    QSet<QString> identities;
    for (const QVariant& old : remembered)
        if (old.isValid())
            identities.insert(identityText(old));
    for (int row = 0; row < mShown.size(); ++row) {
        const QVariant identity = mShown.at(row).value(mSetup.identityKey);
        // Every row with a remembered identity is answered, so a track listed twice has both rows
        // selected even if only one was before.
        if (identity.isValid() && identities.contains(identityText(identity)))
            rows.append(row);
    }
    return rows;
}

int ImportRecordTable::sourceIndexOfRow(int row) const
{
    return row >= 0 && row < mSources.size() ? mSources.at(row) : -1;
}

namespace {

// A record's sort value taken out once, so that the sort compares plain
// values: missing first, then numbers, dates or texts as compareValues
// orders them (a case-insensitive text compares in folded case).
struct SortKey {
    enum Kind { Missing, Number, Date, Text, Other };
    Kind kind = Missing;
    double number = 0;
    QDateTime date;
    QString text;
    QVariant value;
};

SortKey sortKeyOf(const QVariant& value, ImportComparison comparison)
{
    SortKey key;
    key.value = value;
    if (!value.isValid() || value.isNull())
        return key;
    if (isNumber(value)) {
        key.kind = SortKey::Number;
        key.number = value.toDouble();
    } else if (value.typeId() == QMetaType::QDateTime) {
        key.kind = SortKey::Date;
        key.date = value.toDateTime();
    } else if (value.typeId() == QMetaType::QString) {
        key.kind = SortKey::Text;
        // Folded once per record here, so compareKeys can compare texts directly instead of
        // folding them at each comparison.
        key.text = comparison == ImportComparison::CaseInsensitive ? value.toString().toCaseFolded() : value.toString();
    } else {
        key.kind = SortKey::Other;
    }
    return key;
}

int compareKeys(const SortKey& a, const SortKey& b, ImportComparison comparison)
{
    if (a.kind == SortKey::Missing || b.kind == SortKey::Missing)
        return int(a.kind != SortKey::Missing) - int(b.kind != SortKey::Missing);
    if (a.kind == SortKey::Number && b.kind == SortKey::Number)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (a.kind == SortKey::Text && b.kind == SortKey::Text)
        return a.text.compare(b.text);
    // Mixed kinds: the general rule.
    return compareValues(a.value, b.value, comparison);
}

} // namespace

// Sorts a list of indexes rather than the records, so the keys stay at their original places
// during the sort and one order can then be applied to both lists.
void ImportRecordTable::sortRecords(QList<QVariantMap>& records, QList<int>& sources, const ImportSortDescriptor& descriptor)
{
    std::vector<SortKey> keys;
    keys.reserve(size_t(records.size()));
    for (const QVariantMap& record : records)
        keys.push_back(sortKeyOf(record.value(descriptor.key), descriptor.comparison));
    QList<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = compareKeys(keys[size_t(a)], keys[size_t(b)], descriptor.comparison);
        // Descending order swaps the test rather than reversing the result, so equal records keep
        // their order: keys 5, 5, 7 give the indexes 2, 0, 1.
        return descriptor.ascending ? c < 0 : c > 0;
    });
    QList<QVariantMap> sortedRecords;
    QList<int> sortedSources;
    sortedRecords.reserve(records.size());
    sortedSources.reserve(records.size());
    for (int i : order) {
        // Each index occurs once in the order, so no record is moved from twice.
        sortedRecords.append(std::move(records[i]));
        sortedSources.append(i < sources.size() ? sources.at(i) : -1);
    }
    records = std::move(sortedRecords);
    sources = std::move(sortedSources);
}

// ---- Header clicks ---------------------------------------------------------------

bool ImportRecordTable::didClickTableColumn(int column)
{
    if (column < 0 || column >= mColumns.size() || !mColumns.at(column).sortDescriptor)
        return false;
    // Compared before _lastClickedColumn is updated, so only a repeated click flips. Clicking
    // column 1, then 2, then 1 again sorts by 1 in the direction it had before.
    if (column == _lastClickedColumn)
        _sortDirectionsArray[column] = !_sortDirectionsArray.at(column);
    _lastClickedColumn = column;
    // Works on a copy, so the column's default descriptor stays as set and the direction lives
    // only in _sortDirectionsArray.
    ImportSortDescriptor descriptor = *mColumns.at(column).sortDescriptor;
    descriptor.ascending = _sortDirectionsArray.at(column);
    mSortDescriptor = descriptor;
    return true;
}

void ImportRecordTable::startSortingByColumn(int column)
{
    _sortDirectionsArray = QList<bool>(mColumns.size(), true);
    if (column >= 0 && column < mColumns.size() && mColumns.at(column).sortDescriptor)
        mSortDescriptor = *mColumns.at(column).sortDescriptor;
    didClickTableColumn(column);
}

// The remembered directions stay untouched. While they are all ascending, the first click on
// lastClickedColumn therefore sorts it descending.
void ImportRecordTable::setSortDescriptor(const ImportSortDescriptor& descriptor, int lastClickedColumn)
{
    mSortDescriptor = descriptor;
    _lastClickedColumn = lastClickedColumn;
}

// ---- Reordering ------------------------------------------------------------------

bool ImportRecordTable::canReorder(int leftSelectedRowCount) const
{
    return leftSelectedRowCount == 1 && mSortDescriptor
        && mSortDescriptor->key == QLatin1String(ImportKeys::playlistTrackID);
}

int ImportRecordTable::sourceIndexForDropRow(int row) const
{
    if (row >= 0 && row < mSources.size())
        return mSources.at(row);
    // Reached for a row outside the list. With sources 2, 5, 7, a drop at row 1 gives 5 and a drop
    // at row 3 gives 8.
    if (mSources.isEmpty())
        return -1;
    const int last = mSources.constLast();
    // A last record without a source place must not become 0, which would be a real place.
    return last < 0 ? -1 : last + 1;
}
