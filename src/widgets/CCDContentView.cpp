// The document window's content view.
#include "widgets/CCDContentView.h"

#include <QPaintEvent>
#include <QPainter>

// Fills the exposed area with the window colour and draws the status bar's edge line; the guarded
// pointer turns null when the bar is destroyed, which skips the line.
CCDContentView::CCDContentView(QWidget* parent)
    : QWidget(parent)
{
}

void CCDContentView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (!mStatusBarView)
        return;
    const QRect bar = mStatusBarView->rect();
    // Half a pixel centres the 1-wide pen on the bar's first column: x 0 gives 0.5, covering 0 to
    // 1.
    const QPointF top = mStatusBarView->mapTo(this, QPointF(bar.x() + 0.5, bar.y()));
    const QPointF bottom = mStatusBarView->mapTo(this, QPointF(bar.x() + 0.5, bar.y() + bar.height()));
    painter.setPen(QPen(QColor::fromRgbF(0.75f, 0.75f, 0.75f), 1.0));
    painter.drawLine(top, bottom);
}
