// The picture catalog: filling, column fitting, drawing and tool tips.
#include "catalog/ui/CCDPictCatalog.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "platform/PasteboardTypes.h"
#include "widgets/CCScrollViewWithText.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>

const QString CCDPictCatalog::basicShapesFolderName = QStringLiteral("BasicShapes");
const QString CCDPictCatalog::replaceImageCommand = QStringLiteral("replaceImage:");
const QString CCDPictCatalog::replaceBasicShapeCommand = QStringLiteral("replaceBasicShape:");
const QString CCDPictCatalog::namedImageMimeType
    = PasteboardTypes::mimeTypeForPasteboardType(QString::fromLatin1(PasteboardTypes::namedImageType));

namespace {

// The share of a column by which a width must pass whole columns to give
// one more: growing, and not growing.
constexpr double kGrowingShare = 0.5;
constexpr double kShrinkingShare = 0.4;

// The extent n cells and their spacing take.
double cellsExtent(int n, double cell, double spacing)
{
    return n > 0 ? n * cell + (n - 1) * spacing : 0.0;
}

bool hasComponent(const QString& path, const QString& component)
{
    return QDir::fromNativeSeparators(path).split(QLatin1Char('/'), Qt::SkipEmptyParts).contains(component);
}

// A name used inside its folder only: not absolute, no ".." component.
bool staysInsideFolder(const QString& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/')))
        return false;
    return !QDir::fromNativeSeparators(name).split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

QString withoutExtension(const QString& name)
{
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    return info.path() == QLatin1String(".") ? base : info.path() + QLatin1Char('/') + base;
}

} // namespace

CCDPictCatalog::CCDPictCatalog(QWidget* parent, Variant variant)
    : QWidget(parent)
    , mVariant(variant)
{
    setProperty("tag", matrixTag);
    setMouseTracking(false);
    renewRows(1, 2);
    sizeToCells();
}

// The scroll area may be in its own destruction here: leave it alone (its
// viewport forgets a filter that goes away).
CCDPictCatalog::~CCDPictCatalog() = default;

void CCDPictCatalog::attachToScrollView(QScrollArea* scrollArea)
{
    mScrollArea = scrollArea;
    if (!scrollArea)
        return;
    scrollArea->setWidgetResizable(false);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* scroller = new CCCatalogScroller;
    scroller->setDelegate(this);
    scrollArea->setVerticalScrollBar(scroller);
    mScroller = scroller;
    scrollArea->setWidget(this);
    if (isTwin())
        scrollArea->viewport()->setAutoFillBackground(false);
    mViewport = scrollArea->viewport();
    mViewport->installEventFilter(this);
    fitMatrixWithSize(scrollArea->viewport()->size(), size(), false);
    updateScrollViewHint();
}

bool CCDPictCatalog::isTrackingScrollerKnob() const
{
    return mScroller && mScroller->isTrackingKnob();
}

// ---- Cells ----

CCDPictCell* CCDPictCatalog::cellAtIndex(int index) const
{
    return index >= 0 && index < int(mCells.size()) ? mCells[size_t(index)].get() : nullptr;
}

CCDPictCell* CCDPictCatalog::cellAtRow(int row, int column) const
{
    if (row < 0 || row >= mRows || column < 0 || column >= mColumns)
        return nullptr;
    return cellAtIndex(row * mColumns + column);
}

int CCDPictCatalog::rowsFor(int count, int columns) const
{
    return columns > 0 ? (count + columns - 1) / columns : 0;
}

void CCDPictCatalog::renewRows(int rows, int columns)
{
    mRows = std::max(0, rows);
    mColumns = std::max(1, columns);
    const size_t n = size_t(mRows) * size_t(mColumns);
    while (mCells.size() > n)
        mCells.pop_back();
    while (mCells.size() < n)
        mCells.push_back(std::make_unique<CCDPictCell>());
    if (mCells.empty())
        mSelected = -1;
    else if (mSelected < 0 || mSelected >= int(mCells.size()))
        mSelected = 0;
}

void CCDPictCatalog::removeRowsFrom(int row)
{
    if (row < mRows)
        renewRows(std::max(0, row), mColumns);
}

void CCDPictCatalog::selectCellAtRow(int row, int column)
{
    if (cellAtRow(row, column))
        mSelected = row * mColumns + column;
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
    const int c = mColumns;
    const int n = int(items.size());
    // Rows from the end go, then the last rows are new.
    int keep = mRows;
    while (keep >= rowsFor(n, c) && keep > 0)
        --keep;
    renewRows(keep, c);
    renewRows(rowsFor(n, c), c);
    if (hasComponent(folder, basicShapesFolderName))
        _toolTipFormat = 1;
    const bool clipArt = QDir::cleanPath(folder) == QDir::cleanPath(CAEnvironment::clipArtPath());

    int p = 0;
    for (const CatalogItemDescriptor& item : items) {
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
            cell->setImageLoaded(true);
        } else {
            cell->setImageReference(clipArt ? item.name : PictureNames::filePrefix + path);
        }
        cell->setToolTip(QString());
        cell->setImageHint(!item.hint ? QString() : item.hint->isEmpty() ? withoutExtension(item.name) : *item.hint);
        ++p;
    }
    m_countImages = p;
    removeRowsFrom(rowsFor(p, c));
    for (int i = p; i < int(mCells.size()); ++i) {
        mCells[size_t(i)]->setImageReference(QString());
        mCells[size_t(i)]->setImageHint(QString());
        mCells[size_t(i)]->setToolTip(QString());
    }
    sizeToCells();
    updateScrollViewHint();
    update();
}

void CCDPictCatalog::clearMatrix()
{
    renewRows(0, mColumns);
    sizeToCells();
    m_countImages = 0;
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

void CCDPictCatalog::updateScrollViewHint()
{
    if (auto* view = qobject_cast<CCScrollViewWithText*>(mScrollArea.data()))
        view->setContentEmpty(mCells.empty() || m_countImages == 0);
}

// ---- Geometry ----

int CCDPictCatalog::columnsForWidth(double newWidth, double oldWidth, bool liveResize, int current)
{
    const double w = newWidth;
    const bool grew = oldWidth < w;
    const double share = grew ? kGrowingShare : kShrinkingShare;
    int k = int(w / columnWidth);
    if (k == 0 || w - columnWidth * k > columnWidth * share)
        ++k;
    if (liveResize) {
        if (grew)
            k = std::max(k, current);
        else
            k = std::min(k, current);
    }
    return k;
}

QSizeF CCDPictCatalog::gridSize(int rows, int columns)
{
    return QSizeF(cellsExtent(columns, CCDPictCell::cellWidth, cellSpacing) + gridMargin,
        cellsExtent(rows, CCDPictCell::cellHeight, cellSpacing) + gridMargin);
}

double CCDPictCatalog::fitMatrixWithSize(QSizeF newSize, QSizeF oldSize, bool liveResize)
{
    const double w = newSize.width();
    const int k = columnsForWidth(w, oldSize.width(), liveResize, mColumns);
    if (k != mColumns) {
        renewRows(rowsFor(m_countImages, k), k);
        sizeToCells();
        resize(int(std::ceil(w)), height());
    }
    sizeToCells();
    update();
    return w;
}

void CCDPictCatalog::sizeToCells()
{
    const QSizeF grid = gridSize(mRows, mColumns);
    resize(int(std::ceil(grid.width())), int(std::ceil(grid.height())));
}

QRectF CCDPictCatalog::gridCellFrame(int row, int column)
{
    return QRectF(column * columnWidth + gridMargin, row * rowHeight + gridMargin, CCDPictCell::cellWidth,
        CCDPictCell::cellHeight);
}

QRectF CCDPictCatalog::cellFrameAtRow(int row, int column) const
{
    return gridCellFrame(row, column);
}

bool CCDPictCatalog::getRow(int* row, int* column, QPointF point) const
{
    return gridCellAt(point, mRows, mColumns, row, column);
}

bool CCDPictCatalog::gridCellAt(QPointF point, int rows, int columns, int* row, int* column)
{
    const QPointF p = point - QPointF(gridMargin, gridMargin);
    if (p.x() < 0 || p.y() < 0)
        return false;
    const int c = int(p.x() / columnWidth);
    const int r = int(p.y() / rowHeight);
    if (c >= columns || r >= rows)
        return false;
    if (p.x() - c * columnWidth >= CCDPictCell::cellWidth || p.y() - r * rowHeight >= CCDPictCell::cellHeight)
        return false;
    if (row)
        *row = r;
    if (column)
        *column = c;
    return true;
}

void CCDPictCatalog::stopTrackingScrollerKnob(CCCatalogScroller*)
{
    update();
}

// ---- Drawing ----

bool CCDPictCatalog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mViewport.data() && mViewport && event->type() == QEvent::Resize) {
        const auto* resized = static_cast<QResizeEvent*>(event);
        // After the framework's resizing: fit to the visible width, as a
        // live resize once there was a size before.
        fitMatrixWithSize(resized->size(), resized->oldSize(), resized->oldSize().isValid());
    }
    return QWidget::eventFilter(watched, event);
}

void CCDPictCatalog::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect exposed = event->rect();
    for (int r = 0; r < mRows; ++r) {
        for (int c = 0; c < mColumns; ++c) {
            const QRectF frame = cellFrameAtRow(r, c);
            if (!frame.intersects(exposed))
                continue;
            CCDPictCell* cell = cellAtRow(r, c);
            cell->loadImageIfDue(frame.size());
            if (cell->isImageLoaded())
                cell->updateToolTip();
            cell->draw(painter, frame);
        }
    }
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
        return true;
    }
    return QWidget::event(event);
}
