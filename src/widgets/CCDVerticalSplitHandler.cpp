// The divider grip.
#include "widgets/CCDVerticalSplitHandler.h"

#include "widgets/CCDSplitSubview.h"
#include "widgets/WidgetImages.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Draws a grip image and hands the mouse to the split-view pane around it, keeping no drag state
// of its own. Each press, move and release looks the pane up again through the parent chain, so
// the grip may be moved to another parent without being told. When no pane is found, moves and
// releases have no effect.
const QString kImage = QStringLiteral("verticalSplitHandler");

} // namespace

CCDVerticalSplitHandler::CCDVerticalSplitHandler(QWidget* parent)
    : QWidget(parent)
{
    setProperty("tag", kTag);
    setObjectName(QStringLiteral("splitHandler"));
    setCursor(Qt::SplitHCursor);
    setFixedSize(sizeHint());
}

QSize CCDVerticalSplitHandler::sizeHint() const
{
    return WidgetImages::image(kImage).size();
}

void CCDVerticalSplitHandler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage image = WidgetImages::image(kImage);
    painter.drawImage(QPointF((width() - image.width()) / 2.0, (height() - image.height()) / 2.0), image);
}

CCDSplitSubview* CCDVerticalSplitHandler::pane() const
{
    // A pane whose splitView() is null is passed over and the climb goes on, so the result is the
    // nearest enclosing pane that belongs to a split view.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* found = qobject_cast<CCDSplitSubview*>(w); found && found->splitView())
            return found;
    return nullptr;
}

void CCDVerticalSplitHandler::mousePressEvent(QMouseEvent* event)
{
    // A press the pane turns down is ignored, which lets Qt offer it to the parent widget.
    if (CCDSplitSubview* p = pane(); !p || !p->pressAsHandle(event))
        event->ignore();
}

void CCDVerticalSplitHandler::mouseMoveEvent(QMouseEvent* event)
{
    if (CCDSplitSubview* p = pane())
        p->moveAsHandle(event);
}

void CCDVerticalSplitHandler::mouseReleaseEvent(QMouseEvent* event)
{
    if (CCDSplitSubview* p = pane())
        p->releaseAsHandle(event);
}

void CCDVerticalSplitHandler::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}
