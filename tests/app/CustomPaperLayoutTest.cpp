// A user's own paper layout made from the document window: the
// calibration command opens the paper panel, whose Custom tab creates a
// layout; a shape dragged from the palette onto the sheet, a typed width
// and OK add it, and the panel's tabs and preview show it.
#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "app/ShellWindowTest.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDLabelPalette.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormatLookup.h"
#include "formats/CCDPaperFormats.h"
#include "formats/CCDPaperRecentList.h"
#include "formats/FormatsEnvironment.h"
#include "formats/ui/CCDCalibrationController.h"
#include "formats/ui/CCDCustomPaperFormatController.h"
#include "formats/ui/CCDCustomPaperFormatEditor.h"
#include "formats/ui/CCDCustomPaperView.h"
#include "formats/ui/CCDLabelMatrix.h"
#include "formats/ui/CCDPaperPreview.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/CommandRouter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Makes a custom paper layout through the real widgets: calibration dialog, paper panel, Custom
// tab and layout editor. The panel blocks its caller, so the whole sequence sits in one queued
// step that stores its findings in locals for the checks that follow. The drag from the palette is
// replaced by events sent straight to the sheet view. The fixture deletes the user settings file
// and reloads the custom formats before and after, so that the list starts empty and nothing made
// here reaches another test.
class CustomPaperLayoutFromWindowTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        QFile::remove(formatsUserSettingsPath());
        CCDPaperFormats::loadCustomFormats();
        // The width typed later is meant in millimetres, so the unit is fixed here and not left to
        // the machine's settings.
        CAEnvironment::sharedEnvironment().setMeasurementUnits(muMillimeters);
        CCDCalibrationController::systemPrinterNames = [] { return QStringList { "Office" }; };
        CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());
        ASSERT_NO_FATAL_FAILURE(openUntitledWindow());
    }
    void TearDown() override
    {
        rejectShownDialogs();
        shell.reset();
        CAEnvironment::setPaperFormatLookup(nullptr);
        UserDefaults::removeObject(CCDPaperRecentList::defaultsKey);
        CCDPaperRecentList::shared().load();
        ShellWindowTest::TearDown();
        // The file must be gone before the reload, or the layout made by the test would be read
        // back into the shared list.
        QFile::remove(formatsUserSettingsPath());
        CCDPaperFormats::loadCustomFormats();
    }
};

QStringList rows(const QTableWidget* table)
{
    // Expects an item in column 0 of each row; the order of the result is the order shown in the
    // table.
    QStringList result;
    for (int row = 0; row < table->rowCount(); ++row)
        result << table->item(row, 0)->text();
    return result;
}

} // namespace

TEST_F(CustomPaperLayoutFromWindowTest, ALayoutMadeOnTheCustomTabIsStoredAndShown)
{
    QAction* command = CommandRouter::shared().action(QStringLiteral("calibratePrinter:"));
    ASSERT_TRUE(command);
    command->trigger();
    QDialog* calibration = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("CalibrationDialog") && w->isVisible())
            calibration = qobject_cast<QDialog*>(w);
    ASSERT_TRUE(calibration);
    auto* papers = calibration->findChildren<QComboBox*>().value(0);
    ASSERT_TRUE(papers);

    CCDPaperSelectionController* panel = CCDPaperSelectionController::sharedPaperSelectionController();
    CCDCustomPaperFormatController* page = panel->customPage();
    CCDCustomPaperFormatEditor* editor = page->editor();
    // Shares ownership, so the layout can still be examined after the editor and the panel are
    // done with it.
    std::shared_ptr<CCDPaperFormat> made;
    QStringList predefined;
    QStringList custom;
    const CCDPaperFormat* previewed = nullptr;
    bool editorShown = false;
    QTimer::singleShot(0, [&] {
        // The Custom tab, Create...
        QTabBar* tabs = panel->tabView()->tabBar();
        // The tab is looked up by its text and clicked at its centre, so its position in the bar
        // does not matter.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Custom"))
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        QTest::mouseClick(page->createButton(), Qt::LeftButton);
        editorShown = panel->pages()->currentWidget() == editor;
        // A cover dragged from the palette onto the sheet: the palette's
        // drag is delivered to the sheet view as a drop.
        CCDCustomPaperView* sheet = editor->paperView();
        const auto runner = CCDLabelMatrix::dragRunner;
        CCDLabelMatrix::dragRunner = [&](QDrag* drag) {
            // The point (300, 400) is on the sheet; the view's transform turns it into the widget
            // position that the events need.
            const QPoint at = sheet->sheetToView().map(QPointF(300, 400)).toPoint();
            QDragEnterEvent enter(at, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
            QApplication::sendEvent(sheet, &enter);
            QDropEvent drop(at, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
            QApplication::sendEvent(sheet, &drop);
        };
        CCDLabelMatrix* palette = editor->labelMatrix();
        int row = 0;
        int column = 0;
        // The palette has three columns, so a running index splits into row and column: 7 gives
        // row 2, column 1. Cells without an entry are skipped.
        for (int i = 0; i < CCDLabelPalette::rowsBeforeLine() * 3; ++i) {
            const auto entry = CCDLabelPalette::entryAt(false, i / 3, i % 3);
            if (entry && entry->getDesignType() == 4) {
                row = i / 3;
                column = i % 3;
            }
        }
        const QPoint cell = palette->cellFrameAtRow(row, column).center();
        QTest::mousePress(palette, Qt::LeftButton, {}, cell);
        // Built by hand so that the event reports the left button as held. The 30 pixels are well
        // past Qt's default drag distance of 10, so the palette starts its drag.
        QMouseEvent move(QEvent::MouseMove, cell + QPoint(30, 0), palette->mapToGlobal(cell + QPoint(30, 0)),
            Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(palette, &move);
        QTest::mouseRelease(palette, Qt::LeftButton, {}, cell + QPoint(30, 0));
        // dragRunner is static and the replacement refers to locals of this step, so it has to be
        // put back before they go out of scope.
        CCDLabelMatrix::dragRunner = runner;
        made = editor->paperFormat();
        // The cover's width typed: 100 mm.
        QDoubleSpinBox* width = editor->sizeFields()[9].box;
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, "100");
        // Leaving the field commits the 100 before OK reads the layout.
        QTest::keyClick(width, Qt::Key_Tab);
        QTest::mouseClick(editor->okButton(), Qt::LeftButton);
        custom = rows(page->tableView());
        previewed = panel->paperView()->paperFormat();
        // The Custom tab's rows and the preview are read before this switch, since another tab may
        // show another layout.
        panel->selectTabWithIdentifier(CCDPaperSelectionController::TabPredefined);
        predefined = rows(panel->predefinedTableView());
        // Cancel ends the panel's run and lets activated() return. The layout was already stored
        // by the editor's OK.
        panel->btnCancel();
    });
    const int all = papers->count() - 1;
    papers->setCurrentIndex(all);
    emit papers->activated(all);

    EXPECT_TRUE(editorShown);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->labelCount(), 1);
    EXPECT_EQ(made->labelAtIndex(0)->labelType(), 4);
    // Sizes are kept in points: 100 mm × 72 / 25.4 is about 283.46.
    EXPECT_NEAR(made->labelAtIndex(0)->width(), 100 * 72 / 25.4, 0.01);
    EXPECT_EQ(made->idString(), QStringLiteral("Custom Paper"));
    ASSERT_EQ(CCDPaperFormats::sharedCustomFormats().size(), 1);
    // Compares pointers: the list holds the edited object itself.
    EXPECT_EQ(CCDPaperFormats::sharedCustomFormats()[0], made);
    EXPECT_EQ(custom, QStringList { "Custom Paper" }) << "the Custom tab lists it";
    EXPECT_FALSE(predefined.contains("Custom Paper")) << "the Predefined tab does not";
    EXPECT_EQ(previewed, made.get()) << "the preview shows it";
    // Stored for the next run.
    CCDPaperFormats::loadCustomFormats();
    // The reload replaces the list in memory with what the settings file holds, so finding the
    // layout now shows that it was written to disk.
    ASSERT_TRUE(CCDPaperFormats::customFormatByID("Custom Paper"));
    EXPECT_EQ(CCDPaperFormats::customFormatByID("Custom Paper")->labelCount(), 1);
}
