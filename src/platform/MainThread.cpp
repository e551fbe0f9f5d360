// Work handed to the main thread.
#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QThread>

void MainThread::run(std::function<void()> work, bool wait)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(application, std::move(work), wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}
