// The field table of the custom-format editor and the drag of its rows.
#include "import/ui/CCDTextTagFieldTableModel.h"

#include "import/ImportFormatState.h"
#include "kernel/foundation/KeyedArchiver.h"

#include <QMimeData>

#include <set>

const QString CCDTextTagFieldTableModel::tokenFieldType = QStringLiteral("NSTokenFieldPboardType");
const QString CCDTextTagFieldTableModel::dragText = QStringLiteral("Text Tag Attributes List PasteBoard Type");

CCDTextTagFieldTableModel::CCDTextTagFieldTableModel(const ImportFormatState* state, QObject* parent)
    : QAbstractTableModel(parent)
    , mState(state)
{
}

QStringList CCDTextTagFieldTableModel::columnIdentifiers()
{
    return { QStringLiteral("number"), QStringLiteral("name") };
}

// Call it after the state has changed. No rows are copied here, since rowCount and data read
// mState each time; the reset makes attached views ask again and invalidates the indexes they
// hold.
void CCDTextTagFieldTableModel::reload()
{
    beginResetModel();
    endResetModel();
}

int CCDTextTagFieldTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children; without the 0 the table would describe
    // itself as a tree.
    return parent.isValid() ? 0 : mState->fieldTableRowCount();
}

int CCDTextTagFieldTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columnIdentifiers().size());
}

QVariant CCDTextTagFieldTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    // The column number is turned into its identifier, 0 into "number" and 1 into "name"; value()
    // gives an empty string for a column out of range instead of asserting.
    return mState->fieldTableValue(columnIdentifiers().value(index.column()), index.row());
}

QVariant CCDTextTagFieldTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return section == 0 ? QStringLiteral("#") : QString();
}

Qt::ItemFlags CCDTextTagFieldTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList CCDTextTagFieldTableModel::mimeTypes() const
{
    // These are the two formats mimeData fills in; setText there stores under "text/plain".
    return { tokenFieldType, QStringLiteral("text/plain") };
}

QMimeData* CCDTextTagFieldTableModel::mimeData(const QModelIndexList& indexes) const
{
    // A selected row arrives as one index per column, so the set keeps each row once and in
    // ascending order: cells (2,0), (2,1), (0,0) and (0,1) give rows 0 and 2.
    std::set<int> rows;
    for (const QModelIndex& index : indexes)
        if (index.isValid())
            rows.insert(index.row());
    QList<qint64> tags;
    for (int tag : mState->fieldTableTags(QList<int>(rows.begin(), rows.end())))
        tags.append(tag);
    KeyedArchiver archiver;
    auto* mime = new QMimeData;
    mime->setData(tokenFieldType, archiver.finish(archiver.encodeNumberArray(tags)));
    // The text is a fixed marker, the same for every drag; the dragged tags travel only in the
    // archive above.
    mime->setText(dragText);
    return mime;
}

Qt::DropActions CCDTextTagFieldTableModel::supportedDragActions() const
{
    // Copy only: Qt's item views remove the dragged rows after a move, and the field list has to
    // stay whole.
    return Qt::CopyAction;
}
