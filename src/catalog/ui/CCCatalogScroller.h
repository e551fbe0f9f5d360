#pragma once

// The vertical scroller of a picture catalog: a small scroll bar that tells
// its delegate when the user lets go of the knob, so that cells which
// skipped loading while the knob was dragged load then.

#include <QPointer>
#include <QScrollBar>

class CCCatalogScroller;

// What a catalog scroller's delegate answers.
class CCCatalogScrollerDelegate {
public:
    virtual ~CCCatalogScrollerDelegate() = default;
    // The user let go of the scroller's knob.
    virtual void stopTrackingScrollerKnob(CCCatalogScroller* scroller) = 0;
};

class CCCatalogScroller : public QScrollBar {
    Q_OBJECT
public:
    explicit CCCatalogScroller(QWidget* parent = nullptr);

    // The delegate, not owned (null: none).
    void setDelegate(CCCatalogScrollerDelegate* delegate) { _delegate = delegate; }
    CCCatalogScrollerDelegate* delegate() const { return _delegate; }
    // True while the user drags the knob.
    bool isTrackingKnob() const { return isSliderDown(); }

private:
    CCCatalogScrollerDelegate* _delegate = nullptr;
};
