/*
 * Checks how a CDDColor holds, copies, compares and paints with a QColor that may be absent. The
 * tests read the state back through getData(), whose null result means no colour, distinct from
 * the opaque white of a default object. Assignment is expected to give each object its own QColor,
 * so changing one leaves the other alone. The last test follows a colour through set() into a
 * painter's pen and brush, then into image pixels.
 */
#include "kernel/foundation/CDDColor.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(CDDColor, DefaultsAndCalibratedComponents)
{
    const CDDColor white;
    // Stops the test on null, since the next check dereferences the pointer.
    ASSERT_NE(white.getData(), nullptr);
    EXPECT_EQ(*white.getData(), QColor::fromRgbF(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(white.getOpacity(), 1.0f);

    const CDDColor c(0.25f, 0.5f, 0.75f, 0.5f);
    EXPECT_EQ(*c.getData(), QColor::fromRgbF(0.25f, 0.5f, 0.75f, 0.5f));
    // QColor holds 16-bit components: 0.5 comes back as 32768/65535.
    EXPECT_NEAR(c.getOpacity(), 0.5f, 1.0 / 65535);

    // Components outside 0..1 are taken as the nearest bound.
    const CDDColor clamped(2.0f, -1.0f, 0.5f, 1.5f);
    EXPECT_EQ(*clamped.getData(), QColor::fromRgbF(1.0f, 0.0f, 0.5f, 1.0f));

    EXPECT_EQ(*CDDColor::propertyLockedLayoutGuidelineColor().getData(), QColor::fromRgbF(0, 0, 1, 1));
    EXPECT_EQ(CDDColor::propertyUnlockedLayoutGuidelineColor(), CDDColor::propertyLockedLayoutGuidelineColor());
}

TEST(CDDColor, AssignmentCopiesAndSelfAssignmentKeeps)
{
    CDDColor a(0.1f, 0.2f, 0.3f, 1.0f);
    const QColor before = *a.getData();
    CDDColor& alias = a;
    a = alias;
    EXPECT_EQ(*a.getData(), before);
    a.setData(a.getData()); // its own colour: nothing happens
    EXPECT_EQ(*a.getData(), before);

    CDDColor b;
    b = a;
    EXPECT_EQ(a, b);
    EXPECT_NE(a.getData(), b.getData()); // each holds its own copy
    b.setOpacity(0.25f);
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(a.getOpacity(), 1.0f);
    // rgb() leaves out alpha, so this shows that setOpacity(0.25f) kept red, green and blue.
    EXPECT_EQ(b.getData()->rgb(), a.getData()->rgb());

    CDDColor c;
    c.copy(nullptr);
    EXPECT_EQ(c, CDDColor());
    c.copy(&a);
    EXPECT_EQ(c, a);

    const QColor red(Qt::red);
    c.setData(&red);
    EXPECT_EQ(*c.getData(), red);
    c.setRGBA(0, 1, 0, 1);
    EXPECT_EQ(*c.getData(), QColor::fromRgbF(0, 1, 0, 1));
}

TEST(CDDColor, NoColourAtAll)
{
    CDDColor none;
    none.setData(nullptr);
    EXPECT_EQ(none.getData(), nullptr);
    EXPECT_FLOAT_EQ(none.getOpacity(), 0.0f);
    // Setting an opacity must not create a colour where there is none.
    none.setOpacity(0.5f);
    EXPECT_EQ(none.getData(), nullptr);
    // The cast picks the constructor taking a QColor pointer; its null gives the same state as
    // setData(nullptr).
    EXPECT_EQ(none, CDDColor(static_cast<const QColor*>(nullptr)));
    EXPECT_NE(none, CDDColor());

    CDDColor white;
    white = none;
    EXPECT_EQ(white.getData(), nullptr);

    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setBrush(Qt::red);
    none.set(&painter); // draws nothing and changes nothing
    none.set(nullptr);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::red));
}

TEST(CDDColor, SetMakesItTheStrokeAndFillColour)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPen pen(Qt::black);
    pen.setWidthF(3.0);
    painter.setPen(pen);

    const CDDColor blue(0, 0, 1, 1);
    blue.set(&painter);
    EXPECT_EQ(painter.pen().color(), QColor::fromRgbF(0, 0, 1, 1));
    EXPECT_DOUBLE_EQ(painter.pen().widthF(), 3.0); // the rest of the pen stays
    EXPECT_EQ(painter.brush().color(), QColor::fromRgbF(0, 0, 1, 1));

    // Without a pen, drawRect paints only the brush, so the pixels test the fill colour alone.
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(5, 5, 10, 10));
    painter.end();
    // The rectangle spans 5 to 15 on both axes: (10, 10) is filled, while (1, 1) keeps the white
    // background.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 255, 255));
}
