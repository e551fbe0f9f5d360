// One pane of a split view.
#include "widgets/CCDSplitSubview.h"

#include "widgets/CCDSplitView.h"

#include <QMouseEvent>
#include <QPainter>

// Keeps one pane's size, limits and flags in mPane and passes each change to the split view around
// it. The record belongs to the pane, but the split view's layout works on it through a pointer,
// so methods call syncLayout before they use that layout. Outside a split view the setters only
// write the record, and collapsing or expanding does nothing. Animated changes are handed to the
// split view, with the immediate change as the fallback.
CCDSplitSubview::CCDSplitSubview(QWidget* parent)
    : QWidget(parent)
{
    mPane.size = 0.0;
}

CCDSplitSubview::~CCDSplitSubview()
{
    // The split view holds plain pointers to its panes and to their records, so the pane has to
    // leave the list before it is gone.
    if (CCDSplitView* view = splitView())
        view->removeSubview(this);
}

// Being a child widget is not enough: the parent must also list this pane. While addSubview has
// set the parent but not yet inserted the pane, the answer is null.
CCDSplitView* CCDSplitSubview::splitView() const
{
    auto* view = qobject_cast<CCDSplitView*>(parentWidget());
    return view && view->indexOf(this) >= 0 ? view : nullptr;
}

int CCDSplitSubview::position() const
{
    const CCDSplitView* view = splitView();
    return view ? view->indexOf(this) : 0;
}

bool CCDSplitSubview::canCollapse() const
{
    const CCDSplitView* view = splitView();
    return view ? view->mLayout.canCollapse(position()) : false;
}

void CCDSplitSubview::setMinDimension(double minimum, double maximum)
{
    if (CCDSplitView* view = splitView()) {
        view->syncLayout();
        view->mLayout.setMinMax(position(), minimum, maximum);
        if (view->mLayout.mustAdjust())
            view->setMustAdjust();
        return;
    }
    // Without a split view a temporary layout of this single pane applies the limits, so they pass
    // through the same code in both cases.
    SplitLayout alone;
    alone.panes = { &mPane };
    alone.setMinMax(0, minimum, maximum);
}

double CCDSplitSubview::dimension() const
{
    if (CCDSplitView* view = splitView()) {
        view->syncLayout();
        return view->mLayout.dimension(position());
    }
    return std::max(0.0, mPane.size);
}

void CCDSplitSubview::setDimension(double value)
{
    CCDSplitView* view = splitView();
    if (!view) {
        mPane.size = value;
        return;
    }
    view->syncLayout();
    // A shut pane must not have mPane.size written here, since isCollapsed looks at that size
    // alone and the pane would count as open.
    if (isCollapsed()) {
        view->mLayout.setDimension(position(), value);
        return;
    }
    mPane.size = value;
    view->adjustSubviewsExcepting(this);
}

void CCDSplitSubview::setPaneHidden(bool hidden)
{
    if (mPane.hidden == hidden)
        return;
    mPane.hidden = hidden;
    setVisible(!hidden);
    if (CCDSplitView* view = splitView()) {
        // A pane coming back is held at its size while the others make room; a pane being hidden
        // leaves nothing to hold.
        if (hidden)
            view->adjustSubviews();
        else
            view->adjustSubviewsExcepting(this);
    }
}

double CCDSplitSubview::collapse()
{
    CCDSplitView* view = splitView();
    if (!view)
        return 0.0;
    view->syncLayout();
    const double change = view->mLayout.collapse(position());
    if (change != 0.0)
        view->adjustSubviews();
    return change;
}

double CCDSplitSubview::expand()
{
    CCDSplitView* view = splitView();
    if (!view)
        return 0.0;
    view->syncLayout();
    const double change = view->mLayout.expand(position());
    if (change != 0.0)
        view->adjustSubviewsExcepting(this);
    return change;
}

// True means only that an animation has started. False covers both a collapse done at once and a
// refusal, so callers who need to know must ask status.
bool CCDSplitSubview::collapseWithAnimation(bool animate, bool resize)
{
    CCDSplitView* view = splitView();
    if (!view || status() != 0 || !canCollapse())
        return false;
    if (animate && view->startAnimation(this, true, resize))
        return true;
    collapse();
    return false;
}

bool CCDSplitSubview::expandWithAnimation(bool animate, bool resize)
{
    CCDSplitView* view = splitView();
    if (!view || status() != 1)
        return false;
    if (animate && view->startAnimation(this, false, resize))
        return true;
    expand();
    return false;
}

void CCDSplitSubview::setContent(QWidget* content)
{
    mContent = content;
    if (content) {
        content->setParent(this);
        content->move(0, 0);
        content->show();
        placeContent();
    }
}

void CCDSplitSubview::placeContent()
{
    if (!mContent)
        return;
    const CCDSplitView* view = splitView();
    const double along = view ? (view->isVertical() ? width() : height()) : 0.0;
    // With limits of 100 to 400, a pane 250 long resizes its content, while one 60 long leaves it
    // as it was and cuts it off at the pane's edge.
    const bool within = !view || (along >= mPane.minDimension && along <= mPane.maxDimension);
    mNotInLimits = !within;
    // Squeezed below its minimum or shut, the content keeps its frame.
    if (within)
        mContent->setGeometry(rect());
}

void CCDSplitSubview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

void CCDSplitSubview::paintEvent(QPaintEvent* event)
{
    const CCDSplitView* view = splitView();
    if (!view || !view->background().isValid())
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), view->background());
}

bool CCDSplitSubview::pressAsHandle(QMouseEvent* event)
{
    CCDSplitView* view = splitView();
    if (!view || !view->delegate() || event->button() != Qt::LeftButton)
        return false;
    // The event may come from a widget inside the pane, so the point goes through global
    // coordinates to reach those of the split view.
    const QPointF point = view->mapFromGlobal(event->globalPosition());
    const int divider = view->delegate()->splitViewDividerForPoint(view, point, this);
    // Three panes have dividers 0 and 1. kNotFound is far above the last index, so the delegate's
    // "none" is turned away by the same test.
    if (divider < 0 || divider >= view->count() - 1)
        return false;
    mActDivider = divider;
    view->beginDividerDrag(divider, point);
    return true;
}

void CCDSplitSubview::moveAsHandle(QMouseEvent* event)
{
    CCDSplitView* view = splitView();
    if (view && mActDivider != kNotFound)
        view->dragDividerTo(view->mapFromGlobal(event->globalPosition()));
}

void CCDSplitSubview::releaseAsHandle(QMouseEvent* event)
{
    CCDSplitView* view = splitView();
    if (view && mActDivider != kNotFound) {
        view->dragDividerTo(view->mapFromGlobal(event->globalPosition()));
        view->endDividerDrag();
    }
    // Cleared even when the split view is gone, so that a later move does not continue an old
    // drag.
    mActDivider = kNotFound;
}
