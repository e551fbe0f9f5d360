#pragma once

// A GET sent through Qt's network library, the implementation the web
// module gives behind WebReply: one network access for the whole program,
// made with the first download.

#include "kernel/foundation/WebReply.h"

#include <QPointer>

class QNetworkReply;

class NetworkWebReply : public WebReply {
public:
    NetworkWebReply(const QUrl& url, int timeoutMilliseconds, int maximumRedirects, Events events);
    ~NetworkWebReply() override;

    QByteArray readAll() override;
    void abort() override;
    int httpStatus() const override;
    bool failed() const override;
    QString errorString() const override;

private:
    QPointer<QNetworkReply> mReply;
    Events mEvents;
};
