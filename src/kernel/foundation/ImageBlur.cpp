#include "kernel/foundation/ImageBlur.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// The widths of three box blurs that together approximate a Gaussian of
// standard deviation sigma.
std::vector<int> boxWidths(double sigma)
{
    constexpr int n = 3;
    const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = std::round((12.0 * sigma * sigma - n * lower * lower - 4.0 * n * lower - 3.0 * n)
        / (-4.0 * lower - 4.0));
    std::vector<int> widths;
    for (int i = 0; i < n; ++i)
        widths.push_back(i < m ? lower : upper);
    return widths;
}

// One running-sum box pass of the given radius along rows (step 1) or
// columns (step = width); outside the plane counts as empty.
void boxPass(const std::vector<float>& in, std::vector<float>& out, int width, int height, int radius, bool rows)
{
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const size_t step = rows ? 1 : size_t(width);
    const float scale = 1.0f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        const size_t base = rows ? size_t(line) * size_t(width) : size_t(line);
        float sum = 0.0f;
        for (int i = 0; i <= std::min(radius, length - 1); ++i)
            sum += in[base + size_t(i) * step];
        for (int i = 0; i < length; ++i) {
            out[base + size_t(i) * step] = sum * scale;
            const int add = i + radius + 1;
            const int remove = i - radius;
            if (add < length)
                sum += in[base + size_t(add) * step];
            if (remove >= 0)
                sum -= in[base + size_t(remove) * step];
        }
    }
}

} // namespace

void colourisedBlur(QImage& image, const QRect& area, double radius, const QColor& colour)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const QRect part = area.intersected(image.rect());
    if (part.isEmpty())
        return;
    const int w = part.width();
    const int h = part.height();
    std::vector<float> plane;
    std::vector<float> scratch;
    try {
        plane.resize(size_t(w) * size_t(h));
        scratch.resize(plane.size());
    } catch (const std::bad_alloc&) {
        // Without room to blur there is no silhouette to show.
        for (int y = 0; y < h; ++y)
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(part.y() + y)) + part.x(), w, QRgb(0));
        return;
    }
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(part.y() + y)) + part.x();
        for (int x = 0; x < w; ++x)
            plane[size_t(y) * size_t(w) + size_t(x)] = float(qAlpha(line[x])) / 255.0f;
    }
    const double sigma = std::isfinite(radius) ? std::max(0.0, radius) / 2.0 : 0.0;
    if (sigma >= 0.5) {
        for (int width : boxWidths(sigma)) {
            const int r = (width - 1) / 2;
            boxPass(plane, scratch, w, h, r, true);
            boxPass(scratch, plane, w, h, r, false);
        }
    }
    const QColor c = colour.toRgb();
    const float alpha = float(c.alphaF());
    const float red = float(c.redF());
    const float green = float(c.greenF());
    const float blue = float(c.blueF());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(part.y() + y)) + part.x();
        for (int x = 0; x < w; ++x) {
            const float a = std::clamp(plane[size_t(y) * size_t(w) + size_t(x)] * alpha, 0.0f, 1.0f);
            line[x] = qRgba(int(std::lround(red * a * 255.0f)), int(std::lround(green * a * 255.0f)),
                int(std::lround(blue * a * 255.0f)), int(std::lround(a * 255.0f)));
        }
    }
}
