// Work held back until a window has been drawn: after the paint, on a later
// turn of the event loop, once; a quit the paint queued comes first; a
// window that is never drawn lets the work run after the fallback time.
#include "app/AfterFirstPaint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Records the paints of a window and what ran, in their order.
class PaintLog : public QWidget {
public:
    explicit PaintLog(std::vector<QString>* log)
        : mLog(log)
    {
        resize(120, 80);
    }

protected:
    void paintEvent(QPaintEvent*) override { mLog->push_back(QStringLiteral("paint")); }

private:
    std::vector<QString>* mLog;
};

void turnUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(AfterFirstPaintTest, TheWorkRunsOnceAfterTheFirstPaint)
{
    std::vector<QString> log;
    PaintLog window(&log);
    AfterFirstPaint::call(&window, [&log] { log.push_back(QStringLiteral("work")); });
    QApplication::processEvents();
    EXPECT_TRUE(log.empty());
    window.show();
    turnUntil([&log] { return std::count(log.begin(), log.end(), QStringLiteral("work")) > 0; });
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), QStringLiteral("paint"));
    window.repaint();
    QApplication::processEvents();
    EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("work")), 1);
}

TEST(AfterFirstPaintTest, AQuitQueuedByThePaintEndsTheRunBeforeTheWork)
{
    std::vector<QString> log;
    PaintLog window(&log);
    AfterFirstPaint::call(&window, [&log] { log.push_back(QStringLiteral("work")); });
    // The run's own measuring hook watches for a canvas; this one quits at
    // the window's paint in the same way.
    struct QuitAtPaint : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched->isWidgetType() && !seen) {
                seen = true;
                QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            }
            return false;
        }
        bool seen = false;
    } quit;
    qApp->installEventFilter(&quit);
    window.show();
    QTimer::singleShot(5000, qApp, &QCoreApplication::quit);
    qApp->exec();
    qApp->removeEventFilter(&quit);
    EXPECT_TRUE(quit.seen);
    EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("work")), 0);
    // The work still comes on the next turns.
    turnUntil([&log] { return std::count(log.begin(), log.end(), QStringLiteral("work")) > 0; });
    EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("work")), 1);
}

TEST(AfterFirstPaintTest, WithoutAPaintTheWorkRunsAfterTheFallbackOrAtOnceWithoutAWindow)
{
    std::vector<QString> log;
    PaintLog hidden(&log);
    QElapsedTimer clock;
    clock.start();
    qint64 ranAfter = -1;
    AfterFirstPaint::call(&hidden, [&] { ranAfter = clock.elapsed(); }, 200);
    bool ranWithoutWindow = false;
    AfterFirstPaint::call(nullptr, [&ranWithoutWindow] { ranWithoutWindow = true; });
    turnUntil([&] { return ranWithoutWindow; });
    EXPECT_TRUE(ranWithoutWindow);
    EXPECT_EQ(ranAfter, -1);
    turnUntil([&] { return ranAfter >= 0; });
    // A coarse timer may end up to a twentieth early.
    EXPECT_GE(ranAfter, 180);
    EXPECT_TRUE(log.empty());
}

// Watching the whole application: a window made after the call (as the
// start's dialog is, in an event loop of its own) lets the work run after
// its paint; later paints, of it or of another window, run nothing more.
TEST(AfterFirstPaintTest, AnyWindowsFirstPaintLetsTheWorkRunOnce)
{
    std::vector<QString> log;
    const auto works = [&log] { return std::count(log.begin(), log.end(), QStringLiteral("work")); };
    AfterFirstPaint::callAfterAnyWindow([&log] { log.push_back(QStringLiteral("work")); });
    QApplication::processEvents();
    EXPECT_TRUE(log.empty());

    // Drawn while no event loop but the test's own turns runs.
    PaintLog dialog(&log);
    dialog.show();
    turnUntil([&works] { return works() > 0; });
    ASSERT_EQ(works(), 1);
    EXPECT_EQ(log.front(), QStringLiteral("paint"));

    dialog.repaint();
    PaintLog other(&log);
    other.show();
    turnUntil([&log] { return std::count(log.begin(), log.end(), QStringLiteral("paint")) >= 3; });
    EXPECT_EQ(works(), 1);
}
