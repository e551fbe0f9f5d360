// The drawing memo: a redraw through it gives the pixels a direct drawing
// gives, whether it writes the kept result or draws again, and the region it
// keeps holds every pixel a figure's fill, outline and miters reach.
#include "kernel/foundation/DrawingMemo.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSide = 160;

// Premultiplied noise, a quarter of it opaque: any blending that differs
// from the direct drawing's shows at some pixel.
QImage noise(quint32 seed)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(seed);
    for (int y = 0; y < kSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            const int a = random.bounded(4) == 0 ? 255 : random.bounded(256);
            line[x] = qRgba(random.bounded(a + 1), random.bounded(a + 1), random.bounded(a + 1), a);
        }
    }
    return image;
}

struct Case {
    const char* name;
    QPainterPath path;
    QTransform device;
    std::optional<QBrush> fill;
    std::optional<QPen> stroke;
};

QPen pen(double width, const QColor& colour, double miterLimit = 12.5)
{
    QPen p(colour);
    p.setWidthF(width);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    p.setMiterLimit(miterLimit);
    return p;
}

// Draws the case onto the image, through the memo when one is given.
void drawCase(QImage& image, const Case& c, DrawingMemo* memo)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(c.device);
    const DrawingMemo::Figure figure { c.path, QTransform::fromTranslate(3.25, 2.5), c.fill, c.stroke };
    const auto paint = [&] {
        painter.save();
        painter.setTransform(figure.local, true);
        if (figure.fill)
            painter.fillPath(figure.path, *figure.fill);
        if (figure.stroke)
            painter.strokePath(figure.path, *figure.stroke);
        painter.restore();
    };
    if (memo)
        memo->draw(&painter, figure, paint);
    else
        paint();
}

std::vector<Case> cases()
{
    QPainterPath box;
    box.addRect(20.0, 30.0, 90.7, 18.2);
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(15.3, 12.1, 70.0, 44.6));
    // A sliver whose miter at the sharp tip reaches far past its points.
    QPainterPath sliver;
    sliver.moveTo(30, 60);
    sliver.lineTo(120, 64);
    sliver.lineTo(30, 68);
    sliver.closeSubpath();
    QTransform turned;
    turned.translate(40, -10);
    turned.rotate(17);
    return {
        { "a box filled and outlined at 100 %", box, {}, QBrush(QColor(40, 90, 200)), pen(1.0, Qt::black) },
        { "a box between pixels with a translucent outline", box, QTransform::fromTranslate(0.37, 0.81),
            QBrush(QColor(200, 90, 40)), pen(1.0, QColor(0, 0, 0, 120)) },
        { "a box zoomed in", box, QTransform::fromScale(1.5, 1.5), QBrush(QColor(20, 160, 60)), pen(1.0, Qt::red) },
        { "a turned ellipse outlined only", ellipse, turned, std::nullopt, pen(2.5, QColor(10, 10, 90)) },
        { "a hairline box", box, QTransform::fromScale(0.75, 0.75), std::nullopt, pen(0.0, Qt::darkGreen) },
        { "a sliver's long miter", sliver, {}, QBrush(QColor(250, 200, 30)), pen(3.0, Qt::black, 30.0) },
    };
}

} // namespace

TEST(DrawingMemo, RedrawsGiveTheDirectDrawingsPixels)
{
    for (const Case& c : cases()) {
        DrawingMemo memo;
        const QImage background = noise(1);
        QImage direct = background;
        drawCase(direct, c, nullptr);

        QImage first = background;
        drawCase(first, c, &memo);
        EXPECT_EQ(first, direct) << c.name << ", first drawing";
        ASSERT_TRUE(memo.holdsResult()) << c.name;

        QImage again = background;
        drawCase(again, c, &memo);
        EXPECT_EQ(again, direct) << c.name << ", written back";

        // Other pixels under the figure: drawn again, and kept for them.
        const QImage other = noise(2);
        QImage otherDirect = other;
        drawCase(otherDirect, c, nullptr);
        QImage otherMemo = other;
        drawCase(otherMemo, c, &memo);
        EXPECT_EQ(otherMemo, otherDirect) << c.name << ", other pixels beneath";
        QImage otherAgain = other;
        drawCase(otherAgain, c, &memo);
        EXPECT_EQ(otherAgain, otherDirect) << c.name << ", other pixels written back";
    }
}

// Every pixel the drawing changes on any background lies in the region the
// memo keeps.
TEST(DrawingMemo, TheKeptRegionHoldsEveryPixelTheDrawingReaches)
{
    for (const Case& c : cases()) {
        QImage clear(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        QImage drawn = clear;
        drawCase(drawn, c, nullptr);
        const QRect region = DrawingMemo::reach(
            { c.path, QTransform::fromTranslate(3.25, 2.5), c.fill, c.stroke }, c.device, clear.rect());
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (drawn.pixel(x, y) != 0) {
                    ASSERT_TRUE(region.contains(x, y)) << c.name << " reaches " << x << ", " << y;
                }
    }
}

TEST(DrawingMemo, ClippedOrTranslucentPaintersDrawDirectly)
{
    const Case c = cases().front();
    DrawingMemo memo;
    QImage image = noise(3);
    {
        QPainter painter(&image);
        painter.setClipRect(QRect(0, 0, 60, 60));
        memo.draw(&painter, { c.path, {}, c.fill, c.stroke }, [&] { painter.fillPath(c.path, *c.fill); });
    }
    EXPECT_FALSE(memo.holdsResult());
    {
        QPainter painter(&image);
        painter.setOpacity(0.5);
        memo.draw(&painter, { c.path, {}, c.fill, c.stroke }, [&] { painter.fillPath(c.path, *c.fill); });
    }
    EXPECT_FALSE(memo.holdsResult());
}

// All memos together keep no more than their budget; past it a figure is
// drawn directly (the same pixels) and its memo stays empty; what memos
// free when they go or draw elsewhere is counted back.
TEST(DrawingMemo, AllMemosTogetherKeepNoMoreThanTheirBudget)
{
    const qint64 keptBefore = DrawingMemo::keptBytes();
    QPainterPath square;
    square.addRect(0.0, 0.0, 100.0, 100.0);
    const QBrush fill(QColor(30, 120, 220));
    // Each memo keeps two copies of about 104 × 104 pixels.
    const qint64 perMemo = 2 * 104 * 104 * 4;
    const int count = int(DrawingMemo::kMaxKeptBytes / perMemo) + 40;
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    std::vector<std::unique_ptr<DrawingMemo>> memos;
    int empty = 0;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < count; ++i) {
            memos.push_back(std::make_unique<DrawingMemo>());
            const QTransform at = QTransform::fromTranslate(50 + i % 3, 50 + i % 5);
            memos.back()->draw(&painter, { square, at, fill, std::nullopt }, [&] {
                painter.save();
                painter.setTransform(at, true);
                painter.fillPath(square, fill);
                painter.restore();
            });
            empty += !memos.back()->holdsResult();
        }
    }
    EXPECT_LE(DrawingMemo::keptBytes(), DrawingMemo::kMaxKeptBytes);
    EXPECT_GE(empty, 40);
    EXPECT_LT(empty, count);
    memos.clear();
    EXPECT_EQ(DrawingMemo::keptBytes(), keptBefore);
}
