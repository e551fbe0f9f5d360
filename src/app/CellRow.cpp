// The row of image buttons.
#include "app/CellRow.h"

#include "platform/CommandRouter.h"
#include "widgets/WidgetImages.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <climits>

namespace {

// Builds a fixed-size strip of checkable buttons that acts as a view of command state. A click is
// undone at once and sent to the command router, so the checked cell changes only when code calls
// the selection methods or the command itself sets the button. Cells are found by the integer kept
// in their "tag" property, and the bound mark is a second property on the same button.
const char* kBound = "bindToolMode";

} // namespace

CellRow::CellRow(const QList<Cell>& cells, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const Cell& cell : cells) {
        auto* button = new QToolButton(this);
        button->setIcon(WidgetImages::icon(QString::fromLatin1(cell.image)));
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(kCellWidth, kCellHeight);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setToolTip(cell.toolTip);
        button->setProperty("tag", cell.tag);
        button->setObjectName(QString::fromLatin1(cell.command));
        const QString command = QString::fromLatin1(cell.command);
        // A checkable button has already toggled when clicked arrives, so inverting its state
        // gives the one before the click. It is put back before the command runs, so a handler
        // that sees the button finds the old state.
        connect(button, &QToolButton::clicked, this, [this, button, command] {
            // The cell shows the command's result, not the click.
            const bool was = !button->isChecked();
            button->setChecked(was);
            CommandRouter::shared().perform(command, button);
        });
        row->addWidget(button);
        mButtons << button;
    }
    // Three cells give 99 by 32 pixels; with no cells the width is 0.
    setFixedSize(kCellWidth * int(cells.size()), kCellHeight);
}

QToolButton* CellRow::cellWithTag(int tag) const
{
    // With duplicate tags the first button in row order wins.
    for (QToolButton* button : mButtons)
        if (button->property("tag").toInt() == tag)
            return button;
    return nullptr;
}

int CellRow::selectedTag() const
{
    for (QToolButton* button : mButtons)
        if (button->isChecked())
            return button->property("tag").toInt();
    return INT_MIN;
}

bool CellRow::selectCellWithTag(int tag)
{
    QToolButton* chosen = cellWithTag(tag);
    // An unknown tag leaves chosen null, which unchecks the whole row and returns false.
    for (QToolButton* button : mButtons)
        button->setChecked(button == chosen);
    return chosen != nullptr;
}

void CellRow::deselectAllCells()
{
    for (QToolButton* button : mButtons)
        button->setChecked(false);
}

bool CellRow::isCellPressed() const
{
    for (QToolButton* button : mButtons)
        if (button->isDown())
            return true;
    return false;
}

void CellRow::setBindToolMode(int tag, bool bound)
{
    if (QToolButton* button = cellWithTag(tag)) {
        button->setProperty(kBound, bound);
        // The bound look: the cell stays drawn raised.
        button->setAutoRaise(!bound);
        button->update();
    }
}

bool CellRow::isBindToolMode(int tag) const
{
    const QToolButton* button = cellWithTag(tag);
    return button && button->property(kBound).toBool();
}
