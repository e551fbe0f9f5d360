/*
 * Works out rectangles, wrap outlines and label size groups for turned objects. outliningRect goes
 * from a rect and an angle to the bounding box, and outlinedRect goes the other way, using
 * outliningRect to learn how the old rect sat in its box. Turning is done about a rect's centre
 * through one shared helper, with angles in radians. The size groups come from constant tables
 * whose row order getSizeGroupType depends on.
 */
#include "kernel/foundation/PlatformGeometry.h"

#include "kernel/foundation/FTGeometry.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MeasurementUnits.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Rotation by `angle` about c, built as the three successive transforms
// (translation to the origin, rotation, translation back).
QTransform rotationAbout(const QPointF& c, double angle)
{
    // QTransform puts each new step in front of the earlier ones, so a point meets the last call
    // first: it is moved by -c, turned, and moved back.
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotateRadians(angle);
    t.translate(-c.x(), -c.y());
    return t;
}

struct SizeGroupRow {
    int group;
    float limit; // millimetres
    float ratio;
};

// getSizeGroupType scans these rows, so they must stay sorted by limit and, within one limit, by
// rising ratio.
const SizeGroupRow kLabelGroups[] = {
    {1, 12.0f, 3.0f},     {2, 12.0f, 3.5f},     {3, 16.5f, 1.0f},     {3, 16.5f, 1.5f},     {4, 16.5f, 2.0f},
    {5, 16.5f, 2.5f},     {6, 16.5f, 3.0f},     {7, 16.5f, 4.0f},     {11, 25.4f, 1.0f},    {11, 25.4f, 2.0f},
    {12, 25.4f, 2.5f},    {13, 25.4f, 3.0f},    {14, 25.4f, 3.5f},    {15, 25.4f, 4.0f},    {16, 33.0f, 1.2f},
    {16, 33.0f, 1.5f},    {17, 33.0f, 2.0f},    {18, 33.0f, 2.5f},    {19, 33.0f, 3.0f},    {21, 50.8f, 1.0f},
    {21, 50.8f, 1.75f},   {22, 50.8f, 2.0f},    {23, 50.8f, 3.0f},    {24, 66.0f, 0.7f},    {24, 66.0f, 1.0f},
    {25, 66.0f, 1.25f},   {29, 88.0f, 1.0f},    {29, 88.0f, 1.43f},   {26, 120.0f, 0.5f},   {26, 120.0f, 0.75f},
    {27, 120.0f, 1.6f},   {28, 180.0f, 0.6f},   {28, 180.0f, 0.77f},  {30, 180.0f, 1.3f},   {30, 1000.0f, 1.0f},
};

const SizeGroupRow kEnvelopeGroups[] = {
    {51, 78.0f, 1.4f},  {52, 78.0f, 1.75f}, {53, 78.0f, 2.0f},  {54, 78.0f, 2.33f},  {55, 99.0f, 0.8f},
    {55, 99.0f, 1.0f},  {56, 99.0f, 1.28f}, {57, 99.0f, 1.5f},  {58, 99.0f, 2.0f},   {59, 99.0f, 2.3f},
    {60, 152.0f, 0.8f}, {60, 152.0f, 1.0f}, {61, 152.0f, 1.4f}, {62, 152.0f, 1.55f}, {62, 10000.0f, 1.55f},
};

const SizeGroupRow kPostcardGroups[] = {
    {81, 78.0f, 1.4f},
    {81, 10000.0f, 1.55f},
};

} // namespace

QList<NSRect> buildNearestSquares(const NSPoint& p, float size)
{
    QList<NSRect> squares;
    squares.reserve(8);
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0)
                continue;
            const float cx = p.x + float(i) * size;
            const float cy = p.y + float(j) * size;
            squares.append(NSRect{{cx - size / 2, cy - size / 2}, {size, size}});
        }
    }
    return squares;
}

NSRect outliningRect(const NSRect& rect, double angle)
{
    double whole = 0.0;
    // Only an exact multiple of pi has no fractional part here. The early return spares such rects
    // the rounding of a sine and cosine that are not quite 0 and 1.
    if (std::modf(angle / kPi, &whole) == 0.0)
        return rect;
    const QRectF r = toQRectF(rect);
    const QTransform t = rotationAbout(r.center(), angle);
    const QPointF corners[4] = {t.map(r.topLeft()), t.map(r.topRight()), t.map(r.bottomRight()),
                                t.map(r.bottomLeft())};
    double minX = corners[0].x(), maxX = minX, minY = corners[0].y(), maxY = minY;
    for (const QPointF& c : corners) {
        minX = std::min(minX, c.x());
        maxX = std::max(maxX, c.x());
        minY = std::min(minY, c.y());
        maxY = std::max(maxY, c.y());
    }
    return NSMakeRect(minX, minY, maxX - minX, maxY - minY);
}

// The rect's half diagonal is placed between half the box's longer side (t = 0) and half the box's
// diagonal (t = 1), and t is carried over to the new box. A 4 x 3 rect at angle 0 has t = (2.5 -
// 2) / 0.5 = 1; a new box of 8 x 6 then gives r = 4 + 1 * (5 - 4) = 5, a1 = b1 = 0, and the result
// 8 x 6 at angle 0.
void outlinedRect(const NSSize& size, double angle, const NSSize& newOutline, NSSize* outSize, double* outAngle)
{
    if (!outSize || !outAngle)
        return;
    const double w = size.width, h = size.height;
    const NSRect outline = outliningRect(NSMakeRect(0, 0, w, h), angle);
    const double ow = outline.size.width, oh = outline.size.height;
    const double big = std::max(std::abs(ow), std::abs(oh));
    const double spread = std::hypot(ow, oh) / 2 - big / 2;
    // An outline with a side of no length leaves nothing to place the rect
    // by.
    if (spread == 0.0)
        return;
    const double t = (std::hypot(w, h) / 2 - big / 2) / spread;

    const double nw = std::abs(double(newOutline.width)), nh = std::abs(double(newOutline.height));
    const double nbig = std::max(nw, nh);
    const double r = nbig / 2 + t * (std::hypot(nw, nh) / 2 - nbig / 2);
    // The circle of radius r about the box's centre crosses the box's
    // horizontal sides a1 in from their ends and its vertical sides b1 in.
    const double a1 = nw / 2 - std::sqrt(std::max(0.0, r * r - nh * nh / 4));
    // The clamp to zero keeps the root real when the circle falls short of that side; the crossing
    // is then taken at the side's middle.
    const double b1 = nh / 2 - std::sqrt(std::max(0.0, r * r - nw * nw / 4));

    // Four rects have a corner on each side of the box at these crossing
    // points (two shapes, each with its mirror image). Each is described by
    // its side from the corner on the bottom to the corner on the right:
    // its angle in [0, pi/2] and length (the width), and the other side.
    struct Placement {
        double alpha;
        double width;
        double height;
    };
    const double da = nw - a1, db = nh - b1;
    const Placement placements[4] = {
        {std::atan2(b1, da), std::hypot(da, b1), std::hypot(a1, db)},
        {std::atan2(db, da), std::hypot(da, db), std::hypot(a1, b1)},
        {std::atan2(b1, a1), std::hypot(a1, b1), std::hypot(da, db)},
        {std::atan2(db, a1), std::hypot(a1, db), std::hypot(da, b1)},
    };
    // Keep the one that turns least from the old angle; a quarter turn more
    // swaps width and height.
    double bestAngle = 0.0, bestWidth = 0.0, bestHeight = 0.0;
    bool found = false;
    for (const Placement& p : placements) {
        const double quarters = std::round((angle - p.alpha) / (kPi / 2));
        const double candidate = p.alpha + quarters * (kPi / 2);
        // On a tie the earlier placement stays, so the order of the table decides between equal
        // turns.
        if (found && !(std::abs(angle - candidate) < std::abs(angle - bestAngle)))
            continue;
        const bool odd = std::fmod(std::abs(quarters), 2.0) == 1.0;
        bestAngle = candidate;
        bestWidth = odd ? p.height : p.width;
        bestHeight = odd ? p.width : p.height;
        found = true;
    }
    // A non-finite angle or box shows up here, and both outputs keep their old values.
    if (!std::isfinite(bestAngle) || !std::isfinite(bestWidth) || !std::isfinite(bestHeight))
        return;
    *outSize = NSMakeSize(newOutline.width < 0 ? -bestWidth : bestWidth, newOutline.height < 0 ? -bestHeight : bestHeight);
    *outAngle = bestAngle;
}

int sortFunctionDistanceCenterRectFromPoint(const NSRect& a, const NSRect& b, const NSPoint& context)
{
    const NSPoint ca{a.origin.x + a.size.width / 2, a.origin.y + a.size.height / 2};
    const NSPoint cb{b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
    const double da = FTDistanceBetweenPoints(ca, context);
    const double db = FTDistanceBetweenPoints(cb, context);
    if (db > da)
        return -1;
    if (da > db)
        return 1;
    return 0;
}

// The path is turned back by the angle so that its bounding box lies along the object's own axes;
// the added four-sided region is built there and turned forward again. With angle 0, wrap 0, a
// path box from (20, 10) to (60, 30) and a rect reaching to x = 100, p is (60, 10), q is (60, 30),
// and the region covers x 60 to 100 and y 10 to 30.
void modifyPathForWrapType(QPainterPath& path, int wrap, const NSRect& rect, double angle)
{
    if (wrap != 0 && wrap != 1)
        return;
    const QRectF r = toQRectF(rect);
    const QPointF c = r.center();
    QPainterPath upright = path;
    if (angle != 0.0)
        upright = rotationAbout(c, 2 * kPi - angle).map(path);
    const QRectF b = upright.boundingRect();

    QPointF p, q;
    // Quarter and half turns are matched by exact comparison. An angle a rounding step away falls
    // into one of the open ranges below and uses diagonally opposite corners instead.
    if (angle == 0.0) {
        p = b.topRight();
        q = b.bottomRight();
    } else if (angle == kPi / 2 || angle == -kPi / 2) {
        p = b.topLeft();
        q = b.bottomLeft();
    } else if (angle == kPi || angle == -kPi) {
        p = b.bottomLeft();
        q = b.topLeft();
    } else if ((angle > -kPi / 2 && angle < 0.0) || (angle > kPi / 2 && angle < kPi)) {
        p = b.topLeft();
        q = b.bottomRight();
    } else if ((angle > 0.0 && angle < kPi / 2) || (angle > -kPi && angle < -kPi / 2)) {
        p = b.bottomLeft();
        q = b.topRight();
    }
    // Beyond +-pi both points stay at the origin.

    const double x = wrap == 0 ? r.x() + r.width() : r.x();
    QPainterPath side;
    side.moveTo(p);
    side.lineTo(x, p.y());
    side.lineTo(x, q.y());
    side.lineTo(q);
    side.closeSubpath();
    path.addPath(rotationAbout(c, angle).map(side));
}

int getSizeGroupType(double width, double height, int type)
{
    const SizeGroupRow* rows = kLabelGroups;
    int count = int(std::size(kLabelGroups));
    if (type == dtEnvelope) {
        rows = kEnvelopeGroups;
        count = int(std::size(kEnvelopeGroups));
    } else if (type == dtPostcard) {
        rows = kPostcardGroups;
        count = int(std::size(kPostcardGroups));
    }

    // The extra 0.1 mm carries a height that stands exactly on a limit past it. A height of 25.4
    // mm becomes 25.5, so the scan stops at the 33 mm rows and the search back begins in the 25.4
    // mm rows.
    double s = height * kMillimetresPerInch / kPointsPerInch + 0.1;
    double l = width * kMillimetresPerInch / kPointsPerInch;
    if (s > l)
        std::swap(s, l);
    // Without a positive short side every limit is reached at the first row
    // and the ratio is never consulted.
    const double q = s > 0.0 ? l / s : 0.0;

    int k = 0;
    while (k < count && double(rows[k].limit) < s)
        ++k;
    if (k == count)
        return rows[count - 1].group;

    // From the last row whose limit is below the short side, go back to a ratio not above q. This
    // may run on into rows of a smaller limit when the first block has none low enough.
    int j = k - 1;
    while (j >= 0 && double(rows[j].ratio) > q)
        --j;
    if (j < 0)
        return rows[std::max(k - 1, 0)].group;

    if (j + 1 < count) {
        // The following row wins when its ratio is strictly nearer: q = 2.8 between 2.5 and 3.0
        // takes the 3.0 row, as 0.2 is less than 0.3. The test next > q is needed because the
        // following row may open a new limit with a lower ratio.
        const double next = rows[j + 1].ratio;
        if (next > q && next - q < q - double(rows[j].ratio))
            return rows[j + 1].group;
    }
    return rows[j].group;
}
