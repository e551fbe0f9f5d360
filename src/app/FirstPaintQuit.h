#pragma once

// The measuring hook of the program's start: the run ends right after the
// first canvas of a document window has been drawn, so that the time from
// the program's start to its first drawn window can be taken on the whole
// process (`--quit-after-first-paint`).

#include <QObject>

class QEvent;

class FirstPaintQuit : public QObject {
public:
    // Watches every widget of the application from now on; once a canvas
    // has finished its first paint the application quits with status 0
    // (through the application's ordinary quit, so the end of the run
    // stays the same as a user's quit).
    FirstPaintQuit();
    ~FirstPaintQuit() override;

    // Whether a canvas has been drawn.
    bool hasSeenFirstPaint() const { return mSeen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mSeen = false;
};
