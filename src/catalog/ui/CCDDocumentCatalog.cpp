// The document galleries' grid: filling, geometry, click and drag.
#include "catalog/ui/CCDDocumentCatalog.h"

#include "canvas/CCDDocView.h"
#include "catalog/ui/CCDDocumentCell.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "kernel/foundation/PictureImage.h"
#include "platform/CommandRouter.h"
#include "widgets/CCScrollViewWithText.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>

#include <cmath>

namespace {

constexpr double kDragOpacity = 0.5;

int rowsFor(int count, int columns)
{
    return columns > 0 ? (count + columns - 1) / columns : 0;
}

} // namespace

CCDDocumentCatalog::CCDDocumentCatalog(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("documentCatalog"));
    setProperty("tag", matrixTag);
    renewRows(1, 2);
    sizeToCells();
}

CCDDocumentCatalog::~CCDDocumentCatalog() = default;

void CCDDocumentCatalog::attachToScrollView(QScrollArea* scrollArea)
{
    mScrollArea = scrollArea;
    if (!scrollArea)
        return;
    scrollArea->setWidgetResizable(false);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidget(this);
    mViewport = scrollArea->viewport();
    mViewport->installEventFilter(this);
    fitMatrixWithSize(scrollArea->viewport()->size(), size(), false);
}

void CCDDocumentCatalog::renewRows(int rows, int columns)
{
    mRows = std::max(0, rows);
    mColumns = std::max(1, columns);
    const size_t n = size_t(mRows) * size_t(mColumns);
    while (mCells.size() > n)
        mCells.pop_back();
    while (mCells.size() < n)
        mCells.push_back(std::make_unique<CCDDocumentCell>());
    if (mCells.empty())
        mSelected = -1;
    else if (mSelected < 0 || mSelected >= int(mCells.size()))
        mSelected = 0;
}

void CCDDocumentCatalog::changeBySearch(const std::vector<Item>& items, const QString& folder)
{
    const int columns = mColumns;
    renewRows(rowsFor(int(items.size()), columns), columns);
    int filled = 0;
    for (const Item& item : items) {
        const QString base = folder.isEmpty() ? item.root : folder;
        const QString path = QDir(base).filePath(item.name);
        if (!QFileInfo::exists(path))
            continue;
        CCDDocumentCell& cell = *mCells[size_t(filled)];
        cell.setImageReference(path);
        cell.setDrawFrame(!_isBackground);
        const QString name = item.name;
        const QString withoutExtension = QFileInfo(name).suffix().isEmpty()
            ? name
            : name.left(name.size() - QFileInfo(name).suffix().size() - 1);
        cell.setImageHint(item.hint.isEmpty() ? withoutExtension : item.hint);
        ++filled;
    }
    m_countImages = filled;
    renewRows(rowsFor(filled, columns), columns);
    // The rest of the last row shows nothing.
    for (size_t i = size_t(filled); i < mCells.size(); ++i) {
        mCells[i]->setImageReference(QString());
        mCells[i]->setImageHint(QString());
    }
    sizeToCells();
    if (auto* scroll = qobject_cast<CCScrollViewWithText*>(mScrollArea.data()))
        scroll->setContentEmpty(m_countImages == 0);
    update();
}

void CCDDocumentCatalog::clearMatrix()
{
    renewRows(0, mColumns);
    sizeToCells();
    m_countImages = 0;
    update();
}

double CCDDocumentCatalog::fitMatrixWithSize(QSizeF newSize, QSizeF oldSize, bool liveResize)
{
    const double w = newSize.width();
    const int k = CCDPictCatalog::columnsForWidth(w, oldSize.width(), liveResize, mColumns);
    if (k != mColumns) {
        renewRows(rowsFor(m_countImages, k), k);
        sizeToCells();
        resize(int(std::ceil(w)), height());
    }
    sizeToCells();
    update();
    return w;
}

void CCDDocumentCatalog::sizeToCells()
{
    const QSizeF grid = CCDPictCatalog::gridSize(mRows, mColumns);
    resize(int(std::ceil(grid.width())), int(std::ceil(grid.height())));
}

QRectF CCDDocumentCatalog::cellFrameAtRow(int row, int column) const
{
    return CCDPictCatalog::gridCellFrame(row, column);
}

bool CCDDocumentCatalog::getRow(int* row, int* column, QPointF point) const
{
    return CCDPictCatalog::gridCellAt(point, mRows, mColumns, row, column);
}

CCDDocumentCell* CCDDocumentCatalog::cellAtRow(int row, int column) const
{
    if (row < 0 || row >= mRows || column < 0 || column >= mColumns)
        return nullptr;
    return mCells[size_t(row * mColumns + column)].get();
}

CCDDocumentCell* CCDDocumentCatalog::selectedCell() const
{
    return mSelected >= 0 && mSelected < int(mCells.size()) ? mCells[size_t(mSelected)].get() : nullptr;
}

QString CCDDocumentCatalog::selectedPath() const
{
    const CCDDocumentCell* cell = selectedCell();
    return cell ? cell->imageReference() : QString();
}

void CCDDocumentCatalog::selectCellAtRow(int row, int column)
{
    if (cellAtRow(row, column))
        mSelected = row * mColumns + column;
    setProperty("imageName", selectedPath());
    update();
}

std::unique_ptr<QMimeData> CCDDocumentCatalog::dragPayload(const CCDDocumentCell& cell) const
{
    if (cell.imageReference().isEmpty())
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setData(_isBackground ? CCDDocView::backgroundMimeType : CCDDocView::collageMimeType,
        cell.imageReference().toUtf8());
    return data;
}

bool CCDDocumentCatalog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mViewport.data() && mViewport && event->type() == QEvent::Resize) {
        const auto* resized = static_cast<QResizeEvent*>(event);
        fitMatrixWithSize(resized->size(), resized->oldSize(), resized->oldSize().isValid());
    }
    return QWidget::eventFilter(watched, event);
}

void CCDDocumentCatalog::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect exposed = event->rect();
    for (int r = 0; r < mRows; ++r) {
        for (int c = 0; c < mColumns; ++c) {
            const QRectF frame = cellFrameAtRow(r, c);
            if (frame.intersects(exposed))
                cellAtRow(r, c)->draw(painter, frame);
        }
    }
}

void CCDDocumentCatalog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    int row = 0;
    int column = 0;
    if (!getRow(&row, &column, event->position())) {
        mPressed = -1;
        return;
    }
    mPressed = row * mColumns + column;
    mPressPoint = event->position();
    mCells[size_t(mPressed)]->setHighlighted(true);
    update();
}

void CCDDocumentCatalog::mouseMoveEvent(QMouseEvent* event)
{
    if (mPressed < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position() - mPressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    startDrag(event->position());
}

void CCDDocumentCatalog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || mPressed < 0)
        return;
    const int pressed = mPressed;
    endPress();
    if (mCells[size_t(pressed)]->isEmpty())
        return;
    selectCellAtRow(pressed / mColumns, pressed % mColumns);
    if (!mAction.isEmpty())
        CommandRouter::shared().perform(mAction, this);
}

void CCDDocumentCatalog::startDrag(QPointF point)
{
    const int pressed = mPressed;
    CCDDocumentCell& cell = *mCells[size_t(pressed)];
    std::unique_ptr<QMimeData> payload = cell.image() ? dragPayload(cell) : nullptr;
    if (!payload) {
        endPress();
        return;
    }
    // The cell's picture at half opacity, held where it was pressed.
    const QSizeF size = cell.image()->size();
    QImage picture(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setOpacity(kDragOpacity);
        cell.image()->draw(&painter, QRectF(QPointF(0, 0), size));
    }
    const QPointF motion = point - mPressPoint;
    auto* drag = new QDrag(this);
    drag->setMimeData(payload.release());
    drag->setPixmap(QPixmap::fromImage(picture));
    drag->setHotSpot(QPoint(int(picture.width() / 2 - motion.x()), int(picture.height() / 2 - motion.y())));
    mPressed = -1;
    drag->exec(Qt::CopyAction);
    cell.setHighlighted(false);
    update();
}

void CCDDocumentCatalog::endPress()
{
    if (mPressed >= 0)
        mCells[size_t(mPressed)]->setHighlighted(false);
    mPressed = -1;
    update();
}
