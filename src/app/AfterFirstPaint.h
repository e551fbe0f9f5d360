#pragma once

// Work that waits for a window to be drawn once: the start shows the
// document window first and builds what can wait (the panels of the last
// run, the script commands' bus service) right after its first paint, so
// the window is on screen sooner.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

class AfterFirstPaint : public QObject {
public:
    // Runs `work` on the event loop's second turn after the next paint of
    // `window` (at the start: its first), so after what that paint queued
    // (a quit among it ends the run before the work); after
    // `fallbackMilliseconds` when no paint comes (a window that is never
    // exposed); on the next turns at once when `window` is null. Runs it
    // once; the watch deletes itself.
    static void call(QWidget* window, std::function<void()> work, int fallbackMilliseconds = 1000);
    // The same after the next paint of any window of the application
    // (whichever the start shows first: a document window, or a dialog
    // running its own event loop before any document window is made).
    static void callAfterAnyWindow(std::function<void()> work, int fallbackMilliseconds = 1000);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // With a null window, watches every widget of the application.
    AfterFirstPaint(QWidget* window, std::function<void()> work, int fallbackMilliseconds);
    // Queues the work for the next turn (once).
    void queue();

    QPointer<QWidget> mWindow;
    // Every widget's paint counts (the filter is the application's).
    bool mAnyWindow = false;
    std::function<void()> mWork;
    QTimer mFallback;
    bool mQueued = false;
};
