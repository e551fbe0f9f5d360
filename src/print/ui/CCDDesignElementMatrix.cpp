// The print sheet's palette of design elements.
#include "print/ui/CCDDesignElementMatrix.h"

#include "document/CCDDocument.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/KernelTypes.h"
#include "print/PrintedSheet.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace {

// The drag image shows the element at this resolution, 2 points larger.
constexpr double kDragImageResolution = 20.0;

} // namespace

CCDDesignElementMatrix::CCDDesignElementMatrix(QWidget* parent)
    : QWidget(parent)
{
    setCursor(CAEnvironment::cursorFromType(cuOpenHand));
    // Copy is the default, but move has to be offered as well: the label trash sets its drop
    // action to move.
    mDragRunner = [](QDrag* drag) { drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction); };
    sizeToCells();
}

// The bare pointer is kept and read again when a drag starts, so the document must stay alive
// until another load replaces it, if need be with null.
void CCDDesignElementMatrix::loadDesignElementsFromDocument(CCDDocument* document)
{
    mDocument = document;
    const int count = document ? document->designElementsCount() : 0;
    // Rounds up, so 5 elements take 3 rows and the last row has one empty place.
    mRows = (count + 1) / 2;
    mCells.assign(size_t(count), CCDDesignElementCell());
    mToolTips.clear();
    for (int i = 0; i < count; ++i) {
        mCells[size_t(i)].setDesignElement(document->designByIndex(i));
        mToolTips << document->descriptionByDocIndex(i);
    }
    sizeToCells();
    update();
}

void CCDDesignElementMatrix::sizeToCells()
{
    // The palette sizes itself because a scroll area that does not resize its widget would
    // otherwise keep the old extent after the row count changed.
    setFixedSize(sizeHint());
}

QSize CCDDesignElementMatrix::sizeHint() const
{
    // Two columns give 2 × 100 + 3 = 203, with the margins 209. Three rows give 231, with the
    // margins 237.
    const int w = columns * CCDDesignElementCell::cellWidth + (columns - 1) * spacing;
    const int h = mRows > 0 ? mRows * CCDDesignElementCell::cellHeight + (mRows - 1) * spacing : 0;
    return { w + 2 * spacing, h + 2 * spacing };
}

QRect CCDDesignElementMatrix::cellFrameAtRow(int row, int column) const
{
    // Row 1, column 1 starts at x = 103 + 3 = 106 and y = 78 + 3 = 81.
    return { column * (CCDDesignElementCell::cellWidth + spacing) + spacing,
        row * (CCDDesignElementCell::cellHeight + spacing) + spacing, CCDDesignElementCell::cellWidth,
        CCDDesignElementCell::cellHeight };
}

// Row and column are written just when a cell is hit; on false they keep the caller's values.
bool CCDDesignElementMatrix::getRow(int* row, int* column, QPoint point) const
{
    const QPoint p = point - QPoint(spacing, spacing);
    // Tested before the division, which truncates toward zero: -1 / 103 is 0 and would pass for
    // the first column.
    if (p.x() < 0 || p.y() < 0)
        return false;
    const int c = p.x() / (CCDDesignElementCell::cellWidth + spacing);
    const int r = p.y() / (CCDDesignElementCell::cellHeight + spacing);
    if (c >= columns || r >= mRows)
        return false;
    // The 3 points between cells belong to none. At x = 104, p.x() is 101, past the 100 points of
    // column 0, so there is no hit.
    if (p.x() - c * (CCDDesignElementCell::cellWidth + spacing) >= CCDDesignElementCell::cellWidth
        || p.y() - r * (CCDDesignElementCell::cellHeight + spacing) >= CCDDesignElementCell::cellHeight)
        return false;
    *row = r;
    *column = c;
    return true;
}

int CCDDesignElementMatrix::elementIndexAt(QPoint point) const
{
    int row = 0;
    int column = 0;
    if (!getRow(&row, &column, point))
        return -1;
    // With 5 elements, row 2, column 1 gives index 5, which no cell has, so the answer is -1.
    const int index = column + columns * row;
    return index < cellCount() ? index : -1;
}

QString CCDDesignElementMatrix::toolTipOfCell(int index) const
{
    return index >= 0 && index < mToolTips.size() ? mToolTips.at(index) : QString();
}

void CCDDesignElementMatrix::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < cellCount(); ++i) {
        // The cell draws itself 3, 3 in from the frame it is given.
        const QRect frame = cellFrameAtRow(i / columns, i % columns).translated(-spacing, -spacing);
        mCells[size_t(i)].drawWithFrame(&painter, frame);
    }
}

void CCDDesignElementMatrix::mousePressEvent(QMouseEvent* event)
{
    // Cleared first, so that a press in a gap or with another button leaves no old index for a
    // later move to drag.
    mPressedIndex = -1;
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    int row = 0;
    int column = 0;
    if (!getRow(&row, &column, event->position().toPoint()))
        return QWidget::mousePressEvent(event);
    setCursor(CAEnvironment::cursorFromType(cuClosedHand));
    mPressedIndex = column + columns * row;
    mPressPoint = event->position().toPoint();
}

void CCDDesignElementMatrix::mouseMoveEvent(QMouseEvent* event)
{
    if (mPressedIndex < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    // Small movements during a click stay below the platform's drag distance and start nothing.
    if ((event->position().toPoint() - mPressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    const int index = mPressedIndex;
    // Cleared before the drag runs, so that further moves cannot start a second drag from the same
    // press.
    mPressedIndex = -1;
    // Only a cell holding an element starts a drag.
    if (mDocument && index < mDocument->designElementsCount())
        startDrag(index, mPressPoint);
    // A drag takes over the mouse and the release may not reach this widget, so the open hand is
    // restored here too.
    setCursor(CAEnvironment::cursorFromType(cuOpenHand));
}

void CCDDesignElementMatrix::mouseReleaseEvent(QMouseEvent* event)
{
    mPressedIndex = -1;
    setCursor(CAEnvironment::cursorFromType(cuOpenHand));
    QWidget::mouseReleaseEvent(event);
}

bool CCDDesignElementMatrix::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipOfCell(elementIndexAt(help->pos()));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // True marks the event as handled, which keeps QWidget from showing a tool tip of its own.
        return true;
    }
    return QWidget::event(event);
}

void CCDDesignElementMatrix::startDrag(int index, QPoint pressed)
{
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data, hence the release().
    drag->setMimeData(PrintedSheet::mimeDataForPaletteElement(index).release());
    const QImage picture
        = CCDDocument::createImageWithftDocument(mDocument->designByIndex(index), kDragImageResolution, false);
    if (!picture.isNull()) {
        // 20 / 72 rounds up to 1, a transparent pixel on each side.
        const int border = int(std::ceil(kDragImageResolution / 72.0));
        QImage image(picture.width() + 2 * border, picture.height() + 2 * border, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // Source mode copies the picture's pixels with their alpha instead of blending them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(border, border, picture);
        // The painter must finish before the image is read for the pixmap.
        p.end();
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    }
    Q_UNUSED(pressed);
    mDragRunner(drag);
    // Covers a replaced runner that does not call exec; deferred, so that events still under way
    // find the object.
    drag->deleteLater();
}
