// A GET through Qt's network library.
#include "kernel/web/NetworkWebReply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// The program's one network access, on the main thread; it lives as long
// as the program.
QNetworkAccessManager& networkAccess()
{
    static QNetworkAccessManager* manager = new QNetworkAccessManager;
    return *manager;
}

} // namespace

NetworkWebReply::NetworkWebReply(const QUrl& url, int timeoutMilliseconds, int maximumRedirects, Events events)
    : mEvents(std::move(events))
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMilliseconds);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = networkAccess().get(request);
    mReply = reply;
    // Each event is told through a copy: what it does may end this reply.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] {
        if (const auto told = mEvents.readyRead)
            told();
    });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [this](const QUrl& target) {
        if (const auto told = mEvents.redirected)
            told(target);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this] {
        if (const auto told = mEvents.finished)
            told();
    });
}

NetworkWebReply::~NetworkWebReply()
{
    if (QNetworkReply* reply = mReply) {
        // Nothing reaches this object any more, a download under way
        // stops; the reply may be in the middle of telling something, so
        // it goes later.
        QObject::disconnect(reply, nullptr, reply, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

QByteArray NetworkWebReply::readAll()
{
    return mReply ? mReply->readAll() : QByteArray();
}

void NetworkWebReply::abort()
{
    if (mReply)
        mReply->abort();
}

int NetworkWebReply::httpStatus() const
{
    return mReply ? mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

bool NetworkWebReply::failed() const
{
    return !mReply || mReply->error() != QNetworkReply::NoError;
}

QString NetworkWebReply::errorString() const
{
    return mReply ? mReply->errorString() : QString();
}

extern "C" __attribute__((visibility("default"))) WebReply* tl_web_get(
    const QUrl& url, int timeoutMilliseconds, int maximumRedirects, WebReply::Events events)
{
    return new NetworkWebReply(url, timeoutMilliseconds, maximumRedirects, std::move(events));
}
