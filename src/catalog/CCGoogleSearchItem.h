#pragma once

// One result of a web image search: the addresses of its thumbnail, of the
// full-size picture and of the web page that shows it, and the thumbnail's
// bytes once they came. The search that made it loads the thumbnails one
// after another.

#include "kernel/foundation/WebFetch.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class CCGoogleSearch;

class CCGoogleSearchItem : public QObject {
    Q_OBJECT

public:
    // Thumbnails larger than this are refused.
    static constexpr qint64 maximumThumbnailSize = qint64(1) * 1024 * 1024;

    // URLs of the first two texts (an empty text, or one that gives no
    // valid URL: none); the web-site text is kept as it stands.
    CCGoogleSearchItem(const QString& thumbnail, const QString& image, const QString& webSite);
    ~CCGoogleSearchItem() override;

    // Starts the thumbnail's download; false (and nothing started) when the
    // item has no http or https thumbnail address. The delegate hears of
    // the end through thumbnailDidFinishLoading or thumbnailDidFailLoading.
    bool startLoading(int timeoutMilliseconds);
    // Cancels a running download; nothing is reported.
    void stopLoading();
    bool isLoading() const { return bool(m_URLConnection); }

    const QUrl& urlThumbnail() const { return m_urlThumbnail; }
    const QUrl& urlImage() const { return m_urlImage; }
    const QString& getWebSite() const { return m_strWebSite; }
    // The thumbnail's bytes; empty until they came.
    const QByteArray& getData() const { return m_receivedData; }

    void setDelegate(CCGoogleSearch* search) { m_delegate = search; }
    CCGoogleSearch* delegate() const { return m_delegate; }

private:
    void onFinished();

    QUrl m_urlThumbnail;
    QUrl m_urlImage;
    QString m_strWebSite;
    CCGoogleSearch* m_delegate = nullptr;
    std::unique_ptr<WebFetch> m_URLConnection;
    QByteArray m_receivedData;
};
