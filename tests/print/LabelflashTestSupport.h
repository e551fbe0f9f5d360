#pragma once

// What the Labelflash tests share: a clock whose pauses pass at once, a
// label bitmap of one colour, and the frames a drive received once its
// interleave is undone.

#include "document/CCBitmapImageRep.h"
#include "print/LabelflashClock.h"
#include "print/LabelflashImageConversion.h"
#include "support/SimulatedDrive.h"

#include <QColor>
#include <QImage>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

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

// The frame stream of the WRITE(12) data of 9-sector blocks, the drive's
// interleave undone: output byte j of sector s came from the stream at
// 2352 s + j + offset(j mod 24). `badEnds` counts the sectors whose byte
// 2352 is not the frame mark 0x54.
inline std::vector<uint8_t> framesOf(const std::vector<SimulatedDrive::Received>& writes, int* badEnds = nullptr)
{
    const size_t sectors = writes.size() * 9;
    std::vector<uint8_t> frames(sectors * 2352 + 3000, 0);
    int bad = 0;
    for (size_t s = 0; s < sectors; ++s) {
        const auto* sector = reinterpret_cast<const uint8_t*>(writes[s / 9].data.constData()) + (s % 9) * 2448;
        for (int j = 0; j < 2352; ++j)
            frames[2352 * s + size_t(j) + size_t(DeIntlvTable[j % 24])] = sector[j];
        bad += sector[2352] != 0x54;
    }
    if (badEnds)
        *badEnds = bad;
    return frames;
}

// Whether the frames are those of a grey-165 label burnt with overwrite
// 14: 128 after the gamma 1.58, so passes 1 to 7 write full frames and 8 to
// 14 empty ones; sector n belongs to pass (n / 27) mod 14. The first
// mismatching sector, or -1.
inline long firstSectorNotGrey165(const std::vector<uint8_t>& frames, size_t sectors)
{
    for (size_t n = 2; n < sectors; ++n) {
        const uint8_t expected = (n / 27) % 14 < 7 ? 0x54 : 0x4A;
        for (size_t k = 0; k < 2352; ++k)
            if (frames[2352 * n + k] != expected)
                return long(n);
    }
    return -1;
}
