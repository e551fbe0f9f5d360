// A document gallery's cell: preview lookup and drawing.
#include "catalog/ui/CCDDocumentCell.h"

#include "document/CCDDocument.h"
#include "kernel/foundation/PictureImage.h"

#include <QFileInfo>

// Holds one document's path and fetches its preview only when the cell is drawn. draw calls
// lookUpPreview, which hands the picture it finds to mFace, and mFace does the painting. Path and
// caption are kept both here and in mFace, so they must change through the setters. A new path
// drops the old picture and the loaded flag, which makes the next draw search again.
void CCDDocumentCell::setImageReference(const QString& path)
{
    _imageRef = path;
    mFace.setImageReference(path);
    mFace.setImage(nullptr);
    _isImageLoaded = false;
}

void CCDDocumentCell::setImageHint(const QString& hint)
{
    _imageHint = hint;
    mFace.setImageHint(hint);
}

void CCDDocumentCell::lookUpPreview()
{
    if (_isImageLoaded || _imageRef.isEmpty())
        return;
    // Trying the registered picture first avoids reading the package again; a preview built below
    // is named after the path so that later lookups can find it here.
    std::shared_ptr<PictureImage> picture = PictureImage::imageNamed(_imageRef);
    if (!picture && QFileInfo::exists(_imageRef)) {
        int index = 0;
        const QList<CCDDocument::PreviewEntry> previews
            = CCDDocument::documentPreviewWithPath(_imageRef, _drawFrame, &index, false);
        if (!previews.isEmpty()) {
            // A stored page outside the previews shows the first one.
            const int shown = index >= 0 && index < previews.size() ? index : 0;
            picture = PictureImage::fromBitmap(previews[shown].image);
            if (picture)
                picture->setName(_imageRef);
        }
    }
    if (!picture)
        return;
    mFace.setImage(picture);
    _isImageLoaded = true;
}

void CCDDocumentCell::draw(QPainter& painter, const QRectF& frame)
{
    lookUpPreview();
    mFace.draw(painter, frame);
}
