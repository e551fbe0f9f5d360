// A picture catalog's cell: loading, tool tip and drawing.
#include "catalog/ui/CCDPictCell.h"

#include "catalog/CatalogPictureCache.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/ImageConversions.h"
#include "kernel/foundation/NSGeometry.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "widgets/WidgetImages.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

const QString CCDPictCell::loadingReference = QStringLiteral("loading");
const QString CCDPictCell::customThumbnailSuffix = QStringLiteral("CustomThumnail");
const QString CCDPictCell::backdropImageName = QStringLiteral("clipart_plashka");

namespace {

// The picture area lies this far inside the cell, and ends this far above
// its bottom (the twin's 2 points more).
constexpr double kPictureInset = 5.0;
constexpr double kPictureBottom = 23.0;
constexpr double kTwinPictureBottom = 25.0;
// A caption wider than the cell starts this far in.
constexpr double kCaptionIndent = 3.0;

bool isHemeraFile(const QString& path)
{
    // The suffix is compared without regard to case, so "A.HPI" counts too.
    return QFileInfo(path).suffix().compare(QLatin1String("hpi"), Qt::CaseInsensitive) == 0;
}

std::shared_ptr<PictureImage> readFile(const QString& path)
{
    return isHemeraFile(path) ? loadHemeraImage(path) : PictureImage::fromFile(path);
}

// The name with its extension replaced by "jpg" (folders kept).
QString thumbnailName(const QString& name)
{
    // "Animals/cat.v2.png" gives "Animals/cat.v2.jpg". For a bare "cat.png" QFileInfo reports the
    // folder ".", which is left out so that the result is "cat.jpg".
    const QFileInfo info(name);
    const QString base = info.completeBaseName() + QStringLiteral(".jpg");
    return info.path() == QLatin1String(".") ? base : info.path() + QLatin1Char('/') + base;
}

} // namespace

const std::shared_ptr<PictureImage>& CCDPictCell::loadingImage()
{
    // Made once, at the first call; a failure is kept as well, and every later call then returns
    // null. The name lets isPlaceholder know the picture by itself.
    static const std::shared_ptr<PictureImage> image = [] {
        std::shared_ptr<PictureImage> made = PictureImage::fromBitmap(WidgetImages::image(loadingReference));
        if (made)
            made->setName(loadingReference);
        return made;
    }();
    return image;
}

// After a non-null reference the old picture stays in the cell until a lookup succeeds or setImage
// replaces it. The test is for null, so an empty but non-null text keeps the picture too.
void CCDPictCell::setImageReference(const QString& reference)
{
    _imageRef = reference;
    _isImageLoaded = false;
    if (reference.isNull())
        mImage.reset();
}

// The picture is tested as well, because a cell given a new reference can still hold the loading
// picture.
bool CCDPictCell::isPlaceholder() const
{
    return _imageRef == loadingReference || (mImage && mImage->name() == loadingReference);
}

// While the scroller's knob is tracked, cells wait unless the catalog allows loading during the
// scroll. A cell without a catalog never waits.
bool CCDPictCell::isDue() const
{
    if (_isImageLoaded)
        return false;
    if (!_parentCatalog)
        return true;
    return _parentCatalog->isAllowLoadingWhileScroll() || !_parentCatalog->isTrackingScrollerKnob();
}

// By reference, the small thumbnail wins over the full picture: first the cache, then the
// registered names. The full-size name comes last and is the only one tried when the catalog does
// not load by reference.
std::shared_ptr<PictureImage> CCDPictCell::registeredPicture(bool byReference) const
{
    if (_imageRef == loadingReference)
        return loadingImage();
    if (byReference) {
        const QString custom = _imageRef + customThumbnailSuffix;
        if (std::shared_ptr<PictureImage> found = CatalogPictureCache::shared().find(custom))
            return found;
        if (std::shared_ptr<PictureImage> found = PictureImage::imageNamed(custom))
            return found;
        if (std::shared_ptr<PictureImage> found = PictureImage::imageNamed(_imageRef))
            return found;
    }
    return PictureImage::imageNamed(PictureNames::fullSizePrefix + _imageRef);
}

// Renders the file once at the size it fits in the frame: 740x370 in a 74x90 frame becomes 74x37.
// Null when the file gives no picture; only a twin catalog goes on with an invalid one.
std::shared_ptr<PictureImage> CCDPictCell::customThumbnail(const QString& file, QSizeF frameSize) const
{
    const std::shared_ptr<PictureImage> source = PictureImage::fromFile(file);
    const bool twin = _parentCatalog && _parentCatalog->isTwin();
    if (!source || (!twin && !source->isValid()))
        return nullptr;
    const QRectF fitted = imageRectForImage(source->size(), QRectF(QPointF(0, 0), frameSize));
    // A very flat picture can round to nothing: 1000x5 in a 74-point width is 0.37 high, and gets
    // 1 pixel.
    const QSize pixels(std::max(1, int(std::lround(fitted.width()))), std::max(1, int(std::lround(fitted.height()))));
    std::shared_ptr<PictureImage> thumbnail = PictureImage::fromBitmap(source->rendered(pixels), fitted.size());
    if (!thumbnail)
        return nullptr;
    // registeredPicture looks for exactly this name, so the next cell with the same reference
    // finds the thumbnail instead of reading the file again.
    thumbnail->setName(_imageRef + customThumbnailSuffix);
    CatalogPictureCache::shared().keep(thumbnail);
    return thumbnail;
}

// The two flags are only ever set to true here, so the caller must pass them in as false. They
// tell loadImageIfDue how to name the picture.
std::shared_ptr<PictureImage> CCDPictCell::filePicture(bool byReference, QSizeF frameSize, bool* fullSize, bool* custom) const
{
    if (_imageRef.startsWith(PictureNames::filePrefix)) {
        const QString file = _imageRef.mid(PictureNames::filePrefix.size());
        if (isHemeraFile(file))
            return loadHemeraImage(file);
        if (!byReference)
            return PictureImage::fromFile(file);
        // Basic shapes are used as read, without a thumbnail. Here the folder's name may stand
        // anywhere in the path, in any case.
        if (file.contains(CCDPictCatalog::basicShapesFolderName, Qt::CaseInsensitive))
            return PictureImage::fromFile(file);
        *custom = true;
        return customThumbnail(file, frameSize);
    }
    // A clip-art name: its thumbnail, else the file at full size.
    const QString thumbnail = QDir(CAEnvironment::thumbClipArtPath()).filePath(thumbnailName(_imageRef));
    if (QFileInfo::exists(thumbnail)) {
        std::shared_ptr<PictureImage> image = PictureImage::fromFile(thumbnail);
        // A thumbnail that exists but cannot be used falls through to the full file.
        if (image && image->isValid())
            return image;
    }
    const QString file = QDir(CAEnvironment::clipArtPath()).filePath(_imageRef);
    if (!QFileInfo(file).isFile())
        return nullptr;
    *fullSize = true;
    return readFile(file);
}

void CCDPictCell::loadImageIfDue(QSizeF frameSize)
{
    // A null reference leaves alone a picture that was set straight into the cell.
    if (!isDue() || _imageRef.isNull())
        return;
    const bool byReference = _parentCatalog ? _parentCatalog->isLoadByReference() : true;
    const bool twin = _parentCatalog && _parentCatalog->isTwin();
    bool fullSize = false;
    bool custom = false;
    // Registered pictures come first, so a file is read only when no name matches.
    std::shared_ptr<PictureImage> image = registeredPicture(byReference);
    const bool found = bool(image);
    if (!image)
        image = filePicture(byReference, frameSize, &fullSize, &custom);
    if (!image || (!twin && !image->isValid())) {
        qWarning().noquote() << QStringLiteral("No ClipArt image reference '%1' found").arg(_imageRef);
        return;
    }
    mImage = image;
    // Only a picture just read from a file is named: a registered one has its name, and
    // customThumbnail names its own. Both names given here are ones registeredPicture tries, and
    // dragPicture tells a full-size picture by the prefix.
    if (byReference && !found && !custom)
        image->setName(fullSize ? PictureNames::fullSizePrefix + _imageRef : _imageRef);
    _isImageLoaded = true;
    updateToolTip();
}

void CCDPictCell::updateToolTip()
{
    // Cells of a web search have no parent catalog, so they keep the tip DynamicAddImage gave
    // them.
    if (!_parentCatalog || !_parentCatalog->allowToolTips() || !mImage)
        return;
    const QString fileName = QFileInfo(_imageRef).fileName();
    const QSize pixels = mImage->pixelSize();
    // Format 1 shows the bare name. Otherwise a cell without a hint shows only its size, such as
    // "640x480 pixels"; one with a hint shows the hint and file name, and adds the size only for a
    // full-size picture.
    if (_parentCatalog->toolTipFormat() == 1)
        mToolTip = QFileInfo(fileName).completeBaseName();
    else if (_imageHint.isEmpty())
        mToolTip = QStringLiteral("%1x%2 pixels").arg(pixels.width()).arg(pixels.height());
    else if (mImage->name().startsWith(PictureNames::fullSizePrefix))
        mToolTip = QStringLiteral("%1\n%2\n%3x%4 pixels").arg(_imageHint, fileName).arg(pixels.width()).arg(pixels.height());
    else
        mToolTip = QStringLiteral("%1\n%2").arg(_imageHint, fileName);
}

QRectF CCDPictCell::imageRectForImage(QSizeF imageSize, const QRectF& container)
{
    // An empty picture has no proportions to fit, so it gets an empty rectangle at the container's
    // origin.
    if (imageSize.width() <= 0 || imageSize.height() <= 0)
        return QRectF(container.topLeft(), QSizeF(0, 0));
    // The proportional fit of the pictures, moved to the container's origin.
    const NSRect fitted = ::imageRectForImage(NSMakeSize(imageSize.width(), imageSize.height()),
        NSMakeRect(container.x(), container.y(), container.width(), container.height()));
    return QRectF(container.topLeft(), QSizeF(fitted.size.width, fitted.size.height));
}

// The bottom constant comes off the frame's height while the area already starts 5 points down. In
// a 74x90 cell at the origin the area is 64 wide and 67 high, from 5 to 72; a twin's is 65 high.
QRectF CCDPictCell::pictureArea(const QRectF& frame) const
{
    const double bottom = _parentCatalog && _parentCatalog->isTwin() ? kTwinPictureBottom : kPictureBottom;
    return QRectF(std::ceil(frame.x() + kPictureInset), frame.y() + kPictureInset, frame.width() - 2 * kPictureInset,
        frame.height() - bottom);
}

void CCDPictCell::draw(QPainter& painter, const QRectF& frame)
{
    if (isEmpty())
        return;
    // Read once and shared by all cells for the run.
    static const QImage backdrop = WidgetImages::image(backdropImageName);
    painter.drawImage(QPointF(std::ceil(frame.x()), std::ceil(frame.y())), backdrop);
    if (mHighlighted) {
        // Covers exactly the backdrop, from the same rounded-up corner, with a light black (40 of
        // 255).
        painter.fillRect(QRectF(std::ceil(frame.x()), std::ceil(frame.y()), backdrop.width(), backdrop.height()),
            QColor(0, 0, 0, 40));
    }
    if (mImage && mImage->isValid()) {
        // Centred, scaled down proportionally, never up.
        const QRectF area = pictureArea(frame);
        QSizeF size = mImage->size();
        // A 128x64 picture in a 64x67 area becomes 64x32 and is then centred, 17.5 points down in
        // the area. A smaller one keeps its size.
        if (size.width() > area.width() || size.height() > area.height())
            size = size.scaled(area.size(), Qt::KeepAspectRatio);
        const QRectF target(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
            size.width(), size.height());
        mImage->draw(&painter, target);
    }
    drawCaption(painter, frame);
}

// The caption takes the lowest 15 points of the frame, 75 to 90 in a cell at the origin. A text
// that fits is centred by its measured width; any other starts at the indent and is elided.
void CCDPictCell::drawCaption(QPainter& painter, const QRectF& frame) const
{
    if (_imageHint.isEmpty())
        return;
    QFont font = painter.font();
    font.setPixelSize(int(captionFontSize));
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(_imageHint);
    const double top = frame.bottom() - captionLineHeight;
    // A text exactly as wide as the cell counts as too wide.
    const bool narrow = width < frame.width();
    const double left = narrow ? frame.x() + (frame.width() - width) / 2 : frame.x() + kCaptionIndent;
    // The line runs to the frame's right edge: in a 74-point cell a long caption has 71 points
    // left after the indent.
    const QRectF line(left, top, frame.right() - left, captionLineHeight);
    const Qt::TextElideMode elide
        = _parentCatalog ? _parentCatalog->getCellCaptionParagraphStyle().elide : CCDPictCatalog::CaptionStyle().elide;
    const QString shown = narrow ? _imageHint : metrics.elidedText(_imageHint, elide, line.width());
    // The same painter may go on to other cells, so its font and pen are put back afterwards.
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(40, 44, 52));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.restore();
}
