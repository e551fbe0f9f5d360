// One pane of a split view: its identifier and tag, its limits, collapsing
// and reopening (at once or animated), and a press that drags a divider
// when the split view's delegate makes the pane a handle.
#pragma once

#include "widgets/SplitLayout.h"

#include <QPointer>
#include <QWidget>

class CCDSplitView;
class QMouseEvent;

class CCDSplitSubview : public QWidget {
    Q_OBJECT
public:
    // No divider: the index the delegate answers for "none".
    static constexpr int kNotFound = 0x7FFFFFFF;

    explicit CCDSplitSubview(QWidget* parent = nullptr);
    ~CCDSplitSubview() override;

    QString identifier() const { return mIdentifier; }
    void setIdentifier(const QString& identifier) { mIdentifier = identifier; }
    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

    // The split view holding the pane; null outside one.
    CCDSplitView* splitView() const;
    // The pane's index in its split view (0 outside one).
    int position() const;

    // The layout's record of the pane.
    SplitPane& pane() { return mPane; }
    const SplitPane& pane() const { return mPane; }

    bool isCollapsed() const { return mPane.size <= 0.0; }
    // The delegate's answer when it gives one, else the pane's own flag; no
    // with fewer than two panes.
    bool canCollapse() const;
    void setCanCollapse(bool flag) { mPane.canCollapse = flag; }
    double minDimension() const { return mPane.minDimension; }
    double maxDimension() const { return mPane.maxDimension; }
    void setMinDimension(double minimum, double maximum);
    // The visible size; for a collapsed pane the size it reopens at.
    double dimension() const;
    void setDimension(double value);
    // Hidden panes take no part in layouts but are saved.
    void setPaneHidden(bool hidden);
    bool isPaneHidden() const { return mPane.hidden; }

    // At once: the change of size (negative when collapsing; 0 for none).
    double collapse();
    double expand();
    // Starts an animation when allowed and worth it (true); otherwise acts
    // at once (false).
    bool collapseWithAnimation(bool animate = true, bool resize = true);
    bool expandWithAnimation(bool animate = true, bool resize = true);
    // -1 collapsing, -2 expanding (animated), 1 collapsed, 0 expanded.
    int status() const;
    // Whether any pane of the program animates.
    static bool animating();

    // The widget the pane shows, filling it while the pane lies within its
    // limits (squeezed below them or shut, it keeps its size).
    void setContent(QWidget* content);
    QWidget* content() const { return mContent; }

    // A press inside the pane, from a view of it (the window's grip): when
    // the delegate makes the pane a handle of a divider, the drag runs
    // until the release. True when the press was taken.
    bool pressAsHandle(QMouseEvent* event);
    void moveAsHandle(QMouseEvent* event);
    void releaseAsHandle(QMouseEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class CCDSplitView;
    void placeContent();

    QString mIdentifier;
    int mTag = 0;
    SplitPane mPane;
    QPointer<QWidget> mContent;
    bool mNotInLimits = false;
    int mActDivider = kNotFound;
};
