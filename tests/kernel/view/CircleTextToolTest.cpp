// The circle-text tool over a real design element makes a real circle
// text, turned over when the pointer goes below the element's centre.
#include "ViewTestObjects.h"
#include "kernel/model/CFTACircleText.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CircleTextTool, MakesAClockwiseCircleTextAndTurnsItBelowTheCentre)
{
    CanvasHarness canvas;
    canvas.view.setToolMode(tmCircleText);
    EXPECT_EQ(canvas.press(61, 20), 1);
    const auto& list = canvas.element->GetComponents(0, false, false, 0);
    ASSERT_EQ(list.size(), 1u);
    auto* circle = dynamic_cast<CFTACircleText*>(list.front());
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->startAngle(), float(M_PI / 2));
    EXPECT_FALSE(circle->isInverted());
    EXPECT_TRUE(int(circle->GetAlignment()) & 0x40);
    EXPECT_TRUE(circle->GetRightTextDirection());
    EXPECT_EQ(circle->GetText()->getString(), QStringLiteral("Simple Circle Text"));

    canvas.drag(61, 110);
    EXPECT_FALSE(circle->GetRightTextDirection());
    EXPECT_TRUE(circle->isInverted());
    EXPECT_FLOAT_EQ(circle->startAngle(), float(-M_PI / 2));
    EXPECT_EQ(int(circle->GetAlignment()) & 0x60, 0x20);
    canvas.release(61, 110);
}
