#pragma once

// One GET of a web address on the main thread's event loop, with the limits
// every download of the program keeps: only http and https, at most five
// redirects, never from https to http (judged on the address being left),
// a time-out and a cap on the body.

#include "kernel/foundation/WebReply.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class WebFetch : public QObject {
    Q_OBJECT

public:
    static constexpr int maximumRedirects = 5;

    struct Limits {
        int timeoutMilliseconds = 60000;
        qint64 maximumBodySize = qint64(64) * 1024 * 1024;
    };

    // `what` names the download in log lines ("Web picture").
    WebFetch(const QUrl& url, const QString& what, Limits limits, QObject* parent = nullptr);
    // Cancels a running fetch without a signal.
    ~WebFetch() override;

    // True for an http or https URL.
    static bool isWebScheme(const QUrl& url);

    // Sends the GET through the web module; once only. Without the module
    // the fetch fails at once (finished() follows).
    void start();
    // Aborts a running fetch; no finished() follows.
    void cancel();
    bool isRunning() const { return bool(mReply); }

    // After finished(): whether a 2xx answer came in full within the limits.
    bool succeeded() const { return mSucceeded; }
    // The body of a successful answer.
    const QByteArray& data() const { return mData; }
    const QUrl& url() const { return mURL; }

signals:
    // Once, on success and on failure (a refused redirect, a body over the
    // cap, an error status, a time-out); a failure other than a cancel is
    // logged.
    void finished();

private:
    void onRedirected(const QUrl& target);
    void onReadyRead();
    void onFinished();

    QUrl mURL;
    QString mWhat;
    Limits mLimits;
    std::unique_ptr<WebReply> mReply;
    // The address the current response comes from: the URL, then each
    // accepted redirect's target.
    QUrl mCurrentURL;
    QByteArray mData;
    int mRedirects = 0;
    bool mStarted = false;
    bool mSucceeded = false;
    // Set when the fetch itself aborted the reply (its reason is logged).
    bool mRefused = false;
};
