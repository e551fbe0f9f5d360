#pragma once

// The thumbnail grid of the document galleries (collages, backgrounds): one
// CCDDocumentCell per saved document package, on the catalogs' matrix
// (CatalogMatrix: the picture catalog's geometry and column rule). A click
// on a cell selects it and sends the catalog's action through the command
// router with the catalog as sender (its "imageName" property is then the
// selected cell's package path); a drag carries the package path as
// "Background PasteBoard Type" (a backgrounds catalog) or "Collage
// PasteBoard Type". A new catalog has 1 row and 2 columns.

#include "catalog/ui/CatalogMatrix.h"

#include <QString>

#include <memory>
#include <vector>

class CCDDocumentCell;
class QMimeData;

class CCDDocumentCatalog : public CatalogMatrix {
    Q_OBJECT
public:
    // A gallery item: "name" relative to its folder, "hint" its caption
    // (empty: the name without its extension), "root" the folder when the
    // list spans several.
    struct Item {
        QString name;
        QString hint;
        QString root;
    };

    explicit CCDDocumentCatalog(QWidget* parent = nullptr);
    ~CCDDocumentCatalog() override;

    // Fills the grid row by row: each item's path is the folder (or,
    // without one, the item's root) joined with its name; an item whose
    // file is missing takes no cell.
    void changeBySearch(const std::vector<Item>& items, const QString& folder);
    void setIsBackground(bool flag) { _isBackground = flag; }
    bool isBackground() const { return _isBackground; }

    CCDDocumentCell* cellAtRow(int row, int column) const;
    CCDDocumentCell* selectedCell() const;
    // The selected cell's package path; empty without one.
    QString selectedPath() const;

    // What a drag of the cell carries: the package path under the
    // catalog's type. Null for an empty cell.
    std::unique_ptr<QMimeData> dragPayload(const CCDDocumentCell& cell) const;

protected:
    void resizeCells(int count) override;
    void setCellHighlighted(int index, bool on) override;
    void drawCell(QPainter& painter, int index, const QRectF& frame) override;
    bool cellTakesClick(int index) const override;
    void dragCell(int index, QPointF motion) override;
    // "imageName": the selected cell's package path.
    void describeSelection() override;

private:
    CCDDocumentCell* cellAtIndex(int index) const;

    bool _isBackground = false;
    std::vector<std::unique_ptr<CCDDocumentCell>> mCells;
};
