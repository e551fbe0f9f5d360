// The custom formats page and the custom paper-layout editor in the paper
// selection panel, driven offscreen by clicks, keys, typing and drops:
// creating, customizing, editing, cancelling and deleting layouts, the
// editor's controls, moving labels by mouse and keys, the size fields, the
// printed outlines (checked with poppler) and a failed save.
#include "document/AppTestSupport.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDLabelPalette.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "formats/FormatsEnvironment.h"
#include "formats/ui/CCDCalibrationView.h"
#include "formats/ui/CCDCustomPaperFormatController.h"
#include "formats/ui/CCDCustomPaperFormatEditor.h"
#include "formats/ui/CCDCustomPaperView.h"
#include "formats/ui/CCDLabelMatrix.h"
#include "formats/ui/CCDPaperPreview.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "kernel/foundation/CAEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QDrag>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Panel = CCDPaperSelectionController;

// Drives the shared paper selection panel with its custom page and the editor inside that page.
// Layouts go from the registry of custom formats into the editor and return there on OK. The
// panel, the units and the registry outlive a test, so both ends of the fixture put them back to a
// known state.
class CustomPaperEditorTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The settings file goes before the load, which then leaves the registry of custom layouts
        // empty.
        QFile::remove(formatsUserSettingsPath());
        CCDPaperFormats::loadCustomFormats();
        // Units are shared by the whole program. Most checks below expect millimetres, and a test
        // that changes the unit relies on TearDown() to set it back.
        CAEnvironment::sharedEnvironment().setMeasurementUnits(muMillimeters);
        panel = Panel::sharedPaperSelectionController();
        panel->setPrintViewDelegate(nullptr);
        panel->setSelectable(true);
        // The page and its editor belong to the panel, and the fixture merely borrows them.
        page = panel->customPage();
        editor = page->editor();
        panel->window()->resize(900, 620);
        panel->window()->show();
        panel->selectCustomTab();
    }
    void TearDown() override
    {
        // A test may end with the editor open, on purpose or through a failed assertion.
        // Cancelling first brings the shared page back to its panel, where the next test starts.
        if (page->shownPageIndex() == CCDCustomPaperFormatController::EditorPage)
            editor->cancelBtn();
        panel->window()->hide();
        CAEnvironment::sharedEnvironment().setMeasurementUnits(muMillimeters);
        AppTest::TearDown();
        // Removed once more and loaded again, so layouts added by this test are gone from the file
        // and the registry. The page is filled last, when the registry is already empty.
        QFile::remove(formatsUserSettingsPath());
        CCDPaperFormats::loadCustomFormats();
        page->reload();
    }
    // A palette drop of the kind at a sheet point (y up).
    void drop(int type, QPointF sheetPoint, bool fromPalette = true)
    {
        // A kind known to the formats gets the palette's own drag data. One without a format, such
        // as 99, gets the bare type number as text.
        auto format = CCDDesignElementFormat::designElementFormat(type);
        std::unique_ptr<QMimeData> data(format ? CCDLabelPalette::dragData(*format) : new QMimeData);
        if (!format)
            data->setData(CCDLabelPalette::labelTypeMimeType, QByteArray::number(type));
        // Takes away the mark of the palette, so the drop looks like one from another source while
        // its other data stays.
        if (!fromPalette)
            data->removeFormat(CCDLabelPalette::paletteSourceMimeType);
        CCDCustomPaperView* view = editor->paperView();
        // Goes through the view's own transform, so a drop hits the same sheet point at any zoom.
        const QPointF at = view->sheetToView().map(sheetPoint);
        // A drag enter comes before the drop, as in a real drag. Both events are sent
        // synchronously, so the data owned by this function lives long enough.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(view, &enter);
        QDropEvent dropEvent(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(view, &dropEvent);
    }
    // Maps a sheet point, y up, to the nearest whole view pixel at the current zoom.
    QPoint viewPoint(QPointF sheetPoint) const { return editor->paperView()->sheetToView().map(sheetPoint).toPoint(); }
    // The layout open in the editor. Call it only while the editor has one, since the pointer is
    // followed without a check.
    CCDPaperFormat& edited() const { return *editor->paperFormat(); }

    // Answers alerts from alertAnswers by button index and records their titles and buttons, so no
    // dialog blocks a test.
    ScriptedPrompter prompter;
    Panel* panel = nullptr;
    CCDCustomPaperFormatController* page = nullptr;
    CCDCustomPaperFormatEditor* editor = nullptr;
};

// Builds a US Letter layout with one label of type 4, 200 by 100 points, placed 50 from the left
// and 60 from the top. It is not in the registry until a test adds it.
std::shared_ptr<CCDPaperFormat> customLayout(const QString& id)
{
    auto format = std::make_shared<CCDPaperFormat>();
    format->setId(id);
    format->setManufacturer(QStringLiteral("Custom"));
    format->setPaperSize(pstLetter);
    auto l = std::make_shared<CCDLabelFormat>();
    l->setLabelType(4);
    l->setX(50);
    l->setY(60);
    l->setWidth(200);
    l->setHeight(100);
    format->addLabel(l);
    return format;
}

} // namespace

TEST_F(CustomPaperEditorTest, CreateNamesTheLayoutUniquelyAndOkAddsIt)
{
    // Added with the numbered name first, so the search for a free name cannot depend on the order
    // of the registry. Both names are taken, and the next is "Custom Paper 2".
    CCDPaperFormats::addCustomPaperFormat(customLayout(QStringLiteral("Custom Paper 1")));
    CCDPaperFormats::addCustomPaperFormat(customLayout(QStringLiteral("Custom Paper")));
    page->updateControls();
    EXPECT_EQ(page->createButton()->text(), QStringLiteral("Create..."));
    EXPECT_EQ(page->customizeButton()->text(), QStringLiteral("Customize..."));
    // The editor resizes the window. The width is kept to check after OK that the panel has its
    // old size again.
    const int panelWidth = panel->window()->width();
    const QRect before = panel->window()->geometry();
    QTest::mouseClick(page->createButton(), Qt::LeftButton);
    ASSERT_EQ(page->shownPageIndex(), CCDCustomPaperFormatController::EditorPage);
    EXPECT_EQ(edited().idString(), QStringLiteral("Custom Paper 2"));
    EXPECT_EQ(edited().paperSize(), pstLetter);
    EXPECT_EQ(edited().manufacturer(), QStringLiteral("Custom"));
    EXPECT_EQ(CCDPaperFormats::sharedCustomFormats().size(), 2) << "not in the registry before OK";
    // The window fits the page, keeping its top edge and centre.
    const QRect during = panel->window()->geometry();
    EXPECT_EQ(during.top(), before.top());
    // The centre may shift by one pixel, because half of an odd difference in width has to be
    // rounded.
    EXPECT_LE(std::abs(during.center().x() - before.center().x()), 1);
    // Equal minimum and maximum sizes mean that the user cannot resize the window while the editor
    // is shown.
    EXPECT_EQ(panel->window()->minimumSize(), panel->window()->maximumSize());

    // The editor: captions, the pop-up, nothing selected.
    EXPECT_EQ(editor->directPrintingButton()->text(), QStringLiteral("Direct Printing"));
    EXPECT_EQ(editor->printOutlinesButton()->text(), QStringLiteral("Print Outlines"));
    EXPECT_EQ(editor->caption("_labelPaperTraySize")->text(), QStringLiteral("Paper/Tray Size"));
    QComboBox* sizes = editor->paperSizePopUpButton();
    ASSERT_EQ(sizes->count(), 13);
    EXPECT_EQ(sizes->itemText(0), QStringLiteral("US Letter"));
    // The item data holds the paper size's constant, not the row. The last row, 12, carries 0, so
    // sizes must be looked up with findData() and not by index.
    EXPECT_EQ(sizes->itemData(0).toInt(), 1);
    EXPECT_EQ(sizes->itemText(11), QStringLiteral("Tabloid"));
    EXPECT_EQ(sizes->itemData(12).toInt(), 0);
    EXPECT_EQ(editor->labelNameField()->text(), QStringLiteral("Not Selected"));
    EXPECT_FALSE(editor->labelXField()->isEnabled());
    // With no label selected the field is blank rather than 0, which could be taken for a real
    // position.
    EXPECT_TRUE(editor->labelXField()->text().trimmed().isEmpty());
    EXPECT_FALSE(editor->rotateButton()->isEnabled());
    EXPECT_FALSE(editor->okButton()->isEnabled()) << "no label yet";
    EXPECT_FALSE(editor->paperWidthField()->isEnabled());
    // The unit captions are found by their tag, so the check covers each of them without naming
    // them.
    for (QLabel* unit : editor->findChildren<QLabel*>())
        if (unit->property("tag").toInt() == CCDCustomPaperFormatEditor::unitCaptionTag)
            EXPECT_EQ(unit->text(), QStringLiteral("mm"));

    // Custom after A4 starts from A4 and the fields open.
    sizes->setCurrentIndex(sizes->findData(pstA4));
    // The choice was made from code, so the pop-up's action is called by hand to apply it to the
    // layout.
    editor->paperSizePopUp();
    sizes->setCurrentIndex(sizes->findData(pstCustom));
    editor->paperSizePopUp();
    EXPECT_TRUE(editor->paperWidthField()->isEnabled());
    EXPECT_NEAR(editor->paperWidthField()->value(), 210, 0.5);
    // Typing a width in millimetres.
    editor->paperWidthField()->selectAll();
    QTest::keyClicks(editor->paperWidthField(), QStringLiteral("250"));
    QTest::keyClick(editor->paperWidthField(), Qt::Key_Return);
    // The field is in millimetres and the layout in points: 250 * 72 / 25.4 is about 708.66.
    EXPECT_NEAR(edited().customPaperSize().width, 250 * 72 / 25.4, 0.01);

    // A drop adds a label; the id follows every keystroke.
    drop(4, QPointF(300, 400));
    ASSERT_EQ(edited().labelCount(), 1);
    // A dropped label is selected at once, and having a label is what enables OK here.
    EXPECT_EQ(editor->indexOfSelectedLabel(), 0);
    EXPECT_TRUE(editor->okButton()->isEnabled());
    editor->nameField()->selectAll();
    QTest::keyClicks(editor->nameField(), QStringLiteral("Custom Paper"));
    // No Return was pressed, so the id must have been taken from the typing itself.
    EXPECT_EQ(edited().idString(), QStringLiteral("Custom Paper"));
    editor->nameField()->clear();
    // Clearing the field from code is not a user's edit. Typing a letter and deleting it empties
    // the field by keystrokes, and the editor has to notice that.
    QTest::keyClick(editor->nameField(), Qt::Key_A);
    QTest::keyClick(editor->nameField(), Qt::Key_Backspace);
    EXPECT_FALSE(editor->okButton()->isEnabled()) << "an empty id";
    // Typed again with a name already in the registry. This is accepted while editing, and the
    // clash is resolved on OK.
    QTest::keyClicks(editor->nameField(), QStringLiteral("Custom Paper"));

    // OK with a name in use appends a number; the layout is stored, shown
    // and selected on the custom tab.
    const auto layout = editor->paperFormat();
    QTest::mouseClick(editor->okButton(), Qt::LeftButton);
    EXPECT_EQ(page->shownPageIndex(), CCDCustomPaperFormatController::PanelPage);
    EXPECT_EQ(panel->window()->width(), panelWidth);
    // The held pointer shows that OK renames and registers the edited layout itself. "Custom
    // Paper" and "Custom Paper 1" are taken, so 2 is appended.
    EXPECT_EQ(layout->idString(), QStringLiteral("Custom Paper 2"));
    ASSERT_EQ(CCDPaperFormats::sharedCustomFormats().size(), 3);
    EXPECT_EQ(page->selectedFormat(), layout);
    EXPECT_EQ(panel->selectedTabIdentifier(), Panel::TabCustom);
    EXPECT_EQ(panel->paperView()->paperFormat(), layout.get());
    // Stored: a fresh load finds it.
    CCDPaperFormats::loadCustomFormats();
    EXPECT_TRUE(CCDPaperFormats::customFormatByID(QStringLiteral("Custom Paper 2")));
    // The load above filled the registry anew, so the page has to take its rows from it again.
    page->reload();
}

TEST_F(CustomPaperEditorTest, NamesAreUniqueByCaseSensitivePrefix)
{
    CCDPaperFormats::addCustomPaperFormat(customLayout(QStringLiteral("Custom Papers")));
    CCDPaperFormat fresh;
    fresh.setId(QStringLiteral("Custom Paper"));
    page->unifyFormatName(fresh);
    // "Custom Papers" is a different name but begins with "Custom Paper", and that is enough to
    // count as taken.
    EXPECT_EQ(fresh.idString(), QStringLiteral("Custom Paper 1"));
    fresh.setId(QStringLiteral("custom paper"));
    page->unifyFormatName(fresh);
    // In lower case there is no stored name with this beginning, so it stays without a number.
    EXPECT_EQ(fresh.idString(), QStringLiteral("custom paper"));
    // "Custom Paper" and "Custom Paper 1" in the other order than Create's
    // test; a layout itself is left out of the names.
    CCDPaperFormats::addCustomPaperFormat(customLayout(QStringLiteral("Custom Paper")));
    CCDPaperFormats::addCustomPaperFormat(customLayout(QStringLiteral("Custom Paper 1")));
    fresh.setId(QStringLiteral("Custom Paper"));
    page->unifyFormatName(fresh);
    EXPECT_EQ(fresh.idString(), QStringLiteral("Custom Paper 2"));
    const auto& formats = CCDPaperFormats::sharedCustomFormats();
    CCDPaperFormat& own = *formats[formats.size() - 1];
    page->unifyFormatName(own);
    // This layout is itself in the registry. Were it compared with its own name, it would be
    // renumbered each time it is saved.
    EXPECT_EQ(own.idString(), QStringLiteral("Custom Paper 1"));
}

TEST_F(CustomPaperEditorTest, CustomizeCopiesABuiltInWithoutTouchingIt)
{
    const auto source = CCDPaperFormats::getShared()->paperFormatById(QStringLiteral("Avery 5931 CD/DVD Labels"));
    ASSERT_TRUE(source);
    // Taken before the copy is made, to show at the end that the built-in layout's id, labels and
    // printers are unchanged.
    const QString id = source->idString();
    const int labels = source->labelCount();
    const QStringList printers = source->printersArray();
    // Occupies the name that the copy would get first, which forces the number in " copy 1".
    CCDPaperFormats::addCustomPaperFormat(customLayout(id + QStringLiteral(" copy")));
    panel->setCurrentFormat(id, 3, nullptr, true);
    // The selection in the preview is carried into the editor, where the same index is expected.
    panel->selectLabelAtIndex(1);
    page->updateControls();
    EXPECT_TRUE(page->customizeButton()->isEnabled());
    QTest::mouseClick(page->customizeButton(), Qt::LeftButton);
    ASSERT_EQ(page->shownPageIndex(), CCDCustomPaperFormatController::EditorPage);
    EXPECT_EQ(edited().idString(), id + QStringLiteral(" copy 1"));
    // The copy does not inherit the printers of the built-in layout and gets "Custom" as its
    // manufacturer.
    EXPECT_TRUE(edited().printersArray().isEmpty());
    EXPECT_EQ(edited().manufacturer(), QStringLiteral("Custom"));
    EXPECT_EQ(editor->indexOfSelectedLabel(), 1) << "the preview's label";
    // Removes a label from the copy before cancelling. If the copy shared its label list with the
    // source, the source's count would drop as well.
    editor->removeSelectedLabel();
    editor->cancelBtn();
    EXPECT_EQ(source->idString(), id);
    EXPECT_EQ(source->labelCount(), labels);
    EXPECT_EQ(source->printersArray(), printers);
    EXPECT_EQ(CCDPaperFormats::sharedCustomFormats().size(), 1) << "the copy is dropped";
}

TEST_F(CustomPaperEditorTest, EditCancelDeleteAndTheButtonsEnabling)
{
    page->updateControls();
    EXPECT_FALSE(page->editButton()->isEnabled());
    EXPECT_FALSE(page->deleteButton()->isEnabled());
    CCDPaperFormats::addCustomPaperFormat(customLayout(QStringLiteral("Mine")));
    page->updateControls();
    EXPECT_TRUE(page->editButton()->isEnabled());
    // Without a selected row, Edit and Delete do nothing.
    page->selectFormat(nullptr);
    // Called directly, because the check is about the action itself when no layout is selected,
    // whatever the button's state.
    page->editFormat();
    EXPECT_EQ(page->shownPageIndex(), CCDCustomPaperFormatController::PanelPage);
    page->deleteFormat();
    // No alert at all: deletion without a selection stops before the question.
    EXPECT_TRUE(prompter.alertTitles.isEmpty());

    // Edit, change the labels, Cancel: the stored labels again, and the
    // preview holds a live layout.
    page->selectFormat(CCDPaperFormats::sharedCustomFormats()[0].get());
    QTest::mouseClick(page->editButton(), Qt::LeftButton);
    ASSERT_EQ(page->shownPageIndex(), CCDCustomPaperFormatController::EditorPage);
    editor->selectLabelAtIndex(0);
    editor->duplicateSelectedLabel();
    EXPECT_EQ(edited().labelCount(), 2);
    QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
    ASSERT_EQ(CCDPaperFormats::sharedCustomFormats().size(), 1);
    // The layout is fetched from the registry again instead of being held over Cancel, which
    // brings back the stored labels. The duplicate is gone and one label remains.
    EXPECT_EQ(CCDPaperFormats::sharedCustomFormats()[0]->labelCount(), 1);

    // Delete asks; No keeps, Yes removes.
    page->selectFormat(CCDPaperFormats::sharedCustomFormats()[0].get());
    // Answers are indexes into "Yes|No", so 1 is No and 0 is Yes.
    prompter.alertAnswers = { 1 };
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    ASSERT_EQ(prompter.alertTitles.size(), 1);
    EXPECT_EQ(prompter.alertButtons.value(0), QStringLiteral("Yes|No"));
    EXPECT_EQ(CCDPaperFormats::sharedCustomFormats().size(), 1);
    const std::weak_ptr<CCDPaperFormat> gone = CCDPaperFormats::sharedCustomFormats()[0];
    prompter.alertAnswers = { 0 };
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(CCDPaperFormats::sharedCustomFormats().isEmpty());
    // The preview shows nothing freed (AddressSanitizer watches).
    panel->paperView()->grab();
    page->updateControls();
    EXPECT_FALSE(page->editButton()->isEnabled());
}

TEST_F(CustomPaperEditorTest, LabelsMoveByMouseAndKeys)
{
    CCDPaperFormats::addCustomPaperFormat(customLayout(QStringLiteral("Moves")));
    page->reload();
    page->selectFormat(CCDPaperFormats::sharedCustomFormats()[0].get());
    page->editFormat();
    CCDCustomPaperView* view = editor->paperView();
    // Stays a reference to the same label through moves and turns. It must not be used after
    // Backspace removes the label near the end.
    CCDLabelFormat& l = *edited().labelAtIndex(0);
    // The same drag in sheet points is done at two zooms. A view that forgot to divide by the zoom
    // would move the label twice as far at 2.0.
    for (double zoom : { 1.0, 2.0 }) {
        // The slider counts in percent, so zoom 2.0 is 200.
        editor->zoomSliderControl()->setValue(int(zoom * 100));
        const QPointF start(l.x(), l.y());
        // Press inside the label (sheet y up), drag 10 right and 5 up.
        const QPointF inside(l.x() + 20, 792 - l.y() - 20);
        const QPoint from = viewPoint(inside);
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        // Built by hand so that the event carries the held left button. The two moves end at 4 and
        // then 10 points from the press: the label must follow the distance from the start, as
        // adding both up would give 14.
        QMouseEvent move(QEvent::MouseMove, viewPoint(inside + QPointF(4, 2)), view->mapToGlobal(viewPoint(inside + QPointF(4, 2))),
            Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(view, &move);
        QMouseEvent move2(QEvent::MouseMove, viewPoint(inside + QPointF(10, 5)),
            view->mapToGlobal(viewPoint(inside + QPointF(10, 5))), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(view, &move2);
        QTest::mouseRelease(view, Qt::LeftButton, {}, viewPoint(inside + QPointF(10, 5)));
        EXPECT_NEAR(l.x() - start.x(), 10, 1e-3) << zoom;
        // The sheet's y points up and the label's y counts down from the top, so dragging 5 up
        // takes 5 off y.
        EXPECT_NEAR(l.y() - start.y(), -5, 1e-3) << zoom;
    }
    editor->zoomSliderControl()->setValue(100);
    // Keys: one point a press; up decreases y.
    const float x = l.x();
    const float y = l.y();
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_FLOAT_EQ(l.x(), x + 1);
    EXPECT_FLOAT_EQ(l.y(), y - 1);
    // The field follows the keys and shows millimetres. After two drags and one press x is 50 + 10
    // + 10 + 1 = 71 points, about 25.05 mm.
    EXPECT_NEAR(editor->labelXField()->value(), (x + 1) * 25.4 / 72, 0.01);
    // Space turns.
    const float w = l.width();
    QTest::keyClick(view, Qt::Key_Space);
    // A quarter turn swaps the sides, so the old width of 200 becomes the height.
    EXPECT_FLOAT_EQ(l.height(), w);
    // A click on empty paper clears the selection; space then passes on.
    QTest::mouseClick(view, Qt::LeftButton, {}, viewPoint(QPointF(600, 10)));
    EXPECT_EQ(editor->indexOfSelectedLabel(), -1);
    EXPECT_EQ(editor->labelNameField()->text(), QStringLiteral("Not Selected"));
    // Sent straight to the view with nothing selected. The height checked afterwards shows that
    // the label was not turned again.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, {}, QStringLiteral(" "));
    QApplication::sendEvent(view, &space);
    EXPECT_FLOAT_EQ(l.height(), w);
    // Backspace removes the selected one; the last removed disables OK.
    editor->selectLabelAtIndex(0);
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(edited().labelCount(), 0);
    EXPECT_EQ(editor->indexOfSelectedLabel(), -1);
    EXPECT_FALSE(editor->okButton()->isEnabled());
}

TEST_F(CustomPaperEditorTest, DropsDirectPrintingAndDuplicate)
{
    page->createFormat();
    drop(4, QPointF(200, 600));
    drop(5, QPointF(400, 300));
    ASSERT_EQ(edited().labelCount(), 2);
    // The kind is valid and the mark of the palette is missing, so this shows that the mark alone
    // decides.
    drop(4, QPointF(100, 100), false);
    EXPECT_EQ(edited().labelCount(), 2) << "not from the palette";
    EXPECT_EQ(editor->paperView()->cursor().shape(), Qt::ArrowCursor);
    drop(99, QPointF(100, 100));
    EXPECT_EQ(edited().labelCount(), 2) << "a kind without format";

    // Duplicate: 10 points right and down, in inches too.
    CAEnvironment::sharedEnvironment().setMeasurementUnits(muInches);
    editor->selectLabelAtIndex(0);
    const float x = edited().labelAtIndex(0)->x();
    QTest::mouseClick(editor->duplicateButton(), Qt::LeftButton);
    ASSERT_EQ(edited().labelCount(), 3);
    // The offset is 10 points whatever unit is set. Taken as 10 inches, the copy would land 720
    // points away.
    EXPECT_FLOAT_EQ(edited().labelAtIndex(2)->x(), x + 10);
    // The copy is appended after the two existing labels and becomes the selected one.
    EXPECT_EQ(editor->indexOfSelectedLabel(), 2);
    EXPECT_EQ(editor->sizeFields()[9].unit->text(), QStringLiteral("in"));
    EXPECT_DOUBLE_EQ(editor->sizeFields()[9].box->singleStep(), 0.1) << "cover width in inches";

    // Direct printing: one disc at the centre, the palette of the disc only.
    editor->directPrintingButton()->click();
    // Switching to direct printing replaces the three labels on the sheet with a single disc.
    ASSERT_EQ(edited().labelCount(), 1);
    EXPECT_EQ(edited().labelAtIndex(0)->labelType(), 3);
    // A disc's x is its centre: half the Letter width of 612 points is 306. Other labels keep
    // their left edge in x.
    EXPECT_FLOAT_EQ(edited().labelAtIndex(0)->x(), 306);
    EXPECT_FALSE(editor->rotateButton()->isEnabled());
    EXPECT_FALSE(editor->duplicateButton()->isEnabled());
    EXPECT_FALSE(editor->sizeFields()[0].box->isEnabled()) << "the disc keeps its size";
    EXPECT_EQ(editor->sizesTabView()->currentIndex(), 0);
    CCDLabelMatrix* palette = editor->labelMatrix();
    // The palette is down to one filled cell in one row, so no other kind can be dragged from it
    // in this mode.
    EXPECT_FALSE(palette->cellAt(0, 0).isEmpty());
    EXPECT_TRUE(palette->cellAt(0, 1).isEmpty());
    EXPECT_EQ(palette->numberOfRows(), 1);
    const auto disc = edited().labelAtIndex(0);
    // The field shows the left edge although the label stores the centre, so half the width is
    // taken off. Dividing by 72 gives inches, the unit set above.
    EXPECT_NEAR(editor->labelXField()->value(), (306 - disc->width() / 2) / 72, 0.001) << "the corner";
    // A drop replaces the disc.
    drop(3, QPointF(200, 300));
    ASSERT_EQ(edited().labelCount(), 1);
    // The sheet still holds one disc, now centred on the drop point.
    EXPECT_FLOAT_EQ(edited().labelAtIndex(0)->x(), 200);
}

TEST_F(CustomPaperEditorTest, SizeFieldsKeepTheirLimits)
{
    page->createFormat();
    drop(3, QPointF(300, 400));
    CCDLabelFormat& disc = *edited().labelAtIndex(0);
    // The sizes are set on the label directly, in points, to start from known values: a 120 mm
    // disc with a 15 mm hole.
    disc.setWidth(float(120 * 72 / 25.4));
    disc.setHeight(disc.width());
    disc.setHoleDiameter(float(15 * 72 / 25.4));
    // The editor does not see changes made past its fields, so it is told to work out values and
    // ranges again.
    editor->updateControls();
    const auto& fields = editor->sizeFields();
    EXPECT_EQ(editor->sizesTabView()->currentIndex(), 0);
    EXPECT_NEAR(fields[1].box->minimum(), 10, 1e-6);
    // The hole may take up two thirds of the disc: 120 * 2 / 3 = 80 mm.
    EXPECT_NEAR(fields[1].box->maximum(), 80, 0.01);
    // The disc's lower limit depends on the hole and lies above its 15 mm, while the upper limit
    // is 150 mm.
    EXPECT_NEAR(fields[0].box->minimum(), 18.53, 0.005);
    EXPECT_NEAR(fields[0].box->maximum(), 150, 1e-6);
    // A typed value outside the range is refused.
    fields[1].box->selectAll();
    QTest::keyClicks(fields[1].box, QStringLiteral("95"));
    QTest::keyClick(fields[1].box, Qt::Key_Return);
    // The label is checked, not the field: whatever the box made of "95", no more than 80 mm may
    // reach the layout.
    EXPECT_LE(disc.holeDiameter(), float(80 * 72 / 25.4) + 0.01f);
    // Shrinking the disc leaves the hole.
    const float hole = disc.holeDiameter();
    fields[0].box->setValue(20);
    // Setting the disc to 20 mm lowers the hole's maximum to 20 * 2 / 3 = 13.33 mm, but the new
    // range must not write a changed value back into the label.
    EXPECT_FLOAT_EQ(disc.holeDiameter(), hole);
    EXPECT_NEAR(disc.width(), 20 * 72 / 25.4, 0.01);
    EXPECT_NEAR(fields[1].box->maximum(), 20 * 2.0 / 3.0, 0.01);

    // A tray insert's corner follows a narrower width.
    drop(5, QPointF(300, 400));
    CCDLabelFormat& tray = *edited().labelAtIndex(1);
    tray.setWidth(100);
    tray.setHeight(60);
    tray.setCornerRadius(25);
    // In points the number in a field equals the stored one, so the value 40 set below is 40
    // points.
    CAEnvironment::sharedEnvironment().setMeasurementUnits(muPoints);
    editor->updateControls();
    EXPECT_EQ(editor->sizesTabView()->currentIndex(), 2);
    fields[6].box->setValue(40);
    // At 40 by 60 the shorter side is 40, and the corner may be half of it. The radius of 25 is
    // cut to 20.
    EXPECT_FLOAT_EQ(tray.cornerRadius(), 20);
    // No size fields for a slim case insert.
    drop(7, QPointF(300, 400));
    for (const auto& f : fields)
        EXPECT_FALSE(f.box->isEnabled());
}

TEST_F(CustomPaperEditorTest, PrintOutlinesGivesTheSheetDashedUnfilled)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // Both tools are needed to look at the PDF. Without them the test is skipped and not failed.
    if (pdfinfo.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler-utils are missing";
    page->createFormat();
    drop(4, QPointF(306, 396));
    // The label is selected on purpose: if the print drew the selection, its colour would show
    // inside the label.
    editor->selectLabelAtIndex(0);
    const QString pdf = path(QStringLiteral("outlines.pdf"));
    // The chooser is shared by the program, so it is kept here and put back right after the click.
    const auto chooser = CCDCalibrationView::printerChooser;
    // Takes the place of the print dialog: it sends the output to a PDF file and returns true, as
    // if the user had accepted. It refers to a local path and must not stay installed after this
    // test.
    CCDCalibrationView::printerChooser = [&](QPrinter* printer, QWidget*) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    };
    QTest::mouseClick(editor->printOutlinesButton(), Qt::LeftButton);
    CCDCalibrationView::printerChooser = chooser;
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess info;
    info.start(pdfinfo, { pdf });
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // US Letter in points. The page has to be the whole sheet, neither scaled nor cut to margins.
    EXPECT_TRUE(out.contains(QStringLiteral("612 x 792 pts"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1")))) << out.toStdString();
    QProcess render;
    // At 72 dots per inch one pixel is one point, so label coordinates can be used as pixel
    // positions. With -singlefile the image is page.png, without a page number.
    render.start(pdftoppm, { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                               path(QStringLiteral("page")) });
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage image(path(QStringLiteral("page.png")));
    ASSERT_FALSE(image.isNull());
    const auto& l = *edited().labelAtIndex(0);
    // The outline's top edge: dashed, so dark and white alternate along it.
    const int y = qRound(l.y());
    int dark = 0;
    int light = 0;
    // Starts and stops 5 pixels from the ends, so the corners and the vertical edges are not
    // counted.
    for (int x = qRound(l.x()) + 5; x < qRound(l.x() + l.width()) - 5; ++x) {
        // Takes the darkest of three rows, since rounding and smoothing may put the thin line one
        // row above or below.
        const int g = std::min({ qGray(image.pixel(x, y)), qGray(image.pixel(x, y - 1)), qGray(image.pixel(x, y + 1)) });
        (g < 200 ? dark : light) += 1;
    }
    EXPECT_GT(dark, 5);
    // With one part drawn and five left out, white pixels must outnumber dark ones. A solid line
    // would have almost no white.
    EXPECT_GT(light, dark) << "1 on, 5 off";
    // Unfilled, no selection colour, no guides: the label's inside is white.
    EXPECT_GT(qGray(image.pixel(qRound(l.x() + l.width() / 2), qRound(l.y() + l.height() / 2))), 250);
    // Halfway between the sheet's left edge and the label, at the label's middle height, where a
    // horizontal guide would cross.
    EXPECT_GT(qGray(image.pixel(qRound(l.x() / 2), qRound(l.y() + l.height() / 2))), 250) << "no guide";
}

TEST_F(CustomPaperEditorTest, AFailedSaveIsReportedAndTheLayoutStays)
{
    page->createFormat();
    drop(4, QPointF(306, 396));
    // The settings folder cannot be made: a file stands in its place
    // (root ignores a read-only folder).
    const QString folder = QFileInfo(formatsUserSettingsPath()).absolutePath();
    // The folder has to go first, since a file cannot be created under a name that a folder still
    // holds.
    QDir(folder).removeRecursively();
    {
        // The inner block closes the file before the save is tried. The file itself stays and
        // blocks the folder's path.
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    prompter.alertAnswers = { 0 };
    editor->okBtn();
    // The folder is restored before the assertions, so that a failing one cannot leave the
    // blocking file behind for later tests.
    QFile::remove(folder);
    QDir().mkpath(folder);
    ASSERT_EQ(prompter.alertTitles.size(), 1);
    EXPECT_EQ(prompter.alertTitles[0], QStringLiteral("The custom paper layouts could not be saved."));
    // The layout stays in the registry although it was not written, so the user's work is not lost
    // with the failed save.
    EXPECT_EQ(CCDPaperFormats::sharedCustomFormats().size(), 1);
}

TEST_F(CustomPaperEditorTest, PaletteCellsShowNamesAndDragWithoutChangingOnAClick)
{
    CCDLabelMatrix* palette = editor->labelMatrix();
    // Loaded by hand because no layout is opened in this test.
    palette->loadLabelsWithDirectPrinting(false);
    const auto first = CCDLabelPalette::entryAt(false, 0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(palette->cellAt(0, 0).toolTip(), first->getID());
    // The cells start 4 pixels in, with 113 from column to column and 85 from row to row.
    EXPECT_EQ(palette->cellFrameAtRow(0, 1).topLeft(), QPoint(4 + 113, 4));
    EXPECT_EQ(palette->cellFrameAtRow(1, 0).topLeft(), QPoint(4, 4 + 85));
    QMimeData* carried = nullptr;
    QSize carriedImage;
    const auto runner = CCDLabelMatrix::dragRunner;
    // Replaces the real drag, which would wait for the mouse. The data is copied, because the
    // QDrag owns the original and takes it along when it is deleted.
    CCDLabelMatrix::dragRunner = [&](QDrag* drag) {
        carried = new QMimeData;
        for (const QString& f : drag->mimeData()->formats())
            carried->setData(f, drag->mimeData()->data(f));
        carriedImage = drag->pixmap().size();
    };
    const QPoint c = palette->cellFrameAtRow(0, 1).center();
    // Press and release at one point, with no move between them, must not start a drag.
    QTest::mousePress(palette, Qt::LeftButton, {}, c);
    QTest::mouseRelease(palette, Qt::LeftButton, {}, c);
    EXPECT_EQ(carried, nullptr) << "a click drags nothing";
    QTest::mousePress(palette, Qt::LeftButton, {}, c);
    // A move of 20 pixels with the button held is more than Qt's usual start distance of 10, so
    // the press becomes a drag.
    QMouseEvent move(QEvent::MouseMove, c + QPoint(20, 0), palette->mapToGlobal(c + QPoint(20, 0)), Qt::NoButton,
        Qt::LeftButton, {});
    QApplication::sendEvent(palette, &move);
    QTest::mouseRelease(palette, Qt::LeftButton, {}, c + QPoint(20, 0));
    // Put back before the assertion that can leave the test, since the replacement refers to
    // locals.
    CCDLabelMatrix::dragRunner = runner;
    ASSERT_TRUE(carried);
    const auto second = CCDLabelPalette::entryAt(false, 0, 1);
    // The type travels as decimal text and the name as UTF-8, and both must match the entry in the
    // second cell, where the press was.
    EXPECT_EQ(carried->data(QStringLiteral("LabelTypePBoardType")), QByteArray::number(second->getDesignType()));
    EXPECT_EQ(QString::fromUtf8(carried->data(QStringLiteral("LabelNamePBoardType"))), second->getID());
    EXPECT_EQ(carriedImage, QSize(152, 152));
    // The copy has no parent, so the test deletes it.
    delete carried;
}

TEST_F(CustomPaperEditorTest, ZoomStepsAreAbsoluteAndDistancesCarryTheUnit)
{
    page->createFormat();
    drop(4, QPointF(306, 396));
    CCDCustomPaperView* view = editor->paperView();
    // 72 points are one inch, shown as 25.40 mm or 1.00 in. The unit is looked up at the call, so
    // a change shows without reopening the editor.
    EXPECT_EQ(view->distanceText(72), QStringLiteral("25.40 mm"));
    CAEnvironment::sharedEnvironment().setMeasurementUnits(muInches);
    EXPECT_EQ(view->distanceText(72), QStringLiteral("1.00 in"));
    // Each start at the slider's minimum; steps of 1.5 within its range.
    EXPECT_DOUBLE_EQ(view->zoom(), CCDCustomPaperFormatEditor::minimumZoom);
    // The view is as wide as the sheet at the current zoom, with 612 points for US Letter.
    EXPECT_EQ(view->width(), qRound(612 * CCDCustomPaperFormatEditor::minimumZoom));
    QTest::mouseClick(editor->zoomInButton(), Qt::LeftButton);
    // One step multiplies the zoom by 1.5, which takes the minimum to 0.75.
    EXPECT_NEAR(view->zoom(), 0.75, 0.01);
    EXPECT_EQ(view->width(), qRound(612 * 0.75));
    for (int i = 0; i < 10; ++i)
        editor->zoomIn();
    // Ten more steps would go far past the range, so the zoom has to stop exactly at the maximum,
    // and in the loop below exactly at the minimum.
    EXPECT_DOUBLE_EQ(view->zoom(), CCDCustomPaperFormatEditor::maximumZoom);
    for (int i = 0; i < 10; ++i)
        editor->zoomOut();
    EXPECT_DOUBLE_EQ(view->zoom(), CCDCustomPaperFormatEditor::minimumZoom);
    // A restart of the editor starts at the minimum again.
    editor->zoomIn();
    // The zoom was raised just before, so the minimum seen after reopening comes from a reset and
    // is not left over from the loop.
    editor->cancelBtn();
    page->createFormat();
    EXPECT_DOUBLE_EQ(editor->paperView()->zoom(), CCDCustomPaperFormatEditor::minimumZoom);
}
