/*
 * Checks what a component paints and hands to the drawer: selection handles, the passes of a
 * shadow and the outline path. DrawingComponent counts its draws and exposes the handle squares,
 * while TestComponent shows what the base does by itself. Pixel tests paint on a DrawerCanvas and
 * look at colours or painted bounds. The stale-shadow test needs no canvas and reads only the
 * cache flag.
 */
#include "kernel/model/CFTComponent.h"

#include "../foundation/DrawerCanvas.h"
#include "DrawingComponent.h"
#include "TestComponent.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

TEST(ComponentDrawing, SelectionHandsOverEightSquaresInOrder)
{
    DrawingComponent c(0, 0, 100, 60);
    const std::vector<NSRect> squares = c.handleSquares(4.5);
    // Column by column from the left, each from top to bottom, with the frame's middle left out.
    const QPointF centres[] = { { 0, 0 }, { 0, 30 }, { 0, 60 }, { 50, 0 }, { 50, 60 }, { 100, 0 }, { 100, 30 },
        { 100, 60 } };
    ASSERT_EQ(squares.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        // The square is centred on its handle: half of 4.5 is 2.25.
        EXPECT_FLOAT_EQ(squares[i].origin.x, float(centres[i].x() - 2.25)) << i;
        EXPECT_FLOAT_EQ(squares[i].origin.y, float(centres[i].y() - 2.25)) << i;
        EXPECT_FLOAT_EQ(squares[i].size.width, 4.5f);
        EXPECT_FLOAT_EQ(squares[i].size.height, 4.5f);
    }

    // Turned frames turn the handle centres about the frame's centre.
    c.SetAngle(std::numbers::pi / 2);
    // The corner (0, 0) lies (-50, -30) from the centre (50, 30). A quarter turn makes that (30,
    // -50), which puts the handle at (80, -20).
    const std::vector<NSRect> turned = c.handleSquares(4.5);
    EXPECT_NEAR(turned[0].origin.x + 2.25, 80, 1e-4);
    EXPECT_NEAR(turned[0].origin.y + 2.25, -20, 1e-4);
}

TEST(ComponentDrawing, SelectionShowsTheHandlesAtTheFrame)
{
    DrawerCanvas canvas(140, 100);
    TestComponent c(20, 20, 100, 60);
    c.DrawSelection(&canvas.drawer, nullptr);
    const QColor grey = CDDDrawer::handleGreyColor();
    for (int x : { 20, 70, 120 })
        for (int y : { 20, 50, 80 }) {
            // The handle's face covers (x - 2, y - 2) to (x + 2, y + 2).
            const bool handle = !(x == 70 && y == 50);
            EXPECT_EQ(colourNear(canvas.at(x - 1, y), grey), handle) << x << "," << y;
        }
    EXPECT_EQ(canvas.alpha(70, 50), 0);

    // At scale 2 the handles are still 4 device pixels.
    DrawerCanvas zoomed(280, 200, 2.0);
    c.DrawSelection(&zoomed.drawer, nullptr);
    // The frame's corner lands at 20 × 2 = 40 and painting starts 3 pixels before it. Handles that
    // grew with the scale would start earlier and also cover (46, 46).
    EXPECT_EQ(zoomed.bounds([](const QColor& p) { return p.alpha() > 0; }).topLeft(), QPoint(37, 37));
    EXPECT_TRUE(colourNear(zoomed.at(40, 40), grey));
    EXPECT_EQ(zoomed.alpha(46, 46), 0);
    // A null drawer is accepted; the call only has to return.
    c.DrawSelection(nullptr, nullptr);
}

TEST(ComponentDrawing, SelectedAndBleedVariantsHandOverToDraw)
{
    DrawerCanvas canvas(60, 60);
    DrawingComponent c(10, 10, 20, 20);
    c.DrawSelected(&canvas.drawer, true, nullptr, true, false);
    EXPECT_EQ(c.draws, 1);
    c.DrawWithBleeds(&canvas.drawer, false, nullptr, 3, 0, 0, 60, 60, false, false, true);
    EXPECT_EQ(c.draws, 2);
    // The bleed is ignored: the frame is drawn where it is.
    EXPECT_EQ(canvas.painted(), QRect(10, 10, 20, 20));

    // The base draws nothing of its own.
    DrawerCanvas empty(60, 60);
    TestComponent base(10, 10, 20, 20);
    // Even with the shadow on, the base leaves the canvas empty, since there is no content to cast
    // it.
    base.SetHasShadow(true);
    base.Draw(&empty.drawer, false, nullptr, false, false, false);
    EXPECT_TRUE(empty.painted().isEmpty());
}

TEST(ComponentDrawing, ShadowIsDrawnOnceAndNotDuringItsOwnPass)
{
    DrawerCanvas canvas(100, 100);
    DrawingComponent c(10, 10, 30, 30);
    c.Draw(&canvas.drawer, false, nullptr, false, false, false);
    EXPECT_EQ(c.shadowDraws, 0); // no shadow while it is off
    c.SetHasShadow(true);
    c.Draw(&canvas.drawer, false, nullptr, false, false, false);
    EXPECT_EQ(c.shadowDraws, 1);
    // One draw without a shadow, then two with it: the silhouette and the object itself. The pass
    // below adds just one, giving 4, because a shadow pass must not start another.
    EXPECT_EQ(c.draws, 3);
    canvas.drawer.mbShadowPass = true;
    c.Draw(&canvas.drawer, false, nullptr, false, false, false);
    EXPECT_EQ(c.shadowDraws, 2); // drawn as a silhouette, without a shadow of its own
    EXPECT_EQ(c.draws, 4);
}

TEST(ComponentDrawing, AnOutlineTurnedOnMarksTheShadowStale)
{
    const CDDColor red(1, 0, 0, 1);
    TestComponent c(0, 0, 10, 10);
    c.makeCachesValid();
    c.SetStrokeColor(&red);
    EXPECT_FALSE(c.shadowImageValid());
    c.makeCachesValid();
    // With the outline already on, neither a repeated colour nor a new width marks the image
    // stale.
    c.SetStrokeColor(&red); // already on
    c.SetLineWidth(2);
    EXPECT_TRUE(c.shadowImageValid());

    TestComponent d(0, 0, 10, 10);
    d.makeCachesValid();
    d.SetLineWidth(2);
    EXPECT_FALSE(d.shadowImageValid());
}

TEST(ComponentDrawing, OutlineIsTheDrawersRectangleOfTheUnturnedFrame)
{
    TestComponent c(10.25, 20, 100, 50);
    c.SetAngle(1);
    const QPainterPath path = c.GetPath(nullptr);
    // The angle of 1 does not enter the path, so a caller that needs the turned outline has to
    // turn it.
    EXPECT_EQ(path.boundingRect(), QRectF(10.25, 20, 100, 50));
    EXPECT_EQ(path.fillRule(), Qt::WindingFill);
}
