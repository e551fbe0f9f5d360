// The layer tab.
#include "widgets/CCDTabButton.h"

#include "platform/CommandRouter.h"
#include "widgets/DesignElementImages.h"

#include <QMouseEvent>
#include <QPainter>

// Turns a mouse press into a choice between two layers and shows the choice by swapping one
// picture for another. The whole state is a single flag. A press may flip it and, on a change,
// sends the command, whose receiver can read the new value from the sender because the flag is set
// first. setEditBackground writes the same flag but only repaints, so an owner can bring the tab
// up to date without a command going out.
const QString CCDTabButton::command = QStringLiteral("editBackButton:");

namespace {
// The margins where a click chooses nothing.
constexpr double kLeftDead = 7.0;
constexpr double kRightDead = 26.0;
constexpr double kMiddleShift = 10.0;
} // namespace

CCDTabButton::CCDTabButton(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabButton"));
    setProperty("tag", kTag);
    setFixedSize(sizeHint());
}

QSize CCDTabButton::sizeHint() const
{
    return DesignElementImages::image(QStringLiteral("tab_foreground")).size();
}

void CCDTabButton::setEditBackground(bool flag)
{
    _foreground = !flag;
    update();
}

void CCDTabButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage face = DesignElementImages::image(_foreground ? QStringLiteral("tab_foreground")
                                                               : QStringLiteral("tab_background"));
    painter.drawImage(rect(), face);
}

void CCDTabButton::mousePressEvent(QMouseEvent* event)
{
    const double x = event->position().x();
    const double w = width();
    const bool before = _foreground;
    // At a width of 200 a press counts for 7 < x < 174 and the split lies at 90: x = 89 picks the
    // foreground, x = 90 the background.
    if (kLeftDead < x && x < w - kRightDead)
        _foreground = x < w / 2.0 - kMiddleShift;
    if (_foreground != before)
        CommandRouter::shared().perform(command, this);
    update();
    event->accept();
}
