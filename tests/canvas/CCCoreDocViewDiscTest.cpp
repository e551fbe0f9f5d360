// Placement of objects around the centre of the design.
#include "CanvasTestSupport.h"

#include "../support/TestSupport.h"

#include <cmath>

// Checks how the canvas measures and sets an object's polar position, its angle and radius, around
// the design's centre at (100, 100). The fixture turns a wanted centre into a selected box, so
// each test thinks in centres while the canvas works on origins. Boxes add to the selection until
// deselectAll, and the circle commands act on what is selected.
class DiscTest : public CanvasTest {
protected:
    // A selected 10 x 10 box centred at (cx, cy); the design is 200 x 200.
    CFTFilledBasicShape* at(double cx, double cy)
    {
        return selectedBox(cx - 5, cy - 5, 10, 10);
    }
};

TEST_F(DiscTest, DistanceFromTheCentreAndAlongPlusX)
{
    CFTFilledBasicShape* a = at(100, 100);
    EXPECT_DOUBLE_EQ(canvas->distanceBetweenDocumentsCenterAndCenterOfComponent(a), 0);
    // An object on the centre has no direction of its own, so it goes along plus x: centre (130,
    // 100), origin (125, 95).
    canvas->setDistanceBetweenDocumentsCenterAndComponentCenterForObject(30, a);
    EXPECT_NEAR(a->GetOriginX(), 125, 1e-9);
    EXPECT_NEAR(a->GetOriginY(), 95, 1e-9);
    EXPECT_NEAR(canvas->distanceBetweenDocumentsCenterAndCenterOfComponent(a), 30, 1e-9);
    EXPECT_TRUE(std::isnan(canvas->angleOfComponentsCenterFromDocumentsCenter({})));
    EXPECT_TRUE(std::isnan(canvas->distanceBetweenDocumentsCenterAndCenterOfComponent(nullptr)));
}

TEST_F(DiscTest, SpacingPlacesFourObjectsAtQuarterTurnsInOneStep)
{
    // Object angles (y upwards) before: 0.1, 1.0, 2.0, -2.5.
    std::vector<CFTFilledBasicShape*> objects;
    for (double angle : { 0.1, 1.0, 2.0, -2.5 })
        objects.push_back(at(100 + 50 * std::cos(angle), 100 - 50 * std::sin(angle)));
    command("distributeCircleSpacingButton:");
    // In the order of their earlier angles: -2.5, 0.1, 1.0, 2.0.
    const double expected[] = { -M_PI / 2, 0, M_PI / 2, M_PI };
    // Indexes into objects, sorted by earlier angle: objects[3] began at -2.5 and so comes first.
    const int order[] = { 3, 0, 1, 2 };
    for (int i = 0; i < 4; ++i) {
        const double got = canvas->getAngleOfObject(objects[order[i]]);
        // The remainder folds whole turns away, so a result of -pi also matches the expected pi.
        EXPECT_NEAR(std::remainder(got - expected[i], 2 * M_PI), 0, 1e-6) << i;
        EXPECT_NEAR(canvas->getRadiusOfObject(objects[order[i]]), 50, 1e-4);
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_ANGLE"));
    EXPECT_EQ(undoSteps(), 1);
    undo().undo();
    EXPECT_NEAR(canvas->getAngleOfObject(objects[0]), 0.1, 1e-6);
}

TEST_F(DiscTest, MiddleRadiusAndObjectsOnTheCentre)
{
    CFTFilledBasicShape* a = at(130, 100);
    CFTFilledBasicShape* b = at(100, 150);
    // The radii 30 and 50 meet at 40.
    command("distributeCircleAlignMiddleButton:");
    EXPECT_NEAR(canvas->getRadiusOfObject(a), 40, 1e-4);
    EXPECT_NEAR(canvas->getRadiusOfObject(b), 40, 1e-4);

    // One of two on the centre: nothing moves.
    view().deselectAll();
    CFTFilledBasicShape* off = at(160, 100);
    CFTFilledBasicShape* on = at(100, 100);
    command("distributeCircleSpacingButton:");
    command("distributeCircleAlignMiddleButton:");
    EXPECT_DOUBLE_EQ(off->GetOriginX(), 155);
    EXPECT_DOUBLE_EQ(on->GetOriginX(), 95);
}

TEST_F(DiscTest, OneLineHasNoCentroidAndIsMeasuredFromItsBox)
{
    // A line: a frame without height.
    CFTFilledBasicShape* line = selectedBox(120, 50, 40, 0);
    TestSupport::LogCapture log;
    const double angle = canvas->angleOfComponentsCenterFromDocumentsCenter({ line });
    EXPECT_TRUE(log.contains(QStringLiteral("Center Not Found")));
    // The box's middle is (140, 50). Here y counts downwards, so a line above the centre gives a
    // negative angle, unlike in the spacing test.
    EXPECT_NEAR(angle, std::atan2(50 - 100, 140 - 100), 1e-9);
}
