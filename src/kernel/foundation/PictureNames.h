#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class PictureImage;

// The prefixes of registered image names, which carry a picture's origin
// through archive, copy and paste:
//   "FULLSIZE_" + catalog name      content-library art at full size
//   "PREFIX_FILE" + path            a picture read from a file
//   "PREFIX_MASK" + path            a mask read from a file
//   "PREFIX_URL_NEED_LOAD <u> <s>"  a web placeholder still to download
//   "PREFIX_URL_LOADED <u> <s>"     a downloaded web picture
// Any name starting "PREFIX_URL" is a web picture whose words 2 and 3
// (single blanks apart) are the image URL and the site URL.
namespace PictureNames {

inline const QString fullSizePrefix = QStringLiteral("FULLSIZE_");
inline const QString filePrefix = QStringLiteral("PREFIX_FILE");
inline const QString maskPrefix = QStringLiteral("PREFIX_MASK");
inline const QString urlPrefix = QStringLiteral("PREFIX_URL");
inline const QString urlNeedLoadPrefix = QStringLiteral("PREFIX_URL_NEED_LOAD");
inline const QString urlLoadedPrefix = QStringLiteral("PREFIX_URL_LOADED");

// "PREFIX_URL_NEED_LOAD " + u + " " + s.
QString placeholderName(const QString& imageURL, const QString& siteURL);
// "PREFIX_URL_LOADED " + u + " " + s.
QString loadedName(const QString& imageURL, const QString& siteURL);
// The name without a leading "FULLSIZE_".
QString withoutFullSizePrefix(const QString& name);

// The placeholder of one web image-search result: the image registered
// under placeholderName for the result's image URL and site, else the
// thumbnail decoded and registered under it; null when the thumbnail is no
// image. The caller keeps the placeholder alive while it offers it.
std::shared_ptr<PictureImage> DynamicAddImage(
    const QUrl& imageURL, const QString& siteURL, const QByteArray& thumbnailData);

} // namespace PictureNames
