/*
 * Composes and trims registered image names, and finds or creates the placeholder of a web picture
 * through the image name registry.
 */
#include "kernel/foundation/PictureNames.h"

#include "kernel/foundation/PictureImage.h"

namespace PictureNames {

QString placeholderName(const QString& imageURL, const QString& siteURL)
{
    return urlNeedLoadPrefix + QLatin1Char(' ') + imageURL + QLatin1Char(' ') + siteURL;
}

QString loadedName(const QString& imageURL, const QString& siteURL)
{
    return urlLoadedPrefix + QLatin1Char(' ') + imageURL + QLatin1Char(' ') + siteURL;
}

QString withoutFullSizePrefix(const QString& name)
{
    return name.startsWith(fullSizePrefix) ? name.mid(fullSizePrefix.size()) : name;
}

std::shared_ptr<PictureImage> DynamicAddImage(
    const QUrl& imageURL, const QString& siteURL, const QByteArray& thumbnailData)
{
    // The encoded URL holds no blanks ("a b.png" becomes "a%20b.png"), so it stays one word of the
    // name.
    const QString name = placeholderName(QString::fromUtf8(imageURL.toEncoded()), siteURL);
    // A live placeholder is reused without decoding the thumbnail again.
    if (std::shared_ptr<PictureImage> known = PictureImage::imageNamed(name))
        return known;
    std::shared_ptr<PictureImage> thumbnail = PictureImage::fromData(thumbnailData);
    // A failed decode registers nothing, so a later call tries again.
    if (thumbnail)
        thumbnail->setName(name);
    return thumbnail;
}

} // namespace PictureNames
