#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The records table of an import sheet without its widgets: the shown list
// (the records of the left view's selection the filter keeps, numbered and
// sorted), the filter text, the one sort descriptor in force with the
// remembered direction of every column, and which rows stay selected when
// the list is rebuilt. Every sheet with a records table keeps one; its
// widgets (src/import/ui) show the shown list and report header clicks and
// the selection. Main thread only.

// How a column's records compare: "compare:" (numbers as numbers, texts
// as written) or "caseInsensitiveCompare:".
enum class ImportComparison { Default, CaseInsensitive };

struct ImportSortDescriptor {
    QString key;
    bool ascending = true;
    ImportComparison comparison = ImportComparison::Default;

    bool operator==(const ImportSortDescriptor& other) const
    {
        return key == other.key && ascending == other.ascending && comparison == other.comparison;
    }
};

// One column of a records table: its identifier, its localized title, the
// record key it shows and, when a header click sorts it, its default sort
// descriptor (the direction of which is the column's remembered one).
struct ImportTableColumn {
    QString identifier;
    QString title;
    QString key;
    std::optional<ImportSortDescriptor> sortDescriptor;
};

// A record of the left view's selection in gathering order, with its place
// in the list rows are reordered in (-1 when it has none).
struct ImportGatheredRecord {
    QVariantMap record;
    int sourceIndex = -1;
};

class ImportRecordTable {
public:
    // How the identity key of a record is compared when the selection is
    // kept: as integers ("Track ID", "Row ID") or as equal strings ("Path").
    enum class Identity { Integer, String };

    struct Setup {
        // The fields the filter tests, in test order.
        QStringList filterFields;
        QString identityKey;
        Identity identity = Identity::Integer;
        // The music sheets number the kept records under "Playlist Track
        // ID": 0, 1, 2 … in gathering order.
        bool numbersTracks = false;
    };

    ImportRecordTable();
    explicit ImportRecordTable(Setup setup);

    // The columns; every remembered direction starts ascending.
    void setColumns(const QList<ImportTableColumn>& columns);
    const QList<ImportTableColumn>& columns() const { return mColumns; }
    const Setup& setup() const { return mSetup; }

    // ---- Filter ----
    // Absent or empty: no filter. The caller rebuilds the list after it.
    void setFilter(const QString& filter) { _filterString = filter; }
    const QString& filter() const { return _filterString; }
    // Whether one of the fields of the record is present and holds the
    // filter as a substring, case-insensitively; fields are tested in
    // order and the first hit decides. Dates are tested as "%b %e, %Y"
    // ("Jan  5, 2024"), numbers in their decimal form.
    static bool recordMatchesFilter(const QVariantMap& record, const QString& filter, const QStringList& fields);
    // A field's value as the filter reads it.
    static QString filterText(const QVariant& value);

    // ---- Shown list ----
    // Rebuilds the shown list from the gathered records: keeps those the
    // filter keeps, numbers them (music), sorts them by the descriptor in
    // force. `selectedRows` are the rows selected before; answers the rows
    // to select now, ascending (those whose identity key equals a
    // remembered one). The first run remembers nothing.
    QList<int> updateFilteredAll(const QList<ImportGatheredRecord>& gathered, const QList<int>& selectedRows);
    // False until the first rebuild.
    bool hasShownList() const { return mHasShownList; }
    const QList<QVariantMap>& shownList() const { return mShown; }
    int count() const { return int(mShown.size()); }
    // The place in the reorder list of the record shown at the row; -1 for
    // none.
    int sourceIndexOfRow(int row) const;

    // ---- Sorting by a header click ----
    // The column's default sort descriptor in its remembered direction
    // becomes the one in force; a click on the last clicked column first
    // flips its direction. False (nothing changes) for a column without a
    // sort descriptor. The caller rebuilds the list after it.
    bool didClickTableColumn(int column);
    // The music sheets' start: the column's descriptor is in force as if it
    // had been clicked once, so a first user click on it sorts descending.
    void startSortingByColumn(int column);
    // A descriptor in force without a click (the text-file sheet starts by
    // "Row ID" with the last clicked column 0).
    void setSortDescriptor(const ImportSortDescriptor& descriptor, int lastClickedColumn);
    const std::optional<ImportSortDescriptor>& sortDescriptor() const { return mSortDescriptor; }
    int lastClickedColumn() const { return _lastClickedColumn; }
    const QList<bool>& sortDirections() const { return _sortDirectionsArray; }

    // ---- Reordering ----
    // Rows may be dragged to another place only while exactly one row of
    // the left view is selected and the list is sorted by "Playlist Track
    // ID".
    bool canReorder(int leftSelectedRowCount) const;
    // The place in the reorder list that a drop above the row stands for:
    // the place of the record shown there; below the last row, the place
    // after the last shown record. -1 when there is none.
    int sourceIndexForDropRow(int row) const;

    // Orders the records by the descriptor (stable: equal ones keep their
    // order).
    static void sortRecords(QList<QVariantMap>& records, QList<int>& sources, const ImportSortDescriptor& descriptor);

private:
    // The identity as a text for comparing (a number for Integer).
    QString identityText(const QVariant& identity) const;

    Setup mSetup;
    QList<ImportTableColumn> mColumns;
    QString _filterString;
    std::optional<ImportSortDescriptor> mSortDescriptor;
    QList<bool> _sortDirectionsArray;
    int _lastClickedColumn = 0;
    bool mHasShownList = false;
    QList<QVariantMap> mShown;
    QList<int> mSources;
    // The numbered copies of the last rebuild by gathering place: a record
    // gathered again unchanged with the same number reuses its copy, so a
    // keystroke in the filter copies only the records whose number moved.
    struct Numbered {
        QVariantMap gathered;
        int number = -1;
        QVariantMap record;
    };
    QList<Numbered> mNumbered;
};
