#pragma once

// The in-memory image of a Labelflash drive's label-writing mode page (page
// 0x2D, a 200-byte MODE SENSE(10)/MODE SELECT(10) parameter list with its
// 8-byte header) and its typed fields: laser powers, spindle modes,
// sled step, overwrite count, gradation scheme and the switch that puts
// the drive into label writing. One image serves the process (`shared()`);
// it reads and sends the page through the process's drive driver.
//
// Offsets are those of the parameter list; numbers are big-endian. A
// fraction is a 16-bit numerator and a 16-bit denominator (0.0 for a zero
// denominator). An enable pair is two bits, both 0 when the drive is to use
// the page's value, both 1 when it is to use its own.

#include <cstdint>

class CCDLabelFlashIODriver;

// The page the driver starts from: the drive's default label-writing page.
extern const uint8_t LLSPdefault[200];

class CLlsp {
public:
    static constexpr int pageLength = 200;
    static constexpr uint8_t labelWritingPage = 0x2D;
    static constexpr int spindleModeRecords = 8;

    static CLlsp& shared();
    static CCDLabelFlashIODriver& getLFDriveIO();

    CLlsp();

    uint8_t GetPageCode() const { return mPageCode; }
    void SetPageCode(uint8_t code) { mPageCode = code; }
    // The parameter list as it stands.
    const uint8_t* data() const { return mList; }
    // Puts a parameter list in place as if read from a drive (tests, and
    // the reading below).
    void setData(const uint8_t* list);

    // ---- Transfer through the driver's selected drive ----
    // Reads the page, up to three attempts in a row; false when all fail
    // (the image then keeps its previous contents).
    bool GetLLSPageInfomation();
    // Sends the list as it stands; false when the drive refused it, and
    // false without sending anything before a page was ever read.
    bool SetLLSPageInfomation();
    bool hasBeenRead() const { return mRead; }

    // ---- Spindle modes ----
    int GetSpindleModeNumber() const;
    // Rotation speed (rpm) and speed factor of record i: 4500.0 and 45.0
    // and false for i > 7 or a zero denominator.
    bool GetSpindleModeParam(int i, double* rev, double* factor) const;
    unsigned GetModeRev(int i) const;
    // The first of records 0 to 6 equal to the current speed; 0 for none.
    int GetRotEncSelect() const;
    // Makes record i the current speed (both enable pairs on); an index
    // outside 0 to 7 changes nothing.
    void SetRotEncSelect(unsigned short i);

    // ---- Print settings ----
    void SetWriteSelect(char on);
    int GetWriteSelect() const { return mList[16]; }
    unsigned GetOverWriteNum() const;
    void SetOverWriteNum(unsigned short count);
    unsigned GetBytePerWrite() const;
    double GetSledRes() const;
    unsigned GetSledDiv() const;
    void SetSledDiv(unsigned short division);
    unsigned GetSledDiv_Def() const;
    bool GetEnableSledDiv() const;
    void SetEnableSledDiv(int enable);
    bool GetEven() const;
    void SetEven(int even);
    bool GetNega() const;
    void SetNega(int negative);
    unsigned GetLdType() const;
    void SetLdType(unsigned type);
    int GetDSIDE() const { return mList[17]; }
    bool GetDRPP() const { return ((mList[15] >> 4) & 3) == 3; }
    bool GetRPOSD() const { return ((mList[15] >> 2) & 3) == 3; }
    bool GetCRPV() const { return (mList[15] & 3) == 3; }
    double GetTrackPicth() const;
    double GetLinerVelocity() const;

    // ---- Laser and swing values (fractions) and their enable pairs ----
    double GetReadPower() const;
    bool SetReadPower(double value);
    double GetBottomPower() const;
    bool SetBottomPower(double value);
    double GetPeakPower() const;
    bool SetPeakPower(double value);
    double GetSpindleRev() const;
    bool SetSpindleRev(double value);
    double GetEncMag() const;
    bool SetEncMag(double value);
    double GetSwingFreq() const;
    bool SetSwingFreq(double value);
    double GetSwingAmp() const;
    bool SetSwingAmp(double value);
    bool GetEnableRPower() const;
    void SetEnableRPower(int enable);
    bool GetEnableBPower() const;
    void SetEnableBPower(int enable);
    bool GetEnablePPower() const;
    void SetEnablePPower(int enable);
    bool GetEnableSwFRQ() const;
    void SetEnableSwFRQ(int enable);
    bool GetEnableSwAMP() const;
    void SetEnableSwAMP(int enable);

    // n / 100 in lowest terms, n = 100 × value truncated; false (nothing
    // written) when the numerator or denominator does not fit 16 bits.
    static bool CalcIrreduciblefraction(double value, unsigned* numerator, unsigned* denominator);

private:
    unsigned word(int offset) const;
    void setWord(int offset, unsigned value);
    double fraction(int offset) const;
    // Writes the fraction and enables its pair (byte, shift); false when
    // refused.
    bool setFraction(int offset, double value, int pairByte, int pairShift, const char* field);
    bool pairEnabled(int byte, int shift) const;
    void setPair(int byte, int shift, int enable);

    uint8_t mPageCode = labelWritingPage;
    uint8_t mList[pageLength] = {};
    bool mRead = false;
};
