// Work handed to the main thread: each piece travels as an event to a
// receiver living there.
#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <mutex>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// The hand-over goes through Qt's event queue, whose lock a thread checker
// cannot see (Qt is not built with it). Its order is told to the checker
// on one token, as the queue's lock gives it: everything a thread wrote
// before posting the work (the work itself included) is seen by the main
// thread running it.
#if defined(__SANITIZE_THREAD__)
char queueToken;
void handOver() { __tsan_release(&queueToken); }
void takeOver() { __tsan_acquire(&queueToken); }
#else
void handOver() {}
void takeOver() {}
#endif

// One piece of work in the event queue; a waiting sender is told through
// its own lock when the work has run (or was dropped unrun with the queue).
class WorkEvent : public QEvent {
public:
    struct Waiter {
        std::mutex lock;
        std::condition_variable done;
        bool finished = false;
    };

    static QEvent::Type workType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    WorkEvent(std::function<void()> work, Waiter* waiter)
        : QEvent(workType()), m_work(std::move(work)), m_waiter(waiter)
    {
    }

    ~WorkEvent() override
    {
        if (!m_waiter)
            return;
        std::lock_guard<std::mutex> hold(m_waiter->lock);
        m_waiter->finished = true;
        m_waiter->done.notify_all();
    }

    void run()
    {
        std::function<void()> work = std::move(m_work);
        if (work)
            work();
    }

private:
    std::function<void()> m_work;
    Waiter* m_waiter;
};

// Lives on the main thread and runs the work events it receives.
class WorkReceiver : public QObject {
public:
    bool event(QEvent* event) override
    {
        // Posted events come only from MainThread::run: each is taken
        // over before it is looked at.
        takeOver();
        if (event->type() != WorkEvent::workType())
            return QObject::event(event);
        static_cast<WorkEvent*>(event)->run();
        return true;
    }
};

WorkReceiver* receiverOn(QThread* mainThread)
{
    // Made by whichever thread asks first and pushed to the main thread.
    static WorkReceiver* const receiver = [mainThread] {
        auto* made = new WorkReceiver;
        made->moveToThread(mainThread);
        return made;
    }();
    return receiver;
}

} // namespace

void MainThread::run(std::function<void()> work, bool wait)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    WorkReceiver* receiver = receiverOn(application->thread());
    if (!wait) {
        auto* event = new WorkEvent(std::move(work), nullptr);
        handOver();
        QCoreApplication::postEvent(receiver, event);
        return;
    }
    WorkEvent::Waiter waiter;
    auto* event = new WorkEvent(std::move(work), &waiter);
    handOver();
    QCoreApplication::postEvent(receiver, event);
    std::unique_lock<std::mutex> hold(waiter.lock);
    waiter.done.wait(hold, [&waiter] { return waiter.finished; });
}
