#pragma once

#include <QImage>
#include <QRectF>

#include <memory>

class PictureImage;
class QPainter;

// An image that keeps a bitmap of itself at the size it was last drawn on
// screen, so a large vector or high-resolution picture drawn again at the
// same zoom costs one bitmap copy. Output that keeps vectors (PDF, print)
// gets the picture itself.
class CCDImageEx {
public:
    // The image read from the data; isNull() when it cannot be read.
    explicit CCDImageEx(const QByteArray& data);
    explicit CCDImageEx(std::shared_ptr<PictureImage> image);
    ~CCDImageEx();

    bool isNull() const { return !mImage; }
    const std::shared_ptr<PictureImage>& image() const { return mImage; }
    // Draws the picture into the destination (y-down painter).
    void drawInRect(QPainter* painter, const QRectF& destination);

    int lastCachedWidth() const { return _lastCachedWidth; }
    int lastCachedHeight() const { return _lastCachedHeight; }

private:
    std::shared_ptr<PictureImage> mImage;
    QImage _bitmapImageRep;
    int _lastCachedWidth = 0;
    int _lastCachedHeight = 0;
};
