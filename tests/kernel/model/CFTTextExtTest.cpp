/*
 * Exercises a text that flows through several linked frames: adding frames at either end, reading
 * and setting attributes over a selection, picking with clicks and a rubber band, following link
 * handles, editing, drawing and turning the page. Most tests start from a chain of three frames of
 * 100 by 40 at x 0, 150 and 300, and the expected numbers follow from that layout. The selection
 * decides what many calls act on, so it is set up before them. Drawing is checked by rendering
 * into an image and examining its pixels.
 */
#include "LinkedTextTestObjects.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTGroup.h"
#include "kernel/model/CFTTextExt.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace LinkedTextTestObjects;

namespace {

// Passed to click as its flags, this makes a click add a frame to the selection or take it out,
// where a plain click replaces the selection.
constexpr int kShift = 0x20000;

using Frames = std::vector<CFTTextBlock*>;

// Only the returned component matters to the tests: the text itself when a frame was hit, null
// when the point missed them all. The hit and action variables are there because PickMe needs
// them.
CFTComponent* click(CFTTextExt& text, double x, double y, int flags = 0)
{
    bool hit = false;
    actionType action = atNone;
    return text.PickMe(x, y, hit, 3, action, flags);
}

// The selection is drawn 20 units in from the image's corner.
constexpr double kMargin = 20;

// The mark drawn on a link handle at (x, y): 1 red, 2 lines of the
// linked mark, 0 an empty square.
int linkMarkAt(const QImage& image, double x, double y)
{
    // Finds the corner of the handle's square and scans the 5 by 5 pixels inside its border. For a
    // handle at x 150 the corner is floor(166.5) = 166 and the scan covers 168 to 172, around the
    // centre at 170.
    const int ox = int(std::floor(x + kMargin - 3.5));
    const int oy = int(std::floor(y + kMargin - 3.5));
    bool dark = false;
    for (int i = ox + 2; i <= ox + 6; ++i) {
        for (int j = oy + 2; j <= oy + 6; ++j) {
            const QColor c = image.pixelColor(i, j);
            // Red has to be tested before darkness, because pure red has a lightness of 127 and
            // would pass for a dark line. A dark pixel is only remembered, as a red one may still
            // follow.
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                return 1;
            dark = dark || c.lightness() < 200;
        }
    }
    return dark ? 2 : 0;
}

QImage selectionImage(CFTTextExt& text)
{
    // Wide enough for the chain, whose right edge at 400 moves to 420 with the margin. The margin
    // keeps handles at x 0 from being cut off, since they reach beyond the frame's edge.
    QImage image(500, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(kMargin, kMargin);
    CDDDrawer drawer(true);
    drawer.setPainter(&painter);
    text.DrawSelection(&drawer, nullptr);
    painter.end();
    return image;
}

} // namespace

TEST(CFTTextExt, EmptyTextHasNoGeometryAndAnswersTheDefaults)
{
    CFTTextExt text;
    EXPECT_EQ(text.getClassID(), 16);
    EXPECT_EQ(text.getType(), ctExtendedText);
    // NaN is the answer for geometry that does not exist. It compares unequal even to itself, so
    // these checks need isnan and not EXPECT_EQ.
    EXPECT_TRUE(std::isnan(text.GetOriginX()));
    EXPECT_TRUE(std::isnan(text.GetSizeY()));
    EXPECT_TRUE(std::isnan(text.GetAngle()));
    EXPECT_TRUE(std::isnan(text.GetOpacity()));
    EXPECT_TRUE(std::isnan(text.GetStrokeWidth()));
    EXPECT_EQ(text.getLayoutManager(), nullptr);
    EXPECT_EQ(text.GetTextBlock(), nullptr);
    EXPECT_EQ(text.getBlockAtPos(0), nullptr);
    EXPECT_FALSE(text.hasTextContainer(nullptr));
    // With no frames the two questions part: null is not a container of the text, yet it counts as
    // matching the first one.
    EXPECT_TRUE(text.isTextBlockHavingTextContainerFirst(nullptr));
    EXPECT_EQ(text.GetFillColor(), nullptr);
    EXPECT_EQ(text.getNextTextBlockByDot(0, 0, 4, nullptr), nullptr);
    EXPECT_FALSE(text.IsDropDestination());
    EXPECT_TRUE(text.canGrouped());
    EXPECT_EQ(text.getContextMenu(), 2);
    double l = 7, t = 7, r = 7, b = 7;
    text.GetDrawRect(&l, &t, &r, &b, false, false);
    EXPECT_EQ(l, 7) << "no frames: nothing written";
}

TEST(CFTTextExt, FirstFrameIsSelectedCurrentAndNewOnce)
{
    CFTTextExt text;
    EXPECT_EQ(
        text.InitWithOneTextBlockHavingOrigin(10, 20, 200, 100, 0.3, true, nullptr, false, 0, 0, 0, nullptr, 4), 0);
    ASSERT_EQ(text.blockCount(), 1);
    CFTTextBlock* frame = text.getBlockAtPos(0);
    EXPECT_EQ(text.getSelectedBlocks(), Frames { frame });
    EXPECT_EQ(text.currentBlock(), frame);
    EXPECT_EQ(text.newBlock(), frame);
    EXPECT_EQ(frame->GetSizeX(), 200);
    // The container has the full size of the frame; the inset of 4 checked below is not taken off
    // it.
    EXPECT_EQ(frame->textContainer()->containerSize(), QSizeF(200, 100));
    EXPECT_DOUBLE_EQ(frame->GetAngle(), 0.3);
    EXPECT_TRUE(frame->IsFilled());
    EXPECT_DOUBLE_EQ(frame->GetInsetOffset(), 4);
    EXPECT_TRUE(text.hasTextContainer(frame->textContainer()));

    // The creating operation ends by selecting the new frame: once.
    text.StartOperation(omCreating, nullptr, 0, 0);
    text.EndOperation(omCreating);
    EXPECT_EQ(text.getSelectedBlocks(), Frames { frame });
    EXPECT_EQ(text.newBlock(), nullptr);
    // Selecting a frame that is already selected is refused with -1, so a frame cannot appear
    // twice in the selection.
    EXPECT_EQ(text.selectTextBlock(frame), -1);
}

TEST(CFTTextExt, FramesAddedBeforeTheFirstTakeTheBeginningOfTheText)
{
    ThreeFrames chain;
    const QString firstShown = shown(chain.a);
    ASSERT_FALSE(firstShown.isEmpty());

    CFTTextBlock* made = nullptr;
    // The new frame has the same 100 by 40 as the old first one, so exactly the same text fits and
    // the strings can be compared whole.
    EXPECT_EQ(chain.text.pushTextBlock(1, 0, 100, 100, 40, &made), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(chain.text.getBlockAtPos(0), made);
    EXPECT_EQ(chain.containers().front(), made->textContainer());
    EXPECT_EQ(shown(made), firstShown) << "the text that filled the old first frame now starts in the new one";
    EXPECT_EQ(chain.text.getSelectedBlocks(), Frames { made });
    EXPECT_EQ(chain.text.currentBlock(), made);
    EXPECT_EQ(chain.text.newBlock(), made);

    // Only the two ends exist.
    made = chain.a;
    EXPECT_EQ(chain.text.pushTextBlock(2, 0, 0, 10, 10, &made), -1);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(chain.text.blockCount(), 4);
    EXPECT_EQ(chain.text.pushTextBlock(2), -1);
    EXPECT_EQ(chain.text.blockCount(), 4);

    // The default frame goes 50 below the last one.
    EXPECT_EQ(chain.text.InitWithOneTextBlock(), 0);
    // The last frame starts at y 0 and is 40 high, so 50 below its bottom edge is 90.
    EXPECT_EQ(chain.text.getBlockAtPos(4)->GetOriginY(), 90);
    EXPECT_EQ(chain.text.getBlockAtPos(4)->GetSizeX(), 240);
}

TEST(CFTTextExt, AttributesRoutedToTheFrames)
{
    ThreeFrames chain;
    CFTTextExt& text = chain.text;
    EXPECT_EQ(text.GetAlignment(), textAlignment(255)) << "no selected frame";
    EXPECT_EQ(text.GetWrapType(), twAll);
    EXPECT_TRUE(std::isnan(text.GetInset()));
    EXPECT_EQ(text.GetShadowBlurRadius(), 0.0);
    // With nothing selected the minimum stays far above and the maximum far below the coordinates
    // used here, so a caller that merges ranges is not affected by this one.
    EXPECT_EQ(text.getMinSnapXFrom(), 150000.0f);
    EXPECT_EQ(text.getMaxSnapXFrom(), -150000.0f);
    EXPECT_EQ(text.getMinSnapYFrom(), 150000.0f);
    EXPECT_EQ(text.getMaxSnapYFrom(), -150000.0f);
    EXPECT_EQ(text.getXSnapArrayFrom(nullptr), 0);
    // The range to snap to does not depend on a selection: 400 is the right edge of C, 300 + 100.
    EXPECT_EQ(text.getMaxSnapXTo(), 400.0f);

    text.selectTextBlock(chain.a);
    text.selectTextBlock(chain.c);
    EXPECT_EQ(text.getMinSnapXFrom(), 0.0f);
    EXPECT_EQ(text.getMaxSnapXFrom(), 400.0f);
    // Two values for each of the two selected frames. The targets below come to 2, as many as the
    // one unselected frame B would give, so a moving frame does not snap to itself.
    EXPECT_EQ(text.getXSnapArrayFrom(nullptr), 4);
    EXPECT_EQ(text.getXSnapArrayTo(nullptr), 2);
    text.SetAlignment(taRight);
    EXPECT_EQ(text.GetAlignment(), taRight);

    // Wrap types are set on the frames directly to make the selection disagree; the text's own
    // setter then brings the selected ones back in line.
    chain.a->SetWrapType(twLeft);
    chain.c->SetWrapType(twRight);
    EXPECT_EQ(text.GetWrapType(), twAll) << "selected frames differ";
    text.SetWrapType(twMostSpace);
    EXPECT_EQ(text.GetWrapType(), twMostSpace);
    EXPECT_EQ(chain.b->GetWrapType(), twNone) << "unselected frames keep theirs";

    chain.a->SetShadowBlurRadius(10);
    chain.c->SetShadowBlurRadius(5);
    chain.a->SetShadowOffsetAngle(0.5);
    chain.c->SetShadowOffsetAngle(1.0);
    // What stands for a mixed selection depends on the attribute: a differing blur radius reads as
    // 0, a differing offset angle as NaN, and a differing wrap type as twAll. Callers cannot test
    // for one common value.
    EXPECT_EQ(text.GetShadowBlurRadius(), 0.0);
    EXPECT_FALSE(std::isnan(text.GetShadowBlurRadius()));
    EXPECT_TRUE(std::isnan(text.GetShadowOffsetAngle()));
    text.SetShadowBlurRadius(7);
    EXPECT_EQ(text.GetShadowBlurRadius(), 7.0);

    EXPECT_FALSE(text.IsFilled());
    chain.c->SetFilled(true);
    EXPECT_TRUE(text.IsFilled()) << "any selected frame";

    // Moving applies to the selected frames, restyling to the text.
    EXPECT_EQ(text.GetRespondingComponents(ftGeometrySituation), (std::vector<CFTComponent*> { chain.a, chain.c }));
    EXPECT_EQ(text.GetRespondingComponents(ftStylingSituation), std::vector<CFTComponent*> { &text });
    EXPECT_TRUE(text.GetRespondingComponents(ft_situation(2)).empty());
    text.Move(5, 0, nullptr);
    EXPECT_EQ(chain.a->GetOriginX(), 5);
    EXPECT_EQ(chain.b->GetOriginX(), 150);

    // Colours the current frame reports; without one the first frame.
    const CDDColor red(1, 0, 0, 1);
    chain.b->SetFillColor(&red);
    // The previous-link handle of B. B was not selected during the move, so its left edge is still
    // at 150; picking the handle makes B the current frame.
    text.PickMyDot(150, 40 / 6.0, 4);
    EXPECT_EQ(text.currentBlock(), chain.b);
    EXPECT_EQ(*text.GetFillColor(), red);
}

TEST(CFTTextExt, UnderlineAndBaselineActOnTheWholeTextOncePerCommand)
{
    ThreeFrames chain;
    chain.text.selectAll();
    // An attribute that was never set is absent from the storage and is read as 0 here, the same
    // as one that was switched off.
    const auto underlined = [&](qsizetype at) {
        return chain.text.getLayoutManager()->sharedTextStorage()->attributesAt(at).underlineStyle.value_or(0);
    };
    // The sample text is longer than the three frames can show, so its last character lies outside
    // them all. It tells a command on the whole text from one on the visible part.
    const qsizetype last = chain.text.getLayoutManager()->sharedTextStorage()->length() - 1;
    chain.text.underline();
    EXPECT_EQ(underlined(0), 1);
    EXPECT_EQ(underlined(last), 1) << "also past the last frame";
    chain.text.underline();
    EXPECT_EQ(underlined(0), 0);
    EXPECT_EQ(underlined(last), 0);

    // The baseline moves one step per command, not one per frame.
    const auto offset = [&](qsizetype at) {
        return chain.text.getLayoutManager()->sharedTextStorage()->attributesAt(at).baselineOffset.value_or(0);
    };
    chain.text.raiseBaseline();
    // All three frames are selected, so a step taken per frame would give 0.3 here.
    EXPECT_NEAR(offset(0), 0.1, 1e-12);
    EXPECT_NEAR(offset(last), 0.1, 1e-12);
    chain.text.raiseBaseline();
    EXPECT_NEAR(offset(last), 0.2, 1e-12);
}

TEST(CFTTextExt, ClicksSelectFramesOneByOne)
{
    // The lower frame covers 0 to 100 and the upper one 50 to 150 in both directions. So (75, 75)
    // lies in both, (25, 25) only in the lower, (140, 140) only in the upper and (300, 300) in
    // neither.
    CFTTextExt text;
    firstFrame(text, 0, 0, 100, 100); // lower
    CFTTextBlock* lower = text.getBlockAtPos(0);
    CFTTextBlock* upper = nullptr;
    text.pushTextBlock(0, 50, 50, 100, 100, &upper); // drawn on top
    EXPECT_EQ(text.getSelectedBlocks(), Frames { upper });

    // A plain click where the selected upper frame lies over the lower one
    // selects the lower frame alone.
    EXPECT_EQ(click(text, 75, 75), &text);
    EXPECT_EQ(text.getSelectedBlocks(), Frames { lower });
    EXPECT_EQ(text.currentBlock(), lower);
    // Where only a selected frame lies, the selection stays.
    EXPECT_EQ(click(text, 25, 25), &text);
    EXPECT_EQ(text.getSelectedBlocks(), Frames { lower });
    EXPECT_EQ(click(text, 300, 300), nullptr);

    // Shift adds an unselected frame and takes away a selected one, which
    // leaves no current frame.
    EXPECT_EQ(click(text, 140, 140, kShift), &text);
    EXPECT_EQ(text.getSelectedBlocks(), (Frames { lower, upper }));
    EXPECT_EQ(text.currentBlock(), upper);
    EXPECT_EQ(click(text, 140, 140, kShift), &text);
    EXPECT_EQ(text.getSelectedBlocks(), Frames { lower });
    EXPECT_EQ(text.currentBlock(), nullptr);

    bool hit = false;
    EXPECT_EQ(text.TestMe(140, 140, hit, 0), &text);
    // Gives the topmost frame at the point, whatever is selected, unlike the plain click at the
    // same place above, which passed on to the lower frame.
    EXPECT_EQ(text.PickTextBlock(75, 75), upper);
    EXPECT_EQ(text.currentBlock(), upper);
}

TEST(CFTTextExt, RubberBandSelectsTheFramesItTouches)
{
    ThreeFrames chain;
    chain.text.selectTextBlock(chain.a);
    // The band from (140, -10) to (340, 20) touches B and C.
    EXPECT_TRUE(chain.text.isIntersectRect(140, -10, 340, 20));
    // The band replaces the selection, so A is dropped. Selected frames are listed in flow order,
    // while getIntersectBlocks below lists the same two from last to first.
    EXPECT_EQ(chain.text.getSelectedBlocks(), (Frames { chain.b, chain.c }));
    EXPECT_EQ(chain.text.getIntersectBlocks(140, -10, 340, 20), (Frames { chain.c, chain.b }));
    EXPECT_EQ(chain.text.getNonIntersectBlocks(140, -10, 340, 20), Frames { chain.a });
    // A band that touches nothing still replaces the selection, and so leaves it empty.
    EXPECT_FALSE(chain.text.isIntersectRect(0, 500, 10, 510));
    EXPECT_TRUE(chain.text.getSelectedBlocks().empty());
}

TEST(CFTTextExt, LinkHandlesShowTheNeighboursAndTheOverflow)
{
    ThreeFrames chain;
    // Handles: previous at (x, 40 / 6), next at (x + 100, 5 x 40 / 6).
    const double prevY = 40.0 / 6, nextY = 5 * 40.0 / 6;
    chain.text.selectTextBlock(chain.b);
    QImage image = selectionImage(chain.text);
    EXPECT_EQ(linkMarkAt(image, 150, prevY), 2);
    EXPECT_EQ(linkMarkAt(image, 250, nextY), 2);

    // selectTextBlock adds to the selection, so it has to be emptied first or the handles of B
    // would be drawn as well.
    chain.text.deselectAll();
    chain.text.selectTextBlock(chain.a);
    image = selectionImage(chain.text);
    EXPECT_EQ(linkMarkAt(image, 0, prevY), 0) << "nothing comes before the first frame";
    EXPECT_EQ(linkMarkAt(image, 100, nextY), 2);

    // The last frame with text left over shows the red mark; with all the
    // text shown, an empty handle.
    chain.text.deselectAll();
    chain.text.selectTextBlock(chain.c);
    image = selectionImage(chain.text);
    EXPECT_EQ(linkMarkAt(image, 300, prevY), 2);
    EXPECT_EQ(linkMarkAt(image, 400, nextY), 1);

    // A text short enough to end inside A, so nothing is left over at C.
    ThreeFrames fits(2);
    fits.text.selectTextBlock(fits.c);
    EXPECT_EQ(linkMarkAt(selectionImage(fits.text), 400, nextY), 0);
}

TEST(CFTTextExt, LinkHandlesLeadAlongTheFlow)
{
    ThreeFrames chain;
    // Starts as true, so the false expected after the first call shows that the call wrote it. It
    // tells whether the frame found belongs to another text.
    bool other = true;
    EXPECT_EQ(chain.text.getNextTextBlockByDot(100, 5 * 40.0 / 6, 4, &other), chain.b);
    EXPECT_FALSE(other);
    EXPECT_EQ(chain.text.getNextTextBlockByDot(400, 5 * 40.0 / 6, 4, &other), nullptr);
    EXPECT_EQ(chain.text.getPrevTextBlockByDot(300, 40.0 / 6, 4, &other), chain.b);
    EXPECT_EQ(chain.text.getPrevTextBlockByDot(0, 40.0 / 6, 4, &other), nullptr);
    EXPECT_EQ(chain.text.getPrevTextBlockByDot(999, 999, 4, &other), chain.c) << "found nothing: the last frame";

    // Linked texts lead on into each other.
    ThreeFrames next;
    chain.text.setNextTextExt(&next.text);
    next.text.setPrevTextExt(&chain.text);
    // Grouping is refused as soon as the text has a neighbour; an unlinked one allows it.
    EXPECT_FALSE(chain.text.canGrouped());
    EXPECT_EQ(chain.text.getNextTextBlockByDot(400, 5 * 40.0 / 6, 4, &other), next.a);
    EXPECT_TRUE(other);
    EXPECT_EQ(next.text.getPrevTextBlockByDot(0, 40.0 / 6, 4, &other), chain.c);
    EXPECT_TRUE(other);
    chain.text.setNextTextExt(nullptr);
    EXPECT_FALSE(chain.text.hasNextTextExt());
    next.text.setPrevTextExt(nullptr);
}

TEST(CFTTextExt, EditingStartsInEveryFrameAndActivatesTheOneClicked)
{
    ThreeFrames chain;
    chain.b->SetAngle(0.4);
    // The point (160, 10) lies in B, which spans x 150 to 250 and is turned by 0.4. All frames
    // start editing, but only B becomes selected, and its angle is 0 for as long as editing lasts.
    chain.text.startEditText(nullptr, nullptr, 160, 10);
    EXPECT_TRUE(chain.text.isEditing());
    for (CFTTextBlock* frame : chain.flow())
        EXPECT_TRUE(frame->isEditing());
    EXPECT_EQ(chain.b->GetAngle(), 0.0);
    EXPECT_EQ(chain.text.getSelectedBlocks(), Frames { chain.b });

    // Alignment while editing goes to every frame.
    chain.text.SetAlignment(taCenter);
    chain.text.endEditText();
    EXPECT_FALSE(chain.text.isEditing());
    EXPECT_DOUBLE_EQ(chain.b->GetAngle(), 0.4);
    // Ending twice must do no harm: the second call finds no editing under way and leaves the
    // frames as they are.
    chain.text.endEditText();
    EXPECT_FALSE(chain.b->isEditing());
}

TEST(CFTTextExt, DesignElementFindsTheTextByItsFirstOrLastFrame)
{
    CFTCDDocument element;
    auto* text = new CFTTextExt(); // the element owns it
    firstFrame(*text, 0, 0, 50, 50);
    text->pushTextBlock(0, 100, 0, 50, 50, nullptr);
    text->pushTextBlock(0, 200, 0, 50, 50, nullptr);
    element.AddObject(text, 0, false, false, 0, nullptr);
    // An impossible page number, so that the 0 expected below can only come from the search.
    int page = -1;
    EXPECT_EQ(element.textExtHavingTextBlock(text->getBlockAtPos(0), false, page), text);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(element.textExtHavingTextBlock(text->getBlockAtPos(2), false, page), text);
    EXPECT_EQ(element.textExtHavingTextBlock(text->getBlockAtPos(1), false, page), nullptr) << "a middle frame";
}

TEST(CFTTextExt, EveryFrameDrawsItsShareOfTheText)
{
    ThreeFrames chain;
    // Counts the dark pixels in the 100 by 40 area of one frame. Each comparison adds 0 or 1, and
    // more than 20 out of 4000 is taken as text having been drawn.
    const auto inkIn = [](const QImage& image, int left) {
        int dark = 0;
        for (int x = left; x < left + 100; ++x)
            for (int y = 0; y < 40; ++y)
                dark += image.pixelColor(x, y).lightness() < 128;
        return dark;
    };
    const auto render = [&](bool selectedOnly) {
        QImage image(420, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        CDDDrawer drawer(false);
        drawer.setPainter(&painter);
        // The cast gives the null pointer a type, so that the overload taking a
        // CFTComponentsInterface is chosen.
        if (selectedOnly)
            chain.text.DrawSelected(&drawer, false, static_cast<const CFTComponentsInterface*>(nullptr), false, true);
        else
            chain.text.Draw(&drawer, false, nullptr, false, true, false);
        painter.end();
        return image;
    };
    const QImage all = render(false);
    for (int left : { 0, 150, 300 })
        EXPECT_GT(inkIn(all, left), 20) << "frame at " << left;

    chain.text.selectTextBlock(chain.b);
    const QImage selected = render(true);
    // Exactly 0 and not merely little ink: with B alone selected, nothing may be drawn in the
    // areas of A and C.
    EXPECT_EQ(inkIn(selected, 0), 0);
    EXPECT_GT(inkIn(selected, 150), 20);
    EXPECT_EQ(inkIn(selected, 300), 0);
}

TEST(CFTTextExt, FrameHoldingTheEndOfTheText)
{
    ThreeFrames overflowing;
    EXPECT_EQ(overflowing.text.textBlockWithEndOfText(), nullptr) << "the end is not shown";
    EXPECT_EQ(overflowing.text.textExtWithEndOfText(), nullptr);

    ThreeFrames fits(2);
    // The short text ends in the first frame already, so the answer is A and not the last frame of
    // the flow.
    EXPECT_EQ(fits.text.textBlockWithEndOfText(), fits.a);
    // Along a chain of texts, the first whose frames hold the end.
    overflowing.text.setNextTextExt(&fits.text);
    fits.text.setPrevTextExt(&overflowing.text);
    // The search begins with the text it is called on and goes forward, so both texts lead to the
    // same answer.
    EXPECT_EQ(fits.text.textExtWithEndOfText(), &fits.text);
    EXPECT_EQ(overflowing.text.textExtWithEndOfText(), &fits.text);
    overflowing.text.setNextTextExt(nullptr);
    fits.text.setPrevTextExt(nullptr);
}

TEST(CFTTextExt, TurningThePageOnItsSideKeepsTheFramesInPlace)
{
    ThreeFrames chain;
    // A page 500 by 100 turned a quarter becomes 100 by 500 with the frames
    // turned along; three quarters more bring everything back.
    chain.text.changePageOrientation(1, 500, 100);
    EXPECT_NEAR(chain.b->GetAngle(), std::numbers::pi / 2, 1e-9);
    for (CFTTextBlock* frame : chain.flow()) {
        double l = 0, t = 0, r = 0, b = 0;
        frame->GetDrawRect(&l, &t, &r, &b, false, false);
        EXPECT_GE(l, -1e-9);
        EXPECT_LE(r, 100 + 1e-9);
        EXPECT_GE(t, -1e-9);
        EXPECT_LE(b, 500 + 1e-9);
    }
    chain.text.changePageOrientation(3, 100, 500);
    EXPECT_NEAR(chain.b->GetOriginX(), 150, 1e-9);
    EXPECT_NEAR(chain.b->GetOriginY(), 0, 1e-9);
    // The angle is compared through sine and cosine because four quarter turns may leave it at a
    // full turn instead of 0, which is the same direction.
    EXPECT_NEAR(std::sin(chain.b->GetAngle()), 0, 1e-9);
    EXPECT_NEAR(std::cos(chain.b->GetAngle()), 1, 1e-9);
}

TEST(CFTTextExt, FramesMoveOverToAnotherChain)
{
    ThreeFrames chain;
    ThreeFrames other(3);
    // The chain gives up its own layout manager for the other's. Its three containers join the
    // three already there, which makes six, and both texts then read the same storage.
    chain.text.addToLayoutManager(other.a->sharedLayoutManager());
    EXPECT_EQ(chain.text.getLayoutManager(), other.text.getLayoutManager());
    EXPECT_EQ(other.text.getLayoutManager()->textContainers().size(), 6u);
    EXPECT_EQ(wholeText(chain.text), wholeText(other.text));
    // C at the very end shows that the chain's containers were appended after the others and kept
    // their order.
    EXPECT_EQ(chain.text.getLayoutManager()->textContainers().back(), chain.c->textContainer());
}

TEST(CFTTextExt, GroupCountsTheTextWithAllItsFrames)
{
    auto* text = new CFTTextExt(); // the group owns it
    firstFrame(*text, 0, 0, 10, 10);
    text->pushTextBlock(0, 50, 20, 10, 10, nullptr);
    // Adding a frame selects it, so the selection is reset to the first frame alone. A group that
    // measured only selected frames would then come out as 10 by 10.
    text->deselectAll();
    text->selectTextBlock(text->getBlockAtPos(0));
    EXPECT_TRUE(text->canGrouped());
    CFTGroup group({ text });
    EXPECT_DOUBLE_EQ(group.GetOriginX(), 0);
    // The second frame sets the far edges: 50 + 10 = 60 across and 20 + 10 = 30 down.
    EXPECT_DOUBLE_EQ(group.GetSizeX(), 60);
    EXPECT_DOUBLE_EQ(group.GetSizeY(), 30);
}
