#include "kernel/foundation/FTGeometry.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextExtContainer.h"
#include "kernel/text/CCTextWrapGeometry.h"
#include "kernel/text/CCWrapOutlineProvider.h"
#include "kernel/text/CDDWrappingPath.h"
#include "kernel/text/TextStorage.h"

#include <gtest/gtest.h>

#include <QPolygonF>

#include <cmath>
#include <deque>
#include <numbers>
#include <stdexcept>

namespace {

// A page that hands out its own outlines: every outline whose bounds meet
// the turned line (or frame) rectangle, filtered by mode as a page does. It
// records the wrap types of its most-space outlines at each query, so tests
// can see how a fit resolved them.
class FakeOutlineProvider : public CCWrapOutlineProvider {
public:
    CDDWrappingPath& add(const QPolygonF& polygon, textWrap type)
    {
        QPainterPath path;
        path.addPolygon(polygon);
        path.closeSubpath();
        return add(path, type);
    }

    CDDWrappingPath& add(const QPainterPath& path, textWrap type)
    {
        mOutlines.emplace_back(path, type, 0.0, 0.0, false, false);
        return mOutlines.back();
    }

    std::vector<CDDWrappingPath*> GetIntersectPathForRect(const QRectF& rect, double originX, double originY,
        double centreX, double centreY, double angle, const void* container, textWrap mode) const override
    {
        ++queries;
        lastContainer = container;
        if (throwOnQuery > 0 && queries >= throwOnQuery)
            throw std::runtime_error("page gone");
        QPolygonF area(rect.translated(originX, originY));
        for (QPointF& p : area) {
            double x = p.x();
            double y = p.y();
            rotatePoint(&x, &y, angle, centreX, centreY);
            p = { x, y };
        }
        const QRectF box = area.boundingRect();
        std::vector<CDDWrappingPath*> found;
        for (CDDWrappingPath& outline : mOutlines) {
            if (outline.getWrapType() == twNone)
                continue;
            if (mode != twAll && outline.getWrapType() != mode)
                continue;
            if (outline.getPath().boundingRect().intersects(box))
                found.push_back(&outline);
        }
        return found;
    }

    mutable std::deque<CDDWrappingPath> mOutlines;
    mutable int queries = 0;
    int throwOnQuery = 0;
    mutable const void* lastContainer = nullptr;
};

QPolygonF box(double x, double y, double w, double h)
{
    return QPolygonF(QRectF(x, y, w, h));
}

QPointF turnedPoint(QPointF p, double angle, QPointF centre)
{
    double x = p.x();
    double y = p.y();
    rotatePoint(&x, &y, angle, centre.x(), centre.y());
    return { x, y };
}

// A frame 100 x 100 at page (10, 0) over a fake page.
class WrapContainer : public ::testing::Test {
protected:
    WrapContainer()
        : container(QSizeF(100, 100), &page)
    {
        container.setOriginX(10);
    }

    // One outline on a page of its own, and the fragment the container
    // grants the line at y 20, 100 x 10.
    struct OutlineCase {
        const char* name;
        QPolygonF outline;
        textWrap type;
        QRectF expected;
    };
    template <size_t N> void expectFragments(const OutlineCase (&cases)[N])
    {
        for (const OutlineCase& c : cases) {
            SCOPED_TRACE(c.name);
            FakeOutlineProvider fresh;
            fresh.add(c.outline, c.type);
            container.setFTComponentsInterface(&fresh);
            EXPECT_EQ(container.lineFragmentRect(QRectF(0, 20, 100, 10)), c.expected);
        }
    }

    FakeOutlineProvider page;
    CCTextExtContainer container;
};

} // namespace

TEST(TextExtContainer, WithoutAnInterfaceLinesRunToTheRightEdge)
{
    const CCTextExtContainer container(QSizeF(100, 50));
    EXPECT_FALSE(container.isSimpleRectangularTextContainer());
    // The proposed width is ignored, in both directions.
    EXPECT_EQ(container.lineFragmentRect(QRectF(5, 10, 20, 14)), QRectF(5, 10, 95, 14));
    EXPECT_EQ(container.lineFragmentRect(QRectF(1.5, 10.2, 500, 14)), QRectF(1.5, 10.2, 98.5, 14));
    // A line ending exactly at the bottom fits; one below it does not.
    EXPECT_EQ(container.lineFragmentRect(QRectF(0, 36, 100, 14)), QRectF(0, 36, 100, 14));
    EXPECT_TRUE(container.lineFragmentRect(QRectF(0, 37, 100, 14)).isNull());
    // Height 0 is answered as it stands.
    EXPECT_EQ(container.lineFragmentRect(QRectF(4, 10, 50, 0)), QRectF(4, 10, 96, 0));
}

TEST(TextExtContainer, DegenerateProposalsAreRefused)
{
    FakeOutlineProvider page;
    for (const CCWrapOutlineProvider* provider :
        { static_cast<const CCWrapOutlineProvider*>(nullptr), static_cast<const CCWrapOutlineProvider*>(&page) }) {
        const CCTextExtContainer container(QSizeF(100, 1e6), provider);
        EXPECT_TRUE(container.lineFragmentRect(QRectF(0, std::nan(""), 100, 14)).isNull());
        EXPECT_TRUE(container.lineFragmentRect(QRectF(0, 10, 100, -14)).isNull());
        EXPECT_TRUE(container.lineFragmentRect(QRectF(100, 10, 100, 14)).isNull());
        EXPECT_TRUE(container.lineFragmentRect(QRectF(0, 10, 100, std::numeric_limits<double>::infinity())).isNull());
    }
}

TEST(TextExtContainer, PlacementChangesRenewTheLayout)
{
    CCTextExtContainer container(QSizeF(100, 100));
    quint64 revision = container.revision();
    container.setOriginX(3);
    EXPECT_GT(container.revision(), revision);
    revision = container.revision();
    container.setOriginY(4);
    container.setAngle(0.5);
    EXPECT_GT(container.revision(), revision);
    revision = container.revision();
    container.setAngle(0.5);
    EXPECT_EQ(container.revision(), revision);
    EXPECT_EQ(container.getOriginX(), 3);
    EXPECT_EQ(container.getOriginY(), 4);
    EXPECT_EQ(container.getAngle(), 0.5);
}

TEST_F(WrapContainer, NoOutlinesRoundsOutwardsToWholePoints)
{
    container.setOriginX(0);
    EXPECT_EQ(container.lineFragmentRect(QRectF(1.5, 10.2, 50, 14)), QRectF(1, 10, 99, 15));
    EXPECT_EQ(page.lastContainer, &container);
    EXPECT_TRUE(container.lineFragmentRect(QRectF(1.5, 10.2, 50, 0)).isNull());
    EXPECT_TRUE(container.lineFragmentRect(QRectF(0, 90, 100, 14)).isNull());
}

TEST_F(WrapContainer, RightWrapStartsWhereTheOutlineCrossesTheLine)
{
    // The outline's right side crosses the line's top (page y 20) at x 40
    // and its bottom (y 30) at x 35; none of its corners is inside the line.
    page.add(QPolygonF({ QPointF(0, 0), QPointF(50, 0), QPointF(25, 50), QPointF(0, 50) }), twRight);
    EXPECT_EQ(container.lineFragmentRect(QRectF(0, 20, 100, 10)), QRectF(30, 20, 70, 10));
}

TEST_F(WrapContainer, LeftWrapEndsWhereTheOutlineCrossesTheLine)
{
    // The outline's left side crosses the top at page x 80, the bottom at
    // 85; the line ends at the crossing nearer its start.
    page.add(QPolygonF({ QPointF(70, 0), QPointF(200, 0), QPointF(200, 50), QPointF(95, 50) }), twLeft);
    EXPECT_EQ(container.lineFragmentRect(QRectF(0, 20, 100, 10)), QRectF(0, 20, 70, 10));
}

// Close to the line's start, an outline point lower on the line but short
// of the outline's reach along it lies farther from the line's corner than
// the crossing at the top; the limits are the outline's farthest reach
// along the line, not the points farthest from (or nearest to) its corner.
TEST_F(WrapContainer, LimitsAreTheOutlinesReachAlongTheLine)
{
    const OutlineCase cases[] = {
        // Its right side crosses the line's top (page y 20) at x 16 and
        // comes back to x 12 at a corner inside the line (y 28): the line
        // starts at 16 (container x 6), not at 12.
        { "start beside an outline leaning back",
            QPolygonF({ QPointF(-50, 16), QPointF(18, 16), QPointF(12, 28), QPointF(12, 60), QPointF(-50, 60) }),
            twRight, QRectF(6, 20, 94, 10) },
        // Its left side crosses the top at x 16.3, reaches back to x 13 at
        // a corner inside the line (y 28) and crosses the bottom at x 15:
        // the line ends at 13 (container x 3), not at 15.
        { "end beside an outline leaning back",
            QPolygonF({ QPointF(18, 16), QPointF(13, 28), QPointF(21, 36), QPointF(170, 36), QPointF(170, 16) }),
            twLeft, QRectF(0, 20, 3, 10) },
    };
    expectFragments(cases);
}

// Line fitting walks an outline flattened into straight segments; whether a
// line's corner lies in the outline is asked of the same flattening. A line
// starting between a curved side and its chord would otherwise find neither
// a crossing nor its corner inside, and run over the outline.
TEST(TextExtContainer, CornersBetweenACurveAndItsChordBelongToTheOutline)
{
    // Text on the left of a region whose left side bows out to the right,
    // as the disc's edge does: x = 50 + 80 t (1 - t) at y = -50 + 200 t.
    QPainterPath region;
    region.moveTo(50, -50);
    region.quadTo(90, 50, 50, 150);
    region.lineTo(300, 150);
    region.lineTo(300, -50);
    region.closeSubpath();
    auto curveX = [](double y) {
        const double t = (y + 50) / 200;
        return 50 + 80 * t * (1 - t);
    };

    // A height between two vertices of the flattened side, below the bow,
    // where the chord runs left of the curve.
    const QPolygonF flat = region.toSubpathPolygons().front();
    qsizetype i = 1;
    while (i < flat.size() && flat[i].y() <= 60)
        ++i;
    ASSERT_LT(i, flat.size());
    const QPointF v0 = flat[i - 1];
    const QPointF v1 = flat[i];
    const double y = (v0.y() + v1.y()) / 2;
    const double chordX = v0.x() + (v1.x() - v0.x()) * (y - v0.y()) / (v1.y() - v0.y());
    ASSERT_LT(chordX + 0.02, curveX(y)) << "the flattening follows the curve too closely to show anything";
    // A line so thin that both its left corners lie between chord and curve.
    const double start = (chordX + curveX(y)) / 2;
    const double h = 0.5;
    ASSERT_GT(curveX(y + h), start);

    FakeOutlineProvider page;
    page.add(region, twLeft);
    CCTextExtContainer container(QSizeF(100, h), &page);
    container.setOriginX(start);
    container.setOriginY(y);
    // The line's start lies in the flattened outline: no room.
    EXPECT_TRUE(container.lineFragmentRect(QRectF(0, 0, 100, h)).isNull());
}

TEST_F(WrapContainer, BlockedLinesMoveDownByTheirHeight)
{
    const OutlineCase cases[] = {
        { "right wrap over the top-right corner", box(100, 0, 50, 25), twRight, QRectF(0, 30, 100, 10) },
        { "left wrap over the top-left corner", box(0, 0, 30, 25), twLeft, QRectF(0, 30, 100, 10) },
        { "no text beside a vertex inside the line", QPolygonF({ QPointF(60, 22), QPointF(70, 22), QPointF(65, 28) }),
            twNoTextBeside, QRectF(0, 30, 100, 10) },
        { "a band over two lines", box(0, 15, 200, 20), twRight, QRectF(0, 40, 100, 10) },
    };
    expectFragments(cases);
}

TEST_F(WrapContainer, NoRoomDownToTheBottomEndsTheFrame)
{
    page.add(box(0, 15, 200, 100), twNoTextBeside);
    EXPECT_TRUE(container.lineFragmentRect(QRectF(0, 20, 100, 10)).isNull());
    // The same when the last line that would still fit is blocked.
    EXPECT_TRUE(container.lineFragmentRect(QRectF(0, 85, 100, 10)).isNull());
}

TEST_F(WrapContainer, TwoOutlinesNarrowBothEnds)
{
    page.add(box(-50, 0, 80, 100), twRight); // page x up to 30
    page.add(box(90, 0, 80, 100), twLeft); // page x from 90
    EXPECT_EQ(container.lineFragmentRect(QRectF(0, 20, 100, 10)), QRectF(20, 20, 60, 10));
}

TEST_F(WrapContainer, MostSpaceOutlinesTakeTheRoomierSideAndAreSetBack)
{
    struct Case {
        const char* name;
        QRectF outline;
        QRectF expected;
    };
    const Case cases[] = {
        // Page x 80..100 in a frame from 10 to 110: nearer the right edge,
        // text runs on its left.
        { "near the right edge", QRectF(80, 0, 20, 100), QRectF(0, 20, 70, 10) },
        // Nearer the left edge: text runs on its right.
        { "near the left edge", QRectF(20, 0, 20, 100), QRectF(30, 20, 70, 10) },
        // By distance its far corner is nearer the right edge (text on its
        // left, which would leave no room), but the frame's left edge runs
        // through it: text on its right.
        { "crossed by the left edge", QRectF(0, 10, 105, 30), QRectF(95, 20, 5, 10) },
        // By distance text would go on its right, but the frame's right edge
        // runs through it: text on its left.
        { "crossed by the right edge", QRectF(20, 10, 150, 30), QRectF(0, 20, 10, 10) },
        // The frame's whole right edge lies inside the bounds, which reach
        // far beyond it (a hole the frame stops short of the middle of): no
        // frame edge crosses a side of the bounds and by distance text would
        // go on its right, where the frame has no room. Covering an edge
        // counts as crossing it: text on its left.
        { "right edge inside the bounds", QRectF(70, -10, 150, 120), QRectF(0, 20, 60, 10) },
        // The same on the left: text on its right.
        { "left edge inside the bounds", QRectF(-100, -10, 150, 120), QRectF(40, 20, 60, 10) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOutlineProvider fresh;
        CDDWrappingPath& outline = fresh.add(QPolygonF(c.outline), twMostSpace);
        container.setFTComponentsInterface(&fresh);
        EXPECT_EQ(container.lineFragmentRect(QRectF(0, 20, 100, 10)), c.expected);
        EXPECT_EQ(outline.getWrapType(), twMostSpace);
    }
}

TEST_F(WrapContainer, MostSpaceOutlinesAreSetBackOnEveryWayOut)
{
    CDDWrappingPath& mostSpace = page.add(box(80, 0, 20, 100), twMostSpace);
    page.add(box(0, 0, 200, 200), twNoTextBeside);
    // Every attempt is blocked down to the bottom.
    EXPECT_TRUE(container.lineFragmentRect(QRectF(0, 20, 100, 10)).isNull());
    EXPECT_EQ(mostSpace.getWrapType(), twMostSpace);

    // A page that fails in the middle of a fit leaves nothing resolved.
    page.throwOnQuery = page.queries + 3;
    EXPECT_THROW(container.lineFragmentRect(QRectF(0, 20, 100, 10)), std::runtime_error);
    EXPECT_EQ(mostSpace.getWrapType(), twMostSpace);
}

TEST(TextExtContainer, TurnedFrameAnswersInItsOwnCoordinates)
{
    // A frame at page (0, 0), 100 x 100, turned by 30 degrees about its
    // centre, beside a band that covers the frame's own x up to 40, turned
    // with the frame.
    const double angle = std::numbers::pi / 6.0;
    const QPointF centre(50, 50);
    QPolygonF band = box(-50, -100, 90, 300);
    for (QPointF& p : band)
        p = turnedPoint(p, angle, centre);

    FakeOutlineProvider page;
    page.add(band, twRight);
    CCTextExtContainer container(QSizeF(100, 100), &page);
    container.setAngle(angle);
    const QRectF fragment = container.lineFragmentRect(QRectF(0, 40, 100, 10));
    // Rounded outwards, the start is 40 or a hair below it.
    EXPECT_GE(fragment.left(), 39);
    EXPECT_LE(fragment.left(), 40);
    EXPECT_EQ(fragment.right(), 100);
    EXPECT_EQ(fragment.top(), 40);
    EXPECT_EQ(fragment.height(), 10);

    // Unturned, the turned band crosses the line elsewhere: the fit really
    // turns the line.
    container.setAngle(0);
    EXPECT_NE(container.lineFragmentRect(QRectF(0, 40, 100, 10)), fragment);
}

TEST(TextWrapGeometry, SegmentIntersection)
{
    struct Case {
        const char* name;
        QPointF p1, p2, p3, p4;
        bool expected;
    };
    const Case cases[] = {
        { "crossing diagonals", { 0, 0 }, { 10, 10 }, { 0, 10 }, { 10, 0 }, true },
        { "lines cross outside the segments", { 0, 0 }, { 1, 0 }, { 5, -1 }, { 5, 1 }, false },
        { "vertical through horizontal", { 5, -1 }, { 5, 1 }, { 0, 0 }, { 10, 0 }, true },
        { "vertical ends on horizontal", { 5, 0 }, { 5, 1 }, { 0, 0 }, { 10, 0 }, true },
        { "vertical beside horizontal", { 15, -1 }, { 15, 1 }, { 0, 0 }, { 10, 0 }, false },
        { "overlapping collinear verticals", { 0, 0 }, { 0, 5 }, { 0, 2 }, { 0, 8 }, true },
        { "parallel verticals", { 0, 0 }, { 0, 5 }, { 1, 0 }, { 1, 5 }, false },
        { "disjoint collinear verticals", { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 8 }, false },
        { "overlapping collinear horizontals", { 0, 0 }, { 5, 0 }, { 2, 0 }, { 8, 0 }, true },
        { "parallel horizontals", { 0, 0 }, { 5, 0 }, { 2, 1 }, { 8, 1 }, false },
        { "parallel slanted", { 0, 0 }, { 5, 5 }, { 0, 1 }, { 5, 6 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CCTextWrapGeometry::areLinesIntersected(c.p1, c.p2, c.p3, c.p4), c.expected);
    }
}

TEST(TextWrapGeometry, CrossingPointOfLines)
{
    struct Case {
        const char* name;
        QPointF p1, p2, p3, p4;
        bool found;
        QPointF expected;
    };
    const Case cases[] = {
        { "diagonals", { 0, 0 }, { 10, 10 }, { 0, 10 }, { 10, 0 }, true, { 5, 5 } },
        { "first vertical", { 2, 0 }, { 2, 5 }, { 0, 0 }, { 4, 4 }, true, { 2, 2 } },
        { "second vertical", { 0, 1 }, { 4, 1 }, { 3, -7 }, { 3, 7 }, true, { 3, 1 } },
        { "both vertical", { 0, 0 }, { 0, 5 }, { 1, 0 }, { 1, 5 }, false, {} },
        { "parallel", { 0, 0 }, { 10, 10 }, { 0, 1 }, { 10, 11 }, false, {} },
        { "slopes 0.0005 apart", { 0, 0 }, { 1000, 1000 }, { 0, 5 }, { 1000, 1005.5 }, false, {} },
        { "slopes 0.01 apart", { 0, 0 }, { 100, 100 }, { 0, 1 }, { 100, 102 }, true, { -100, -100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointF out(-1, -1);
        EXPECT_EQ(CCTextWrapGeometry::getLinesCrossPoint(&out, c.p1, c.p2, c.p3, c.p4), c.found);
        if (c.found) {
            EXPECT_NEAR(out.x(), c.expected.x(), 1e-3);
            EXPECT_NEAR(out.y(), c.expected.y(), 1e-3);
        } else {
            EXPECT_EQ(out, QPointF(-1, -1));
        }
    }
}

TEST(TextWrapGeometry, DistancesAndPointOnLine)
{
    EXPECT_DOUBLE_EQ(CCTextWrapGeometry::distBetweenPointAndLine({ 3, 5 }, { 0, 0 }, { 10, 0 }), 5.0);
    EXPECT_DOUBLE_EQ(CCTextWrapGeometry::distBetweenPointAndLine({ 0, 2 }, { 0, 0 }, { 2, 2 }), std::sqrt(2.0));
    // A line through one point has no direction: no distance rather than a
    // division by zero.
    EXPECT_EQ(CCTextWrapGeometry::distBetweenPointAndLine({ 3, 5 }, { 1, 1 }, { 1, 1 }), 0.0);
    EXPECT_DOUBLE_EQ(CCTextWrapGeometry::getDistance({ 0, 0 }, { 3, 4 }), 5.0);
    EXPECT_TRUE(CCTextWrapGeometry::isPointOnLine({ 0, 0 }, { 10, 10 }, { 5, 5 }));
    EXPECT_TRUE(CCTextWrapGeometry::isPointOnLine({ 0, 0 }, { 10, 10 }, { 5, 5.1 }));
    EXPECT_FALSE(CCTextWrapGeometry::isPointOnLine({ 0, 0 }, { 10, 10 }, { 5, 6 }));
    EXPECT_FALSE(CCTextWrapGeometry::isPointOnLine({ 0, 0 }, { 10, 0 }, { 5, 0 }));
}

TEST(TextExtContainerLayout, LinesFlowAroundOutlinesAndOnIntoTheNextFrame)
{
    AttributeSet attributes;
    attributes.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    QStringList list;
    for (int i = 0; i < 120; ++i)
        list.append(QStringLiteral("word%1").arg(i));
    TextStorage storage(AttributedString(list.join(u' '), attributes));

    // The first frame at page (100, 50) has a picture-like outline over its
    // top-left corner (text on its right) and a no-text band lower down.
    FakeOutlineProvider page;
    page.add(box(0, 0, 180, 110), twRight);
    page.add(box(0, 150, 400, 30), twNoTextBeside);
    CCTextExtContainer first(QSizeF(200, 200), &page);
    first.setOriginX(100);
    first.setOriginY(50);
    CCTextExtContainer second(QSizeF(200, 2000), &page);
    second.setOriginX(400);
    CCLayoutManager manager;
    manager.setTextStorage(&storage);
    manager.addTextContainer(&first);
    manager.addTextContainer(&second);

    ASSERT_EQ(manager.firstUnlaidCharacterIndex(), storage.length());
    const auto a = manager.characterRangeForTextContainer(&first);
    EXPECT_GT(a.length, 0);
    EXPECT_EQ(manager.characterRangeForTextContainer(&second).location, a.end());

    bool beside = false;
    bool below = false;
    for (const auto& f : manager.lineFragments()) {
        if (f.container != 0)
            continue;
        const QRectF used = f.usedRect;
        SCOPED_TRACE(QStringLiteral("line at %1").arg(used.top()).toStdString());
        // Container y 0..60 lies beside the outline: lines start at x 80.
        if (used.top() < 60) {
            EXPECT_GE(used.left(), 80 - 1e-6);
            beside = true;
        } else {
            below = true;
        }
        // The band covers container y 100..130.
        EXPECT_FALSE(used.bottom() > 100 + 1e-6 && used.top() < 130 - 1e-6);
        EXPECT_LE(used.right(), 200 + 1e-6);
    }
    EXPECT_TRUE(beside);
    EXPECT_TRUE(below);
}
