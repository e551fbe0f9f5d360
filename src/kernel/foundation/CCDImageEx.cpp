/*
 * Draws a picture along one of two paths: painters that do not draw to the screen get the picture
 * itself, others a bitmap rendered at the target's pixel size. Only one size is kept, so
 * alternating between two zooms renders anew each time.
 */
#include "kernel/foundation/CCDImageEx.h"

#include "kernel/foundation/PictureImage.h"

#include <QPainter>

#include <cmath>

CCDImageEx::CCDImageEx(const QByteArray& data)
    : mImage(PictureImage::fromData(data))
{
}

CCDImageEx::CCDImageEx(std::shared_ptr<PictureImage> image)
    : mImage(std::move(image))
{
}

CCDImageEx::~CCDImageEx() = default;

void CCDImageEx::drawInRect(QPainter* painter, const QRectF& destination)
{
    if (!painter || !mImage)
        return;
    if (!PictureImage::drawsToScreen(painter)) {
        mImage->draw(painter, destination);
        return;
    }
    // The destination's size in device pixels.
    const QTransform t = painter->deviceTransform();
    // The lengths of the transformed axes give a scale unaffected by rotation: at double size,
    // turned 90 degrees, 100 units still need 200 pixels.
    const double kx = std::hypot(t.m11(), t.m12());
    const double ky = std::hypot(t.m21(), t.m22());
    const int width = int(destination.width() * kx);
    const int height = int(destination.height() * ky);
    if (width <= 0 || height <= 0)
        return;
    if (width != _lastCachedWidth || height != _lastCachedHeight || _bitmapImageRep.isNull()) {
        _lastCachedWidth = width;
        _lastCachedHeight = height;
        _bitmapImageRep = mImage->rendered(QSize(width, height));
    }
    painter->drawImage(destination, _bitmapImageRep);
}
