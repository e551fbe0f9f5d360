#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class CDDPicture;
class WebFetch;

// The download of one web picture: one GET of the placeholder's image URL
// on the main thread's event loop. On success the image is registered as
// "PREFIX_URL_LOADED <u> <s>", its bytes are written to the run's temporary
// folder and it is handed to the picture; on success, failure or
// cancellation the picture is told (CDDPicture::updateImage), which posts
// "ImageHasLoadedFromInternet".
//
// Only http and https are fetched; at most five redirects are followed,
// never from https to http, and the body is capped. The picture owns its
// loader and calls pictureReleased before it lets go of it, after which no
// callback reaches it.
class CImageURL : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 defaultMaximumBodySize = qint64(64) * 1024 * 1024;
    static constexpr int defaultTimeoutMilliseconds = 60000;

    // Null when word 2 of the name gives no http or https URL.
    static CImageURL* initWithDDPicture(CDDPicture* picture, const QString& imageName);
    ~CImageURL() override;

    void startLoading();
    void cancelLoading();
    void pictureReleased() { m_picture = nullptr; }

    const QUrl& imageURL() const { return m_imageURL; }

    // Limits, changeable for tests.
    static void setTimeoutMilliseconds(int milliseconds);
    static void setMaximumBodySize(qint64 bytes);

private:
    CImageURL(CDDPicture* picture, const QString& imageName, const QUrl& url);
    void onFinished();
    void finishLoading();
    // The loading flag cleared and the picture told; the placeholder stays.
    void failLoading();
    // A single-component file name for the downloaded file.
    QString fileNameForDownload() const;

    QUrl m_imageURL;
    QString m_strImageName;
    CDDPicture* m_picture = nullptr;
    // The running download (WebFetch keeps the limits).
    WebFetch* m_URLConnection = nullptr;
    QByteArray m_receivedData;
    bool mbDone = false;
};
