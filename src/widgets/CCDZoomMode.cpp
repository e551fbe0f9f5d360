// The zoom button pair.
#include "widgets/CCDZoomMode.h"

#include "platform/CommandRouter.h"
#include "widgets/WidgetImages.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

// Builds two fixed-size tool buttons side by side, each sending its own command through the shared
// router with the clicked button as sender. makeCell sets up a button completely, including its
// connection, so the class itself only keeps the two pointers for finding a button by tag and for
// deselecting.
QToolButton* makeCell(QWidget* parent, const char* image, int tag, const char* command, const QString& tip)
{
    auto* cell = new QToolButton(parent);
    cell->setIcon(WidgetImages::icon(QString::fromLatin1(image)));
    cell->setIconSize(QSize(24, 24));
    cell->setFixedSize(CCDZoomMode::kCellWidth, CCDZoomMode::kCellHeight);
    cell->setAutoRaise(true);
    cell->setToolTip(tip);
    cell->setProperty("tag", tag);
    cell->setObjectName(QString::fromLatin1(command));
    // The lambda keeps the bare command pointer and reads it at each click, so the text must
    // outlive the button, as a string literal does.
    QObject::connect(cell, &QToolButton::clicked, cell,
        [cell, command] { CommandRouter::shared().perform(QString::fromLatin1(command), cell); });
    return cell;
}

} // namespace

CCDZoomMode::CCDZoomMode(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    mZoomIn = makeCell(this, "zoom_in", 0, "zoomIn:", tr("Zoom In"));
    mZoomOut = makeCell(this, "zoom_out", -1, "zoomOut:", tr("Zoom Out"));
    row->addWidget(mZoomIn);
    row->addWidget(mZoomOut);
    // The row has no margins or spacing, so two cells fill exactly 66 × 32.
    setFixedSize(2 * kCellWidth, kCellHeight);
}

QToolButton* CCDZoomMode::cellWithTag(int tag) const
{
    return tag == 0 ? mZoomIn : tag == -1 ? mZoomOut : nullptr;
}

void CCDZoomMode::deselectAllCells()
{
    for (QToolButton* cell : { mZoomIn, mZoomOut })
        if (!cell->isDown())
            cell->setChecked(false);
}
