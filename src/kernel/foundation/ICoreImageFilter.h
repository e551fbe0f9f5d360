// The image-filter plug-in's interface: a Qt plugin in the program's own
// plug-in folder whose metadata names the interface id "ICoreImageFilter"
// and whose root object implements this class. Its dialog takes the place
// of the built-in image editor; the program reads the dialog's outcome
// through the other calls.
#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSizeF>

class ICoreImageFilter {
public:
    virtual ~ICoreImageFilter() = default;

    // Runs the plug-in's dialog modally on the image. With `useSelection`
    // the dialog starts with `rect` selected (picture points, y up from the
    // picture's lower-left corner). True when the user accepted.
    virtual bool CIFShowDialog(const QImage& image, bool useSelection, const QRectF& rect) = 0;
    // After an accepted dialog: whether a part of the picture is selected,
    // and that part (positive size, picture points, y up).
    virtual bool CIFIsSelected() const = 0;
    virtual QRectF CIFSelectionRect() const = 0;
    // The filtered picture; a null image when the dialog made none.
    virtual QImage CIFOutputImage() const = 0;
    virtual int CIFMajorPlugInVersion() const = 0;
    virtual int CIFMinorPlugInVersion() const = 0;
};

#define ICoreImageFilter_iid "ICoreImageFilter"
Q_DECLARE_INTERFACE(ICoreImageFilter, ICoreImageFilter_iid)
