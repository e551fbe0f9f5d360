#include "kernel/model/CFTBoxField.h"

#include "kernel/foundation/FTGeometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kShift = 0x20000;

std::unique_ptr<CFTBoxField> shape(int kind, double x, double y, double w, double h)
{
    auto s = std::make_unique<CFTBoxField>(x, y, w, h, nullptr);
    s->setType(compType(kind));
    return s;
}

struct Pick {
    CFTComponent* hit;
    actionType action;
};

Pick pick(CFTBoxField& s, double x, double y, bool selected, double tolerance = 4.5)
{
    actionType action = atNone;
    CFTComponent* hit = s.PickMe(x, y, selected, tolerance, action, 0);
    return { hit, action };
}

// Drags handle dot from the start of a resize by the given steps, each
// constrained first, the way the editing view does.
void drag(CFTBoxField& s, int dot, std::initializer_list<std::pair<double, double>> steps, int flags, operMode mode)
{
    s.StartOperation(mode, nullptr, flags, dot);
    for (auto [dx, dy] : steps) {
        s.ModifyVectorForConstrain(dot, &dx, &dy, flags);
        s.MoveDot(dot, dx, dy, nullptr);
    }
    s.EndOperation(mode);
}

} // namespace

TEST(BoxFieldPicking, RectanglesAndOutlines)
{
    auto open = shape(1, 0, 0, 200, 100);
    EXPECT_EQ(pick(*open, 100, 50, false).hit, nullptr);
    EXPECT_EQ(pick(*open, 100, 50, true).hit, nullptr); // not even when selected
    const Pick border = pick(*open, 1, 50, false);
    EXPECT_EQ(border.hit, open.get());
    EXPECT_EQ(border.action, atPick);
    bool selected = false;
    EXPECT_EQ(open->TestMe(100, 50, selected, 4.5), open.get()); // the object test takes the outline

    auto filled = shape(1, 0, 0, 200, 100);
    filled->SetFilled(true);
    const Pick inside = pick(*filled, 100, 50, false);
    EXPECT_EQ(inside.hit, filled.get());
    EXPECT_EQ(inside.action, atPick);

    // An unfilled triangle is hit anywhere inside its outline; its empty
    // corner only through the border of a selected shape.
    auto triangle = shape(14, 0, 0, 200, 100); // apex at the top
    EXPECT_EQ(pick(*triangle, 100, 80, false).action, atPick);
    EXPECT_EQ(pick(*triangle, 10, 10, false).hit, nullptr);
    EXPECT_EQ(pick(*triangle, 20, 2, false).hit, nullptr);
    const Pick margin = pick(*triangle, 20, 2, true);
    EXPECT_EQ(margin.hit, triangle.get());
    EXPECT_EQ(margin.action, atSelectionMargin);

    // Turned a quarter about (100, 50), the frame covers x 50..150.
    filled->SetAngle(kPi / 2);
    EXPECT_EQ(pick(*filled, 100, -40, false).hit, filled.get());
    EXPECT_EQ(pick(*filled, 10, 50, false).hit, nullptr);

    // The outline is mirrored by the flips: a right-angled triangle whose
    // empty half is at the top right fills the top right once mirrored.
    auto corner = shape(8, 0, 0, 100, 100); // right angle bottom left
    EXPECT_EQ(pick(*corner, 90, 10, false).hit, nullptr);
    corner->setFlipX(true);
    corner->setFlipY(true);
    EXPECT_EQ(pick(*corner, 90, 10, false).hit, corner.get());
}

TEST(BoxFieldPicking, AThinMoonIsPickedByItsFrame)
{
    auto moon = shape(29, 0, 0, 100, 200);
    moon->SetCurveRadius(0.8);
    EXPECT_EQ(pick(*moon, 90, 100, false).action, atPick);
    EXPECT_EQ(pick(*moon, 101, 100, false).hit, nullptr);
    moon->SetCurveRadius(0.7);
    EXPECT_EQ(pick(*moon, 90, 100, false).hit, nullptr);
    EXPECT_EQ(pick(*moon, 3, 100, false).hit, moon.get()); // on the crescent
}

TEST(BoxFieldPicking, LinesArePickedByDistance)
{
    auto line = shape(36, 0, 0, 100, 20); // y = 10
    line->SetLineWidth(10);
    EXPECT_EQ(pick(*line, 50, 15, false, 1).hit, line.get());
    EXPECT_EQ(pick(*line, 50, 16, false, 1).hit, nullptr);
    EXPECT_EQ(pick(*line, 50, 4, false, 1).action, atNone); // a hit that reports no action
    line->SetLineWidth(1);
    EXPECT_EQ(pick(*line, 50, 14, false, 4.5).hit, line.get());
    EXPECT_EQ(pick(*line, 50, 15, false, 4.5).hit, nullptr);

    auto diagonal = shape(38, 0, 0, 100, 100);
    EXPECT_EQ(pick(*diagonal, 52, 50, false).hit, diagonal.get());
    EXPECT_EQ(pick(*diagonal, 90, 10, false).hit, nullptr);
    diagonal->setFlipX(true); // now from the top right to the bottom left
    EXPECT_EQ(pick(*diagonal, 90, 10, false).hit, diagonal.get());
    bool selected = false;
    EXPECT_EQ(diagonal->TestMe(10, 10, selected, 4.5), nullptr);
}

TEST(BoxFieldPicking, RubberBandAgainstAThickLine)
{
    auto line = shape(36, 0, 0, 100, 20);
    line->SetLineWidth(10); // the band 5..15
    EXPECT_TRUE(line->isIntersectRect(40, 0, 60, 8)); // crosses its edge
    EXPECT_TRUE(line->isIntersectRect(-10, -10, 20, 30)); // holds its end
    EXPECT_FALSE(line->isIntersectRect(40, 16, 60, 30));
    EXPECT_FALSE(line->isIntersectRect(200, 0, 300, 20));

    auto diagonal = shape(38, 0, 0, 100, 100);
    diagonal->SetLineWidth(2);
    EXPECT_TRUE(diagonal->isIntersectRect(45, 40, 55, 60));
    EXPECT_FALSE(diagonal->isIntersectRect(70, 0, 100, 20)); // the empty corner
    diagonal->SetLineWidth(20);
    EXPECT_FALSE(diagonal->isIntersectRect(48, 45, 52, 55)); // inside the band, touching no edge
    EXPECT_TRUE(diagonal->isIntersectRect(40, 45, 60, 55));
    diagonal->setFlipY(true);
    EXPECT_TRUE(diagonal->isIntersectRect(70, 0, 100, 20));

    // Turned a quarter, the horizontal line stands at x = 50 from 0 to 100.
    auto turned = shape(36, 0, 40, 100, 20);
    turned->SetAngle(kPi / 2);
    EXPECT_TRUE(turned->isIntersectRect(40, 0, 60, 10));
    EXPECT_FALSE(turned->isIntersectRect(0, 45, 30, 55));

    // Shapes use the frame.
    auto box = shape(25, 0, 0, 100, 100);
    EXPECT_TRUE(box->isIntersectRect(10, 10, 20, 20));
}

TEST(BoxFieldPicking, HandlesOfATurnedShapeAreFoundWhereTheyAreDrawn)
{
    auto s = shape(25, 0, 0, 100, 50);
    s->SetAngle(kPi / 2);
    for (int dot : { 5, 6, 9, 15 }) {
        double x = 0, y = 0;
        s->GetDotCoord(dot, &x, &y);
        EXPECT_EQ(s->PickMyDot(x + 1, y - 1, 4.5), dot) << dot;
    }
    EXPECT_EQ(s->PickMyDot(0, 0, 4.5), 0); // where the unturned corner was
}

TEST(BoxFieldCursorRects, LinesOfferSquaresOnlyAtTheirEnds)
{
    SRect rects[8];
    auto main = shape(38, 0, 0, 100, 50);
    EXPECT_EQ(main->getCursorRectsByType(cuResizeD1, rects, 3, prCorners1And3), 2);
    EXPECT_DOUBLE_EQ(rects[0].x, -3);
    EXPECT_DOUBLE_EQ(rects[1].x, 97);
    EXPECT_EQ(main->getCursorRectsByType(cuResizeD2, rects, 3, prAllCorners), 0);
    EXPECT_EQ(main->getCursorRectsByType(cuResizeH, rects, 3, prAllCorners), 0);
    // Rotation only at its own two corners.
    EXPECT_EQ(main->getCursorRectsByType(cuRotateNW, rects, 3, prAllCorners), 3);
    EXPECT_EQ(main->getCursorRectsByType(cuRotateNE, rects, 3, prAllCorners), 0);

    // Turned a quarter, the line runs along the other screen diagonal.
    main->SetAngle(kPi / 2);
    EXPECT_EQ(main->getCursorRectsByType(cuResizeD1, rects, 3, prAllCorners), 0);
    ASSERT_EQ(main->getCursorRectsByType(cuResizeD2, rects, 3, prAllCorners), 2);
    double ex = 0, ey = 0;
    main->GetDotCoord(5, &ex, &ey);
    EXPECT_NEAR(rects[0].x + 3, ex, 1e-9); // the squares sit on the line's ends
    EXPECT_NEAR(rects[0].y + 3, ey, 1e-9);

    auto other = shape(39, 0, 0, 100, 50);
    EXPECT_EQ(other->getCursorRectsByType(cuResizeD2, rects, 3, prAllCorners), 2);
    EXPECT_EQ(other->getCursorRectsByType(cuResizeD1, rects, 3, prAllCorners), 0);
    EXPECT_EQ(other->getCursorRectsByType(cuRotateNE, rects, 3, prAllCorners), 3);
    EXPECT_EQ(other->getCursorRectsByType(cuRotateNW, rects, 3, prAllCorners), 0);

    auto level = shape(36, 0, 0, 100, 50);
    for (cursorType t : { cuResizeH, cuResizeV, cuResizeD1, cuResizeD2 })
        EXPECT_EQ(level->getCursorRectsByType(t, rects, 3, prAllCorners), 0) << int(t);

    // Other shapes offer rotation at every corner, whatever is asked.
    auto star = shape(30, 0, 0, 100, 100);
    EXPECT_EQ(star->getCursorRectsByType(cuRotateNW, rects, 3, prCorners1And3), 3);
    EXPECT_EQ(star->getCursorRectsByType(cuResizeH, rects, 3, prAllCorners), 2);
}

TEST(BoxFieldDrag, CrossingTheOppositeEdgeMirrorsTheShape)
{
    auto arrow = shape(25, 0, 0, 100, 50);
    int dot = 14;
    arrow->MoveDot(dot, -150, 0, nullptr);
    EXPECT_EQ(dot, 6);
    EXPECT_TRUE(arrow->IsFlipX());
    EXPECT_FALSE(arrow->IsFlipY());
    EXPECT_DOUBLE_EQ(arrow->GetOriginX(), -50);
    EXPECT_DOUBLE_EQ(arrow->GetSizeX(), 50);

    dot = 11;
    arrow->MoveDot(dot, 0, -80, nullptr);
    EXPECT_EQ(dot, 9);
    EXPECT_TRUE(arrow->IsFlipY());
    EXPECT_DOUBLE_EQ(arrow->GetOriginY(), -30);
    EXPECT_DOUBLE_EQ(arrow->GetSizeY(), 30);
}

TEST(BoxFieldDrag, UnderRotationTheOppositeHandleStays)
{
    auto box = shape(1, 0, 0, 100, 50);
    box->SetAngle(0.7);
    double ax = 0, ay = 0;
    box->GetDotCoord(5, &ax, &ay);
    // Drag the bottom-right corner along the frame's own diagonal->
    double dx = 20, dy = 10;
    rotatePoint(&dx, &dy, 0.7, 0, 0);
    int dot = 15;
    box->MoveDot(dot, dx, dy, nullptr);
    EXPECT_NEAR(box->GetSizeX(), 120, 1e-9);
    EXPECT_NEAR(box->GetSizeY(), 60, 1e-9);
    double bx = 0, by = 0;
    box->GetDotCoord(5, &bx, &by);
    EXPECT_NEAR(bx, ax, 1e-9);
    EXPECT_NEAR(by, ay, 1e-9);
}

TEST(BoxFieldDrag, CornersKeepTheirProportionsWithoutShift)
{
    struct Case {
        int dot;
        double dx, dy;
        double ex, ey;
    };
    const Case cases[] = {
        { 13, 10, 0, 10, -5 }, { 15, 10, 0, 10, 5 }, { 7, -10, 7, -10, 5 },
        { 14, 10, 3, 10, 3 }, // side handles stay free
    };
    for (const Case& c : cases) {
        auto s = shape(1, 0, 0, 200, 100);
        s->StartOperation(omResizing, nullptr, 0, c.dot);
        double dx = c.dx, dy = c.dy;
        s->ModifyVectorForConstrain(c.dot, &dx, &dy, 0);
        EXPECT_DOUBLE_EQ(dx, c.ex) << c.dot;
        EXPECT_DOUBLE_EQ(dy, c.ey) << c.dot;
        dx = c.dx, dy = c.dy;
        s->ModifyVectorForConstrain(c.dot, &dx, &dy, kShift);
        EXPECT_TRUE(dx == c.dx && dy == c.dy) << c.dot; // Shift frees it
    }
    // A tall shape derives the width from the height.
    auto tall = shape(1, 0, 0, 50, 100);
    tall->StartOperation(omResizing, nullptr, 0, 15);
    double dx = 0, dy = 10;
    tall->ModifyVectorForConstrain(15, &dx, &dy, 0);
    EXPECT_DOUBLE_EQ(dx, 5);
    // Without a grabbed handle, and for a shape begun without size, nothing.
    auto fresh = shape(1, 0, 0, 0, 0);
    fresh->StartOperation(omCreating, nullptr, 0, 15);
    dx = 10, dy = 3;
    fresh->ModifyVectorForConstrain(15, &dx, &dy, 0);
    EXPECT_TRUE(dx == 10 && dy == 3);
}

TEST(BoxFieldDrag, ShiftSnapsADrawnLineToLevelOrDiagonal)
{
    auto level = shape(38, 0, 0, 0, 0);
    drag(*level, 15, { { 60, 20 }, { 40, 10 } }, kShift, omCreating);
    EXPECT_DOUBLE_EQ(level->GetSizeX(), 100);
    EXPECT_DOUBLE_EQ(level->GetSizeY(), 0);

    auto steep = shape(38, 0, 0, 0, 0);
    drag(*steep, 15, { { 30, 80 }, { 0, 20 } }, kShift, omCreating);
    EXPECT_DOUBLE_EQ(steep->GetSizeX(), 0);
    EXPECT_DOUBLE_EQ(steep->GetSizeY(), 100);

    auto diagonal = shape(38, 0, 0, 0, 0);
    drag(*diagonal, 15, { { 100, 80 } }, kShift, omCreating);
    EXPECT_DOUBLE_EQ(diagonal->GetSizeX(), 100);
    EXPECT_DOUBLE_EQ(diagonal->GetSizeY(), 100);

    auto square = shape(38, 0, 0, 0, 0);
    drag(*square, 15, { { 70, 100 } }, kShift, omCreating);
    EXPECT_DOUBLE_EQ(square->GetSizeX(), 100);
    EXPECT_DOUBLE_EQ(square->GetSizeY(), 100);

    // Without Shift a kind-38 line is free, a kind-39 line snaps.
    auto free = shape(38, 0, 0, 0, 0);
    drag(*free, 15, { { 100, 30 } }, 0, omCreating);
    EXPECT_DOUBLE_EQ(free->GetSizeY(), 30);
    auto other = shape(39, 0, 0, 100, 100);
    drag(*other, 13, { { 0, 70 } }, 0, omResizing); // the top-right end down to 100 x 30
    EXPECT_DOUBLE_EQ(other->GetSizeX(), 100);
    EXPECT_DOUBLE_EQ(other->GetSizeY(), 0);
}
