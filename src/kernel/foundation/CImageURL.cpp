/*
 * Downloads one web picture and hands the result to its CDDPicture. initWithDDPicture takes the
 * address out of the image name, startLoading runs a WebFetch with the current limits, and
 * onFinished passes its outcome to finishLoading or failLoading. The object serves for one load:
 * mbDone, set on completion or cancellation, blocks another start. The picture pointer is not
 * owned and may be cleared during the download, so it is tested before use.
 */
#include "kernel/foundation/CImageURL.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/PrivateTempFolder.h"
#include "kernel/foundation/WebFetch.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {

int gTimeoutMilliseconds = CImageURL::defaultTimeoutMilliseconds;
qint64 gMaximumBodySize = CImageURL::defaultMaximumBodySize;

} // namespace

void CImageURL::setTimeoutMilliseconds(int milliseconds)
{
    // Zero or a negative value restores the default. The limit is read in startLoading, so it
    // applies to downloads started afterwards.
    gTimeoutMilliseconds = milliseconds > 0 ? milliseconds : defaultTimeoutMilliseconds;
}

void CImageURL::setMaximumBodySize(qint64 bytes)
{
    gMaximumBodySize = bytes > 0 ? bytes : defaultMaximumBodySize;
}

CImageURL* CImageURL::initWithDDPicture(CDDPicture* picture, const QString& imageName)
{
    // The name is split at single spaces: word 0 is the prefix, word 1 the address and word 2, if
    // there is one, goes into the final name.
    const QStringList words = imageName.split(QLatin1Char(' '));
    if (words.size() < 2)
        return nullptr;
    // Strict mode makes a malformed address invalid instead of letting QUrl repair it.
    const QUrl url(words[1], QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !WebFetch::isWebScheme(url)) {
        qWarning().noquote() << "Web picture not fetched: not an http or https address:" << words[1];
        return nullptr;
    }
    return new CImageURL(picture, imageName, url);
}

CImageURL::CImageURL(CDDPicture* picture, const QString& imageName, const QUrl& url)
    : m_imageURL(url)
    , m_strImageName(imageName)
    , m_picture(picture)
{
}

CImageURL::~CImageURL()
{
    delete m_URLConnection;
}

void CImageURL::startLoading()
{
    if (m_URLConnection || mbDone)
        return;
    m_receivedData.clear();
    m_URLConnection = new WebFetch(m_imageURL, QStringLiteral("Web picture"), { gTimeoutMilliseconds, gMaximumBodySize });
    connect(m_URLConnection, &WebFetch::finished, this, &CImageURL::onFinished);
    m_URLConnection->start();
}

void CImageURL::onFinished()
{
    WebFetch* fetch = m_URLConnection;
    if (!fetch)
        return;
    // The member is cleared before the picture is told, so a cancellation or destruction from
    // there cannot delete the fetch as well. Its deletion is deferred because this runs inside its
    // own signal; its data can still be read below.
    m_URLConnection = nullptr;
    fetch->deleteLater();
    mbDone = true;
    if (!fetch->succeeded()) {
        failLoading();
        return;
    }
    m_receivedData = fetch->data();
    finishLoading();
}

void CImageURL::cancelLoading()
{
    // Deleting the sender also ends its connection, so onFinished does not follow a cancellation.
    delete m_URLConnection;
    m_URLConnection = nullptr;
    mbDone = true;
    if (m_picture) {
        m_picture->setLoading(false);
        m_picture->updateImage();
    }
}

void CImageURL::failLoading()
{
    if (!m_picture)
        return;
    m_picture->setLoading(false);
    m_picture->updateImage();
}

QString CImageURL::fileNameForDownload() const
{
    QString name = QFileInfo(m_imageURL.path()).fileName();
    // Characters other than ASCII letters, digits, dot, hyphen and underscore are replaced one for
    // one: "photo 1.jpg" becomes "photo_1.jpg".
    for (QChar& c : name) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!plain)
            c = QLatin1Char('_');
    }
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // The end is kept rather than the start, so that the file extension survives.
    if (name.size() > 100)
        name = name.right(100);
    if (!isSinglePathComponent(name))
        name = CAEnvironment::tempFileGUID();
    return name;
}

void CImageURL::finishLoading()
{
    CDDPicture* picture = m_picture;
    if (!picture)
        return;
    picture->setLoading(false);
    const QStringList words = m_strImageName.split(QLatin1Char(' '));
    const QString u = words.value(1);
    const QString s = words.value(2);
    const QString finalName = PictureNames::loadedName(u, s);

    // An image already registered under this name is reused, without decoding or saving the
    // received bytes.
    if (std::shared_ptr<PictureImage> known = PictureImage::imageNamed(finalName)) {
        picture->setLoadedImage(known);
    } else if (std::shared_ptr<PictureImage> image = PictureImage::fromData(m_receivedData)) {
        image->setName(finalName);
        if (!u.isEmpty()) {
            const QString path = CAEnvironment::nextTempFileGUID(fileNameForDownload(), CAEnvironment::tempPath());
            QFile file(path);
            // The folder must be ensured before the open. NewOnly makes the open fail if the file
            // already exists, so nothing is overwritten, and a short write counts as a failure.
            const bool written = !path.isEmpty() && PrivateTempFolder::ensure(CAEnvironment::tempPath())
                && file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                && file.write(m_receivedData) == m_receivedData.size();
            file.close();
            // Only a file that is there becomes the reference.
            if (written)
                picture->setDataRef(CDDString(path));
            else
                qWarning().noquote() << "Web picture not saved to" << path;
        }
        // The image is shown even when saving failed; the picture then just gets no new data
        // reference.
        picture->setLoadedImage(image);
    }
    m_receivedData.clear();
    // setLoadedImage keeps the loader; the picture may have gone meanwhile
    // only through its own destructor, which clears m_picture first.
    if (m_picture)
        m_picture->updateImage();
}
