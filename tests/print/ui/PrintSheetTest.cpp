// The print sheet and the print flow under the offscreen platform: the
// start by element and drives, the end codes, the controls by medium, bleed
// and resolution, the disc-labelling options and drives, the palette and
// the trash, calibration's label and the CD-tray hint.

#include "print/FakeLabelflash.h"
#include "print/PrintTestSupport.h"

#include "formats/CCDPaperFormatLookup.h"
#include "formats/CCDPaperFormats.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/PDFTools.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "platform/PasteboardTypes.h"
#include "print/PrintSettings.h"
#include "print/PrintSheetDevices.h"
#include "print/PrinterCatalog.h"
#include "print/ui/CCDDesignElementMatrix.h"
#include "print/ui/CCDLabelTrashView.h"
#include "print/ui/CCDPrintViewController.h"
#include "print/ui/CCDPrintingAlertController.h"
#include "print/ui/CCDPrintingView.h"
#include "print/ui/PrintFlow.h"
#include "print/ui/SheetRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QDrag>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

// Exercises the print sheet from the choice of its first layout to the job or burn it ends in,
// with fakes for the printers, drives, dialogs and alerts. A test puts elements into the document,
// opens the sheet through the print flow, sets controls and calls their handlers directly. Print
// or Cancel closes the sheet, but its result is handled when events run, so finish() comes before
// the checks. The flow, the device list and the settings are static, so the fixture installs its
// fakes before each test and closes open sheets before removing them.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

const QString kLightScribeTitle = QStringLiteral("LightScribe Title Label");

// Holds the fakes, the document and the parent window of the sheet. The static hooks point into
// this object, so they must not outlive it.
class PrintSheetTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());
        PrintSheetDevices::setLabelFlash(&labelFlash);
        PrintSheetDevices::setLightScribe(&lightScribe);
        // The list is read at each call, so a test can replace printers after SetUp and the next
        // lookup sees the new ones.
        PrinterCatalog::setSource([this] { return printers; });
        // Stands in for the system's print dialog. It counts the call and notes the full page in
        // points, margins included, before answering; an accepted job is sent to a PDF file
        // instead of a queue.
        PrintFlow::setPrintDialogRunner([this](QPrinter* printer, QWidget*) {
            ++printDialogs;
            printedInfoPaper = printer->pageLayout().fullRect(QPageLayout::Point).size();
            if (!answerPrint)
                return false;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdfPath());
            return true;
        });
        // Notes which dialog was asked for and returns 0 at once, so no modal loop blocks the
        // test.
        SheetRunner::setRunner([this](QDialog* dialog) {
            sheetsRun << dialog->objectName();
            return 0;
        });
    }
    void TearDown() override
    {
        // The current sheet is looked up again on each pass, because it goes away only when the
        // end handler has run. A sheet left open by a failed test is closed here too.
        while (QDialog* open = PrintFlow::currentSheet() ? PrintFlow::currentSheet()->window() : nullptr) {
            open->done(0);
            QApplication::processEvents();
        }
        QApplication::processEvents();
        // Comes after the sheets are closed, since an open sheet could still ask for a drive. The
        // fakes are members and are destroyed with the fixture.
        PrintSheetDevices::setLabelFlash(nullptr);
        PrintSheetDevices::setLightScribe(nullptr);
        PrinterCatalog::setSource(nullptr);
        PrintFlow::setPrintDialogRunner(nullptr);
        SheetRunner::setRunner(nullptr);
        AppTest::TearDown();
    }
    QString pdfPath() const { return path(QStringLiteral("printed.pdf")); }
    // The default side of 340.157 points is a 120 mm disc: 120 * 72 / 25.4.
    CFTCDDocument* element(int index, int type, const QString& layout = QString(), double side = 340.157)
    {
        CFTCDDocument* e = shapeElement(document, index, type, side, side);
        e->setLayoutID(CDDString(layout));
        return e;
    }
    void prefer(const QString& id) { document.ftDocumentController()->setPreferredPaperID(CDDString(id)); }
    QString preferred() const { return document.ftDocumentController()->getPreferredPaperID().getData(); }
    // Opens the sheet as the print command does.
    CCDPrintViewController* open()
    {
        CCDPrintViewController* c = PrintFlow::printShowingPrintPanel(document, &window);
        EXPECT_TRUE(c);
        return c;
    }
    // Ends the sheet and lets the end handler run.
    void finish() { QApplication::processEvents(); }
    QStringList items(QComboBox* box) const
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }

    ScriptedPrompter prompter;
    FakeLabelflash labelFlash;
    FakeLightScribe lightScribe;
    QList<PrinterEntry> printers { { QStringLiteral("Office"), QStringLiteral("HP LaserJet 4"), false } };
    int printDialogs = 0;
    // False makes the print dialog answer as if cancelled, so no PDF is written.
    bool answerPrint = true;
    // Paper of the last job offered to the print dialog, in points, noted even when the dialog is
    // refused.
    QSizeF printedInfoPaper;
    QStringList sheetsRun;
    CCDDocument document;
    QWidget window;
};

} // namespace

// ---- Start ----

TEST_F(PrintSheetTest, CustomElementStartsOnUSPlainWhateverTheProjectPrefers)
{
    element(0, dtCustomElement, QString(), 200);
    prefer(QStringLiteral("A4 Plain"));
    // A size that no plain paper has, so the 612 x 792 checked below must have been set by
    // chooseStart.
    document.printInfo().setPaperSize({ 100, 100 });
    const PrintFlow::Start start = PrintFlow::chooseStart(document);
    EXPECT_EQ(start.entry, QStringLiteral("US Plain"));
    EXPECT_TRUE(start.plainPaper);
    EXPECT_FALSE(start.layout);
    EXPECT_FLOAT_EQ(document.printInfo().paperSize().width, 612);
    EXPECT_FLOAT_EQ(document.printInfo().paperSize().height, 792);
}

TEST_F(PrintSheetTest, PreferredA4PlainOnlyForAnElementWithoutLayoutName)
{
    element(0, dtMireltorDisc);
    prefer(QStringLiteral("A4 Plain"));
    PrintFlow::Start start = PrintFlow::chooseStart(document);
    EXPECT_EQ(start.entry, QStringLiteral("A4 Plain"));
    EXPECT_TRUE(start.plainPaper);
    // A4 is 210 mm wide, which is 595.28 points; the tolerance of 1 admits the rounded and the
    // exact value.
    EXPECT_NEAR(document.printInfo().paperSize().width, 595, 1);
    CCDPrintViewController* c = open();
    EXPECT_EQ(c->paperList()->currentText(), QStringLiteral("A4 Plain"));
    // The first sheet is closed and its end handled before the document's element is set up anew.
    c->window()->done(0);
    finish();
    // With a layout name the environment chooses.
    element(0, dtMireltorDisc, QStringLiteral("Epson Tray Type 2 (CD Tray)"));
    start = PrintFlow::chooseStart(document);
    // The preference for A4 Plain is still stored at this point, so the element's layout name
    // outranks it.
    EXPECT_FALSE(start.plainPaper);
    EXPECT_EQ(start.entry, QStringLiteral("Epson Tray Type 2 (CD Tray)"));
}

TEST_F(PrintSheetTest, DiscSurfaceElementsStartByTheDrivesPresent)
{
    // A LightScribe title element with a drive.
    lightScribe.drives = { QStringLiteral("LS Drive") };
    element(0, dtLightScribeTitle);
    PrintFlow::Start start = PrintFlow::chooseStart(document);
    EXPECT_EQ(start.entry, kLightScribeTitle);
    // Without any drive: the disc label's layout, medium 0.
    lightScribe.drives.clear();
    // A medium other than 0 is stored first, so the 0 read below shows that chooseStart wrote it.
    UserDefaults::setObject(PrintSettings::mediaTypeKey, 2);
    start = PrintFlow::chooseStart(document);
    ASSERT_TRUE(start.layout);
    EXPECT_FALSE(start.layout->isLightScribe());
    EXPECT_TRUE(start.layout->labelIndexWithType(dtMireltorDisc) >= 0);
    EXPECT_EQ(UserDefaults::integerForKey(PrintSettings::mediaTypeKey), 0);
    // A Labelflash element while a LightScribe drive is present: the
    // LightScribe branch keeps the element's own layout name.
    lightScribe.drives = { QStringLiteral("LS Drive") };
    labelFlash.drives = { QStringLiteral("LF Drive") };
    // Again a value that has to change: the result must be 0 although both kinds of drive are
    // present and a disc-surface medium was stored.
    UserDefaults::setObject(PrintSettings::mediaTypeKey, 3);
    element(0, dtLabelFlashFull, QStringLiteral("Epson Tray Type 2 (CD Tray)"));
    start = PrintFlow::chooseStart(document);
    EXPECT_EQ(start.entry, QStringLiteral("Epson Tray Type 2 (CD Tray)"));
    EXPECT_EQ(UserDefaults::integerForKey(PrintSettings::mediaTypeKey), 0);
    // With only a Labelflash drive: its layout.
    lightScribe.drives.clear();
    start = PrintFlow::chooseStart(document);
    EXPECT_EQ(start.entry, QStringLiteral("Labelflash™ Full Label"));
}

TEST_F(PrintSheetTest, TattooLayoutTurnsMirrorOnBeforeTheSheetOpens)
{
    element(0, dtMireltorDisc, QStringLiteral("CD/DVD Tattoos (Full Face)"));
    document.printInfo().setPaperSize({ 612, 792 });
    const PrintFlow::Start start = PrintFlow::chooseStart(document);
    ASSERT_TRUE(start.layout);
    // Checked before open(), so the flag comes from chooseStart. The check box further down then
    // shows what the print info already holds.
    EXPECT_TRUE(document.printInfo().mirrorImage());
    CCDPrintViewController* c = open();
    EXPECT_TRUE(c->mirrorImageCheckBox()->isChecked());
    EXPECT_EQ(c->window()->windowTitle(), document.displayName());
}

// ---- Controls ----

TEST_F(PrintSheetTest, ControlsFollowTheMedium)
{
    element(0, dtMireltorDisc);
    CCDPrintViewController* c = open();
    struct Case {
        int tag;
        const char* drag;
        const char* select;
        const char* media;
        int tab;
    };
    // The drives appear after the sheet has opened on a disc without them, so switching to medium
    // 2 or 3 can't rest on what was found at the start.
    lightScribe.drives = { QStringLiteral("LS Drive") };
    labelFlash.drives = { QStringLiteral("LF Drive") };
    for (const Case& k : { Case { 0, "Drag Design Elements to the Paper", "Paper Type:", "Printer:", 0 },
             Case { 1, "Drag Design Elements to the Paper", "Tray Type:", "Printer:", 0 },
             Case { 2, "Drag Design Elements to the Preview area", "Type:", "Device:", 1 },
             Case { 3, "Drag Design Elements to the Preview area", "Type:", "Device:", 2 } }) {
        c->mediaTypePopup()->setCurrentIndex(k.tag);
        c->mediaTypeChange();
        // The pop-up must still show the chosen medium after the handler has run, and the same
        // number must be stored as the setting at the end of the round.
        EXPECT_EQ(c->mediaTypePopup()->currentIndex(), k.tag) << k.tag;
        EXPECT_EQ(c->dragAndDropText()->text(), QLatin1String(k.drag)) << k.tag;
        EXPECT_EQ(c->selectText()->text(), QLatin1String(k.select)) << k.tag;
        EXPECT_EQ(c->mediaText()->text(), QLatin1String(k.media)) << k.tag;
        // Media 0 and 1 share the first tab, while the two kinds of disc drive have a tab of their
        // own.
        EXPECT_EQ(c->printingPropertiesTabView()->currentIndex(), k.tab) << k.tag;
        // isVisibleTo asks whether the button would show if the window did, so the answer does not
        // depend on the window being on screen.
        EXPECT_EQ(c->calibrateButton()->isVisibleTo(c->window()), k.tag <= 1) << k.tag;
        EXPECT_EQ(UserDefaults::integerForKey(PrintSettings::mediaTypeKey), k.tag);
    }
    // Labelflash's entries carry the trade-mark signs of the layouts.
    EXPECT_EQ(items(c->paperList()).mid(0, 2),
        (QStringList { QStringLiteral("Labelflash™ Full Label"), QStringLiteral("DiscT@2™ Label") }));
}

TEST_F(PrintSheetTest, PaperPopupOnPlainPaperAndAnUnknownIdAppliesPlainA4)
{
    element(0, dtCustomElement, QString(), 200);
    CCDPrintViewController* c = open();
    QStringList list = items(c->paperList());
    EXPECT_EQ(list.first(), QStringLiteral("US Plain"));
    EXPECT_EQ(list.at(1), QStringLiteral("A4 Plain"));
    EXPECT_EQ(list.last(), QStringLiteral("All Paper or CD Tray Formats..."));
    // The entry before the last is a separator, whose text is empty. Code that walks the pop-up
    // must not take it for a layout name.
    EXPECT_TRUE(list.at(list.size() - 2).isEmpty());
    // Appended behind the closing entry and selected by its index, count - 1. The name belongs to
    // no layout, so popUpPaper has nothing to find.
    c->paperList()->addItem(QStringLiteral("No Such Layout"));
    c->paperList()->setCurrentIndex(c->paperList()->count() - 1);
    c->popUpPaper();
    EXPECT_TRUE(c->isPlainPaper());
    // The sheet started on US Plain, so A4 Plain here is the fallback and not the former choice
    // kept.
    EXPECT_EQ(c->paperList()->currentText(), QStringLiteral("A4 Plain"));
    EXPECT_NEAR(document.printInfo().paperSize().width, 595, 1);
}

// ---- Bleed and resolution ----

TEST_F(PrintSheetTest, BleedDefaultsRefusalsAndWhatPrintingStores)
{
    // Set before the sheet opens, because the field's unit label and its value depend on it.
    UserDefaults::setObject(QStringLiteral("FTMeasurementUnits"), int(muMillimeters));
    element(0, dtCustomElement, QString(), 200);
    CCDPrintViewController* c = open();
    // 5 mm is the 14.173 points that plain paper gets as its bleed.
    EXPECT_NEAR(c->bleedsField()->value(), 5.0, 1e-4);
    EXPECT_EQ(c->bleedsUnitLabel()->text(), QStringLiteral("mm"));
    EXPECT_DOUBLE_EQ(c->bleedsField()->singleStep(), 1.0);
    EXPECT_DOUBLE_EQ(c->bleedsField()->maximum(), 100.0);
    EXPECT_EQ(c->DPIField()->value(), 300);
    // Above the maximum, or no number: the old value stays.
    QLineEdit* edit = c->bleedsField()->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    c->bleedsField()->setValue(3.0);
    for (const char* typed : { "250", "abc" }) {
        edit->setText(QString::fromLatin1(typed));
        // Makes the spin box read its text now, as it does when the user presses Enter or leaves
        // the field.
        c->bleedsField()->interpretText();
        EXPECT_DOUBLE_EQ(c->bleedsField()->value(), 3.0) << typed;
    }
    // The stored resolution stays within 150 to 600: 100 and 0 are raised to 150, and 1000 is
    // lowered to 600.
    for (auto [typed, stored] : { std::pair { 100, 150 }, { 0, 150 }, { 1000, 600 } }) {
        c->DPIField()->setValue(typed);
        c->PrintShowingPrintPanel();
        EXPECT_EQ(UserDefaults::integerForKey(PrintSettings::customDPIKey), stored) << typed;
        // Printing ends the sheet, so each round goes on with a newly opened one and the old
        // pointer is dropped.
        finish();
        c = open();
    }
    // The setting is in points whatever unit the field shows: 3 mm is 3 * 72 / 25.4, about 8.504.
    // The 3.0 was entered on the first sheet alone, so it has also survived being stored and read
    // back by the later ones.
    EXPECT_NEAR(UserDefaults::doubleForKey(PrintSettings::customBleedsKey), 3.0 * 72 / 25.4, 1e-3);
    EXPECT_TRUE(c->isCustomBleeds());
}

TEST_F(PrintSheetTest, LayoutBleedsOfTheSheet)
{
    element(0, dtMireltorDisc);
    CCDPrintViewController* c = open();
    const auto single = makeLayout(QStringLiteral("One"), { 612, 792 }, { { 3, 10, 10, 340, 340 } });
    // The two labels are 300 wide and 300 apart, so they meet without a gap and a bleed would run
    // into the neighbour.
    const auto touching = makeLayout(QStringLiteral("Two"), { 612, 792 }, { { 3, 0, 0, 300, 300 }, { 3, 300, 0, 300, 300 } });
    // A single label again, but on a tray layout, which gets no bleed even with free space around
    // the label.
    const auto tray = makeLayout(QStringLiteral("Tray"), { 612, 792 }, { { 3, 300, 300, 340, 340 } }, true);
    EXPECT_FLOAT_EQ(c->calculateBleedSizeWithPaperFormat(single.get()), 2.5f);
    EXPECT_FLOAT_EQ(c->calculateBleedSizeWithPaperFormat(touching.get()), 0.0f);
    EXPECT_FLOAT_EQ(c->calculateBleedSizeWithPaperFormat(tray.get()), 0.0f);
    // Plain paper has no labels to measure, so the bleed is a fixed 5 mm: 5 * 72 / 25.4.
    EXPECT_FLOAT_EQ(c->calculateBleedSizeWithPlainPaper(), 14.173228f);
}

// ---- Disc-labelling options and drives ----

TEST_F(PrintSheetTest, LightScribeOptionsAndTheNoDriveAlert)
{
    // The address is stored before the sheet opens and must turn up at the end of the alert's text
    // below.
    UserDefaults::setObject(PrintSettings::lightScribeHostSoftwareAddressKey,
        QStringLiteral("https://lightscribe.example/downloadSection/mac"));
    element(0, dtLightScribeTitle);
    lightScribe.drives = { QStringLiteral("LS Drive A"), QStringLiteral("LS Drive B") };
    CCDPrintViewController* c = open();
    EXPECT_EQ(c->paperList()->currentText(), kLightScribeTitle);
    EXPECT_EQ(items(c->printerList()), lightScribe.drives);
    c->printerList()->setCurrentIndex(1);
    c->contrastLevel()->setCurrentIndex(2);
    c->copiesNumber()->setValue(4);
    LightScribePrintOptions o = c->lightScribeOptions();
    EXPECT_EQ(o.driveIndex, 1);
    // The third contrast entry, index 2, gives label mode 1, so the index is not handed on as it
    // stands. Keep the order of the pop-up's entries and this mapping together.
    EXPECT_EQ(o.labelMode, 1);
    EXPECT_EQ(o.quality, 0);
    EXPECT_EQ(o.optimizationLevel, 0);
    EXPECT_EQ(o.copiesNumber, 4);
    // The drives go: Print alerts and keeps the sheet open.
    lightScribe.drives.clear();
    c->Print();
    EXPECT_TRUE(c->window()->isVisible());
    ASSERT_FALSE(prompter.alertMessages.isEmpty());
    EXPECT_EQ(prompter.alertMessages.last(),
        QStringLiteral("LightScribe device is not ready to print. Please check the following:\n\n- The device is "
                       "switched on;\n- The latest version of Host software is installed.\n\nHost software can be "
                       "found on \nhttps://lightscribe.example/downloadSection/mac"));
}

TEST_F(PrintSheetTest, LabelflashOverwriteCountsSpeedsAndTheSlowSpeed)
{
    element(0, dtLabelFlashFull);
    labelFlash.drives = { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") };
    CCDPrintViewController* c = open();
    EXPECT_EQ(items(c->printerList()), labelFlash.drives);
    EXPECT_TRUE(c->labelFlashDiscPresent());
    EXPECT_DOUBLE_EQ(labelFlash.innerRadius, 25.0);
    // The speed is padded to four digits and the factor has two decimals, so 225 becomes 0225 and
    // 22.5 becomes 22.50. The refusal message below quotes the same text.
    EXPECT_EQ(items(c->LFDrawingSpeedPopup()), (QStringList { "7875rpm/47.25x", "0225rpm/22.50x" }));
    struct Case {
        int tag, count;
    };
    // Quality 0 comes last and leaves 3 as the pass count and 0 as the stored setting for the
    // steps that follow.
    for (const Case& k : { Case { 1, 7 }, Case { 2, 12 }, Case { 0, 3 } }) {
        c->LFPrintQualityPopup()->setCurrentIndex(k.tag);
        c->labelFlashQualityPopup();
        EXPECT_EQ(labelFlash.overwriteSet, k.count) << k.tag;
        EXPECT_EQ(UserDefaults::integerForKey(PrintSettings::labelFlashPrintQualityKey), k.tag);
    }
    // 225 rpm with a page that gives no pass: the sheet says so and Print
    // keeps it open.
    labelFlash.sledRes = 100.0;
    labelFlash.sledDiv = 8;
    c->LFDrawingSpeedPopup()->setCurrentIndex(1);
    c->labelFlashSpeedPopup();
    EXPECT_EQ(labelFlash.speed, 1);
    // A count of 0 is a valid result of the calculation and means that nothing would be written,
    // so the sheet has to refuse it.
    EXPECT_EQ(c->labelFlashOverwriteCount(), 0);
    const QString message
        = QStringLiteral("The drawing speed 0225rpm/22.50x gives no writing pass. Please choose a faster speed.");
    EXPECT_EQ(c->labelFlashSpeedMessage()->text(), message);
    // Print reads the drive again; the stored quality and the first speed
    // give a pass again, so pick the slow speed after the reading.
    labelFlash.modes = { { 225.0, 22.5 } };
    labelFlash.overwrite = { 0 };
    c->Print();
    EXPECT_TRUE(c->window()->isVisible());
    EXPECT_EQ(prompter.alertMessages.last(), message);
    // The drive's reading selects the speed its page selects (the first
    // when the page names none of the pop-up's).
    labelFlash.modes = { { 7875.0, 47.25 }, { 225.0, 22.5 } };
    // Page 1 comes first, so page 0 has to move the selection back. Page 5 has no entry among the
    // two speeds and ends on the first.
    for (const int page : { 1, 0, 5 }) {
        labelFlash.pageSpeed = page;
        c->setPrinter();
        EXPECT_EQ(c->LFDrawingSpeedPopup()->currentIndex(), page == 1 ? 1 : 0) << page;
    }
}

TEST_F(PrintSheetTest, DiscT2FreeAreaFromFiftyEightMillimetresIsFull)
{
    element(0, dtDiscT2);
    labelFlash.drives = { QStringLiteral("LF Drive") };
    // The limit is inclusive: 58.0 already counts as full, while 57.9 further down is accepted.
    labelFlash.radius = 58.0;
    CCDPrintViewController* c = open();
    EXPECT_FALSE(c->labelFlashDiscPresent());
    ASSERT_FALSE(prompter.alertMessages.isEmpty());
    EXPECT_TRUE(prompter.alertMessages.last().contains(QStringLiteral("Disc is full, no blank drawing area.")));
    // A refused disc must also be let go: the drive's state is cleared and the disc unmounted, not
    // just the alert shown.
    EXPECT_GT(labelFlash.clears, 0);
    EXPECT_GT(labelFlash.unmounts, 0);
    // Without a usable disc Print keeps the sheet open.
    c->Print();
    EXPECT_TRUE(c->window()->isVisible());
    labelFlash.radius = 57.9;
    // Choosing the drive again repeats the reading; the new radius has no effect on the sheet
    // until then.
    c->setPrinter();
    EXPECT_TRUE(c->labelFlashDiscPresent());
    EXPECT_DOUBLE_EQ(c->labelFlashTattooInnerRadius(), 57.9);
    // For this element the drive's own free radius is passed on as the inner radius, where the
    // full label above used 25.
    EXPECT_DOUBLE_EQ(labelFlash.innerRadius, 57.9);
    // A drive chosen while a burn runs is not ready.
    labelFlash.busy = true;
    c->setPrinter();
    EXPECT_FALSE(c->labelFlashDiscPresent());
    EXPECT_TRUE(prompter.alertMessages.last().startsWith(QStringLiteral("The Labelflash device is not ready.")));
}

// ---- End codes ----

TEST_F(PrintSheetTest, CancelStoresTheEntryAndPrintsNothing)
{
    element(0, dtCustomElement, QString(), 200);
    CCDPrintViewController* c = open();
    // Index 1 is A4 Plain, since the pop-up on plain paper starts with the US and A4 entries.
    c->paperList()->setCurrentIndex(1);
    c->popUpPaper();
    c->Cancel();
    finish();
    // Cancel drops the print but keeps the choice of paper as the document's preference.
    EXPECT_EQ(preferred(), QStringLiteral("A4 Plain"));
    EXPECT_EQ(printDialogs, 0);
    EXPECT_FALSE(QFile::exists(pdfPath()));
    EXPECT_FALSE(PrintFlow::currentSheet());
}

TEST_F(PrintSheetTest, PrintOnACDTrayUsesACopyOfThePrintInfo)
{
    printers = { { QStringLiteral("Photo"), QStringLiteral("Epson Stylus Photo R1800 - CUPS+Gutenprint v5.3.4"),
        true } };
    element(0, dtMireltorDisc, QStringLiteral("Epson Tray Type 2 (CD Tray)"));
    shapeElement(document, 0, dtMireltorDisc, 340.157, 340.157)
        ->AddObject(filledBox(0, 0, 340, 340, QColor(0, 0, 255)), 0, false, false, 0, nullptr);
    CCDPrintViewController* c = open();
    // Opening the sheet on a tray layout has already moved the document to the printer that can
    // take it, before Print is called.
    EXPECT_EQ(document.printInfo().printerName(), QStringLiteral("Photo"));
    // Keeps the tray hint from being shown before the job.
    UserDefaults::setObject(PrintSettings::showPrintingDialogKey, false);
    c->Print();
    finish();
    EXPECT_EQ(printDialogs, 1);
    // The job's paper is the 329 point CD page, while the document's own paper stays larger and
    // has no job options. Writing the tray's settings into the document's print info would carry
    // them into its next ordinary print.
    EXPECT_NEAR(printedInfoPaper.width(), 329, 0.5);
    EXPECT_TRUE(document.printInfo().jobOptions().isEmpty());
    EXPECT_GT(document.printInfo().paperSize().width, 329);
    ASSERT_TRUE(QFile::exists(pdfPath()));
}

TEST_F(PrintSheetTest, BurnCodesHandTheDiscElementAt300Dpi)
{
    element(0, dtLightScribeFull);
    lightScribe.drives = { QStringLiteral("LS Drive") };
    CCDPrintViewController* c = open();
    ASSERT_TRUE(c->imageView());
    EXPECT_EQ(c->lightScribeImageIndex(), 0);
    c->Print();
    finish();
    EXPECT_EQ(lightScribe.burns, 1);
    // The disc's 340.157 points at 300 dpi are 340.157 / 72 * 300 = 1417.3, cut to 1417 pixels a
    // side.
    EXPECT_EQ(lightScribe.burntSize, QSize(1417, 1417));
    // Burning bypasses the printer altogether, so the print dialog must not have been asked.
    EXPECT_EQ(printDialogs, 0);
    // Labelflash.
    lightScribe.drives.clear();
    labelFlash.drives = { QStringLiteral("LF Drive") };
    element(0, dtLabelFlashFull);
    c = open();
    c->Print();
    finish();
    EXPECT_EQ(labelFlash.burns, 1);
    EXPECT_EQ(labelFlash.burntSize, QSize(1417, 1417));
    // No element on the disc: nothing burnt, the sheet released.
    c = open();
    c->imageView()->sheet().removeDesignElementFromMap(0);
    EXPECT_EQ(c->labelFlashImageIndex(), -1);
    // The end handler is called directly with the burn code, which reaches its check for a missing
    // element without going through Print. The count must stay at the one burn made before.
    PrintFlow::sheetDidEnd(c, CCDPrintViewController::codeLabelFlash);
    EXPECT_EQ(labelFlash.burns, 1);
    QApplication::processEvents();
}

// ---- Palette, trash and calibration ----

TEST_F(PrintSheetTest, PaletteGridToolTipsAndDrags)
{
    for (int i = 0; i < 5; ++i)
        element(i, dtMireltorDisc);
    CCDPrintViewController* c = open();
    CCDDesignElementMatrix* palette = c->designElementMatrix();
    // Five elements in two columns need three rows, the last one half empty.
    EXPECT_EQ(palette->numberOfRows(), 3);
    // The width is two cells of 100, one gap of 3 and a border of 3 on both sides: 209. The height
    // is three cells of 75, two gaps and the borders: 237.
    EXPECT_EQ(palette->size(), QSize(2 * 100 + 3 + 6, 3 * 75 + 2 * 3 + 6));
    // The second column starts at 3 + 100 + 3 = 106 and the second row at 3 + 75 + 3 = 81.
    EXPECT_EQ(palette->cellFrameAtRow(1, 1), QRect(106, 81, 100, 75));
    EXPECT_EQ(palette->toolTipOfCell(4), document.descriptionByDocIndex(4));
    EXPECT_FALSE(palette->toolTipOfCell(4).isEmpty());
    QList<QByteArray> drags;
    // Replaces the running of the drag, which would wait for a real drop, and keeps the element
    // index it carries.
    palette->setDragRunner([&](QDrag* drag) {
        drags << drag->mimeData()->data(
            PasteboardTypes::mimeTypeForPasteboardType(QStringLiteral("DesignElementIndexPBoardType")));
    });
    // The empty sixth cell, and a press without movement: no drag.
    const QPoint sixth = palette->cellFrameAtRow(2, 1).center();
    QTest::mousePress(palette, Qt::LeftButton, {}, sixth);
    QTest::mouseMove(palette, sixth + QPoint(30, 0));
    QTest::mouseRelease(palette, Qt::LeftButton, {}, sixth + QPoint(30, 0));
    const QPoint fifth = palette->cellFrameAtRow(2, 0).center();
    QTest::mouseClick(palette, Qt::LeftButton, {}, fifth);
    EXPECT_TRUE(drags.isEmpty());
    // Press and move are built by hand so that the move reports the left button as held, which
    // marks it as a drag.
    QMouseEvent press(QEvent::MouseButtonPress, fifth, palette->mapToGlobal(fifth), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(palette, &press);
    // 20 pixels are well past Qt's default drag distance of 10, and the point stays within the
    // same cell.
    const QPoint moved = fifth + QPoint(20, 0);
    QMouseEvent move(QEvent::MouseMove, moved, palette->mapToGlobal(moved), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(palette, &move);
    // The index is sent as decimal text counted from 0, so the fifth cell sends 4. One entry in
    // the list also proves that the earlier gestures started nothing.
    EXPECT_EQ(drags, (QList<QByteArray> { "4" }));
}

TEST_F(PrintSheetTest, TrashRemovesPlacedElementsOnly)
{
    element(0, dtMireltorDisc, QStringLiteral("Epson Tray Type 2 (CD Tray)"));
    CCDPrintViewController* c = open();
    PrintedSheet& sheet = c->imageView()->sheet();
    ASSERT_EQ(sheet.designElementsMap().at(0).designElementIndex(), 0);
    // Plays a whole drop: the enter event first, then the drop. Both events hold a plain pointer
    // to the data, which the lambda owns until both have been handled.
    auto drop = [&](std::unique_ptr<QMimeData> data) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(c->trashView(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), Qt::MoveAction);
        QDropEvent dropped(QPointF(10, 10), Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(c->trashView(), &dropped);
        return dropped.isAccepted();
    };
    // An element dragged from the palette is accepted, so the drag ends normally, but it names no
    // place on the sheet and nothing is removed.
    EXPECT_TRUE(drop(PrintedSheet::mimeDataForPaletteElement(0)));
    EXPECT_EQ(sheet.designElementsMap().at(0).designElementIndex(), 0);
    EXPECT_TRUE(drop(sheet.mimeDataForContainer(0)));
    // A container without an element holds the index -1; the container itself stays in the map.
    EXPECT_EQ(sheet.designElementsMap().at(0).designElementIndex(), -1);
}

TEST_F(PrintSheetTest, CalibrationTakesTheLargestLabelWithAnElement)
{
    element(0, dtMireltorDisc);
    CCDPrintViewController* c = open();
    // The largest label stands in the middle, so neither taking the first nor taking the last
    // label would give the right answer.
    const auto layout = makeLayout(QStringLiteral("Mixed"), { 612, 792 },
        { { 3, 10, 10, 200, 200 }, { 3, 10, 300, 340, 340 }, { 3, 300, 10, 250, 250 } });
    c->setPaperFormat(layout.get(), 3, true);
    PrintedSheet& sheet = c->imageView()->sheet();
    // Labels may have been filled when the layout was set, so all three are emptied to give a
    // known start.
    for (int i = 0; i < 3; ++i)
        sheet.removeDesignElementFromMap(i);
    // -2 is no result of the call, so the -1 read below must have been written by it.
    int e = -2;
    // With no element placed, the largest label of all is taken, the one of 340 at index 1, and
    // the element is reported as -1.
    EXPECT_EQ(c->calibrationLabelIndex(&e), 1);
    EXPECT_EQ(e, -1);
    sheet.addDesignElementIntoMap(2, 0);
    sheet.addDesignElementIntoMap(0, 0);
    // Labels 2 and 0 now hold element 0. The larger of the two is 250 against 200, and the empty
    // label of 340 no longer counts.
    EXPECT_EQ(c->calibrationLabelIndex(&e), 2);
    EXPECT_EQ(e, 0);
    // The dialog's layout applies when its id differs.
    const auto other = CCDPaperFormats::getShared()->paperFormatByIdOrNil(QStringLiteral("Epson Tray Type 2"));
    ASSERT_TRUE(other);
    // Code 0 is a cancelled dialog and leaves the layout alone; code 1 applies it and moves the
    // medium to the trays.
    c->calibrationSheetDidEnd(0, other.get());
    EXPECT_EQ(c->paperFormat()->idString(), QStringLiteral("Mixed"));
    c->calibrationSheetDidEnd(1, other.get());
    EXPECT_EQ(c->paperFormat()->idString(), other->idString());
    EXPECT_EQ(c->mediaTypePopup()->currentIndex(), 1);
}

TEST_F(PrintSheetTest, HintShowsOnTheFirstTrayPrintUntilItsBoxIsTicked)
{
    printers = { { QStringLiteral("Photo"), QStringLiteral("Epson Stylus Photo R1800"), false } };
    element(0, dtMireltorDisc, QStringLiteral("Epson Tray Type 2 (CD Tray)"));
    // The print dialog is refused, so the test looks at the hint alone and makes no output.
    answerPrint = false;
    CCDPrintViewController* c = open();
    c->Print();
    finish();
    EXPECT_EQ(sheetsRun, (QStringList { QStringLiteral("PrintingAlert") }));
    // Showing the hint does not switch it off; that takes the click on its box below.
    EXPECT_TRUE(UserDefaults::boolForKey(PrintSettings::showPrintingDialogKey));
    CCDPrintingAlertController* hint = CCDPrintingAlertController::printingAlert();
    // No address: the button is off.
    EXPECT_FALSE(hint->getSDKButton()->isEnabled());
    hint->checkBox()->click();
    EXPECT_FALSE(UserDefaults::boolForKey(PrintSettings::showPrintingDialogKey));
    c = open();
    c->Print();
    finish();
    // The second Print adds no dialog, so the count stays at the one from the first.
    EXPECT_EQ(sheetsRun.size(), 1);
    // The hint controller is shared, so the second click takes the tick away again for later
    // tests.
    hint->checkBox()->click();
}

TEST_F(PrintSheetTest, DocumentPageSizeOfATrayLayoutTakesTheTrayPageSetUp)
{
    // Connects the document's page size changes to the print flow; without it
    // setPrintInfoPaperSize would not reach the tray set-up checked below.
    PrintFlow::install({});
    PrinterCatalog::setSource([] {
        return QList<PrinterEntry> { { QStringLiteral("Office"), QStringLiteral("HP LaserJet 4"), false },
            { QStringLiteral("Photo"), QStringLiteral("Epson Stylus Photo R1800 - CUPS+Gutenprint v5.3.4"), true } };
    });
    const auto tray = CCDPaperFormats::getShared()->paperFormatByIdOrNil(QStringLiteral("Epson Tray Type 2"));
    ASSERT_TRUE(tray);
    // Starts on the printer without a tray, so the later name Photo shows that the set-up has
    // switched printers.
    document.printInfo().setPrinterName(QStringLiteral("Office"));
    document.setPrintInfoPaperSize(tray.get());
    const NSSize page = CCDPaperFormat::paperSizeForPaperFormat(tray.get());
    EXPECT_FLOAT_EQ(document.printInfo().paperSize().width, page.width);
    EXPECT_EQ(document.printInfo().printerName(), QStringLiteral("Photo"));
    EXPECT_EQ(document.printInfo().dictionary().value(QStringLiteral("PaperName")).toString(),
        QStringLiteral("A4 (CD/DVD)"));
    // The fixture's TearDown does not remove these two hooks, and they are static, so they are
    // taken off here.
    CCDDocument::setPrintFlowHook(nullptr);
    CCDDocument::setPageSetUpHook(nullptr);
}
