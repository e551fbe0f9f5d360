#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class ImportFormatState;

// The custom-format editor's field table: the "Space" row, then one row per
// field the Import pane offers, in the columns "number" and "name". Dragged
// rows carry "NSTokenFieldPboardType" (the keyed archive of the rows' tags,
// -1 for "Space") and the plain text "Text Tag Attributes List PasteBoard
// Type".
class CCDTextTagFieldTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static const QString tokenFieldType; // "NSTokenFieldPboardType"
    static const QString dragText; // "Text Tag Attributes List PasteBoard Type"

    // The state is the pane's and outlives the model.
    explicit CCDTextTagFieldTableModel(const ImportFormatState* state, QObject* parent = nullptr);

    // The column identifiers, "number" then "name".
    static QStringList columnIdentifiers();

    // Re-reads the rows after the pane rebuilt its fields.
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    const ImportFormatState* mState;
};
