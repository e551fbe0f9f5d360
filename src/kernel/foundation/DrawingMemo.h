// A figure filled and outlined on a raster image leaves each device pixel
// it reaches a value that depends only on that pixel's value before and on
// the figure. The memo keeps, for the last drawing of one figure, the device
// pixels of the region the figure can reach as they were before and as the
// drawing left them. A redraw of the same figure through the same transform
// onto a device whose pixels in that region are those kept from before
// writes the kept result instead of drawing again: the pixels are those the
// drawing would give.
#pragma once

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QTransform>

#include <functional>
#include <optional>

class QPainter;

class DrawingMemo {
public:
    // What a figure's drawing is made of: its outline in the painter's
    // coordinates after `local`, the brush it is filled with and the pen it
    // is outlined with (none for either when it is not filled or outlined).
    struct Figure {
        QPainterPath path;
        QTransform local;
        std::optional<QBrush> fill;
        std::optional<QPen> stroke;
    };

    DrawingMemo() = default;
    ~DrawingMemo() { clear(); }
    // A copy starts empty: what it keeps belongs to one figure's drawings.
    DrawingMemo(const DrawingMemo&) { }
    DrawingMemo& operator=(const DrawingMemo&)
    {
        clear();
        return *this;
    }

    // Draws the figure through `paint`, which must draw exactly `figure`
    // with the painter's state as it is on entry (antialiasing included)
    // and leave that state as it found it, or writes the result kept from
    // the last such drawing when that gives the same pixels. The memo is
    // used and kept only for a raster image of 32-bit premultiplied or
    // opaque pixels at one device pixel per pixel, not shared with another
    // image, with no clip, no view transform, full opacity, source-over
    // composition, the brush origin at 0 and a region of at most
    // kMaxPixels; anywhere else `paint` is called and nothing is kept.
    void draw(QPainter* painter, const Figure& figure, const std::function<void()>& paint);

    // Frees what is kept.
    void clear();

    // True while a drawing's result is kept.
    bool holdsResult() const { return !mBefore.isNull(); }

    // The largest region kept, in device pixels.
    static constexpr qint64 kMaxPixels = 16 * 1024;
    // What all memos together keep at most, in bytes: past it a drawing is
    // made directly and its memo left empty, so a document of thousands of
    // figures drawn at a middling size cannot pile up copies.
    static constexpr qint64 kMaxKeptBytes = 64ll * 1024 * 1024;
    // What all memos keep now, in bytes.
    static qint64 keptBytes();

    // The device pixels a drawing of the figure through the device
    // transform can change: the bounds of its outline widened by the reach
    // of its pen and by the antialiasing, within the device.
    static QRect reach(const Figure& figure, const QTransform& device, const QRect& deviceRect);

private:
    struct Key {
        Figure figure;
        QTransform device;
        QSize deviceSize;
        bool antialiased = false;
    };

    static bool sameKey(const Key& a, const Key& b);
    // Whether the device's pixels in the kept region are those kept from
    // before the last drawing.
    bool unchangedBefore(const QImage& device) const;
    void writeAfter(QImage& device) const;

    Key mKey;
    QRect mRegion;
    QImage mBefore;
    QImage mAfter;
};
