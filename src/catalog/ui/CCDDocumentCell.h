#pragma once

// One cell of a document gallery (collages, backgrounds): the path of a
// saved document package, its caption and the package's stored preview,
// looked up when the cell is first drawn. It draws like a picture cell: the
// backdrop, the preview in (ceil(x + 5), y + 5, w − 10, h − 23) and the
// caption on the bottom line.

#include "catalog/ui/CCDPictCell.h"

#include <QString>

#include <memory>

class PictureImage;
class QPainter;

class CCDDocumentCell {
public:
    // Keeps the path (none also removes the picture) and marks the preview
    // as not looked up.
    void setImageReference(const QString& path);
    const QString& imageReference() const { return _imageRef; }
    void setImageHint(const QString& hint);
    const QString& imageHint() const { return _imageHint; }
    void setDrawFrame(bool flag) { _drawFrame = flag; }
    bool drawFrame() const { return _drawFrame; }
    void setImageLoaded(bool flag) { _isImageLoaded = flag; }
    bool isImageLoaded() const { return _isImageLoaded; }
    const std::shared_ptr<PictureImage>& image() const { return mFace.image(); }
    void setHighlighted(bool on) { mFace.setHighlighted(on); }
    bool isHighlighted() const { return mFace.isHighlighted(); }
    // Neither a path nor a picture.
    bool isEmpty() const { return mFace.isEmpty(); }

    // Until found: the picture registered under the path, else the
    // package's previews — the one of the element current when it was
    // saved (the first when that index lies outside them), registered
    // under the path. Not found: tried again next time.
    void lookUpPreview();
    // Looks the preview up when due and draws the cell into its frame.
    void draw(QPainter& painter, const QRectF& frame);

private:
    bool _isImageLoaded = false;
    QString _imageRef;
    QString _imageHint;
    bool _drawFrame = false;
    // The drawing is the picture cell's.
    CCDPictCell mFace;
};
