// The label-writing mode page image.
#include "print/CLlsp.h"

#include "print/CCDLabelFlashIODriver.h"

#include <QDebug>

#include <cmath>
#include <cstring>
#include <numeric>

namespace {

// Offsets of the fields of the parameter list.
enum Offset : int {
    // Offsets count from the start of the whole list, whose header takes the first 8 bytes.
    // Numbers are two-byte words, high byte first; a fraction takes four bytes, numerator then
    // denominator, so the peak power's denominator is at 38.
    oLdType = 11,
    // Three two-bit switches: read power at bit 4, bottom power at bit 2, peak power at bit 0.
    oPowerEnables = 13,
    // Four two-bit switches: rotation speed at bit 6, speed factor at 4, sled division at 2, swing
    // frequency at 0.
    oSpeedEnables = 14,
    oSwingEnables = 15,
    oWriteSelect = 16,
    oModeCount = 18,
    oGradation = 19,
    oBytePerWrite = 24,
    oReadPower = 28,
    oBottomPower = 32,
    oPeakPower = 36,
    oSpindleRev = 44,
    oEncMag = 50,
    oSledDiv = 58,
    oSledDivDefault = 60,
    oSledRes = 62,
    oSwingFreq = 72,
    oSwingAmp = 76,
    oTrackPitch = 80,
    oLinearVelocity = 82,
    oOverWrite = 84,
    oModeRecords = 92,
};
// Speed fraction at 0, factor fraction at 4, base overwrite count at 8. Record 3 therefore starts
// at 92 + 3 x 12 = 128.
constexpr int modeRecordLength = 12;
constexpr int readAttempts = 3;
constexpr double defaultModeRev = 4500.0;
constexpr double defaultModeFactor = 45.0;
constexpr unsigned evenScheme = 2;
constexpr unsigned unevenScheme = 1;

} // namespace

// The current speed and factor equal those of record 1, so GetRotEncSelect() gives 1 for this
// list.
const uint8_t LLSPdefault[200] = {
    // 0: mode parameter header (data length 198), 8: page 0x2D with PS, length 190
    0x00, 0xC6, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAD, 190,
    // 10-19: LD type 1; powers disabled; speeds enabled, sled division and
    // swing disabled; DRPP; label writing off; 7 modes; even scheme
    0x43, 0x01, 0x40, 0x7F, 0x0F, 0xF0, 0x00, 0x00, 0x07, 0x02,
    // 20-27: bytes per write 214
    0, 0, 0, 0, 0x00, 0xD6, 0, 0,
    // 28-39: read power 7/5, bottom power 7/5, peak power 42/1
    0x00, 0x07, 0x00, 0x05, 0x00, 0x07, 0x00, 0x05, 0x00, 0x2A, 0x00, 0x01,
    // 40-57: current speed 7875/1 rpm, factor 189/4
    0, 0, 0, 0, 0x1E, 0xC3, 0x00, 0x01, 0, 0, 0x00, 0xBD, 0x00, 0x04, 0, 0, 0, 0,
    // 58-65: sled division 8, default 8, resolution 95/1
    0x00, 0x08, 0x00, 0x08, 0x00, 0x5F, 0x00, 0x01,
    // 66-79: swing frequency 100/1, amplitude 200/1
    0, 0, 0, 0, 0, 0, 0x00, 0x64, 0x00, 0x01, 0x00, 0xC8, 0x00, 0x01,
    // 80-91: track pitch, linear velocity, overwrite count 16
    0, 0, 0, 0, 0x00, 0x10, 0, 0, 0, 0, 0, 0,
    // 92-187: spindle-mode records 0 to 7 (rpm, factor, base overwrite count)
    0x23, 0x28, 0x00, 0x01, 0x00, 0x24, 0x00, 0x01, 0, 0, 0, 0, // 9000, 36
    0x1E, 0xC3, 0x00, 0x01, 0x00, 0xBD, 0x00, 0x04, 0, 0, 0, 0, // 7875, 47.25
    0x1A, 0x5E, 0x00, 0x01, 0x00, 0x24, 0x00, 0x01, 0, 0, 0, 0, // 6750, 36
    0x11, 0x94, 0x00, 0x01, 0x00, 0x2D, 0x00, 0x01, 0, 0, 0, 0, // 4500, 45
    0x08, 0xCA, 0x00, 0x01, 0x00, 0x2D, 0x00, 0x01, 0, 0, 0, 0, // 2250, 45
    0x04, 0x65, 0x00, 0x01, 0x00, 0x24, 0x00, 0x01, 0, 0, 0, 0, // 1125, 36
    0x00, 0xE1, 0x00, 0x01, 0x00, 0x2D, 0x00, 0x02, 0, 0, 0, 0, // 225, 22.5
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 188-199
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
};

CLlsp& CLlsp::shared()
{
    static CLlsp page;
    return page;
}

CCDLabelFlashIODriver& CLlsp::getLFDriveIO()
{
    return CCDLabelFlashIODriver::shared();
}

CLlsp::CLlsp() = default;

// The list must hold at least pageLength bytes. It replaces the whole image, unsent changes
// included, and opens the way for SetLLSPageInfomation().
void CLlsp::setData(const uint8_t* list)
{
    std::memcpy(mList, list, pageLength);
    mRead = true;
}

bool CLlsp::GetLLSPageInfomation()
{
    // Read into a buffer of its own, so that failed attempts leave the present image untouched.
    uint8_t reply[pageLength];
    for (int attempt = 0; attempt < readAttempts; ++attempt) {
        if (getLFDriveIO().GetLLSModePage(reply)) {
            setData(reply);
            return true;
        }
    }
    return false;
}

bool CLlsp::SetLLSPageInfomation()
{
    // Without this check, values that never came from the drive could be written to it.
    if (!mRead) {
        qWarning().noquote() << "The label-writing page is not sent before it was read from the drive";
        return false;
    }
    // The setters change only the image in memory; this call passes all of their changes to the
    // drive at once.
    return getLFDriveIO().SetLLSModePage(mList);
}

unsigned CLlsp::word(int offset) const
{
    // High byte first: 0x1E, 0xC3 gives 30 x 256 + 195 = 7875.
    return unsigned(mList[offset]) << 8 | mList[offset + 1];
}

void CLlsp::setWord(int offset, unsigned value)
{
    mList[offset] = uint8_t(value >> 8);
    mList[offset + 1] = uint8_t(value);
}

double CLlsp::fraction(int offset) const
{
    // A zero denominator gives 0.0 instead of a division by zero; 189 over 4 gives 47.25.
    const unsigned denominator = word(offset + 2);
    return denominator ? double(word(offset)) / denominator : 0.0;
}

// Works in hundredths and reduces by the common divisor: 47.25 becomes 4725 over 100, the divisor
// is 25, and the result is 189 over 4. On false the outputs are left alone.
bool CLlsp::CalcIrreduciblefraction(double value, unsigned* numerator, unsigned* denominator)
{
    // Truncated, not rounded, so digits beyond the hundredths are lost.
    const double hundredfold = std::trunc(100.0 * value);
    // The negated comparison also catches NaN. The range has to be checked before the cast, which
    // is undefined for values that do not fit.
    if (!(hundredfold >= 0.0) || hundredfold > 65535.0 * 100.0)
        return false;
    const auto n = static_cast<unsigned long>(hundredfold);
    // For 0 the divisor is 100, which gives 0 over 1.
    const unsigned long divisor = std::gcd(n, 100UL);
    const unsigned long num = divisor ? n / divisor : 0;
    const unsigned long den = divisor ? 100 / divisor : 1;
    // A value within the range may still not fit once reduced: 20000.25 becomes 80001 over 4 and
    // is refused.
    if (num > 0xFFFF || den > 0xFFFF)
        return false;
    *numerator = unsigned(num);
    *denominator = unsigned(den);
    return true;
}

bool CLlsp::setFraction(int offset, double value, int pairByte, int pairShift, const char* field)
{
    unsigned numerator = 0, denominator = 1;
    // Checked before anything is stored, so a refused value leaves both the fraction and its
    // switch as they were.
    if (!CalcIrreduciblefraction(value, &numerator, &denominator)) {
        qWarning().noquote() << "The label-writing page's" << field << "cannot hold" << value;
        return false;
    }
    setWord(offset, numerator);
    setWord(offset + 2, denominator);
    // Storing a value also switches its field on; a caller wanting it off must disable it
    // afterwards.
    setPair(pairByte, pairShift, 1);
    return true;
}

bool CLlsp::pairEnabled(int byte, int shift) const
{
    // The switches are inverted: both bits clear means enabled, and either bit set means disabled.
    return ((mList[byte] >> shift) & 3) == 0;
}

void CLlsp::setPair(int byte, int shift, int enable)
{
    // Shift 2 gives the mask 0x0C, so enabling turns 0x0F into 0x03 and leaves the neighbouring
    // switches alone. Any argument other than 1 disables.
    const auto mask = uint8_t(3 << shift);
    mList[byte] = enable == 1 ? uint8_t(mList[byte] & ~mask) : uint8_t(mList[byte] | mask);
}

int CLlsp::GetSpindleModeNumber() const
{
    return mList[oModeCount] & 7;
}

// The outputs get the default speed and factor first, so they are usable even on false. If only
// the factor's denominator is zero, the result is false but the speed is already the record's own.
bool CLlsp::GetSpindleModeParam(int i, double* rev, double* factor) const
{
    *rev = defaultModeRev;
    *factor = defaultModeFactor;
    if (i < 0 || i >= spindleModeRecords)
        return false;
    const int record = oModeRecords + modeRecordLength * i;
    if (!word(record + 2))
        return false;
    *rev = fraction(record);
    if (!word(record + 6))
        return false;
    *factor = fraction(record + 4);
    return true;
}

unsigned CLlsp::GetModeRev(int i) const
{
    if (i < 0 || i >= spindleModeRecords)
        return 0;
    return word(oModeRecords + modeRecordLength * i + 8);
}

// Finds the record whose speed and factor match the current ones. The last record is not compared,
// and 0 is returned both for record 0 and for no match.
int CLlsp::GetRotEncSelect() const
{
    for (int i = 0; i < spindleModeRecords - 1; ++i) {
        const uint8_t* record = mList + oModeRecords + modeRecordLength * i;
        // Compares bytes, not values: 2 over 1 and 4 over 2 would count as different.
        if (std::memcmp(record, mList + oSpindleRev, 4) == 0 && std::memcmp(record + 4, mList + oEncMag, 4) == 0)
            return i;
    }
    return 0;
}

void CLlsp::SetRotEncSelect(unsigned short i)
{
    if (i >= spindleModeRecords)
        return;
    const uint8_t* record = mList + oModeRecords + modeRecordLength * i;
    // Copies the stored fractions byte for byte instead of recalculating them, which is what the
    // comparison in GetRotEncSelect() relies on.
    std::memcpy(mList + oSpindleRev, record, 4);
    std::memcpy(mList + oEncMag, record + 4, 4);
    // Enables speed and factor together by clearing bits 4 to 7; the sled and swing switches keep
    // their state.
    mList[oSpeedEnables] &= 0x0F;
}

void CLlsp::SetWriteSelect(char on)
{
    mList[oWriteSelect] = on == 1 ? 1 : 0;
}

unsigned CLlsp::GetOverWriteNum() const { return word(oOverWrite); }
void CLlsp::SetOverWriteNum(unsigned short count) { setWord(oOverWrite, count); }
unsigned CLlsp::GetBytePerWrite() const { return word(oBytePerWrite); }
double CLlsp::GetSledRes() const { return fraction(oSledRes); }
unsigned CLlsp::GetSledDiv() const { return word(oSledDiv); }
unsigned CLlsp::GetSledDiv_Def() const { return word(oSledDivDefault); }
bool CLlsp::GetEnableSledDiv() const { return pairEnabled(oSpeedEnables, 2); }
void CLlsp::SetEnableSledDiv(int enable) { setPair(oSpeedEnables, 2, enable); }

void CLlsp::SetSledDiv(unsigned short division)
{
    setWord(oSledDiv, division);
    // As with the fractions, setting the division also enables it.
    setPair(oSpeedEnables, 2, 1);
}

bool CLlsp::GetEven() const { return (mList[oGradation] & 3) == evenScheme; }

void CLlsp::SetEven(int even)
{
    // Replaces only the two scheme bits, so the negative flag in bit 2 survives. Any argument
    // other than 1 selects the uneven scheme.
    mList[oGradation] = uint8_t((mList[oGradation] & ~3) | (even == 1 ? evenScheme : unevenScheme));
}

bool CLlsp::GetNega() const { return mList[oGradation] & 4; }

void CLlsp::SetNega(int negative)
{
    mList[oGradation] = uint8_t(negative == 1 ? mList[oGradation] | 4 : mList[oGradation] & ~4);
}

unsigned CLlsp::GetLdType() const { return mList[oLdType] & 0x0F; }
// Only the low four bits of the type are kept, and the upper half of the byte is preserved.
void CLlsp::SetLdType(unsigned type) { mList[oLdType] = uint8_t((mList[oLdType] & 0xF0) | (type & 0x0F)); }
// Stored in thousandths: a word of 1500 reads as 1.5.
double CLlsp::GetTrackPicth() const { return word(oTrackPitch) / 1000.0; }
double CLlsp::GetLinerVelocity() const { return word(oLinearVelocity) / 1000.0; }

double CLlsp::GetReadPower() const { return fraction(oReadPower); }
bool CLlsp::SetReadPower(double value) { return setFraction(oReadPower, value, oPowerEnables, 4, "read power"); }
double CLlsp::GetBottomPower() const { return fraction(oBottomPower); }
bool CLlsp::SetBottomPower(double value) { return setFraction(oBottomPower, value, oPowerEnables, 2, "bottom power"); }
double CLlsp::GetPeakPower() const { return fraction(oPeakPower); }
bool CLlsp::SetPeakPower(double value) { return setFraction(oPeakPower, value, oPowerEnables, 0, "peak power"); }
double CLlsp::GetSpindleRev() const { return fraction(oSpindleRev); }
bool CLlsp::SetSpindleRev(double value) { return setFraction(oSpindleRev, value, oSpeedEnables, 6, "rotation speed"); }
double CLlsp::GetEncMag() const { return fraction(oEncMag); }
bool CLlsp::SetEncMag(double value) { return setFraction(oEncMag, value, oSpeedEnables, 4, "speed factor"); }
double CLlsp::GetSwingFreq() const { return fraction(oSwingFreq); }
bool CLlsp::SetSwingFreq(double value) { return setFraction(oSwingFreq, value, oSpeedEnables, 0, "swing frequency"); }
double CLlsp::GetSwingAmp() const { return fraction(oSwingAmp); }
bool CLlsp::SetSwingAmp(double value) { return setFraction(oSwingAmp, value, oSwingEnables, 6, "swing amplitude"); }
bool CLlsp::GetEnableRPower() const { return pairEnabled(oPowerEnables, 4); }
void CLlsp::SetEnableRPower(int enable) { setPair(oPowerEnables, 4, enable); }
bool CLlsp::GetEnableBPower() const { return pairEnabled(oPowerEnables, 2); }
void CLlsp::SetEnableBPower(int enable) { setPair(oPowerEnables, 2, enable); }
bool CLlsp::GetEnablePPower() const { return pairEnabled(oPowerEnables, 0); }
void CLlsp::SetEnablePPower(int enable) { setPair(oPowerEnables, 0, enable); }
bool CLlsp::GetEnableSwFRQ() const { return pairEnabled(oSpeedEnables, 0); }
void CLlsp::SetEnableSwFRQ(int enable) { setPair(oSpeedEnables, 0, enable); }
// Below 64 means bits 6 and 7 are both clear, the same test pairEnabled() makes for a shift of 6.
bool CLlsp::GetEnableSwAMP() const { return mList[oSwingEnables] < 64; }
void CLlsp::SetEnableSwAMP(int enable) { setPair(oSwingEnables, 6, enable); }
