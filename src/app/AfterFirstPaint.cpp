// Work run once a window has been drawn.
#include "app/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

void AfterFirstPaint::call(QWidget* window, std::function<void()> work, int fallbackMilliseconds)
{
    auto* watch = new AfterFirstPaint(window, std::move(work), fallbackMilliseconds);
    if (!window)
        watch->queue();
}

void AfterFirstPaint::callAfterAnyWindow(std::function<void()> work, int fallbackMilliseconds)
{
    auto* watch = new AfterFirstPaint(nullptr, std::move(work), fallbackMilliseconds);
    watch->mAnyWindow = true;
    QCoreApplication::instance()->installEventFilter(watch);
}

AfterFirstPaint::AfterFirstPaint(QWidget* window, std::function<void()> work, int fallbackMilliseconds)
    : QObject(QCoreApplication::instance())
    , mWindow(window)
    , mWork(std::move(work))
{
    if (window)
        window->installEventFilter(this);
    mFallback.setSingleShot(true);
    connect(&mFallback, &QTimer::timeout, this, &AfterFirstPaint::queue);
    mFallback.start(fallbackMilliseconds);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && (mAnyWindow ? watched->isWidgetType() : watched == mWindow))
        queue();
    return QObject::eventFilter(watched, event);
}

void AfterFirstPaint::queue()
{
    if (mQueued)
        return;
    mQueued = true;
    mFallback.stop();
    if (mAnyWindow)
        QCoreApplication::instance()->removeEventFilter(this);
    else if (mWindow)
        mWindow->removeEventFilter(this);
    // Two turns later: the paint under way and what it queues (the flush
    // of the window's backing store, a quit) come first, so the window is
    // on screen before the work starts.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const std::function<void()> work = std::move(mWork);
                    deleteLater();
                    if (work)
                        work();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
