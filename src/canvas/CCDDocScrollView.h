#pragma once

// The scroll view around the design canvas: its viewport (the canvas's
// "superview") shows part of the canvas, the scroll bars move it, rulers
// stand along the top and the left, and the window may put its zoom pop-up
// and two more controls into the horizontal scroll bar's row and a web
// search bar under the viewport.

#include <QAbstractScrollArea>
#include <QPointer>

class CCDDocView;
class CCRulerView;

class CCDDocScrollView : public QAbstractScrollArea {
public:
    // The canvas is made with the scroll view and lives as long.
    explicit CCDDocScrollView(QWidget* parent = nullptr);
    ~CCDDocScrollView() override;

    CCDDocView* docView() const { return mDocView; }

    // ---- Window controls (not owned once given: the scroll view takes them) ----
    // The zoom pop-up, right of the horizontal scroll bar (which is then
    // always shown).
    void setZoomControl(QWidget* control);
    // Two controls left of the horizontal scroll bar: `first` outermost.
    void setLeftControls(QWidget* first, QWidget* second);
    // A bar under the viewport, as wide as it (null removes it).
    void setSearchBar(QWidget* bar);
    QWidget* searchBar() const { return mSearchBar; }

    // ---- Rulers ----
    // The user default that keeps whether rulers show; absent means shown.
    static constexpr const char* rulersVisibleKey = "FTRulersVisible";
    static constexpr bool rulersVisibleDefault = true;
    bool rulersVisible() const { return mRulersVisible; }
    void setRulersVisible(bool visible);
    CCRulerView* horizontalRuler() const { return mHorizontalRuler; }
    CCRulerView* verticalRuler() const { return mVerticalRuler; }

    // ---- Scrolling ----
    // Brings the canvas pixel to the visible area's top-left corner (as
    // far as the scroll ranges allow).
    void scrollToCanvasPoint(QPointF pixel);
    // The canvas pixel at the visible area's top-left corner.
    QPointF visibleOrigin() const;
    // Scrolls toward a viewport point outside the viewport, by its distance
    // from the edge; false when nothing moved.
    bool autoscroll(QPointF viewportPoint);
    // The canvas's size or the viewport's changed: the scroll ranges and
    // the canvas's place follow.
    void updateScrollRanges();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void tile();
    void placeCanvas();

    CCDDocView* mDocView;
    CCRulerView* mHorizontalRuler;
    CCRulerView* mVerticalRuler;
    QPointer<QWidget> mSearchBar;
    bool mRulersVisible = true;
    bool mTiling = false;
};
