#pragma once

// What the Labelflash tests share: a clock whose pauses pass at once, and
// a label bitmap of one colour.

#include "document/CCBitmapImageRep.h"
#include "print/LabelflashClock.h"

#include <QColor>
#include <QImage>

#include <atomic>
#include <memory>
#include <thread>

// Pauses advance the time at once (after a very short real pause, so
// waiting threads still let the others run).
class InstantClock : public LabelflashClock {
public:
    InstantClock() { LabelflashClock::setShared(this); }
    ~InstantClock() override { LabelflashClock::setShared(nullptr); }
    Milliseconds now() override { return Milliseconds(mNow.load()); }
    void sleep(Milliseconds pause) override
    {
        mNow += pause.count();
        ++sleeps;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    std::atomic<long long> mNow { 1000000 };
    std::atomic<int> sleeps { 0 };
};

// A bitmap of the label's size in one colour (stored blue, green, red,
// 255).
inline std::unique_ptr<CCBitmapImageRep> colourBitmap(QColor colour, int side = 200)
{
    QImage image = CCBitmapImageRep::newDrawingImage(side, side, CCBitmapImageRep::Ground::White);
    image.fill(colour);
    return CCBitmapImageRep::fromImage(image, 0);
}
