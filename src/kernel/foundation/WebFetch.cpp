// One bounded GET of a web address.
#include "kernel/foundation/WebFetch.h"

#include "kernel/foundation/CImageURL.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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
    QNetworkRequest request(mURL);
    request.setTransferTimeout(mLimits.timeoutMilliseconds);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = CImageURL::networkAccess().get(request);
    mReply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &WebFetch::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &WebFetch::onFinished);
    connect(reply, &QNetworkReply::redirected, this, &WebFetch::onRedirected);
}

void WebFetch::cancel()
{
    QNetworkReply* reply = mReply;
    if (!reply)
        return;
    mReply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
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
    QNetworkReply* reply = mReply;
    if (!reply)
        return;
    mReply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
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
