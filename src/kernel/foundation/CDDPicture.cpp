/*
 * Holds a shared image, finds it again through a data reference and runs at most one download for
 * a web placeholder. setData ends any running loader, takes the image, reads the URLs out of its
 * name, then either swaps in the registered download or starts a new loader, whose result arrives
 * through setLoadedImage. A picture with only a data reference loads its image when drawing first
 * asks for it. The picture owns mLoader, a raw pointer that is deleted in dropLoader. Setters that
 * change the image or source rectangle mark the screen cache out of date.
 */
#include "kernel/foundation/CDDPicture.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CImageURL.h"
#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/ImageConversions.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/NotificationCenter.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

CDDPicture::CDDPicture() = default;

CDDPicture::CDDPicture(std::shared_ptr<PictureImage> image)
    : mImage(std::move(image))
{
    // Only the URLs are taken from the name here; unlike setData, this creates no loader, even for
    // a placeholder.
    cacheURLWords();
}

CDDPicture::CDDPicture(const CDDPicture& other)
{
    *this = other;
}

CDDPicture& CDDPicture::operator=(const CDDPicture& other)
{
    // Without this test, assigning a picture to itself would cancel its own download and start it
    // again.
    if (this == &other)
        return *this;
    // Going through setData gives a copied placeholder its own loader, or the registered image,
    // instead of sharing the other picture's loader. The source rectangle of this picture stays as
    // it was.
    setData(other.mImage);
    mDataRef = other.mDataRef;
    mLiveLinkData = other.mLiveLinkData;
    return *this;
}

CDDPicture::~CDDPicture()
{
    dropLoader(true);
}

void CDDPicture::init()
{
    // The loader goes first because cancelling it tells the picture; the resets below then
    // overwrite whatever that call changed.
    dropLoader(false);
    mbLoading = false;
    mImage.reset();
    mCachedURL.clear();
    mCachedSiteURL.clear();
    mDataRef = CDDString();
    mScreenCache = QImage();
    mbCacheOutOfDate = true;
    mCachedMask = nullptr;
    mCachedTintColor = nullptr;
    mbCachedFilled = mbCachedTinted = false;
    mCachedKind = compType(0);
    mCachedFillingMode = fillingMode(1);
    mCachedPictureRotation = 0.0;
    mCachedPixelWidth = mCachedPixelHeight = 0;
    mbHasSrcRect = false;
    mSrcX = mSrcY = mSrcWidth = mSrcHeight = 0;
    mCachedOpacity = 0;
    mLiveLinkData.clear();
    mLiveLinkItemKey.clear();
}

void CDDPicture::dropLoader(bool pictureGoes)
{
    if (!mLoader)
        return;
    CImageURL* loader = mLoader;
    // Cleared before the loader is called, so a call back into this picture finds no loader and
    // cannot cancel or delete it twice.
    mLoader = nullptr;
    if (pictureGoes)
        loader->pictureReleased();
    // A picture that stays is told (its loading text goes away).
    loader->cancelLoading();
    delete loader;
}

void CDDPicture::cacheURLWords()
{
    // Both are emptied first, so an image that is not from the web, or whose name has fewer than
    // three words, leaves no URL of the previous image behind.
    mCachedURL.clear();
    mCachedSiteURL.clear();
    if (!mImage || !mImage->name().startsWith(PictureNames::urlPrefix))
        return;
    const QStringList words = mImage->name().split(QLatin1Char(' '));
    if (words.size() < 3)
        return;
    mCachedURL = words[1].toUtf8();
    mCachedSiteURL = words[2].toUtf8();
}

void CDDPicture::setData(std::shared_ptr<PictureImage> image)
{
    // Keeps the old image alive until the new one is in place.
    std::shared_ptr<PictureImage> old = std::move(mImage);
    dropLoader(false);
    mbLoading = false;
    mImage = std::move(image);
    cacheURLWords();
    // A placeholder whose name lacks the two URLs has an empty mCachedURL and starts no download.
    if (mImage && mImage->name().startsWith(PictureNames::urlNeedLoadPrefix) && !mCachedURL.isEmpty()) {
        const QString loaded
            = PictureNames::loadedName(QString::fromUtf8(mCachedURL), QString::fromUtf8(mCachedSiteURL));
        if (std::shared_ptr<PictureImage> known = PictureImage::imageNamed(loaded)) {
            mImage = std::move(known);
            // The image has changed, so the URLs are read again from the new name.
            cacheURLWords();
        } else if (CImageURL* loader = CImageURL::initWithDDPicture(this, mImage->name())) {
            // Both fields are set before startLoading, so anything it calls back sees a picture
            // that is loading. When no loader could be made, the placeholder simply stays.
            mbLoading = true;
            mLoader = loader;
            loader->startLoading();
        }
    }
    mbCacheOutOfDate = true;
}

// Leaves mLoader alone: the loader itself makes this call, and dropping it here would delete it
// while it is still running.
void CDDPicture::setLoadedImage(std::shared_ptr<PictureImage> image)
{
    std::shared_ptr<PictureImage> old = std::move(mImage);
    mImage = std::move(image);
    if (old && mImage && mbHasSrcRect) {
        // The factors are old size over new size. A placeholder 100 points wide replaced by an
        // image of 400 gives kx = 0.25, so a crop at x 10, width 50 becomes x 40, width 200, still
        // half the image. If the old width or height is 0, the test below fails and neither axis
        // is rescaled.
        const double kx = old->size().width() / mImage->size().width();
        const double ky = old->size().height() / mImage->size().height();
        if (kx > 0 && ky > 0) {
            mSrcX = float(mSrcX / kx);
            mSrcWidth = float(mSrcWidth / kx);
            mSrcY = float(mSrcY / ky);
            mSrcHeight = float(mSrcHeight / ky);
        }
    }
    old.reset();
    cacheURLWords();
    mbCacheOutOfDate = true;
}

void CDDPicture::setDataRef(const CDDString& reference)
{
    mDataRef = reference;
}

CDDString CDDPicture::getDataRef() const
{
    return mDataRef;
}

// Tries the sources in a fixed order and returns the first image found: full-size clip art while
// saving as a template, the path itself, the copy in the temporary folder, then the sibling
// package.
std::shared_ptr<PictureImage> CDDPicture::getDataFromRef(const CDDString& reference)
{
    const QString path = reference.getData();
    const QFileInfo info(path);
    if (UserDefaults::boolForKey(QStringLiteral("FTSaveAsTemplate"))) {
        if (std::shared_ptr<PictureImage> art = CAEnvironment::loadFullSizedImage(info.fileName()))
            return art;
    }
    const auto read = [](const QString& file) -> std::shared_ptr<PictureImage> {
        if (file.isEmpty())
            return nullptr;
        if (QFileInfo(file).suffix().compare(QLatin1String("hpi"), Qt::CaseInsensitive) == 0)
            return loadHemeraImage(file);
        return PictureImage::fromFile(file);
    };
    std::shared_ptr<PictureImage> image = read(path);
    if (!image && info.isAbsolute() && isSinglePathComponent(info.fileName())) {
        // The copy taken into the temporary folder when the document was
        // read, for a package moved or deleted since.
        const QString copy = QDir(CAEnvironment::tempPath()).filePath(info.fileName());
        if (QFileInfo(copy).isFile())
            image = read(copy);
    }
    if (!image && !path.isEmpty()) {
        // The same file in the previous version of a saved package: the
        // folder's name with "~" before its extension.
        const QFileInfo folder(info.path());
        const QString parent = folder.path();
        const QString stem = folder.completeBaseName();
        // A bare file name has "." as its folder, so there is no package whose previous version
        // could be tried.
        if (!parent.isEmpty() && !stem.isEmpty() && info.path() != QLatin1String(".")) {
            const QString suffix = folder.suffix();
            // For "/docs/Card.pkg/pic.png" this gives "Card~.pkg", so "/docs/Card~.pkg/pic.png" is
            // read; a folder "Card" without extension gives "Card~".
            const QString sibling = stem + QLatin1Char('~') + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
            image = read(QDir(parent).filePath(sibling + QLatin1Char('/') + info.fileName()));
        }
    }
    if (!image && UserDefaults::boolForKey(QStringLiteral("FTDebugMode"))) {
        if (path.isEmpty())
            qWarning("no image reference given");
        else
            qWarning().noquote() << QStringLiteral("no image data given at reference '%1'").arg(path);
    }
    return image;
}

// Works through the reference as an absolute path, its last component in the clip-art folder and
// then in the mask folder, and finally maskName (may be null) in the mask folder. It stops at the
// first success.
bool CDDPicture::prefetchData(const CDDString* maskName)
{
    const QString reference = mDataRef.getData();
    // Only a path names a file itself; a bare name is looked up in the
    // catalogs below, never in the working folder.
    const bool isPath = QFileInfo(reference).isAbsolute();
    if (isPath && CAEnvironment::copyToTempPath(reference))
        return true;
    // A failed copy is not final: a true answer from this check counts as success too.
    if (isPath && CAEnvironment::isValidateTempFileGUID(reference))
        return true;
    QString candidate;
    bool copied = false;
    const QString last = QFileInfo(reference).fileName();
    if (!reference.isEmpty() && isSinglePathComponent(last)) {
        candidate = QDir(CAEnvironment::clipArtPath()).filePath(last);
        copied = CAEnvironment::copyFilePathToTempFilePath(candidate, last);
        // Checked at once, because candidate is about to be overwritten with the mask path.
        if (!copied && CAEnvironment::isValidateTempFileGUID(candidate))
            return true;
        if (!copied) {
            candidate = QDir(CAEnvironment::maskPath()).filePath(last);
            copied = CAEnvironment::copyFilePathToTempFilePath(candidate, last);
        }
    }
    if (!copied && maskName && isSinglePathComponent(maskName->getData())) {
        candidate = QDir(CAEnvironment::maskPath()).filePath(maskName->getData());
        copied = CAEnvironment::copyFilePathToTempFilePath(candidate, maskName->getData());
    }
    if (copied)
        return true;
    // By now candidate holds the last path tried, or is empty when no name could be used.
    return !candidate.isEmpty() && CAEnvironment::isValidateTempFileGUID(candidate);
}

double CDDPicture::getImageSizeX() const
{
    return mImage ? mImage->size().width() : 0.0;
}

double CDDPicture::getImageSizeY() const
{
    return mImage ? mImage->size().height() : 0.0;
}

double CDDPicture::rescaleFactor() const
{
    if (!mImage || mImage->size().width() <= 0)
        return 0.0;
    // Only the width is measured: 400 pixels across 100 points give 4. The test above keeps a zero
    // width out of the division.
    return mImage->pixelSize().width() / mImage->size().width();
}

const char* CDDPicture::getPrefix() const
{
    // The bytes are kept in a member because the caller gets a pointer into them; it holds only
    // until the next getPrefix call or the end of the picture.
    mPrefix = mImage ? mImage->name().section(QLatin1Char(' '), 0, 0).toUtf8() : QByteArray();
    return mPrefix.constData();
}

const char* CDDPicture::getURL() const
{
    // The pointer goes into the cached bytes, so a new image or init makes it invalid.
    return mCachedURL.isEmpty() ? nullptr : mCachedURL.constData();
}

const char* CDDPicture::getWebSiteURL() const
{
    return mCachedSiteURL.isEmpty() ? nullptr : mCachedSiteURL.constData();
}

void CDDPicture::setSrcRect(float x, float y, float width, float height)
{
    mSrcX = x;
    mSrcY = y;
    mSrcWidth = width;
    mSrcHeight = height;
    mbHasSrcRect = true;
    mbCacheOutOfDate = true;
}

void CDDPicture::updateImage()
{
    // Set before posting, so a listener that redraws at once does not reuse the old bitmap.
    // Without a URL the notification carries an invalid QVariant.
    mbCacheOutOfDate = true;
    const QVariant url = mCachedURL.isEmpty() ? QVariant() : QVariant(QString::fromUtf8(mCachedURL));
    NotificationCenter::defaultCenter().post(QStringLiteral("ImageHasLoadedFromInternet"), url);
}

void CDDPicture::onDelete()
{
    // Only cancels. The loader stays owned until dropLoader deletes it, which calls cancelLoading
    // once more, so that call must bear repeating.
    if (mLoader)
        mLoader->cancelLoading();
}

void CDDPicture::setLiveLinkData(const QVariantMap& data)
{
    mLiveLinkData = data;
}

QString CDDPicture::liveLinkItemKey()
{
    // Made on first request and then kept. Assignment does not copy the key, so a copied picture
    // makes its own.
    if (mLiveLinkItemKey.isEmpty())
        mLiveLinkItemKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return mLiveLinkItemKey;
}

PictureImage* CDDPicture::imageForDrawing()
{
    // Stored directly rather than through setData, so no download starts and the cached URLs stay
    // as they are. A failed load leaves mImage null, and the next call tries again.
    if (!mImage && !mDataRef.isEmpty())
        mImage = getDataFromRef(mDataRef);
    return mImage.get();
}
