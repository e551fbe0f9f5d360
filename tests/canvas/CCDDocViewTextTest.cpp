// In-place editing on the canvas view: a double click starts it at the
// click, typing grows the frame, Tab in a simple text is a tab; the editors
// a press opens (smart field, image) are reached through their hooks; a
// linked-box click edits the frame it lands on.
#include "DocViewTestSupport.h"

#include "../kernel/view/ViewTestObjects.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/CDDText.h"
#include "kernel/text/CDDTextBlock.h"

#include <QtTest/QTest>

namespace {

// A simple text until the text components exist: edited in the shared
// field editor, growing by five points at every expansion.
class SimpleText : public ViewComponent {
public:
    SimpleText(double x, double y, double w, double h)
        : ViewComponent(x, y, w, h, ciText, ctText)
    {
    }
    void startEditText(void* event, void* view) override { startEditText(event, view, GetOriginX(), GetOriginY()); }
    void startEditText(void* event, void* view, double x, double y) override
    {
        editing = true;
        clickX = x;
        clickY = y;
        double w = GetSizeX();
        double h = GetSizeY();
        text.startEditing(GetOriginX(), GetOriginY(), w, h, taLeft, static_cast<const TextEditEvent*>(event),
            static_cast<CCTextEditingHost*>(view), addressField, tcNone, false, 0, tableCell, false, false);
    }
    void endEditText() override
    {
        text.endEditing();
        editing = false;
        ++editEnds;
    }
    void ExpandByText() override
    {
        ++expansions;
        SetSize(GetSizeX() + 5, GetSizeY());
    }
    CDDText text;
    bool addressField = false;
    bool tableCell = false;
    double clickX = -1;
    double clickY = -1;
    int expansions = 0;
};

// The text services with a smart field.
class SmartFieldServices : public TextServicesDouble {
public:
    CFTComponent* newSmartField(double x, double y, const CFTComponent* defaults, textCategory category) override
    {
        lastDefaults = defaults;
        lastCategory = category;
        return new ViewComponent(x, y, 30, 17, ciSmartField, ctSmartField);
    }
};

} // namespace

TEST_F(DocViewTest, ADoubleClickOnATextEditsItAtTheClickAndTypingGrowsIt)
{
    bind();
    auto* text = new SimpleText(10, 10, 60, 20);
    element()->AddObject(text, 0, false, false, 0, nullptr);
    doubleClick(at(30.5, 20.5));
    ASSERT_TRUE(text->editing);
    EXPECT_DOUBLE_EQ(text->clickX, 30.0);
    EXPECT_DOUBLE_EQ(text->clickY, 20.0);
    EXPECT_EQ(view().getOperMode(), omTextEditing);
    EXPECT_EQ(canvas->hostedEditor(), &CDDText::sharedEditor());
    EXPECT_FALSE(undo().canUndo());

    QTest::keyClicks(canvas, QStringLiteral("ab"));
    EXPECT_EQ(CDDText::sharedEditor().string(), QStringLiteral("ab"));
    EXPECT_EQ(text->expansions, 2);
    EXPECT_DOUBLE_EQ(text->GetSizeX(), 70.0);
    EXPECT_EQ(CDDText::sharedEditor().frame().width(), 70.0);

    // Tab in a simple text is a tab character; the edit goes on.
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_EQ(CDDText::sharedEditor().string(), QStringLiteral("ab\t"));
    EXPECT_TRUE(text->editing);
    EXPECT_EQ(text->editEnds, 0);
    canvas->endEditText();
    EXPECT_EQ(canvas->hostedEditor(), nullptr);
}

TEST_F(DocViewTest, TabEndsTheEditOfAnAddressFieldAndEditsItAgain)
{
    bind();
    auto* text = new SimpleText(10, 10, 60, 20);
    text->addressField = true;
    element()->AddObject(text, 0, false, false, 0, nullptr);
    doubleClick(at(30, 20));
    ASSERT_TRUE(text->editing);
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_EQ(text->editEnds, 1);
    EXPECT_TRUE(text->editing);
    EXPECT_TRUE(CDDText::sharedEditor().string().isEmpty());
    QTest::keyClick(canvas, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(text->editEnds, 2);
    EXPECT_FALSE(text->editing);

    // Keypad Enter ends it with no movement and inserts nothing.
    doubleClick(at(30, 20));
    ASSERT_TRUE(text->editing);
    QTest::keyClicks(canvas, QStringLiteral("ab"));
    QTest::keyClick(canvas, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(text->editEnds, 3);
    EXPECT_FALSE(text->editing);
    EXPECT_EQ(text->text.getString(), QStringLiteral("ab"));
}

TEST_F(DocViewTest, TabInATableCellEndsTheEditAndEditsTheSameComponentAgain)
{
    bind();
    auto* cell = new SimpleText(10, 10, 60, 20);
    cell->tableCell = true;
    element()->AddObject(cell, 0, false, false, 0, nullptr);
    doubleClick(at(30, 20));
    ASSERT_TRUE(cell->editing);
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_EQ(cell->editEnds, 1);
    EXPECT_TRUE(cell->editing) << "editing starts again on the same component";
    EXPECT_EQ(view().getOperObject(), cell);
    QTest::keyClick(canvas, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(cell->editEnds, 2);
    EXPECT_FALSE(cell->editing);
    EXPECT_TRUE(CDDText::sharedEditor().string().isEmpty()) << "no tab was typed";
}

TEST_F(DocViewTest, ADoubleClickOnAPictureOpensTheImageEditorUnlessCtrlIsHeld)
{
    bind();
    auto* picture = new ViewComponent(10, 10, 40, 40, ciPicture, ctPicture);
    element()->AddObject(picture, 0, false, false, 0, nullptr);
    std::vector<CFTComponent*> opened;
    CCDDocView::EditorHooks hooks;
    hooks.openImageEditorDialog = [&](CFTComponent* c) { opened.push_back(c); };
    canvas->setEditorHooks(hooks);
    doubleClick(at(30, 30), Qt::ControlModifier);
    EXPECT_TRUE(opened.empty());
    release(at(30, 30));
    doubleClick(at(30, 30));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), picture);
    EXPECT_FALSE(canvas->isTracking());
}

TEST_F(DocViewTest, TheSmartFieldToolHandsANewDateFieldToItsHook)
{
    SmartFieldServices services;
    bind();
    std::unique_ptr<CFTComponent> made;
    CCDDocView::EditorHooks hooks;
    hooks.openSmartFieldEditorForObject = [&](CFTComponent* c) { made.reset(c); };
    canvas->setEditorHooks(hooks);
    command("smartFieldMode:");
    press(at(20.5, 30.5));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getType(), ctSmartField);
    EXPECT_EQ(services.lastCategory, tcDateTime);
    EXPECT_EQ(services.lastDefaults, element()->getDefComponentBox());
    EXPECT_DOUBLE_EQ(made->GetOriginX(), 20.0);
    EXPECT_EQ(view().getToolMode(), tmSelection);
    // The kernel's creation is ended: no operation is left behind.
    EXPECT_EQ(view().getOperMode(), omIdle);
    EXPECT_FALSE(canvas->isTracking());
    release(at(20.5, 30.5));
    EXPECT_TRUE(element()->GetComponents(0, false, false, 0).empty());
}

TEST_F(DocViewTest, ANextBoxClickEditsTheFrameItLandsOnOrLeavesTheToolArmed)
{
    bind(QSize(600, 600), 200, 200);
    auto* linked = new CFTTextExt();
    linked->InitWithOneTextBlockHavingOrigin(10, 10, 50, 30, 0, false, nullptr, false, 0, 0, 0, nullptr, 0);
    element()->AddObject(linked, 0, false, false, 0, nullptr);
    view().select(linked);

    // A click on the next-frame handle of the last frame: no frame follows,
    // the tool stays armed.
    press(at(60, 35));
    ASSERT_EQ(view().getOperMode(), omPressedNextLink);
    release(at(60, 35));
    EXPECT_EQ(view().getToolMode(), tmNextFrame);
    EXPECT_EQ(canvas->hostedEditor(), nullptr);

    // With a second frame, the click on the first frame's handle edits the
    // second at its first character.
    command("selectMode:");
    CFTTextBlock* second = addFrame(linked, 10, 100, 50, 30, false);
    linked->textBlocks().front()->SetString(CDDString(QStringLiteral("Label")));
    view().deselectAll();
    view().select(linked);
    linked->deselectAll();
    linked->selectTextBlock(linked->textBlocks().front());
    press(at(60, 35));
    ASSERT_EQ(view().getOperMode(), omPressedNextLink);
    release(at(60, 35));
    EXPECT_EQ(view().getOperMode(), omTextEditing);
    CCTextView& editor = second->GetTextBlock()->getEditor();
    const auto range = second->getLayoutManager()->glyphRangeForTextContainer(second->textContainer());
    EXPECT_EQ(editor.selectedRange().location, range.location);
    EXPECT_EQ(editor.selectedRange().length, 0);
    canvas->endEditText();
}

TEST_F(DocViewTest, ADoubleClickOnTheFirstOfTwoFramesEditsTheFirst)
{
    bind(QSize(600, 600), 200, 200);
    auto* linked = new CFTTextExt();
    linked->InitWithOneTextBlockHavingOrigin(10, 10, 50, 30, 0, false, nullptr, false, 0, 0, 0, nullptr, 0);
    element()->AddObject(linked, 0, false, false, 0, nullptr);
    CFTTextBlock* second = addFrame(linked, 10, 100, 50, 30, false);
    CFTTextBlock* first = linked->textBlocks().front();
    ASSERT_NE(first, second);
    doubleClick(at(30, 20));
    ASSERT_EQ(view().getOperMode(), omTextEditing);
    const std::vector<CFTTextBlock*> selected = linked->getSelectedBlocks();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front(), first);
    canvas->endEditText();
}

TEST_F(DocViewTest, TheDragThresholdFollowsTheZoomBeforeAnyDrawing)
{
    Setting snap("FTSnap", false);
    bind(QSize(600, 600), 200, 200);
    canvas->setZoomByValue(400);
    command("textExtMode:");
    // Two points are eight pixels at 400 %: past the five-pixel threshold.
    drag(QPointF(10, 10), QPointF(12, 12), 2);
    // The frame is the dragged one, not the one a plain click makes.
    const auto& list = element()->GetComponents(0, false, false, 0);
    ASSERT_EQ(list.size(), 1u);
    auto* made = dynamic_cast<CFTTextExt*>(list.front());
    ASSERT_TRUE(made && !made->textBlocks().empty());
    EXPECT_LT(made->textBlocks().front()->GetSizeX(), 10.0);
    canvas->endEditText();
}

// Text typed into a frame shows as it is typed, not only once the edit ends.
TEST_F(DocViewTest, TypedTextShowsWhileTheFrameIsEdited)
{
    bind();
    command("textExtMode:");
    press(at(20, 20));
    release(at(20, 20));
    ASSERT_EQ(view().getOperMode(), omTextEditing);
    ASSERT_TRUE(canvas->hostedEditor());
    auto darkPixels = [](const QImage& image) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 80;
        return dark;
    };
    const int before = darkPixels(grab());
    QTest::keyClicks(canvas, QStringLiteral("HHHH"));
    EXPECT_EQ(canvas->hostedEditor()->string(), QStringLiteral("HHHH"));
    const int typing = darkPixels(grab());
    canvas->endEditText();
    const int ended = darkPixels(grab());
    // The caret is dark too; the letters add many more.
    EXPECT_GT(typing, before + 10) << before << " " << typing;
    EXPECT_GT(ended, before + 10) << before << " " << ended;
}
