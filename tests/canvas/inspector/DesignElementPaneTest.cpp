// The Design Element pane over a real document in its canvas: the kind and
// media lines, the size tab and limits by kind, what a typed size sends
// (one undo step), the corner-radius rule of covers, the fold field of
// tray inserts, the margins, and the size presets with the preset sheet.
#include "../DocViewTestSupport.h"

#include "canvas/CCDDocumentSubView.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDSizePresets.h"
#include "formats/FormatsEnvironment.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/FoldLine.h"
#include "platform/Localization.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the Design Element pane with typed sizes, stepper clicks and preset choices, then checks
// the element, the undo manager and the pane's own fields. Tests change the element directly and
// call refresh() to make the pane read it again; a size entered in the pane goes to the element as
// one undo step, and the fields follow without a refresh. The units, the locale, the stored user
// presets and the preset sheet runner are shared by the process, so they are set up or put back
// around each test.
class DesignElementPaneTest : public DocViewTest {
protected:
    void SetUp() override
    {
        // The units are saved before they are changed, so that TearDown can restore them. Points
        // and the US locale fix the expected texts, such as "336.0 pt" with a decimal point.
        // Stored presets are cleared before bind(), so that those of an earlier test do not appear
        // in the pop-up.
        savedUnits = CAEnvironment::sharedEnvironment().measurementUnits();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        CAEnvironment::sharedEnvironment().setMeasurementUnits(muPoints);
        QFile::remove(formatsUserSettingsPath());
        CCDSizePresets::releaseSizePresets();
        bind();
    }
    void TearDown() override
    {
        // A runner set by a test may hold references to that test's local variables. It is removed
        // here, and not at the end of the test, because a failed assertion leaves the test early.
        CCDDocumentSubView::setPresetSheetRunner(nullptr);
        CAEnvironment::sharedEnvironment().setMeasurementUnits(savedUnits);
        QFile::remove(formatsUserSettingsPath());
        CCDSizePresets::releaseSizePresets();
    }

    // The current element becomes one of the kind's standard format.
    void makeKind(int kind)
    {
        const auto format = CCDDesignElementFormat::designElementFormat(kind);
        // A failed assertion leaves only this helper; the calling test runs on with the element
        // unchanged.
        ASSERT_TRUE(format) << kind;
        CCDDocument::setDesignElementFormat(format.get(), element(), QString());
        // Applying the format is preparation. Clearing the undo manager lets a test expect its own
        // step to be the first and only one.
        undo().removeAllActions();
    }
    void refresh() { pane.updateWithView(canvas); }
    // Types the text into the field and presses Return.
    static void type(CCNumberField* field, const QString& text)
    {
        field->setFocus();
        // The old text is selected so that the keys replace it. Return then commits the number,
        // which the field may still refuse.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // A formatter without a limit gives -1, so a missing limit fails the comparison instead of
    // reading an empty optional.
    static double minimum(CCNumberField* field) { return field->formatter()->minimum().value_or(-1); }
    static double maximum(CCNumberField* field) { return field->formatter()->maximum().value_or(-1); }
    // Chooses the preset pop-up's item as the user does.
    void choosePreset(int index)
    {
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is emitted by hand.
        pane.sizePresetsPopup()->setCurrentIndex(index);
        emit pane.sizePresetsPopup()->activated(index);
    }
    int presetItem(const QString& title) const { return pane.sizePresetsPopup()->findText(title); }
    bool presetEnabled(const QString& title) const
    {
        // The title must be in the pop-up: findText gives -1 for an unknown one, and the model has
        // no item there to ask.
        auto* model = qobject_cast<QStandardItemModel*>(pane.sizePresetsPopup()->model());
        return model->item(presetItem(title))->isEnabled();
    }

    CCDDocumentSubView pane;
    cardUnits savedUnits = muPoints;
};

} // namespace

TEST_F(DesignElementPaneTest, TheKindAndMediaLinesAndTheDiscLimits)
{
    element()->setOuterDiameter(336);
    element()->setDocumentSize(336, 336);
    refresh();
    const QString disc = CCDDesignElementFormat::designElementUserName(3, QString());
    EXPECT_EQ(pane.designElemenTypeAndPaperName()->text(), "Type: " + disc + "\nMedia: Standard");
    element()->setPaperFormatName(CDDString(QStringLiteral("Mirelta 5931")));
    refresh();
    EXPECT_EQ(pane.designElemenTypeAndPaperName()->text(), "Type: " + disc + "\nMedia: Mirelta 5931");

    EXPECT_EQ(pane.sizesTabView()->currentIndex(), int(CCDDocumentSubView::DiscTab));
    EXPECT_DOUBLE_EQ(minimum(pane.discInnerTextField()), 3.0);
    EXPECT_DOUBLE_EQ(maximum(pane.discInnerTextField()), 224.0);
    // The outer diameter must stay at least 10 points above the inner one, here 37, so its lower
    // limit is 47.
    EXPECT_DOUBLE_EQ(minimum(pane.discOuterTextFiled()), 37.0 + 10.0);
    EXPECT_DOUBLE_EQ(maximum(pane.discOuterTextFiled()), 425.0);
    EXPECT_EQ(pane.discOuterTextFiled()->text(), "336.0 pt");
    EXPECT_TRUE(pane.changeLayoutButton()->isEnabled());

    // The kind menu changes the element.
    QMenu* kinds = pane.designElemPopup()->menu();
    ASSERT_TRUE(kinds);
    EXPECT_EQ(kinds->actions().last()->property("tag").toInt(), -2);
    for (QAction* item : kinds->actions())
        EXPECT_NE(item->property("tag").toInt(), -3);

    // Outside the limits the field refuses the number.
    type(pane.discInnerTextField(), QStringLiteral("300"));
    EXPECT_DOUBLE_EQ(element()->getInnerDiameter(), 37.0);
}

TEST_F(DesignElementPaneTest, ASizeTypedIsOneStepAndTheFieldsFollow)
{
    refresh();
    type(pane.discOuterTextFiled(), QStringLiteral("110"));
    EXPECT_DOUBLE_EQ(element()->getOuterDiameter(), 110.0);
    EXPECT_DOUBLE_EQ(element()->getDocumentSizeX(), 110.0);
    EXPECT_DOUBLE_EQ(element()->getDocumentSizeY(), 110.0);
    EXPECT_EQ(undo().undoActionName(), "CHANGE_DOCUMENT_SIZE");
    // The one step holds three registered actions. A single undo reverts them together and leaves
    // nothing more to undo.
    EXPECT_EQ(undo().undoActionCount(), 3);
    undo().undo();
    EXPECT_DOUBLE_EQ(element()->getOuterDiameter(), 120.0);
    EXPECT_DOUBLE_EQ(element()->getDocumentSizeX(), 120.0);
    EXPECT_FALSE(undo().canUndo());

    // The stepper by 5.
    refresh();
    QTest::mouseClick(pane.discInnerStepper()->upButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(element()->getInnerDiameter(), 42.0);
    EXPECT_EQ(pane.discInnerTextField()->text(), "42.0 pt");
}

TEST_F(DesignElementPaneTest, ACoverLoweredBelowTwiceItsRadiusTakesHalfItsHeight)
{
    makeKind(4);
    element()->setDocumentSize(300, 200);
    element()->setCornerRadius(90);
    refresh();
    EXPECT_EQ(pane.sizesTabView()->currentIndex(), int(CCDDocumentSubView::CoverTab));
    // Twice the radius is 180, more than the new height of 150, so the radius drops to 150 / 2 =
    // 75. It belongs to the same step as the height, so one undo brings back 90.
    type(pane.coverHeightTextField(), QStringLiteral("150"));
    EXPECT_DOUBLE_EQ(element()->getDocumentSizeY(), 150.0);
    EXPECT_DOUBLE_EQ(element()->getCornerRadius(), 75.0);
    EXPECT_EQ(undo().undoActionName(), "CHANGE_DOCUMENT_SIZE");
    undo().undo();
    EXPECT_DOUBLE_EQ(element()->getCornerRadius(), 90.0);

    // Higher than wide: the radius is left alone.
    element()->setDocumentSize(200, 150);
    element()->setCornerRadius(70);
    refresh();
    // Twice the radius is 140, well below 260, so the corners still fit.
    type(pane.coverHeightTextField(), QStringLiteral("260"));
    EXPECT_DOUBLE_EQ(element()->getDocumentSizeY(), 260.0);
    EXPECT_DOUBLE_EQ(element()->getCornerRadius(), 70.0);

    // A cover has no hole: no margins.
    EXPECT_FALSE(pane.marginInnerDiameterTextField()->isEnabled());
    EXPECT_FALSE(pane.marginOuterDiameterStepper()->isEnabled());
    EXPECT_FALSE(pane.marginCauseTextWrapCheckBox()->isEnabled());
    EXPECT_EQ(pane.marginOuterDiameterTextField()->text(), "");
}

TEST_F(DesignElementPaneTest, TheTrayInsertShowsItsBackPanelBetweenTheFolds)
{
    makeKind(5);
    element()->setDocumentSize(432, 330);
    // Fold sizes are in millimetres while the pane shows points: 6.35 * 72 / 25.4 = 18. The back
    // panel is the width less a fold on both sides, 432 - 2 * 18 = 396.
    canvas->changeDocumentFoldLines({ QVariantMap { { "Size", 6.35 }, { "Type", 1 }, { "Position", -2 } } });
    undo().removeAllActions();
    refresh();
    EXPECT_EQ(pane.sizesTabView()->currentIndex(), int(CCDDocumentSubView::TrayInsertTab));
    // 6.35 mm is 18 points on each side.
    EXPECT_EQ(pane.trayInsertFoldLineTextField()->text(), "396.0 pt");
    type(pane.trayInsertFoldLineTextField(), QStringLiteral("400"));
    ASSERT_FALSE(element()->getFoldLines().empty());
    // The field works backwards from the panel's width: (432 - 400) / 2 leaves 16 points for each
    // fold, stored as about 5.64 mm. The conversion is not exact in floating point, hence the
    // tolerance.
    EXPECT_NEAR(element()->getFoldLines().front().size, 16.0 * 25.4 / 72.0, 1e-9);
    EXPECT_EQ(undo().undoActionName(), "CHANGE_DOCUMENT_SIZE");
    EXPECT_EQ(pane.trayInsertFoldLineTextField()->text(), "400.0 pt");
}

TEST_F(DesignElementPaneTest, LightScribeKindsKeepTheDiscTabShutAndTheirMarginsAtZero)
{
    element()->setInnerMarginDiameter(4);
    element()->setOuterMarginDiameter(6);
    refresh();
    EXPECT_TRUE(pane.discOuterTextFiled()->isEnabled());
    EXPECT_EQ(pane.marginOuterDiameterTextField()->text(), "6.0 pt");
    // The margins keep 15 points between them on the ring.
    EXPECT_DOUBLE_EQ(maximum(pane.marginInnerDiameterTextField()), 120 / 2.0 - 37 / 2.0 - 15 - 6);

    makeKind(27);
    // The margins are set again after the change of kind, so the zeros below are not just the
    // result of applying the new format.
    element()->setInnerMarginDiameter(4);
    element()->setOuterMarginDiameter(6);
    refresh();
    ASSERT_TRUE(element()->HasInnerHole());
    EXPECT_FALSE(pane.discOuterTextFiled()->isEnabled());
    EXPECT_FALSE(pane.discInnerStepper()->isEnabled());
    EXPECT_TRUE(pane.marginOuterDiameterTextField()->isEnabled());
    EXPECT_EQ(pane.marginOuterDiameterTextField()->text(), "0.0 pt");
    EXPECT_EQ(pane.marginInnerDiameterTextField()->text(), "0.0 pt");
}

TEST_F(DesignElementPaneTest, StandardAppliesTheKindsFormatInOneStep)
{
    const auto standard = CCDDesignElementFormat::designElementFormat(3);
    ASSERT_TRUE(standard);
    // A name other than "Standard" shows that the step replaces the preset name too, and that its
    // undo restores it along with the sizes.
    element()->setPresetName(CDDString(QStringLiteral("Old")));
    refresh();
    EXPECT_EQ(pane.sizePresetsPopup()->itemText(0), "Standard");
    choosePreset(0);
    EXPECT_NEAR(element()->getOuterDiameter(), standard->getOuterDiameter(), 1e-9);
    // The format's large inner diameter is the one that is applied.
    EXPECT_NEAR(element()->getInnerDiameter(), standard->getInnerDiameterLarge(), 1e-9);
    EXPECT_NEAR(element()->getDocumentSizeX(), standard->getWidth(), 1e-9);
    EXPECT_EQ(document->presetName(), "Standard");
    EXPECT_EQ(undo().undoActionName(), "CHANGE_DOCUMENT_SIZE");
    undo().undo();
    EXPECT_DOUBLE_EQ(element()->getOuterDiameter(), 120.0);
    EXPECT_EQ(document->presetName(), "Old");
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(DesignElementPaneTest, UserPresetsAreSavedNamedChosenAndDeleted)
{
    // A kind without built-in presets.
    int kind = -1;
    // Takes the first kind in the list that has no built-in presets, so that the item positions
    // checked below depend on the user's presets alone.
    for (int k : { 4, 6, 8, 10, 12, 14, 16, 30, 31, 32 })
        if (kind < 0 && !CCDSizePresets::predefinedSizePresetsWithDocumentType(k))
            kind = k;
    ASSERT_GE(kind, 0);
    makeKind(kind);
    element()->setDocumentSize(250, 180);
    refresh();
    // Without a preset of its own, Save, Rename and Delete do nothing.
    EXPECT_FALSE(presetEnabled("Save"));
    EXPECT_FALSE(presetEnabled("Delete"));

    QStringList sheets;
    // Stands in for the preset sheet: it notes what it was asked, fills in the typed name and
    // returns 1 to accept. Mode 0 is Save As and mode 1 is Rename.
    CCDDocumentSubView::setPresetSheetRunner([&](int mode, const QString& proposed, int type, QWidget*, QString* typed) {
        sheets << QStringLiteral("%1 %2 %3").arg(mode).arg(proposed).arg(type == kind);
        *typed = QStringLiteral("Mine");
        return 1;
    });
    choosePreset(presetItem("Save As..."));
    // Reads as mode 0, the proposed name "Custom 1", and a final 1 because the type passed equals
    // the kind.
    EXPECT_EQ(sheets, QStringList({ "0 Custom 1 1" }));
    EXPECT_EQ(document->presetName(), "Mine");

    // The first user preset is item 2: "Standard", a separator, then it.
    element()->setDocumentSize(100, 100);
    refresh();
    EXPECT_EQ(presetItem("Mine"), 2);
    // The selection follows the element's preset name, not its size: "Mine" is still current
    // although the element is now 100 by 100.
    EXPECT_EQ(pane.sizePresetsPopup()->currentIndex(), 2);
    EXPECT_TRUE(presetEnabled("Delete"));
    choosePreset(2);
    EXPECT_DOUBLE_EQ(element()->getDocumentSizeX(), 250.0);
    EXPECT_DOUBLE_EQ(element()->getDocumentSizeY(), 180.0);

    // Rename, then Delete: the element is "Standard" again.
    refresh();
    CCDDocumentSubView::setPresetSheetRunner([&](int mode, const QString& proposed, int, QWidget*, QString* typed) {
        sheets << QStringLiteral("%1 %2").arg(mode).arg(proposed);
        *typed = QStringLiteral("Ours");
        return 1;
    });
    choosePreset(presetItem("Rename..."));
    // For a rename the sheet proposes the present name.
    EXPECT_EQ(sheets.last(), "1 Mine");
    EXPECT_EQ(document->presetName(), "Ours");
    // The pop-up is refreshed so that the new name can be found in it before Delete is chosen.
    refresh();
    ASSERT_GE(presetItem("Ours"), 0);
    choosePreset(presetItem("Delete"));
    EXPECT_EQ(document->presetName(), "Standard");
    EXPECT_FALSE(CCDSizePresets::userSizePresetsWithDocumentType(kind));

    // A cancelled sheet stores nothing.
    CCDDocumentSubView::setPresetSheetRunner([](int, const QString&, int, QWidget*, QString*) { return 0; });
    refresh();
    choosePreset(presetItem("Save As..."));
    EXPECT_FALSE(CCDSizePresets::userSizePresetsWithDocumentType(kind));
}
