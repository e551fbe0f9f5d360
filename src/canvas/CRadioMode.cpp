// The tool palette: its six cells, the tool of the canvas shown on, and
// the double click that binds a tool.
#include "canvas/CRadioMode.h"

#include "platform/CommandRouter.h"

#include <QMouseEvent>

namespace {

// In column order.
const QList<CModeCellRow::CellEntry> kCells = {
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
    : CModeCellRow(kCells, QSize(cellWidth, cellHeight), parent)
{
    setMouseTracking(false);
}

void CRadioMode::setImageLookup(CModeCell::ImageLookup lookup)
{
    lookupSlot() = lookup ? std::move(lookup) : CModeCell::ImageLookup(&CRadioMode::standardImage);
}

CModeCell::ImageLookup CRadioMode::imageLookup()
{
    return lookupSlot();
}

void CRadioMode::selectCellForTool(int tool)
{
    const int column = columnOfTag(tool == kLineTool ? kLineTag : tool);
    for (int i = 0; i < count(); ++i) {
        cell(i).setState(i == column ? 1 : 0);
        cell(i).clearCell();
    }
    update();
}

void CRadioMode::bindSelectedCell()
{
    for (int i = 0; i < count(); ++i)
        if (cell(i).state() == 1)
            cell(i).setBindToolMode(true);
    update();
}

void CRadioMode::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int column = columnAt(event->position().toPoint());
    if (column < 0 || !cell(column).isEnabled())
        return;
    // The second press of a double click: its release sends nothing more.
    cancelPress();
    CommandRouter::shared().perform(QStringLiteral("bindSelectedRadioMode:"), this);
}
