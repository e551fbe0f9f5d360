// The print sheet's label trash.
#include "print/ui/CCDLabelTrashView.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/KernelTypes.h"
#include "platform/PasteboardTypes.h"
#include "print/PrintedSheet.h"
#include "print/ui/CCDPrintingView.h"
#include "print/ui/CCDDesignElementMatrix.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

// Turns the drop of a placed design element into its removal from the printed sheet. Drag enter
// filters by the container-index format and lights the bin; the drop reads the index from the mime
// data and passes it to removeContainer. That looks up the sheet view anew each time, so the view
// may be replaced without telling the trash. The highlight is the one state kept between events,
// and both leave and drop must clear it.
CCDLabelTrashView::CCDLabelTrashView(QWidget* parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setMinimumSize(sizeHint());
}

CCDPrintingView* CCDLabelTrashView::printingView() const
{
    const QWidget* top = window();
    // The tag picks the sheet's own view, should the window hold several printing views.
    for (CCDPrintingView* view : top->findChildren<CCDPrintingView*>())
        if (view->tag() == PrintedSheet::sheetTag)
            return view;
    return nullptr;
}

void CCDLabelTrashView::removeContainer(int containerIndex)
{
    CCDPrintingView* view = printingView();
    if (!view)
        return;
    PrintedSheet& sheet = view->sheet();
    // A palette drag carries -1 and ends here.
    if (containerIndex < 0 || containerIndex >= int(sheet.designElementsMap().size()))
        return;
    if (sheet.isSinglePaper())
        sheet.removeDEFromPlainPaper(containerIndex);
    else
        sheet.removeDesignElementFromMap(containerIndex);
    // The removal changes the sheet's data, not the widget, so a repaint has to be asked for.
    view->update();
}

void CCDLabelTrashView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(14, 10, -14, -8);
    p.setPen(QPen(mHighlighted ? QColor(200, 40, 40) : palette().color(QPalette::WindowText), 2));
    p.setBrush(Qt::NoBrush);
    // A bin: lid and body.
    p.drawLine(QPointF(r.left() - 4, r.top() + 4), QPointF(r.right() + 4, r.top() + 4));
    p.drawRect(QRectF(r.center().x() - 6, r.top(), 12, 4));
    QPainterPath body;
    body.moveTo(r.left(), r.top() + 8);
    body.lineTo(r.left() + 4, r.bottom());
    body.lineTo(r.right() - 4, r.bottom());
    body.lineTo(r.right(), r.top() + 8);
    p.drawPath(body);
    for (int i = 1; i <= 3; ++i) {
        // The ribs stand at the quarters: at 64 wide the bin spans 14 to 50, which puts them at
        // 23, 32 and 41.
        const double x = r.left() + i * r.width() / 4;
        p.drawLine(QPointF(x, r.top() + 14), QPointF(x, r.bottom() - 6));
    }
}

void CCDLabelTrashView::dragEnterEvent(QDragEnterEvent* event)
{
    // After an ignored enter event Qt sends this widget no moves and no drop for that drag.
    if (!event->mimeData()->hasFormat(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designContainerIndexType)))
        return event->ignore();
    const bool fromPalette = qobject_cast<CCDDesignElementMatrix*>(event->source()) != nullptr;
    setCursor(CAEnvironment::cursorFromType(fromPalette ? cuClosedHand : cuCloud));
    mHighlighted = true;
    update();
    // Set by hand because the palette's drags propose a copy.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CCDLabelTrashView::dragMoveEvent(QDragMoveEvent* event)
{
    // Each move event brings its own proposed action, so move is chosen again.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CCDLabelTrashView::dragLeaveEvent(QDragLeaveEvent*)
{
    setCursor(CAEnvironment::cursorFromType(cuBan));
    mHighlighted = false;
    update();
}

void CCDLabelTrashView::dropEvent(QDropEvent* event)
{
    // A drop is not followed by a leave event, so the highlight is cleared here.
    mHighlighted = false;
    update();
    const QString type = PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designContainerIndexType);
    if (!event->mimeData()->hasFormat(type))
        return event->ignore();
    // A failed conversion yields 0, which is a real container, so the flag decides and not the
    // number.
    bool ok = false;
    const int index = QString::fromUtf8(event->mimeData()->data(type)).trimmed().toInt(&ok);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    if (ok)
        removeContainer(index);
}
