// The shadow blur gives the same bits as the plain three-box blur it
// stands for: each box pass a running sum along one row or column, summed,
// added and taken in the order of walking that line alone, and each
// channel rounded half away from zero.
#include "kernel/foundation/ImageBlur.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The plain blur, one line at a time, as the oracle.
std::vector<int> referenceBoxWidths(double sigma)
{
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3 + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const double m
        = std::round((12.0 * sigma * sigma - 3 * lower * lower - 4.0 * 3 * lower - 3.0 * 3) / (-4.0 * lower - 4.0));
    std::vector<int> widths;
    for (int i = 0; i < 3; ++i)
        widths.push_back(i < m ? lower : lower + 2);
    return widths;
}

// One box pass along each line of `count` values, `stride` apart, the
// lines `step` apart.
void referenceLines(const std::vector<float>& in, std::vector<float>& out, int lines, int count, int step, int stride,
    int radius)
{
    const float scale = 1.0f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        const auto at = [&](int i) { return size_t(line) * size_t(step) + size_t(i) * size_t(stride); };
        float sum = 0.0f;
        for (int i = 0; i <= std::min(radius, count - 1); ++i)
            sum += in[at(i)];
        for (int i = 0; i < count; ++i) {
            out[at(i)] = sum * scale;
            if (i + radius + 1 < count)
                sum += in[at(i + radius + 1)];
            if (i - radius >= 0)
                sum -= in[at(i - radius)];
        }
    }
}

void referenceBlur(QImage& image, const QRect& area, double radius, const QColor& colour)
{
    const QRect part = area.intersected(image.rect());
    const int w = part.width();
    const int h = part.height();
    std::vector<float> plane(size_t(w) * size_t(h));
    std::vector<float> scratch(plane.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            plane[size_t(y) * size_t(w) + size_t(x)] = float(qAlpha(image.pixel(part.x() + x, part.y() + y))) / 255.0f;
    const double sigma = std::max(0.0, radius) / 2.0;
    if (sigma >= 0.5) {
        for (int width : referenceBoxWidths(sigma)) {
            const int r = (width - 1) / 2;
            referenceLines(plane, scratch, h, w, w, 1, r);
            referenceLines(scratch, plane, w, h, 1, w, r);
        }
    }
    const QColor c = colour.toRgb();
    const auto channel = [](float v) { return v > 0.0f ? int(std::lround(double(v))) : 0; };
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(part.y() + y)) + part.x();
        for (int x = 0; x < w; ++x) {
            const float a = std::clamp(plane[size_t(y) * size_t(w) + size_t(x)] * float(c.alphaF()), 0.0f, 1.0f);
            line[x] = qRgba(channel(float(c.redF()) * a * 255.0f), channel(float(c.greenF()) * a * 255.0f),
                channel(float(c.blueF()) * a * 255.0f), channel(a * 255.0f));
        }
    }
}

// A disc's silhouette with its hole, as the canvas draws a disc's shadow.
QImage discSilhouette(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(14.3, 14.3, -14.3, -14.3);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(disc);
    path.addEllipse(disc.center(), disc.width() / 6, disc.height() / 6);
    p.fillPath(path, Qt::black);
    return image;
}

// Coverage of every value at random, with runs of empty and full lines.
QImage noise(QSize size, unsigned seed)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    std::mt19937 random(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int a = y % 7 == 3 ? 0 : y % 7 == 5 ? 255 : int(random() % 256);
            image.setPixel(x, y, qRgba(a / 3, a / 2, a, a));
        }
    return image;
}

} // namespace

TEST(ImageBlur, SameBitsAsThePlainBoxBlurForEveryShapeSizeAndColour)
{
    struct Case {
        const char* name;
        QImage image;
        QRect area;
        double radius;
        QColor colour;
    };
    const Case cases[] = {
        { "canvas disc shadow", discSilhouette(QSize(371, 371)), QRect(0, 0, 371, 371), 6.0, Qt::black },
        { "wide sheet, odd sizes", discSilhouette(QSize(503, 97)), QRect(0, 0, 503, 97), 6.0, Qt::black },
        { "noise in a grey shade", noise(QSize(37, 29), 1), QRect(0, 0, 37, 29), 6.0, QColor(40, 80, 120, 200) },
        { "part of the image", noise(QSize(64, 48), 2), QRect(5, 3, 41, 33), 9.5, QColor(255, 0, 0) },
        { "radius wider than the image", noise(QSize(9, 5), 3), QRect(0, 0, 9, 5), 30.0, Qt::black },
        { "one pixel line", noise(QSize(23, 1), 4), QRect(0, 0, 23, 1), 4.0, QColor(0, 0, 0, 128) },
        { "one pixel column", noise(QSize(1, 19), 5), QRect(0, 0, 1, 19), 4.0, Qt::black },
        { "too small to blur", noise(QSize(6, 6), 6), QRect(0, 0, 6, 6), 0.5, Qt::white },
        { "area past the edge", noise(QSize(20, 20), 7), QRect(12, -4, 30, 30), 3.0, QColor(10, 200, 30, 250) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected = c.image.copy();
        referenceBlur(expected, c.area, c.radius, c.colour);
        QImage actual = c.image.copy();
        colourisedBlur(actual, c.area, c.radius, c.colour);
        ASSERT_EQ(actual.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                differing += actual.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(ImageBlur, LeavesOtherFormatsAndEmptyAreasAlone)
{
    QImage straight = noise(QSize(10, 10), 8).convertToFormat(QImage::Format_ARGB32);
    const QImage before = straight.copy();
    colourisedBlur(straight, straight.rect(), 4.0, Qt::black);
    EXPECT_EQ(straight, before);
    QImage premultiplied = noise(QSize(10, 10), 9);
    const QImage unchanged = premultiplied.copy();
    colourisedBlur(premultiplied, QRect(20, 20, 5, 5), 4.0, Qt::black);
    EXPECT_EQ(premultiplied, unchanged);
}
