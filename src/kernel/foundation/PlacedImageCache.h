// An image drawn between device pixels (turned, scaled, or moved by a
// fraction of a pixel) is resampled pixel by pixel at every drawing. The
// cache keeps what such a drawing left on the device's pixel grid, and a
// later drawing of the same image through the same transform onto a device
// of the same size copies that result instead of resampling again.
//
// A cache keeps one result, replaced by the next placement that differs;
// the resampling goes through one transparent scratch image of the
// device's size per thread, kept for the next placement.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QTransform>

class QPainter;

class PlacedImageCache {
public:
    // Draws the part `source` of `image` into `target`, in coordinates that
    // `local` takes to the painter's, with a smooth transform, composed over
    // what is there, exactly as QPainter::drawImage does after
    // setTransform(local, true), with SmoothPixmapTransform on and the
    // source-over mode: the same pixels whether the result comes from the
    // cache or not. The cached result is used and kept only where copying
    // it gives those pixels: a raster image of 32-bit premultiplied or
    // opaque pixels at one device pixel per pixel and of at most 8 Mpx, no
    // clip, no view transform, full opacity, and a transform that does more
    // than move by whole pixels; anywhere else the image is drawn directly.
    // The painter's state is the same afterwards.
    //
    // The image is told apart by its cache key, which changes whenever its
    // pixels are changed in place, so a changed image is never taken for
    // the one the cache was made from.
    void draw(
        QPainter* painter, const QTransform& local, const QRectF& target, const QImage& image, const QRectF& source);

    // Frees the kept result.
    void clear();

    // True while a placed result is kept.
    bool holdsResult() const { return mHolds; }

    // The painter's device when it takes copied pixels as it takes drawn
    // ones: a raster image of 32-bit premultiplied or opaque pixels at one
    // device pixel per pixel, of at most 8 Mpx, with no system clip; null
    // anywhere else.
    static const QImage* copyableDevice(const QPainter* painter);
    // Whether two transforms are equal factor for factor, with no
    // tolerance: a result kept for one is reused only for the same one.
    static bool sameTransform(const QTransform& a, const QTransform& b);

private:
    // What the kept result was made from: the image, its part and target,
    // the device transform, the device's size and the antialiasing.
    struct Key {
        qint64 image = 0;
        QRectF source;
        QRectF target;
        QTransform transform;
        QSize device;
        bool antialiased = false;

        bool operator==(const Key& other) const;
    };

    // The key and device pixels of a drawing through the painter (empty
    // when it lands off the device), or false when the drawing cannot go
    // through the cache.
    static bool placementFor(const QPainter* painter, const QTransform& local, const QRectF& target,
        const QImage& image, const QRectF& source, Key& key, QRect& pixels);
    // Resamples the image into a new result for the key covering `pixels`.
    void place(const Key& key, const QRect& pixels, const QImage& image);
    static void drawDirectly(
        QPainter* painter, const QTransform& local, const QRectF& target, const QImage& image, const QRectF& source);

    Key mKey;
    bool mHolds = false;
    // The result: the pixels the drawing left not fully transparent (none
    // when it left all of them so), their top left at the device pixel mAt.
    QImage mPlaced;
    QPoint mAt;
};
