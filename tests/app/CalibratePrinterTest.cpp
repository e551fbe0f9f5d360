// The calibration command of a document window, as a user meets it: the
// dialog opened from the window, the paper panel reached from its paper
// pop-up, a layout found by a search and chosen, an offset typed, OK; and
// the panel run alone on the window.
#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "app/ShellWindowTest.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormatLookup.h"
#include "formats/CCDPaperPreviewSheet.h"
#include "formats/CCDPaperRecentList.h"
#include "formats/ui/CCDCalibrationController.h"
#include "formats/ui/CCDPaperPreview.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/CommandRouter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Drives the calibration dialog and the shared paper panel with simulated clicks and keys, then
// reads the outcome from the environment and the panel. The call that opens the panel does not
// return until the panel closes, so a test queues the panel steps with a zero timer first. Those
// steps run while the panel is up and leave what they saw in local variables, which are checked
// after the call returns. The panel, the format lookup and the recent list outlive a single test,
// so the fixture puts them back at the end.
const QString kSheet = QStringLiteral("Avery 5931 CD/DVD Labels");

class CalibratePrinterTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        // Two invented printers keep the test independent of the machine's own; the first,
        // "Office", is the one whose offset is read back.
        CCDCalibrationController::systemPrinterNames = [] { return QStringList { "Office", "Lab" }; };
        CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());
        ASSERT_NO_FATAL_FAILURE(openUntitledWindow());
    }
    void TearDown() override
    {
        // Dialogs go first because they may still stand on the window that shell.reset() takes
        // down. The panel is shared, so a search left in it would narrow the next test's list.
        rejectShownDialogs();
        CCDPaperSelectionController::sharedPaperSelectionController()->setFilter(QString());
        shell.reset();
        CAEnvironment::setPaperFormatLookup(nullptr);
        // The key is removed before load(), so that the shared list is read again without the
        // layouts chosen here.
        UserDefaults::removeObject(CCDPaperRecentList::defaultsKey);
        CCDPaperRecentList::shared().load();
        ShellWindowTest::TearDown();
    }
    static void clickRow(QTableWidget* table, int row)
    {
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the table itself.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 0)).center());
    }
    // A click on label `index` of the preview's layout (its centre, or
    // beside the hole of a disc).
    static void clickLabel(CCDPaperPreview* preview, int index)
    {
        const CCDPaperFormat* format = preview->paperFormat();
        ASSERT_TRUE(format);
        // Uses the preview's own contents size for the scale, so that the label rectangle matches
        // what is on screen.
        const double k = CCDPaperPreviewSheet::scaleFor(*format, preview->contentsRect().size()).k;
        const QRectF r = CCDPaperPreviewSheet::labelRect(*format->labelAtIndex(index), k);
        // The centre of a disc is its hole, so the click lands 6 pixels inside the left edge at
        // mid-height.
        const QPointF inside = CCDLabelFormat::isDiscKind(format->labelAtIndex(index)->labelType())
            ? QPointF(r.left() + 6, r.center().y())
            : r.center();
        QTest::mouseClick(preview, Qt::LeftButton, {}, preview->imageOrigin() + inside.toPoint());
    }
};

} // namespace

TEST_F(CalibratePrinterTest, AUserCalibratesThePrinterFromTheDocumentWindow)
{
    QAction* command = CommandRouter::shared().action(QStringLiteral("calibratePrinter:"));
    ASSERT_TRUE(command);
    // A disabled QAction ignores trigger(), so the state is brought up to date and checked first.
    CommandRouter::shared().validateAction(command);
    ASSERT_TRUE(command->isEnabled());
    command->trigger();

    QDialog* calibration = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("CalibrationDialog") && w->isVisible())
            calibration = qobject_cast<QDialog*>(w);
    ASSERT_TRUE(calibration) << "the dialog opens as a window";
    EXPECT_EQ(calibration->parentWidget(), window);
    auto* papers = calibration->findChildren<QComboBox*>().value(0);
    ASSERT_TRUE(papers);
    ASSERT_EQ(papers->itemText(papers->count() - 1), "All Paper or CD Tray Formats...");

    // The paper panel: a search, a row, a label (the preview takes no pick
    // here), OK.
    CCDPaperSelectionController* panel = CCDPaperSelectionController::sharedPaperSelectionController();
    bool panelOnTop = false;
    QString chosen;
    // Must be queued before activated() is emitted below, as that call blocks until OK closes the
    // panel.
    QTimer::singleShot(0, [&] {
        panelOnTop = panel->window()->isVisible() && panel->window()->parentWidget() == calibration;
        panel->searchTextField()->clear();
        QTest::keyClicks(panel->searchTextField(), "avery 5931");
        ASSERT_GE(panel->predefinedTableView()->rowCount(), 1);
        clickRow(panel->predefinedTableView(), 0);
        chosen = panel->predefinedTableView()->item(0, 0)->text();
        clickLabel(panel->paperView(), 0);
        QTest::mouseClick(panel->addButton(), Qt::LeftButton);
    });
    const int all = papers->count() - 1;
    papers->setCurrentIndex(all);
    // setCurrentIndex() does not send activated(), which Qt keeps for a user's choice, so the test
    // sends it.
    emit papers->activated(all);
    EXPECT_TRUE(panelOnTop);
    EXPECT_FALSE(panel->window()->isVisible());
    EXPECT_EQ(chosen, kSheet);
    EXPECT_EQ(papers->currentText(), kSheet);

    // The horizontal offset, typed; OK.
    auto fields = calibration->findChildren<QDoubleSpinBox*>();
    ASSERT_EQ(fields.size(), 2);
    QDoubleSpinBox* horizontal = fields[0];
    horizontal->setFocus();
    horizontal->selectAll();
    QTest::keyClicks(horizontal, "0.5");
    // Tab takes the focus away, which makes the spin box commit the typed text before OK is
    // clicked.
    QTest::keyClick(horizontal, Qt::Key_Tab);
    QPushButton* ok = nullptr;
    for (QPushButton* b : calibration->findChildren<QPushButton*>())
        if (b->text() == "OK" && b->isVisible())
            ok = b;
    ASSERT_TRUE(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(calibration->isVisible());
    const NSPoint vector = CAEnvironment::calibrationVectorForPrinter("Office", false);
    // The 0.5 typed is stored as 1.425, a factor of 2.85; the vertical field was not touched and
    // stays 0.
    EXPECT_NEAR(vector.x, 1.425, 1e-6);
    EXPECT_NEAR(vector.y, 0.0, 1e-9);
}

TEST_F(CalibratePrinterTest, ThePanelRunAloneAnswersTheClickedLayoutAndLabel)
{
    CCDPaperSelectionController* panel = CCDPaperSelectionController::sharedPaperSelectionController();
    panel->setPrintViewDelegate(nullptr);
    panel->setSelectable(true);
    panel->setAddElements(false);
    panel->setCurrentFormat(kSheet, 3, window->document()->ftDocument(), true);
    QString clickedRow;
    const CCDLabelFormat* clickedLabel = nullptr;
    QTimer::singleShot(0, [&] {
        panel->searchTextField()->setText("Avery");
        clickRow(panel->predefinedTableView(), 1);
        clickedRow = panel->predefinedTableView()->item(1, 0)->text();
        const CCDPaperFormat* shown = panel->paperView()->paperFormat();
        const int last = shown->labelCount() - 1;
        clickLabel(panel->paperView(), last);
        // Kept as a bare pointer to compare identity: the panel must answer with this very label
        // object, not an equal one.
        clickedLabel = shown->labelAtIndex(last).get();
        QTest::mouseClick(panel->replaceButton(), Qt::LeftButton);
    });
    const int code = panel->runOnWindow(window);
    // Ending the panel with its Replace button makes runOnWindow() return 2.
    EXPECT_EQ(code, 2);
    ASSERT_TRUE(panel->getSelectedFormat());
    EXPECT_EQ(panel->getSelectedFormat()->idString(), clickedRow);
    EXPECT_EQ(panel->getSelectedLabel().get(), clickedLabel);
    EXPECT_EQ(CCDPaperRecentList::shared().ids().value(0), clickedRow);
}
