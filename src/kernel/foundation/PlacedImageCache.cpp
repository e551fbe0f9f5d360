// The placed-image cache: an image resampled once into a transparent
// scratch image of the device's size, through the device's own transform,
// the pixels it reached kept, and those composed onto the device as they
// are at the redraws.
//
// The scratch drawing is the device's drawing pixel for pixel: the same
// transform, device bounds, rasterisation and resampling. Source-over onto
// transparent keeps each resampled pixel's premultiplied value scaled by
// its coverage, which is the value the direct drawing composes over the
// device; composing the kept pixel over the device then gives what the
// direct drawing gives. The scratch image is shared and kept transparent:
// the reached pixels are cleared once they are kept.
#include "kernel/foundation/PlacedImageCache.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The kept pixels take two pixels of room on every side of the target's
// device bounds, beyond the reach of antialiasing.
constexpr int kRoom = 2;
// Larger devices are drawn on directly: the scratch image has their size.
constexpr qint64 kMaxDevicePixels = 8 * 1024 * 1024;

bool finite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// The transparent scratch image of the given size, shared by the caches of
// a thread.
QImage& scratch(QSize size)
{
    thread_local QImage image;
    if (image.size() != size) {
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image;
}

// The bounds of the pixels of the part that are not fully transparent:
// composing a transparent pixel over the device leaves the device as it is.
QRect reached(const QImage& image, const QRect& part)
{
    int left = part.right() + 1;
    int right = part.left() - 1;
    int top = part.bottom() + 1;
    int bottom = part.top() - 1;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = part.left();
        while (first <= part.right() && line[first] == 0)
            ++first;
        if (first > part.right())
            continue;
        int last = part.right();
        while (line[last] == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < left ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void clearPixels(QImage& image, const QRect& pixels)
{
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        std::memset(
            reinterpret_cast<QRgb*>(image.scanLine(y)) + pixels.left(), 0, size_t(pixels.width()) * sizeof(QRgb));
}

} // namespace

const QImage* PlacedImageCache::copyableDevice(const QPainter* painter)
{
    QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->systemClip().isEmpty())
        return nullptr;
    const QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image || device->devicePixelRatio() != 1.0)
        return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32)
        return nullptr;
    return qint64(image->width()) * image->height() <= kMaxDevicePixels ? image : nullptr;
}

bool PlacedImageCache::Key::operator==(const Key& other) const
{
    return image == other.image && source == other.source && target == other.target && device == other.device
        && antialiased == other.antialiased && PlacedImageCache::sameTransform(transform, other.transform);
}

bool PlacedImageCache::placementFor(const QPainter* painter, const QTransform& local, const QRectF& target,
    const QImage& image, const QRectF& source, Key& key, QRect& pixels)
{
    if (!painter->isActive() || image.isNull() || painter->hasClipping() || painter->viewTransformEnabled()
        || painter->opacity() != 1.0)
        return false;
    const QImage* device = copyableDevice(painter);
    if (!device)
        return false;
    // As QPainter::setTransform(local, true) makes it: without a view
    // transform the combined transform is the world transform itself.
    const QTransform transform = local * painter->combinedTransform();
    // A drawing the painter only moves onto whole pixels is a copy already.
    const bool resampled = transform.type() > QTransform::TxTranslate || target.size() != source.size();
    if (!resampled || transform.type() == QTransform::TxProject || !finite(target) || !finite(source))
        return false;
    const QRectF bounds = transform.mapRect(target);
    if (!finite(bounds) || std::abs(bounds.left()) > 1e9 || std::abs(bounds.top()) > 1e9
        || std::abs(bounds.right()) > 1e9 || std::abs(bounds.bottom()) > 1e9)
        return false;
    pixels = bounds.toAlignedRect().adjusted(-kRoom, -kRoom, kRoom, kRoom) & device->rect();
    key.image = image.cacheKey();
    key.source = source;
    key.target = target;
    key.transform = transform;
    key.device = device->size();
    key.antialiased = painter->testRenderHint(QPainter::Antialiasing);
    return true;
}

void PlacedImageCache::place(const Key& key, const QRect& pixels, const QImage& image)
{
    clear();
    QImage& drawn = scratch(key.device);
    if (drawn.isNull())
        return;
    QPainter painter(&drawn);
    if (!painter.isActive())
        return;
    painter.setRenderHint(QPainter::Antialiasing, key.antialiased);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(key.transform);
    painter.drawImage(key.target, image, key.source);
    painter.end();
    const QRect kept = reached(drawn, pixels);
    if (!kept.isEmpty())
        mPlaced = drawn.copy(kept);
    clearPixels(drawn, pixels);
    if (!kept.isEmpty() && mPlaced.isNull())
        return;
    mKey = key;
    mAt = kept.topLeft();
    mHolds = true;
}

void PlacedImageCache::drawDirectly(
    QPainter* painter, const QTransform& local, const QRectF& target, const QImage& image, const QRectF& source)
{
    painter->save();
    painter->setTransform(local, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->drawImage(target, image, source);
    painter->restore();
}

void PlacedImageCache::draw(
    QPainter* painter, const QTransform& local, const QRectF& target, const QImage& image, const QRectF& source)
{
    if (!painter)
        return;
    Key key;
    QRect pixels;
    if (!placementFor(painter, local, target, image, source, key, pixels)) {
        drawDirectly(painter, local, target, image, source);
        return;
    }
    // Nothing of the drawing reaches the device.
    if (pixels.isEmpty())
        return;
    if (!mHolds || !(key == mKey))
        place(key, pixels, image);
    if (!mHolds) {
        drawDirectly(painter, local, target, image, source);
        return;
    }
    // Every pixel the drawing reached stayed transparent.
    if (mPlaced.isNull())
        return;
    // A copy onto whole pixels: without the smooth transform the painter
    // takes the fast path of image blending, with the same arithmetic.
    painter->save();
    painter->resetTransform();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->drawImage(mAt, mPlaced);
    painter->restore();
}

void PlacedImageCache::clear()
{
    mPlaced = QImage();
    mHolds = false;
    mKey = Key();
    mAt = QPoint();
}

bool PlacedImageCache::sameTransform(const QTransform& a, const QTransform& b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m13() == b.m13() && a.m21() == b.m21() && a.m22() == b.m22()
        && a.m23() == b.m23() && a.m31() == b.m31() && a.m32() == b.m32() && a.m33() == b.m33();
}
