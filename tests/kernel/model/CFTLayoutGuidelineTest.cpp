/*
 * Checks a guideline, an endless horizontal or vertical line known by one position: how it is
 * picked, locked, moved, snapped to, drawn and stored. Its own axis carries the position, while
 * along the line it reaches from -1e6 to 1e6. The archive test writes a guideline and then reads
 * the same dictionary through a second archive opened for loading.
 */
#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CFTLayoutGuideline.h"

#include <gtest/gtest.h>

namespace {

CFTLayoutGuideline* pick(CFTLayoutGuideline& g, double x, double y, double tolerance)
{
    bool selected = false;
    actionType action = atNone;
    return g.PickMe(x, y, selected, tolerance, action, 0);
}

} // namespace

TEST(LayoutGuideline, PickedOnlyWithinTheTolerance)
{
    CFTLayoutGuideline horizontal(gtHorizontal, 100);
    // The tolerance itself is excluded: with 3, a distance of 2 hits and a distance of 3 misses.
    // The coordinate along the line plays no part.
    EXPECT_EQ(pick(horizontal, 500, 102, 3), &horizontal);
    EXPECT_EQ(pick(horizontal, 500, 103, 3), nullptr);
    CFTLayoutGuideline vertical(gtVertical, 50);
    EXPECT_EQ(pick(vertical, 48, 1e5, 3), &vertical);
    EXPECT_EQ(pick(vertical, 47, 0, 3), nullptr);
}

TEST(LayoutGuideline, LockedIsNeitherPickedNorMovedButStillSnaps)
{
    CFTLayoutGuideline g(gtVertical, 50);
    g.Lock();
    EXPECT_EQ(pick(g, 50, 0, 3), nullptr);
    // A locked guideline ignores the move without any report, so callers have to look at the
    // position.
    g.Move(10, 10, nullptr);
    EXPECT_EQ(g.getPosition(), 50);
    SRect rect;
    EXPECT_EQ(g.getCursorRectsByType(cuResizeH, &rect, 4, prAllCorners), 0);
    float value = 0;
    EXPECT_EQ(g.getXSnapArrayTo(&value), 1);
    EXPECT_EQ(value, 50.0f);

    g.Unlock();
    // Starting the operation records the position, so 50 remains available as the start after the
    // move to 60. A vertical guideline takes the horizontal part of a move and drops the 99.
    g.StartOperation(omMovingGuideline, nullptr, 0, 0);
    g.Move(10, 99, nullptr);
    EXPECT_EQ(g.getPosition(), 60);
    EXPECT_EQ(g.getStartPosition(), 50);
    EXPECT_EQ(g.getCursorRectsByType(cuResizeH, &rect, 4, prAllCorners), 1);
    // The line is one unit thick about 60, and half of the size 4 is added on both sides: 57.5 to
    // 62.5, a width of 5.
    EXPECT_DOUBLE_EQ(rect.x, 60 - 0.5 - 2);
    EXPECT_DOUBLE_EQ(rect.width, 5);
    EXPECT_DOUBLE_EQ(rect.height, 2e6);
    EXPECT_EQ(g.getCursorRectsByType(cuResizeV, &rect, 4, prAllCorners), 0);
}

TEST(LayoutGuideline, SnapValuesAndExtents)
{
    CFTLayoutGuideline vertical(gtVertical, 50);
    EXPECT_EQ(vertical.getYSnapArrayFrom(nullptr), 0);
    EXPECT_EQ(vertical.getMinSnapXTo(), 50.0f);
    EXPECT_EQ(vertical.getMaxSnapXTo(), -50.0f);
    // A vertical guideline has no value in y, so the range is empty, with its minimum above its
    // maximum.
    EXPECT_EQ(vertical.getMinSnapYTo(), 1e6f);
    EXPECT_EQ(vertical.getMaxSnapYTo(), -1e6f);
    vertical.setSnapping(false);
    EXPECT_EQ(vertical.getXSnapArrayFrom(nullptr), 0);
}

TEST(LayoutGuideline, DrawRectangleIsRaisedToOne)
{
    CFTLayoutGuideline g(gtHorizontal, -20);
    double l, t, r, b;
    g.GetDrawRect(&l, &t, &r, &b, false, false);
    EXPECT_EQ(l, -1e6);
    EXPECT_EQ(t, -20.5);
    EXPECT_EQ(r, 1e6);
    // The bottom would be -20 + 0.5 = -19.5 and is raised to 1; the top keeps its -20.5.
    EXPECT_EQ(b, 1.0);
}

TEST(LayoutGuideline, ArchiveFormAndDefaults)
{
    CFTLayoutGuideline g(gtVertical, 33.5);
    g.Lock();
    CDDArchive archive(true, ptOrdinary);
    g.Serialize(archive, nullptr);
    EXPECT_EQ(archive.GetValue("Class ID").toString(), "Layout Guideline");
    EXPECT_EQ(archive.GetValue("Origin").toString(), "33.500");
    EXPECT_EQ(archive.GetValue("Locked").toString(), "YES");
    EXPECT_EQ(archive.GetValue("Layout Guideline Type").toString(), "0");

    // An archive opened for writing yields no guideline.
    EXPECT_EQ(CFTLayoutGuideline::SerializeFromArchive(archive, nullptr), nullptr);
    CDDArchive loading(false, ptOrdinary);
    loading.Attach(archive.GetDictionary());
    std::vector<CFTLayoutGuideline*> list;
    // The new guideline is also appended to the list, which holds plain pointers, so the test
    // deletes it once.
    CFTLayoutGuideline* copy = CFTLayoutGuideline::SerializeFromArchive(loading, &list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(copy->getType(), gtVertical);
    EXPECT_TRUE(copy->isLocked());
    EXPECT_EQ(copy->getPosition(), 33.5);
    delete copy;

    CDDArchive bare(true, ptOrdinary);
    bare.SetData("Origin", 7.0);
    CDDArchive bareReader(false, ptOrdinary);
    bareReader.Attach(bare.GetDictionary());
    CFTLayoutGuideline read(gtVertical, 0);
    // Without a stored type an existing guideline keeps the one it has, whereas a newly made one
    // starts out horizontal. A missing type is therefore not read as 0, which stands for vertical.
    read.Serialize(bareReader, nullptr);
    EXPECT_EQ(read.getType(), gtVertical);
    std::unique_ptr<CFTLayoutGuideline> fresh(CFTLayoutGuideline::SerializeFromArchive(bareReader, nullptr));
    EXPECT_EQ(fresh->getType(), gtHorizontal);
    EXPECT_EQ(fresh->getPosition(), 7.0);
}
