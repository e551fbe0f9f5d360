#pragma once

// The ring of raw sectors between the three threads of a Labelflash print:
// the reader pushes composed sectors, the de-interleaver rewrites each
// sector in place once the two after it are there, and the transfer takes
// de-interleaved sectors out. 4096 slotCount of 2448 bytes; at most 4095 hold
// data. Every access takes the one lock for the copy and the position
// update only. The ring's 10 MB are taken at its first use (a burn), not
// when the ring is made, so that a run that never burns never holds them.

#include "print/LabelflashImageConversion.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class LabelflashRingBuffer {
public:
    static constexpr unsigned slotCount = 4096;

    LabelflashRingBuffer();

    // All three positions back to slot 0.
    void reset();
    // Copies the sector into the reader's slot; false when the ring is full.
    bool writeRingBuf(const uint8_t* sector);
    // Copies the de-interleaver's slot and the two after it into `in`
    // (3 × 2448 bytes); false while the reader is still to write them.
    // `readerActive` false: copies at once.
    bool DeIntlvReadRingBuf(uint8_t* in, bool readerActive);
    // Puts the de-interleaved sector back into the de-interleaver's slot
    // and moves on.
    void DeIntlvWriteRingBuf(const uint8_t* out);
    // Copies the transfer's slot into `destination`; false when it has not
    // been de-interleaved yet.
    bool ReadRingBuf(uint8_t* destination);

    // Slots holding data not yet taken out, and the most seen (tests).
    unsigned filled() const;
    unsigned mostFilled() const { return mMostFilled.load(); }
    // Times a position went from slot 4095 to slot 0.
    unsigned wraps() const { return mWraps.load(); }

private:
    static unsigned next(unsigned slot) { return (slot + 1) % slotCount; }
    // The slot's bytes, the ring's memory taken (zeroed) on the first
    // access; called with the lock held.
    uint8_t* slot(unsigned index);
    void lock() const;

    std::vector<uint8_t> mData;
    mutable std::mutex mLock;
    unsigned _pWrite = 0;
    unsigned _pRead = 0;
    unsigned _pDeIntlv = 0;
    std::atomic<unsigned> mMostFilled { 0 };
    std::atomic<unsigned> mWraps { 0 };
};
