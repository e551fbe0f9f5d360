#include "kernel/foundation/CImageURL.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/PrivateTempFolder.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

int gTimeoutMilliseconds = CImageURL::defaultTimeoutMilliseconds;
qint64 gMaximumBodySize = CImageURL::defaultMaximumBodySize;

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

QNetworkAccessManager& CImageURL::networkAccess()
{
    static QNetworkAccessManager* manager = new QNetworkAccessManager;
    return *manager;
}

void CImageURL::setTimeoutMilliseconds(int milliseconds)
{
    gTimeoutMilliseconds = milliseconds > 0 ? milliseconds : defaultTimeoutMilliseconds;
}

void CImageURL::setMaximumBodySize(qint64 bytes)
{
    gMaximumBodySize = bytes > 0 ? bytes : defaultMaximumBodySize;
}

CImageURL* CImageURL::initWithDDPicture(CDDPicture* picture, const QString& imageName)
{
    const QStringList words = imageName.split(QLatin1Char(' '));
    if (words.size() < 2)
        return nullptr;
    const QUrl url(words[1], QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !isWebScheme(url)) {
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
    if (m_URLConnection) {
        m_URLConnection->disconnect(this);
        m_URLConnection->abort();
        m_URLConnection->deleteLater();
    }
}

void CImageURL::startLoading()
{
    if (m_URLConnection || mbDone)
        return;
    QNetworkRequest request(m_imageURL);
    request.setTransferTimeout(gTimeoutMilliseconds);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = networkAccess().get(request);
    m_URLConnection = reply;
    m_receivedData.clear();
    connect(reply, &QNetworkReply::readyRead, this, &CImageURL::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &CImageURL::onFinished);
    m_currentURL = m_imageURL;
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        // By now the reply's own URL is already the target, so the address
        // being left is the one remembered from the previous step.
        const bool downgrade = m_currentURL.scheme().toLower() == QLatin1String("https")
            && target.scheme().toLower() != QLatin1String("https");
        if (++mRedirects > maximumRedirects) {
            qWarning().noquote() << "Web picture not loaded: more than" << maximumRedirects << "redirects";
            reply->abort();
            return;
        }
        if (!isWebScheme(target) || downgrade) {
            qWarning().noquote() << "Web picture redirect refused:" << target.toString();
            reply->abort();
            return;
        }
        m_currentURL = target;
        // Each response starts the data afresh.
        m_receivedData.clear();
    });
}

void CImageURL::onReadyRead()
{
    if (!m_URLConnection)
        return;
    m_receivedData += m_URLConnection->readAll();
    if (m_receivedData.size() > gMaximumBodySize) {
        qWarning().noquote() << "Web picture larger than" << gMaximumBodySize << "bytes:" << m_imageURL.toString();
        m_receivedData.clear();
        m_URLConnection->abort();
    }
}

void CImageURL::onFinished()
{
    QNetworkReply* reply = m_URLConnection;
    if (!reply)
        return;
    m_URLConnection = nullptr;
    reply->deleteLater();
    mbDone = true;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        if (reply->error() != QNetworkReply::OperationCanceledError)
            qWarning().noquote() << "Web picture not loaded:" << m_imageURL.toString() << reply->errorString();
        failLoading();
        return;
    }
    m_receivedData += reply->readAll();
    if (m_receivedData.size() > gMaximumBodySize) {
        failLoading();
        return;
    }
    finishLoading();
}

void CImageURL::cancelLoading()
{
    if (m_URLConnection) {
        QNetworkReply* reply = m_URLConnection;
        m_URLConnection = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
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
    for (QChar& c : name) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!plain)
            c = QLatin1Char('_');
    }
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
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

    if (std::shared_ptr<PictureImage> known = PictureImage::imageNamed(finalName)) {
        picture->setLoadedImage(known);
    } else if (std::shared_ptr<PictureImage> image = PictureImage::fromData(m_receivedData)) {
        image->setName(finalName);
        if (!u.isEmpty()) {
            const QString path = CAEnvironment::nextTempFileGUID(fileNameForDownload(), CAEnvironment::tempPath());
            QFile file(path);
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
        picture->setLoadedImage(image);
    }
    m_receivedData.clear();
    // setLoadedImage keeps the loader; the picture may have gone meanwhile
    // only through its own destructor, which clears m_picture first.
    if (m_picture)
        m_picture->updateImage();
}
