// The web image search: request, page, scan and thumbnails in turn.
#include "catalog/CCGoogleSearch.h"

#include "catalog/ImageSearchPage.h"
#include "kernel/foundation/StringHelpers.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/Localization.h"

#include <QDebug>

// Fetches a result page, turns it into items and loads their thumbnails strictly one at a time.
// searchWithString starts the page fetch, whose end runs onPageFinished, finishLoading and parse;
// from then on each item reports back and loadFrom moves to the next. m_inUse tells whether a run
// is held and m_current which item is awaited. Both matter after the clear and add actions,
// because the owner may stop, free or restart the search from inside them.
const QString CCGoogleSearch::hostSettingKey = QStringLiteral("TLImageSearchHost");

namespace {

int gTimeoutMilliseconds = CCGoogleSearch::defaultTimeoutMilliseconds;

} // namespace

CCGoogleSearch::CCGoogleSearch()
{
    // No service is set unless the user sets one.
    static const bool registered = [] {
        UserDefaults::registerDefaults({ { CCGoogleSearch::hostSettingKey, QString() } });
        return true;
    }();
    (void)registered;
    m_parsedHTML.reserve(resultsPerPage);
}

CCGoogleSearch::~CCGoogleSearch()
{
    // A target marked as set but null makes targetAlive false, so no action can reach the owner
    // during destruction.
    m_hasTarget = true;
    m_target = nullptr;
    free();
}

QUrl CCGoogleSearch::serviceAddress()
{
    const QUrl url(UserDefaults::stringForKey(hostSettingKey).trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !WebFetch::isWebScheme(url))
        return {};
    // Building a new URL from three parts drops any path, query or user name typed into the
    // setting. A missing port is -1, which setPort takes as none.
    QUrl service;
    service.setScheme(url.scheme().toLower());
    service.setHost(url.host());
    service.setPort(url.port());
    return service;
}

bool CCGoogleSearch::isConfigured()
{
    return serviceAddress().isValid();
}

QString CCGoogleSearch::notConfiguredMessage()
{
    return Localization::text("Web image search is not set up: no image-search service address is set.");
}

void CCGoogleSearch::setTimeoutMilliseconds(int milliseconds)
{
    gTimeoutMilliseconds = milliseconds > 0 ? milliseconds : defaultTimeoutMilliseconds;
}

void CCGoogleSearch::setTarget(QObject* target)
{
    m_target = target;
    m_hasTarget = target != nullptr;
}

void CCGoogleSearch::searchWithString(const QString& text)
{
    searchWithString(urlEncode(text), ImageSearchPage::ExtraLarge);
}

void CCGoogleSearch::searchWithString(const QString& encodedQuery, int imageSizeType)
{
    free();
    // Set before the service is checked, so the run counts as in use even when it ends at once
    // with the stop action; free then resets it.
    m_inUse = true;
    const QUrl service = serviceAddress();
    if (!service.isValid()) {
        qWarning().noquote() << "No image-search service is set (TLImageSearchHost)";
        sendStop();
        return;
    }
    m_searchURL = ImageSearchPage::pageURL(service, encodedQuery, imageSizeType);
    m_receivedData.clear();
    m_URLConnection = std::make_unique<WebFetch>(
        m_searchURL, QStringLiteral("Image-search page"), WebFetch::Limits { gTimeoutMilliseconds, maximumPageSize });
    connect(m_URLConnection.get(), &WebFetch::finished, this, &CCGoogleSearch::onPageFinished);
    m_URLConnection->start();
}

void CCGoogleSearch::onPageFinished()
{
    // The fetch is taken out of the member first, because an owner action further down may start a
    // new search and fill the member again. The fetch is still emitting its signal, hence
    // deleteLater rather than a direct delete.
    std::unique_ptr<WebFetch> fetch = std::move(m_URLConnection);
    if (!fetch)
        return;
    const bool ok = fetch->succeeded();
    m_receivedData = ok ? fetch->data() : QByteArray();
    fetch.release()->deleteLater();
    if (!ok) {
        // The fetch has logged why.
        sendStop();
        return;
    }
    finishLoading();
}

void CCGoogleSearch::finishLoading()
{
    if (parse() > 0) {
        if (m_clearAction && targetAlive())
            m_clearAction(this);
        // The owner may have stopped or started anew meanwhile.
        if (m_inUse && m_count > 0 && !m_parsedHTML.empty())
            startLoadThumbnails();
    } else {
        sendStop();
    }
}

int CCGoogleSearch::parse()
{
    // Latin-1 maps each byte to one character, so toLatin1 below hands the scanner the same bytes
    // that were received.
    m_sourceHTML = QString::fromLatin1(m_receivedData);
    m_receivedData.clear();
    std::vector<std::unique_ptr<CCGoogleSearchItem>> items;
    items.reserve(resultsPerPage);
    m_count = 0;
    m_current = 0;
    for (const ImageSearchPage::Result& result : ImageSearchPage::scan(m_sourceHTML.toLatin1())) {
        auto item = std::make_unique<CCGoogleSearchItem>(result.thumbnail, result.image, result.webSite);
        item->setDelegate(this);
        items.push_back(std::move(item));
        ++m_count;
    }
    // From here m_count equals the size of the list, which loadFrom and the thumbnail callbacks
    // rely on when they index by it.
    m_parsedHTML = std::move(items);
    return m_count;
}

void CCGoogleSearch::startLoadThumbnails()
{
    loadFrom(0);
}

void CCGoogleSearch::loadFrom(int k)
{
    for (; k < m_count; ++k) {
        // Set before the load starts, since the callbacks ignore any item other than the one at
        // m_current.
        m_current = k;
        if (m_parsedHTML[size_t(k)]->startLoading(gTimeoutMilliseconds))
            return;
        qWarning().noquote() << "Image-search thumbnail skipped: no http or https address for result" << k;
    }
    // The last result never came.
    sendStop();
}

void CCGoogleSearch::thumbnailDidFinishLoading(CCGoogleSearchItem* item)
{
    const int k = m_current;
    if (!m_inUse || k >= m_count || m_parsedHTML[size_t(k)].get() != item)
        return;
    // The action may free the search and destroy the item with it, so afterwards the pointer may
    // only be compared, not followed.
    if (m_addAction && targetAlive())
        m_addAction(this, item);
    // The owner may have stopped or started anew during the action.
    if (!m_inUse || m_current != k || k >= m_count || m_parsedHTML[size_t(k)].get() != item)
        return;
    // After the last thumbnail nothing more is sent: with 20 results the add action for index 19
    // ends the run, and the search stays in use until freed.
    if (k < m_count - 1)
        loadFrom(k + 1);
}

void CCGoogleSearch::thumbnailDidFailLoading(CCGoogleSearchItem* item)
{
    const int k = m_current;
    if (!m_inUse || k >= m_count || m_parsedHTML[size_t(k)].get() != item)
        return;
    loadFrom(k + 1);
}

void CCGoogleSearch::sendStop()
{
    if (m_stopAction && targetAlive())
        m_stopAction(this);
}

void CCGoogleSearch::stop()
{
    if (!m_inUse)
        return;
    // m_inUse stays true, so a later free still releases the results that are kept here.
    m_URLConnection.reset();
    for (const auto& item : m_parsedHTML)
        item->stopLoading();
}

void CCGoogleSearch::free()
{
    if (!m_inUse)
        return;
    // Must come before m_inUse is cleared, since stop does nothing once it is false.
    stop();
    m_searchURL.clear();
    m_receivedData.clear();
    m_sourceHTML.clear();
    m_parsedHTML.clear();
    m_count = 0;
    m_current = 0;
    m_inUse = false;
}

CCGoogleSearchItem* CCGoogleSearch::itemAtIndex(int index) const
{
    return index >= 0 && index < int(m_parsedHTML.size()) ? m_parsedHTML[size_t(index)].get() : nullptr;
}
