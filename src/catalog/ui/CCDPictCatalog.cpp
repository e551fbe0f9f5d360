// The picture catalog: its cells, filling, drawing and tool tips.
#include "catalog/ui/CCDPictCatalog.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "platform/PasteboardTypes.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>


// Fills a grid with one cell per catalog item and reads pictures late: changeBySearch only gives
// each cell a reference or a ready image, and drawCell asks the cell to load when it is painted.
// References come in two forms, a bare name for the clip-art folder and a prefixed full path for
// other folders, and getImages turns both back into file paths. The cell list follows the matrix's
// rows and columns, so rows are renewed before cells are filled and trimmed afterwards.
const QString CCDPictCatalog::basicShapesFolderName = QStringLiteral("BasicShapes");
const QString CCDPictCatalog::replaceImageCommand = QStringLiteral("replaceImage:");
const QString CCDPictCatalog::replaceBasicShapeCommand = QStringLiteral("replaceBasicShape:");
const QString CCDPictCatalog::namedImageMimeType
    = PasteboardTypes::mimeTypeForPasteboardType(QString::fromLatin1(PasteboardTypes::namedImageType));

namespace {

// Compares whole path components, so a folder called "BasicShapesOld" does not count as
// "BasicShapes".
bool hasComponent(const QString& path, const QString& component)
{
    return QDir::fromNativeSeparators(path).split(QLatin1Char('/'), Qt::SkipEmptyParts).contains(component);
}

// A name used inside its folder only: not absolute, no ".." component.
bool staysInsideFolder(const QString& name)
{
    // An empty name is refused because joining it to the folder would give the folder itself,
    // which passes the existence test.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/')))
        return false;
    // Only a component that is exactly ".." is refused: "a..b.png" passes, "a/../b.png" does not.
    return !QDir::fromNativeSeparators(name).split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

QString withoutExtension(const QString& name)
{
    // Cuts the last suffix only and keeps a subfolder: "Animals/cat.v2.png" gives
    // "Animals/cat.v2", while "cat.png", whose path is ".", gives "cat".
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    return info.path() == QLatin1String(".") ? base : info.path() + QLatin1Char('/') + base;
}

} // namespace

CCDPictCatalog::CCDPictCatalog(QWidget* parent, Variant variant)
    : CatalogMatrix(parent)
    , mVariant(variant)
{
    setMouseTracking(false);
    renewRows(1, 2);
    sizeToCells();
}

// The scroll area may be in its own destruction here: leave it alone (its
// viewport forgets a filter that goes away).
CCDPictCatalog::~CCDPictCatalog() = default;

void CCDPictCatalog::prepareScrollView(QScrollArea* scrollArea)
{
    auto* scroller = new CCCatalogScroller;
    scroller->setDelegate(this);
    // The scroll area takes ownership of the new bar and deletes its old one; mScroller is a
    // guarded pointer that becomes null when the bar goes.
    scrollArea->setVerticalScrollBar(scroller);
    mScroller = scroller;
    if (isTwin())
        scrollArea->viewport()->setAutoFillBackground(false);
}

bool CCDPictCatalog::isTrackingScrollerKnob() const
{
    return mScroller && mScroller->isTrackingKnob();
}

// ---- Cells ----

CCDPictCell* CCDPictCatalog::cellAtIndex(int index) const
{
    return cellInList(mCells, index);
}

CCDPictCell* CCDPictCatalog::cellAtRow(int row, int column) const
{
    return cellAtIndex(indexAtRow(row, column));
}

void CCDPictCatalog::resizeCells(int count)
{
    resizeCellList(mCells, count);
}

void CCDPictCatalog::setCellHighlighted(int index, bool on)
{
    if (CCDPictCell* cell = cellAtIndex(index))
        cell->setHighlighted(on);
}

// ---- Filling ----

void CCDPictCatalog::changeBySearch(const std::vector<CatalogItemDescriptor>* items, const QString& folder)
{
    if (!items) {
        clearMatrix();
        update();
        return;
    }
    changeBySearch(*items, folder);
}

void CCDPictCatalog::changeBySearch(const std::vector<CatalogItemDescriptor>& items, const QString& folder)
{
    const int c = numberOfColumns();
    const int n = int(items.size());
    // Rows from the end go, then the last rows are new.
    int keep = numberOfRows();
    // Stops one row short of the need, so at least the last needed row is made anew. With 5 rows
    // present and 3 needed, keep falls to 2 and the second renewRows adds the third.
    while (keep >= rowsFor(n, c) && keep > 0)
        --keep;
    renewRows(keep, c);
    renewRows(rowsFor(n, c), c);
    if (hasComponent(folder, basicShapesFolderName))
        _toolTipFormat = 1;
    // Both paths are cleaned first, so a trailing slash or a "." component does not hide that they
    // are the same folder.
    const bool clipArt = QDir::cleanPath(folder) == QDir::cleanPath(CAEnvironment::clipArtPath());

    int p = 0;
    for (const CatalogItemDescriptor& item : items) {
        // Items that bring their own image skip both file checks, since their name is never used
        // as a path.
        if (!item.image && !staysInsideFolder(item.name)) {
            qWarning().noquote() << QStringLiteral("Catalog item '%1' is not inside its folder; left out").arg(item.name);
            continue;
        }
        const QString path = QDir(folder).filePath(item.name);
        if (!item.image && !QFileInfo::exists(path))
            continue;
        CCDPictCell* cell = cellAtIndex(p);
        if (!cell)
            break;
        cell->setParentCatalog(this);
        cell->setHighlighted(false);
        if (item.image) {
            QString name = PictureNames::fullSizePrefix + item.name;
            // A picture is later found by its name, so two different images must not share one. If
            // the name is taken by another image, 1, 2 and so on are appended until one is free;
            // an image already registered under it keeps it.
            if (PictureImage::imageNamed(name) && PictureImage::imageNamed(name) != item.image) {
                const QString base = name;
                for (int k = 1;; ++k) {
                    name = base + QString::number(k);
                    if (!PictureImage::imageNamed(name))
                        break;
                }
            }
            item.image->setName(name);
            cell->setImageReference(QString());
            cell->setImage(item.image);
            // There is no file to read for this cell, so it counts as loaded at once; its empty
            // reference also keeps it out of getImages.
            cell->setImageLoaded(true);
        } else {
            cell->setImageReference(clipArt ? item.name : PictureNames::filePrefix + path);
        }
        cell->setToolTip(QString());
        // No hint gives no caption, an empty hint gives the item's name without extension, and
        // other text is used as it is.
        cell->setImageHint(!item.hint ? QString() : item.hint->isEmpty() ? withoutExtension(item.name) : *item.hint);
        ++p;
    }
    // Skipped items make p smaller than the number of descriptors, so the rows are fitted again to
    // the cells really filled.
    m_countImages = p;
    removeRowsFrom(rowsFor(p, c));
    // The last row may be only partly filled; its spare cells lose the reference, hint and tip of
    // an earlier filling.
    for (int i = p; i < int(mCells.size()); ++i) {
        mCells[size_t(i)]->setImageReference(QString());
        mCells[size_t(i)]->setImageHint(QString());
        mCells[size_t(i)]->setToolTip(QString());
    }
    sizeToCells();
    updateScrollViewHint();
    update();
}

QList<QVariantMap> CCDPictCatalog::getImages() const
{
    QList<QVariantMap> records;
    for (const auto& cell : mCells) {
        const QString& reference = cell->imageRef();
        if (reference.isEmpty() || cell->isPlaceholder() || reference.startsWith(PictureNames::urlPrefix))
            continue;
        QString file;
        if (reference.startsWith(PictureNames::filePrefix))
            file = reference.mid(PictureNames::filePrefix.size());
        else if (staysInsideFolder(reference))
            file = QDir(CAEnvironment::clipArtPath()).filePath(reference);
        else
            continue;
        records.append(QVariantMap { { QStringLiteral("Thumb Path"), file }, { QStringLiteral("Image Path"), file } });
    }
    return records;
}

void CCDPictCatalog::stopTrackingScrollerKnob(CCCatalogScroller*)
{
    // Loading is started from drawCell, so a repaint when the knob is released gives the cells in
    // view another chance to load.
    update();
}

// ---- Drawing ----

void CCDPictCatalog::drawCell(QPainter& painter, int index, const QRectF& frame)
{
    CCDPictCell* cell = cellAtIndex(index);
    // Loading comes before drawing so that a picture read now appears in this same paint. The tip
    // follows it because changeBySearch left it empty.
    cell->loadImageIfDue(frame.size());
    if (cell->isImageLoaded())
        cell->updateToolTip();
    cell->draw(painter, frame);
}

bool CCDPictCatalog::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        int r = 0;
        int c = 0;
        CCDPictCell* cell = getRow(&r, &c, help->pos()) ? cellAtRow(r, c) : nullptr;
        if (cell && !cell->toolTip().isEmpty())
            QToolTip::showText(help->globalPos(), cell->toolTip(), this, cellFrameAtRow(r, c).toAlignedRect());
        else
            QToolTip::hideText();
        // The event counts as handled even without a tip. The cell's frame passed to showText
        // makes the tip vanish once the mouse leaves that cell.
        return true;
    }
    return CatalogMatrix::event(event);
}
