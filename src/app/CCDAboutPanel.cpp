// The About panel's window.
#include "app/CCDAboutPanel.h"

#include "app/CCDAboutController.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CCDAboutPanel::CCDAboutPanel(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("aboutPanel"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    setFocusPolicy(Qt::StrongFocus);
}

// Without a delegate, and for other events or mouse buttons, the answer is false and the event
// takes its normal way.
bool CCDAboutPanel::offerToDelegate(QEvent* event)
{
    if (!mDelegate)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return mDelegate->handlesKeyDown(static_cast<QKeyEvent*>(event), this);
    case QEvent::MouseButtonPress: {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton)
            return mDelegate->handlesMouseDown(static_cast<QMouseEvent*>(event), this);
        return false;
    }
    default:
        return false;
    }
}

bool CCDAboutPanel::event(QEvent* event)
{
    if (offerToDelegate(event))
        return true;
    // Activation is only reported, not consumed: QDialog still gets the event.
    if (event->type() == QEvent::WindowActivate && mDelegate)
        mDelegate->windowDidBecomeKey();
    return QDialog::event(event);
}

// A true answer stops the event before the child sees it, so a click on the credits closes the
// panel too.
bool CCDAboutPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (offerToDelegate(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void CCDAboutPanel::routeChildEvents()
{
    // The search goes through all levels but finds only the widgets that exist now; one added
    // later gets no filter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void CCDAboutPanel::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // A hairline edge stands for the shadow a borderless window lacks
    // where no compositor draws one.
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 0, 60));
    // A one-pixel outline reaches one pixel past the given width and height, so a panel 360 wide
    // needs a rectangle of 359 to keep its right edge visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
