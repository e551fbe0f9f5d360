#pragma once

// A small HTTP server on 127.0.0.1 for the tests of web downloads. It
// answers by path (the query left aside): "/img/<w>x<h>.png" a red PNG of
// that size, "/redirect/<n>" n redirects before an image, "/ftp" a redirect
// to an ftp address, "/silent" and the paths given to addSilence nothing
// at all (a request that never ends),
// a path given to addRedirect a redirect to its target, a path given to
// addPage that body, anything else 404. It counts the GETs per path and
// keeps every request target. Given a TLS configuration it speaks https.

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QTcpServer;
class QTcpSocket;

class PictureServer : public QObject {
public:
    explicit PictureServer(const QSslConfiguration* tls = nullptr);
    ~PictureServer() override;

    bool isListening() const;
    // The address of the path on this server.
    QString url(const QString& path) const;
    void addRedirect(const QString& path, const QString& target) { mRedirects[path] = target; }
    // The path answers nothing, like "/silent".
    void addSilence(const QString& path) { mSilent.append(path); }
    // Serves the body under the path, with the content type.
    void addPage(const QString& path, const QByteArray& body, const QByteArray& contentType = "text/html");
    // GETs of the path (its query left aside).
    int gets(const QString& path) const;
    int totalGets() const;
    // Every request target (path and query) in the order they came.
    const QStringList& requests() const { return mRequests; }

private:
    void answer(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> mServer;
    QString mScheme = QStringLiteral("http");
    std::map<QString, int> mGets;
    std::map<QString, QString> mRedirects;
    std::map<QString, std::pair<QByteArray, QByteArray>> mPages;
    QStringList mRequests;
    QStringList mSilent;
};
