// One bounded GET of a web address.
#include "kernel/foundation/WebFetch.h"

#include <QDebug>

WebFetch::WebFetch(const QUrl& url, const QString& what, Limits limits, QObject* parent)
    : QObject(parent)
    , mURL(url)
    , mWhat(what)
    , mLimits(limits)
{
}

WebFetch::~WebFetch()
{
    cancel();
}

bool WebFetch::isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void WebFetch::start()
{
    if (mStarted)
        return;
    mStarted = true;
    mData.clear();
    mCurrentURL = mURL;
    WebReply::Events events;
    events.readyRead = [this] { onReadyRead(); };
    events.redirected = [this](const QUrl& target) { onRedirected(target); };
    events.finished = [this] { onFinished(); };
    mReply = WebReply::get(mURL, mLimits.timeoutMilliseconds, maximumRedirects, std::move(events));
    if (!mReply) {
        qWarning().noquote() << mWhat << "not loaded:" << mURL.toString() << "(no network access)";
        // Told from the event loop, as a reply's end would be.
        QMetaObject::invokeMethod(this, &WebFetch::finished, Qt::QueuedConnection);
    }
}

void WebFetch::cancel()
{
    // The reply stops and tells nothing more as it goes.
    mReply.reset();
}

void WebFetch::onRedirected(const QUrl& target)
{
    if (!mReply)
        return;
    // By now the reply's own URL is already the target, so the address
    // being left is the one remembered from the previous step.
    const bool downgrade = mCurrentURL.scheme().toLower() == QLatin1String("https")
        && target.scheme().toLower() != QLatin1String("https");
    if (++mRedirects > maximumRedirects) {
        qWarning().noquote() << mWhat << "not loaded: more than" << maximumRedirects << "redirects";
        mRefused = true;
        mReply->abort();
        return;
    }
    if (!isWebScheme(target) || downgrade) {
        qWarning().noquote() << mWhat << "redirect refused:" << target.toString();
        mRefused = true;
        mReply->abort();
        return;
    }
    mCurrentURL = target;
    // Each response starts the data afresh.
    mData.clear();
}

void WebFetch::onReadyRead()
{
    if (!mReply)
        return;
    mData += mReply->readAll();
    if (mData.size() > mLimits.maximumBodySize) {
        qWarning().noquote() << mWhat << "larger than" << mLimits.maximumBodySize << "bytes:" << mURL.toString();
        mData.clear();
        mRefused = true;
        mReply->abort();
    }
}

void WebFetch::onFinished()
{
    const std::unique_ptr<WebReply> reply = std::move(mReply);
    if (!reply)
        return;
    const int status = reply->httpStatus();
    if (reply->failed() || status < 200 || status >= 300) {
        if (!mRefused)
            qWarning().noquote() << mWhat << "not loaded:" << mURL.toString() << reply->errorString();
        mData.clear();
        emit finished();
        return;
    }
    mData += reply->readAll();
    mSucceeded = mData.size() <= mLimits.maximumBodySize;
    if (!mSucceeded) {
        qWarning().noquote() << mWhat << "larger than" << mLimits.maximumBodySize << "bytes:" << mURL.toString();
        mData.clear();
    }
    emit finished();
}
