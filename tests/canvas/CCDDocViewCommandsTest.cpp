// The canvas view's commands: tool modes with their colour flags and
// cursors, the colour panel's colour on the selection and the element's
// defaults, and the view toggles.
#include "DocViewTestSupport.h"

#include "../kernel/view/ViewTestObjects.h"
#include "canvas/CCDDocViewWindowLink.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/model/CFTDefComponentBox.h"
#include "kernel/model/CFTDefComponentText.h"
#include "kernel/model/CFTSeparator.h"
#include "kernel/model/CFTTextExt.h"

namespace {

// A null colour, or one without data, becomes an invalid QColor. That fails a comparison for
// equality with a real colour instead of crashing, but it would satisfy a comparison for
// inequality.
QColor colourOf(const CDDColor* c)
{
    return c && c->getData() ? *c->getData() : QColor();
}

// Stands in for the window and counts the canvas's calls, so the test can tell one notification
// from none or several.
struct WindowLog : CCDDocViewWindowLink {
    void updateCatalogMatrix() override { ++paletteUpdates; }
    void setBindMode() override { ++binds; }
    int paletteUpdates = 0;
    int binds = 0;
};

} // namespace

TEST_F(DocViewTest, ToolModesSetTheToolTheColourFlagsAndTheCursor)
{
    bind();
    WindowLog window;
    canvas->setMainWindowController(&window);
    // One row for each command: the tool number the view must hold afterwards, the text, field and
    // separator colour flags, and the cursor over an empty place. No row has more than one flag
    // set, and the selection tool has none.
    const struct {
        const char* command;
        int tool;
        bool text, field, separator;
        int cursor;
    } cases[] = {
        { "selectMode:", 0, false, false, false, cuArrow7 },
        { "fieldMode:", 2, false, true, false, cuBox },
        { "separatorMode:", 3, false, false, true, cuSeparator },
        { "textExtMode:", 5, true, false, false, cuTextContinue },
        { "circleTextMode:", 6, true, false, false, cuCircleTextContinue },
        { "textExtNextMode:", 7, true, false, false, cuTextContinue },
        { "textExtPrevMode:", 8, true, false, false, cuTextContinue },
        { "smartFieldMode:", 11, true, false, false, cuIBeam },
        { "circleMode:", 13, false, true, false, cuCircle },
    };
    int updates = 0;
    for (const auto& c : cases) {
        // A bind is in place before each command, so the check that the new tool is not bound can
        // fail when the command chooses the very tool that was bound.
        view().bindToolMode(tmRectangle);
        command(c.command);
        EXPECT_EQ(view().getToolMode(), c.tool) << c.command;
        EXPECT_FALSE(view().isBindToolMode(toolMode(c.tool))) << c.command;
        EXPECT_EQ(canvas->textColorFlag(), c.text) << c.command;
        EXPECT_EQ(canvas->fieldColorFlag(), c.field) << c.command;
        EXPECT_EQ(canvas->separatorColorFlag(), c.separator) << c.command;
        EXPECT_EQ(canvas->cursorTypeAt(at(60, 60)), c.cursor) << c.command;
        // The expected count rises by one with each row, so a command that updates the palette
        // twice or not at all fails here.
        EXPECT_EQ(window.paletteUpdates, ++updates);
    }
    // The tool numbers up to 13 that the table leaves out: 1 has the I-beam, while 4, 9, 10 and 12
    // fall back to the arrow.
    EXPECT_EQ(CCDDocView::cursorTypeForTool(1), cuIBeam);
    for (int tool : { 4, 9, 10, 12 })
        EXPECT_EQ(CCDDocView::cursorTypeForTool(tool), cuArrow7);
    command("fieldMode:");
    // Binds the tool chosen just before, and the window must hear of it exactly once.
    command("bindSelectedRadioMode:");
    EXPECT_TRUE(view().isBindToolMode(tmRectangle));
    EXPECT_EQ(window.binds, 1);
    // The log is a local variable and goes away before the fixture's canvas does, so the canvas
    // must let go of the pointer first.
    canvas->setMainWindowController(nullptr);
}

TEST_F(DocViewTest, PerObjectCursorsOnlyWithTheSelectionToolLaterRectanglesWinning)
{
    bind();
    CFTFilledBasicShape* shape = box(20, 20, 40, 40);
    // The shape spans 20 to 60 on both axes: (40, 40) is its centre, (60, 40) the middle of its
    // right edge and (60, 60) its lower-right corner.
    view().select(shape);
    // Inside the object no handle: the arrow; on the right edge's middle
    // handle the horizontal resize; on the lower-right corner a diagonal one.
    EXPECT_EQ(canvas->cursorTypeAt(at(40, 40)), cuArrow7);
    EXPECT_EQ(canvas->cursorTypeAt(at(60, 40)), cuResizeH);
    const int corner = canvas->cursorTypeAt(at(60, 60));
    // Either diagonal is accepted; what matters is that the corner does not give the horizontal
    // cursor of the edge it lies on.
    EXPECT_TRUE(corner == cuResizeD1 || corner == cuResizeD2) << corner;
    command("fieldMode:");
    // The point that gave the resize cursor a moment ago now gives the field tool's own cursor.
    EXPECT_EQ(canvas->cursorTypeAt(at(60, 40)), cuBox);
}

TEST_F(DocViewTest, WithNothingSelectedAColourSetsTheDefaultOfTheToolsKindWithoutUndo)
{
    bind();
    command("fieldMode:");
    // The sender is a temporary that lives to the end of this statement, so the command must have
    // finished with it when it returns.
    command("changeColor:", &Sender().with("color", QColor(Qt::red)));
    EXPECT_EQ(colourOf(element()->getDefComponentBox()->GetFillColor()), QColor(Qt::red));
    command("textExtMode:");
    command("changeColor:", &Sender().with("color", QColor(Qt::green)));
    EXPECT_EQ(colourOf(element()->getDefComponentText()->GetTextColor()), QColor(Qt::green));
    // The text colour went to its own default and left the red fill of the box default as it was.
    EXPECT_EQ(colourOf(element()->getDefComponentBox()->GetFillColor()), QColor(Qt::red));
    EXPECT_FALSE(undo().canUndo());

    // After colouring a line, the stroke.
    auto* line = new CFTSeparator(10, 10, 50, 0, element()->getDefComponentBox());
    element()->AddObject(line, 0, false, false, 0, nullptr);
    view().select(line);
    command("changeColor:", &Sender().with("color", QColor(Qt::blue)));
    EXPECT_EQ(colourOf(line->GetStrokeColor()), QColor(Qt::blue));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_FORECOLOR"));
    // With the selection gone the colour goes to a default again. The last object coloured was a
    // line, so yellow must reach the default's stroke and not its fill.
    view().deselectAll();
    command("changeColor:", &Sender().with("color", QColor(Qt::yellow)));
    EXPECT_EQ(colourOf(element()->getDefComponentBox()->GetStrokeColor()), QColor(Qt::yellow));

    // The line tool too makes the next colour the stroke's.
    command("separatorMode:");
    // Cyan replaces the yellow set above, so the check cannot pass on the earlier value.
    command("changeColor:", &Sender().with("color", QColor(Qt::cyan)));
    EXPECT_EQ(colourOf(element()->getDefComponentBox()->GetStrokeColor()), QColor(Qt::cyan));
}

TEST_F(DocViewTest, OnASelectionTheColourGoesByKindAndTheColourWellWins)
{
    bind();
    auto* text = new CFTTextExt();
    text->InitWithOneTextBlockHavingOrigin(10, 10, 50, 30, 0, false, nullptr, false, 0, 0, 0, nullptr, 0);
    element()->AddObject(text, 0, false, false, 0, nullptr);
    text->textBlocks().front()->SetString(CDDString(QStringLiteral("Label")));
    CFTFilledBasicShape* picture = box(10, 50, 20, 20);
    picture->SetFillingType(fiPicture);
    CFTFilledBasicShape* gradient = box(40, 50, 20, 20);
    gradient->SetFillingType(fiLinearGradient);
    // The order counts: the gradient shape is selected last, and the default that the colour
    // reaches further down depends on that. The casts give the list one common element type.
    for (CFTComponent* c : { (CFTComponent*)text, (CFTComponent*)picture, (CFTComponent*)gradient })
        view().select(c);

    // Reports a colour well as active. The command must then leave the selection alone and record
    // no undo step.
    CCDDocView::setColorActiveProvider([] { return true; });
    command("changeColor:", &Sender().with("color", QColor(Qt::magenta)));
    // The provider is set on the class, not on this canvas, so it would stay in force for the next
    // command and for later tests.
    CCDDocView::setColorActiveProvider(nullptr);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_NE(colourOf(gradient->GetFirstGradientFillColor()), QColor(Qt::magenta));

    command("changeColor:", &Sender().with("color", QColor(Qt::magenta)));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_FORECOLOR"));
    ASSERT_FALSE(text->textBlocks().empty());
    EXPECT_EQ(colourOf(text->textBlocks().front()->GetTextColor()), QColor(Qt::magenta));
    // A shape filled with a picture has no plain fill to change: the colour becomes its tint, and
    // tinting is switched on with it.
    EXPECT_TRUE(picture->isTintedImage());
    EXPECT_EQ(colourOf(picture->GetTintImageColor()), QColor(Qt::magenta));
    EXPECT_EQ(colourOf(gradient->GetFirstGradientFillColor()), QColor(Qt::magenta));
    // The last component decides: a gradient shape, so the default's first
    // gradient colour.
    EXPECT_TRUE(canvas->fieldColorFlag());
    EXPECT_EQ(colourOf(element()->getDefComponentBox()->GetFirstGradientFillColor()), QColor(Qt::magenta));
    // One undo takes the colour back from the gradient shape, the one of the three objects checked
    // here.
    undo().undo();
    EXPECT_NE(colourOf(gradient->GetFirstGradientFillColor()), QColor(Qt::magenta));
}

TEST_F(DocViewTest, TogglesOfMarginsBordersRulersAndTheLayer)
{
    bind();
    CFTCDDocumentController* project = document->ftDocumentController();
    // Starts from a mixed state, margins shown and borders hidden. The combined command must hide
    // both; flipping each by itself would have shown the borders.
    project->setShowMargins(true);
    project->setShowObjectBorders(false);
    command("showGuidesAndMarginsAndObjectBorders:");
    EXPECT_FALSE(project->getShowMargins());
    EXPECT_FALSE(project->getShowObjectBorders());
    command("showGuidesAndMarginsAndObjectBorders:");
    EXPECT_TRUE(project->getShowMargins());
    EXPECT_TRUE(project->getShowObjectBorders());
    command("showMargins:");
    EXPECT_FALSE(project->getShowMargins());
    command("setDrawObjectBorders:");
    EXPECT_FALSE(project->getShowObjectBorders());
    // The toggles change what is shown, not the design, so none of them may be undoable.
    EXPECT_FALSE(undo().canUndo());

    // The starting state is read, not assumed, since it can differ with the settings. The checks
    // are that one command changes it and a second restores it.
    const bool rulers = scroll->rulersVisible();
    command("showRuler:");
    EXPECT_NE(scroll->rulersVisible(), rulers);
    EXPECT_EQ(UserDefaults::boolForKey(QStringLiteral("FTRulersVisible")), scroll->rulersVisible());
    command("showRuler:");
    EXPECT_EQ(scroll->rulersVisible(), rulers);
    // Removes the stored setting so that it does not carry over into other tests.
    UserDefaults::removeObject(QStringLiteral("FTRulersVisible"));

    CFTFilledBasicShape* shape = box(10, 10, 20, 20);
    view().select(shape);
    command("fieldMode:");
    // Entering background editing must drop both the selection and the field tool chosen just
    // before.
    command("editBack:", &Sender().with("editBackground", true));
    EXPECT_TRUE(canvas->editBackgroundMode());
    EXPECT_TRUE(view().getSelection().empty());
    EXPECT_EQ(view().getToolMode(), tmSelection);
    command("editBack:", &Sender().with("editBackground", false));
    EXPECT_FALSE(canvas->editBackgroundMode());
}
