// The CD-tray set-up of Epson printers: the page set-up by layout and
// printer, the user's presets file and the maker's preset library (a fake
// of its seven entry points).

#include "print/PrintTestSupport.h"

#include "kernel/foundation/PropertyList.h"
#include "kernel/foundation/UserDefaults.h"
#include "print/EpsonDirectPrinting.h"
#include "print/PrintSettings.h"
#include "print/PrinterCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace E = EpsonDirectPrinting;

namespace {

// This id serves twice: as the catalog entry's id and as the text the library log must show for
// PICPreset_PrinterSpecifies.
const QString kR1800Id = QStringLiteral("Epson Stylus Photo R1800 - CUPS+Gutenprint v5.3.4");
const QString kR800Id = QStringLiteral("Epson Stylus Photo R800 - CUPS+Gutenprint v5.3.4");
// The laser printer comes first, so taking Photo shows that the search looks at the ids and passes
// over a printer that is no tray model.
const QList<PrinterEntry> kPrinters { { QStringLiteral("Laser"), QStringLiteral("HP LaserJet 4"), false },
    { QStringLiteral("Photo"), kR1800Id, true } };

std::shared_ptr<CCDPaperFormat> trayLayout(bool directToDisc = true)
{
    // The page of 595 by 1000 differs from the 612 by 792 of the page set-up test, so the width
    // tells whether the page was taken over. The 297 and 283 are the disc's centre, from which the
    // sheet offset is worked out further down.
    auto layout = makeLayout(QStringLiteral("Epson Tray Type 2 (CD Tray)"), { 595, 1000 },
        { { 3, 297, 283, 340, 340 } }, directToDisc);
    // The maker is set even when directToDisc is false, so the test of such a layout turns on the
    // flag alone.
    layout->setManufacturer(E::trayMaker);
    return layout;
}

class EpsonDirectPrintingTest : public AppTest {
protected:
    // The printer source and the environment variables belong to the whole process, not to the
    // fixture, and would otherwise reach the next test.
    void TearDown() override
    {
        PrinterCatalog::setSource(nullptr);
        qunsetenv("TL_FAKE_PRESET_LOG");
        qunsetenv("TL_FAKE_PRESET_FAIL");
        AppTest::TearDown();
    }
    QString presetsPath() const { return QDir::home().filePath(E::presetsFile); }
    // Builds the nesting the code under test walks through: the last preset's name is stored at
    // the top, and that same name is the key of a dictionary whose settings hold the media number.
    void writePresets(const QString& last, int media)
    {
        QDir().mkpath(QFileInfo(presetsPath()).path());
        QVariantMap presets { { E::lastPresetKey, last } };
        presets.insert(last, QVariantMap { { E::presetSettingsKey, QVariantMap { { E::presetMediaKey, media } } } });
        ASSERT_TRUE(writePropertyListFile(presetsPath(), presets));
    }
    // A log that cannot be opened reads as an empty list, so a test can check that the library was
    // not called even when no log was ever written.
    QStringList calls() const
    {
        QFile log(path(QStringLiteral("calls.log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The log path must be the one calls() reads. Call this before setEpsonDirectPrintingSettings,
    // which finds the library through the user default.
    void useFakeLibrary()
    {
        qputenv("TL_FAKE_PRESET_LOG", QFile::encodeName(path(QStringLiteral("calls.log"))));
        UserDefaults::setObject(PrintSettings::epsonPresetLibraryKey, QStringLiteral(TL_FAKE_PRESET_LIBRARY));
    }
};

} // namespace

TEST_F(EpsonDirectPrintingTest, PageSetUpOnlyForTrayLayoutsOnTrayModels)
{
    CCDPrintInfo info = printInfoOfSize(612, 792);
    info.setPrinterName(QStringLiteral("Laser"));
    // Not direct to disc: nothing.
    E::setEpsonDirectPrintingPageSetup(info, trayLayout(false).get(), QString(), {}, true, kPrinters);
    EXPECT_EQ(info.printerName(), QStringLiteral("Laser"));
    EXPECT_FLOAT_EQ(info.paperSize().width, 612);
    // A chosen printer that is no tray model: not even the page size.
    E::setEpsonDirectPrintingPageSetup(info, trayLayout().get(), QStringLiteral("Laser"), {}, false, kPrinters);
    EXPECT_FLOAT_EQ(info.paperSize().width, 612);
    // The missing paper name is what tells this case from the next one, which also leaves the
    // width at 612.
    EXPECT_FALSE(info.dictionary().contains(E::paperNameKey));
    // Without a name the installed R1800 becomes the printer, selected in
    // the pop-up; the paper keeps its size without the flag.
    QString selected;
    // The info still names Laser from the case before; with an empty name passed in, the search
    // goes through the list and replaces it.
    E::setEpsonDirectPrintingPageSetup(
        info, trayLayout().get(), QString(), [&](const QString& n) { selected = n; }, false, kPrinters);
    EXPECT_EQ(info.printerName(), QStringLiteral("Photo"));
    EXPECT_EQ(selected, QStringLiteral("Photo"));
    EXPECT_EQ(info.dictionary().value(E::paperNameKey).toString(), QStringLiteral("A4 (CD/DVD)"));
    EXPECT_FLOAT_EQ(info.paperSize().width, 612);
    // With the flag the layout's page.
    E::setEpsonDirectPrintingPageSetup(info, trayLayout().get(), QString(), {}, true, kPrinters);
    EXPECT_FLOAT_EQ(info.paperSize().width, 595);
    EXPECT_FLOAT_EQ(info.paperSize().height, 1000);
    // An R800 gets its own paper name.
    CCDPrintInfo r800 = printInfoOfSize(612, 792);
    // The id is passed in small letters, so the model must be recognised whatever the case.
    E::setEpsonDirectPrintingPageSetup(r800, trayLayout().get(), QString(), {}, false,
        { { QStringLiteral("Old"), kR800Id.toLower(), false } });
    EXPECT_EQ(r800.dictionary().value(E::paperNameKey).toString(), QStringLiteral("A4 (Manual Feed)"));
    // No printers at all: nothing.
    CCDPrintInfo none = printInfoOfSize(612, 792);
    // The page flag is on here, so an unchanged width shows that an empty printer list ends the
    // set-up before the page is touched.
    E::setEpsonDirectPrintingPageSetup(none, trayLayout().get(), QString(), {}, true, {});
    EXPECT_FLOAT_EQ(none.paperSize().width, 612);
}

TEST_F(EpsonDirectPrintingTest, PrinterIdFromName)
{
    PrinterCatalog::setSource([] { return kPrinters; });
    EXPECT_EQ(PrinterCatalog::getPrinterIdFromPrinterName(QStringLiteral("Photo")), kR1800Id);
    // An unknown name and a null name both give an empty id, which callers can test without a
    // separate error.
    EXPECT_TRUE(PrinterCatalog::getPrinterIdFromPrinterName(QStringLiteral("Nobody")).isEmpty());
    EXPECT_TRUE(PrinterCatalog::getPrinterIdFromPrinterName(QString()).isEmpty());
}

TEST_F(EpsonDirectPrintingTest, PresetsFileWithTrayMediaStopsEverything)
{
    // The library is set up although no call is expected: an empty log then means it was passed
    // over, not that it was missing.
    useFakeLibrary();
    PrinterCatalog::setSource([] { return kPrinters; });
    // Media 76 counts as tray media and ends the set-up; the 11 of the next test does not.
    writePresets(QStringLiteral("My CD"), 76);
    // The raw bytes are compared, so even a rewrite with equal content would show if it changed
    // the file's form.
    const QByteArray before = [&] {
        QFile f(presetsPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    CCDPrintInfo info = printInfoOfSize(595, 1000);
    info.setPrinterName(QStringLiteral("Photo"));
    E::setEpsonDirectPrintingSettings(info, trayLayout().get());
    QFile after(presetsPath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_TRUE(calls().isEmpty());
    // Photo offers the CD slot, yet no job option is set: the early stop covers the queue's
    // options too.
    EXPECT_TRUE(info.jobOptions().isEmpty());
}

TEST_F(EpsonDirectPrintingTest, OtherPresetBecomesStandardAndTheLibraryIsCalledInOrder)
{
    useFakeLibrary();
    PrinterCatalog::setSource([] { return kPrinters; });
    writePresets(QStringLiteral("Glossy"), 11);
    CCDPrintInfo info = printInfoOfSize(595, 1000);
    info.setPrinterName(QStringLiteral("Photo"));
    E::setEpsonDirectPrintingSettings(info, trayLayout().get());
    QVariantMap presets;
    ASSERT_TRUE(readPropertyListFile(presetsPath(), &presets));
    EXPECT_EQ(presets.value(E::lastPresetKey).toString(), QStringLiteral("Standard"));
    // Comparing the whole list checks the order and also that nothing else was called. The printer
    // is given by the id the catalog holds for the name Photo, not by that name.
    EXPECT_EQ(calls(),
        (QStringList { "PICPreset_CreateInstance(800)", "PICPreset_PrinterSpecifies(" + kR1800Id + ")",
            "PICPreset_SelectPreset(-1,-1,-1,4,-1)", "PICPreset_GetPresetOfIndex(0)",
            "PICPreset_SetPresetOfIndex(0,1)", "PIC_GetPrintSessionData", "PIC_DisposeInstance" }));
    // The queue offers the CD slot: its page, the disc at the page's centre.
    EXPECT_EQ(info.jobOptions().value(E::inputSlotOption), QStringLiteral("CD"));
    // The slot's page is 329 wide, so its centre is 164.5. Moving the disc's centre from (297,
    // 283) there takes an offset of (-132.5, -118.5).
    EXPECT_FLOAT_EQ(info.paperSize().width, 329);
    EXPECT_FLOAT_EQ(info.sheetOffset().x, 164.5f - 297);
    EXPECT_FLOAT_EQ(info.sheetOffset().y, 164.5f - 283);
}

TEST_F(EpsonDirectPrintingTest, FailingCallsStopTheRestAndOnlyAnInstanceIsDisposed)
{
    useFakeLibrary();
    PrinterCatalog::setSource([] { return kPrinters; });
    // A damaged presets file is skipped.
    QDir().mkpath(QFileInfo(presetsPath()).path());
    QFile damaged(presetsPath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("<plist><dict><key>");
    damaged.close();
    CCDPrintInfo info = printInfoOfSize(595, 1000);
    info.setPrinterName(QStringLiteral("Photo"));
    // The failing call is itself logged. The preset and session calls after it are left out, but
    // the instance made earlier must still be disposed of.
    qputenv("TL_FAKE_PRESET_FAIL", "PICPreset_SelectPreset");
    E::setEpsonDirectPrintingSettings(info, trayLayout().get());
    EXPECT_EQ(calls(),
        (QStringList { "PICPreset_CreateInstance(800)", "PICPreset_PrinterSpecifies(" + kR1800Id + ")",
            "PICPreset_SelectPreset(-1,-1,-1,4,-1)", "PIC_DisposeInstance" }));
    // Without removing the log, the next check would also read the calls of the run before.
    QFile::remove(path(QStringLiteral("calls.log")));
    // When the creation itself fails there is no instance, so the dispose call must be missing as
    // well.
    qputenv("TL_FAKE_PRESET_FAIL", "PICPreset_CreateInstance");
    E::setEpsonDirectPrintingSettings(info, trayLayout().get());
    EXPECT_EQ(calls(), (QStringList { "PICPreset_CreateInstance(800)" }));
    // No printer name, or no library set: the library stays uncalled.
    QFile::remove(path(QStringLiteral("calls.log")));
    qunsetenv("TL_FAKE_PRESET_FAIL");
    // One check at the end covers two runs: this one lacks the printer name, and the later one has
    // the name but an empty library path.
    CCDPrintInfo unnamed = printInfoOfSize(595, 1000);
    E::setEpsonDirectPrintingSettings(unnamed, trayLayout().get());
    UserDefaults::setObject(PrintSettings::epsonPresetLibraryKey, QString());
    E::setEpsonDirectPrintingSettings(info, trayLayout().get());
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(EpsonDirectPrintingTest, WithoutTheCDSlotThePageStaysTheLayouts)
{
    // The id is the same as in the tests above and just the slot flag differs, so the unchanged
    // page comes from the missing slot.
    PrinterCatalog::setSource([] { return QList<PrinterEntry> { { QStringLiteral("Photo"), kR1800Id, false } }; });
    CCDPrintInfo info = printInfoOfSize(595, 1000);
    info.setPrinterName(QStringLiteral("Photo"));
    E::setEpsonDirectPrintingSettings(info, trayLayout().get());
    EXPECT_TRUE(info.jobOptions().isEmpty());
    EXPECT_FLOAT_EQ(info.paperSize().width, 595);
    EXPECT_FLOAT_EQ(info.sheetOffset().x, 0);
}
