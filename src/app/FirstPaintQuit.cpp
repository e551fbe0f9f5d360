// Ends the run after the first drawn canvas.
#include "app/FirstPaintQuit.h"

#include "canvas/CCCoreDocView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

FirstPaintQuit::FirstPaintQuit()
{
    QCoreApplication::instance()->installEventFilter(this);
}

FirstPaintQuit::~FirstPaintQuit()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool FirstPaintQuit::eventFilter(QObject* watched, QEvent* event)
{
    if (!mSeen && event->type() == QEvent::Paint && dynamic_cast<CCCoreDocView*>(watched)) {
        mSeen = true;
        // Queued: the paint this event starts, and the flush of the
        // window's backing store that follows it, come first.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
}
