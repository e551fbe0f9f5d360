// The shape palette of the custom paper-layout editor.
#include "formats/ui/CCDLabelMatrix.h"

#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelPalette.h"
#include "kernel/foundation/CAEnvironment.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

namespace {

// Lays out the palette's shapes in a grid and starts a drag when one of them is pulled. Loading
// fixes the row count, from which the cells, the widget's size, painting and hit tests follow. A
// left press on a shape records its row and column, enough movement turns that press into a drag,
// and the drag or a release clears it. _pressRow being -1 is what tells the handlers that no press
// is pending.
constexpr int kOpenHandCursor = 8;
constexpr int kClosedHandCursor = 9;

} // namespace

// exec returns once the drag has ended, so the code after the runner can tidy up.
std::function<void(QDrag*)> CCDLabelMatrix::dragRunner = [](QDrag* drag) { drag->exec(Qt::CopyAction); };

CCDLabelMatrix::CCDLabelMatrix(QWidget* parent)
    : QWidget(parent)
    , _rows(CCDLabelPalette::rowsBeforeLine())
{
    setObjectName(QStringLiteral("_labelMatrix"));
    setCursor(CAEnvironment::cursorFromType(kOpenHandCursor));
    setMouseTracking(false);
    // The cells must number rows times columns even before anything is loaded, because painting
    // visits the whole grid.
    _cells.resize(size_t(_rows) * CCDLabelPalette::columns);
    setFixedSize(sizeHint());
}

int CCDLabelMatrix::numberOfColumns() const
{
    return CCDLabelPalette::columns;
}

void CCDLabelMatrix::loadLabelsWithDirectPrinting(bool directPrinting)
{
    _bDirectPrinting = directPrinting;
    const QList<CCDLabelPalette::Entry> entries = CCDLabelPalette::cellEntries(directPrinting);
    const int columns = CCDLabelPalette::columns;
    // Rounds up to whole rows: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows, the last two
    // cells staying empty.
    _rows = int((entries.size() + columns - 1) / columns);
    if (_rows == 0)
        _rows = 1;
    // Fresh cells replace the old ones, so no picture or tool tip of the previous mode survives.
    _cells.assign(size_t(_rows) * columns, CCDLabelCell());
    for (int i = 0; i < entries.size(); ++i) {
        CCDLabelCell& cell = _cells[size_t(i)];
        cell.setDesignElementFormat(entries[i].get());
        // An entry may be null; its cell is then blank and has no tool tip.
        cell.setToolTip(entries[i] ? entries[i]->getID() : QString());
    }
    setFixedSize(sizeHint());
    update();
    if (parentWidget())
        parentWidget()->update();
}

const CCDLabelCell& CCDLabelMatrix::cellAt(int row, int column) const
{
    // Cells are stored row by row: row 1, column 2 of three columns is element 5. An index past
    // the end throws.
    return _cells.at(size_t(row * CCDLabelPalette::columns + column));
}

QRect CCDLabelMatrix::cellFrameAtRow(int row, int column) const
{
    // Row 1, column 2 starts at x 4 + 2 * 113 = 230 and y 4 + 85 = 89.
    return QRect(margin + column * (cellWidth + horizontalSpacing), margin + row * (cellHeight + verticalSpacing),
        cellWidth, cellHeight);
}

bool CCDLabelMatrix::getRowColumnForPoint(QPoint point, int* row, int* column) const
{
    for (int r = 0; r < _rows; ++r)
        for (int c = 0; c < CCDLabelPalette::columns; ++c)
            if (cellFrameAtRow(r, c).contains(point)) {
                *row = r;
                *column = c;
                return true;
            }
    // On a miss row and column keep the caller's values.
    return false;
}

QSize CCDLabelMatrix::sizeHint() const
{
    const int columns = CCDLabelPalette::columns;
    // Gaps lie between cells, not after the last one: three columns need 330 + 6 + 8 = 344 pixels,
    // two rows 160 + 5 + 8 = 173.
    return QSize(columns * cellWidth + (columns - 1) * horizontalSpacing + 2 * margin,
        _rows * cellHeight + std::max(0, _rows - 1) * verticalSpacing + 2 * margin);
}

void CCDLabelMatrix::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int r = 0; r < _rows; ++r)
        for (int c = 0; c < CCDLabelPalette::columns; ++c)
            cellAt(r, c).draw(painter, cellFrameAtRow(r, c));
}

bool CCDLabelMatrix::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        int row = 0;
        int column = 0;
        if (getRowColumnForPoint(help->pos(), &row, &column) && !cellAt(row, column).toolTip().isEmpty())
            QToolTip::showText(help->globalPos(), cellAt(row, column).toolTip(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

void CCDLabelMatrix::mousePressEvent(QMouseEvent* event)
{
    // Cleared first, so a press with another button or outside a shape cannot continue an earlier
    // one.
    _pressRow = -1;
    if (event->button() != Qt::LeftButton)
        return;
    int row = 0;
    int column = 0;
    if (!getRowColumnForPoint(event->position().toPoint(), &row, &column))
        return;
    // Empty cells cannot be dragged and keep the open hand.
    if (!CCDLabelPalette::entryAt(_bDirectPrinting, row, column))
        return;
    _pressRow = row;
    _pressColumn = column;
    _pressPoint = event->position().toPoint();
    setCursor(CAEnvironment::cursorFromType(kClosedHandCursor));
}

void CCDLabelMatrix::mouseMoveEvent(QMouseEvent* event)
{
    if (_pressRow < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    // Small jitters of the hand during a click stay below the platform's drag distance.
    if ((event->position().toPoint() - _pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    startDrag();
}

void CCDLabelMatrix::mouseReleaseEvent(QMouseEvent*)
{
    // A press and release without a drag leaves everything as it was.
    _pressRow = -1;
    setCursor(CAEnvironment::cursorFromType(kOpenHandCursor));
}

void CCDLabelMatrix::startDrag()
{
    const CCDLabelPalette::Entry entry = CCDLabelPalette::entryAt(_bDirectPrinting, _pressRow, _pressColumn);
    // Forgotten before the drag runs, since exec processes events meanwhile and a further move
    // must not start a second drag.
    _pressRow = -1;
    if (entry) {
        auto* drag = new QDrag(this);
        drag->setMimeData(CCDLabelPalette::dragData(*entry));
        const QImage image = CCDLabelPalette::dragImage(*entry);
        drag->setPixmap(QPixmap::fromImage(image));
        // The hot spot keeps the picture centred under the pointer.
        drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
        if (dragRunner)
            dragRunner(drag);
        // Deletion waits for the event loop and also covers a runner that never executes the drag;
        // a runner must not delete it itself.
        drag->deleteLater();
    }
    // The drag takes over the mouse, so the cursor is restored here without waiting for a release
    // event.
    setCursor(CAEnvironment::cursorFromType(kOpenHandCursor));
}
