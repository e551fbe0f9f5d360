// The application's split view: panes side by side (vertical) or stacked
// (horizontal), laid out by SplitLayout, dividers dragged and
// double-clicked with the mouse, animated collapsing, and the pane sizes
// saved in the user defaults under "CCDSplitView <H|V> <name>".
#pragma once

#include "widgets/CCDSplitSubview.h"
#include "widgets/SplitLayout.h"

#include <QColor>
#include <QImage>

#include <optional>

class CCDSplitView;

// What a split view asks its owner. Every question has a default that
// stands for "the delegate does not answer it".
class CCDSplitViewDelegate {
public:
    virtual ~CCDSplitViewDelegate() = default;
    // The split view's own length changed by a whole point or more.
    virtual void splitViewWasResized(CCDSplitView* view, double oldDimension, double newDimension) { }
    virtual void splitViewChangedFrameOfSubview(CCDSplitView* view, CCDSplitSubview* pane) { }
    virtual std::optional<bool> splitViewCanCollapse(CCDSplitView* view, CCDSplitSubview* pane) { return {}; }
    virtual void splitViewDidCollapse(CCDSplitView* view, CCDSplitSubview* pane) { }
    virtual void splitViewDidExpand(CCDSplitView* view, CCDSplitSubview* pane) { }
    // A press on a divider of the split view itself; false ignores it.
    virtual bool splitViewShouldHandleEvent(
        CCDSplitView* view, int clickCount, int divider, CCDSplitSubview* leading, CCDSplitSubview* trailing)
    {
        return true;
    }
    // On a double click when both panes may collapse: the one to collapse.
    virtual CCDSplitSubview* splitViewCollapseLeadingOrTrailing(
        CCDSplitView* view, CCDSplitSubview* leading, CCDSplitSubview* trailing)
    {
        return nullptr;
    }
    // True: the divider resizes the window instead of the far pane.
    virtual bool splitViewShouldResizeWindow(
        CCDSplitView* view, int divider, CCDSplitSubview* leading, CCDSplitSubview* trailing, bool willGrow)
    {
        return false;
    }
    // A press at the point (in the split view) inside the pane: a divider
    // index makes the pane a drag handle for it.
    virtual int splitViewDividerForPoint(CCDSplitView* view, QPointF point, CCDSplitSubview* pane)
    {
        return CCDSplitSubview::kNotFound;
    }
    // The duration in seconds of an animation of the pane.
    virtual std::optional<double> splitViewWillAnimateSubview(
        CCDSplitView* view, CCDSplitSubview* pane, double dimension)
    {
        return {};
    }
};

class CCDSplitView : public CCDSplitSubview, private SplitLayout::Listener {
    Q_OBJECT
public:
    explicit CCDSplitView(QWidget* parent = nullptr, int paneCount = 0);
    ~CCDSplitView() override;

    // "CCDSplitView %1 %2" with "H" or "V" and the name.
    static QString defaultsKeyForName(const QString& name, bool horizontal);
    // Removes both keys of a non-empty name.
    static void removeStateUsingName(const QString& name);

    // ---- Panes ----
    // A pane is added as it is; any other widget is wrapped in a new pane.
    // Answers the pane.
    CCDSplitSubview* addSubview(QWidget* view, int position = -1);
    void removeSubview(CCDSplitSubview* pane);
    int count() const { return int(mPanes.size()); }
    CCDSplitSubview* subviewAtPosition(int position) const;
    CCDSplitSubview* subviewWithIdentifier(const QString& identifier) const;
    int indexOf(const CCDSplitSubview* pane) const;
    // The nearest split view above, when this one is nested.
    CCDSplitView* parentSplitView() const;

    // ---- Orientation, divider, background ----
    // Nested split views take the orientation opposite to their parent's.
    bool isVertical() const;
    bool isHorizontal() const { return !isVertical(); }
    void setVertical(bool vertical);
    // The thickness set, else the divider image's width (vertical) or
    // height (horizontal), else 0.
    double dividerThickness() const;
    void setDividerThickness(double thickness);
    void setDivider(const QImage& image);
    QImage divider() const;
    // A colour of alpha 0 is no background.
    void setBackground(const QColor& colour);
    QColor background() const;
    // A divider's rectangle in the split view, from the last layout.
    QRectF dividerRect(int divider) const;
    int dividerCount() const { return int(mLayout.dividers().size()); }

    CCDSplitViewDelegate* delegate() const { return mDelegate; }
    void setDelegate(CCDSplitViewDelegate* delegate) { mDelegate = delegate; }

    // ---- Layout ----
    void adjustSubviews();
    void adjustSubviewsExcepting(CCDSplitSubview* pane);
    // A layout is due: it runs on the next turn of the event loop.
    void setMustAdjust();
    bool mustAdjust() const { return mLayout.mustAdjust(); }
    bool isDragging() const { return mDragging; }
    const SplitLayout& layoutModel() const { return mLayout; }
    SplitLayout& layoutModel() { return mLayout; }

    // ---- Saved state ----
    QString autosaveName() const { return mAutosaveName; }
    // Discards the state saved under the old name; nested split views get
    // "<name>[<index>]" when recursive.
    void setAutosaveName(const QString& name, bool recursively);
    QString stringWithSavedState() const;
    bool setStateFromString(const QString& state);
    // Nothing before the first restoreState, while dragging or without a
    // name.
    bool saveState(bool recursive);
    // Applies the saved string; saving is allowed from now on.
    bool restoreState(bool recursive);

    // ---- Mouse ----
    // A drag of the divider from a point (split view coordinates).
    void beginDividerDrag(int divider, QPointF point);
    void dragDividerTo(QPointF point);
    void endDividerDrag();
    void doubleClickDivider(int divider);

    // ---- Animation (used by the panes) ----
    bool startAnimation(CCDSplitSubview* pane, bool collapsing, bool resize);
    void stopAnimation();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class CCDSplitSubview;
    // SplitLayout::Listener
    int canCollapse(int pane) const override;
    bool shouldResizeWindow(int divider, int leading, int trailing, bool willGrow) const override;
    int collapseLeadingOrTrailing(int leading, int trailing) const override;
    double windowRoomToShrink() const override;
    double windowRoomToGrow() const override;
    void resizeWindowBy(double change) override;
    void didCollapse(int pane) override;
    void didExpand(int pane) override;
    void changedFrame(int pane) override;

    double lengthOf(QSizeF size) const { return isVertical() ? size.width() : size.height(); }
    double along(QPointF point) const { return isVertical() ? point.x() : point.y(); }
    void syncLayout();
    void runLayout(int held);
    void placePanes();
    int dividerAt(QPointF point) const;
    void setDragging(bool dragging);
    void animationStep();

    std::vector<CCDSplitSubview*> mPanes;
    SplitLayout mLayout;
    CCDSplitViewDelegate* mDelegate = nullptr;
    QString mAutosaveName;
    QColor mBackground;
    QImage mDivider;
    double mThickness = 0.0;
    bool mHorizontal = false;
    bool mCanSaveState = false;
    bool mDragging = false;
    bool mLayoutQueued = false;
    // The divider being dragged and where it was grabbed.
    int mDragDivider = -1;
    double mDragOffset = 0.0;
};
