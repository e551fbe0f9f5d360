// The inspector's Text pane over a real canvas under the offscreen
// platform: what it shows of mixed, circle and merge texts, and what its
// controls send, each change one undo step of the document.
#include "canvas/DocViewTestSupport.h"

#include "canvas/CCColorWell.h"
#include "canvas/CCDFontManager.h"
#include "canvas/CCDTextSubView.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "kernel/foundation/AttributeSet.h"
#include "kernel/model/CFTACircleText.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/text/CDDTextBlock.h"
#include "kernel/text/TextStorage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

namespace {

// A font in the given point size and, if a tag is given, the mark that makes the run a data field.
// sized(12, 5) is field 5 in 12 points; sized(12) is ordinary text.
AttributeSet sized(double points, std::optional<int> tag = std::nullopt)
{
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"));
    a.font->setPointSizeF(points);
    if (tag)
        a.textTag = CCTextTagAttribute(*tag);
    return a;
}

// Texts are put into a real document, and the pane reads them when refresh() hands it the canvas.
// Control actions go the other way, from the pane through the canvas to the selected texts, so the
// tests check the model first and then what the pane shows.
class TextPaneTest : public DocViewTest {
protected:
    void SetUp() override
    {
        FontManager::setSharedFontManager(&fonts);
        bind(QSize(600, 600), 200, 200);
        pane.show();
    }
    // The manager is a member of this fixture, so the shared pointer has to be cleared before it
    // is destroyed.
    void TearDown() override { FontManager::setSharedFontManager(nullptr); }

    // A flowing text frame holding the text, selected along the others.
    CFTTextExt* text(double y, const AttributedString& content)
    {
        // The content is set after the frame has joined the document, and select() adds to the
        // selection, so two calls give two selected texts.
        auto* made = new CFTTextExt();
        made->InitWithOneTextBlockHavingOrigin(10, y, 150, 30, 0, false, nullptr, false, 0, 0, 0, nullptr, 0);
        element()->AddObject(made, 0, false, false, 0, nullptr);
        made->GetTextBlock()->getContents()->setAttributedString(content);
        view().select(made);
        return made;
    }
    // Takes a size in place of a content: text(50, 18) is the word "Words" in 18 points at y = 50,
    // and text(10) uses 12 points.
    CFTTextExt* text(double y, double size = 12) { return text(y, AttributedString(QStringLiteral("Words"), sized(size))); }
    CFTACircleText* circle()
    {
        auto* made = new CFTACircleText(20, 100, 80, 80, element()->getDefComponentText());
        element()->AddObject(made, 0, false, false, 0, nullptr);
        view().select(made);
        return made;
    }
    // Has to be called after changes the pane did not make itself, undo included.
    void refresh() { pane.updateWithView(canvas); }
    // Types into the field and ends with Return, as the user does.
    static void type(CCNumberField* field, const QString& typed)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Declared before the pane, so the pane is destroyed first and the font manager outlives it.
    CCDFontManager fonts;
    CCDTextSubView pane;
};

} // namespace

TEST_F(TextPaneTest, TheTextPaneNamesItselfAndItsLabels)
{
    EXPECT_EQ(pane.displayName(), QStringLiteral("Text"));
    EXPECT_EQ(pane.toolBarIdentifier(), QStringLiteral("PropTextToolbarItemIdentifier"));
    EXPECT_EQ(pane.toolBarImageName(), QStringLiteral("inspector_txt"));
    // Reads the "text" property by name, so labels and buttons can be checked alike without
    // knowing their classes. An unknown tag gives an empty string and so fails the comparison.
    auto labelText = [&](int tag) {
        QWidget* control = pane.controlWithTag(tag);
        return control ? control->property("text").toString() : QString();
    };
    // The section heading is followed by 24 box-drawing characters that form its rule.
    EXPECT_EQ(labelText(10), QStringLiteral("Format ") + QString(24, QChar(0x2500)));
    EXPECT_EQ(labelText(22), QStringLiteral("Between Characters:"));
    EXPECT_EQ(labelText(51), QStringLiteral("Line Up")) << "a button gets no colon";
    EXPECT_EQ(labelText(31), QStringLiteral("Clockwise Text Direction"));
    EXPECT_EQ(pane.dataFieldsTableView()->horizontalHeaderItem(0)->text(), QStringLiteral("Select Column by Name"));
}

// The low three bits of the alignment hold the cell's tag: 0 is left, 1 centre and 2 right. The
// masks below drop whatever other bits the value carries.
TEST_F(TextPaneTest, MixedAlignmentsSelectNoCellAndCentreAlignsBothInOneStep)
{
    CFTTextExt* left = text(10);
    CFTTextExt* right = text(50);
    left->SetAlignment(taLeft);
    right->SetAlignment(taRight);
    refresh();
    // With 0 and 2 selected together no cell may claim to be the common value, yet all stay
    // enabled so that one can be chosen.
    for (int tag : CCDTextSubView::alignmentTags) {
        EXPECT_TRUE(pane.alignmentCell(tag)->isEnabled());
        EXPECT_FALSE(pane.alignmentCell(tag)->isChecked()) << tag;
    }
    QTest::mouseClick(pane.alignmentCell(1), Qt::LeftButton);
    EXPECT_EQ(int(left->GetAlignment()) & 7, 1);
    EXPECT_EQ(int(right->GetAlignment()) & 7, 1);
    EXPECT_TRUE(pane.alignmentCell(1)->isChecked());
    // One undo has to bring back two different values, 0 and 2, so the step must remember each
    // text's own alignment.
    undo().undo();
    EXPECT_EQ(int(left->GetAlignment()) & 7, 0);
    EXPECT_EQ(int(right->GetAlignment()) & 7, 2);
    // The undo changed the texts behind the pane's back; the cell loses its mark only when they
    // are read again.
    refresh();
    EXPECT_FALSE(pane.alignmentCell(1)->isChecked());
}

TEST_F(TextPaneTest, ACircleTextBesideAnExtendedTextAddsOnlyItsDirection)
{
    CFTTextExt* flowing = text(10);
    // A known spacing on the flowing text: if the circle text took part in the comparison, the
    // field would count as mixed and be empty.
    flowing->SetSpacingBeforeParagraph(6);
    CFTACircleText* round = circle();
    // The box is expected to be checked, so the direction is set explicitly and not left to the
    // default.
    round->SetRightTextDirection(true);
    refresh();
    EXPECT_TRUE(pane.circleTextDirectionBox()->isEnabled());
    EXPECT_TRUE(pane.circleTextDirectionBox()->isChecked());
    EXPECT_TRUE(pane.listsPopUpButtonControl()->isEnabled());
    EXPECT_EQ(pane.spacingBeforeParagraphTextField()->objectValue().toDouble(), 6.0)
        << "circle texts have no paragraph spacing of their own";
    EXPECT_EQ(pane.spacingBeforeParagraphTextField()->text(), QStringLiteral("6.0 pt"));
    EXPECT_TRUE(pane.spacingBeforeParagraphStepper()->isEnabled());

    // The direction box reaches the circle text only.
    pane.circleTextDirectionBox()->click();
    // The click turned the box off, and the circle text follows at once, without a refresh.
    EXPECT_FALSE(round->GetRightTextDirection());
}

// The fields stay enabled but have no value, and a stepper has nothing to count from without one,
// so it is disabled. Character spacing does apply to circle texts and keeps its stepper.
TEST_F(TextPaneTest, ACircleTextAloneLeavesParagraphFieldsEnabledAndEmptyWithoutSteppers)
{
    circle();
    refresh();
    EXPECT_FALSE(pane.listsPopUpButtonControl()->isEnabled());
    // -1 is the combo box's index for no item, which differs from index 0, the "none" entry.
    EXPECT_EQ(pane.listsPopUpButtonControl()->currentIndex(), -1);
    // The three paragraph controls follow one rule, so each field is checked together with its
    // stepper.
    for (auto [field, stepper] : { std::pair { pane.spacingBeforeParagraphTextField(), pane.spacingBeforeParagraphStepper() },
             std::pair { pane.spacingAfterParagraphTextField(), pane.spacingAfterParagraphStepper() },
             std::pair { pane.insetMarginTextField(), pane.insetMarginStepper() } }) {
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_FALSE(stepper->isEnabled());
    }
    EXPECT_TRUE(pane.spacingCharacterStepper()->isEnabled()) << "circle texts have character spacing";
    EXPECT_TRUE(pane.circleTextDirectionBox()->isEnabled());
}

// 11.6 is rounded to 12 before it is applied, and both texts get it, though they start at 10 and
// 18. The field and the slider then show the applied size, not the typed one.
TEST_F(TextPaneTest, ATypedSizeIsRoundedToWholePointsForEveryTextInOneStep)
{
    CFTTextExt* a = text(10, 10);
    CFTTextExt* b = text(50, 18);
    refresh();
    EXPECT_TRUE(pane.textSizeTextField()->text().isEmpty()) << "two sizes";
    type(pane.textSizeTextField(), QStringLiteral("11.6"));
    EXPECT_EQ(a->GetFontSize(), 12.0f);
    EXPECT_EQ(b->GetFontSize(), 12.0f);
    EXPECT_EQ(pane.textSizeTextField()->text(), QStringLiteral("12.0 pt"));
    EXPECT_EQ(pane.textSizeSlider()->value(), 12);
    // The flag is raised only while the size is being sent; left on, it would affect later font
    // changes as well.
    EXPECT_FALSE(fonts.getConvertSize()) << "disarmed after the dispatch";
    // One step for both texts.
    undo().undo();
    EXPECT_EQ(a->GetFontSize(), 10.0f);
    EXPECT_EQ(b->GetFontSize(), 18.0f);
    // Two steps, one for each text, would leave one here.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TextPaneTest, CharacterSpacingTakesNegativeValuesParagraphSpacingRefusesThem)
{
    CFTTextExt* flowing = text(10);
    refresh();
    type(pane.spacingCharacterTextField(), QStringLiteral("-1.5"));
    EXPECT_EQ(flowing->GetSpacingCharacter(), -1.5f);
    EXPECT_EQ(pane.spacingCharacterTextField()->text(), QStringLiteral("-1.5 pt"));
    pane.spacingCharacterStepper()->stepDown();
    // The stepper moves by one point: -1.5 becomes -2.5, so it passes below zero as the field
    // does.
    EXPECT_EQ(flowing->GetSpacingCharacter(), -2.5f);

    // Read from the text and not assumed, since the test only needs the value to stay the same.
    const float spacing = flowing->GetSpacingBeforeParagraph();
    type(pane.spacingBeforeParagraphTextField(), QStringLiteral("-3"));
    EXPECT_EQ(flowing->GetSpacingBeforeParagraph(), spacing);
    // The refused text stays in the field with an error set, while the model keeps its old
    // spacing; the stepper's minimum of 0 sets the same limit.
    EXPECT_EQ(pane.spacingBeforeParagraphTextField()->text(), QStringLiteral("-3")) << "kept for correction";
    EXPECT_FALSE(pane.spacingBeforeParagraphTextField()->lastError().isEmpty());
    EXPECT_EQ(pane.spacingBeforeParagraphStepper()->minimum(), 0.0);
}

// The menu's order is not the order of the list types: items 0 to 4 stand for types 0, 3, 4, 1 and
// 2. Using the index as the type would turn "Bullet (.)" into type 1, the numeric list.
TEST_F(TextPaneTest, TheListItemsGiveTheirListTypes)
{
    CFTTextExt* flowing = text(10);
    refresh();
    QComboBox* lists = pane.listsPopUpButtonControl();
    const QStringList titles { "none", "Bullet (.)", "Hyphen Bullet (-)", "Numeric (1, 2, 3, ...)", "Alpha (A, B, C, ...)" };
    const int types[] = { 0, 3, 4, 1, 2 };
    ASSERT_EQ(lists->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lists->itemText(i), titles[i]);
        lists->setCurrentIndex(i);
        // The index was set by code, so the pane's action is called here to send the choice to the
        // text.
        pane.listsPopUpButton();
        EXPECT_EQ(int(flowing->GetListType()), types[i]) << titles[i].toStdString();
        refresh();
        // Checks the way back: the type read from the text has to lead to the same menu item, type
        // 3 to index 1 for example.
        EXPECT_EQ(lists->currentIndex(), i);
    }
}

TEST_F(TextPaneTest, ChoosingADataFieldRowStartsInPlaceEditingWithTheFieldHighlighted)
{
    // Builds "To NAME of ALBUM" from four runs, where only NAME (tag 5) and ALBUM (tag 3) carry a
    // tag.
    AttributedString merge(QStringLiteral("To "), sized(12));
    merge.append(QStringLiteral("NAME"), sized(12, 5));
    merge.append(QStringLiteral(" of "), sized(12));
    merge.append(QStringLiteral("ALBUM"), sized(12, 3));
    CFTTextExt* flowing = text(10, merge);
    refresh();
    QTableWidget* table = pane.dataFieldsTableView();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_TRUE(table->isEnabled());
    // The rows follow the fields' order in the text, so 5 comes before 3; the two plain runs give
    // no row.
    EXPECT_EQ(pane.importDataFields(), (QStringList { "5", "3" }));
    EXPECT_TRUE(pane.columnsButton()->isEnabled());
    EXPECT_TRUE(table->selectedItems().isEmpty()) << "not edited: no row";
    // Editing has to be off here, or the check after selecting a row would prove nothing.
    ASSERT_FALSE(flowing->isEditing());

    // Row 1 is the second field, tag 3. Choosing it opens the text for editing in place and
    // highlights that field.
    table->selectRow(1);
    EXPECT_TRUE(flowing->isEditing());
    EXPECT_EQ(view().getOperMode(), omTextEditing);
    EXPECT_EQ(int(flowing->getHighlightedDataField()), 3);
    // Rebuilt while edited, the highlighted field's row is chosen.
    refresh();
    ASSERT_EQ(table->selectedItems().size(), 1);
    // Refilling the table loses its selection, so the pane finds the row again from the
    // highlighted tag: 3 is row 1.
    EXPECT_EQ(table->selectedItems().front()->row(), 1);
    // Closes the editing session before the fixture is taken down.
    canvas->endEditText();
}

TEST_F(TextPaneTest, NothingSelectedOrNoCanvasDisablesEveryControl)
{
    // First a canvas without a selection, then no canvas: the pane has to end in the same empty
    // state for both. The cast gives the two list elements one type.
    for (CCDDocView* shown : { canvas, static_cast<CCDDocView*>(nullptr) }) {
        pane.updateWithView(shown);
        for (int tag : CCDTextSubView::alignmentTags)
            EXPECT_FALSE(pane.alignmentCell(tag)->isEnabled());
        EXPECT_FALSE(pane.textColorWell()->isEnabled());
        // The colour well falls back to white when there is no text to take a colour from.
        EXPECT_EQ(pane.textColorWell()->color(), QColor(Qt::white));
        EXPECT_FALSE(pane.textSizeTextField()->isEnabled());
        EXPECT_TRUE(pane.textSizeTextField()->text().isEmpty());
        EXPECT_FALSE(pane.spacingLineTextField()->isEnabled());
        EXPECT_FALSE(pane.spacingLineStepper()->isEnabled());
        EXPECT_FALSE(pane.insetMarginStepper()->isEnabled());
        EXPECT_FALSE(pane.listsPopUpButtonControl()->isEnabled());
        EXPECT_FALSE(pane.circleTextDirectionBox()->isEnabled());
        EXPECT_FALSE(pane.columnsButton()->isEnabled());
        EXPECT_FALSE(pane.dataFieldsTableView()->isEnabled());
        // The data field table is emptied as well as disabled, so no rows of a former text remain.
        EXPECT_EQ(pane.dataFieldsTableView()->rowCount(), 0);
    }
}
