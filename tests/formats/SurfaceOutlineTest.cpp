// The surface outline builder: discs, rounded cards, ellipses, holes and
// the folded shapes, checked on their points and on the pixels they fill;
// the labels' turned outlines; the preview pictures of the kinds.
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MeasurementUnits.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::shared_ptr<CCDLabelFormat> label(float width, float hole, float corner = 0, bool ellipse = false)
{
    auto l = std::make_shared<CCDLabelFormat>();
    l->setWidth(width);
    l->setHoleDiameter(hole);
    l->setCornerRadius(corner);
    l->setEllipse(ellipse);
    return l;
}

CCDDesignElementFormat discFormat()
{
    CCDDesignElementFormat f;
    f.setInnerDiameterLarge(37); // not rectangular
    return f;
}

bool inside(const QPainterPath& p, double x, double y)
{
    QPainterPath copy = p;
    copy.setFillRule(Qt::OddEvenFill);
    return copy.contains(QPointF(x, y));
}

// The outline filled white, even-odd, on black, `scale` pixels per unit,
// without anti-aliasing.
QImage render(const QPainterPath& path, QSizeF size, double scale)
{
    QImage image(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)), QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(scale, scale);
    QPainterPath evenOdd = path;
    evenOdd.setFillRule(Qt::OddEvenFill);
    painter.fillPath(evenOdd, Qt::white);
    return image;
}

// Whether the pixel at (x, y) in outline units is painted.
bool painted(const QImage& image, double scale, double x, double y)
{
    return qRed(image.pixel(int(x * scale), int(y * scale))) > 128;
}

// The corners of a closed polygon subpath, without the closing return to
// the first.
std::vector<QPointF> corners(const QPainterPath& path)
{
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
    if (points.size() > 1 && points.back() == points.front())
        points.pop_back();
    return points;
}

void expectCorners(const std::optional<QPainterPath>& path, const std::vector<QPointF>& expected, const char* what)
{
    ASSERT_TRUE(path) << what;
    const std::vector<QPointF> got = corners(*path);
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x(), expected[i].x(), 1e-4) << what << " corner " << i;
        EXPECT_NEAR(got[i].y(), expected[i].y(), 1e-4) << what << " corner " << i;
    }
}

_foldLine fold(double size, int type, int sizeType, double position)
{
    return _foldLine { size, type, sizeType, position };
}

constexpr int kVertical = 1;
constexpr int kHorizontal = 0;
constexpr double MM = kPointsPerMillimetre;

} // namespace

TEST(SurfaceOutlineTest, DiscsHolesEllipsesAndCorners)
{
    const CCDDesignElementFormat disc = discFormat();
    // A full circle with a hole of radius 18.5.
    auto full
        = CCDDesignElementFormat::designSurfacePathForRect(QRectF(0, 0, 120, 120), &disc, label(120, 37).get(), 1.0, 0);
    ASSERT_TRUE(full);
    EXPECT_TRUE(inside(*full, 60, 60 - 18.7));
    EXPECT_FALSE(inside(*full, 60, 60 - 18.3));
    EXPECT_FALSE(inside(*full, 5, 5));
    EXPECT_NEAR(full->boundingRect().width(), 120, 0.01);
    const QImage fullPixels = render(*full, { 120, 120 }, 4);
    EXPECT_FALSE(painted(fullPixels, 4, 60, 60)) << "the hole is open";
    EXPECT_FALSE(painted(fullPixels, 4, 60 + 18.2, 60));
    EXPECT_TRUE(painted(fullPixels, 4, 60 + 18.8, 60));
    EXPECT_TRUE(painted(fullPixels, 4, 60, 1)) << "the ring reaches the top";
    EXPECT_TRUE(painted(fullPixels, 4, 60 + 59.5 * std::cos(1.0), 60 + 59.5 * std::sin(1.0)));
    EXPECT_FALSE(painted(fullPixels, 4, 60 + 60.5 * std::cos(0.7), 60 - 60.5 * std::sin(0.7))) << "a circle";

    // 100 × 60 with label width 100: radius 50, cut by straight edges at
    // cy ± 30; the right arc starts at −α = −asin(0.6) ≈ −36.87°.
    auto trimmed
        = CCDDesignElementFormat::designSurfacePathForRect(QRectF(0, 0, 100, 60), &disc, label(100, 0).get(), 1.0, 0);
    ASSERT_TRUE(trimmed);
    EXPECT_NEAR(trimmed->boundingRect().height(), 60, 0.01);
    EXPECT_NEAR(trimmed->boundingRect().width(), 100, 0.01);
    const double alpha = std::asin(0.6);
    EXPECT_NEAR(alpha * 180 / std::numbers::pi, 36.87, 0.005);
    // (Qt places arc points on its curve approximation, a few thousandths
    // off the circle.)
    EXPECT_NEAR(trimmed->elementAt(0).x, 50 + 50 * std::cos(alpha), 0.01);
    EXPECT_NEAR(trimmed->elementAt(0).y, 30 - 50 * std::sin(alpha), 0.01);
    const QImage trimmedPixels = render(*trimmed, { 100, 60 }, 4);
    for (double x : { 20.0, 50.0, 80.0 }) {
        EXPECT_TRUE(painted(trimmedPixels, 4, x, 0.3)) << "straight top edge at " << x;
        EXPECT_TRUE(painted(trimmedPixels, 4, x, 59.7)) << "straight bottom edge at " << x;
    }
    EXPECT_TRUE(painted(trimmedPixels, 4, 0.5, 30)) << "the arc reaches the left end";
    EXPECT_FALSE(painted(trimmedPixels, 4, 2, 5)) << "the arc cuts the corner";
    EXPECT_FALSE(painted(trimmedPixels, 4, 98, 55));

    // Hole diameter 2 with bleed 1: no hole.
    auto noHole
        = CCDDesignElementFormat::designSurfacePathForRect(QRectF(0, 0, 120, 120), &disc, label(120, 2).get(), 1.0, 1);
    ASSERT_TRUE(noHole);
    EXPECT_TRUE(inside(*noHole, 60, 60));
    EXPECT_EQ(noHole->toSubpathPolygons().size(), 1);

    // An ellipse has no hole.
    auto ellipse = CCDDesignElementFormat::designSurfacePathForRect(
        QRectF(0, 0, 100, 50), &disc, label(100, 37, 0, true).get(), 1.0, 0);
    ASSERT_TRUE(ellipse);
    const QImage ellipsePixels = render(*ellipse, { 100, 50 }, 4);
    EXPECT_TRUE(painted(ellipsePixels, 4, 50, 25));
    EXPECT_TRUE(painted(ellipsePixels, 4, 1, 25));
    EXPECT_FALSE(painted(ellipsePixels, 4, 2, 2));
    EXPECT_EQ(ellipse->toSubpathPolygons().size(), 1);

    // Rounded corners: radius 10 leaves the corner itself out.
    CCDDesignElementFormat card;
    auto rounded = CCDDesignElementFormat::designSurfacePathForRect(
        QRectF(0, 0, 100, 60), &card, label(100, 0, 10).get(), 1.0, 0);
    ASSERT_TRUE(rounded);
    EXPECT_FALSE(inside(*rounded, 1, 1));
    EXPECT_TRUE(inside(*rounded, 5, 30));
    EXPECT_TRUE(inside(*rounded, 50, 1));
    EXPECT_NEAR(rounded->boundingRect().width(), 100, 0.01);
    const QImage roundedPixels = render(*rounded, { 100, 60 }, 4);
    for (QPointF corner : { QPointF(1, 1), QPointF(99, 1), QPointF(99, 59), QPointF(1, 59) })
        EXPECT_FALSE(painted(roundedPixels, 4, corner.x(), corner.y())) << corner.x() << "," << corner.y();
    for (QPointF edge : { QPointF(50, 0.3), QPointF(99.7, 30), QPointF(50, 59.7), QPointF(0.3, 30) })
        EXPECT_TRUE(painted(roundedPixels, 4, edge.x(), edge.y())) << edge.x() << "," << edge.y();
    // 0.0005 is no radius.
    auto square = CCDDesignElementFormat::designSurfacePathForRect(
        QRectF(0, 0, 100, 60), &card, label(100, 0, 0.0005f).get(), 1.0, 0);
    ASSERT_TRUE(square);
    EXPECT_TRUE(inside(*square, 0.5, 0.5));
    EXPECT_TRUE(painted(render(*square, { 100, 60 }, 4), 4, 0.1, 0.1));
}

TEST(SurfaceOutlineTest, RadiusAtAScaleIsCutToWholeUnits)
{
    // Radius 5 at k 0.5 is 2.5, cut to 2: (0.7, 0.7) lies inside a corner
    // of radius 2 and outside corners of 2.5 or 3.
    CCDDesignElementFormat card;
    auto path = CCDDesignElementFormat::designSurfacePathForRect(
        QRectF(0, 0, 50, 30), &card, label(100, 0, 5).get(), 0.5, 0);
    ASSERT_TRUE(path);
    EXPECT_TRUE(inside(*path, 0.7, 0.7));
    EXPECT_FALSE(inside(*path, 0.5, 0.5));
    EXPECT_TRUE(inside(*path, 0.7, 29.3));
    // At design size the radius stays 5.
    auto design = CCDDesignElementFormat::designSurfacePathForRect(
        QRectF(0, 0, 50, 30), &card, label(100, 0, 5).get(), 1.0, 0);
    ASSERT_TRUE(design);
    EXPECT_FALSE(inside(*design, 1.2, 1.2));
}

TEST(SurfaceOutlineTest, RectanglesAndTheMissingOutline)
{
    // Vertical folds and indents without skews or horizontal folds: R.
    CCDDesignElementFormat cover;
    cover.setFoldLines({ fold(10, kVertical, 0, -2) });
    cover.setLeftIndent(5);
    cover.setLeftHeightIndent(20);
    cover.setRightIndent(5);
    cover.setRightHeightIndent(20);
    auto rect
        = CCDDesignElementFormat::designSurfacePathForRect(QRectF(10, 20, 200, 100), &cover, label(200, 0).get(), 1.0, 0);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->boundingRect(), QRectF(10, 20, 200, 100));
    expectCorners(rect, { { 10, 20 }, { 210, 20 }, { 210, 120 }, { 10, 120 } }, "rectangle");

    // A horizontal fold without indents: no outline at all (not an empty
    // one, which would hide everything it clipped).
    CCDDesignElementFormat folded;
    folded.setFoldLines({ fold(0.5, kHorizontal, 1, 0) });
    EXPECT_FALSE(
        CCDDesignElementFormat::designSurfacePathForRect(QRectF(0, 0, 200, 100), &folded, label(200, 0).get(), 1.0, 0));
}

TEST(SurfaceOutlineTest, FoldedShapesHaveTheirExactCorners)
{
    // The tongue: fold of size type 1 at half the width, F1 = 110.
    CCDDesignElementFormat tongue;
    tongue.setFoldLines({ fold(0.5, kVertical, 1, 0) });
    tongue.setRightIndent(30);
    tongue.setRightHeightIndent(60);
    tongue.setSkewHeight(40);
    tongue.setSkewLength(20);
    const QRectF r(10, 20, 200, 100);
    auto t0 = CCDDesignElementFormat::designSurfacePathForRect(r, &tongue, label(200, 0).get(), 1.0, 0);
    expectCorners(t0,
        { { 210, 120 }, { 210, 20 }, { 180, 20 }, { 130, 40 }, { 110, 40 }, { 10, 50 }, { 10, 90 }, { 110, 100 },
            { 130, 100 }, { 180, 120 } },
        "tongue");
    auto t2 = CCDDesignElementFormat::designSurfacePathForRect(r, &tongue, label(200, 0).get(), 1.0, 2);
    expectCorners(t2,
        { { 210, 120 }, { 210, 20 }, { 178, 20 }, { 128, 38 }, { 108, 38 }, { 10, 49 }, { 10, 91 }, { 108, 102 },
            { 128, 102 }, { 178, 120 } },
        "tongue with bleed 2");
    ASSERT_TRUE(t0);
    const QImage tonguePixels = render(*t0, { 220, 130 }, 2);
    EXPECT_TRUE(painted(tonguePixels, 2, 200, 22));
    EXPECT_FALSE(painted(tonguePixels, 2, 12, 30)) << "the tongue narrows to the skew height";
    EXPECT_TRUE(painted(tonguePixels, 2, 12, 70));

    // The left-notched shape; folds at −2 with size 5 lie 5 MM in from both
    // edges: F2 = 200 − 5 MM, G1 = 5 MM, G2 = 100 − 5 MM.
    CCDDesignElementFormat notched;
    notched.setFoldLines({ fold(5, kVertical, 0, -2), fold(5, kHorizontal, 0, -2) });
    notched.setLeftIndent(10);
    notched.setLeftHeightIndent(40);
    notched.setSkewHeight(30);
    notched.setSkewLength(15);
    const double F2 = 200 - 5 * MM;
    const double G1 = 5 * MM;
    const double G2 = 100 - 5 * MM;
    const QRectF o(0, 0, 200, 100);
    expectCorners(CCDDesignElementFormat::designSurfacePathForRect(o, &notched, label(200, 0).get(), 1.0, 0),
        { { 0, 30 }, { 175, 30 }, { 175, 0 }, { 185, 0 }, { 185, G1 }, { F2, G1 }, { F2, 35 }, { 200, 35 },
            { 200, 65 }, { F2, 65 }, { F2, G2 }, { 185, G2 }, { 185, 100 }, { 175, 100 }, { 175, 70 }, { 0, 70 } },
        "left-notched");
    expectCorners(CCDDesignElementFormat::designSurfacePathForRect(o, &notched, label(200, 0).get(), 1.0, 1),
        { { 0, 29 }, { 173, 29 }, { 173, 0 }, { 185, 0 }, { 185, G1 }, { F2, G1 }, { F2, 34 }, { 200, 34 },
            { 200, 66 }, { F2, 66 }, { F2, G2 }, { 185, G2 }, { 185, 100 }, { 173, 100 }, { 173, 71 }, { 0, 71 } },
        "left-notched with bleed 1");

    // The envelope (kind 40), also with left indents set.
    CCDDesignElementFormat envelope;
    envelope.setDesignType(dtCDDVDEnvelope);
    envelope.setFoldLines({ fold(2, kHorizontal, 0, -2) });
    envelope.setSkewLength(35);
    envelope.setLeftIndent(5);
    envelope.setLeftHeightIndent(15);
    envelope.setRightIndent(125);
    envelope.setRightHeightIndent(121);
    const QRectF e(0, 0, 285, 125);
    expectCorners(CCDDesignElementFormat::designSurfacePathForRect(e, &envelope, label(285, 0).get(), 1.0, 0),
        { { 40, 0 }, { 155, 0 }, { 160, 2 }, { 285, 2 }, { 285, 123 }, { 160, 123 }, { 155, 125 }, { 40, 125 },
            { 35, 123 }, { 0, 108 }, { 0, 17 }, { 35, 2 } },
        "envelope");
    expectCorners(CCDDesignElementFormat::designSurfacePathForRect(e, &envelope, label(285, 0).get(), 1.0, 1),
        { { 40, 0 }, { 157, 0 }, { 162, 1 }, { 285, 1 }, { 285, 124 }, { 162, 124 }, { 157, 125 }, { 40, 125 },
            { 35, 124 }, { 0, 109 }, { 0, 16 }, { 35, 1 } },
        "envelope with bleed 1");

    // The right-notched shape, any kind but 40: a fold pair centred (−1,
    // size 10) and a vertical fold 50 mm from the right edge.
    CCDDesignElementFormat right;
    right.setDesignType(dtMireltorCover);
    right.setFoldLines({ fold(10, kHorizontal, 0, -1), fold(10, kVertical, 0, 50) });
    right.setRightIndent(20);
    right.setRightHeightIndent(80);
    right.setSkewHeight(50);
    right.setSkewLength(10);
    const double F1 = 200 - 50 * MM;
    const double H1 = 50 - 10 * MM / 2;
    const double H2 = 50 + 10 * MM / 2;
    expectCorners(CCDDesignElementFormat::designSurfacePathForRect(o, &right, label(200, 0).get(), 1.0, 0),
        { { 10, 0 }, { 30, 0 }, { 30, 10 }, { 200, 10 }, { 200, 90 }, { 30, 90 }, { 30, 100 }, { 10, 100 },
            { 10, H2 }, { F1, H2 }, { F1, 75 }, { 0, 75 }, { 0, 25 }, { F1, 25 }, { F1, H1 }, { 10, H1 } },
        "right-notched");
    expectCorners(CCDDesignElementFormat::designSurfacePathForRect(o, &right, label(200, 0).get(), 1.0, 1),
        { { 10, 0 }, { 32, 0 }, { 32, 9 }, { 200, 9 }, { 200, 91 }, { 32, 91 }, { 32, 100 }, { 10, 100 },
            { 10, H2 }, { F1, H2 }, { F1, 76 }, { 0, 76 }, { 0, 24 }, { F1, 24 }, { F1, H1 }, { 10, H1 } },
        "right-notched with bleed 1");
}

TEST(SurfaceOutlineTest, AFractionFoldKeepsItsPlaceAtAScale)
{
    // Half the width stays half the width at k 0.3 (the rectangle is
    // already scaled): F1 = 30 in a 60-wide rectangle, never 0.
    CCDDesignElementFormat tongue;
    tongue.setFoldLines({ fold(0.5, kVertical, 1, 0) });
    tongue.setRightIndent(30);
    tongue.setRightHeightIndent(60);
    tongue.setSkewHeight(40);
    tongue.setSkewLength(20);
    // ri 9, rhi 18, sh 12, sl 6 after the factor.
    auto path = CCDDesignElementFormat::designSurfacePathForRect(QRectF(0, 0, 60, 30), &tongue, label(60, 0).get(), 0.3, 0);
    expectCorners(path,
        { { 60, 30 }, { 60, 0 }, { 51, 0 }, { 36, 6 }, { 30, 6 }, { 0, 9 }, { 0, 21 }, { 30, 24 }, { 36, 24 },
            { 51, 30 } },
        "tongue at 0.3");
}

TEST(SurfaceOutlineTest, LabelKindsDecideTheTurn)
{
    const struct {
        int kind;
        float width, height;
        bool turned;
    } cases[] = {
        { dtMireltorSlimCaseInsert, 50, 80, true },
        { dtMireltorBusinessCard, 50, 80, true },
        { dtMireltorSJBoxInsideInsert, 50, 80, true },
        { dtMireltorSJBoxOutsideInsert, 50, 80, true },
        { dtCDDVDEnvelope, 50, 80, true },
        { dtMireltorBusinessCard, 80, 50, false },
        { dtCDDVDEnvelope, 80, 50, false },
        { dtMireltorDVDSJBoxInsideInsert, 80, 50, true },
        { dtMireltorDVDSJBoxOutsideInsert, 80, 50, true },
        { dtMireltorDVDSJBoxOutsideInsert, 50, 80, false },
        { dtMireltorCover, 50, 80, false },
        { dtMireltorCover, 80, 50, false },
        { dtMireltorDisc, 50, 80, false },
    };
    for (const auto& c : cases) {
        CCDLabelFormat l;
        l.setLabelType(c.kind);
        l.setWidth(c.width);
        l.setHeight(c.height);
        EXPECT_EQ(CCDLabelFormat::isBuiltTurned(&l), c.turned) << c.kind << " " << c.width << "x" << c.height;
    }
    EXPECT_FALSE(CCDLabelFormat::isBuiltTurned(nullptr));
    EXPECT_FALSE(CCDLabelFormat::labelSurfacePathForRect(QRectF(0, 0, 10, 10), nullptr, 1.0, 0));
}

TEST(SurfaceOutlineTest, ATallBusinessCardIsBuiltTurnedAndFillsItsRectangle)
{
    // A business-card disc 50 wide and 80 high: the card's straight edges
    // run down its long sides and its arcs close the short ends. Unturned it
    // would be a circle of 50.
    CCDLabelFormat card;
    card.setLabelType(dtMireltorBusinessCard);
    card.setWidth(50);
    card.setHeight(80);
    card.setHoleDiameter(22);
    const QRectF r(10, 20, 50, 80);
    const std::optional<QPainterPath> path = card.labelSurfacePathForRect(r, 0);
    ASSERT_TRUE(path);
    // Up to the curve approximation of the arcs.
    EXPECT_NEAR(path->boundingRect().left(), r.left(), 0.01);
    EXPECT_NEAR(path->boundingRect().top(), r.top(), 0.01);
    EXPECT_NEAR(path->boundingRect().width(), r.width(), 0.01);
    EXPECT_NEAR(path->boundingRect().height(), r.height(), 0.01);
    const QImage pixels = render(*path, { 70, 110 }, 4);
    EXPECT_TRUE(painted(pixels, 4, 35, 21)) << "the arc reaches the top";
    EXPECT_TRUE(painted(pixels, 4, 35, 99)) << "and the bottom";
    EXPECT_TRUE(painted(pixels, 4, 10.3, 60)) << "straight left side";
    EXPECT_TRUE(painted(pixels, 4, 59.7, 60)) << "straight right side";
    EXPECT_TRUE(painted(pixels, 4, 10.3, 45));
    EXPECT_FALSE(painted(pixels, 4, 11, 22)) << "the arc cuts the corner";
    EXPECT_FALSE(painted(pixels, 4, 35, 60)) << "the hole";

    // The class form at a scale gives the same shape, cut to whole units.
    const std::optional<QPainterPath> scaled
        = CCDLabelFormat::labelSurfacePathForRect(QRectF(0, 0, 25, 40), &card, 0.5, 0);
    ASSERT_TRUE(scaled);
    EXPECT_NEAR(scaled->boundingRect().width(), 25, 0.01);
    EXPECT_NEAR(scaled->boundingRect().height(), 40, 0.01);

    // Wide, the same card is not turned and still fills its rectangle.
    card.setWidth(80);
    card.setHeight(50);
    const std::optional<QPainterPath> wide = card.labelSurfacePathForRect(QRectF(0, 0, 80, 50), 0);
    ASSERT_TRUE(wide);
    EXPECT_NEAR(wide->boundingRect().width(), 80, 0.01);
    EXPECT_NEAR(wide->boundingRect().height(), 50, 0.01);
}

TEST(SurfaceOutlineTest, ACustomLabelIsShapedByItsOwnValues)
{
    // No built-in format of kind 41: a plain label stays a rectangle, one
    // with a hole is a disc.
    CCDLabelFormat custom;
    custom.setName(QStringLiteral("My Sticker"));
    ASSERT_EQ(custom.labelType(), dtCustomElement);
    custom.setWidth(100);
    custom.setHeight(60);
    const std::optional<QPainterPath> plain = custom.labelSurfacePathForRect(QRectF(0, 0, 100, 60), 0);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(inside(*plain, 0.5, 0.5)) << "a rectangle, not a trimmed disc";
    custom.setHoleDiameter(20);
    const std::optional<QPainterPath> disc = custom.labelSurfacePathForRect(QRectF(0, 0, 100, 60), 0);
    ASSERT_TRUE(disc);
    EXPECT_FALSE(inside(*disc, 0.5, 0.5));
    EXPECT_FALSE(inside(*disc, 50, 30));
}

namespace {

struct Pixel {
    int red, alpha;
};

Pixel at(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return { qRed(p), qAlpha(p) };
}

// The columns of the row whose pixels are opaque white.
int whiteRun(const QImage& image, int y)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) > 250 && qRed(image.pixel(x, y)) > 250)
            ++n;
    return n;
}

} // namespace

TEST(SurfacePreviewTest, SmallFormatsAreScaledAsIfTheyWere335Points)
{
    CCDDesignElementFormat square;
    square.setWidth(120);
    square.setHeight(120);
    const QImage image = CCDDesignElementFormat::createImageForDesignElementFormat(&square, QSize(64, 48));
    ASSERT_EQ(image.size(), QSize(64, 48));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // 120 × 48 / 335 × 0.9 = 15.47 px, centred from x 24.26 to 39.74 and
    // from y 16.26 to 31.74.
    const double side = 120 * 48 / 335.0 * 0.9;
    // (Each anti-aliased edge may lose its pixel.)
    EXPECT_NEAR(whiteRun(image, 24), side, 2.0);
    EXPECT_EQ(at(image, 32, 24).red, 255);
    EXPECT_EQ(at(image, 32, 24).alpha, 255);
    EXPECT_EQ(at(image, 25, 24).alpha, 255);
    EXPECT_LT(at(image, 23, 24).red, 128) << "left of the outline: no white";
    EXPECT_LT(at(image, 41, 24).red, 128);
    EXPECT_EQ(at(image, 2, 2).alpha, 0) << "a transparent ground";
    EXPECT_EQ(at(image, 62, 46).alpha, 0);
}

TEST(SurfacePreviewTest, ADiscShowsItsRingInWhiteOverAShadowBelow)
{
    // A 340.157-pt disc with a hole of 41 mm in a 64 × 48 frame:
    // s = 48 / 340.157 × 0.9, a disc of 43.2 px centred at (32, 24).
    CCDDesignElementFormat disc;
    disc.setWidth(120 * MM);
    disc.setHeight(120 * MM);
    disc.setOuterDiameter(120 * MM);
    disc.setInnerDiameterLarge(41 * MM);
    const QImage image = CCDDesignElementFormat::createImageForDesignElementFormat(&disc, QSize(64, 48));
    ASSERT_FALSE(image.isNull());
    const double s = 48 / (120 * MM) * 0.9;
    const double radius = 60 * MM * s;
    EXPECT_NEAR(radius, 21.6, 0.05);
    EXPECT_NEAR(whiteRun(image, 24) + 0.0, 2 * radius - 41 * MM * s, 4.0) << "the ring, without the hole";
    const Pixel hole = at(image, 32, 24);
    EXPECT_LT(hole.red, 100) << "the hole has no white fill";
    const Pixel ring = at(image, 32, 24 - int(radius) + 3);
    EXPECT_EQ(ring.red, 255);
    EXPECT_EQ(ring.alpha, 255);
    // The shadow: darker ground just outside the disc, more below than above.
    const int bottom = int(std::ceil(24 + radius));
    const int top = int(std::floor(24 - radius)) - 1;
    const Pixel below = at(image, 32, bottom + 1);
    const Pixel above = at(image, 32, top - 1);
    EXPECT_GT(below.alpha, 0);
    EXPECT_LT(below.red, below.alpha) << "a dark shadow, not white";
    EXPECT_GT(below.alpha, above.alpha) << "the shadow falls down";
    EXPECT_EQ(at(image, 1, 1).alpha, 0);

    // The shipped disc kind draws the same way.
    if (const auto shipped = CCDDesignElementFormat::designElementFormat(dtMireltorDisc)) {
        const QImage picture = CCDDesignElementFormat::createImageForDesignElementFormat(shipped.get(), QSize(64, 48));
        EXPECT_LT(at(picture, 32, 24).red, 100);
        EXPECT_EQ(at(picture, 32, 5).red, 255);
    }
    EXPECT_TRUE(CCDDesignElementFormat::createImageForDesignElementFormat(nullptr, QSize(64, 48)).isNull());
    EXPECT_TRUE(CCDDesignElementFormat::createImageForDesignElementFormat(&disc, QSize(0, 48)).isNull());
}

TEST(SurfacePreviewTest, EveryShippedKindHasAPicture)
{
    const auto& formats = CCDDesignElementFormat::sharedDesignElementFormats();
    ASSERT_FALSE(formats.isEmpty());
    for (const auto& format : formats) {
        const QImage image = CCDDesignElementFormat::createImageForDesignElementFormat(format.get(), QSize(64, 48));
        ASSERT_FALSE(image.isNull()) << format->getID().toStdString();
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                white += qRed(image.pixel(x, y)) > 250 && qAlpha(image.pixel(x, y)) > 250;
        EXPECT_GT(white, 40) << format->getID().toStdString() << " shows its outline";
    }
}

TEST(SurfaceOutlineTest, TheShippedEnvelopeIsOutlinedWithItsFlaps)
{
    // Its horizontal tab folds take it past the tongue to the envelope: a
    // closing flap, the front with its tabs and the back.
    const auto envelope = CCDDesignElementFormat::designElementFormat(dtCDDVDEnvelope);
    ASSERT_TRUE(envelope);
    const auto l = CCDLabelFormat::labelFormatWithDesignElementFormat(envelope.get(), false);
    const QRectF r(0, 0, envelope->getWidth(), envelope->getHeight());
    const auto path = l->labelSurfacePathForRect(r, 0);
    expectCorners(path,
        { { 40 * MM, 0 }, { 155 * MM, 0 }, { 160 * MM, 2 * MM }, { 285 * MM, 2 * MM }, { 285 * MM, 123 * MM },
            { 160 * MM, 123 * MM }, { 155 * MM, 125 * MM }, { 40 * MM, 125 * MM }, { 35 * MM, 123 * MM },
            { 0, 108 * MM }, { 0, 17 * MM }, { 35 * MM, 2 * MM } },
        "shipped envelope");
    // Its fold lines: the flap and the front's edges, the tabs' edges.
    const std::vector<_foldLine> lines = envelope->getFoldLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].type, kVertical);
    EXPECT_NEAR(lines[0].size, 125, 1e-4);
    EXPECT_NEAR(lines[0].position, 250, 1e-4);
    EXPECT_EQ(lines[1].type, kHorizontal);
    EXPECT_NEAR(lines[1].size, 2, 1e-4);
    EXPECT_EQ(lines[1].position, -2);
}
