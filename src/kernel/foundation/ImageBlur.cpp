// The drop shadow's soft silhouette: three running-sum box blurs of an
// image's coverage, coloured.
#include "kernel/foundation/ImageBlur.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <memory>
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

// Four floats, added lane by lane: each lane's sums are the ones a scalar
// loop would make, in the same order.
typedef float Lanes __attribute__((vector_size(16)));
constexpr int kLanes = 4;

Lanes loadLanes(const float* p)
{
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void storeLanes(float* p, Lanes v)
{
    std::memcpy(p, &v, sizeof v);
}

// sums += in (or -= in) over `width` values.
void addLine(float* __restrict sums, const float* __restrict in, int width, bool add)
{
    int x = 0;
    for (; x + kLanes <= width; x += kLanes) {
        const Lanes s = loadLanes(sums + x);
        const Lanes v = loadLanes(in + x);
        storeLanes(sums + x, add ? s + v : s - v);
    }
    for (; x < width; ++x)
        sums[x] = add ? sums[x] + in[x] : sums[x] - in[x];
}

// out = sums · scale over `width` values.
void scaleLine(float* __restrict out, const float* __restrict sums, int width, float scale)
{
    int x = 0;
    const Lanes factor = { scale, scale, scale, scale };
    for (; x + kLanes <= width; x += kLanes)
        storeLanes(out + x, loadLanes(sums + x) * factor);
    for (; x < width; ++x)
        out[x] = sums[x] * scale;
}

// The running-sum box pass along one row: the sum, added and taken in the
// order of walking the row.
void boxRow(const float* source, float* target, int width, int radius, float scale)
{
    float sum = 0.0f;
    for (int i = 0; i <= std::min(radius, width - 1); ++i)
        sum += source[i];
    for (int i = 0; i < width; ++i) {
        target[i] = sum * scale;
        if (i + radius + 1 < width)
            sum += source[i + radius + 1];
        if (i - radius >= 0)
            sum -= source[i - radius];
    }
}

// Four rows at once, one a lane.
constexpr int kRowBlock = kLanes;

// The values of the four rows at column i.
Lanes columnOf(const float* const rows[kRowBlock], int i)
{
    return Lanes { rows[0][i], rows[1][i], rows[2][i], rows[3][i] };
}

// Four vectors of four turned: lane k of vector j becomes lane j of
// vector k.
void turn(Lanes v[kLanes])
{
    const Lanes low01 = __builtin_shufflevector(v[0], v[1], 0, 4, 1, 5);
    const Lanes high01 = __builtin_shufflevector(v[0], v[1], 2, 6, 3, 7);
    const Lanes low23 = __builtin_shufflevector(v[2], v[3], 0, 4, 1, 5);
    const Lanes high23 = __builtin_shufflevector(v[2], v[3], 2, 6, 3, 7);
    v[0] = __builtin_shufflevector(low01, low23, 0, 1, 4, 5);
    v[1] = __builtin_shufflevector(low01, low23, 2, 3, 6, 7);
    v[2] = __builtin_shufflevector(high01, high23, 0, 1, 4, 5);
    v[3] = __builtin_shufflevector(high01, high23, 2, 3, 6, 7);
}

// The columns i to i + 3 of the four rows, one vector a column.
void columnsOf(const float* const rows[kRowBlock], int i, Lanes columns[kLanes])
{
    for (int r = 0; r < kRowBlock; ++r)
        columns[r] = loadLanes(rows[r] + i);
    turn(columns);
}

// The running-sum box pass along the four rows from `first` on, each
// row's sum in a lane of its own: every lane adds and takes what, and in
// the order, the row alone would. Where a column adds and takes a value
// both, four columns are read and written at once.
void boxFourRows(const float* in, float* out, int width, int first, int radius, float scale)
{
    const float* source[kRowBlock];
    float* target[kRowBlock];
    for (int r = 0; r < kRowBlock; ++r) {
        source[r] = in + size_t(first + r) * size_t(width);
        target[r] = out + size_t(first + r) * size_t(width);
    }
    const Lanes factor = { scale, scale, scale, scale };
    Lanes sum = {};
    for (int i = 0; i <= std::min(radius, width - 1); ++i)
        sum += columnOf(source, i);
    const auto step = [&](int i) {
        const Lanes value = sum * factor;
        for (int r = 0; r < kRowBlock; ++r)
            target[r][i] = value[r];
        if (i + radius + 1 < width)
            sum += columnOf(source, i + radius + 1);
        if (i - radius >= 0)
            sum -= columnOf(source, i - radius);
    };
    int i = 0;
    for (; i < std::min(radius, width); ++i)
        step(i);
    // Here on every column takes a value; up to the last one that adds.
    for (; i + kLanes - 1 <= width - radius - 2; i += kLanes) {
        Lanes added[kLanes];
        Lanes taken[kLanes];
        Lanes values[kLanes];
        columnsOf(source, i + radius + 1, added);
        columnsOf(source, i - radius, taken);
        for (int k = 0; k < kLanes; ++k) {
            values[k] = sum * factor;
            sum += added[k];
            sum -= taken[k];
        }
        turn(values);
        for (int r = 0; r < kRowBlock; ++r)
            storeLanes(target[r] + i, values[r]);
    }
    for (; i < width; ++i)
        step(i);
}

// One running-sum box pass of the given radius along rows or along
// columns; outside the plane counts as empty. The columns are summed all at
// once, a row of running sums moving down the plane, so that the pass reads
// the plane in memory order; each column's sums are the same as summing it
// alone.
void boxPass(const float* in, float* out, int width, int height, int radius, bool rows)
{
    const float scale = 1.0f / float(2 * radius + 1);
    if (rows) {
        int line = 0;
        for (; line + kRowBlock <= height; line += kRowBlock)
            boxFourRows(in, out, width, line, radius, scale);
        for (; line < height; ++line)
            boxRow(in + size_t(line) * size_t(width), out + size_t(line) * size_t(width), width, radius, scale);
        return;
    }
    std::vector<float> sums(size_t(width), 0.0f);
    const auto row = [&](int y) { return in + size_t(y) * size_t(width); };
    for (int i = 0; i <= std::min(radius, height - 1); ++i)
        addLine(sums.data(), row(i), width, true);
    for (int i = 0; i < height; ++i) {
        scaleLine(out + size_t(i) * size_t(width), sums.data(), width, scale);
        const int add = i + radius + 1;
        const int remove = i - radius;
        if (add < height)
            addLine(sums.data(), row(add), width, true);
        if (remove >= 0)
            addLine(sums.data(), row(remove), width, false);
    }
}

// A channel value of 0 to 255 rounded half away from zero, as std::lround
// rounds it: a float plus one half is exact in double, and the truncation
// of a number that is not negative is its floor. (The library call costs
// more than the rest of the colouring.)
int roundedChannel(float v)
{
    return v > 0.0f ? int(double(v) + 0.5) : 0;
}

// One line of coverage in the colour. A black shadow's colour channels are
// zero whatever the coverage: only its alpha is worked out.
void colourLine(const float* coverage, QRgb* line, int width, const QColor& colour)
{
    const float alpha = float(colour.alphaF());
    const float red = float(colour.redF());
    const float green = float(colour.greenF());
    const float blue = float(colour.blueF());
    if (red == 0.0f && green == 0.0f && blue == 0.0f) {
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(0, 0, 0, roundedChannel(std::clamp(coverage[x] * alpha, 0.0f, 1.0f) * 255.0f));
        return;
    }
    for (int x = 0; x < width; ++x) {
        const float a = std::clamp(coverage[x] * alpha, 0.0f, 1.0f);
        line[x] = qRgba(roundedChannel(red * a * 255.0f), roundedChannel(green * a * 255.0f),
            roundedChannel(blue * a * 255.0f), roundedChannel(a * 255.0f));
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
    // Both planes are written whole before they are read: left unfilled.
    const size_t count = size_t(w) * size_t(h);
    const std::unique_ptr<float[]> plane(new (std::nothrow) float[count]);
    const std::unique_ptr<float[]> scratch(plane ? new (std::nothrow) float[count] : nullptr);
    if (!plane || !scratch) {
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
            boxPass(plane.get(), scratch.get(), w, h, r, true);
            boxPass(scratch.get(), plane.get(), w, h, r, false);
        }
    }
    const QColor c = colour.toRgb();
    for (int y = 0; y < h; ++y)
        colourLine(plane.get() + size_t(y) * size_t(w), reinterpret_cast<QRgb*>(image.scanLine(part.y() + y)) + part.x(),
            w, c);
}
