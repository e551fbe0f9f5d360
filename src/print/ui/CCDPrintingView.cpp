// The printed-sheet view: painting at the zoom, the scroll area's
// centring, drags of placed elements and drops onto the sheet.

#include "print/ui/CCDPrintingView.h"

#include "document/CCDDocument.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/model/CFTCDDocument.h"
#include "print/PrintedSheet.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace {

// Drag images show the element at this resolution, with a clear border of
// one point around it.
constexpr double kDragImageResolution = 20.0;

// Connects a PrintedSheet to Qt's painting, mouse and drag events. The sheet decides what a drag
// or drop does; the code here converts view points to sheet points, turns the sheet's answers into
// Qt drop actions and repaints. Painting multiplies by the zoom and sheetPoint divides by it, so
// the two must stay in step for hits to match what is seen. A left press arms a drag and a long
// enough move starts it. If the element is dropped on this same view, the drop handlers run while
// startDrag is still waiting in the drag runner.
Qt::DropAction dropActionOf(PrintedSheet::DragOperation operation)
{
    switch (operation) {
    case PrintedSheet::DragOperation::copy:
        return Qt::CopyAction;
    case PrintedSheet::DragOperation::remove:
        return Qt::MoveAction;
    // Both lead to IgnoreAction, so a generic operation is refused just as none is.
    case PrintedSheet::DragOperation::generic:
    case PrintedSheet::DragOperation::none:
        break;
    }
    return Qt::IgnoreAction;
}

} // namespace

CCDPrintingView::CCDPrintingView(PrintSheetQuestions* controller, CCDDocument* document,
    const CCDPrintInfo& printInfo, const CCDPaperFormat* paper, bool vectorPrinting, bool plainPaper, int resolution,
    int viewMode, QWidget* parent)
    : QWidget(parent)
    , mSheet(std::make_unique<PrintedSheet>(
          controller, document, printInfo, paper, vectorPrinting, plainPaper, resolution, viewMode))
{
    setAcceptDrops(true);
    // Qt no longer clears the background with this attribute set, so paintEvent must fill the
    // whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(CAEnvironment::cursorFromType(cuOpenHand));
    // Both actions are offered because the sheet may answer a drag with either; copy is the one
    // proposed by default.
    mDragRunner = [](QDrag* drag) { drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction); };
    resizeToSheet();
}

CCDPrintingView::~CCDPrintingView() = default;

int CCDPrintingView::tag() const
{
    return PrintedSheet::sheetTag;
}

QSize CCDPrintingView::sizeHint() const
{
    const QRectF r = mSheet->printRect();
    // Rounded up so that a fractional edge is not cut off: a width of 595.3 at zoom 1.5 is 892.95
    // and gives 893 pixels.
    return { int(std::ceil(r.width() * mZoom)), int(std::ceil(r.height() * mZoom)) };
}

void CCDPrintingView::resizeToSheet()
{
    resize(sizeHint());
}

float CCDPrintingView::setPrintViewMode(int mode)
{
    const float resolution = mSheet->setPrintViewMode(mode);
    // Only the preview keeps the user's zoom. This comes before the resize, which multiplies the
    // sheet's size by the zoom.
    if (mode != PrintedSheet::viewModePreview)
        mZoom = 1.0;
    resizeToSheet();
    update();
    return resolution;
}

QScrollArea* CCDPrintingView::scrollArea() const
{
    // The whole parent chain is searched, because a scroll area holds its widget inside a viewport
    // and is therefore not the direct parent.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w))
            return area;
    return nullptr;
}

void CCDPrintingView::setZoom(double z)
{
    // Written as a negated comparison so that NaN is refused too. The zoom thus stays positive and
    // finite, which the divisions by it rely on.
    if (!(z > 0) || !std::isfinite(z))
        return;
    QScrollArea* area = scrollArea();
    QPointF origin;
    // Taken with the old zoom, before it changes: a bar at 200 with zoom 2 is sheet point 100, and
    // zoom 3 then puts the bar at 300.
    if (area)
        origin = QPointF(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()) / mZoom;
    mZoom = z;
    resizeToSheet();
    if (area) {
        area->setAlignment(Qt::AlignCenter);
        // Set after the resize, since a scroll bar clamps its value to the current range.
        area->horizontalScrollBar()->setValue(int(std::lround(origin.x() * mZoom)));
        area->verticalScrollBar()->setValue(int(std::lround(origin.y() * mZoom)));
    }
    update();
}

QPointF CCDPrintingView::sheetPoint(QPointF viewPoint) const
{
    return viewPoint / mZoom;
}

void CCDPrintingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.scale(mZoom, mZoom);
    mSheet->draw(&painter);
}

void CCDPrintingView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    mPressed = true;
    mPressPoint = event->position().toPoint();
    setCursor(CAEnvironment::cursorFromType(cuClosedHand));
}

void CCDPrintingView::mouseMoveEvent(QMouseEvent* event)
{
    if (!mPressed || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - mPressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared first, so one press starts at most one drag. The drag begins at the press point, not
    // the current one, so the element first grabbed is taken even if the pointer has already left
    // it.
    mPressed = false;
    startDrag(mPressPoint);
    // Reset here because the button release that ends a drag goes to the drag and not to
    // mouseReleaseEvent.
    setCursor(CAEnvironment::cursorFromType(cuOpenHand));
}

void CCDPrintingView::mouseReleaseEvent(QMouseEvent* event)
{
    mPressed = false;
    setCursor(CAEnvironment::cursorFromType(cuOpenHand));
    QWidget::mouseReleaseEvent(event);
}

void CCDPrintingView::startDrag(QPointF viewPoint)
{
    const int container = mSheet->designContainerIndexByPoint(sheetPoint(viewPoint));
    std::unique_ptr<QMimeData> data = mSheet->mimeDataForContainer(container);
    // Without data there is nothing to drag, and the container index is used for the map only
    // after this check.
    if (!data)
        return;
    auto* drag = new QDrag(this);
    const int e = mSheet->designElementsMap().at(size_t(container)).designElementIndex();
    CCDDocument* document = mSheet->document();
    const QImage picture = document
        ? CCDDocument::createImageWithftDocument(document->designByIndex(e), kDragImageResolution, false)
        : QImage();
    if (!picture.isNull()) {
        // One point of clear border around the element.
        const int border = int(std::ceil(kDragImageResolution / 72.0));
        // At 20 dpi a point is 20/72, about 0.28 pixel, which rounds up to a border of 1; a 40 by
        // 40 picture gives a 42 by 42 image.
        QImage image(picture.width() + 2 * border, picture.height() + 2 * border, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.drawImage(border, border, picture);
        p.end();
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    }
    // The drag takes ownership of the data, so the unique_ptr must let go of it or it would be
    // deleted twice.
    drag->setMimeData(data.release());
    mDragRunner(drag);
    drag->deleteLater();
}

void CCDPrintingView::answerDrag(QDropEvent* event)
{
    const PrintedSheet::DragPayload payload = mSheet->dragPayload(event->mimeData());
    // Anything not started by this view counts as coming from the palette, including a drag from
    // another application, whose source is null.
    mDragFromPalette = event->source() != this;
    bool redraw = false;
    const PrintedSheet::DragOperation operation = mSheet->dragOperationForDrag(
        payload, sheetPoint(event->position()), mDragFromPalette, &mDragCursor, &redraw);
    if (redraw)
        update();
    const Qt::DropAction action = dropActionOf(operation);
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    // The sheet's choice can differ from the proposed action, so it is set explicitly and then
    // accepted.
    event->setDropAction(action);
    event->accept();
}

void CCDPrintingView::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags of a design element; the rest never reach the sheet.
    if (!mSheet->dragPayload(event->mimeData()).valid) {
        event->ignore();
        return;
    }
    answerDrag(event);
    // Entering is accepted so that the moves over the labels follow.
    event->accept();
}

void CCDPrintingView::dragMoveEvent(QDragMoveEvent* event)
{
    answerDrag(event);
}

void CCDPrintingView::dragLeaveEvent(QDragLeaveEvent*)
{
    // A leave event carries no source, so the flag kept from the last enter or move step is used.
    if (mSheet->draggingExited(mDragFromPalette, &mDragCursor))
        update();
}

void CCDPrintingView::dropEvent(QDropEvent* event)
{
    const PrintedSheet::DragPayload payload = mSheet->dragPayload(event->mimeData());
    const QPointF point = sheetPoint(event->position());
    if (!mSheet->performDragOperation(payload, point)) {
        // The drag is concluded after a failure as well, with an empty payload in place of the
        // refused one.
        mSheet->concludeDragOperation({}, point);
        event->ignore();
        update();
        return;
    }
    mSheet->concludeDragOperation(payload, point);
    // Reports to the drag's source what happened: a point on no label (-1) is a move, a point on a
    // label is a copy.
    event->setDropAction(mSheet->designContainerIndexByPoint(point) == -1 ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
    setCursor(CAEnvironment::cursorFromType(cuOpenHand));
    update();
}
