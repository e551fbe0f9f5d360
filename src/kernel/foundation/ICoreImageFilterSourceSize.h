// An image-filter plug-in's optional dialog call that also takes the size
// of the picture's frame on the canvas. A plug-in whose root object
// implements it beside ICoreImageFilter is shown this dialog instead of
// the one without the size.
#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSizeF>

class ICoreImageFilterSourceSize {
public:
    virtual ~ICoreImageFilterSourceSize() = default;

    // As ICoreImageFilter::CIFShowDialog; `sourceSize` is the frame's size
    // in points.
    virtual bool CIFShowDialog(const QImage& image, bool useSelection, const QRectF& rect, const QSizeF& sourceSize) = 0;
};

#define ICoreImageFilterSourceSize_iid "ICoreImageFilterSourceSize"
Q_DECLARE_INTERFACE(ICoreImageFilterSourceSize, ICoreImageFilterSourceSize_iid)
