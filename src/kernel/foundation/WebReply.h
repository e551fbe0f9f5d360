#pragma once

// One GET of a web address under way, as the web module carries it out on
// the main thread's event loop. Qt's network library (and the Kerberos,
// proxy and compression libraries it pulls in) lives in a module of the
// program's own ("tessaline-web"), opened with the first download, so that
// the program starts without them.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class WebReply {
public:
    // What the reply tells while it runs. None of them is called once the
    // reply is aborted or gone.
    struct Events {
        // More of the body has come in (readAll() takes it).
        std::function<void()> readyRead;
        // A redirect to the target is about to be followed.
        std::function<void(const QUrl& target)> redirected;
        // The answer is complete, or failed; once.
        std::function<void()> finished;
    };

    // Stops a download under way and tells nothing more (the network
    // library's own reply goes at the next turn of the event loop).
    virtual ~WebReply() = default;

    // The part of the body come in since the last call.
    virtual QByteArray readAll() = 0;
    // Stops the download; `finished` follows.
    virtual void abort() = 0;
    // After `finished`: the HTTP status (0 without one), whether the
    // network library reported an error, and its text.
    virtual int httpStatus() const = 0;
    virtual bool failed() const = 0;
    virtual QString errorString() const = 0;

    // Sends the GET with a time-out, at most `maximumRedirects` redirects
    // and none from https to http; null when the web module cannot be
    // opened (logged once).
    static std::unique_ptr<WebReply> get(const QUrl& url, int timeoutMilliseconds, int maximumRedirects, Events events);
};

// The module's one entry point, looked up by this name: a reply owned by
// the caller, or null.
extern "C" {
using TlWebGet = WebReply* (*)(const QUrl& url, int timeoutMilliseconds, int maximumRedirects, WebReply::Events events);
}
inline constexpr const char* tlWebGetSymbol = "tl_web_get";
