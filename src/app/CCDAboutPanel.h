// The About panel's window: borderless and white, it can become the
// active window; a key press or a left or right click anywhere in it goes
// first to its delegate (the About controller), which closes it.
#pragma once

#include <QDialog>

class CCDAboutController;

class CCDAboutPanel : public QDialog {
    Q_OBJECT
public:
    explicit CCDAboutPanel(QWidget* parent = nullptr);

    CCDAboutController* delegate() const { return mDelegate; }
    void setDelegate(CCDAboutController* delegate) { mDelegate = delegate; }
    // Every widget inside the panel hands its keys and clicks to the panel
    // (call once its content is in place).
    void routeChildEvents();

protected:
    // The panel's sendEvent: key-down and mouse-down events to the
    // delegate first; a true answer consumes them.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Whether the delegate took the event.
    bool offerToDelegate(QEvent* event);

    CCDAboutController* mDelegate = nullptr;
};
