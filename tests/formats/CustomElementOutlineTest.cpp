// The outline of a custom design element (y upwards): cut short ends,
// plain and rounded rectangles, circles and their holes, on their points
// and on the pixels they fill.
#include "formats/CCDCustomElement.h"
#include "formats/CCDCustomElementRepresentation.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

_CCDCustomElementRepresentation rectangle(double w, double h, double outer, double radius, double hole)
{
    auto element = CCDCustomElement::elementWithName("E");
    element->setRectangular(true);
    element->setWidth(w);
    element->setHeight(h);
    element->setOuterDiameter(outer);
    element->setCornerRadius(radius);
    element->setHoleDiameter(hole);
    _CCDCustomElementRepresentation r;
    r.setElement(*element);
    return r;
}

_CCDCustomElementRepresentation circle(double outer, double hole)
{
    auto element = CCDCustomElement::elementWithName("C");
    element->setOuterDiameter(outer);
    element->setHoleDiameter(hole);
    _CCDCustomElementRepresentation r;
    r.setElement(*element);
    return r;
}

// The outline filled white (even-odd, y up) at 4 pixels per point.
struct Filled {
    QImage image;
    double height;
    bool at(double x, double y) const
    {
        return qRed(image.pixel(int(x * 4), int((height - y) * 4))) > 128;
    }
};

Filled fill(const _CCDCustomElementRepresentation& r)
{
    double w = 0;
    double h = 0;
    QPainterPath path = r.getElementPath(w, h);
    path.setFillRule(Qt::OddEvenFill);
    QImage image(int(std::ceil(w * 4)) + 1, int(std::ceil(h * 4)) + 1, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.translate(0, h * 4);
    painter.scale(4, -4);
    painter.fillPath(path, Qt::white);
    return { image, h };
}

} // namespace

TEST(CustomElementOutline, ACardCutByItsOuterCircle)
{
    // 85 × 55 with outer diameter 80: straight long sides, the short ends
    // arcs of radius 40 about the centre.
    const auto card = rectangle(85, 55, 80, 0, 0);
    double w = 0;
    double h = 0;
    const QPainterPath path = card.getElementPath(w, h);
    EXPECT_EQ(w, 85);
    EXPECT_EQ(h, 55);
    EXPECT_NEAR(path.boundingRect().width(), 80, 0.05);
    EXPECT_NEAR(path.boundingRect().height(), 55, 0.05);
    const Filled f = fill(card);
    for (double x : { 20.0, 42.5, 65.0 }) {
        EXPECT_TRUE(f.at(x, 0.4)) << "straight bottom side at " << x;
        EXPECT_TRUE(f.at(x, 54.6)) << "straight top side at " << x;
    }
    // The arc's points lie 40 from the centre.
    for (double angle : { -0.5, 0.0, 0.5 }) {
        const double x = 42.5 + 39.6 * std::cos(angle);
        const double y = 27.5 + 39.6 * std::sin(angle);
        EXPECT_TRUE(f.at(x, y)) << angle;
        EXPECT_FALSE(f.at(42.5 + 40.5 * std::cos(angle), 27.5 + 40.5 * std::sin(angle))) << angle;
    }
    EXPECT_FALSE(f.at(84, 1)) << "the corner is cut";
    EXPECT_FALSE(f.at(1, 54));

    // Taller than wide: the top and bottom are cut.
    const Filled tall = fill(rectangle(55, 85, 80, 0, 0));
    EXPECT_TRUE(tall.at(0.4, 42.5));
    EXPECT_FALSE(tall.at(1, 84));
}

TEST(CustomElementOutline, RectanglesPlainAndRounded)
{
    const struct {
        double outer, radius;
        bool cornerFilled;
    } cases[] = {
        { 50, 0, true },   // not between the sides: a plain rectangle
        { 90, 0, true },
        { 50, 5, false },  // rounded
        { 90, 5, false },
        { 0, 60, true },   // a radius above the shorter side: plain
        { 0, 25, false },  // below the shorter side: rounded
    };
    for (const auto& c : cases) {
        const Filled f = fill(rectangle(85, 55, c.outer, c.radius, 0));
        EXPECT_EQ(f.at(0.3, 0.3), c.cornerFilled) << c.outer << " " << c.radius;
        EXPECT_EQ(f.at(84.7, 54.7), c.cornerFilled) << c.outer << " " << c.radius;
        EXPECT_TRUE(f.at(42.5, 27.5)) << c.outer << " " << c.radius;
        EXPECT_TRUE(f.at(42.5, 0.3)) << c.outer << " " << c.radius;
    }
    // A rounded corner of 5 leaves (1, 1) out and (2, 2) in.
    const Filled rounded = fill(rectangle(85, 55, 0, 5, 0));
    EXPECT_FALSE(rounded.at(1, 1));
    EXPECT_TRUE(rounded.at(2.5, 2.5));
}

TEST(CustomElementOutline, HolesStayOpenWhenSmallerThanTheShape)
{
    const Filled disc = fill(circle(120, 15));
    EXPECT_FALSE(disc.at(60, 60)) << "the hole stays open";
    EXPECT_FALSE(disc.at(60 + 7, 60));
    EXPECT_TRUE(disc.at(60 + 8, 60));
    EXPECT_TRUE(disc.at(60, 119.5));
    EXPECT_FALSE(disc.at(3, 3));
    double w = 0;
    double h = 0;
    EXPECT_EQ(circle(120, 15).getElementPath(w, h).toSubpathPolygons().size(), 2);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 120);

    for (double hole : { 120.0, 130.0, 0.0 }) {
        const QPainterPath path = circle(120, hole).getElementPath(w, h);
        EXPECT_EQ(path.toSubpathPolygons().size(), 1) << hole;
        EXPECT_TRUE(fill(circle(120, hole)).at(60, 60)) << hole;
    }
    // A card with a hole, and one whose hole is wider than its short side.
    EXPECT_FALSE(fill(rectangle(85, 55, 0, 0, 20)).at(42.5, 27.5));
    EXPECT_TRUE(fill(rectangle(85, 55, 0, 0, 55)).at(42.5, 27.5));
}
