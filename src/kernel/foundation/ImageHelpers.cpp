/*
 * Draws an image over a blurred grey silhouette of itself. The image's alpha channel is copied
 * into a float plane enlarged by the blur margin on each side, and a Gaussian kernel runs over
 * that plane once along the rows and once along the columns. The blurred plane then becomes the
 * opacity of an evenly grey bitmap, onto which the original image is painted. No state is kept
 * between calls.
 */
#include "kernel/foundation/ImageHelpers.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace {

// Beyond this a QImage cannot be made.
constexpr int kMaxSide = 32767;

// A Gaussian kernel for a shadow of the blur radius (the radius covers
// about two standard deviations).
std::vector<float> blurKernel(float blur)
{
    // A blur of 8 gives sigma 4 and radius 12, so 25 weights with the largest in the middle.
    const float sigma = blur / 2.0f;
    // The exponent below divides by sigma squared, so a sigma at or near zero must not reach it.
    // The single weight 1 makes both passes return the plane unchanged.
    if (sigma < 0.01f)
        return {1.0f};
    const int radius = int(std::ceil(3.0f * sigma));
    std::vector<float> kernel(size_t(2 * radius + 1));
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) {
        const float w = std::exp(-float(i * i) / (2.0f * sigma * sigma));
        kernel[size_t(i + radius)] = w;
        sum += w;
    }
    // Weights that add up to 1 keep a fully covered area at opacity 1 instead of brightening or
    // dimming it.
    for (float& w : kernel)
        w /= sum;
    return kernel;
}

// One pass of the separable blur over a plane of alpha values.
std::vector<float> blurPass(const std::vector<float>& plane, int width, int height, const std::vector<float>& kernel,
                            bool horizontal)
{
    const int radius = int(kernel.size() / 2);
    std::vector<float> out(plane.size(), 0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                const int sx = horizontal ? x + k : x;
                const int sy = horizontal ? y : y + k;
                // Samples beyond the plane count as transparent, and the remaining weights are not
                // scaled up to make up for them.
                if (sx >= 0 && sx < width && sy >= 0 && sy < height)
                    sum += plane[size_t(sy) * size_t(width) + size_t(sx)] * kernel[size_t(k + radius)];
            }
            out[size_t(y) * size_t(width) + size_t(x)] = sum;
        }
    }
    return out;
}

} // namespace

QImage imageWithShadow(const QImage& image, float blur)
{
    if (image.isNull() || !std::isfinite(blur) || blur < 0.0f)
        return {};
    const int margin = int(std::ceil(blur));
    if (image.width() > kMaxSide - 2 * margin || image.height() > kMaxSide - 2 * margin)
        return {};
    const int width = image.width() + 2 * margin;
    const int height = image.height() + 2 * margin;

    // The image's coverage at its place, blurred.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<float> alpha(size_t(width) * size_t(height), 0.0f);
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            alpha[size_t(y + margin) * size_t(width) + size_t(x + margin)] = float(qAlpha(line[x])) / 255.0f;
    }
    const std::vector<float> kernel = blurKernel(blur);
    // Two one-dimensional passes give the same result as a square kernel at far less cost: with
    // radius 12, 50 samples per pixel instead of 625. The second pass needs the complete output of
    // the first.
    alpha = blurPass(blurPass(alpha, width, height, kernel, true), width, height, kernel, false);

    QImage result(width, height, QImage::Format_ARGB32);
    if (result.isNull())
        return {};
    // 25.5 rounds up to 26.
    const int grey = qRound(0.1 * 255.0);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = qBound(0, qRound(alpha[size_t(y) * size_t(width) + size_t(x)] * 255.0f), 255);
            line[x] = qRgba(grey, grey, grey, a);
        }
    }
    // The pixels above are written with plain colour values, so the conversion to premultiplied
    // form has to follow the loop and precede the painting.
    result = result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    painter.drawImage(QPointF(margin, margin), image);
    painter.end();
    return result;
}
