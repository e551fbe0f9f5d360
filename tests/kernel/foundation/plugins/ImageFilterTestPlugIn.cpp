// The image-filter plug-in the tests load: its dialog shows nothing and
// answers at once. The test sets what it answers and reads what it was
// given through the root object's properties:
//   set "answer" (bool, default true), "selected" (bool), "selection"
//   (QRectF), "output" (QSize: a blue image of that size; none without);
//   read "calls" (QStringList: "CIFShowDialog" or "CIFShowDialog+size" per
//   dialog), "imageSize" (QSize), "useSelection" (bool), "rect" (QRectF),
//   "sourceSize" (QSizeF, only from the dialog that takes it).
// Built in variants by definitions: TL_TEST_FILTER_SOURCE_SIZE adds the
// dialog that takes the frame's size, TL_TEST_FILTER_HOLLOW leaves the
// interface out of the object, TL_TEST_FILTER_IID names the metadata's id.
#include "kernel/foundation/ICoreImageFilter.h"
#include "kernel/foundation/ICoreImageFilterSourceSize.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariant>

#ifndef TL_TEST_FILTER_IID
#define TL_TEST_FILTER_IID ICoreImageFilter_iid
#endif

#if defined(TL_TEST_FILTER_HOLLOW)
class ImageFilterTestPlugIn : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TL_TEST_FILTER_IID FILE "ImageFilterTestPlugIn.json")
};
#else
class ImageFilterTestPlugIn : public QObject,
                              public ICoreImageFilter
#if defined(TL_TEST_FILTER_SOURCE_SIZE)
    ,
                              public ICoreImageFilterSourceSize
#endif
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TL_TEST_FILTER_IID FILE "ImageFilterTestPlugIn.json")
#if defined(TL_TEST_FILTER_SOURCE_SIZE)
    Q_INTERFACES(ICoreImageFilter ICoreImageFilterSourceSize)
#else
    Q_INTERFACES(ICoreImageFilter)
#endif

public:
    bool CIFShowDialog(const QImage& image, bool useSelection, const QRectF& rect) override
    {
        return record(QStringLiteral("CIFShowDialog"), image, useSelection, rect);
    }
#if defined(TL_TEST_FILTER_SOURCE_SIZE)
    bool CIFShowDialog(const QImage& image, bool useSelection, const QRectF& rect, const QSizeF& sourceSize) override
    {
        setProperty("sourceSize", sourceSize);
        return record(QStringLiteral("CIFShowDialog+size"), image, useSelection, rect);
    }
#endif
    bool CIFIsSelected() const override { return property("selected").toBool(); }
    QRectF CIFSelectionRect() const override { return property("selection").toRectF(); }
    QImage CIFOutputImage() const override
    {
        const QSize size = property("output").toSize();
        if (!size.isValid())
            return {};
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(Qt::blue));
        return image;
    }
    int CIFMajorPlugInVersion() const override { return 2; }
    int CIFMinorPlugInVersion() const override { return 1; }

private:
    bool record(const QString& call, const QImage& image, bool useSelection, const QRectF& rect)
    {
        setProperty("calls", property("calls").toStringList() << call);
        setProperty("imageSize", image.size());
        setProperty("useSelection", useSelection);
        setProperty("rect", rect);
        const QVariant answer = property("answer");
        return answer.isValid() ? answer.toBool() : true;
    }
};
#endif

#include "ImageFilterTestPlugIn.moc"
