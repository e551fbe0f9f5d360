/*
 * Checks the rectangle and path helpers against values worked out by hand and against each other.
 * The squares around a point are built and then sorted with the distance function, and the outline
 * of a turned rectangle is fed back into the function that recovers size and angle from it. Wrap
 * regions are probed with points inside and outside, and size groups are compared with a table.
 * Angles are in radians throughout.
 */
#include "kernel/foundation/PlatformGeometry.h"

#include "kernel/foundation/FTGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

void expectRectNear(const NSRect& actual, const NSRect& expected, double tol = 1e-4)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, tol);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, tol);
    EXPECT_NEAR(actual.size.width, expected.size.width, tol);
    EXPECT_NEAR(actual.size.height, expected.size.height, tol);
}

// The corners of a rect of `size` centred at the origin and turned by angle.
std::vector<FTPoint> turnedCorners(double w, double h, double angle)
{
    // The rectangle is centred at the origin, so turning it about its centre moves the corners
    // alone and two results can be compared directly.
    const FTNewObjectsGeometry n = FTNewFromOldObjectsGeometry({{-w / 2, -h / 2, w, h}, angle});
    return {n.p0, n.p1, n.p2, n.p3};
}

// Whether two corner lists describe the same rectangle (corners in any
// order).
bool sameCorners(const std::vector<FTPoint>& a, const std::vector<FTPoint>& b, double tol)
{
    // Searches in one direction only, which is enough while the four corners of a lie well further
    // apart than tol: each then has to match a different corner of b.
    for (const FTPoint& p : a) {
        const bool found = std::any_of(b.begin(), b.end(), [&](const FTPoint& q) {
            return std::abs(p.x - q.x) < tol && std::abs(p.y - q.y) < tol;
        });
        if (!found)
            return false;
    }
    return true;
}

} // namespace

TEST(PlatformGeometry, NearestSquaresSurroundThePoint)
{
    const QList<NSRect> squares = buildNearestSquares(NSMakePoint(10, 20), 4);
    ASSERT_EQ(squares.size(), 8);
    // The square centred on the point itself, at (8, 18), is left out. The others follow column by
    // column, with the lowest y first: 14, 18, 22 for x = 4, then 14 and 22 for x = 8.
    const NSRect expected[8] = {
        NSMakeRect(4, 14, 4, 4),  NSMakeRect(4, 18, 4, 4),  NSMakeRect(4, 22, 4, 4),  NSMakeRect(8, 14, 4, 4),
        NSMakeRect(8, 22, 4, 4),  NSMakeRect(12, 14, 4, 4), NSMakeRect(12, 18, 4, 4), NSMakeRect(12, 22, 4, 4),
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(squares[i], expected[i]) << i;
}

TEST(PlatformGeometry, SquaresSortByDistanceOfTheirCentres)
{
    QList<NSRect> squares = buildNearestSquares(NSMakePoint(0, 0), 2);
    const NSPoint from = NSMakePoint(10, 0);
    // The function returns -1, 0 or 1; testing for below zero turns that into the strict ordering
    // std::sort requires.
    std::sort(squares.begin(), squares.end(), [&](const NSRect& a, const NSRect& b) {
        return sortFunctionDistanceCenterRectFromPoint(a, b, from) < 0;
    });
    // Nearest: the square right of the point, farthest the three on the left.
    EXPECT_EQ(squares.first(), NSMakeRect(1, -1, 2, 2));
    // The left column has its centres at x = -2, at least 12 away from (10, 0). The middle
    // column's are about 10.2 away and the right column's at most 8.3, so the last three places
    // belong to the left.
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(squares[i].origin.x, -3.0f) << i;

    const NSRect a = NSMakeRect(0, 0, 2, 2), b = NSMakeRect(4, 0, 2, 2);
    EXPECT_EQ(sortFunctionDistanceCenterRectFromPoint(a, b, NSMakePoint(0, 0)), -1);
    EXPECT_EQ(sortFunctionDistanceCenterRectFromPoint(b, a, NSMakePoint(0, 0)), 1);
    // The centres are (1, 1) and (5, 1), both 2 away from (3, 1).
    EXPECT_EQ(sortFunctionDistanceCenterRectFromPoint(a, b, NSMakePoint(3, 1)), 0);
}

TEST(PlatformGeometry, OutliningRectOfATurnedRect)
{
    const NSRect r = NSMakeRect(0, 0, 4, 2);
    // Half and full turns must give back the rectangle exactly. Plain sine and cosine would not,
    // as the sine of a rounded pi isn't quite 0.
    EXPECT_EQ(outliningRect(r, 0), r);
    EXPECT_EQ(outliningRect(r, kPi), r);
    EXPECT_EQ(outliningRect(r, -2 * kPi), r);
    // The centre (2, 1) stays in place while the sides swap to 2 x 4, so the origin becomes (1,
    // -1).
    expectRectNear(outliningRect(r, kPi / 2), NSMakeRect(1, -1, 2, 4));
    const double c = std::cos(0.3), s = std::sin(0.3);
    // Both sides add to each extent: for 0.3 the outline is about 4.41 x 3.09. Turning the other
    // way gives the same box.
    const double w = 4 * c + 2 * s, h = 4 * s + 2 * c;
    expectRectNear(outliningRect(r, 0.3), NSMakeRect(2 - w / 2, 1 - h / 2, w, h));
    expectRectNear(outliningRect(r, -0.3), NSMakeRect(2 - w / 2, 1 - h / 2, w, h));
}

TEST(PlatformGeometry, OutlinedRectInvertsTheOutline)
{
    const double w = 4, h = 2;
    for (double angle : {0.1, 0.3, 0.7, 1.2, 1.6, 2.0, 2.5, 3.0, 3.5, 4.5, 5.5, 6.0, -0.3, -2.0}) {
        const NSRect outline = outliningRect(NSMakeRect(0, 0, w, h), angle);
        NSSize size;
        double turned = 0;
        outlinedRect(NSMakeSize(w, h), angle, outline.size, &size, &turned);
        EXPECT_TRUE(sameCorners(turnedCorners(size.width, size.height, turned), turnedCorners(w, h, angle), 1e-4))
            << angle << " gave " << size.width << " x " << size.height << " at " << turned;
        // The same corners also fit a rectangle with its sides swapped and turned by a further
        // quarter. The corner check accepts that answer; this limit rules it out.
        EXPECT_NEAR(turned, angle, kPi / 4) << angle;
    }
}

TEST(PlatformGeometry, OutlinedRectFollowsAGrownOutline)
{
    const double angle = 0.4;
    const NSRect outline = outliningRect(NSMakeRect(0, 0, 6, 3), angle);
    NSSize size;
    double turned = 0;
    // Growing both extents by the same factor keeps the angle and scales the sides, so 6 x 3
    // becomes 9 x 4.5.
    const NSSize grown = NSMakeSize(outline.size.width * 1.5, outline.size.height * 1.5);
    outlinedRect(NSMakeSize(6, 3), angle, grown, &size, &turned);
    EXPECT_NEAR(size.width, 9, 1e-3);
    EXPECT_NEAR(size.height, 4.5, 1e-3);
    EXPECT_NEAR(turned, angle, 1e-5);

    // A negative outline gives a negative size.
    outlinedRect(NSMakeSize(6, 3), angle, NSMakeSize(-outline.size.width, outline.size.height), &size, &turned);
    // The sign is carried over for each side separately: the width turns negative and the height
    // stays positive.
    EXPECT_NEAR(size.width, -6, 1e-3);
    EXPECT_NEAR(size.height, 3, 1e-3);

    // Missing outputs or a rect without extent: nothing happens.
    outlinedRect(NSMakeSize(6, 3), angle, grown, nullptr, &turned);
    // Marker values that no calculation here would give, so any write by the next two calls shows.
    size = NSMakeSize(7, 7);
    turned = 9;
    outlinedRect(NSMakeSize(6, 3), angle, grown, &size, nullptr);
    outlinedRect(NSMakeSize(0, 0), angle, grown, &size, &turned);
    EXPECT_EQ(size, NSMakeSize(7, 7));
    EXPECT_EQ(turned, 9);
}

TEST(PlatformGeometry, WrapSideRegionReachesTheChosenEdge)
{
    const NSRect frame = NSMakeRect(0, 0, 100, 50);
    QPainterPath object;
    object.addRect(10, 10, 20, 20);

    // The path is changed in place, so each type works on its own copy of the object.
    QPainterPath right = object;
    modifyPathForWrapType(right, 0, frame, 0);
    // The object ends at x = 30. The region added for type 0 continues it to the right within its
    // own height, 10 to 30, so (60, 20) is covered and (60, 40) is not.
    EXPECT_TRUE(right.contains(QPointF(60, 20)));
    EXPECT_FALSE(right.contains(QPointF(60, 40)));
    EXPECT_DOUBLE_EQ(right.boundingRect().right(), 100);

    QPainterPath left = object;
    modifyPathForWrapType(left, 1, frame, 0);
    EXPECT_TRUE(left.contains(QPointF(5, 20)));
    EXPECT_DOUBLE_EQ(left.boundingRect().left(), 0);

    QPainterPath unchanged = object;
    // Type 2 adds no region, and the path must come back identical.
    modifyPathForWrapType(unchanged, 2, frame, 0);
    EXPECT_EQ(unchanged, object);
}

TEST(PlatformGeometry, WrapSideRegionOfATurnedObject)
{
    // The object is the frame's own rect turned by a quarter turn; the side
    // region is built upright and turned back with it.
    const NSRect frame = NSMakeRect(0, 0, 100, 50);
    QPainterPath object;
    // The square is centred on the frame's centre (50, 25), so the quarter turn maps it onto
    // itself and the side region is what the turn visibly affects.
    object.addRect(QTransform().translate(50, 25).rotateRadians(kPi / 2).translate(-50, -25).mapRect(
        QRectF(40, 15, 20, 20)));
    QPainterPath path = object;
    modifyPathForWrapType(path, 0, frame, kPi / 2);
    EXPECT_GT(path.elementCount(), object.elementCount());
    // Upright, the region spans from x = 40 to the right edge 100 between
    // y = 15 and 35; turned back about (50, 25) it covers (45, 60).
    EXPECT_TRUE(path.contains(QPointF(45, 60)));
    // Turned back the wrong way, the region would reach up to y = -25 and cover this point.
    EXPECT_FALSE(path.contains(QPointF(45, -10)));
}

TEST(PlatformGeometry, SizeGroupsOfLabelsEnvelopesAndPostcards)
{
    // Points in one millimetre, as the function takes points while the table below is in
    // millimetres.
    const double mm = 72 / 25.4;
    struct Case {
        double widthMm, heightMm;
        int type;
        int group;
        const char* what;
    };
    const Case cases[] = {
        {40, 40, 0, 11, "square label between the 25.4 and 50.8 limits"},
        {80, 40, 0, 17, "2:1 label: the 2:1 row below its limit"},
        {30, 10, 0, 1, "below every limit"},
        {2000, 1500, 0, 30, "beyond every limit"},
        {220, 110, 1, 58, "envelope nearer the 2:1 row than the 1.5:1 row"},
        {148, 100, 42, 81, "postcard"},
        {0, 0, 0, 1, "no size"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getSizeGroupType(c.widthMm * mm, c.heightMm * mm, c.type), c.group) << c.what;
    // A label standing upright falls into the same group.
    EXPECT_EQ(getSizeGroupType(40 * mm, 80 * mm, 0), getSizeGroupType(80 * mm, 40 * mm, 0));
}
