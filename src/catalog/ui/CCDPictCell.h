#pragma once

// One cell of a picture catalog: a picture reference, the picture read for
// it when the cell is first drawn, a caption and a tool tip.
//
// References:
//   a clip-art name       relative to the clip-art folder: the thumbnail of
//                         that name with the extension "jpg" in the
//                         thumbnail folder, else the file itself;
//   "PREFIX_FILE" + path  a file of any other folder;
//   "loading"             a web-search placeholder;
//   a web-result name     "PREFIX_URL_NEED_LOAD <image URL> <site>";
//   any registered name   the picture registered under it;
//   none                  the picture set into the cell, or nothing.
// A cell is empty (no reference, no picture), unloaded (a reference set,
// not yet looked up) or loaded.

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class CCDPictCatalog;
class PictureImage;
class QPainter;

class CCDPictCell {
public:
    // The cells' size and the caption's line (points).
    static constexpr double cellWidth = 74.0;
    static constexpr double cellHeight = 90.0;
    static constexpr double captionFontSize = 10.0;
    static constexpr double captionLineHeight = 15.0;
    static const QString loadingReference; // "loading"
    static const QString customThumbnailSuffix; // "CustomThumnail"
    static const QString backdropImageName; // "clipart_plashka"

    CCDPictCell() = default;

    void setParentCatalog(CCDPictCatalog* catalog) { _parentCatalog = catalog; }
    CCDPictCatalog* parentCatalog() const { return _parentCatalog; }
    // Setting a reference drops the loaded flag; setting none (a null text)
    // also removes the picture.
    void setImageReference(const QString& reference);
    const QString& imageRef() const { return _imageRef; }
    void setImageHint(const QString& hint) { _imageHint = hint; }
    const QString& imageHint() const { return _imageHint; }
    void setImageLoaded(bool loaded) { _isImageLoaded = loaded; }
    bool isImageLoaded() const { return _isImageLoaded; }
    void setImage(std::shared_ptr<PictureImage> image) { mImage = std::move(image); }
    const std::shared_ptr<PictureImage>& image() const { return mImage; }
    void setToolTip(const QString& tip) { mToolTip = tip; }
    const QString& toolTip() const { return mToolTip; }
    void setHighlighted(bool on) { mHighlighted = on; }
    bool isHighlighted() const { return mHighlighted; }
    // Neither a reference nor a picture.
    bool isEmpty() const { return _imageRef.isNull() && !mImage; }
    // A web-search placeholder: the reference "loading" or its picture.
    bool isPlaceholder() const;

    // Looks the picture up when due (not loaded, and the catalog allows
    // loading now); on success the cell is loaded and its tool tip set. A
    // reference that gives no picture, or one of zero width or height, logs
    // "No ClipArt image reference '<reference>' found" and stays unloaded,
    // to be tried again at the next drawing. `frameSize` is the size a
    // custom thumbnail is made for.
    void loadImageIfDue(QSizeF frameSize);
    // The catalog's tool tip of a loaded cell, by the catalog's format.
    void updateToolTip();

    // Draws the cell into its frame (the catalog's cell frame): nothing for
    // an empty cell; else the backdrop, the picture and the caption.
    void draw(QPainter& painter, const QRectF& frame);
    // The area the picture is drawn in.
    QRectF pictureArea(const QRectF& frame) const;

    // The largest rectangle with the picture's proportions inside the
    // container, at the container's origin.
    static QRectF imageRectForImage(QSizeF imageSize, const QRectF& container);
    // The placeholders' picture, registered as "loading" for the run.
    static const std::shared_ptr<PictureImage>& loadingImage();

private:
    bool isDue() const;
    // Step by step: a registered picture, then a file.
    std::shared_ptr<PictureImage> registeredPicture(bool byReference) const;
    std::shared_ptr<PictureImage> filePicture(bool byReference, QSizeF frameSize, bool* fullSize, bool* custom) const;
    std::shared_ptr<PictureImage> customThumbnail(const QString& file, QSizeF frameSize) const;
    void drawCaption(QPainter& painter, const QRectF& frame) const;

    bool _isImageLoaded = false;
    QString _imageRef;
    QString _imageHint;
    CCDPictCatalog* _parentCatalog = nullptr;
    std::shared_ptr<PictureImage> mImage;
    QString mToolTip;
    bool mHighlighted = false;
};
