// The scroll view around the canvas: scroll ranges, the canvas's place in
// the viewport, rulers, the window's controls and autoscrolling.
#include "canvas/CCDDocScrollView.h"

#include "canvas/CCDDocView.h"
#include "canvas/CCRulerView.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

// Hosts the canvas in a scroll area and keeps scroll bars, rulers and canvas position in step.
// tile reserves viewport margins and puts the rulers and the search bar into them; placeCanvas
// derives the canvas position from the scroll bar values and gives the rulers their scale and
// origin. When the viewport is resized, tile runs first, then the canvas adapts to the new size,
// then the scroll ranges follow. The canvas also calls updateScrollRanges after resizing itself,
// so the two classes call into each other.
CCDDocScrollView::CCDDocScrollView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , mDocView(new CCDDocView(viewport()))
    , mHorizontalRuler(new CCRulerView(Qt::Horizontal, this))
    , mVerticalRuler(new CCRulerView(Qt::Vertical, this))
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    viewport()->setBackgroundRole(QPalette::NoRole);
    viewport()->setAutoFillBackground(false);
    mDocView->move(0, 0);
    mDocView->resize(viewport()->size());
    // Runs tile and placeCanvas, so the canvas and both rulers must exist by now.
    setRulersVisible(false);
}

CCDDocScrollView::~CCDDocScrollView() = default;

void CCDDocScrollView::setZoomControl(QWidget* control)
{
    if (!control)
        return;
    // The controls in the scroll bar's row are always there.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    addScrollBarWidget(control, Qt::AlignRight);
}

void CCDDocScrollView::setLeftControls(QWidget* first, QWidget* second)
{
    if (first || second)
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each left-aligned widget added goes before those added earlier.
    if (second)
        addScrollBarWidget(second, Qt::AlignLeft);
    if (first)
        addScrollBarWidget(first, Qt::AlignLeft);
}

void CCDDocScrollView::setSearchBar(QWidget* bar)
{
    // The former bar is only hidden; it stays a child of the scroll view.
    if (mSearchBar && mSearchBar != bar)
        mSearchBar->hide();
    mSearchBar = bar;
    if (bar) {
        bar->setParent(this);
        // Changing the parent hides a widget, so it has to be shown again.
        bar->show();
    }
    tile();
}

void CCDDocScrollView::setRulersVisible(bool visible)
{
    mRulersVisible = visible;
    mHorizontalRuler->setVisible(visible);
    mVerticalRuler->setVisible(visible);
    tile();
}

void CCDDocScrollView::tile()
{
    // Changing the margins resizes the viewport, and its resize event calls tile again. The flag
    // ends that inner call, and the outer one finishes with the new geometry.
    if (mTiling)
        return;
    mTiling = true;
    const int ruler = mRulersVisible ? CCRulerView::thickness : 0;
    const int bar = mSearchBar ? mSearchBar->sizeHint().height() : 0;
    setViewportMargins(ruler, ruler, 0, bar);
    // Read after the margins are set, because they move and shrink the viewport.
    const QRect content = viewport()->geometry();
    mHorizontalRuler->setGeometry(content.x(), content.y() - ruler, content.width(), ruler);
    mVerticalRuler->setGeometry(content.x() - ruler, content.y(), ruler, content.height());
    // QRect::bottom is the last row inside: a viewport at y 0 with height 100 has bottom 99, so
    // the bar starts at 100.
    if (mSearchBar)
        mSearchBar->setGeometry(content.x(), content.bottom() + 1, content.width(), bar);
    mTiling = false;
    placeCanvas();
}

void CCDDocScrollView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    tile();
}

bool CCDDocScrollView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        auto* resize = static_cast<QResizeEvent*>(event);
        // The rulers run along the viewport as it is now.
        tile();
        mDocView->resizeWithOldSuperviewSize(QSizeF(resize->oldSize()));
        updateScrollRanges();
        // False lets the viewport go on to handle the event itself.
        return false;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CCDDocScrollView::updateScrollRanges()
{
    const QSize canvas = mDocView->size();
    const QSize visible = viewport()->size();
    horizontalScrollBar()->setPageStep(visible.width());
    verticalScrollBar()->setPageStep(visible.height());
    horizontalScrollBar()->setSingleStep(10);
    verticalScrollBar()->setSingleStep(10);
    // A canvas 1000 wide in a viewport of 700 scrolls from 0 to 300; a canvas narrower than the
    // viewport gets the empty range 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, canvas.width() - visible.width()));
    verticalScrollBar()->setRange(0, std::max(0, canvas.height() - visible.height()));
    // Needed even when the scroll values did not change, as the canvas's scale or origin may have,
    // and the rulers depend on both.
    placeCanvas();
}

// The deltas are ignored: the position is set from the absolute scroll values, so repeated
// scrolling cannot drift.
void CCDDocScrollView::scrollContentsBy(int, int)
{
    placeCanvas();
}

void CCDDocScrollView::placeCanvas()
{
    mDocView->move(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const double scale = mDocView->convertToPoint(1.0f);
    // The element's origin in viewport pixels: an origin of 20.5 on a canvas scrolled by 100 gives
    // -79.5.
    const QPointF origin = mDocView->docOrigin() + QPointF(mDocView->pos());
    mHorizontalRuler->setScale(scale);
    mHorizontalRuler->setOriginOffset(origin.x());
    mVerticalRuler->setScale(scale);
    mVerticalRuler->setOriginOffset(origin.y());
}

void CCDDocScrollView::scrollToCanvasPoint(QPointF pixel)
{
    // The scroll bar clamps the value to its range, so call updateScrollRanges first when the
    // canvas has grown.
    horizontalScrollBar()->setValue(int(std::lround(pixel.x())));
    verticalScrollBar()->setValue(int(std::lround(pixel.y())));
    placeCanvas();
}

QPointF CCDDocScrollView::visibleOrigin() const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

bool CCDDocScrollView::autoscroll(QPointF point)
{
    const QSizeF size = viewport()->size();
    // Gives the signed distance to the nearest pixel inside. With an extent of 400, -5 gives -5,
    // 400 gives 1 because 399 is the last pixel, and points inside give 0.
    auto distance = [](double v, double extent) {
        if (v < 0)
            return v;
        if (v >= extent)
            return v - extent + 1;
        return 0.0;
    };
    const int dx = int(std::lround(distance(point.x(), size.width())));
    const int dy = int(std::lround(distance(point.y(), size.height())));
    const int oldX = horizontalScrollBar()->value();
    const int oldY = verticalScrollBar()->value();
    horizontalScrollBar()->setValue(oldX + dx);
    verticalScrollBar()->setValue(oldY + dy);
    placeCanvas();
    // Compares the values after clamping, so pulling further at the end of the range answers
    // false.
    return horizontalScrollBar()->value() != oldX || verticalScrollBar()->value() != oldY;
}
