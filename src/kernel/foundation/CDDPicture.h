#pragma once

#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/NSGeometry.h"
#include "kernel/foundation/PlacedImageCache.h"

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QVariantMap>

#include <memory>

class CDDColor;
class CDDDrawer;
class CDDPen;
class CImageURL;
class PictureImage;

// The picture of a picture component, of a picture-filled shape or table
// cell, or a mask: one shared image, the data reference that finds it again
// (a file path or a catalog name), an optional source (crop) rectangle, a
// web download in progress, live-link data, and the bitmap cache of its
// screen drawing.
//
// Image names carry the picture's origin (see PictureNames.h). A web
// placeholder ("PREFIX_URL_NEED_LOAD <image url> <site url>") starts its
// download when a picture is given it, unless the downloaded image is
// already registered.
//
// The source rectangle is in the image's points, origin at its lower-left
// corner, y up. Plain value class: components embed it and copy it by
// assignment (which takes image, data reference and live-link data only).
class CDDPicture {
public:
    CDDPicture();
    // Holds the image; its name is not examined (no download starts).
    explicit CDDPicture(std::shared_ptr<PictureImage> image);
    CDDPicture(const CDDPicture& other);
    CDDPicture& operator=(const CDDPicture& other);
    ~CDDPicture();

    // Every field back to its initial value (the image and loader dropped).
    void init();

    // ---- Image and data reference ----
    void setData(std::shared_ptr<PictureImage> image);
    const std::shared_ptr<PictureImage>& getData() const { return mImage; }
    PictureImage* image() const { return mImage.get(); }
    void setDataRef(const CDDString& reference);
    CDDString getDataRef() const;
    // The image of a data reference (full-size clip art while
    // "FTSaveAsTemplate" is on, a clip-art container, an image file, or the
    // same file in the previous version of a saved package); null when none.
    static std::shared_ptr<PictureImage> getDataFromRef(const CDDString& reference);
    // Makes sure a current copy of the referenced file is in the run's
    // temporary folder.
    bool prefetchData(const CDDString* maskName);

    double getImageSizeX() const;
    double getImageSizeY() const;
    bool isNeedsRescale() const { return false; }
    // Pixels per point of the image's bitmap; 1 for vector images and 0
    // without an image.
    double rescaleFactor() const;
    // The first blank-separated word of the image's name; never null.
    const char* getPrefix() const;
    // The image URL and the site URL of a web picture; null otherwise.
    const char* getURL() const;
    const char* getWebSiteURL() const;

    // ---- Source rectangle and cache ----
    void setSrcRect(float x, float y, float width, float height);
    bool hasSrcRect() const { return mbHasSrcRect; }
    void clearSrcRectFlag() { mbHasSrcRect = false; }
    QRectF srcRect() const { return QRectF(mSrcX, mSrcY, mSrcWidth, mSrcHeight); }
    float getSrcRectX() const { return mSrcX; }
    float getSrcRectY() const { return mSrcY; }
    float getSrcRectWidth() const { return mSrcWidth; }
    float getSrcRectHeight() const { return mSrcHeight; }
    void updateCash() { mbCacheOutOfDate = true; }
    bool isCacheOutOfDate() const { return mbCacheOutOfDate; }
    // The cache out of date, and "ImageHasLoadedFromInternet" posted with
    // the image URL.
    void updateImage();
    // The owner is deleted: a running download is cancelled.
    void onDelete();

    // ---- Web download (called by the loader) ----
    bool isLoading() const { return mbLoading; }
    void setLoading(bool loading) { mbLoading = loading; }
    bool hasLoader() const { return bool(mLoader); }
    // Takes the downloaded image in place of the placeholder, the source
    // rectangle rescaled so the same part stays shown.
    void setLoadedImage(std::shared_ptr<PictureImage> image);

    // ---- Live link ----
    void setLiveLinkData(const QVariantMap& data);
    const QVariantMap& liveLinkData() const { return mLiveLinkData; }
    bool hasLiveLinkData() const { return !mLiveLinkData.isEmpty(); }
    void setLiveLinkItemKey(const QString& key) { mLiveLinkItemKey = key; }
    // A new unique key is made and kept when none is set.
    QString liveLinkItemKey();

    // ---- Drawing (CDDPictureDrawing.cpp) ----
    void draw(double x, double y, double width, double height, bool masked, const CDDPicture* mask, bool tinted,
        const CDDColor* tintColor, float opacity, CDDDrawer* drawer, placingMode placing, double angle, bool flipX,
        bool flipY, bool inPlace, float tileScale, const QPainterPath* clipPath, double pictureRotation,
        fillingMode filling, compType kind, const CDDColor* outlineColor, const CDDPen* outlinePen, bool filled,
        double gradientAngle, double gradientOffset, double gradientRadius, double gradientWidth,
        const CDDColor* firstColor, const CDDColor* secondColor, fillType gradientType);
    void drawScreen(double x, double y, double width, double height, bool masked, const CDDPicture* mask,
        bool tinted, const CDDColor* tintColor, float opacity, CDDDrawer* drawer, placingMode placing, double angle,
        bool flipX, bool flipY, float tileScale, const QPainterPath* clipPath, double pictureRotation,
        fillingMode filling, compType kind, bool filled, double gradientAngle, double gradientOffset,
        double gradientRadius, double gradientWidth, const CDDColor* firstColor, const CDDColor* secondColor,
        fillType gradientType, const QRectF* source);
    void drawPrinter(double x, double y, double width, double height, bool masked, const CDDPicture* mask,
        bool tinted, const CDDColor* tintColor, float opacity, CDDDrawer* drawer, placingMode placing, double angle,
        bool flipX, bool flipY, float tileScale, const QPainterPath* clipPath, double pictureRotation,
        fillingMode filling, compType kind, bool filled, double gradientAngle, double gradientOffset,
        double gradientRadius, double gradientWidth, const CDDColor* firstColor, const CDDColor* secondColor,
        fillType gradientType, const QRectF* source);

    // The screen cache (for tests and the benchmark).
    const QImage& screenCache() const { return mScreenCache; }

private:
    // The loader cancelled and deleted; when the picture itself goes it is
    // forgotten by the loader first, so nothing reaches it any more.
    void dropLoader(bool pictureGoes);
    void cacheURLWords();
    // The image for drawing: loaded from the data reference when missing.
    PictureImage* imageForDrawing();

    bool mbLoading = false;
    std::shared_ptr<PictureImage> mImage;
    CImageURL* mLoader = nullptr;
    QByteArray mCachedURL;
    QByteArray mCachedSiteURL;
    CDDString mDataRef;
    QImage mScreenCache;
    // The screen cache as last placed on a device, for the redraws through
    // the same transform.
    PlacedImageCache mScreenPlacement;
    bool mbCacheOutOfDate = true;
    const PictureImage* mCachedMask = nullptr;
    const void* mCachedTintColor = nullptr;
    bool mbCachedFilled = false;
    bool mbCachedTinted = false;
    compType mCachedKind = compType(0);
    fillingMode mCachedFillingMode = fillingMode(1);
    double mCachedPictureRotation = 0.0;
    float mCachedPixelWidth = 0;
    float mCachedPixelHeight = 0;
    bool mbHasSrcRect = false;
    float mSrcX = 0, mSrcY = 0, mSrcWidth = 0, mSrcHeight = 0;
    float mCachedOpacity = 0;
    QVariantMap mLiveLinkData;
    QString mLiveLinkItemKey;
    mutable QByteArray mPrefix;
};

// The fit rectangle (aspect kept, whole inside, centred) and the cover
// rectangle (aspect kept, r filled, centred) of something of the size in r;
// single precision.
NSRect imageRectForImage(NSSize size, NSRect r);
NSRect imageRectForImageOut(NSSize size, NSRect r);
