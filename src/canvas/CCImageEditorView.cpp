// The image editor's picture view: zoom, selection tracking, cursors and
// drawing.
#include "canvas/CCImageEditorView.h"

#include "canvas/CCImageEditorController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/PictureImage.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Scroll-wheel zoom steps above and below scale 1.
constexpr double kWheelStepAboveOne = 0.2;
constexpr double kWheelStepBelowOne = 0.025;
// A right click fits the selection grown by this factor.
constexpr double kFitSelectionGrowth = 1.2;

const QColor kVeilColour = QColor::fromRgbF(0.3f, 0.3f, 0.3f, 0.5f);
const QColor kOutlineColour = QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.9f);

// Open intervals, as the hit tests of the selection use them.
bool between(double low, double value, double high)
{
    return low < value && value < high;
}

} // namespace

CCImageEditorView::CCImageEditorView(QWidget* parent)
    : QWidget(parent)
{
    // Move events are needed without a pressed button too, so that the cursor can change over the
    // handles.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background for this widget, so paintEvent has to fill the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CCImageEditorView::~CCImageEditorView() = default;

void CCImageEditorView::setPicture(const std::shared_ptr<PictureImage>& picture)
{
    // Only swaps the picture and repaints. Selection, scale and widget size stay, so a caller
    // showing a new picture must follow with setTouched(false) and setScaleFactor, as runWindow
    // does.
    mPicture = picture;
    update();
}

QSizeF CCImageEditorView::pictureSize() const
{
    return mPicture ? mPicture->size() : QSizeF();
}

void CCImageEditorView::updateSize()
{
    setScaleFactor(mScaleFactor);
}

QScrollArea* CCImageEditorView::scrollArea() const
{
    // A scroll area keeps its widget as a child of its viewport, so the area is the grandparent.
    // The result is null when the view stands elsewhere.
    QWidget* viewport = parentWidget();
    return viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
}

QSizeF CCImageEditorView::contentSizeOf(const QScrollArea* area)
{
    if (!area)
        return {};
    // As the scroll area lays out its viewport with both scroll bars shown.
    QSize size = area->contentsRect().size();
    // Uses the bars' size hints rather than their present geometry, so the answer does not depend
    // on the window having been shown. With 16-pixel bars, an inner size of 700 × 500 leaves 684 ×
    // 484.
    size -= QSize(area->verticalScrollBar()->sizeHint().width(), area->horizontalScrollBar()->sizeHint().height());
    if (area->style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, area)) {
        const int spacing = area->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, area);
        size -= QSize(spacing, spacing);
    }
    return QSizeF(std::max(0, size.width()), std::max(0, size.height()));
}

QSizeF CCImageEditorView::visibleContentSize() const
{
    return contentSizeOf(scrollArea());
}

double CCImageEditorView::scaleToFit(const QSizeF& size, const QSizeF& content, double share)
{
    // Guards the divisions below; a size without area gets scale 1.
    if (size.width() <= 0 || size.height() <= 0)
        return 1.0;
    // The tighter direction decides, so the other one has room to spare.
    return std::min(content.width() / size.width() * share, content.height() / size.height() * share);
}

// The common path for zoom and layout changes: wheel, slider, right click and viewport resizing
// all end here. It does not tell the controller, so callers inside the view that change the zoom
// call scrollWheelDidChange themselves.
void CCImageEditorView::setScaleFactor(double scale)
{
    // The view gets its scroll area only after construction, so the filter is installed here, when
    // the area found differs from the one watched.
    if (QScrollArea* area = scrollArea(); area != mWatchedArea) {
        // The scroll area's resizing lays the view out again.
        if (mWatchedArea)
            mWatchedArea->viewport()->removeEventFilter(this);
        mWatchedArea = area;
        if (area)
            area->viewport()->installEventFilter(this);
    }
    mScaleFactor = std::clamp(scale, kMinimumScale, kMaximumScale);
    const QSizeF scaled = pictureSize() * mScaleFactor;
    const QSizeF content = visibleContentSize();
    // The widget is never smaller than the visible area, which leaves room to centre a small
    // picture. A picture of 1000 × 500 at 0.48 needs 480 × 240, but in an area of 600 × 400 the
    // widget becomes 600 × 400.
    resize(int(std::ceil(std::max(scaled.width(), content.width()))),
        int(std::ceil(std::max(scaled.height(), content.height()))));
    adobtPositionToCenter();
}

void CCImageEditorView::adobtPositionToCenter()
{
    // A picture smaller than the widget sits in its middle.
    const QSizeF scaled = pictureSize() * mScaleFactor;
    // Half the spare room, turned into picture points and negated. With a 480 × 240 picture in a
    // 600 × 400 widget at 0.48, x is -60 / 0.48 = -125 and y is -80 / 0.48, about -166.7. It
    // depends on the widget's size and so has to follow the resize in setScaleFactor.
    mBoundsOrigin = QPointF(scaled.width() < width() ? -(width() - scaled.width()) / 2.0 / mScaleFactor : 0.0,
        scaled.height() < height() ? -(height() - scaled.height()) / 2.0 / mScaleFactor : 0.0);
    if (QScrollArea* area = scrollArea()) {
        const QPointF middle = mSelected ? getSelection().center() : QRectF(QPointF(), pictureSize()).center();
        const QPointF onWidget = pictureToWidget().map(middle);
        const QSize visible = area->viewport()->size();
        // The scroll bars clamp the value, so a middle near the picture's edge is brought only as
        // close to the centre as the range allows.
        area->horizontalScrollBar()->setValue(int(std::lround(onWidget.x() - visible.width() / 2.0)));
        area->verticalScrollBar()->setValue(int(std::lround(onWidget.y() - visible.height() / 2.0)));
    }
    update();
}

QTransform CCImageEditorView::pictureToWidget() const
{
    const double s = mScaleFactor;
    // The negative scale turns y over, and the height shifts it back onto the widget. With scale
    // 0.48, height 400 and origin (-125, -166.7), the picture's lower-left corner lands at (60,
    // 320) and its top edge, at y 500, on widget row 80.
    return QTransform(s, 0, 0, -s, -mBoundsOrigin.x() * s, height() + mBoundsOrigin.y() * s);
}

QPointF CCImageEditorView::widgetToPicture(const QPointF& point) const
{
    return QPointF(point.x() / mScaleFactor + mBoundsOrigin.x(), (height() - point.y()) / mScaleFactor + mBoundsOrigin.y());
}

// ---- Selection ----

void CCImageEditorView::setSelection(const QRectF& rect)
{
    mSelectionRect = rect;
    setTouched(true);
}

QRectF CCImageEditorView::getSelection() const
{
    // QRectF calls its smaller y the top, but y points up here, so top() is the lower edge and
    // bottom() the upper one. In a picture 1000 wide, a selection at x 900 of width 200 moves to x
    // 800; one 1200 wide ends at x 0 and sticks out on the right.
    QRectF selection = mSelectionRect.normalized();
    const QSizeF size = pictureSize();
    if (size.isEmpty())
        return selection;
    // Moved inside the picture, keeping its size; the origin wins over the
    // far edge for a selection larger than the picture.
    if (selection.right() > size.width())
        selection.moveRight(size.width());
    if (selection.left() < 0)
        selection.moveLeft(0);
    if (selection.bottom() > size.height())
        selection.moveBottom(size.height());
    if (selection.top() < 0)
        selection.moveTop(0);
    return selection;
}

// Keeps the touched and selected flags equal. Setting true marks even an empty rectangle as a
// selection; setting false also clears the rectangle, so it has to come before a new one is
// stored.
void CCImageEditorView::setTouched(bool flag)
{
    mTouched = flag;
    if (flag) {
        mSelected = true;
    } else {
        mSelected = false;
        mFitSelectionScale = false;
        mOrigScaleFactor = mScaleFactor;
        mSelectionRect = QRectF();
    }
    tellSelectionChanged();
    update();
}

void CCImageEditorView::tellSelectionChanged()
{
    if (mEditorController)
        mEditorController->selectionDidChange(this);
}

double CCImageEditorView::handleInPicture() const
{
    // Divided by the scale so that a handle keeps its size on the screen: 3 picture points at
    // scale 2, 12 at scale 0.5.
    return kHandleSize / mScaleFactor;
}

QPointF CCImageEditorView::clampedToPicture(const QPointF& point) const
{
    const QSizeF size = pictureSize();
    // Needs a picture: without one the size is negative and the clamp's bounds are reversed. The
    // mouse events return early in that case.
    return QPointF(std::clamp(point.x(), 0.0, size.width()), std::clamp(point.y(), 0.0, size.height()));
}

// ---- Mouse tracking ----

int CCImageEditorView::sidesAt(const QPointF& p, const QRectF& s, double k) const
{
    // s is normalised: x, y its left and bottom edges, y up.
    const double x = s.x(), y = s.y(), w = s.width(), t = s.height();
    // The corners lie outside the selection and are tested first; the edge bands reach to both
    // sides of their edge. The left test has no lower bound because mouseDown has already checked
    // that the point is within a handle of the selection. For a selection from (100, 100) to (300,
    // 200) with handle 6, (97, 203) takes left and top, (103, 150) takes left, and (200, 150)
    // gives 0, which moves the whole.
    int sides = 0;
    if (between(x - k, p.x(), x) && between(y + t, p.y(), y + t + k))
        sides = sideLeft | sideTop;
    else if (between(x + w, p.x(), x + w + k) && between(y - k, p.y(), y))
        sides = sideRight | sideBottom;
    else if (between(x + w, p.x(), x + w + k) && between(y + t, p.y(), y + t + k))
        sides = sideRight | sideTop;
    else if (between(x - k, p.x(), x) && between(y - k, p.y(), y))
        sides = sideLeft | sideBottom;
    else if (p.x() < x + k)
        sides = sideLeft;
    else if (between(x + w - k, p.x(), x + w + k))
        sides = sideRight;
    else if (between(y + t - k, p.y(), y + t + k))
        sides = sideTop;
    else if (between(y - k, p.y(), y + k))
        sides = sideBottom;
    // A stored rectangle of negative size has its edges the other way round.
    auto exchange = [&sides](int a, int b) {
        const int had = sides;
        sides &= ~(a | b);
        if (had & a)
            sides |= b;
        if (had & b)
            sides |= a;
    };
    // The tests above used the normalised edges, while mouseDragged changes the stored x and
    // width. Stored as x 300, width -200, the edge seen on the left is x plus width; as sideRight,
    // a drag by -10 makes the width -210 and that edge moves from 100 to 90.
    if (mSelectionRect.width() < 0)
        exchange(sideLeft, sideRight);
    if (mSelectionRect.height() < 0)
        exchange(sideTop, sideBottom);
    return sides;
}

// Decides what the drag will do: a press within a handle's reach of the selection moves or resizes
// it; one elsewhere drops it and starts a new rectangle at the point.
void CCImageEditorView::mouseDown(const QPointF& point)
{
    mPickPoint = point;
    mCurrSideResizing = 0;
    mMoved = false;
    const double k = handleInPicture();
    const QRectF s = mSelectionRect.normalized();
    if (mSelected && between(s.x() - k, point.x(), s.right() + k) && between(s.y() - k, point.y(), s.bottom() + k)) {
        mMoved = true;
        // The stored rectangle is kept with its sign, as the exchanged sides expect it.
        mMoveRect = mSelectionRect;
        mCurrSideResizing = sidesAt(point, s, k);
    } else {
        setTouched(false);
    }
    // Clamped only after the hit test, since the handles of a selection at the picture's edge lie
    // outside the picture. Drags then measure from a point inside it.
    mPickPoint = clampedToPicture(point);
    if (!mTouched)
        mSelectionRect = QRectF(mPickPoint, QSizeF(0, 0));
    mDragging = true;
}

void CCImageEditorView::mouseDragged(const QPointF& at)
{
    const QPointF point = clampedToPicture(at);
    if (mMoved) {
        const double dx = point.x() - mPickPoint.x();
        const double dy = point.y() - mPickPoint.y();
        // Each move starts again from the rectangle at the press, so the offsets do not add up
        // from event to event.
        double x = mMoveRect.x(), y = mMoveRect.y(), w = mMoveRect.width(), t = mMoveRect.height();
        if (mCurrSideResizing == 0) {
            x += dx;
            y += dy;
        } else {
            // Moving x and shrinking the width by the same amount holds the right edge still: x
            // 100, width 200 dragged by 20 gives 120 and 180. Dragged by 250 it gives 350 and -50,
            // a flipped rectangle that still ends at 300.
            if (mCurrSideResizing & sideLeft) {
                x += dx;
                w -= dx;
            }
            if (mCurrSideResizing & sideRight)
                w += dx;
            if (mCurrSideResizing & sideTop)
                t += dy;
            // With y up, the rectangle's y is its bottom edge, so this side moves the origin and
            // the top side only the height.
            if (mCurrSideResizing & sideBottom) {
                y += dy;
                t -= dy;
            }
        }
        mSelectionRect = QRectF(x, y, w, t);
        // The selection no longer matches the one zoomed to, so the next right click fits it
        // afresh.
        mFitSelectionScale = false;
    } else {
        // The corner where the press landed stays put; dragging left or down gives a negative
        // size.
        mSelectionRect.setSize(QSizeF(point.x() - mSelectionRect.x(), point.y() - mSelectionRect.y()));
    }
    // The flags are set directly, without telling the controller; it hears of the result when
    // mouseUp calls setTouched.
    mTouched = true;
    mSelected = true;
    update();
}

void CCImageEditorView::mouseUp()
{
    // A moved or resized selection may overhang the picture while dragged; only here is it
    // normalised and brought back inside. A freshly drawn one keeps its sign, its corners having
    // been clamped already.
    if (mMoved)
        mSelectionRect = getSelection();
    mMoved = false;
    mDragging = false;
    // A click, or a drag that enclosed no area, leaves no selection: a crop
    // of no area would show nothing of the picture.
    setTouched(mSelected && !getSelection().isEmpty());
}

void CCImageEditorView::rightMouseDown()
{
    if (!mSelected)
        return;
    if (mFitSelectionScale) {
        mFitSelectionScale = false;
        setScaleFactor(mOrigScaleFactor);
    } else {
        const QRectF selection = getSelection();
        if (selection.isEmpty())
            return;
        // Remembered before the zoom changes, so that the second right click can return to it.
        mOrigScaleFactor = mScaleFactor;
        mFitSelectionScale = true;
        // The growth leaves a margin around the selection: 200 × 100 counts as 240 × 120, which in
        // a visible area of 600 × 400 gives scale 2.5. setScaleFactor also scrolls to the
        // selection's centre.
        setScaleFactor(scaleToFit(selection.size() * kFitSelectionGrowth, visibleContentSize(), 1.0));
    }
    if (mEditorController)
        mEditorController->scrollWheelDidChange(this);
}

void CCImageEditorView::mousePressEvent(QMouseEvent* event)
{
    if (!mPicture)
        return;
    if (event->button() == Qt::RightButton) {
        rightMouseDown();
    } else if (event->button() == Qt::LeftButton) {
        mouseDown(widgetToPicture(event->position()));
        update();
    }
    event->accept();
}

void CCImageEditorView::mouseMoveEvent(QMouseEvent* event)
{
    if (!mPicture)
        return;
    const QPointF point = widgetToPicture(event->position());
    // The button state is checked as well, so a move with the left button already up only updates
    // the cursor.
    if (mDragging && (event->buttons() & Qt::LeftButton))
        mouseDragged(point);
    else
        setCursor(CAEnvironment::cursorFromType(cursorTypeAt(point)));
    event->accept();
}

void CCImageEditorView::mouseReleaseEvent(QMouseEvent* event)
{
    if (mDragging && event->button() == Qt::LeftButton) {
        // The drag is finished first, because the cursor depends on the selection it leaves.
        mouseUp();
        setCursor(CAEnvironment::cursorFromType(cursorTypeAt(widgetToPicture(event->position()))));
    }
    event->accept();
}

void CCImageEditorView::wheelEvent(QWheelEvent* event)
{
    // Chosen by the scale before the step: zooming in from exactly 1.0 gives 1.025, while zooming
    // out from 1.1 gives 0.9.
    const double step = mScaleFactor > 1.0 ? kWheelStepAboveOne : kWheelStepBelowOne;
    setScaleFactor(mScaleFactor + (event->angleDelta().y() > 0 ? step : -step));
    if (mEditorController)
        mEditorController->scrollWheelDidChange(this);
    event->accept();
}

bool CCImageEditorView::eventFilter(QObject* watched, QEvent* event)
{
    // A new viewport size changes the least widget size and the centring, though not the scale.
    // The event is passed on, not consumed, so the scroll area still handles it.
    if (mWatchedArea && watched == mWatchedArea->viewport() && event->type() == QEvent::Resize)
        setScaleFactor(mScaleFactor);
    return QWidget::eventFilter(watched, event);
}

// ---- Cursors ----

QRectF CCImageEditorView::visiblePictureRect() const
{
    QRect visible = rect();
    if (QScrollArea* area = scrollArea())
        visible &= QRect(mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size());
    // The inverse turns y over again; mapRect returns a rectangle of positive size all the same,
    // which the intersections in cursorTypeAt rely on.
    return pictureToWidget().inverted().mapRect(QRectF(visible));
}

int CCImageEditorView::cursorTypeAt(const QPointF& point) const
{
    if (!mSelected)
        return cuBox;
    const QRectF visible = visiblePictureRect();
    const QRectF s = getSelection() & visible;
    const double k = handleInPicture();
    const double x = s.x(), y = s.y(), w = s.width(), t = s.height();
    // Later areas lie over earlier ones. The corner squares are those a
    // press takes as corners, so the cursor tells what a drag will do.
    const struct {
        QRectF area;
        int type;
    } areas[] = {
        { visible, cuBox },
        { QRectF(x + k, y + k, w - 2 * k, t - 2 * k), cuOpenHand },
        { QRectF(x - k, y, 2 * k, t), cuResizeH },
        { QRectF(x + w - k, y, 2 * k, t), cuResizeH },
        { QRectF(x, y + t - k, w, 2 * k), cuResizeV },
        { QRectF(x, y - k, w, 2 * k), cuResizeV },
        { QRectF(x - k, y + t, k, k), cuResizeD1 },
        { QRectF(x + w, y - k, k, k), cuResizeD1 },
        { QRectF(x + w, y + t, k, k), cuResizeD2 },
        { QRectF(x - k, y - k, k, k), cuResizeD2 },
    };
    int type = cuBox;
    // The search runs to the end and the last match wins, so the order of the table is its
    // priority; moving the corner entries up would let the edges cover them.
    for (const auto& entry : areas)
        if ((entry.area & visible).contains(point))
            type = entry.type;
    return type;
}

// ---- Drawing ----

namespace {

// Rounds the edges and takes the size from their difference. From 10.4 to 15.7 gives 10 to 16, a
// width of 6, where rounding the width of 5.3 itself would give 5 and miss the far edge. The size
// constructor is used because QRect's two-point form counts the last pixel in.
QRect roundedEdges(const QRectF& rect)
{
    const QPoint topLeft(int(std::lround(rect.left())), int(std::lround(rect.top())));
    const QPoint bottomRight(int(std::lround(rect.right())), int(std::lround(rect.bottom())));
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

} // namespace

QRect CCImageEditorView::pictureOnWidget() const
{
    return roundedEdges(pictureToWidget().mapRect(QRectF(QPointF(0, 0), pictureSize())));
}

QRect CCImageEditorView::selectionOnWidget() const
{
    // Uses the stored rectangle, not getSelection, so during a drag the outline stays with the
    // mouse even where it overhangs the picture.
    return roundedEdges(pictureToWidget().mapRect(mSelectionRect.normalized()));
}

void CCImageEditorView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (!mPicture)
        return;
    const QRectF picture(pictureOnWidget());
    const QRectF selection(selectionOnWidget());
    painter.save();
    // Keeps the veil, which is built over the whole widget, off the margin around the picture.
    painter.setClipRect(picture, Qt::IntersectClip);
    // Smoothed when shrunk; enlarged, the picture's own pixels show.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, mScaleFactor < 1.0);
    mPicture->draw(&painter, picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (mTouched) {
        QPainterPath veil;
        // The selection lies inside the outer rectangle and so counts twice, which under this rule
        // leaves it as a hole in the veil.
        veil.setFillRule(Qt::OddEvenFill);
        veil.addRect(QRectF(rect()));
        veil.addRect(selection);
        painter.fillPath(veil, kVeilColour);
    }
    // Drops the clip: the frame is drawn outside the picture and would otherwise be cut away.
    painter.restore();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (mTouched) {
        // A pen straddles its line, so insetting by half its width, 0.75, keeps the outline within
        // the selection.
        const double half = kOutlineWidth / 2.0;
        painter.setPen(QPen(kOutlineColour, kOutlineWidth));
        painter.drawRect(selection.adjusted(half, half, -half, -half));
    }
    // The frame lies just outside the picture, one screen point wide.
    painter.setPen(QPen(Qt::black, 1.0));
    painter.drawRect(picture.adjusted(-0.5, -0.5, 0.5, 0.5));
}
