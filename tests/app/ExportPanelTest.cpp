// File ▸ Save To… with its export accessory as a user meets it: the format
// pop-up and where it opens, the options window by format (tab, height,
// bleed limits and steps by unit, the PDF filters), OK storing the nine
// keys, Cancel and invalid numbers storing nothing, and the files written
// with the options as tiffinfo and pdfinfo read them.
#include "app/CCDApplicationShell.h"
#include "app/CCDExportAccViewController.h"
#include "app/CCDMainWindowController.h"
#include "app/ShellWindowTest.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "document/CCDDocument.h"
#include "document/CCDExportOptions.h"
#include "document/CCDMainController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/CommandRouter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// A save panel that shows the export accessory: the steps run while it is
// up, then the scripted path is chosen.
class ExportPrompter : public ScriptedPrompter {
public:
    // The pop-up is read before the steps run, so what is recorded is the state at opening even
    // when a step picks another format. The path is answered last, so a format picked in a step
    // can still decide the extension.
    QString exportSavePath(const QString& title, const QString& folder, const QString& proposedBaseName,
        SavePanelAccessory& accessory) override
    {
        // For any other accessory the cast gives null: the list stays empty, the index is -1 and
        // the steps are skipped, but the path is still answered.
        auto* controller = dynamic_cast<CCDExportAccViewController*>(&accessory);
        offered.clear();
        // One entry per format, its text and its extensions joined, for example "TIFF=tiff,tif".
        if (controller)
            for (int i = 0; i < controller->savePopup()->count(); ++i)
                offered << controller->savePopup()->itemText(i) + QLatin1Char('=')
                        + CCDExportAccViewController::fileExtensionsFromType(controller->savePopup()->itemData(i).toString())
                              .join(QLatin1Char(','));
        openedAt = controller ? controller->savePopup()->currentIndex() : -1;
        requiredAtOpening = accessory.requiredFileType();
        if (duringPanel && controller)
            duringPanel(*controller);
        // The qualified name runs Prompter's own implementation directly, not this override again.
        return Prompter::exportSavePath(title, folder, proposedBaseName, accessory);
    }
    // It is not cleared after a panel: the same steps run in each later panel until a test
    // replaces them or sets nullptr.
    std::function<void(CCDExportAccViewController&)> duringPanel;
    QStringList offered;
    int openedAt = -1;
    QString requiredAtOpening;
};

// gtest builds a new fixture for each test, so the prompter's scripted paths and steps never carry
// over from one test to the next. The recent format and the units are program-wide, which is why
// SetUp and TearDown both set them.
class ExportPanelTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        // Type 0 is the PDF entry, so the first panel of a test opens there whatever ran before.
        CAEnvironment::setRecentExportSaveType(0);
        // This has to be read before the next line overwrites it; TearDown puts it back.
        savedUnits = CAEnvironment::sharedEnvironment().measurementUnits();
        // In points a typed number is the stored number: "12" in the bleed field is stored as
        // 12.0.
        CAEnvironment::sharedEnvironment().setMeasurementUnits(muPoints);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // A fatal failure inside the helper would only leave the helper; the wrapper ends SetUp as
        // well, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(openUntitledWindow());
    }
    void TearDown() override
    {
        CAEnvironment::sharedEnvironment().setMeasurementUnits(savedUnits);
        CAEnvironment::setRecentExportSaveType(0);
        // The shell goes while the base fixture is still set up, so it has to come before the base
        // TearDown.
        shell.reset();
        ShellWindowTest::TearDown();
    }
    // The panel runs inside trigger(), so everything is finished on return. The tests rely on
    // this: their steps write to local variables by reference, which are checked right after the
    // call.
    void saveTo()
    {
        QAction* command = CommandRouter::shared().action(QStringLiteral("saveDocumentTo:"));
        // The enabled state is only brought up to date on request, and trigger() does nothing on a
        // disabled action.
        CommandRouter::shared().validateAction(command);
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
    }
    // "Options..." pressed; the steps run while the window is up (the
    // window is cancelled afterwards when they leave it open).
    static void options(CCDExportAccViewController& panel, const std::function<void()>& steps)
    {
        // The timer must be set before the click below, because the click does not return until
        // the modal window is closed. The timer then fires in that window's own event loop. The
        // steps are captured by copy; the panel outlives the call and is captured by reference.
        QTimer::singleShot(0, [&panel, steps] {
            steps();
            // An accepted OK or a Cancel in the steps has already closed the window. When it is
            // still open, for example after a refused number, this click is what ends the modal
            // loop and lets the test go on.
            if (panel.optionsWindow()->isVisible())
                panel.cancelButton()->click();
        });
        panel.saveOptionsButton()->click();
    }
    static void type(CCNumberField* field, const QString& text)
    {
        // The old text is selected so that typing replaces it. No Enter follows, so the last field
        // typed into is still being edited when a step clicks OK, and OK has to take up that text.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    ExportPrompter prompter;
    cardUnits savedUnits = muPoints;
};

} // namespace

TEST_F(ExportPanelTest, TheFormatsAndTheOneChosenLastAreOffered)
{
    prompter.savePaths = { path(QStringLiteral("first")) };
    // Index 2 is JPEG, in the order checked below.
    prompter.duringPanel = [](CCDExportAccViewController& panel) { panel.savePopup()->setCurrentIndex(2); };
    saveTo();
    EXPECT_EQ(prompter.offered, QStringList({ "PDF=pdf", "TIFF=tiff,tif", "JPEG=jpg,jpeg" }));
    EXPECT_EQ(prompter.openedAt, 0);
    EXPECT_EQ(prompter.requiredAtOpening, "pdf");
    // A name without an extension takes the chosen format's.
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("first.jpg"))));
    // The first export stored the three dictionaries.
    for (const QString& key :
        { CCDExportOptions::pdfOptionsKey, CCDExportOptions::tiffOptionsKey, CCDExportOptions::jpegOptionsKey })
        EXPECT_TRUE(UserDefaults::hasStoredValue(key)) << qPrintable(key);
    // Nobody opened the options window, so these are the defaults: 150 for JPEG, and bleeds on for
    // PDF.
    EXPECT_EQ(UserDefaults::dictionaryForKey(CCDExportOptions::jpegOptionsKey).value("Resolution").toInt(), 150);
    EXPECT_TRUE(UserDefaults::dictionaryForKey(CCDExportOptions::pdfOptionsKey).value("UseBleeds").toBool());

    // The next panel opens at JPEG; cancelled, it writes nothing.
    prompter.duringPanel = nullptr;
    // An empty path stands for a cancelled panel.
    prompter.savePaths = { QString() };
    saveTo();
    EXPECT_EQ(prompter.openedAt, 2);
    EXPECT_EQ(prompter.requiredAtOpening, "jpg");
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::Files), QStringList({ "first.jpg" }));
}

TEST_F(ExportPanelTest, TheOptionsWindowShowsTheFormatsTabAtItsHeight)
{
    struct Case {
        int format;
        const char* tab;
        int height;
    };
    // The format is the index in the pop-up, and the tab is the object name of the page, not its
    // visible label.
    const Case cases[] = { { 0, "PDF", 230 }, { 1, "TIFF", 290 }, { 2, "JPEG", 320 } };
    prompter.savePaths = { QString(), QString(), QString() };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        QString title;
        QString tab;
        int height = 0;
        bool modal = false;
        bool sliderUsed = false;
        // Set anew in each round because it refers to that round's local variables.
        prompter.duringPanel = [&](CCDExportAccViewController& panel) {
            panel.savePopup()->setCurrentIndex(c.format);
            options(panel, [&] {
                title = panel.optionsWindow()->windowTitle();
                tab = panel.tabView()->currentWidget()->objectName();
                height = panel.optionsWindow()->height();
                modal = panel.optionsWindow()->isModal();
                // isVisible() is false for a widget on a page that is not showing, so this has to
                // be read while the window is up.
                sliderUsed = panel.optionsCompressionFactor()->isVisible();
            });
        };
        saveTo();
        EXPECT_EQ(title, "Export Options");
        EXPECT_EQ(tab, c.tab);
        EXPECT_EQ(height, c.height);
        EXPECT_TRUE(modal);
        EXPECT_EQ(sliderUsed, c.format == 2);
    }
}

TEST_F(ExportPanelTest, TheBleedStepsByTheUnitWithinItsLimits)
{
    struct Case {
        cardUnits units;
        double step;
    };
    // The steps are in points: 1 mm is 72 / 25.4, about 2.835; an eighth of an inch is 9; a point
    // is 1.
    const Case cases[] = { { muMillimeters, 72 / 25.4 }, { muInches, 9.0 }, { muPoints, 1.0 } };
    prompter.savePaths = { QString(), QString(), QString() };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.units));
        // The units change before the panel is made, so the panel opens with them.
        CAEnvironment::sharedEnvironment().setMeasurementUnits(c.units);
        double increment = 0;
        // -1 lies outside the limits of 0 to 72, so a missing limit or a step that never ran fails
        // the checks below.
        double minimum = -1;
        double maximum = -1;
        double stepped = 0;
        bool enabledWithBleeds = false;
        bool disabledWithout = false;
        prompter.duringPanel = [&](CCDExportAccViewController& panel) {
            options(panel, [&] {
                increment = panel.optionsStepper()->increment();
                minimum = panel.optionsSize()->formatter()->minimum().value_or(-1);
                maximum = panel.optionsSize()->formatter()->maximum().value_or(-1);
                enabledWithBleeds = panel.optionsBleeds()->isChecked() && panel.optionsSize()->isEnabled()
                    && panel.optionsMarks()->isEnabled();
                QTest::mouseClick(panel.optionsStepper()->upButton(), Qt::LeftButton);
                stepped = panel.optionsSize()->doubleValue();
                // This comes last because it disables the fields read above. The window is then
                // cancelled, so the next round starts again with bleeds on.
                panel.optionsBleeds()->click();
                disabledWithout = !panel.optionsSize()->isEnabled() && !panel.optionsStepper()->isEnabled()
                    && !panel.optionsMarks()->isEnabled();
            });
        };
        saveTo();
        EXPECT_NEAR(increment, c.step, 1e-4);
        EXPECT_DOUBLE_EQ(minimum, 0.0);
        EXPECT_DOUBLE_EQ(maximum, 72.0);
        // The bleed starts at 9 points, so one click gives about 11.835 for millimeters, 18 for
        // inches and 10 for points.
        EXPECT_NEAR(stepped, 9.0 + c.step, 1e-4);
        EXPECT_TRUE(enabledWithBleeds);
        EXPECT_TRUE(disabledWithout);
    }
}

TEST_F(ExportPanelTest, OkStoresTheNineKeysAndCancelOrABadNumberNothing)
{
    // The PDF filters: "None", a separator, then the folder's entries.
    const QString services = CCDDocument::pdfServicesPath();
    // Without the folder the list holds just its two fixed entries. A combo box separator counts
    // as an item with an empty text, hence the "" below.
    QDir(services).removeRecursively();
    QStringList filters;
    prompter.savePaths = { QString() };
    prompter.duringPanel = [&](CCDExportAccViewController& panel) {
        options(panel, [&] {
            for (int i = 0; i < panel.pdfFiltersPopUpButton()->count(); ++i)
                filters << panel.pdfFiltersPopUpButton()->itemText(i);
        });
    };
    saveTo();
    EXPECT_EQ(filters, QStringList({ "None", "" }));

    // With a workflow, on the TIFF tab: OK stores the nine keys.
    CCDExportOptions::storeMissingDefaults();
    // Kept to show that OK on the TIFF tab leaves the PDF dictionary as it was.
    const QVariantMap pdfBefore = UserDefaults::dictionaryForKey(CCDExportOptions::pdfOptionsKey);
    ASSERT_TRUE(QDir().mkpath(QDir(services).filePath(QStringLiteral("Booklet.workflow"))));
    prompter.savePaths = { QString() };
    prompter.duringPanel = [&](CCDExportAccViewController& panel) {
        // Refills the pop-up so that the new workflow is in it, at index 2 after "None" and the
        // separator.
        panel.fillPDFFilters();
        panel.savePopup()->setCurrentIndex(1);
        options(panel, [&] {
            EXPECT_EQ(panel.pdfFiltersPopUpButton()->itemText(2), "Booklet");
            EXPECT_EQ(panel.pdfFiltersPopUpButton()->itemData(2).toString(), "Booklet.workflow");
            EXPECT_EQ(panel.pdfFiltersPopUpButton()->itemData(0).toString(), "");
            // TIFF starts with bleeds off, so this click turns them on and the size field can be
            // typed into.
            panel.optionsBleeds()->click();
            type(panel.optionsSize(), QStringLiteral("12"));
            type(panel.optionsTIFFResolution(), QStringLiteral("300"));
            panel.optionsTIFFUseCompression()->click();
            panel.optionsTIFFColorModelPopUpButton()->setCurrentIndex(1);
            panel.pdfFiltersPopUpButton()->setCurrentIndex(2);
            panel.okButton()->click();
        });
    };
    // The save panel itself is cancelled, yet the options are stored: OK in the options window is
    // enough.
    saveTo();
    const QVariantMap tiff = UserDefaults::dictionaryForKey(CCDExportOptions::tiffOptionsKey);
    // QVariantMap keeps its keys sorted, so the expected list is alphabetical.
    EXPECT_EQ(QStringList(tiff.keys()),
        QStringList({ "BleedsSize", "ColorModel", "CompressionFactor", "PDFFilterName", "PDFFilterPath",
            "PrintCutMarks", "Resolution", "UseBleeds", "UseTIFFCompression" }));
    EXPECT_DOUBLE_EQ(tiff.value("BleedsSize").toDouble(), 12.0);
    EXPECT_TRUE(tiff.value("UseBleeds").toBool());
    EXPECT_EQ(tiff.value("Resolution").toInt(), 300);
    EXPECT_TRUE(tiff.value("UseTIFFCompression").toBool());
    EXPECT_EQ(tiff.value("ColorModel").toInt(), 1);
    // The factor is stored for TIFF too, though its tab shows no slider.
    EXPECT_DOUBLE_EQ(tiff.value("CompressionFactor").toDouble(), 0.0);
    EXPECT_EQ(tiff.value("PDFFilterName").toString(), "Booklet");
    EXPECT_EQ(tiff.value("PDFFilterPath").toString(), "Booklet.workflow");
    EXPECT_EQ(UserDefaults::dictionaryForKey(CCDExportOptions::pdfOptionsKey), pdfBefore);

    // Cancel, a bleed above 72 and a resolution of 0 store nothing; the
    // last two keep the window open with a message.
    struct Bad {
        const char* name;
        std::function<void(CCDExportAccViewController&)> steps;
    };
    // All start from the dictionary stored above, where bleeds are on, so the size field is
    // enabled for "bleed 100".
    const Bad bads[] = {
        { "cancel",
            [](CCDExportAccViewController& p) {
                // Makes a change first, so that Cancel has something to discard.
                p.optionsBleeds()->click();
                p.cancelButton()->click();
            } },
        { "bleed 100", [](CCDExportAccViewController& p) { type(p.optionsSize(), QStringLiteral("100")); } },
        { "resolution 0", [](CCDExportAccViewController& p) { type(p.optionsTIFFResolution(), QStringLiteral("0")); } },
        { "no resolution", [](CCDExportAccViewController& p) { p.optionsTIFFResolution()->clear(); } },
    };
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.name);
        bool open = false;
        QString message;
        prompter.savePaths = { QString() };
        prompter.duringPanel = [&](CCDExportAccViewController& panel) {
            panel.savePopup()->setCurrentIndex(1);
            options(panel, [&] {
                bad.steps(panel);
                // Cancel has closed the window, so OK must not be pressed after it.
                if (!panel.optionsWindow()->isVisible())
                    return;
                panel.okButton()->click();
                // Read here because options() cancels a window left open as soon as these steps
                // return.
                open = panel.optionsWindow()->isVisible();
                // Either field may hold the message, so both are joined.
                message = panel.optionsSize()->lastError() + panel.optionsTIFFResolution()->lastError();
            });
        };
        saveTo();
        EXPECT_EQ(UserDefaults::dictionaryForKey(CCDExportOptions::tiffOptionsKey), tiff);
        if (QLatin1String(bad.name) != QLatin1String("cancel")) {
            EXPECT_TRUE(open);
            // An empty resolution is only required to keep the window open; no message is expected
            // of it.
            if (QLatin1String(bad.name) != QLatin1String("no resolution"))
                EXPECT_FALSE(message.isEmpty());
        }
    }
}

TEST_F(ExportPanelTest, TheFilesCarryTheOptionsAsTheOutsideToolsReadThem)
{
    if (!hasTool("tiffinfo") || !hasTool("pdfinfo"))
        GTEST_SKIP() << "tiffinfo and pdfinfo are needed";
    // TIFF at 300 dpi with LZW.
    prompter.savePaths = { path(QStringLiteral("label.tiff")) };
    prompter.duringPanel = [&](CCDExportAccViewController& panel) {
        panel.savePopup()->setCurrentIndex(1);
        options(panel, [&] {
            type(panel.optionsTIFFResolution(), QStringLiteral("300"));
            panel.optionsTIFFUseCompression()->click();
            panel.okButton()->click();
        });
    };
    saveTo();
    const QString tiff = runTool("tiffinfo", { path(QStringLiteral("label.tiff")) });
    // The file's resolution is its pixels over its size: 300 to the pixel.
    const QRegularExpressionMatch dpi
        = QRegularExpression(QStringLiteral("Resolution: ([0-9.]+), ([0-9.]+) pixels/inch")).match(tiff);
    // Without a match the captures would be empty and read as 0, so the test stops here and shows
    // the tool's output.
    ASSERT_TRUE(dpi.hasMatch()) << qPrintable(tiff);
    // Pixels are whole numbers, so the quotient may miss 300 slightly.
    EXPECT_NEAR(dpi.captured(1).toDouble(), 300.0, 0.5);
    EXPECT_NEAR(dpi.captured(2).toDouble(), 300.0, 0.5);
    EXPECT_TRUE(tiff.contains(QStringLiteral("Compression Scheme: LZW"))) << qPrintable(tiff);

    // PDF without and with a bleed of 9 points: 18 points larger.
    auto pdfSize = [&](const QString& file) {
        const QString info = runTool("pdfinfo", { file });
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        // A default QSizeF is -1 by -1 and counts as empty, which marks output without a page
        // size.
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    };
    // Taken in order, one for each of the two saves below.
    prompter.savePaths = { path(QStringLiteral("plain.pdf")), path(QStringLiteral("bleed.pdf")) };
    prompter.duringPanel = [&](CCDExportAccViewController& panel) {
        // The TIFF export above is the remembered format, so PDF has to be chosen again.
        panel.savePopup()->setCurrentIndex(0);
        options(panel, [&] {
            // A click toggles, so the state is checked first to end with bleeds off.
            if (panel.optionsBleeds()->isChecked())
                panel.optionsBleeds()->click();
            panel.okButton()->click();
        });
    };
    saveTo();
    // The format is not set here: the panel opens at PDF after the last export. The stored options
    // now have bleeds off, so one click turns them on.
    prompter.duringPanel = [&](CCDExportAccViewController& panel) {
        options(panel, [&] {
            panel.optionsBleeds()->click();
            type(panel.optionsSize(), QStringLiteral("9"));
            panel.okButton()->click();
        });
    };
    saveTo();
    const QSizeF plain = pdfSize(path(QStringLiteral("plain.pdf")));
    const QSizeF bleed = pdfSize(path(QStringLiteral("bleed.pdf")));
    ASSERT_FALSE(plain.isEmpty());
    // The bleed is added on both sides: 2 × 9 = 18 in each direction. If the second file could not
    // be read, its width of -1 would make the difference negative and fail here.
    EXPECT_NEAR(bleed.width() - plain.width(), 18.0, 0.5);
    EXPECT_NEAR(bleed.height() - plain.height(), 18.0, 0.5);
}
