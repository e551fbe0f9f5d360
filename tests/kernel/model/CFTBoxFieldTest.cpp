/*
 * Tests the box component from its kind numbers to its pixels: which kind a file name gives, what
 * setting a kind does to curve radius and side count, and which outline, drawing, handles and snap
 * values follow. Setting a kind can overwrite the radius and side count, so tests that need their
 * own values set them after the kind. Drawing tests paint on a small canvas and sample single
 * pixels, while outline tests compare whole paths with those of the drawer's builders. Archive
 * tests write a component to one archive and read it back through a second one that is given the
 * first one's dictionary. Line kinds 36 to 39 get separate checks because they have two end
 * handles, no outline path and no fill.
 */
#include "kernel/model/CFTBoxField.h"

#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTComponentFactory.h"
#include "kernel/model/CFTDefComponentBox.h"

#include "../foundation/DrawerCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>

namespace {

// The component is taken by non-const reference because the same Serialize call both writes and
// reads, depending on the archive's first constructor argument: true here, false in readerOf.
CDDArchive storedArchive(CFTComponent& c)
{
    CDDArchive archive(true, ptOrdinary);
    c.Serialize(archive, nullptr);
    return archive;
}

// Callers pass a named archive that outlives the read, so the dictionary it lends is still there
// while the component loads.
CDDArchive readerOf(const CDDArchive& stored)
{
    CDDArchive archive(false, ptOrdinary);
    archive.Attach(stored.GetDictionary());
    return archive;
}

// DrawSelection only asks whether there is a view; the canvas's view is not
// part of the kernel, so a stand-in address serves.
const CFTACoreView* someView()
{
    // Being static, the variable keeps its address after the function returns. The result may only
    // be tested against null: it points to an int, so reading a view through it would be
    // undefined.
    static int token = 0;
    return reinterpret_cast<const CFTACoreView*>(&token);
}

} // namespace

TEST(BoxFieldNames, CatalogFileNamesGiveTheirKinds)
{
    // Folder and last extension are dropped and the rest must match as a whole: "Rectangular
    // Triangle Left" gives 8 although it ends in "Triangle Left", which gives 12.
    // "Hexagon.backup.png" becomes "Hexagon.backup", matches nothing and falls back to 1, as the
    // empty name does.
    const std::pair<const char*, int> cases[] = {
        { "/usr/share/tessaline/content/Shapes/5-Point Star.png", 30 },
        { "rectangle.png", 1 }, // case matters: falls back to the rectangle
        { "Cloud", 33 },
        { "Rectangle.pdf", 1 },
        { "Rectangular Triangle Left.png", 8 },
        { "Triangle Left.png", 12 },
        { "Squashed Rectangle.tiff", 23 },
        { "shapes/Right Diagonal Line.png", 39 },
        { "Two-way Arrow.png", 26 },
        { "Hexagon.backup.png", 1 }, // only the last extension goes
        { "", 1 },
        { "Unknown Shape.png", 1 },
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(int(componentTypeByFileName(QString::fromUtf8(name))), kind) << name;
}

TEST(BoxFieldKinds, SetTypeStoresTheKindsRadiusAndSideCount)
{
    // -1 in a column: the value is left as it was (0.7 and 9 beforehand).
    struct Case {
        int kind;
        double radius;
        double sides;
        bool curved;
        bool sidesChange;
    };
    // Kinds 2 and 40 take the same 0.5 and 5 as the plain rectangle. Kind 17 shows the mixed case:
    // its radius becomes 0 while the side count stays at 9.
    const Case cases[] = {
        { 1, 0.5, 5, false, false },
        { 8, 0.5, 5, false, false },
        { 15, 0.5, 5, false, false },
        { 16, 0, 6, false, true },
        { 17, 0, -1, true, false },
        { 18, 0, 4, false, true },
        { 19, 0, 5, false, true },
        { 20, 0.5, 5, false, false },
        { 22, 0.5, -1, true, false },
        { 23, 1.0, -1, true, false },
        { 27, 0.5, -1, true, false },
        { 28, 0.5, -1, true, false },
        { 29, 0.5, -1, true, false },
        { 30, 0.5, 5, true, true },
        { 31, 0.5, 8, true, true },
        { 32, 0.5, 32, true, true },
        { 33, 0.5, 5, false, false },
        { 38, 0.5, 5, false, false },
        { 2, 0.5, 5, false, false },
        { 40, 0.5, 5, false, false },
    };
    for (const Case& c : cases) {
        // A new box for each row keeps one kind's values from leaking into the next.
        CFTBoxField box(0, 0, 10, 10, nullptr);
        // 0.7 and 9 occur nowhere in the table, so finding them afterwards proves that the kind
        // left the value alone. They have to be set before setType, or the test would only read
        // back its own setters.
        box.SetCurveRadius(0.7);
        box.SetSideCount(9);
        box.setType(compType(c.kind));
        EXPECT_EQ(int(box.getType()), c.kind);
        EXPECT_DOUBLE_EQ(box.GetCurveRadius(), c.radius < 0 ? 0.7 : c.radius) << c.kind;
        EXPECT_DOUBLE_EQ(box.GetSideCount(), c.sides < 0 ? 9 : c.sides) << c.kind;
        EXPECT_EQ(box.canCurved(), c.curved) << c.kind;
        EXPECT_EQ(box.canChangeSideCount(), c.sidesChange) << c.kind;
        EXPECT_TRUE(box.canSetShape());
        EXPECT_EQ(box.getClassID(), 1);
    }

    // The setters clamp nothing.
    CFTBoxField box(nullptr);
    // Both values lie outside what the kinds themselves store, and both must come back unchanged.
    box.SetCurveRadius(5);
    box.SetSideCount(0);
    EXPECT_DOUBLE_EQ(box.GetCurveRadius(), 5);
    EXPECT_DOUBLE_EQ(box.GetSideCount(), 0);
    box.setType(compType(32));
    // The kind has just stored 32 sides; changing the count to 12 must replace that number without
    // changing the kind.
    box.SetSideCount(12);
    EXPECT_EQ(int(box.getType()), 32);
    EXPECT_DOUBLE_EQ(box.GetSideCount(), 12);
}

TEST(BoxFieldKinds, LinesAreNeverFilledAndAlwaysStroked)
{
    CFTBoxField box(0, 0, 10, 10, nullptr);
    // The stroke is switched off once and not switched on again, so the true result for the lines
    // further down comes from their kind alone. The fill flag is likewise set before the kinds
    // change.
    box.SetStroked(false);
    box.SetFilled(true);
    EXPECT_FALSE(box.IsStroked());
    EXPECT_TRUE(box.canFill());
    EXPECT_EQ(
        box.supportedFillingType(), (std::set<fillType> { fiSolid, fiPicture, fiLinearGradient, fiRadialGradient }));
    // The same box runs through the four line kinds, so its earlier life as a fillable rectangle
    // must not show in the answers.
    for (int kind : { 36, 37, 38, 39 }) {
        box.setType(compType(kind));
        EXPECT_TRUE(box.IsStroked()) << kind;
        EXPECT_FALSE(box.canFill()) << kind;
        EXPECT_TRUE(box.supportedFillingType().empty()) << kind;
    }
}

TEST(BoxFieldStyles, WithoutDefaultsABlackOutlineAndNoFill)
{
    // The null last argument means there is no defaults component, so the values below are the
    // box's own starting values.
    CFTBoxField box(1, 2, 30, 40, nullptr);
    EXPECT_DOUBLE_EQ(box.GetOriginX(), 1);
    EXPECT_DOUBLE_EQ(box.GetSizeY(), 40);
    EXPECT_FALSE(box.IsFilled());
    EXPECT_TRUE(box.IsStroked());
    EXPECT_EQ(*box.GetStrokeColor(), CDDColor(0, 0, 0, 1));
    EXPECT_EQ(*box.GetFirstGradientFillColor(), CDDColor(0, 0, 0, 1));
    EXPECT_EQ(*box.GetSecondGradientFillColor(), CDDColor(1, 1, 1, 1));
    EXPECT_FALSE(box.IsFlipX());
    EXPECT_FALSE(box.IsFlipY());
    EXPECT_EQ(int(box.getType()), 1);
    EXPECT_DOUBLE_EQ(box.GetCurveRadius(), 0.5);
    EXPECT_DOUBLE_EQ(box.GetSideCount(), 5);
}

TEST(BoxFieldStyles, TakesTheDefaultsComponentsAttributes)
{
    // Almost every attribute is given a value that differs from the box's own starting one, so a
    // match shows that it was taken over.
    CFTDefComponentBox defaults;
    defaults.Init();
    const CDDColor red(1, 0, 0, 1), blue(0, 0, 1, 1), fill(0.2f, 0.4f, 0.6f, 0.8f);
    defaults.SetStrokeColor(&red);
    defaults.SetLineWidth(2.5);
    defaults.SetLineStyle(lineStyle(3));
    defaults.SetFilled(true);
    defaults.SetFillColor(&fill);
    defaults.SetSecondGradientFillColor(&blue);
    defaults.SetHasShadow(true);
    defaults.SetShadowBlurRadius(4);
    defaults.setFlipX(true);

    CFTBoxField box(&defaults);
    EXPECT_TRUE(box.IsStroked());
    EXPECT_EQ(*box.GetStrokeColor(), red);
    EXPECT_FLOAT_EQ(box.GetStrokeWidth(), 2.5f);
    EXPECT_EQ(int(box.GetLineStyle()), 3);
    EXPECT_TRUE(box.IsFilled());
    EXPECT_EQ(*box.GetFillColor(), fill);
    EXPECT_EQ(*box.GetSecondGradientFillColor(), blue);
    EXPECT_TRUE(box.HasShadow());
    EXPECT_DOUBLE_EQ(box.GetShadowBlurRadius(), 4);
    // The expected flip is read back from the defaults component, so this checks that the two
    // objects agree.
    EXPECT_EQ(box.IsFlipX(), defaults.IsFlipX());
    EXPECT_EQ(int(box.getType()), 1);

    // The text colour recolours the fill.
    box.SetTextColor(&blue);
    // The fill colour taken from the defaults was the blue-grey one; after SetTextColor it must be
    // blue.
    EXPECT_EQ(*box.GetFillColor(), blue);
}

TEST(BoxFieldOutline, EachKindBuildsItsOutline)
{
    const double x = 5, y = 6, w = 40, h = 30;
    CFTBoxField box(x, y, w, h, nullptr);
    // Each call sets the kind first, so the radius and side count in the expected paths are those
    // the kind stores, such as 0.5 and 8 for kind 31. Kinds that leave one of them alone inherit
    // it from the kind before, which makes the order of the calls matter.
    const auto outlineOf = [&](int kind) {
        box.setType(compType(kind));
        return box.GetPath(nullptr);
    };
    EXPECT_EQ(outlineOf(1), CDDDrawer::PathRect(x, y, w, h));
    // Kinds 8 to 11 share one builder and differ only in its fifth argument, which runs 0, 3, 2, 1
    // and so does not follow the kind order. The last argument separates them from kinds 12 and
    // 14.
    EXPECT_EQ(outlineOf(8), CDDDrawer::PathTriangle(x, y, w, h, 0, true));
    EXPECT_EQ(outlineOf(9), CDDDrawer::PathTriangle(x, y, w, h, 3, true));
    EXPECT_EQ(outlineOf(10), CDDDrawer::PathTriangle(x, y, w, h, 2, true));
    EXPECT_EQ(outlineOf(11), CDDDrawer::PathTriangle(x, y, w, h, 1, true));
    EXPECT_EQ(outlineOf(12), CDDDrawer::PathTriangle(x, y, w, h, 2, false));
    EXPECT_EQ(outlineOf(14), CDDDrawer::PathTriangle(x, y, w, h, 0, false));
    EXPECT_EQ(outlineOf(16), CDDDrawer::PathPolygon(x, y, w, h, 0, 6));
    EXPECT_EQ(outlineOf(18), CDDDrawer::PathPolygon(x, y, w, h, 0, 4));
    EXPECT_EQ(outlineOf(20), CDDDrawer::PathHexagon(x, y, w, h));
    EXPECT_EQ(outlineOf(23), CDDDrawer::PathRoundedRectangle(x, y, w, h, 1.0));
    EXPECT_EQ(outlineOf(27), CDDDrawer::PathCircle(x, y, w, h, 0.5));
    EXPECT_EQ(outlineOf(28), CDDDrawer::PathTrapezoid(x, y, w, h, 0.5));
    EXPECT_EQ(outlineOf(29), CDDDrawer::PathMoon(x, y, w, h, 0.5));
    EXPECT_EQ(outlineOf(31), CDDDrawer::PathStar(x, y, w, h, 0.5, 8));
    EXPECT_EQ(outlineOf(34), CDDDrawer::PathCallout(x, y, w, h));
    EXPECT_EQ(outlineOf(35), CDDDrawer::PathWave(x, y, w, h));
    // Lines give an empty path, so code that fills or hit-tests a path gets nothing to work on for
    // them.
    for (int line : { 36, 37, 38, 39 })
        EXPECT_TRUE(outlineOf(line).isEmpty()) << line;
    // Kinds that are not shapes are outlined as the rectangle.
    EXPECT_EQ(outlineOf(0), CDDDrawer::PathRect(x, y, w, h));
    EXPECT_EQ(outlineOf(41), CDDDrawer::PathRect(x, y, w, h));

    // A fractional side count reaches the builder as a whole number.
    box.setType(compType(16));
    // The count is cut, not rounded: 7.9 gives a polygon of 7 sides, where rounding would give 8.
    box.SetSideCount(7.9);
    EXPECT_EQ(box.GetPath(nullptr), CDDDrawer::PathPolygon(x, y, w, h, 0, 7));

    // The virtual outline stays the frame: text wraps around the frame.
    box.setType(compType(30));
    // The call has to go through the base type. On the box itself the same call would pick the
    // shape's own outline, as it does in the lambda above.
    CFTComponent& base = box;
    EXPECT_EQ(base.GetPath(nullptr).boundingRect(), QRectF(x, y, w, h));
}

TEST(BoxFieldOutline, ChangingTheShapeMarksTheShadowImageStale)
{
    CFTBoxField box(0, 0, 10, 10, nullptr);
    // The changes run in order on one box, and each really alters something: the radius goes from
    // 0 to 0.3, the side count from 5 to 7, the fill from off to on. A setter that ignored equal
    // values would therefore still have to act.
    const std::function<void(CFTBoxField&)> changes[] = {
        [](CFTBoxField& b) { b.setType(compType(17)); },
        [](CFTBoxField& b) { b.SetCurveRadius(0.3); },
        [](CFTBoxField& b) { b.SetSideCount(7); },
        [](CFTBoxField& b) { b.SetFilled(true); },
    };
    for (const auto& change : changes) {
        // GetShadow returns a const pointer, hence the cast. The flag is raised again before every
        // change, so each one must clear it by itself and cannot profit from the one before.
        const_cast<CDDShadow*>(box.GetShadow())->mIsCacheValid = true;
        change(box);
        EXPECT_FALSE(box.GetShadow()->mIsCacheValid);
    }
}

TEST(BoxFieldDrawing, ShapesStrokeAndFillTheirOutline)
{
    const CDDColor red(1, 0, 0, 1);
    CFTBoxField box(10, 10, 60, 40, nullptr);
    box.SetFillColor(&red);

    // Not filled: only the outline.
    {
        DrawerCanvas canvas(80, 60);
        box.Draw(&canvas.drawer, false, nullptr, false, false, false);
        // (40, 30) is the middle of the frame, which spans 10 to 70 by 10 to 50, and (40, 10) lies
        // on its top edge. The fill colour is already set here, and that alone must not fill the
        // shape.
        EXPECT_EQ(canvas.alpha(40, 30), 0);
        EXPECT_GT(canvas.alpha(40, 10), 0);
    }
    // Filled without an outline: the fill only.
    box.SetFilled(true);
    box.SetStroked(false);
    {
        DrawerCanvas canvas(80, 60);
        box.Draw(&canvas.drawer, false, nullptr, false, false, false);
        EXPECT_TRUE(colourNear(canvas.at(40, 30), QColor(255, 0, 0)));
        // With the stroke off, the painted area equals the frame exactly; an outline would spill
        // over its edges.
        EXPECT_EQ(canvas.painted(), QRect(10, 10, 60, 40));
    }
    // A circle after the kind change is a plain ellipse; a curve radius
    // makes it a ring with a hole in the middle.
    box.setType(compType(17));
    {
        DrawerCanvas canvas(80, 60);
        box.Draw(&canvas.drawer, false, nullptr, false, false, false);
        EXPECT_TRUE(colourNear(canvas.at(40, 30), QColor(255, 0, 0)));
        // (12, 12) is inside the frame's corner but outside the ellipse, which tells it from the
        // rectangle drawn before.
        EXPECT_EQ(canvas.alpha(12, 12), 0);
    }
    // This has to follow setType(17), which sets the radius to 0. The ring then leaves the middle
    // empty and still covers (14, 30), four pixels in from the left edge.
    box.SetCurveRadius(0.5);
    {
        DrawerCanvas canvas(80, 60);
        box.Draw(&canvas.drawer, false, nullptr, false, false, false);
        EXPECT_EQ(canvas.alpha(40, 30), 0);
        EXPECT_TRUE(colourNear(canvas.at(14, 30), QColor(255, 0, 0)));
    }
    // A null drawer must be accepted; the check is simply that the call returns.
    box.Draw(nullptr, false, nullptr, false, false, false);
}

TEST(BoxFieldDrawing, LinesAreSegmentsOfTheFrameMirroredByTheFlips)
{
    struct Case {
        int kind;
        bool flipX;
        QPoint on;
        QPoint off;
    };
    // The frame spans 10 to 50 both ways, so kind 36 runs along y = 30 and kind 37 along x = 30.
    // For the slanted lines the off pixel lies on or near the opposite diagonal, so a missing or
    // doubled mirror fails both checks.
    const Case cases[] = {
        { 36, false, { 30, 30 }, { 30, 15 } },
        { 37, false, { 30, 45 }, { 15, 30 } },
        { 38, false, { 20, 20 }, { 40, 20 } },
        { 38, true, { 39, 20 }, { 20, 20 } }, // pixel (39, 20) has its centre on x + y = 60
        { 39, false, { 39, 20 }, { 20, 20 } },
        { 39, true, { 20, 20 }, { 40, 20 } },
    };
    for (const Case& c : cases) {
        CFTBoxField line(10, 10, 40, 40, nullptr);
        line.setType(compType(c.kind));
        line.setFlipX(c.flipX);
        line.SetFilled(true); // ignored by lines
        line.SetStroked(false); // lines are stroked all the same
        DrawerCanvas canvas(60, 60);
        line.Draw(&canvas.drawer, false, nullptr, false, false, false);
        EXPECT_GT(canvas.alpha(c.on.x(), c.on.y()), 0) << c.kind << " " << c.flipX;
        EXPECT_EQ(canvas.alpha(c.off.x(), c.off.y()), 0) << c.kind << " " << c.flipX;
        // A flip swaps the diagonals: kind 38 is on the main one unflipped, kind 39 only when
        // flipped. Kinds 36 and 37 are unflipped here, so the expression gives false for them.
        EXPECT_EQ(line.liesOnMainDiagonal(), (c.kind == 38) != c.flipX) << c.kind;
    }
}

TEST(BoxFieldDrawing, ALineIsSelectedByItsTwoEnds)
{
    const QColor grey = CDDDrawer::handleGreyColor();
    CFTBoxField line(10, 10, 40, 30, nullptr);
    line.setType(compType(39));
    {
        DrawerCanvas canvas(60, 60);
        line.DrawSelection(&canvas.drawer, nullptr);
        // Without a view no handles are drawn.
        EXPECT_TRUE(canvas.painted().isEmpty());
    }
    {
        DrawerCanvas canvas(60, 60);
        line.DrawSelection(&canvas.drawer, someView());
        // The ends of kind 39 are the top right (50, 10) and the bottom left (10, 40), each
        // sampled one pixel to the left. The unused corner at (9, 10) and the middle of the line
        // must stay empty, since the selection does not draw the line itself.
        EXPECT_TRUE(colourNear(canvas.at(49, 10), grey));
        EXPECT_TRUE(colourNear(canvas.at(9, 40), grey));
        EXPECT_EQ(canvas.alpha(9, 10), 0);
        EXPECT_EQ(canvas.alpha(30, 25), 0);
    }
    // Other shapes show the eight handles of the frame.
    line.setType(compType(1));
    {
        DrawerCanvas canvas(60, 60);
        line.DrawSelection(&canvas.drawer, someView());
        // These are the top left corner and the middle of the top edge; a line of kind 39 has a
        // handle at neither.
        EXPECT_TRUE(colourNear(canvas.at(9, 10), grey));
        EXPECT_TRUE(colourNear(canvas.at(29, 10), grey));
    }
}

TEST(BoxFieldArchive, ShapeKeysSurviveARoundTripAndAbsentKeysChangeNothing)
{
    CFTBoxField original(3, 4, 50, 20, nullptr);
    // The kind comes first because it stores 5 sides and radius 0.5, which would overwrite the 7
    // and 0.25 set below.
    original.setType(compType(30));
    original.SetSideCount(7);
    original.SetCurveRadius(0.25);
    original.SetFilled(true);
    original.SetAngle(0.5);
    const CDDArchive stored = storedArchive(original);
    int classID = 0;
    EXPECT_TRUE(stored.GetClassID(&classID));
    EXPECT_EQ(classID, 1);

    // The copy starts as an unfilled rectangle with 5 sides and radius 0.5, so every value checked
    // must have come from the archive. Loading must also end with 7 and 0.25, not with what kind
    // 30 would store.
    CFTBoxField copy(nullptr);
    copy.Serialize(readerOf(stored), nullptr);
    EXPECT_EQ(int(copy.getType()), 30);
    EXPECT_DOUBLE_EQ(copy.GetSideCount(), 7);
    EXPECT_DOUBLE_EQ(copy.GetCurveRadius(), 0.25);
    EXPECT_TRUE(copy.IsFilled());
    EXPECT_DOUBLE_EQ(copy.GetSizeX(), 50);
    EXPECT_DOUBLE_EQ(copy.GetAngle(), 0.5);

    // An archive with none of the shape keys leaves them as they were.
    CDDArchive empty(true, ptOrdinary);
    empty.SetRectData("Bounds", 0, 0, 10, 10);
    CFTBoxField kept(nullptr);
    // Kind 18 stores 4 sides and radius 0, unlike a new box, so the checks would notice a load
    // that reset missing keys to the starting values.
    kept.setType(compType(18));
    kept.Serialize(readerOf(empty), nullptr);
    EXPECT_EQ(int(kept.getType()), 18);
    EXPECT_DOUBLE_EQ(kept.GetSideCount(), 4);
    EXPECT_DOUBLE_EQ(kept.GetCurveRadius(), 0);
    EXPECT_FALSE(kept.IsFilled());
}

TEST(BoxFieldArchive, TheFactoryUpgradesASquareFieldToAFilledShape)
{
    CFTBoxField original(0, 0, 20, 20, nullptr);
    original.setType(compType(38));
    const CDDArchive stored = storedArchive(original);
    // The caller owns the returned component, so it goes straight into a unique_ptr.
    std::unique_ptr<CFTComponent> loaded(CFTComponent::SerializeFromArchive(readerOf(stored), nullptr, nullptr));
    ASSERT_TRUE(loaded);
    // The stored class number is 1, as the round trip above shows, but the object that comes back
    // reports 20 and still keeps its kind.
    EXPECT_EQ(loaded->getClassID(), 20);
    EXPECT_EQ(int(loaded->getType()), 38);
    EXPECT_TRUE(loaded->IsStroked());
}

TEST(BoxFieldLineHandles, EachLineHasItsTwoHandles)
{
    struct Case {
        int kind;
        bool flipY;
        int first;
        QPointF firstAt;
        int second;
        QPointF secondAt;
    };
    // Frame 10, 20, 40 × 30: centre (30, 35).
    const Case cases[] = {
        { 36, false, 6, { 10, 35 }, 14, { 50, 35 } },
        { 37, false, 9, { 30, 20 }, 11, { 30, 50 } },
        { 38, false, 5, { 10, 20 }, 15, { 50, 50 } },
        { 38, true, 13, { 50, 20 }, 7, { 10, 50 } },
        { 39, false, 13, { 50, 20 }, 7, { 10, 50 } },
        { 39, true, 5, { 10, 20 }, 15, { 50, 50 } },
    };
    for (const Case& c : cases) {
        CFTBoxField line(10, 20, 40, 30, nullptr);
        line.setType(compType(c.kind));
        line.setFlipY(c.flipY);
        // One unit off on both axes is a distance of about 1.41, inside the tolerance of 2. Two
        // units off on one axis, tried below, equals the tolerance and already misses.
        EXPECT_EQ(line.PickMyDot(c.firstAt.x() + 1, c.firstAt.y() - 1, 2), c.first) << c.kind;
        EXPECT_EQ(line.PickMyDot(c.secondAt.x(), c.secondAt.y(), 2), c.second) << c.kind;
        EXPECT_EQ(line.PickMyDot(c.firstAt.x() + 2, c.firstAt.y(), 2), 0) << c.kind; // not below the tolerance
        EXPECT_EQ(line.PickMyDot(30, 35, 2), 0) << c.kind;
        // No handle lies at -1, so a call that wrote nothing would fail the comparison.
        double x = -1, y = -1;
        line.GetDotCoord(c.second, &x, &y);
        EXPECT_DOUBLE_EQ(x, c.secondAt.x()) << c.kind;
        EXPECT_DOUBLE_EQ(y, c.secondAt.y()) << c.kind;
    }

    // When both handles are hit, the second wins.
    CFTBoxField tiny(0, 0, 2, 0, nullptr);
    tiny.setType(compType(36));
    EXPECT_EQ(tiny.PickMyDot(1, 0, 5), 14);
}

TEST(BoxFieldLineHandles, TurnedLinesTurnTheirHandlesAndSnapValues)
{
    // A horizontal line 10..50 at y 35 turned by 90° about (30, 35) stands
    // from (30, 15) to (30, 55).
    CFTBoxField line(10, 20, 40, 30, nullptr);
    line.setType(compType(36));
    line.SetAngle(std::numbers::pi / 2);
    double x = 0, y = 0;
    // Handle 6 is the left end, 20 units left of the centre (30, 35); the quarter turn takes it 20
    // units above, to (30, 15).
    line.GetDotCoord(6, &x, &y);
    EXPECT_NEAR(x, 30, 1e-9);
    EXPECT_NEAR(y, 15, 1e-9);
    EXPECT_EQ(line.PickMyDot(30, 55, 1), 14);
    // This is where the left end was before the turn, so picking must use the turned position.
    EXPECT_EQ(line.PickMyDot(10, 35, 1), 0);

    float values[2] = { -1, -1 };
    // A null array asks only for the number of values, which lets a caller size its buffer before
    // fetching them.
    EXPECT_EQ(line.getXSnapArrayFrom(nullptr), 2);
    EXPECT_EQ(line.getYSnapArrayFrom(values), 2);
    EXPECT_NEAR(values[0], 15, 1e-4);
    EXPECT_NEAR(values[1], 55, 1e-4);
    EXPECT_NEAR(line.getMinSnapYFrom(), 15, 1e-4);
    EXPECT_NEAR(line.getMaxSnapYFrom(), 55, 1e-4);
    // The turned line is upright, so both ends share x = 30 and the minimum and maximum coincide.
    EXPECT_NEAR(line.getMinSnapXFrom(), 30, 1e-4);
    EXPECT_NEAR(line.getMaxSnapXFrom(), 30, 1e-4);

    // An unturned other-diagonal line writes its first handle first.
    CFTBoxField diagonal(10, 20, 40, 30, nullptr);
    diagonal.setType(compType(39));
    // The values come in handle order, 13 at x = 50 before 7 at x = 10, so a reader must not
    // expect them to be ascending.
    EXPECT_EQ(diagonal.getXSnapArrayFrom(values), 2);
    EXPECT_FLOAT_EQ(values[0], 50);
    EXPECT_FLOAT_EQ(values[1], 10);

    // Shapes snap by their frame.
    CFTBoxField box(10, 20, 40, 30, nullptr);
    EXPECT_EQ(box.getXSnapArrayFrom(values), 2);
    EXPECT_FLOAT_EQ(values[0], 10);
    EXPECT_FLOAT_EQ(values[1], 50);
}

TEST(BoxFieldLineHandles, StartingAResizeRemembersTheGrabbedHandle)
{
    // The struct only opens the remembered handle position to the test; it inherits the
    // constructors and changes no behaviour.
    struct Probe : CFTBoxField {
        using CFTBoxField::CFTBoxField;
        QPointF dot() const { return { mdDotX, mdDotY }; }
    };
    Probe line(10, 20, 40, 30, nullptr);
    line.setType(compType(37));
    line.StartOperation(omResizing, nullptr, 0, 11);
    EXPECT_EQ(line.GetLastOperDot(), 11);
    EXPECT_EQ(line.dot(), QPointF(30, 50));
    line.EndOperation(omResizing);

    // Moving the whole object does not take a handle position.
    line.StartOperation(omPressedObject, nullptr, 0, 9);
    // Handle 9 lies at (30, 20). Still reading (30, 50) shows that this start left the position
    // alone and that ending the resize did not clear it.
    EXPECT_EQ(line.dot(), QPointF(30, 50));
    line.EndOperation(omPressedObject);
}
