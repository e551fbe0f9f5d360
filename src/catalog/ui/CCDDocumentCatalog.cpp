// The document galleries' grid: its cells, filling, and what a click and a
// drag take of a cell.
#include "catalog/ui/CCDDocumentCatalog.h"

#include "canvas/CCDDocView.h"
#include "catalog/ui/CCDDocumentCell.h"
#include "kernel/foundation/PictureImage.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPainter>

namespace {

// Turns a list of saved documents into a grid of thumbnail cells and gives out a cell's path,
// through the "imageName" property for a click or as MIME data for a drag. changeBySearch makes
// room, fills cells from the front and trims the grid to what was filled. The overrides let the
// matrix base class work on the cells by one flat index, without knowing their type.
constexpr double kDragOpacity = 0.5;

} // namespace

CCDDocumentCatalog::CCDDocumentCatalog(QWidget* parent)
    : CatalogMatrix(parent)
{
    setObjectName(QStringLiteral("documentCatalog"));
    // The grid needs its columns from the start, because changeBySearch keeps the column count it
    // finds and only changes the rows.
    renewRows(1, 2);
    sizeToCells();
}

CCDDocumentCatalog::~CCDDocumentCatalog() = default;

// ---- Cells ----

CCDDocumentCell* CCDDocumentCatalog::cellAtIndex(int index) const
{
    return cellInList(mCells, index);
}

CCDDocumentCell* CCDDocumentCatalog::cellAtRow(int row, int column) const
{
    return cellAtIndex(indexAtRow(row, column));
}

CCDDocumentCell* CCDDocumentCatalog::selectedCell() const
{
    return cellAtIndex(selectedIndex());
}

QString CCDDocumentCatalog::selectedPath() const
{
    const CCDDocumentCell* cell = selectedCell();
    return cell ? cell->imageReference() : QString();
}

void CCDDocumentCatalog::resizeCells(int count)
{
    resizeCellList(mCells, count);
}

void CCDDocumentCatalog::setCellHighlighted(int index, bool on)
{
    if (CCDDocumentCell* cell = cellAtIndex(index))
        cell->setHighlighted(on);
}

void CCDDocumentCatalog::drawCell(QPainter& painter, int index, const QRectF& frame)
{
    // The index must name an existing cell, since the pointer is used unchecked.
    cellAtIndex(index)->draw(painter, frame);
}

// ---- Filling ----

void CCDDocumentCatalog::changeBySearch(const std::vector<Item>& items, const QString& folder)
{
    const int columns = numberOfColumns();
    // Room is made for the whole list first, because the loop indexes mCells directly: 5 items in
    // 2 columns need 3 rows.
    renewRows(rowsFor(int(items.size()), columns), columns);
    int filled = 0;
    for (const Item& item : items) {
        const QString base = folder.isEmpty() ? item.root : folder;
        const QString path = QDir(base).filePath(item.name);
        // A skipped item does not advance filled, so no gap appears: if the second of three files
        // is missing, the third takes cell 1.
        if (!QFileInfo::exists(path))
            continue;
        CCDDocumentCell& cell = *mCells[size_t(filled)];
        cell.setImageReference(path);
        // The flag is copied into the cell here, so setIsBackground has to be called before
        // filling to affect the previews.
        cell.setDrawFrame(!_isBackground);
        const QString name = item.name;
        // Only the last extension and its dot go: "Summer.tldoc" has 12 characters and a suffix of
        // 5, so the first 6 remain. A name without a suffix is kept whole.
        const QString withoutExtension = QFileInfo(name).suffix().isEmpty()
            ? name
            : name.left(name.size() - QFileInfo(name).suffix().size() - 1);
        cell.setImageHint(item.hint.isEmpty() ? withoutExtension : item.hint);
        ++filled;
    }
    m_countImages = filled;
    // Missing files can leave spare rows, so the grid shrinks to the filled cells: with 3 of 5
    // items found, 2 columns need 2 rows instead of 3.
    renewRows(rowsFor(filled, columns), columns);
    // The rest of the last row shows nothing.
    for (size_t i = size_t(filled); i < mCells.size(); ++i) {
        // These cells may still hold an earlier item. Clearing the path also drops the picture,
        // which makes cellTakesClick refuse the cell.
        mCells[i]->setImageReference(QString());
        mCells[i]->setImageHint(QString());
    }
    sizeToCells();
    updateScrollViewHint();
    update();
}

// ---- Click and drag ----

bool CCDDocumentCatalog::cellTakesClick(int index) const
{
    const CCDDocumentCell* cell = cellAtIndex(index);
    return cell && !cell->isEmpty();
}

void CCDDocumentCatalog::describeSelection()
{
    setProperty("imageName", selectedPath());
}

std::unique_ptr<QMimeData> CCDDocumentCatalog::dragPayload(const CCDDocumentCell& cell) const
{
    if (cell.imageReference().isEmpty())
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    // The path travels as UTF-8 bytes, so a drop target must decode it as such. The type is chosen
    // at drag time from the current background flag.
    data->setData(_isBackground ? CCDDocView::backgroundMimeType : CCDDocView::collageMimeType,
        cell.imageReference().toUtf8());
    return data;
}

void CCDDocumentCatalog::dragCell(int index, QPointF motion)
{
    const CCDDocumentCell* cell = cellAtIndex(index);
    // A cell whose preview has not been found has no picture to drag, so no drag starts even
    // though it has a path.
    std::unique_ptr<QMimeData> payload = cell && cell->image() ? dragPayload(*cell) : nullptr;
    if (!payload)
        return;
    // The cell's picture at half opacity, held where it was pressed.
    const QSizeF size = cell->image()->size();
    // At least 1 × 1, since a painter cannot open on an image without pixels.
    QImage picture(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is handed on.
        QPainter painter(&picture);
        painter.setOpacity(kDragOpacity);
        cell->image()->draw(&painter, QRectF(QPointF(0, 0), size));
    }
    // The motion is taken off the picture's centre: a 100 × 60 picture with motion (10, -5) gets
    // the hot spot (40, 35).
    const QPoint hotSpot(int(picture.width() / 2 - motion.x()), int(picture.height() / 2 - motion.y()));
    runDrag(std::move(payload), picture, hotSpot);
}
