#include "kernel/foundation/CDDDrawer.h"

#include "DrawerCanvas.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(CDDDrawerDecorations, HandleIsFourDevicePixelsAtEveryScale)
{
    for (const double s : { 0.5, 1.0, 2.0, 4.0 }) {
        DrawerCanvas canvas(64, 64, s);
        canvas.drawer.DrawDot(20.0 / s, 20.0 / s, 4.5 / s, 4.5 / s);
        const int n = int(std::floor((20.0 / s + 0.5) * s)); // the snapped corner in device pixels
        // The 4-pixel face and its one-pixel shadow, with their 0.8-pixel
        // frames.
        EXPECT_EQ(canvas.painted(), QRect(n - 1, n - 1, 7, 7)) << s;
        EXPECT_TRUE(colourNear(canvas.at(n + 1, n + 2), CDDDrawer::handleGreyColor())) << s;
        EXPECT_TRUE(colourNear(canvas.at(n + 2, n + 1), CDDDrawer::handleGreyColor())) << s;
    }
}

TEST(CDDDrawerDecorations, ColourDotSnapsItsCorner)
{
    DrawerCanvas canvas(40, 40);
    const CDDColor green(0, 1, 0, 1);
    canvas.drawer.DrawColorDot(10.4, 10.6, 0, 0, green);
    // The face square is (10, 11, 4, 4).
    EXPECT_EQ(canvas.painted().topLeft(), QPoint(9, 10));
    EXPECT_TRUE(colourNear(canvas.at(11, 12), Qt::green));
    EXPECT_TRUE(colourNear(canvas.at(12, 13), Qt::green));

    DrawerCanvas crop(40, 40);
    crop.drawer.DrawCropDot(10, 10, 4, 4);
    EXPECT_TRUE(colourNear(crop.at(11, 11), Qt::red));
}

TEST(CDDDrawerDecorations, SpecialDots)
{
    struct Case {
        int kind;
        bool redMark;
    };
    for (const Case& c : { Case { 0, false }, Case { 1, true }, Case { 2, false }, Case { 9, false } }) {
        DrawerCanvas canvas(40, 40);
        canvas.drawer.DrawSpecialDot(20, 20, 0, 0, 0, c.kind);
        // An 8-pixel white square from (16, 16).
        EXPECT_EQ(canvas.painted(), QRect(15, 15, 10, 10)) << c.kind;
        EXPECT_TRUE(colourNear(canvas.at(17, 17), Qt::white)) << c.kind;
        const QColor middle = canvas.at(18, 19);
        EXPECT_EQ(middle.red() > 200 && middle.green() < 200 && middle.blue() < 200, c.redMark) << c.kind;
    }
    // Kind 0 is a plain white square inside its frame.
    DrawerCanvas plain(40, 40);
    plain.drawer.DrawSpecialDot(20, 20, 0, 0, 0, 0);
    EXPECT_EQ(plain.bounds([](const QColor& p) { return !colourNear(p, Qt::white) && p.alpha() > 0; }),
        QRect(15, 15, 10, 10));
    for (int x = 17; x <= 22; ++x)
        EXPECT_TRUE(colourNear(plain.at(x, 20), Qt::white)) << x;
}

TEST(CDDDrawerDecorations, SelectionFramesAndBoxes)
{
    // Snapped to half units at scale 2, 0.8 device pixels wide.
    DrawerCanvas canvas(80, 80, 2.0);
    canvas.drawer.DrawSelectionBox(10.1, 10.1, 20, 20, 0);
    EXPECT_EQ(canvas.painted(), QRect(20, 20, 43, 43));
    EXPECT_EQ(canvas.alpha(40, 40), 0);

    DrawerCanvas drop(60, 60);
    drop.drawer.DrawSelectionDropBox(10, 10, 30, 30, 0);
    EXPECT_GT(drop.alpha(10, 25), 0);
    EXPECT_EQ(drop.alpha(25, 25), 0);

    DrawerCanvas none(80, 60);
    none.drawer.DrawFilledBox(10, 10, 60, 40, 10, nullptr);
    EXPECT_TRUE(none.painted().isEmpty());
    DrawerCanvas filled(80, 60);
    const CDDColor blue(0, 0, 1, 1);
    filled.drawer.DrawFilledBox(10, 10, 60, 40, 10, &blue);
    EXPECT_EQ(filled.painted(), QRect(10, 10, 60, 40));
    EXPECT_EQ(filled.alpha(10, 10), 0); // the rounded corner
    EXPECT_TRUE(colourNear(filled.at(40, 30), Qt::blue));

    DrawerCanvas highlight(80, 60);
    highlight.drawer.DrawHighlightBox(10, 10, 60, 40, 5);
    EXPECT_EQ(highlight.alpha(40, 30), 10);

    DrawerCanvas plus(40, 40);
    plus.drawer.DrawPlus(10, 10, 20, 20);
    EXPECT_TRUE(colourNear(plus.at(15, 15), Qt::white));
    EXPECT_LT(plus.at(20, 15).lightness(), 160);
}

TEST(CDDDrawerDecorations, SnapAndGuideLinesAreDashedInDevicePixels)
{
    // Snap line: blue, dashes of 5 and gaps of 2 device pixels.
    DrawerCanvas snap(60, 20);
    snap.drawer.DrawSnapLine(0.2, 10.3, 60, 10.3);
    for (int x : { 0, 4, 7, 11 })
        EXPECT_GT(snap.alpha(x, 10), 0) << x;
    for (int x : { 5, 6, 12, 13 })
        EXPECT_EQ(snap.alpha(x, 10), 0) << x;
    EXPECT_GT(snap.at(2, 10).blue(), 200);

    // The same pattern at scale 2 is still 5 on, 2 off in device pixels.
    DrawerCanvas zoomed(60, 40, 2.0);
    zoomed.drawer.DrawSnapLine(-0.25, 10, 30, 10); // snaps to 0
    EXPECT_GT(zoomed.alpha(4, 20), 0);
    EXPECT_EQ(zoomed.alpha(5, 20), 0);

    // Guide line: 6 on, 4 off in the guide colour.
    DrawerCanvas guide(60, 20);
    guide.drawer.DrawGuideLine(0, 10.5, 60, 10.5);
    EXPECT_TRUE(colourNear(guide.at(3, 10), CDDDrawer::guideColor()));
    EXPECT_EQ(guide.alpha(7, 10), 0);
    EXPECT_GT(guide.alpha(10, 10), 0);
}

TEST(CDDDrawerDecorations, GuidelineAreaLabelOnlyWhenAsked)
{
    // The sender area: two guide lines along its inner edges; the label
    // sits 10 units above the bottom edge, 83 left of the right edge.
    const QRect labelArea(120 - 83, 90 - 10, 80, 9);
    const auto inLabelArea = [&](DrawerCanvas& c) {
        int n = 0;
        for (int y = labelArea.top(); y <= labelArea.bottom(); ++y)
            for (int x = labelArea.left(); x <= labelArea.right(); ++x)
                n += c.alpha(x, y) > 0 ? 1 : 0;
        return n;
    };
    DrawerCanvas bare(140, 110);
    bare.drawer.DrawGuidelineArea(20, 20, 100, 70, false, false, true);
    EXPECT_EQ(inLabelArea(bare), 0);
    EXPECT_GT(bare.alpha(60, 90), 0); // the bottom guide line
    EXPECT_GT(bare.alpha(120, 45), 0); // the right one
    EXPECT_EQ(bare.alpha(20, 50), 0); // no left edge

    DrawerCanvas labelled(140, 110);
    labelled.drawer.DrawGuidelineArea(20, 20, 100, 70, false, true, false);
    EXPECT_GT(inLabelArea(labelled), 10);

    // The recipient area is a dashed frame.
    DrawerCanvas recipient(140, 110);
    recipient.drawer.DrawGuidelineArea(20.5, 20.5, 100, 70, true, false, false);
    EXPECT_GT(recipient.alpha(20, 85), 0);
    EXPECT_GT(recipient.alpha(22, 20), 0);
}
