// A row of mode cells: geometry, press tracking, the click, tool tips and
// drawing.
#include "canvas/CModeCellRow.h"

#include "platform/CommandRouter.h"
#include "platform/Localization.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

// Lays equally sized cells in one row and acts as the single widget for them, drawing them and
// finding the cell under the pointer by division. A left press on an enabled cell stores its
// column in mPressed, moves only switch its highlight, and a release over the same cell sends its
// action through the shared CommandRouter. The fixed size comes from the number of cells, so it is
// set after they are filled in.
CModeCellRow::CModeCellRow(const QList<CellEntry>& cells, QSize cellSize, QWidget* parent)
    : QWidget(parent)
    , mCellSize(cellSize)
{
    for (const CellEntry& entry : cells) {
        CModeCell cell(QString::fromLatin1(entry.image));
        cell.setTag(entry.tag);
        cell.setAction(QString::fromLatin1(entry.action));
        cell.setToolTipKey(QString::fromLatin1(entry.toolTip));
        mCells << cell;
    }
    setFixedSize(sizeHint());
}

QSize CModeCellRow::sizeHint() const
{
    return QSize(mCellSize.width() * count(), mCellSize.height());
}

int CModeCellRow::columnOfTag(int tag) const
{
    // With a tag used twice, the leftmost cell wins.
    for (int i = 0; i < count(); ++i)
        if (mCells[i].tag() == tag)
            return i;
    return -1;
}

QRect CModeCellRow::cellFrame(int column) const
{
    return QRect(column * mCellSize.width(), 0, mCellSize.width(), mCellSize.height());
}

QString CModeCellRow::toolTipOfColumn(int column) const
{
    if (column < 0 || column >= count())
        return QString();
    return Localization::text(mCells[column].toolTipKey());
}

int CModeCellRow::columnAt(QPoint point) const
{
    // A negative x must be refused before the division, which cuts toward zero: at a cell width of
    // 20, x = -5 would give column 0.
    if (point.y() < 0 || point.y() >= mCellSize.height() || point.x() < 0)
        return -1;
    const int column = point.x() / mCellSize.width();
    return column < count() ? column : -1;
}

void CModeCellRow::cellClicked(int column)
{
    // The column is not checked here, so callers must pass a valid one; the row itself goes along
    // as the sender.
    CommandRouter::shared().perform(mCells[column].action(), this);
}

void CModeCellRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CModeCell::ImageLookup images = cellImages();
    for (int i = 0; i < count(); ++i)
        mCells[i].drawInteriorWithFrame(painter, cellFrame(i), images);
}

void CModeCellRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mPressed = columnAt(event->position().toPoint());
    // A disabled cell is dropped at the press, so the moves and the release that follow do
    // nothing.
    if (mPressed >= 0 && !mCells[mPressed].isEnabled())
        mPressed = -1;
    if (mPressed >= 0)
        mCells[mPressed].setHighlighted(true);
    update();
}

void CModeCellRow::mouseMoveEvent(QMouseEvent* event)
{
    // The pressed cell keeps tracking wherever the pointer goes; it looks
    // pressed while the pointer is over it.
    if (mPressed < 0)
        return;
    mCells[mPressed].setHighlighted(columnAt(event->position().toPoint()) == mPressed);
    update();
}

void CModeCellRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || mPressed < 0)
        return;
    const int column = mPressed;
    // The press is fully undone before the command runs, so a command that opens a dialog or menu
    // finds the row at rest.
    mPressed = -1;
    mCells[column].setHighlighted(false);
    update();
    // Enabled is tested again, since the cell may have been disabled while the button was held.
    if (columnAt(event->position().toPoint()) == column && mCells[column].isEnabled())
        cellClicked(column);
}

bool CModeCellRow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int column = columnAt(help->pos());
        // Passing the cell's frame makes the tip disappear when the pointer leaves that cell, so a
        // neighbour can show its own.
        if (column >= 0)
            QToolTip::showText(help->globalPos(), toolTipOfColumn(column), this, cellFrame(column));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
