// Circle text: the ring lengths of its container, the glyph records of a
// drawing and the ink it leaves, drawn at 4 pixels per point.
#include "TextTestHelpers.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/text/CCircleTextContainer.h"
#include "kernel/text/CDDText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>

using TextTestHelpers::plain;

namespace {

constexpr double kScale = 4.0; // pixels per point
constexpr double kFontSize = 14.0;
// Start angles are counted counterclockwise from the right with y upwards, although page
// coordinates grow downwards.
constexpr float kTop = float(M_PI / 2);
constexpr float kBottom = float(-M_PI / 2);

// Keeps the text and the records beyond a single drawing, so that a test can query the layout
// afterwards, or put records in beforehand and see whether the drawing replaces them.
struct Circle {
    // The alignment is the raw value handed to the drawing. In these tests 0x40 is left, 0x41
    // centred, 0x42 right and 0x44 justified, while 0x20 goes with the inverted drawings that
    // start at the bottom.
    explicit Circle(const QString& string, int alignment = 0x40)
        : alignment(alignment)
    {
        text.setAttributedString(AttributedString(string, plain(kFontSize)));
    }

    // Draws into an image of the frame's page at 4 pixels per point (or
    // without a painter).
    QImage draw(QRectF frame, double angle = 0, float start = kTop, bool inverted = false, bool outlineOnly = false,
        bool painted = true, const CDDColor* back = nullptr, bool curves = false)
    {
        // The image runs from the page's origin to the frame's far corner plus 8 pixels, so ink up
        // to 2 points past the right and bottom edges is kept. A frame of 200 by 200 gives 808
        // pixels a side.
        QImage image(int(frame.right() * kScale) + 8, int(frame.bottom() * kScale) + 8,
            QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, and ink() counts everything dark, so the ground must
        // be filled first.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kScale, kScale);
        CDDDrawer drawer(false);
        drawer.mbGlyphPaths = curves;
        // Without a painter the layout still runs and the records are still filled; the returned
        // image simply stays white.
        if (painted)
            drawer.setPainter(&painter);
        text.drawCircleText(frame.x(), frame.y(), frame.width(), frame.height(), false, back != nullptr, back,
            textAlignment(alignment), false, &drawer, angle, start, inverted, outlineOnly, textAlignment(alignment),
            records);
        // Ended before the return, so that the painter no longer works on the image when it is
        // handed out.
        painter.end();
        return image;
    }

    // Glyph 0's baseline within its line.
    double g0() { return text.layoutManager().locationForGlyphAtIndex(0).y(); }

    CDDText text { true };
    int alignment;
    std::vector<FTAGlyphLocation> records;
};

struct InkPoint {
    double x, y; // points
};

// Gives the centre of each pixel darker than mid-grey, in page points: pixel 0 becomes 0.5 / 4 =
// 0.125. Antialiased edges fall on either side of the threshold, so positions are good to about a
// pixel, which is a quarter point.
std::vector<InkPoint> ink(const QImage& image)
{
    std::vector<InkPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                points.push_back({ (x + 0.5) / kScale, (y + 0.5) / kScale });
    return points;
}

// Capital height and left side bearing of "H" in the layout font.
struct HMetrics {
    double capital;
    double bearing;
};
// The rectangle is relative to the baseline with y downwards, so its top is negative and is
// negated to give a height. Measuring the layout's own font keeps these numbers in step with the
// drawn glyphs.
HMetrics hMetrics()
{
    const QFontMetricsF metrics(LayoutManager::layoutFont(plain(kFontSize)));
    const QRectF h = metrics.tightBoundingRect(QStringLiteral("H"));
    return { -h.top(), h.left() };
}

// The math angle of a page point about the centre (pi/2 the top).
double angleAt(const InkPoint& p, QPointF centre)
{
    // The y difference is negated because the page's y grows downwards. The point (100, 0) about
    // (100, 100) gives atan2(100, 0), which is pi/2.
    return std::atan2(-(p.y - centre.y()), p.x - centre.x());
}

double distance(double x, double y, QPointF centre)
{
    return std::hypot(x - centre.x(), y - centre.y());
}

// Whether the point lies in the record's turned box, grown by `grow`.
bool inBox(const FTAGlyphLocation& r, double x, double y, double grow)
{
    double u = x;
    double v = y;
    // Turning the point back by the record's angle makes the box upright, so plain range checks
    // are enough. The minimum and maximum below are needed because recorded widths are negative:
    // the box then runs from the width up to 0.
    rotatePoint(&u, &v, -r.angle, r.x, r.y);
    u -= r.x;
    v -= r.y;
    return u >= std::min(0.0, r.width) - grow && u <= std::max(0.0, r.width) + grow
        && v >= std::min(0.0, r.height) - grow && v <= std::max(0.0, r.height) + grow;
}

// The middle of kFrame. Many expected radii below are worked out from its half size of 100, so the
// two constants and those numbers must change together.
const QPointF kCentre(100, 100);
const QRectF kFrame(0, 0, 200, 200);

} // namespace

TEST(CircleTextContainer, RingLengths)
{
    CCircleTextContainer fresh;
    EXPECT_EQ(fresh.radiusX(), 200.0);
    EXPECT_EQ(fresh.radiusY(), 200.0);
    EXPECT_EQ(fresh.containerSize(), QSizeF(1e6, 1e6));
    EXPECT_EQ(fresh.lineFragmentPadding(), 1.0);

    CCircleTextContainer container;
    const quint64 before = container.revision();
    container.setRadiusX(50, 50);
    EXPECT_NE(container.revision(), before) << "layouts renew when the radii change";
    const QRectF proposed(0, 0, 1e6, 17);
    EXPECT_DOUBLE_EQ(container.lineFragmentRect(proposed).width(), 2 * M_PI * 50);
    // Only the width changes.
    const QRectF deeper(3, 20, 1e6, 17);
    // The ring is taken at the depth of the line's top: 50 - 20 leaves a radius of 30 and a length
    // of about 188.5.
    const QRectF granted = container.lineFragmentRect(deeper);
    EXPECT_EQ(granted.topLeft(), deeper.topLeft());
    EXPECT_EQ(granted.height(), deeper.height());
    EXPECT_DOUBLE_EQ(granted.width(), 2 * M_PI * 30);

    // A hundredth wider: the numerical sum of the ellipse.
    container.setRadiusX(50.005, 50);
    EXPECT_EQ(container.containerSize(), QSizeF(1e6, 1e6));
    // The true perimeter is about 314.175. The expected number is the value of the sum itself, so
    // a change in its steps shows up here.
    EXPECT_NEAR(container.lineFragmentRect(proposed).width(), 314.2157, 1e-4);

    // On an ellipse the sum would stay positive past the centre: from a
    // depth of the smaller radius on there is no ring.
    EXPECT_GT(CCircleTextContainer::lineLength(50, 40, 39.9), 0.0);
    EXPECT_EQ(CCircleTextContainer::lineLength(50, 40, 40), 0.0);
    EXPECT_EQ(CCircleTextContainer::lineLength(50, 40, 60), 0.0);
    EXPECT_EQ(CCircleTextContainer::lineLength(50, 50, 50), 0.0);
    EXPECT_EQ(CCircleTextContainer::lineLength(0, 0, 0), 0.0);
}

TEST(CircleTextRecords, ClockwiseAndInvertedRings)
{
    Circle clockwise(QStringLiteral("ABCDEF"));
    // No painter is needed, as only the records are examined.
    clockwise.draw(kFrame, 0, kTop, false, false, false);
    ASSERT_EQ(clockwise.records.size(), 6u);
    // Depth of the baseline below the outer edge of the first ring, which makes the baseline's
    // radius 100 - g0.
    const double g0 = clockwise.g0();
    EXPECT_GT(g0, 5.0);
    EXPECT_NEAR(clockwise.records[0].x, 100.0, 0.01) << "a left line begins at the top";
    EXPECT_NEAR(clockwise.records[0].y, 100.0 - (100.0 - g0), 1e-3);
    for (const FTAGlyphLocation& r : clockwise.records) {
        EXPECT_NEAR(distance(r.x, r.y, kCentre), 100.0 - g0, 1e-3);
        EXPECT_LT(r.width, 0.0) << "the width is stored negated";
        EXPECT_GT(r.height, 0.0);
    }
    // At the top the tangent points left: turned by pi, plus nothing.
    EXPECT_NEAR(clockwise.records[0].angle, M_PI, 0.01);
    // The walk runs clockwise: to the right over the top.
    EXPECT_GT(clockwise.records[1].x, clockwise.records[0].x);
    // Each record is as wide as its glyph's box.
    const QRectF box = clockwise.text.layoutManager().boundingRectForGlyphRange({ 1, 1 }, clockwise.text.getContainer());
    EXPECT_DOUBLE_EQ(clockwise.records[1].width, -box.width());
    EXPECT_DOUBLE_EQ(clockwise.records[1].height, box.height());

    Circle inverted(QStringLiteral("ABCDEF"), 0x20);
    inverted.draw(kFrame, 0, kBottom, true, false, false);
    ASSERT_EQ(inverted.records.size(), 6u);
    for (const FTAGlyphLocation& r : inverted.records) {
        // The inverted baseline runs one point inside the frame's circle, and not at 100 - g0 as
        // the clockwise one does.
        EXPECT_NEAR(distance(r.x, r.y, kCentre), 99.0, 1e-3);
        EXPECT_GT(r.y, 100.0);
    }
    EXPECT_NEAR(inverted.records[0].x, 100.0, 0.01);
    EXPECT_GT(inverted.records[1].x, inverted.records[0].x) << "left to right under the bottom";
    // The tangent at the bottom is 0; the record adds pi.
    EXPECT_NEAR(inverted.records[0].angle, M_PI, 0.01);
}

TEST(CircleTextRecords, ParagraphsBreaksOverflowAndEmptyText)
{
    Circle two(QStringLiteral("ABC\nDEF"));
    two.draw(kFrame, 0, kTop, false, false, false);
    const LayoutManager::Range range = two.text.layoutManager().glyphRangeForTextContainer(two.text.getContainer());
    // Three letters, the break and three letters. The break has a glyph but no record, so from
    // there on record indices are one behind glyph indices: records[3] belongs to glyph 4, the D.
    EXPECT_EQ(range.length, 7);
    ASSERT_EQ(two.records.size(), size_t(range.length - 1)) << "the break is neither drawn nor recorded";
    const auto& lines = two.text.layoutManager().lineFragments();
    ASSERT_EQ(lines.size(), 2u);
    const double lineHeight = lines[1].rect.top() - lines[0].rect.top();
    EXPECT_NEAR(distance(two.records[3].x, two.records[3].y, kCentre), 100.0 - two.g0() - lineHeight, 1e-3)
        << "the second paragraph lies one line further in";
    EXPECT_NEAR(two.records[3].x, 100.0, 0.01) << "and begins at the top again";

    // More text than rings: the drawing stops at the first unplaced glyph.
    Circle tooLong(QString(400, u'W'));
    const QImage image = tooLong.draw(QRectF(0, 0, 80, 80));
    // The circle has a radius of only 40, so the rings run out before the 400 letters do. Without
    // breaks in the string, the index of the first character left over is also the number of
    // records expected.
    const qsizetype laid = tooLong.text.layoutManager().firstUnlaidCharacterIndex();
    EXPECT_LT(laid, 400);
    EXPECT_GT(laid, 0);
    EXPECT_EQ(tooLong.records.size(), size_t(laid));

    Circle empty { QString() };
    // A leftover record shows that drawing an empty text clears the list and does not merely leave
    // it as it was.
    empty.records.push_back({});
    const QImage blank = empty.draw(kFrame);
    EXPECT_TRUE(empty.records.empty());
    EXPECT_TRUE(ink(blank).empty());
}

TEST(CircleTextRecords, TurnedOutlineOnlyAndBackground)
{
    Circle plainText(QStringLiteral("ABCDEF"));
    plainText.draw(kFrame, 0, kTop, false, false, false);
    Circle turned(QStringLiteral("ABCDEF"));
    const double angle = M_PI / 6;
    turned.draw(kFrame, angle, kTop, false, false, false);
    ASSERT_EQ(turned.records.size(), plainText.records.size());
    // Turning the frame must move the drawing as a rigid whole: each unturned position, rotated
    // about the frame's centre, has to match, and each angle grows by the same amount.
    for (size_t i = 0; i < turned.records.size(); ++i) {
        double x = plainText.records[i].x;
        double y = plainText.records[i].y;
        rotatePoint(&x, &y, angle, 100, 100);
        EXPECT_NEAR(turned.records[i].x, x, 1e-3);
        EXPECT_NEAR(turned.records[i].y, y, 1e-3);
        EXPECT_NEAR(turned.records[i].angle, plainText.records[i].angle + angle, 1e-6);
    }

    // Outline only: the dashed guide alone, and the records stay.
    Circle outline(QStringLiteral("ABCDEF"));
    // Six records from a full drawing are put in, so that there is something to lose.
    outline.records = plainText.records;
    const QImage guide = outline.draw(kFrame, 0, kTop, false, true);
    EXPECT_EQ(outline.records.size(), plainText.records.size());
    const std::vector<InkPoint> guideInk = ink(guide);
    ASSERT_FALSE(guideInk.empty());
    for (const InkPoint& p : guideInk)
        EXPECT_NEAR(distance(p.x, p.y, kCentre), 99.0, 0.8);
    // Dashed: some points of the ring are left out.
    int gaps = 0;
    // Looks at the ring of radius 99 in steps of one degree and counts nearly white pixels as
    // gaps. The sine is subtracted because rows grow downwards; step 0 reads the pixel at (796,
    // 400).
    for (int step = 0; step < 360; ++step) {
        const double a = step * M_PI / 180;
        const int px = int((100 + 99 * std::cos(a)) * kScale);
        const int py = int((100 - 99 * std::sin(a)) * kScale);
        if (qGray(guide.pixel(px, py)) > 240)
            ++gaps;
    }
    EXPECT_GT(gaps, 30);
    Circle invertedOutline(QStringLiteral("ABCDEF"), 0x20);
    // For inverted text the guide lies one point outside the frame's circle. At the left and top
    // it would reach -1 and is cut off by the image, so the check covers the part that remains.
    for (const InkPoint& p : ink(invertedOutline.draw(kFrame, 0, kBottom, true, true)))
        EXPECT_NEAR(distance(p.x, p.y, kCentre), 101.0, 0.8);

    // A filled background: the inscribed oval, turned with the frame.
    Circle filled { QString() };
    const CDDColor red(1, 0, 0, 1);
    // The frame's centre is (100, 100). After the quarter turn the oval spans 50 to 150 across and
    // 0 to 200 down. That puts (100, 10) inside it and (180, 100) outside, just the reverse of the
    // unturned oval.
    const QImage oval = filled.draw(QRectF(0, 50, 200, 100), M_PI / 2, kTop, false, false, true, &red);
    const auto isRed = [&](double x, double y) {
        const QRgb p = oval.pixel(int(x * kScale), int(y * kScale));
        return qRed(p) > 200 && qGreen(p) < 60;
    };
    EXPECT_TRUE(isRed(100, 100));
    EXPECT_TRUE(isRed(100, 10)) << "turned upright the oval reaches the top";
    EXPECT_FALSE(isRed(180, 100));
}

TEST(CircleTextRecords, DegenerateFramesReturnAtOnce)
{
    const auto start = std::chrono::steady_clock::now();
    Circle dot(QString(10000, u'x'));
    EXPECT_TRUE(ink(dot.draw(QRectF(10, 10, 0, 0))).empty());
    EXPECT_TRUE(dot.records.empty());
    Circle tiny(QString(10000, u'x'));
    // Half sizes of 1 and 1.5 points leave no room for a line of 14 point text, so nothing may be
    // placed.
    EXPECT_TRUE(ink(tiny.draw(QRectF(10, 10, 2, 3))).empty());
    EXPECT_TRUE(tiny.records.empty());
    // The limit is compared only after both drawings have returned. It is wide enough for slow
    // machines and is no measure of speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

namespace {

// The arc from the top (positive to the right) of every ink point, on the
// baseline ring.
struct Arcs {
    // Both extremes start far beyond any arc on these rings, so the first point replaces them.
    double first = 1e9; // the smallest
    double last = -1e9; // the largest
};
// An arc is the angle from the start times the ring's radius: 0.1 radians on a ring of 90 is 9
// points. Angles grow counterclockwise, hence the swapped difference for clockwise text. They jump
// from pi to -pi at the left of the circle, so the ink has to stay clear of that side, as the
// short lines here do.
Arcs arcsFromAngle(const std::vector<InkPoint>& points, double ring, double from, bool clockwise)
{
    Arcs arcs;
    for (const InkPoint& p : points) {
        const double a = angleAt(p, kCentre);
        const double arc = (clockwise ? from - a : a - from) * ring;
        arcs.first = std::min(arcs.first, arc);
        arcs.last = std::max(arcs.last, arc);
    }
    return arcs;
}

} // namespace

TEST(CircleTextInk, AlignmentsOnTheTopRing)
{
    const HMetrics h = hMetrics();
    const QString hs = QStringLiteral("HHHHHHHH");

    Circle left(hs, 0x40);
    const std::vector<InkPoint> leftInk = ink(left.draw(kFrame));
    ASSERT_FALSE(leftInk.empty());
    const double ring = 100.0 - left.g0();
    for (const InkPoint& p : leftInk) {
        const double r = distance(p.x, p.y, kCentre);
        // H stands on the baseline and points outwards, so its ink fills the band from the ring to
        // one capital height further out. The extra point allows for flat letters on a curve and
        // for soft edges.
        EXPECT_GE(r, ring - 1.0);
        EXPECT_LE(r, ring + h.capital + 1.0);
        EXPECT_LT(p.y, 100.0) << "above the centre";
    }
    const Arcs leftArcs = arcsFromAngle(leftInk, ring, M_PI / 2, true);
    EXPECT_NEAR(leftArcs.first, h.bearing, 1.0) << "the first ink lies one side bearing right of the top";

    Circle centred(hs, 0x41);
    const Arcs centredArcs = arcsFromAngle(ink(centred.draw(kFrame)), ring, M_PI / 2, true);
    // Symmetric about the top within 2 pt: the line's length holds its two
    // paddings, which move the ink's middle 1 pt to the left of the top.
    EXPECT_NEAR((centredArcs.first + centredArcs.last) / 2, -1.0, 1.0);
    // With no ink at all the two extremes would cancel to a middle of 0 and satisfy the check
    // above. Ink more than 20 points to the right rules that out.
    EXPECT_GT(centredArcs.last, 20.0);

    Circle right(hs, 0x42);
    const Arcs rightArcs = arcsFromAngle(ink(right.draw(kFrame)), ring, M_PI / 2, true);
    // The line ends at the top, so its last ink falls short of it by two paddings of 1 point and
    // the side bearing. The bearing measured at the left of H serves for its right side too.
    EXPECT_NEAR(-rightArcs.last, 2.0 + h.bearing, 1.0) << "the line's length holds its two paddings";
    EXPECT_LT(rightArcs.first, -20.0);

    Circle justified(hs, 0x44);
    justified.draw(kFrame);
    ASSERT_EQ(justified.records.size(), left.records.size());
    for (size_t i = 0; i < left.records.size(); ++i)
        EXPECT_NEAR(justified.records[i].x, left.records[i].x, 1e-3) << "justified starts as left";
}

TEST(CircleTextInk, InvertedEllipseAndTurnedBoxes)
{
    const HMetrics h = hMetrics();
    const QString hs = QStringLiteral("HHHHHHHH");

    Circle inverted(hs, 0x20);
    const std::vector<InkPoint> under = ink(inverted.draw(kFrame, 0, kBottom, true));
    ASSERT_FALSE(under.empty());
    for (const InkPoint& p : under) {
        const double r = distance(p.x, p.y, kCentre);
        // Inverted letters point towards the centre, so the band of ink lies inside the baseline
        // ring of 99.
        EXPECT_GE(r, 99.0 - h.capital - 1.0);
        EXPECT_LE(r, 99.0 + 1.0);
        EXPECT_GT(p.y, 100.0) << "below the centre";
    }
    // Under the bottom, moving right means a growing angle, so these arcs are counted
    // counterclockwise.
    const Arcs underArcs = arcsFromAngle(under, 99.0, -M_PI / 2, false);
    EXPECT_NEAR(underArcs.first, h.bearing, 1.0) << "running right from the bottom";

    // On a wide ellipse all ink stays inside the frame ellipse.
    Circle wide(hs, 0x40);
    const QRectF frame(0, 0, 200, 120);
    for (const InkPoint& p : ink(wide.draw(frame))) {
        // Dividing by the half axes, 100 and 60, maps the ellipse to the unit circle, where a sum
        // of squares up to 1 means inside.
        const double ex = (p.x - 100) / 100;
        const double ey = (p.y - 60) / 60;
        EXPECT_LE(ex * ex + ey * ey, 1.0 + 1e-9);
    }

    // The turned boxes of the records cover every ink pixel.
    for (double angle : { 0.0, M_PI / 6 }) {
        // The space and the second paragraph make the check cover more than one unbroken run: a
        // record paired with the wrong glyph would leave ink uncovered.
        Circle boxed(QStringLiteral("HHHH HHHH\nHHHH"), 0x40);
        const std::vector<InkPoint> points = ink(boxed.draw(kFrame, angle));
        ASSERT_FALSE(points.empty());
        int outside = 0;
        for (const InkPoint& p : points) {
            // A pixel counts as covered when its centre lies in at least one box. The boxes are
            // grown by half a pixel, 0.125 points, for pixels that a box's edge cuts through.
            bool covered = false;
            for (const FTAGlyphLocation& r : boxed.records)
                covered = covered || inBox(r, p.x, p.y, 0.5 / kScale);
            outside += covered ? 0 : 1;
        }
        EXPECT_EQ(outside, 0) << "turned by " << angle;
    }
}

TEST(CircleTextInk, CurvesDrawTheSameGlyphs)
{
    Circle live(QStringLiteral("HHHHHHHH"));
    Circle curves(QStringLiteral("HHHHHHHH"));
    const QImage a = live.draw(kFrame);
    // Repeats the default arguments only to reach the last one, so both images differ in nothing
    // but the way the glyphs are drawn.
    const QImage b = curves.draw(kFrame, 0, kTop, false, false, true, nullptr, true);
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool inkA = qGray(a.pixel(x, y)) < 128;
            inked += inkA ? 1 : 0;
            differing += inkA != (qGray(b.pixel(x, y)) < 128) ? 1 : 0;
        }
    EXPECT_GT(inked, 100);
    // The two ways may round and smooth edges differently, so the images need not be equal. Fewer
    // than a tenth of the inked pixels may differ, which still catches glyphs that are shifted or
    // absent.
    EXPECT_LT(differing, inked / 10);
}
