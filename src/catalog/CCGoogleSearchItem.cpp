// One web image-search result and its thumbnail download.
#include "catalog/CCGoogleSearchItem.h"

#include "catalog/CCGoogleSearch.h"

namespace {

// Holds one search result and downloads its thumbnail through a WebFetch that exists only while
// the download runs. startLoading creates it, stopLoading destroys it, and onFinished takes it
// out, keeps the bytes on success and tells the delegate how it ended.
QUrl urlOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

} // namespace

CCGoogleSearchItem::CCGoogleSearchItem(const QString& thumbnail, const QString& image, const QString& webSite)
    : m_urlThumbnail(urlOf(thumbnail))
    , m_urlImage(urlOf(image))
    , m_strWebSite(webSite)
{
}

CCGoogleSearchItem::~CCGoogleSearchItem() = default;

bool CCGoogleSearchItem::startLoading(int timeoutMilliseconds)
{
    // A second call during a download joins the running one and keeps its time-out.
    if (m_URLConnection)
        return true;
    if (!WebFetch::isWebScheme(m_urlThumbnail) || m_urlThumbnail.host().isEmpty())
        return false;
    m_receivedData.clear();
    m_URLConnection = std::make_unique<WebFetch>(
        m_urlThumbnail, QStringLiteral("Image-search thumbnail"), WebFetch::Limits { timeoutMilliseconds, maximumThumbnailSize });
    connect(m_URLConnection.get(), &WebFetch::finished, this, &CCGoogleSearchItem::onFinished);
    m_URLConnection->start();
    return true;
}

void CCGoogleSearchItem::stopLoading()
{
    // Destroying the fetch also removes its signal connection, so onFinished is not called for it.
    m_URLConnection.reset();
}

void CCGoogleSearchItem::onFinished()
{
    // Moving the fetch out makes isLoading false before the delegate hears of the end.
    std::unique_ptr<WebFetch> fetch = std::move(m_URLConnection);
    const bool ok = fetch && fetch->succeeded();
    if (ok)
        m_receivedData = fetch->data();
    // The reply is still in its finished signal: let it go later.
    if (fetch)
        fetch.release()->deleteLater();
    if (!m_delegate)
        return;
    // Telling the delegate must stay the last step: its owner may free the search in response,
    // which destroys this item.
    if (ok)
        m_delegate->thumbnailDidFinishLoading(this);
    else
        m_delegate->thumbnailDidFailLoading(this);
}
