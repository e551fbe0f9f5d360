// The masks: hard-edged outlines painted with antialiasing, soft ones
// computed pixel by pixel from a distance and a smooth step.
#include "MaskLibrary.h"

#include "ContentFiles.h"
#include "LibraryFolders.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kThumbnailQuality = 90;

// Rises from 0 at edge0 to 1 at edge1 and is flat at both ends, so a ramp joins its surroundings
// without a visible crease. With edges -6 and 6, x = 0 gives 0.5 and x = 3 gives about 0.84. The
// edges must differ, since their difference is the divisor.
double smoothStep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// White paths on black, painted on a colour picture and made grey.
QImage paintedMask(const std::function<QPainterPath(double side)>& outline)
{
    const int side = MaskLibrary::maskSide;
    QImage canvas(side, side, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(outline(side));
    painter.end();
    // Pixels the outline only partly covers were antialiased to a grey, and the conversion keeps
    // them as intermediate mask values.
    return canvas.convertToFormat(QImage::Format_Grayscale8);
}

// Every pixel's grey (0 to 1) from its centre's position.
QImage computedMask(const std::function<double(double x, double y, double side)>& grey)
{
    const int side = MaskLibrary::maskSide;
    QImage mask(side, side, QImage::Format_Grayscale8);
    for (int y = 0; y < side; ++y) {
        // Each row is fetched through scanLine because QImage pads rows to a multiple of four
        // bytes. The callback runs for every pixel, a million times at side 1000, and its result
        // is clamped before rounding, so 0.5 becomes 128.
        uchar* line = mask.scanLine(y);
        for (int x = 0; x < side; ++x)
            line[x] = uchar(std::lround(255 * std::clamp(grey(x + 0.5, y + 0.5, side), 0.0, 1.0)));
    }
    return mask;
}

// Places ten corners 36 degrees apart, outer and inner in turn, starting at the top because y
// grows downwards. The centre sits 4% low since a five-pointed star reaches further up than down:
// at side 1000 it spans y from 40 to about 945.
QPainterPath starOutline(double side)
{
    QPainterPath path;
    const double c = side / 2;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? side * 0.2 : side * 0.5;
        const double angle = -kPi / 2 + i * kPi / 5;
        const QPointF p(c + radius * std::cos(angle), c + 0.04 * side + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Laid out on a grid of 100 units that s scales to the side. The path runs from the tip up the
// left half to the notch at (50, 18), then back down the right half, whose points mirror the left
// ones as 100 - x. Change both halves together to keep it symmetrical.
QPainterPath heartOutline(double side)
{
    const double s = side / 100;
    QPainterPath path;
    path.moveTo(50 * s, 95 * s);
    path.cubicTo(20 * s, 72 * s, 0, 52 * s, 0, 30 * s);
    path.cubicTo(0, 12 * s, 13 * s, 2 * s, 27 * s, 2 * s);
    path.cubicTo(38 * s, 2 * s, 46 * s, 9 * s, 50 * s, 18 * s);
    path.cubicTo(54 * s, 9 * s, 62 * s, 2 * s, 73 * s, 2 * s);
    path.cubicTo(87 * s, 2 * s, 100 * s, 12 * s, 100 * s, 30 * s);
    path.cubicTo(100 * s, 52 * s, 80 * s, 72 * s, 50 * s, 95 * s);
    path.closeSubpath();
    return path;
}

// A ragged offset per position along an edge, the same on every run.
std::vector<double> raggedEdge(unsigned seed, int length)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-1.0, 1.0);
    std::vector<double> raw(static_cast<size_t>(length));
    for (double& v : raw)
        v = jitter(random);
    // Smoothed twice over a short window, then given a slow wave.
    for (int pass = 0; pass < 2; ++pass) {
        // The averages go into a second buffer so that every one reads values from before this
        // pass. Near the ends the window shrinks and n counts what is left: index 0 averages 7
        // values instead of 13.
        std::vector<double> smooth(raw.size());
        for (int i = 0; i < length; ++i) {
            double sum = 0;
            int n = 0;
            for (int k = -6; k <= 6; ++k) {
                if (i + k >= 0 && i + k < length) {
                    sum += raw[size_t(i + k)];
                    ++n;
                }
            }
            smooth[size_t(i)] = sum / n;
        }
        raw.swap(smooth);
    }
    // Averages of values within -1 to 1 stay within it, so an offset is at most 40 + 14 = 54
    // pixels either way. The wave repeats about every 203 pixels, and the seed shifts its phase so
    // that the four edges differ.
    for (int i = 0; i < length; ++i)
        raw[size_t(i)] = 40 * raw[size_t(i)] + 14 * std::sin(i * 0.031 + seed);
    return raw;
}

QImage brushEdgeMask()
{
    const int side = MaskLibrary::maskSide;
    const std::vector<double> top = raggedEdge(11, side), bottom = raggedEdge(23, side);
    const std::vector<double> left = raggedEdge(37, side), right = raggedEdge(53, side);
    // Larger than the greatest offset of 54, so the ragged edge stays between 36 and 144 pixels
    // from the border and is never cut off by it.
    constexpr double inset = 90;
    return computedMask([&](double x, double y, double s) {
        const size_t ix = size_t(std::min(int(x), side - 1));
        const size_t iy = size_t(std::min(int(y), side - 1));
        // The distance to the nearest of the four displaced edges, positive inside all of them.
        // Taking the minimum lets the closest edge decide, also in the corners, and the step below
        // turns it into a ramp 12 pixels wide.
        const double distance = std::min({ y - inset - top[ix], s - inset - y - bottom[ix], x - inset - left[iy],
            s - inset - x - right[iy] });
        return smoothStep(-6, 6, distance);
    });
}

} // namespace

// Each name needs a matching branch in drawMask, and it also becomes the file name of both the
// mask and its thumbnail.
QStringList MaskLibrary::maskNames()
{
    return { QStringLiteral("Ellipse"), QStringLiteral("Rounded Rectangle"), QStringLiteral("Star"),
        QStringLiteral("Heart"), QStringLiteral("Soft Ellipse"), QStringLiteral("Soft Rectangle"),
        QStringLiteral("Vignette"), QStringLiteral("Brush Edge") };
}

QImage MaskLibrary::drawMask(const QString& name)
{
    if (name == QLatin1String("Ellipse"))
        return paintedMask([](double side) {
            QPainterPath path;
            path.addEllipse(QRectF(0, 0, side, side));
            return path;
        });
    if (name == QLatin1String("Rounded Rectangle"))
        return paintedMask([](double side) {
            QPainterPath path;
            path.addRoundedRect(QRectF(0, 0, side, side), side * 0.15, side * 0.15);
            return path;
        });
    if (name == QLatin1String("Star"))
        return paintedMask(starOutline);
    if (name == QLatin1String("Heart"))
        return paintedMask(heartOutline);
    if (name == QLatin1String("Soft Ellipse"))
        return computedMask([](double x, double y, double side) {
            // Coordinates are mapped to -1 to 1, so r is 1 at the middle of each side: the ellipse
            // fades to black exactly there, and the corners lie beyond it.
            const double r = std::hypot(x / side * 2 - 1, y / side * 2 - 1);
            return 1 - smoothStep(0.55, 1.0, r);
        });
    if (name == QLatin1String("Soft Rectangle"))
        return computedMask([](double x, double y, double side) {
            const double ramp = side * 0.15;
            // Multiplying the four ramps makes the corners fade faster than the sides: 75 pixels
            // from one side at side 1000 gives 0.5, but 75 pixels from two sides gives 0.25.
            return smoothStep(0.0, ramp, x) * smoothStep(0.0, ramp, side - x) * smoothStep(0.0, ramp, y)
                * smoothStep(0.0, ramp, side - y);
        });
    if (name == QLatin1String("Vignette"))
        return computedMask([](double x, double y, double side) {
            // Dividing by the square root of 2 puts r = 1 in the corners rather than at the sides.
            // With the factor 0.9 even a corner keeps a tenth of the picture.
            const double r = std::hypot(x / side * 2 - 1, y / side * 2 - 1) / std::sqrt(2.0);
            return 1 - 0.9 * smoothStep(0.3, 1.0, r);
        });
    if (name == QLatin1String("Brush Edge"))
        return brushEdgeMask();
    return {};
}

bool MaskLibrary::write(ContentFiles& files)
{
    const QString masks = LibraryFolders::relative(LibraryFolders::masks());
    const QString thumbnails = LibraryFolders::relative(LibraryFolders::maskThumbnails());
    for (const QString& name : maskNames()) {
        const QImage mask = drawMask(name);
        const QImage thumbnail
            = mask.scaled(thumbnailSide, thumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The first failed write ends the run; masks written before it are not removed here.
        if (!files.writeImage(masks + QLatin1Char('/') + name + QStringLiteral(".png"), mask, "PNG")
            || !files.writeImage(
                thumbnails + QLatin1Char('/') + name + QStringLiteral(".jpg"), thumbnail, "JPG", kThumbnailQuality))
            return false;
    }
    return true;
}
