// The tool palette: its six cells, tracking of a press, the commands it
// sends and its drawing.
#include "canvas/CRadioMode.h"

#include "platform/CommandRouter.h"
#include "platform/Localization.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

struct CellSpec {
    const char* image;
    int tag;
    const char* action;
    const char* toolTip;
};

// In column order.
constexpr CellSpec kCells[CRadioMode::cellCount] = {
    { "arrow", 0, "selectMode:", "Selection" },
    { "T_box", 5, "textExtMode:", "Extended Text" },
    { "circle_txt", 6, "circleTextMode:", "Circle Text" },
    { "box", 2, "fieldMode:", "Rectangle" },
    { "circle", 13, "circleMode:", "circle" },
    { "line", -1, "separatorMode:", "Line" },
};

// The line tool's cell is tagged -1.
constexpr int kLineTool = 3;
constexpr int kLineTag = -1;

CModeCell::ImageLookup& lookupSlot()
{
    static CModeCell::ImageLookup lookup = &CRadioMode::standardImage;
    return lookup;
}

} // namespace

CRadioMode::CRadioMode(QWidget* parent)
    : QWidget(parent)
{
    for (int i = 0; i < cellCount; ++i) {
        CModeCell cell(QString::fromLatin1(kCells[i].image));
        cell.setTag(kCells[i].tag);
        cell.setAction(QString::fromLatin1(kCells[i].action));
        cell.setToolTipKey(QString::fromLatin1(kCells[i].toolTip));
        mCells[i] = cell;
    }
    setFixedSize(sizeHint());
    setMouseTracking(false);
}

QSize CRadioMode::sizeHint() const
{
    return QSize(cellWidth * cellCount, cellHeight);
}

void CRadioMode::setImageLookup(CModeCell::ImageLookup lookup)
{
    lookupSlot() = lookup ? std::move(lookup) : CModeCell::ImageLookup(&CRadioMode::standardImage);
}

CModeCell::ImageLookup CRadioMode::imageLookup()
{
    return lookupSlot();
}

int CRadioMode::columnOfTag(int tag) const
{
    for (int i = 0; i < cellCount; ++i)
        if (mCells[i].tag() == tag)
            return i;
    return -1;
}

void CRadioMode::selectCellForTool(int tool)
{
    const int column = columnOfTag(tool == kLineTool ? kLineTag : tool);
    for (int i = 0; i < cellCount; ++i) {
        mCells[i].setState(i == column ? 1 : 0);
        mCells[i].clearCell();
    }
    update();
}

void CRadioMode::bindSelectedCell()
{
    for (CModeCell& cell : mCells)
        if (cell.state() == 1)
            cell.setBindToolMode(true);
    update();
}

QRect CRadioMode::cellFrame(int column) const
{
    return QRect(column * cellWidth, 0, cellWidth, cellHeight);
}

QString CRadioMode::toolTipOfColumn(int column) const
{
    if (column < 0 || column >= cellCount)
        return QString();
    return Localization::text(mCells[column].toolTipKey());
}

int CRadioMode::columnAt(QPoint point) const
{
    if (point.y() < 0 || point.y() >= cellHeight || point.x() < 0)
        return -1;
    const int column = point.x() / cellWidth;
    return column < cellCount ? column : -1;
}

void CRadioMode::send(const QString& command)
{
    CommandRouter::shared().perform(command, this);
}

void CRadioMode::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CModeCell::ImageLookup images = imageLookup();
    for (int i = 0; i < cellCount; ++i)
        mCells[i].drawInteriorWithFrame(painter, cellFrame(i), images);
}

void CRadioMode::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mPressed = columnAt(event->position().toPoint());
    if (mPressed >= 0 && mCells[mPressed].isEnabled())
        mCells[mPressed].setHighlighted(true);
    update();
}

void CRadioMode::mouseMoveEvent(QMouseEvent* event)
{
    // The pressed cell keeps tracking wherever the pointer goes; it looks
    // pressed while the pointer is over it.
    if (mPressed < 0)
        return;
    mCells[mPressed].setHighlighted(columnAt(event->position().toPoint()) == mPressed);
    update();
}

void CRadioMode::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || mPressed < 0)
        return;
    const int column = mPressed;
    mPressed = -1;
    mCells[column].setHighlighted(false);
    update();
    if (columnAt(event->position().toPoint()) == column && mCells[column].isEnabled())
        send(mCells[column].action());
}

void CRadioMode::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int column = columnAt(event->position().toPoint());
    if (column < 0 || !mCells[column].isEnabled())
        return;
    // The second press of a double click: its release sends nothing more.
    mPressed = -1;
    send(QStringLiteral("bindSelectedRadioMode:"));
}

bool CRadioMode::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int column = columnAt(help->pos());
        if (column >= 0)
            QToolTip::showText(help->globalPos(), toolTipOfColumn(column), this, cellFrame(column));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
