/*
 * Checks how a single text frame behaves: its defaults and chaining, hit testing of its handles
 * and body, editing, resizing, rescaling and storing. Frames are built directly, without a
 * CFTTextExt around them, and probed at hand-picked points. A frame keeps its origin and size
 * unturned and its angle apart, so two helpers work out where a point lands on the page. The
 * storing tests write into one CDDArchive and attach a second, reading one to its dictionary.
 */
#include "LinkedTextTestObjects.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/text/CCTextView.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace LinkedTextTestObjects;

namespace {

constexpr double kPi = std::numbers::pi;

struct Point {
    double x, y;
};

Point turned(Point p, double angle, Point centre)
{
    rotatePoint(&p.x, &p.y, angle, centre.x, centre.y);
    return p;
}

// Turns the unturned origin about the middle of the rectangle. A resize moves that middle, so a
// corner can stay put on the page although the stored origin changes.
Point topLeftOnPage(const CFTComponent& c)
{
    return turned({ c.GetOriginX(), c.GetOriginY() }, c.GetAngle(),
        { c.GetOriginX() + c.GetSizeX() / 2, c.GetOriginY() + c.GetSizeY() / 2 });
}

} // namespace

TEST(CFTTextBlock, NewFrameDefaults)
{
    CFTTextBlock frame(nullptr, 0);
    EXPECT_EQ(frame.getClassID(), 17);
    EXPECT_EQ(frame.getType(), ctExtendedText);
    EXPECT_EQ(frame.GetSizeX(), 240);
    EXPECT_EQ(frame.GetSizeY(), 180);
    EXPECT_EQ(frame.textContainer()->containerSize(), QSizeF(240, 180));
    EXPECT_FALSE(frame.IsFilled());
    EXPECT_EQ(*frame.GetStrokeColor(), CDDColor(0, 0, 0, 1));
    EXPECT_EQ(frame.getFrameAlignment(), taLeft);
    EXPECT_FALSE(frame.isDontAutoResize());
    ASSERT_NE(frame.getLayoutManager(), nullptr);
    EXPECT_NE(frame.getLayoutManager()->sharedTextStorage(), nullptr) << "the first frame starts a chain";

    // A frame made below another joins its chain at the end.
    frame.SetFilled(true);
    CFTTextBlock below(&frame);
    EXPECT_EQ(below.GetOriginY(), 230);
    EXPECT_EQ(below.getLayoutManager(), frame.getLayoutManager());
    EXPECT_EQ(frame.getLayoutManager()->textContainers().back(), below.textContainer());
    EXPECT_TRUE(below.IsFilled());
}

TEST(CFTTextBlock, LinkHandlesUprightAndTurned)
{
    CFTTextBlock frame(100, 100, 240, 180, nullptr, 0);
    // The frame spans x 100 to 340 and y 100 to 280. Handle 29 sits on the left edge 30 below the
    // top, handle 31 on the right edge 30 above the bottom.
    EXPECT_EQ(frame.PickMyDot(100, 130, 4), 29);
    EXPECT_EQ(frame.PickMyDot(340, 250, 4), 31);
    // Half the widened tolerance (1.5 x 4 / 2 = 3) on either side, inclusive.
    EXPECT_EQ(frame.PickMyDot(103, 133, 4), 29);
    EXPECT_NE(frame.PickMyDot(103.5, 130, 4), 29);
    // Elsewhere the component's own handles.
    const int corner = frame.PickMyDot(340, 280, 4);
    // The bottom right corner lies 30 below handle 31, out of its reach, so it answers with a
    // number of its own. 0, as at the centre, means no handle.
    EXPECT_NE(corner, 0);
    EXPECT_NE(corner, 31);
    EXPECT_EQ(frame.PickMyDot(220, 190, 4), 0);

    frame.SetAngle(kPi / 2);
    const Point centre { 220, 190 };
    // The same handles after a quarter turn about the centre: their numbers must follow the turned
    // frame, and the old place of handle 29 must stop answering.
    const Point prev = turned({ 100, 130 }, kPi / 2, centre);
    const Point next = turned({ 340, 250 }, kPi / 2, centre);
    const Point far = turned({ 340, 280 }, kPi / 2, centre);
    EXPECT_EQ(frame.PickMyDot(prev.x, prev.y, 4), 29);
    EXPECT_EQ(frame.PickMyDot(next.x, next.y, 4), 31);
    EXPECT_EQ(frame.PickMyDot(far.x, far.y, 4), corner);
    EXPECT_NE(frame.PickMyDot(100, 130, 4), 29);
}

TEST(CFTTextBlock, PickedStrictlyInsideItsTurnedFrame)
{
    CFTTextBlock frame(100, 100, 240, 180, nullptr, 0);
    bool hit = false;
    actionType action = atNone;
    // A tolerance of 5 does not widen the frame: points exactly on an edge miss and leave action
    // untouched, while a point 0.5 inside hits even with tolerance 0.
    EXPECT_EQ(frame.PickMe(100, 150, hit, 5, action, 0), nullptr) << "on the border";
    EXPECT_EQ(frame.PickMe(340, 150, hit, 5, action, 0), nullptr);
    EXPECT_EQ(frame.PickMe(200, 280, hit, 5, action, 0), nullptr);
    EXPECT_EQ(action, atNone);
    EXPECT_EQ(frame.PickMe(100.5, 150, hit, 0, action, 0), &frame);
    EXPECT_EQ(action, atPick);

    // Turned a quarter: the frame stands 180 wide and 240 high about its centre.
    frame.SetAngle(kPi / 2);
    // Now x runs from 130 to 310 and y from 70 to 310. So (120, 150), inside before the turn,
    // misses, and (220, 80), above the old top of 100, hits.
    EXPECT_EQ(frame.PickMe(120, 150, hit, 0, action, 0), nullptr);
    EXPECT_EQ(frame.PickMe(220, 80, hit, 0, action, 0), &frame);
}

TEST(CFTTextBlock, EditedUprightAndTurnedBackAfterwards)
{
    CFTTextBlock frame(100, 100, 240, 180, nullptr, 0);
    frame.SetAngle(0.5);
    frame.startEditText(nullptr, nullptr);
    EXPECT_TRUE(frame.isEditing());
    EXPECT_EQ(frame.GetAngle(), 0.0);
    EXPECT_EQ(frame.getCursorRectsByType(cuResizeH, nullptr, 2, prAllCorners), 0) << "no cursors while edited";
    // An operation while editing saves the upright angle for itself.
    frame.StartOperation(omPressedObject, nullptr, 0, 0);
    frame.EndOperation(omPressedObject);
    // The 0.5 must come back although the operation has saved an angle of 0 in between, so editing
    // and operations cannot share one saved angle.
    frame.endEditText();
    EXPECT_FALSE(frame.isEditing());
    EXPECT_DOUBLE_EQ(frame.GetAngle(), 0.5);
    frame.endEditText();
    EXPECT_DOUBLE_EQ(frame.GetAngle(), 0.5) << "ending twice changes nothing";
}

TEST(CFTTextBlock, ResizingATurnedFrameKeepsTheOppositeCorner)
{
    CFTTextBlock frame(100, 100, 240, 180, nullptr, 0);
    // Looked up while the frame is upright and this corner is still at (340, 280); the handle
    // number stays valid after the turn.
    int dot = frame.PickMyDot(340, 280, 4);
    frame.SetAngle(kPi / 4);
    const Point before = topLeftOnPage(frame);
    frame.StartOperation(omPressedHandle, nullptr, 0, dot);
    EXPECT_TRUE(frame.isDontAutoResize());
    frame.MoveDot(dot, 30, 10, nullptr);
    frame.EndOperation(omPressedHandle);
    const Point after = topLeftOnPage(frame);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_GT(frame.GetSizeX(), 240);
}

TEST(CFTTextBlock, RescalingMovesTheFrameByItsAlignment)
{
    struct Case {
        int alignment;
        double x;
    };
    // The width stays 50 and the aligned edge or middle is scaled by 2: right 150 * 2 - 50 = 250,
    // left 100 * 2 = 200, centre 125 * 2 - 25 = 225. The y origin is 40 * 3 = 120 each time.
    for (const Case& c : { Case { 2, 250 }, Case { 0, 200 }, Case { 1, 225 } }) {
        CFTTextBlock source(100, 40, 50, 30, nullptr, 0);
        CDDArchive stored(true, ptOrdinary);
        source.Serialize(stored, nullptr);
        stored.SetData("Horizontal Alignment", c.alignment);
        CDDArchive reader(false, ptOrdinary);
        reader.Attach(stored.GetDictionary());
        CFTTextBlock frame(nullptr, 0);
        frame.Serialize(reader, nullptr);
        frame.updateCoordWithKoeff(2, 3, 0, 0);
        EXPECT_DOUBLE_EQ(frame.GetOriginX(), c.x) << "alignment " << c.alignment;
        EXPECT_DOUBLE_EQ(frame.GetOriginY(), 120);
        EXPECT_EQ(frame.GetSizeX(), 50);
    }
}

TEST(CFTTextBlock, BackgroundKeptWhileItsTextIsSelectedInTheEditor)
{
    CFTTextBlock frame(0, 0, 200, 100, nullptr, 0);
    AttributedString text = words(3);
    frame.SetObjectData(&text);
    const CDDColor red(1, 0, 0, 1);
    const CDDColor blue(0, 0, 1, 1);
    frame.startEditText(nullptr, nullptr);
    // With characters selected, colour and opacity calls leave the frame's own background alone.
    // An empty range such as { 2, 0 } is only a caret and lets the colour reach the frame.
    frame.GetTextBlock()->getEditor().setSelectedRange({ 0, 4 });
    frame.SetFillColor(&red);
    frame.SetOpacity(0.5f);
    EXPECT_NE(*frame.GetFillColor(), red);
    EXPECT_GT(frame.GetOpacity(), 0.9f);
    frame.GetTextBlock()->getEditor().setSelectedRange({ 2, 0 });
    frame.SetFillColor(&blue);
    EXPECT_EQ(*frame.GetFillColor(), blue);
    frame.endEditText();
    frame.SetFillColor(&red);
    frame.SetOpacity(0.5f);
    EXPECT_NEAR(frame.GetOpacity(), 0.5f, 1e-3);
}

TEST(CFTTextBlock, OwnArchiveKeysAfterTheComponentsKeys)
{
    CFTTextBlock frame(10, 20, 120, 80, nullptr, 0);
    frame.SetFilled(true);
    const CDDColor green(0, 1, 0, 1);
    frame.SetFillColor(&green);
    frame.SetInsetOffset(6);
    frame.SetAngle(0.25);
    // A resize operation that moves nothing is enough to set the flag read back at the end through
    // isDontAutoResize.
    frame.StartOperation(omResizing, nullptr, 0, 0);
    frame.EndOperation(omResizing);
    CDDArchive stored(true, ptOrdinary);
    ASSERT_TRUE(frame.Serialize(stored, nullptr));
    for (const char* key : { "Class ID", "Bounds", "Angle", "Fill Background", "Background Color",
             "Horizontal Alignment", "Dont AutoResize", "Inset Offset" })
        EXPECT_EQ(stored.GetDictionary()->count(QString::fromLatin1(key)), 1u) << key;

    CDDArchive reader(false, ptOrdinary);
    reader.Attach(stored.GetDictionary());
    CFTTextBlock loaded(nullptr, 0);
    loaded.Serialize(reader, nullptr);
    EXPECT_EQ(loaded.GetOriginX(), 10);
    EXPECT_EQ(loaded.GetSizeY(), 80);
    EXPECT_DOUBLE_EQ(loaded.GetAngle(), 0.25);
    EXPECT_TRUE(loaded.IsFilled());
    EXPECT_EQ(*loaded.GetFillColor(), green);
    EXPECT_DOUBLE_EQ(loaded.GetInsetOffset(), 6);
    EXPECT_TRUE(loaded.isDontAutoResize());
}
