// The label-writing mode page image: the default page's fields, the
// fraction and bit setters, and reading and sending through the driver.
#include "support/SimulatedDrive.h"
#include "support/TestSupport.h"

#include "print/CCDLabelFlashIODriver.h"
#include "print/CLlsp.h"

#include <gtest/gtest.h>

namespace {

CLlsp defaultPage()
{
    CLlsp page;
    page.setData(LLSPdefault);
    return page;
}

// The bytes are copied, so a result taken before a setter call can be compared with the page after
// it. Offset plus count must stay within the 200 bytes of the page.
QByteArray bytes(const CLlsp& page, int offset, int count)
{
    return QByteArray(reinterpret_cast<const char*>(page.data()) + offset, count);
}

} // namespace

TEST(LabelflashModePage, TheDefaultPageReadsBack)
{
    const CLlsp page = defaultPage();
    EXPECT_EQ(page.GetPageCode(), 0x2D);
    EXPECT_EQ(page.GetSpindleModeNumber(), 7);
    EXPECT_EQ(page.GetRotEncSelect(), 1);
    double rev = 0, factor = 0;
    EXPECT_TRUE(page.GetSpindleModeParam(1, &rev, &factor));
    EXPECT_EQ(rev, 7875.0);
    EXPECT_EQ(factor, 47.25);
    EXPECT_TRUE(page.GetSpindleModeParam(6, &rev, &factor));
    EXPECT_EQ(factor, 22.5);
    EXPECT_EQ(page.GetSledRes(), 95.0);
    EXPECT_FALSE(page.GetEnableSledDiv());
    EXPECT_EQ(page.GetSledDiv_Def(), 8u);
    EXPECT_EQ(page.GetBytePerWrite(), 214u);
    EXPECT_EQ(page.GetOverWriteNum(), 16u);
    EXPECT_TRUE(page.GetEven());
    EXPECT_FALSE(page.GetNega());
    EXPECT_EQ(page.GetReadPower(), 1.4);
    EXPECT_EQ(page.GetPeakPower(), 42.0);
    EXPECT_FALSE(page.GetEnableRPower());
    EXPECT_FALSE(page.GetEnableSwAMP());
    EXPECT_TRUE(page.GetDRPP());
    EXPECT_EQ(page.GetLdType(), 1u);
    // The page has modes 0 to 6. Outside them the call answers false yet fills both outputs with
    // 4500 and 45, which is why they are set to 0 first.
    for (int mode : { 7, 8, -1 }) {
        rev = factor = 0;
        EXPECT_FALSE(page.GetSpindleModeParam(mode, &rev, &factor)) << mode;
        EXPECT_EQ(rev, 4500.0);
        EXPECT_EQ(factor, 45.0);
    }
}

TEST(LabelflashModePage, SettersWriteReducedFractionsAndKeepOtherBits)
{
    CLlsp page = defaultPage();
    struct Case {
        bool (CLlsp::*set)(double);
        double value;
        int offset;
        const char* stored;
    };
    // Each stored value is a reduced fraction, a 16-bit numerator and denominator with the high
    // byte first: 47.25 is 189/4, so 00bd and 0004. In a double, 0.29 × 100 falls just under 29,
    // which leaves 28/100, reduced to 7/25.
    const Case cases[] = {
        { &CLlsp::SetReadPower, 1.4, 28, "00070005" },
        { &CLlsp::SetEncMag, 47.25, 50, "00bd0004" },
        { &CLlsp::SetPeakPower, 42, 36, "002a0001" },
        { &CLlsp::SetSpindleRev, 7875, 44, "1ec30001" },
        { &CLlsp::SetBottomPower, 0.29, 32, "00070019" }, // 28/100 once truncated
    };
    for (const Case& c : cases) {
        EXPECT_TRUE((page.*c.set)(c.value)) << c.value;
        EXPECT_EQ(bytes(page, c.offset, 4).toHex(), QByteArray(c.stored)) << c.value;
    }
    // Setting a power enables it; the other pairs of the byte stay.
    EXPECT_TRUE(page.GetEnableRPower());
    EXPECT_TRUE(page.GetEnablePPower());
    EXPECT_EQ(page.data()[13] & 0xC0, 0x40);

    // A numerator beyond 16 bits is refused and logged; nothing changes.
    const QByteArray before = bytes(page, 0, 200);
    {
        TestSupport::LogCapture log;
        // 70000 alone is above 65535, the largest 16-bit numerator.
        EXPECT_FALSE(page.SetSpindleRev(70000.01));
        EXPECT_TRUE(log.contains(QStringLiteral("cannot hold")));
    }
    EXPECT_EQ(bytes(page, 0, 200), before);

    uint8_t list[200];
    std::memcpy(list, LLSPdefault, 200);
    // The even flag is the lowest pair of bits, 10 for on and 01 for off, so 0xFE becomes 0xFD and
    // back while the six upper bits stay.
    list[19] = 0xFE;
    list[11] = 0xA0;
    page.setData(list);
    page.SetEven(0);
    EXPECT_EQ(page.data()[19], 0xFD);
    page.SetEven(1);
    EXPECT_EQ(page.data()[19], 0xFE);
    // Only the low four bits are taken: 0x1F goes in as F, and the A above it stays.
    page.SetLdType(0x1F);
    EXPECT_EQ(page.data()[11], 0xAF);
    page.SetNega(1);
    EXPECT_TRUE(page.GetNega());
    page.SetWriteSelect(1);
    EXPECT_EQ(page.data()[16], 1);
    // A value of 5 is stored as 0, so it also replaces the 1 set before.
    page.SetWriteSelect(5);
    EXPECT_EQ(page.data()[16], 0);
}

TEST(LabelflashModePage, SpeedSelectionByRecord)
{
    CLlsp page = defaultPage();
    page.SetRotEncSelect(3);
    EXPECT_EQ(page.GetRotEncSelect(), 3);
    EXPECT_EQ(bytes(page, 44, 4).toHex(), QByteArray("11940001"));
    EXPECT_EQ(page.data()[14] & 0xF0, 0);
    // An index outside 0 to 7 touches nothing.
    const QByteArray before = bytes(page, 0, 200);
    page.SetRotEncSelect(8);
    EXPECT_EQ(bytes(page, 0, 200), before);
    // Record 7 (all zero) is never matched, and neither is a speed of no record.
    page.SetRotEncSelect(7);
    // The selection is found by comparing the current speed with the records, so the answer 0
    // stands both for record 0 and for no match.
    EXPECT_EQ(page.GetRotEncSelect(), 0);
    page.SetSpindleRev(1234);
    EXPECT_EQ(page.GetRotEncSelect(), 0);
}

TEST(LabelflashModePage, ReadingTriesThreeTimesAndSendingNeedsAReadPage)
{
    SimulatedDrives drives;
    SimulatedDrive& drive = drives.add(QStringLiteral("sr0"));
    CCDLabelFlashIODriver& driver = CLlsp::getLFDriveIO();
    ASSERT_EQ(driver.InitializeScsi().size(), 1);
    driver.SelectDrive(0);

    CLlsp page;
    drive.forget();
    // A page that was never read or filled is not sent: the call fails before any command leaves.
    EXPECT_FALSE(page.SetLLSPageInfomation());
    EXPECT_TRUE(drive.cdbs().empty());
    // Two failures and a success use up the three tries. With the counter at 3 further down, each
    // try fails and the page is left alone.
    int failures = 2;
    drive.answer = [&](const SimulatedDrive::Received& command) -> std::optional<SimulatedDrive::Reply> {
        if (uint8_t(command.cdb[0]) == 0x5A && failures-- > 0)
            return SimulatedDrive::Reply::check(2, 0x04, 0x01);
        return std::nullopt;
    };
    drive.forget();
    EXPECT_TRUE(page.GetLLSPageInfomation());
    EXPECT_EQ(drive.cdbs().size(), 3u);
    EXPECT_EQ(page.GetOverWriteNum(), 16u);

    page.SetOverWriteNum(14);
    failures = 3;
    drive.forget();
    EXPECT_FALSE(page.GetLLSPageInfomation());
    EXPECT_EQ(drive.cdbs().size(), 3u);
    EXPECT_EQ(page.GetOverWriteNum(), 14u); // the old contents stay

    // After the failed read the page can still be sent: its earlier contents go out with the
    // changed overwrite count, which lands in byte 85.
    EXPECT_TRUE(page.SetLLSPageInfomation());
    EXPECT_EQ(uint8_t(drive.modePage[85]), 14);
    // The driver is shared and outlives this test, so it has to let go of the drives before they
    // are destroyed.
    driver.Clear();
}
