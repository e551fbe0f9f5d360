// The split view widget: panes, dividers, mouse, animation and saved state.
#include "widgets/CCDSplitView.h"

#include "kernel/foundation/UserDefaults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

// Lays out a row or column of panes with dividers between them, and turns mouse presses, animation
// steps and stored strings into new layouts. The panes own their SplitPane records; syncLayout
// lends them to mLayout, which computes sizes and origins, and placePanes copies the result to the
// widgets. Changes that can wait go through setMustAdjust, which queues one layout, while
// runLayout acts at once. Dragging and animating both set mDragging, so no state is stored until
// they end. A nested split view takes its direction, divider image and background from the one
// around it.
const QString kDefaultsKeyFormat = QStringLiteral("CCDSplitView %1 %2");

// The one animation of the program.
struct Animation {
    // Guarded pointers: a pane or view deleted between two timer steps reads as null, and the next
    // step returns without touching it.
    QPointer<CCDSplitSubview> pane;
    QPointer<CCDSplitView> view;
    double startDimension = 0.0;
    int steps = 0;
    // Seconds spent inside the steps so far; divided by the number of steps it tells how long the
    // next one is likely to take.
    double timeInSteps = 0.0;
    double duration = 0.0;
    bool collapsing = false;
    bool resize = true;
    QElapsedTimer clock;
    QTimer timer;
};

// Returns the slot itself, so that callers can fill it, move its content out or reset it. There is
// one slot for all split views, which is what limits the program to one animation at a time.
std::unique_ptr<Animation>& animation()
{
    static std::unique_ptr<Animation> running;
    return running;
}

} // namespace

// ---- Pane operations that read the animation ----

int CCDSplitSubview::status() const
{
    // The animation is asked first because the size misleads while it runs: a pane that is opening
    // may still have size 0 and would count as collapsed.
    const auto& a = animation();
    if (a && a->pane == this)
        return a->collapsing ? -1 : -2;
    return isCollapsed() ? 1 : 0;
}

bool CCDSplitSubview::animating()
{
    return animation() != nullptr;
}

// ---- Split view ----

CCDSplitView::CCDSplitView(QWidget* parent, int paneCount)
    : CCDSplitSubview(parent)
{
    // Without tracking, moves arrive only while a button is down, and the cursor would not change
    // when the mouse merely passes over a divider.
    setMouseTracking(true);
    mLayout.listener = this;
    for (int i = 0; i < paneCount; ++i) {
        auto* pane = new CCDSplitSubview;
        pane->resize(size());
        addSubview(pane);
    }
}

CCDSplitView::~CCDSplitView()
{
    // Dropping the animation destroys its timer, so no further step can reach this view.
    if (animation() && animation()->view == this)
        animation().reset();
    for (CCDSplitSubview* pane : mPanes)
        pane->mPane.animating = false;
    // The panes are children: they go with the widget, after this list.
    const auto panes = mPanes;
    mPanes.clear();
    (void)panes;
}

QString CCDSplitView::defaultsKeyForName(const QString& name, bool horizontal)
{
    // Both values go into one arg call, so a "%1" inside the name is not replaced in its turn. The
    // name "main" in a vertical view gives "CCDSplitView V main".
    return kDefaultsKeyFormat.arg(horizontal ? QStringLiteral("H") : QStringLiteral("V"), name);
}

void CCDSplitView::removeStateUsingName(const QString& name)
{
    if (name.isEmpty())
        return;
    UserDefaults::removeObject(defaultsKeyForName(name, true));
    UserDefaults::removeObject(defaultsKeyForName(name, false));
}

// Takes a pane as it is and wraps another widget in a new pane, so the returned pane may differ
// from the widget passed in. A position below 0 or past the end appends.
CCDSplitSubview* CCDSplitView::addSubview(QWidget* view, int position)
{
    auto* pane = qobject_cast<CCDSplitSubview*>(view);
    if (!pane) {
        pane = new CCDSplitSubview;
        pane->resize(view->size());
        pane->setContent(view);
    }
    pane->mPane.size = lengthOf(pane->size());
    pane->setParent(this);
    if (position < 0 || position >= int(mPanes.size()))
        mPanes.push_back(pane);
    else
        mPanes.insert(mPanes.begin() + position, pane);
    pane->setVisible(!pane->mPane.hidden);
    setMustAdjust();
    return pane;
}

void CCDSplitView::removeSubview(CCDSplitSubview* pane)
{
    const auto it = std::find(mPanes.begin(), mPanes.end(), pane);
    if (it == mPanes.end())
        return;
    // The animation is stopped while the pane is still listed, because stopping it can store the
    // state, which reads the list.
    if (animation() && animation()->pane == pane)
        stopAnimation();
    mPanes.erase(it);
    setMustAdjust();
}

CCDSplitSubview* CCDSplitView::subviewAtPosition(int position) const
{
    return position >= 0 && position < int(mPanes.size()) ? mPanes[position] : nullptr;
}

CCDSplitSubview* CCDSplitView::subviewWithIdentifier(const QString& identifier) const
{
    for (CCDSplitSubview* pane : mPanes)
        if (pane->identifier() == identifier)
            return pane;
    return nullptr;
}

int CCDSplitView::indexOf(const CCDSplitSubview* pane) const
{
    const auto it = std::find(mPanes.begin(), mPanes.end(), pane);
    return it == mPanes.end() ? -1 : int(it - mPanes.begin());
}

CCDSplitView* CCDSplitView::parentSplitView() const
{
    return splitView();
}

// Directions alternate with depth: inside a vertical view a nested one is horizontal, and one
// nested in that is vertical again. Only the outermost view's own flag counts, which is why
// setVertical does nothing in a nested view.
bool CCDSplitView::isVertical() const
{
    if (const CCDSplitView* parent = parentSplitView())
        return !parent->isVertical();
    return !mHorizontal;
}

void CCDSplitView::setVertical(bool vertical)
{
    if (parentSplitView())
        return;
    mHorizontal = !vertical;
    setMustAdjust();
}

double CCDSplitView::dividerThickness() const
{
    // A thickness of 0 stands for "not set": the divider image then gives it, by its width or
    // height depending on the direction, and without an image it is 0.
    if (mThickness > 0.0)
        return mThickness;
    const QImage image = divider();
    if (image.isNull())
        return 0.0;
    return isVertical() ? image.width() : image.height();
}

void CCDSplitView::setDividerThickness(double thickness)
{
    // Whole points only: 5.7 becomes 5. Negative values become 0 and so return the choice to the
    // image.
    const double whole = std::max(0.0, std::floor(thickness));
    if (whole == mThickness)
        return;
    mThickness = whole;
    setMustAdjust();
}

void CCDSplitView::setDivider(const QImage& image)
{
    if (parentSplitView())
        return;
    mDivider = image;
    // A thickness set earlier is dropped so that the new image decides it.
    mThickness = 0.0;
    setMustAdjust();
}

QImage CCDSplitView::divider() const
{
    if (const CCDSplitView* parent = parentSplitView())
        return parent->divider();
    return mDivider;
}

void CCDSplitView::setBackground(const QColor& colour)
{
    if (parentSplitView())
        return;
    // A fully transparent colour is stored as an invalid one, which the painting code takes as no
    // background.
    mBackground = colour.isValid() && colour.alphaF() > 0.0 ? colour : QColor();
    update();
}

QColor CCDSplitView::background() const
{
    if (const CCDSplitView* parent = parentSplitView())
        return parent->background();
    return mBackground;
}

QRectF CCDSplitView::dividerRect(int divider) const
{
    const auto& dividers = mLayout.dividers();
    if (divider < 0 || divider >= int(dividers.size()))
        return {};
    const auto& d = dividers[divider];
    return isVertical() ? QRectF(d.origin, 0, d.thickness, height()) : QRectF(0, d.origin, width(), d.thickness);
}

// ---- Layout ----

void CCDSplitView::syncLayout()
{
    // The list is built afresh from mPanes because it holds pointers into the panes; after a pane
    // is added or removed the old list no longer matches. Call this before reading or changing
    // sizes through mLayout.
    mLayout.panes.clear();
    for (CCDSplitSubview* pane : mPanes)
        mLayout.panes.push_back(&pane->mPane);
    mLayout.length = lengthOf(size());
    mLayout.across = isVertical() ? height() : width();
    mLayout.dividerThickness = dividerThickness();
    mLayout.listener = this;
}

// Computes and applies a layout at once. The argument is the index of a pane that should keep its
// size, or -1 for none. The widgets are placed before the nested views are visited, since those
// take their length from their new geometry.
void CCDSplitView::runLayout(int held)
{
    syncLayout();
    mLayout.layout(held);
    placePanes();
    // A nested view whose size has changed is laid out by its own resize event; this loop reaches
    // those that still need a layout although their size stayed the same.
    for (CCDSplitSubview* pane : mPanes)
        if (auto* nested = qobject_cast<CCDSplitView*>(pane); nested && nested->mustAdjust())
            nested->adjustSubviews();
    if (!mDragging)
        saveState(false);
    update();
}

void CCDSplitView::adjustSubviews()
{
    runLayout(-1);
}

void CCDSplitView::adjustSubviewsExcepting(CCDSplitSubview* pane)
{
    // A collapsed pane is not held, as there is no visible size to keep.
    runLayout(pane && !pane->isCollapsed() ? indexOf(pane) : -1);
}

void CCDSplitView::setMustAdjust()
{
    mLayout.setMustAdjust();
    update();
    // Several changes in one pass of the event loop share a single queued layout. When it fires it
    // checks the flag again, so it does nothing if the layout no longer asks for one.
    if (mLayoutQueued)
        return;
    mLayoutQueued = true;
    QTimer::singleShot(0, this, [this] {
        mLayoutQueued = false;
        if (mLayout.mustAdjust())
            adjustSubviews();
    });
}

void CCDSplitView::placePanes()
{
    const bool vertical = isVertical();
    for (CCDSplitSubview* pane : mPanes) {
        const SplitPane& p = pane->mPane;
        if (p.hidden)
            continue;
        // Both edges are rounded, not the size, so that neighbours meet without gaps. An origin of
        // 10.4 and a size of 20.3 give 10 and 31, hence a width of 21 where rounding the size
        // alone would give 20.
        const int start = int(std::lround(p.origin));
        const int end = int(std::lround(p.origin + std::max(0.0, p.size)));
        const QRect frame = vertical ? QRect(start, 0, end - start, height()) : QRect(0, start, width(), end - start);
        pane->setGeometry(frame);
        // A shut pane takes no clicks and no focus.
        pane->setVisible(end > start);
    }
}

void CCDSplitView::resizeEvent(QResizeEvent* event)
{
    CCDSplitSubview::resizeEvent(event);
    const double oldLength = lengthOf(event->oldSize());
    const double newLength = lengthOf(event->size());
    // The delegate hears of a resize before the panes are laid out. A widget's first resize has no
    // valid old size and is not reported, nor is a change across the split alone, though the
    // layout runs in each case.
    if (mDelegate && event->oldSize().isValid() && std::trunc(oldLength) != std::trunc(newLength))
        mDelegate->splitViewWasResized(this, oldLength, newLength);
    runLayout(-1);
}

// ---- Saved state ----

void CCDSplitView::setAutosaveName(const QString& name, bool recursively)
{
    // The state stored under the current name is erased, even when the new name is the same.
    removeStateUsingName(mAutosaveName);
    mAutosaveName = name;
    if (!recursively)
        return;
    // Nested names are built from the pane's index: under "main" the view at index 1 becomes
    // "main[1]", and one at index 0 inside it "main[1][0]". An empty name clears the nested names
    // as well.
    for (int k = 0; k < int(mPanes.size()); ++k)
        if (auto* nested = qobject_cast<CCDSplitView*>(mPanes[k]))
            nested->setAutosaveName(name.isEmpty() ? QString() : name + QStringLiteral("[%1]").arg(k), true);
}

QString CCDSplitView::stringWithSavedState() const
{
    const_cast<CCDSplitView*>(this)->syncLayout();
    return mLayout.stringWithSavedState();
}

bool CCDSplitView::setStateFromString(const QString& state)
{
    syncLayout();
    if (!mLayout.setStateFromString(state))
        return false;
    // placePanes passes over hidden panes, so the hidden flags set by the string have to reach the
    // widgets here.
    for (CCDSplitSubview* pane : mPanes)
        pane->setVisible(!pane->mPane.hidden);
    setMustAdjust();
    return true;
}

bool CCDSplitView::saveState(bool recursive)
{
    // Nothing is stored while mCanSaveState is off, so that early layouts do not write over a
    // state that has yet to be read.
    if (!mCanSaveState || mDragging || mAutosaveName.isEmpty())
        return false;
    UserDefaults::setObject(defaultsKeyForName(mAutosaveName, isHorizontal()), stringWithSavedState());
    if (recursive)
        for (CCDSplitSubview* pane : mPanes)
            if (auto* nested = qobject_cast<CCDSplitView*>(pane))
                nested->saveState(true);
    return true;
}

bool CCDSplitView::restoreState(bool recursive)
{
    bool applied = false;
    if (!mAutosaveName.isEmpty()) {
        applied = setStateFromString(UserDefaults::stringForKey(defaultsKeyForName(mAutosaveName, isHorizontal())));
        if (applied && recursive)
            for (CCDSplitSubview* pane : mPanes)
                if (auto* nested = qobject_cast<CCDSplitView*>(pane))
                    nested->restoreState(true);
    }
    // Set even when no state was found or it was refused; from here on layouts are stored.
    mCanSaveState = true;
    return applied;
}

void CCDSplitView::setDragging(bool dragging)
{
    mDragging = dragging;
    if (!dragging)
        saveState(false);
}

// ---- Listener ----

int CCDSplitView::canCollapse(int pane) const
{
    // -1 means no answer, which is kept apart from the delegate's no (0) and yes (1).
    if (!mDelegate || pane < 0 || pane >= int(mPanes.size()))
        return -1;
    const std::optional<bool> answer = mDelegate->splitViewCanCollapse(const_cast<CCDSplitView*>(this), mPanes[pane]);
    return answer ? int(*answer) : -1;
}

bool CCDSplitView::shouldResizeWindow(int divider, int leading, int trailing, bool willGrow) const
{
    return mDelegate
        && mDelegate->splitViewShouldResizeWindow(const_cast<CCDSplitView*>(this), divider, subviewAtPosition(leading),
            subviewAtPosition(trailing), willGrow);
}

int CCDSplitView::collapseLeadingOrTrailing(int leading, int trailing) const
{
    if (!mDelegate)
        return -1;
    CCDSplitSubview* chosen = mDelegate->splitViewCollapseLeadingOrTrailing(
        const_cast<CCDSplitView*>(this), subviewAtPosition(leading), subviewAtPosition(trailing));
    return chosen ? indexOf(chosen) : -1;
}

double CCDSplitView::windowRoomToShrink() const
{
    const QWidget* w = window();
    // The larger of the set minimum and the hint counts: a window 800 long with a minimum of 300
    // and a hint of 420 can give up 380.
    const QSize minimum = w->minimumSize().expandedTo(w->minimumSizeHint());
    return std::max(0.0, lengthOf(w->size()) - lengthOf(minimum));
}

double CCDSplitView::windowRoomToGrow() const
{
    const QWidget* w = window();
    const QScreen* screen = w->screen();
    const QRect visible = screen ? screen->availableGeometry() : QRect(0, 0, 1000000, 1000000);
    const QRect frame = w->frameGeometry();
    // The window grows to the right or downwards, so only the distance from that edge to the
    // screen's edge matters; the window's maximum size may reduce it further.
    const double toScreen
        = std::max(0, isVertical() ? visible.right() - frame.right() : visible.bottom() - frame.bottom());
    return std::min(toScreen, lengthOf(w->maximumSize()) - lengthOf(w->size()));
}

void CCDSplitView::resizeWindowBy(double change)
{
    QWidget* w = window();
    const int c = int(std::lround(change));
    if (c == 0)
        return;
    // The window's top left corner stays.
    const QSize grown = isVertical() ? QSize(w->width() + c, w->height()) : QSize(w->width(), w->height() + c);
    if (w != this)
        w->resize(grown);
    mLayout.length += change;
    mLayout.setMustAdjust();
}

void CCDSplitView::didCollapse(int pane)
{
    if (mDelegate && pane < int(mPanes.size()))
        mDelegate->splitViewDidCollapse(this, mPanes[pane]);
}

void CCDSplitView::didExpand(int pane)
{
    if (mDelegate && pane < int(mPanes.size()))
        mDelegate->splitViewDidExpand(this, mPanes[pane]);
}

void CCDSplitView::changedFrame(int pane)
{
    if (mDelegate && pane < int(mPanes.size()))
        mDelegate->splitViewChangedFrameOfSubview(this, mPanes[pane]);
}

// ---- Mouse ----

int CCDSplitView::dividerAt(QPointF point) const
{
    // Uses the dividers of the last layout. One without thickness has an empty rectangle and is
    // never hit.
    for (int i = 0; i < dividerCount(); ++i)
        if (dividerRect(i).contains(point))
            return i;
    return -1;
}

void CCDSplitView::beginDividerDrag(int divider, QPointF point)
{
    syncLayout();
    if (divider < 0 || divider >= dividerCount())
        return;
    mDragDivider = divider;
    // Remembers where in the divider the press fell, so that it does not jump to the mouse.
    // Pressed at 203 with its origin at 200 the offset is 3, and a move to 213 then gives a delta
    // of 213 - 200 - 3 = 10.
    mDragOffset = along(point) - mLayout.dividers()[divider].origin;
    setDragging(true);
    // Override cursors form a stack, so each drag begun here needs exactly one endDividerDrag to
    // take its cursor off again.
    QApplication::setOverrideCursor(isVertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void CCDSplitView::dragDividerTo(QPointF point)
{
    if (mDragDivider < 0 || mDragDivider >= dividerCount())
        return;
    syncLayout();
    const double delta = along(point) - mLayout.dividers()[mDragDivider].origin - mDragOffset;
    mLayout.dragDivider(mDragDivider, delta);
    if (mLayout.mustAdjust()) {
        mLayout.setMustClearFractions();
        // A nested view leaves the layout to its parent, whose runLayout comes back to the nested
        // views that must adjust.
        if (CCDSplitView* parent = parentSplitView())
            parent->adjustSubviews();
        else
            runLayout(-1);
    }
}

void CCDSplitView::endDividerDrag()
{
    if (mDragDivider < 0)
        return;
    mDragDivider = -1;
    QApplication::restoreOverrideCursor();
    // Comes last, because it stores the final sizes once the drag is over.
    setDragging(false);
}

void CCDSplitView::doubleClickDivider(int divider)
{
    syncLayout();
    mLayout.doubleClickDivider(divider);
    placePanes();
    if (!mDragging)
        saveState(false);
    update();
}

void CCDSplitView::mousePressEvent(QMouseEvent* event)
{
    const int hit = divider().isNull() ? -1 : dividerAt(event->position());
    if (hit < 0 || event->button() != Qt::LeftButton || int(mLayout.visiblePanes().size()) < 2) {
        // Ignoring the event passes it on to the parent widget. A press the delegate refuses below
        // is not passed on.
        event->ignore();
        return;
    }
    if (mDelegate
        && !mDelegate->splitViewShouldHandleEvent(
            this, 1, hit, subviewAtPosition(mLayout.leadingPane(hit)), subviewAtPosition(mLayout.trailingPane(hit))))
        return;
    beginDividerDrag(hit, event->position());
}

void CCDSplitView::mouseMoveEvent(QMouseEvent* event)
{
    // During a drag the moves go on to the divider even when the mouse has left it.
    if (mDragDivider >= 0) {
        dragDividerTo(event->position());
        return;
    }
    const bool over = !divider().isNull() && dividerAt(event->position()) >= 0;
    if (over)
        setCursor(isVertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
    else
        unsetCursor();
}

void CCDSplitView::mouseReleaseEvent(QMouseEvent* event)
{
    if (mDragDivider >= 0) {
        dragDividerTo(event->position());
        endDividerDrag();
    }
}

void CCDSplitView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int hit = divider().isNull() ? -1 : dividerAt(event->position());
    if (hit < 0 || int(mLayout.visiblePanes().size()) < 2)
        return;
    // The delegate gets 2 for a double click and 1 for a single press, and can refuse either.
    if (mDelegate
        && !mDelegate->splitViewShouldHandleEvent(
            this, 2, hit, subviewAtPosition(mLayout.leadingPane(hit)), subviewAtPosition(mLayout.trailingPane(hit))))
        return;
    doubleClickDivider(hit);
}

// ---- Drawing ----

void CCDSplitView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QColor fill = background();
    if (fill.isValid())
        painter.fillRect(event->rect(), fill);
    const QImage image = divider();
    for (int i = 0; i < dividerCount(); ++i) {
        const QRectF rect = dividerRect(i);
        if (!rect.intersects(event->rect()) || image.isNull())
            continue;
        // The image's size, centred in the divider; a thin divider
        // stretches its image along its length.
        QRectF target(QPointF(), QSizeF(image.size()));
        target.moveCenter(rect.center());
        // Whole coordinates keep the image sharp. For a divider from 100 to 110 in a view 301
        // high, an image of 9 by 40 centres at 100.5 and 130.5 and is drawn at 100 and 130.
        target.moveTopLeft(QPointF(std::floor(target.left()), std::floor(target.top())));
        if (isVertical() ? image.height() <= 1 : image.width() <= 1)
            target = rect;
        painter.drawImage(target, image);
    }
}

// ---- Animation ----

bool CCDSplitView::startAnimation(CCDSplitSubview* pane, bool collapsing, bool resize)
{
    // False tells the caller to make the change at once; it is also the answer when the duration
    // is too short to show.
    if (animation())
        return false;
    syncLayout();
    const int index = indexOf(pane);
    const double dimension = mLayout.dimension(index);
    double duration = SplitLayout::defaultAnimationDuration(dimension);
    if (mDelegate)
        if (const std::optional<double> answer = mDelegate->splitViewWillAnimateSubview(this, pane, dimension))
            duration = *answer;
    if (duration <= SplitLayout::kShortestAnimation)
        return false;
    auto a = std::make_unique<Animation>();
    a->pane = pane;
    a->view = this;
    a->startDimension = dimension;
    a->duration = duration;
    a->collapsing = collapsing;
    a->resize = resize;
    a->clock.start();
    a->timer.setSingleShot(true);
    QObject::connect(&a->timer, &QTimer::timeout, this, [this] { animationStep(); });
    animation() = std::move(a);
    pane->mPane.animating = true;
    // Focus is taken away before the pane shrinks, so that typing does not go to a widget that is
    // disappearing.
    if (collapsing && pane->isAncestorOf(QApplication::focusWidget()))
        QApplication::focusWidget()->clearFocus();
    // Keeps the sizes in between from being stored; stopAnimation turns it off again.
    setDragging(true);
    animationStep();
    return true;
}

void CCDSplitView::animationStep()
{
    Animation* a = animation().get();
    if (!a || a->view != this || !a->pane)
        return;
    QElapsedTimer stepClock;
    stepClock.start();
    const double left = a->duration - a->clock.nsecsElapsed() / 1e9;
    CCDSplitSubview* pane = a->pane;
    SplitPane& p = pane->mPane;
    const int index = indexOf(pane);
    if (left >= SplitLayout::kShortestAnimation) {
        // The average step time is taken off the time left, so that the size fits the moment the
        // step will be finished.
        const double average = a->steps ? a->timeInSteps / a->steps : a->timeInSteps;
        // From a start of 200 over 0.5 seconds, with 0.25 left and an average of 0, v is 100: half
        // the size when collapsing, and 200 - 100 = 100 when expanding. At 4 or less no step is
        // drawn and the end sets the size.
        const double v = std::trunc(a->startDimension * (left - average) / a->duration);
        if (v > 4.0) {
            p.size = a->collapsing ? v : a->startDimension - v;
            p.fraction = 0.0;
            runLayout(index);
            // Paints at once instead of queuing it, so that the measured step time includes the
            // drawing.
            repaint();
        }
        ++a->steps;
        a->timeInSteps += stepClock.nsecsElapsed() / 1e9;
        const double wait = std::max(0.0, SplitLayout::kShortestAnimation - average);
        a->timer.start(std::max(1, int(wait * 1000.0)));
        return;
    }
    // These are copied first because stopAnimation destroys the animation that a points to.
    const double start = a->startDimension;
    const bool collapsing = a->collapsing;
    stopAnimation();
    syncLayout();
    p.animating = false;
    if (collapsing) {
        p.size = 0.0;
        // Keeps the old size as a share of the space for the panes: 200 of 800 gives 0.25.
        p.fraction = start / mLayout.spaceWithoutDividers();
        didCollapse(index);
        runLayout(-1);
    } else {
        // The limits hold the pane at its size while the others settle.
        const double minimum = p.minDimension;
        const double maximum = p.maxDimension;
        // The size reached may lie outside the limits: a start of 120 with a minimum of 150 opens
        // at 150.
        const double pinned = std::clamp(start, minimum, maximum);
        p.minDimension = p.maxDimension = pinned;
        p.size = pinned;
        p.fraction = 0.0;
        didExpand(index);
        runLayout(index);
        p.minDimension = minimum;
        p.maxDimension = maximum;
    }
}

void CCDSplitView::stopAnimation()
{
    // The slot is emptied before the state is stored below, so status and animating already answer
    // as if the animation were over.
    std::unique_ptr<Animation> ended = std::move(animation());
    if (!ended)
        return;
    ended->timer.stop();
    if (ended->pane)
        ended->pane->mPane.animating = false;
    if (ended->view)
        ended->view->setDragging(false);
}
