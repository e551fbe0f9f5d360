// The Labelflash drive driver on simulated drives behind the real Linux
// transport: the command blocks as the sg driver receives them, the search,
// the selection, unmounting, the decoding of replies, the write retries and
// the sense line.
#include "LabelflashTestSupport.h"
#include "support/SimulatedDrive.h"
#include "support/TestSupport.h"

#include "print/CCDLabelFlashIODriver.h"
#include "print/CLlsp.h"
#include "print/LabelflashSenseTexts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <scsi/sg.h>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

class LabelflashDriverTest : public ::testing::Test {
protected:
    // The driver is one shared object, so drives it still holds would carry over into the next
    // test. Clear also has to come before the simulated drives are destroyed, which happens with
    // the fixture, after TearDown.
    void TearDown() override { driver().Clear(); }
    static CCDLabelFlashIODriver& driver() { return CLlsp::getLFDriveIO(); }
    // One Labelflash drive found and selected, its commands so far forgotten.
    SimulatedDrive& selectedDrive()
    {
        SimulatedDrive& drive = drives.add(QStringLiteral("sr0"));
        EXPECT_EQ(driver().InitializeScsi().size(), 1);
        EXPECT_EQ(driver().SelectDrive(0), 0);
        // The search and the selection send commands of their own, dropped here so that a test's
        // received list starts with its first command.
        drive.forget();
        return drive;
    }
    SimulatedDrives drives;
};

// A table of contents of one track whose lead-out starts at the address.
QByteArray tableOfContents(uint32_t leadOut, int lastTrack = 1, int descriptors = 2)
{
    QByteArray toc(4 + 8 * descriptors, '\0');
    // The length field does not count its own two bytes: with two descriptors the reply is 20
    // bytes long and says 18.
    toc[1] = char(toc.size() - 2);
    toc[2] = 1;
    toc[3] = char(lastTrack);
    // The lead-out is the last descriptor and its address fills that descriptor's bytes 4 to 7,
    // high byte first: with two descriptors it starts at 4 + 8 + 4 = 16.
    const int at = 8 + 8 * (descriptors - 1);
    for (int i = 0; i < 4; ++i)
        toc[at + i] = char(leadOut >> (24 - 8 * i));
    return toc;
}

} // namespace

TEST_F(LabelflashDriverTest, EveryCommandReachesTheDriveAsItsHeader)
{
    // Eight driver calls give nine commands in the order of the table below, since opening the
    // tray sends two: 1E allows the medium to be removed, then 1B ejects it. A call moved or added
    // here needs the same change in the table.
    SimulatedDrive& drive = selectedDrive();
    drive.toc = tableOfContents(0);
    CCDLabelFlashIODriver::RETCD result;
    EXPECT_FALSE(driver().GetInquiry().isNull());
    EXPECT_TRUE(driver().TestUnitReady());
    uint8_t page[200];
    EXPECT_EQ(driver().GetLLSModePage(page), 1);
    EXPECT_TRUE(driver().SetLLSModePage(LLSPdefault));
    EXPECT_NE(driver().ReadTocLength(0, 0, 4, 17), 0u);
    EXPECT_EQ(driver().GetConfiguration(), 0x1B);
    // 22032 is 9 sectors of 2448 bytes, and 236944 is 0x039D90, which shows in the command as 03
    // 9D 90.
    EXPECT_TRUE(driver().WriteData(236944, 22032, 9, result));
    driver().OpenTray();

    struct Expected {
        const char* cdb;
        int direction;
        uint32_t length;
        uint32_t timeout;
    };
    const Expected expected[] = {
        { "12 00 00 00 24 00", SG_DXFER_FROM_DEV, 36, 10000 },
        { "00 00 00 00 00 00", SG_DXFER_NONE, 0, 5000 },
        { "5A 00 2D 00 00 00 00 00 C8 00", SG_DXFER_FROM_DEV, 200, 10000 },
        { "55 10 00 00 00 00 00 00 C8 00", SG_DXFER_TO_DEV, 200, 10000 },
        { "43 00 00 00 00 00 00 00 04 00", SG_DXFER_FROM_DEV, 4, 10000 },
        { "46 00 00 00 00 00 00 00 08 00", SG_DXFER_FROM_DEV, 8, 10000 },
        { "AA 00 00 03 9D 90 00 00 00 09 00 00", SG_DXFER_TO_DEV, 22032, 10000 },
        { "1E 00 00 00 00 00", SG_DXFER_NONE, 0, 5000 },
        { "1B 00 00 00 02 00", SG_DXFER_NONE, 0, 5000 },
    };
    const std::vector<SimulatedDrive::Received> received = drive.received();
    ASSERT_EQ(received.size(), std::size(expected));
    for (size_t i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(expected[i].cdb);
        EXPECT_EQ(received[i].cdb, hex(expected[i].cdb));
        EXPECT_EQ(received[i].direction, expected[i].direction);
        EXPECT_EQ(received[i].length, expected[i].length);
        EXPECT_EQ(received[i].timeout, expected[i].timeout);
        EXPECT_EQ(received[i].senseRoom, 18);
    }
    EXPECT_EQ(received[3].data, QByteArray(reinterpret_cast<const char*>(LLSPdefault), 200));
}

TEST_F(LabelflashDriverTest, WithoutDrivesEveryCommandFails)
{
    // Neither name is taken for an optical drive, so the list stays empty and each command below
    // has to answer with its failure value.
    drives.extraEntries = { QStringLiteral("sda"), QStringLiteral("loop0") };
    EXPECT_TRUE(driver().InitializeScsi().isEmpty());
    // An index outside the list is answered with the size of the list, 0 here; in the search test,
    // index 5 answers 2 with two drives held.
    EXPECT_EQ(driver().SelectDrive(0), 0);
    CCDLabelFlashIODriver::RETCD result;
    uint8_t page[200];
    EXPECT_TRUE(driver().GetInquiry().isNull());
    EXPECT_FALSE(driver().TestUnitReady());
    EXPECT_EQ(driver().GetLLSModePage(page), 0);
    EXPECT_FALSE(driver().SetLLSModePage(LLSPdefault));
    EXPECT_EQ(driver().ReadTocLength(0, 0, 4, 17), 0u);
    EXPECT_EQ(driver().ReadToc(0, 0, 12, 17), -1.0);
    EXPECT_EQ(driver().GetConfiguration(), -1);
    EXPECT_EQ(driver().GetNumberOfLastTrack(), -1);
    EXPECT_FALSE(driver().WriteData(0, 2448, 1, result));
}

TEST_F(LabelflashDriverTest, TheSearchKeepsOnlyLabelflashDrivesItCanHold)
{
    SimulatedDrive& plain = drives.add(QStringLiteral("sr0"));
    plain.answersModePage = false; // a DVD writer without label writing
    SimulatedDrive& first = drives.add(QStringLiteral("sr1"));
    // The vendor field has 8 characters and the product field 16. The name expected below takes
    // the vendor only up to its first space, ABC, but the product with its padding.
    first.setIdentification("ABC DEF ", "123456789       ");
    SimulatedDrive& held = drives.add(QStringLiteral("sr2"));
    held.heldElsewhere = true; // mounted or used by another program
    drives.addRegularFile(QStringLiteral("sr3"));
    SimulatedDrive& second = drives.add(QStringLiteral("sr10"));
    drives.extraEntries = { QStringLiteral("sda"), QStringLiteral("sda1") };

    const QList<QVariantMap> list = driver().InitializeScsi();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].value(QStringLiteral("User Name")).toString(), QStringLiteral("ABC 123456789       "));
    EXPECT_EQ(list[0].value(QStringLiteral("System Name")).toString(), QString());
    EXPECT_EQ(list[1].value(QStringLiteral("User Name")).toString(), QStringLiteral("TESSA LF DRIVE 1      "));
    // Rejected drives are closed again; accepted ones stay open exclusively.
    EXPECT_EQ(plain.openCount, 0);
    EXPECT_EQ(held.exclusiveOpens, 0);
    EXPECT_EQ(first.openCount, 1);
    EXPECT_EQ(second.openCount, 1);
    EXPECT_EQ(drives.drives[3]->openCount, 0);
    // An existing list is answered without a new search.
    first.forget();
    EXPECT_EQ(driver().InitializeScsi().size(), 2);
    EXPECT_TRUE(first.received().empty());

    EXPECT_EQ(driver().SelectDrive(1), 1);
    EXPECT_EQ(driver().SelectDrive(5), 2);
    second.forget();
    EXPECT_TRUE(driver().TestUnitReady());
    ASSERT_EQ(second.cdbs().size(), 1u);
    EXPECT_TRUE(first.received().empty());

    driver().Clear();
    EXPECT_EQ(first.openCount, 0);
    EXPECT_EQ(second.openCount, 0);
    EXPECT_FALSE(driver().TestUnitReady());
}

TEST_F(LabelflashDriverTest, OnARegularFileTheRealIoctlFails)
{
    QFile file(QDir::temp().filePath(QStringLiteral("not-a-drive")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    // This test bypasses the simulated drives: the ioctl goes to the kernel, which has no SG_IO
    // for a regular file.
    SgIoTransport real;
    const int handle = real.open(file.fileName(), false);
    ASSERT_GE(handle, 0);
    const uint8_t cdb[6] = {};
    DriveTransport::Command command;
    command.cdb = cdb;
    command.cdbLength = 6;
    command.timeoutMs = 5000;
    const DriveTransport::Result result = real.execute(handle, command);
    EXPECT_FALSE(result.success);
    // A status of -1 tells that the ioctl itself failed, as against a status byte answered by a
    // drive.
    EXPECT_EQ(result.status, -1);
    real.close(handle);
    file.remove();
}

TEST_F(LabelflashDriverTest, UnmountsOnlyTheDvdsOfLabelflashDrives)
{
    // Profile 0x11 is DVD-R, 0x1B DVD+R and 0x09 CD-R. sr2 falls out by its profile, while sr3 has
    // a DVD profile and falls out by the mode page it does not answer, so each condition is tried
    // by itself.
    SimulatedDrive& dvdMinusR = drives.add(QStringLiteral("sr0"));
    dvdMinusR.profile = 0x11;
    SimulatedDrive& dvdPlusR = drives.add(QStringLiteral("sr1"));
    dvdPlusR.profile = 0x1B;
    SimulatedDrive& cd = drives.add(QStringLiteral("sr2"));
    cd.profile = 0x09;
    SimulatedDrive& otherDrive = drives.add(QStringLiteral("sr3"));
    otherDrive.answersModePage = false;
    otherDrive.profile = 0x11;
    QFile fixture(TestSupport::fixture(QStringLiteral("labelflash/mountinfo")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    drives.mountInfo = fixture.readAll();
    ASSERT_FALSE(drives.mountInfo.isEmpty());

    EXPECT_TRUE(driver().UnmountDisk());
    EXPECT_EQ(drives.runs, QStringList({ QStringLiteral("udisksctl unmount -b /dev/sr0"),
                               QStringLiteral("udisksctl unmount -b /dev/sr1") }));
    // The drives were asked through a shared open and closed again.
    EXPECT_EQ(dvdMinusR.exclusiveOpens, 0);
    EXPECT_EQ(dvdMinusR.openCount, 0);
}

TEST_F(LabelflashDriverTest, TableOfContentsGivesTheFreeAreaRadius)
{
    SimulatedDrive& drive = selectedDrive();
    struct Case {
        QByteArray toc;
        int format;
        int profile;
        double radius;
    };
    // A format 2 reply of 12 bytes, so the length field says 10. Only byte 8 differs between the
    // two sides: 0x70 gives 1.0 and 0x01 gives -1.0.
    QByteArray labelSide(12, '\0');
    labelSide[1] = 10;
    labelSide[8] = char(0x70);
    QByteArray dataSide = labelSide;
    dataSide[8] = 0x01;
    // The profiles are decimal here: 17 is 0x11 and 27 is 0x1B. A last track of 5 would put the
    // lead-out descriptor at 4 + 5 × 8 = 44 in a reply of 20 bytes, so the answer is -1 and not a
    // radius.
    const Case cases[] = {
        { tableOfContents(0), 0, 17, 26.0 },
        { tableOfContents(0), 0, 27, 25.7 },
        // 2000000 is 00 1E 84 80: bytes of 0x80 and more are unsigned.
        { tableOfContents(2000000), 0, 17, 56.9 },
        // The last-track number points past the reply.
        { tableOfContents(0, 5), 0, 17, -1.0 },
        { labelSide, 2, 17, 1.0 },
        { dataSide, 2, 17, -1.0 },
        { tableOfContents(0), 1, 17, -1.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        drive.toc = c.toc;
        // The length is asked for first, with a 4-byte read, and then passed to the full read. It
        // includes the two length bytes themselves, so it equals the size of the whole reply.
        const unsigned length = driver().ReadTocLength(c.format, 0, 4, c.profile);
        EXPECT_EQ(length, unsigned(c.toc.size()));
        EXPECT_NEAR(driver().ReadToc(c.format, 0, int(length), c.profile), c.radius, 1e-9);
    }
    // From 57.5 mm on the margin is 0.5 (57.43 and 57.53 mm).
    EXPECT_NEAR(CCDLabelFlashIODriver::freeAreaRadius(2240000, 17), 59.5, 1e-9);
    // The lead-out lies further out, yet the radius comes out smaller, 59.1 after 59.5, because
    // the margin shrinks by more than the lead-out moved.
    EXPECT_NEAR(CCDLabelFlashIODriver::freeAreaRadius(2250000, 17), 59.1, 1e-9);
}

TEST_F(LabelflashDriverTest, WritesAreRepeatedWhileALongWriteIsInProgress)
{
    InstantClock clock;
    SimulatedDrive& drive = selectedDrive();
    // Counts down only on writes, as the opcode is tested first; two busy answers and the success
    // make the three commands checked below. The lambda holds the counter by reference, so a later
    // change takes effect without setting the answer again.
    int busyAnswers = 2;
    drive.answer = [&](const SimulatedDrive::Received& command) -> std::optional<SimulatedDrive::Reply> {
        if (uint8_t(command.cdb[0]) == 0xAA && busyAnswers-- > 0)
            return SimulatedDrive::Reply::check(2, 0x04, 0x08);
        return std::nullopt;
    };
    CCDLabelFlashIODriver::RETCD result;
    EXPECT_TRUE(driver().WriteData(0x1234567, 2448, 1, result));
    ASSERT_EQ(drive.cdbs().size(), 3u);
    // Only the low 24 bits of the address are sent.
    EXPECT_EQ(drive.cdbs()[0], hex("AA 00 00 23 45 67 00 00 00 01 00 00"));

    // A drive that stays busy gives up after a minute.
    drive.forget();
    // Far more busy answers than the driver can use up, so that only its time limit ends the
    // repeats.
    busyAnswers = 1 << 30;
    EXPECT_FALSE(driver().WriteData(0, 2448, 1, result));
    EXPECT_EQ(result.senseKey, 2);
    EXPECT_EQ(result.asc, 0x04);
    EXPECT_EQ(result.ascq, 0x08);
    // One try every 30 ms through 60000 ms is 2000 repeats after the first, 2001 commands in all.
    EXPECT_EQ(drive.cdbs().size(), size_t(60000 / 30 + 1));

    // Any other failure at once, with its sense.
    drive.answer = [](const SimulatedDrive::Received&) -> std::optional<SimulatedDrive::Reply> {
        return SimulatedDrive::Reply::check(3, 0x0C, 0x09);
    };
    drive.forget();
    EXPECT_FALSE(driver().WriteData(0, 2448, 1, result));
    EXPECT_EQ(drive.cdbs().size(), 1u);
    EXPECT_EQ(result.senseKey, 3);
    EXPECT_EQ(result.asc, 0x0C);
}

TEST(LabelflashSenseLine, NamesCommandKeyAndDescription)
{
    EXPECT_EQ(CCDLabelFlashIODriver::senseString(0x1B, 2, 0x3A, 0x00, false),
        QStringLiteral("Stop Unit Not Ready, Medium not present"));
    // For ASC 0x40 the ASCQ is put into the text as a number, here $81; the queue tag of 0x4D
    // below works the same way.
    EXPECT_TRUE(CCDLabelFlashIODriver::senseString(0x1B, 4, 0x40, 0x81, false)
                    .endsWith(QStringLiteral("Hardware Error, Diagnostic failure on component $81")));
    EXPECT_EQ(CCDLabelFlashIODriver::senseString(0xAA, 3, 0x0C, 0x09, true),
        QStringLiteral("Key: $03, ASC: $0c, ASCQ: $09  Write (12) Medium Error, Write error - loss of streaming"));
    // With nothing known, the line is a fixed text that keeps its comma and has no description
    // after it.
    EXPECT_EQ(CCDLabelFlashIODriver::senseString(0x99, 15, 0x99, 0x99, false), QStringLiteral("Unknown Sense Code, "));
    EXPECT_EQ(LabelflashSenseTexts::description(0x4D, 0x05), QStringLiteral("Tagged overlapped commands, queue tag = $05"));
}

// Every description agrees, case aside, with sg3-utils' decoder.
TEST(LabelflashSenseLine, DescriptionsAgreeWithSgDecodeSense)
{
    int count = 0;
    const LabelflashSenseTexts::Entry* table = LabelflashSenseTexts::table(&count);
    ASSERT_GT(count, 391);
    // Four shells decode a quarter each, into files read back in order.
    QTemporaryDir folder;
    constexpr int shells = 4;
    QString script;
    for (int part = 0; part < shells; ++part) {
        script += QStringLiteral("(\n");
        // Each entry becomes fixed-format sense data of 14 bytes, with key 2 in byte 2 and the ASC
        // and ASCQ in bytes 12 and 13. The bounds part × count / shells meet without gap or
        // overlap even when count is no multiple of four: 393 entries split at 98, 196 and 294.
        for (int i = part * count / shells; i < (part + 1) * count / shells; ++i)
            script += QString::asprintf("sg_decode_sense 70 00 02 00 00 00 00 0a 00 00 00 00 %02x %02x\n", table[i].asc, table[i].ascq);
        script += QStringLiteral(") > '%1/%2' &\n").arg(folder.path()).arg(part);
    }
    // The wait keeps the files from being read while a shell is still writing them. The loop names
    // parts 0 to 3 by hand, so a change of the number of shells has to be made here too.
    script += QStringLiteral("wait\nfor part in 0 1 2 3; do cat '%1'/$part; done\n").arg(folder.path());
    script += QStringLiteral("sg_decode_sense 70 00 02 00 00 00 00 0a 00 00 00 00 40 81\n");
    QProcess shell;
    shell.start(QStringLiteral("sh"), { QStringLiteral("-c"), script });
    ASSERT_TRUE(shell.waitForFinished(120000));
    QStringList decoded;
    for (const QString& line : QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Additional sense: ")))
            decoded << line.mid(18);
    // One more than the table, for the 40/81 line. The test stops here on any other count, as the
    // loop below pairs lines and entries by index.
    ASSERT_EQ(decoded.size(), count + 1);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(decoded[i].toLower(), QString::fromLatin1(table[i].text).toLower()) << table[i].asc << "/" << table[i].ascq;
    // The decoder writes the component as [0x81] where the driver's text has $81, so this one is
    // compared apart.
    EXPECT_EQ(decoded.last(), QStringLiteral("Diagnostic failure on component [0x81]"));
    for (const auto& pair : { std::pair { 0x3A, 0x00 }, std::pair { 0x04, 0x08 }, std::pair { 0x0C, 0x09 } })
        EXPECT_FALSE(LabelflashSenseTexts::description(pair.first, pair.second).isEmpty());
}
