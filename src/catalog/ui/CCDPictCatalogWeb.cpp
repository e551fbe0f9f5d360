// The picture catalog as the grid of a web image search: placeholders, the
// results as their thumbnails arrive, and the end of a stopped search.
#include "catalog/ui/CCDPictCatalog.h"

#include "catalog/CCGoogleSearch.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"

#include <QFileInfo>

// Starts the grid of a search: one cell per expected result, each a placeholder until
// DynamicAddImage fills it or clearLoadingCells empties it.
void CCDPictCatalog::prepareMatrixWithSender(CCGoogleSearch* search)
{
    if (!search)
        return;
    m_countImages = search->itemCount();
    renewRows(rowsFor(m_countImages, numberOfColumns()), numberOfColumns());
    for (int i = 0; i < m_countImages; ++i) {
        CCDPictCell& cell = *mCells[size_t(i)];
        // Without a parent catalog a cell loads whatever the scroller is doing, and updateToolTip
        // leaves alone the tip set here.
        cell.setParentCatalog(nullptr);
        cell.setImageReference(CCDPictCell::loadingReference);
        cell.setImageHint(QString());
        cell.setToolTip(QString());
    }
    // The placeholders' picture is registered for the run.
    (void)CCDPictCell::loadingImage();
    sizeToCells();
    updateScrollViewHint();
    update();
}

// The cell is chosen by the search's current index, so this must run while that index still
// belongs to the item.
void CCDPictCatalog::DynamicAddImage(CCGoogleSearch* search, CCGoogleSearchItem* item)
{
    if (!search || !item)
        return;
    CCDPictCell* cell = cellAtIndex(search->current());
    if (!cell)
        return;
    const QString name = PictureNames::placeholderName(QString::fromUtf8(item->urlImage().toEncoded()), item->getWebSite());
    std::shared_ptr<PictureImage> picture
        = PictureNames::DynamicAddImage(item->urlImage(), item->getWebSite(), item->getData());
    cell->setParentCatalog(nullptr);
    cell->setImageReference(name);
    // An invalid picture is dropped, which also removes the placeholder's picture. The new
    // reference has cleared the loaded flag, so the cell is looked up again by name.
    cell->setImage(picture && picture->isValid() ? picture : nullptr);
    const QString file = QFileInfo(item->urlImage().path()).fileName();
    // Only the last extension goes: "cat.v2.jpg" gives the caption "cat.v2". The tool tip keeps
    // the full file name.
    cell->setImageHint(isTwin() ? QString() : QFileInfo(file).completeBaseName());
    cell->setToolTip(file);
    sizeToCells();
    update();
}

// With 12 results in 4 columns and the first 5 arrived, row 1 is the first with placeholders: its
// cells 5 to 7 are emptied, row 2 is removed and the count drops from 12 to 8.
void CCDPictCatalog::clearLoadingCells()
{
    const int columns = numberOfColumns();
    int row = -1;
    // The inner break leaves only the columns; the test of row ends the outer loop.
    for (int r = 0; r < numberOfRows() && row < 0; ++r)
        for (int c = 0; c < columns; ++c)
            if (cellAtRow(r, c)->isPlaceholder()) {
                row = r;
                break;
            }
    if (row < 0)
        return;
    for (int c = 0; c < columns; ++c) {
        CCDPictCell* cell = cellAtRow(row, c);
        // A null reference also removes the placeholder's picture, so the cell becomes empty and
        // draws nothing. Results already in the row stay.
        if (cell->isPlaceholder())
            cell->setImageReference(QString());
    }
    removeRowsFrom(row + 1);
    m_countImages = std::min(m_countImages, int(mCells.size()));
    sizeToCells();
    update();
}
