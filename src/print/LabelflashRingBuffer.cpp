// The ring of raw sectors of a Labelflash print.
#include "print/LabelflashRingBuffer.h"

#include "print/LabelflashClock.h"

#include <cstring>

namespace {
// Passes raw sectors through a fixed ring with three positions that follow one another: write,
// de-interleave, read. The writer stops short of the read position, and reading stops at the
// de-interleave position, so a sector leaves only after it was rewritten in place. One lock guards
// the positions and the bytes, and a refused call moves no position.
constexpr size_t sectorBytes = LabelflashSector::bytes;
}

LabelflashRingBuffer::LabelflashRingBuffer() = default;

uint8_t* LabelflashRingBuffer::slot(unsigned index)
{
    if (mData.empty())
        mData.resize(size_t(slotCount) * sectorBytes);
    return mData.data() + size_t(index) * sectorBytes;
}

void LabelflashRingBuffer::lock() const
{
    // Never a blocking lock: try, and pause between attempts.
    while (!mLock.try_lock())
        LabelflashClock::shared().sleep(LabelflashClock::retryPause);
}

void LabelflashRingBuffer::reset()
{
    lock();
    _pWrite = _pRead = _pDeIntlv = 0;
    mMostFilled = 0;
    mWraps = 0;
    mLock.unlock();
}

unsigned LabelflashRingBuffer::filled() const
{
    lock();
    // Adding slotCount covers a write position that has wrapped: write 5 and read 4090 give 11.
    const unsigned count = (_pWrite + slotCount - _pRead) % slotCount;
    mLock.unlock();
    return count;
}

bool LabelflashRingBuffer::writeRingBuf(const uint8_t* sector)
{
    lock();
    // One slot stays free, because equal write and read positions already mean an empty ring.
    if (next(_pWrite) == _pRead) {
        mLock.unlock();
        return false;
    }
    std::memcpy(slot(_pWrite), sector, sectorBytes);
    if (next(_pWrite) == 0)
        ++mWraps;
    _pWrite = next(_pWrite);
    const unsigned count = (_pWrite + slotCount - _pRead) % slotCount;
    if (count > mMostFilled)
        mMostFilled = count;
    mLock.unlock();
    return true;
}

bool LabelflashRingBuffer::DeIntlvReadRingBuf(uint8_t* in, bool readerActive)
{
    lock();
    const unsigned first = _pDeIntlv;
    // With the de-interleaver at slot 10, the writer must have reached 13 before slots 10 to 12
    // are complete. Once the reader is done, slots past its last sector are copied with whatever
    // they hold.
    if (readerActive && (_pWrite == first || _pWrite == next(first) || _pWrite == next(next(first)))) {
        mLock.unlock();
        return false;
    }
    unsigned index = first;
    for (int k = 0; k < 3; ++k, index = next(index))
        std::memcpy(in + size_t(k) * sectorBytes, slot(index), sectorBytes);
    mLock.unlock();
    return true;
}

void LabelflashRingBuffer::DeIntlvWriteRingBuf(const uint8_t* out)
{
    lock();
    std::memcpy(slot(_pDeIntlv), out, sectorBytes);
    // Moving on is what releases the slot to ReadRingBuf, so it comes after the copy.
    _pDeIntlv = next(_pDeIntlv);
    mLock.unlock();
}

bool LabelflashRingBuffer::ReadRingBuf(uint8_t* destination)
{
    lock();
    if (_pRead == _pDeIntlv) {
        mLock.unlock();
        return false;
    }
    std::memcpy(destination, slot(_pRead), sectorBytes);
    _pRead = next(_pRead);
    mLock.unlock();
    return true;
}
