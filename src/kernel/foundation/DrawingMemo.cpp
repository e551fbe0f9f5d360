// The drawing memo: the device pixels a figure can reach, copied before and
// after its drawing, and written back at a redraw that would start from the
// same pixels.
//
// Filling and outlining blend each reached pixel from its own earlier value
// and the figure alone, so equal pixels before give equal pixels after. The
// region kept must hold every pixel the drawing can change, whatever was
// there: it is taken from the geometry (the outline's control points, the
// pen's width and its miters through the device transform, two pixels of
// antialiasing), never from what one drawing happened to change.
#include "kernel/foundation/DrawingMemo.h"

#include "kernel/foundation/PlacedImageCache.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// Pixels of room on every side for antialiasing and rounding.
constexpr int kRoom = 2;

// The bytes all memos keep (before and after copies together).
std::atomic<qint64> gKeptBytes { 0 };

qint64 bytesOf(const QRect& region)
{
    return 2 * qint64(region.width()) * region.height() * qint64(sizeof(QRgb));
}

// Element by element, exactly: QPainterPath's own comparison is fuzzy.
bool samePath(const QPainterPath& a, const QPainterPath& b)
{
    if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element& e = a.elementAt(i);
        const QPainterPath::Element& f = b.elementAt(i);
        if (e.type != f.type || e.x != f.x || e.y != f.y)
            return false;
    }
    return true;
}

// The largest factor by which the transform's linear part stretches a
// length.
double stretch(const QTransform& t)
{
    const double a = t.m11(), b = t.m12(), c = t.m21(), d = t.m22();
    const double sum = a * a + b * b + c * c + d * d;
    const double det = a * d - b * c;
    const double root = std::sqrt(std::max(0.0, sum * sum - 4.0 * det * det));
    return std::sqrt((sum + root) / 2.0);
}

// How far the outline reaches from the path, in half pen widths: √2 for a
// square cap or a bevel's corner, and for a miter the miter's length at the
// sharpest corner of the path up to the pen's limit. A path with curves or
// degenerate segments is taken at the limit.
double joinReach(const QPainterPath& path, const QPen& pen)
{
    constexpr double kCap = 1.4142135623730951;
    const Qt::PenJoinStyle join = pen.joinStyle();
    if (join != Qt::MiterJoin && join != Qt::SvgMiterJoin)
        return kCap;
    const double limit = std::max(kCap, 2.0 * pen.miterLimit());
    if (join == Qt::SvgMiterJoin)
        return limit;
    double worst = kCap;
    QPointF start;
    QPointF previous;
    QPointF incoming;
    bool haveIncoming = false;
    QPointF first;
    bool haveFirst = false;
    const auto corner = [&](QPointF in, QPointF out) {
        const double lengths = std::hypot(in.x(), in.y()) * std::hypot(out.x(), out.y());
        const double cosine = (in.x() * out.x() + in.y() * out.y()) / lengths;
        const double half = std::sqrt(std::max(0.0, (1.0 + cosine) / 2.0));
        worst = std::max(worst, half > 0.0 ? std::min(limit, 1.0 / half) : limit);
    };
    const auto closeSubpath = [&] {
        // The corner where a subpath meets its start, closed or not.
        if (haveIncoming && haveFirst)
            corner(incoming, first);
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.isMoveTo()) {
            closeSubpath();
            start = previous = p;
            haveIncoming = haveFirst = false;
            continue;
        }
        if (!e.isLineTo())
            return limit;
        const QPointF direction = p - previous;
        if (direction.isNull() || !std::isfinite(direction.x()) || !std::isfinite(direction.y()))
            return limit;
        if (haveIncoming)
            corner(incoming, direction);
        if (!haveFirst) {
            first = direction;
            haveFirst = true;
        }
        incoming = direction;
        haveIncoming = true;
        previous = p;
    }
    closeSubpath();
    return worst;
}

// The pen's reach beyond the path, in device pixels.
double penReach(const QPainterPath& path, const QPen& pen, const QTransform& toDevice)
{
    const double width = pen.widthF();
    if (width <= 0.0)
        return 1.0; // a hairline is one device pixel wide
    const double deviceWidth = pen.isCosmetic() ? width : width * stretch(toDevice);
    return deviceWidth / 2.0 * joinReach(path, pen);
}

} // namespace

QRect DrawingMemo::reach(const Figure& figure, const QTransform& device, const QRect& deviceRect)
{
    if (figure.path.isEmpty() || (!figure.fill && !figure.stroke))
        return {};
    const QTransform toDevice = figure.local * device;
    if (toDevice.type() == QTransform::TxProject)
        return {};
    const QRectF bounds = toDevice.mapRect(figure.path.controlPointRect());
    const double margin = figure.stroke ? penReach(figure.path, *figure.stroke, toDevice) : 0.0;
    const double limit = 1e7;
    if (!std::isfinite(margin) || margin > limit || !std::isfinite(bounds.left()) || !std::isfinite(bounds.right())
        || !std::isfinite(bounds.top()) || !std::isfinite(bounds.bottom()) || std::abs(bounds.left()) > limit
        || std::abs(bounds.right()) > limit || std::abs(bounds.top()) > limit || std::abs(bounds.bottom()) > limit)
        return {};
    const int room = int(std::ceil(margin)) + kRoom;
    return bounds.toAlignedRect().adjusted(-room, -room, room, room) & deviceRect;
}

bool DrawingMemo::sameKey(const Key& a, const Key& b)
{
    return a.deviceSize == b.deviceSize && a.antialiased == b.antialiased && PlacedImageCache::sameTransform(a.device, b.device)
        && PlacedImageCache::sameTransform(a.figure.local, b.figure.local) && a.figure.fill == b.figure.fill
        && a.figure.stroke == b.figure.stroke && samePath(a.figure.path, b.figure.path);
}

bool DrawingMemo::unchangedBefore(const QImage& device) const
{
    const size_t bytes = size_t(mRegion.width()) * sizeof(QRgb);
    for (int y = 0; y < mRegion.height(); ++y) {
        const uchar* now = device.constScanLine(mRegion.top() + y) + mRegion.left() * int(sizeof(QRgb));
        if (std::memcmp(now, mBefore.constScanLine(y), bytes) != 0)
            return false;
    }
    return true;
}

void DrawingMemo::writeAfter(QImage& device) const
{
    // The device's own buffer, which the painter draws into: the image is
    // not shared, so this is where its pixels are.
    const size_t bytes = size_t(mRegion.width()) * sizeof(QRgb);
    for (int y = 0; y < mRegion.height(); ++y) {
        auto* line = const_cast<uchar*>(device.constScanLine(mRegion.top() + y)) + mRegion.left() * int(sizeof(QRgb));
        std::memcpy(line, mAfter.constScanLine(y), bytes);
    }
}

void DrawingMemo::draw(QPainter* painter, const Figure& figure, const std::function<void()>& paint)
{
    if (!painter)
        return;
    if (!painter->isActive()) {
        paint();
        return;
    }
    const QImage* copyable = PlacedImageCache::copyableDevice(painter);
    if (!copyable || !copyable->isDetached() || painter->hasClipping() || painter->viewTransformEnabled()
        || painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || painter->brushOrigin() != QPointF()) {
        paint();
        return;
    }
    auto* device = const_cast<QImage*>(copyable);
    Key key { figure, painter->combinedTransform(), device->size(), painter->testRenderHint(QPainter::Antialiasing) };
    if (holdsResult() && sameKey(key, mKey) && unchangedBefore(*device)) {
        writeAfter(*device);
        return;
    }
    const QRect region = reach(figure, key.device, device->rect());
    clear();
    if (region.isEmpty() || qint64(region.width()) * region.height() > kMaxPixels
        || gKeptBytes.load(std::memory_order_relaxed) + bytesOf(region) > kMaxKeptBytes) {
        paint();
        return;
    }
    QImage before = device->copy(region);
    paint();
    QImage after = device->copy(region);
    if (before.isNull() || after.isNull()) {
        clear();
        return;
    }
    mKey = std::move(key);
    mRegion = region;
    mBefore = std::move(before);
    mAfter = std::move(after);
    gKeptBytes.fetch_add(bytesOf(mRegion), std::memory_order_relaxed);
}

qint64 DrawingMemo::keptBytes()
{
    return gKeptBytes.load(std::memory_order_relaxed);
}

void DrawingMemo::clear()
{
    if (holdsResult())
        gKeptBytes.fetch_sub(bytesOf(mRegion), std::memory_order_relaxed);
    mKey = Key();
    mRegion = QRect();
    mBefore = QImage();
    mAfter = QImage();
}
