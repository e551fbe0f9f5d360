// The tests' HTTP server on 127.0.0.1.
#include "support/PictureServer.h"

#include <QBuffer>
#include <QHostAddress>
#include <QImage>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// Serves canned HTTP replies on the loopback address, over a plain or a TLS listener chosen at
// construction. Each incoming socket is wired to answer(), which logs the target, counts its path,
// picks a reply from the registered maps or the built-in paths, and closes the connection. Pages,
// redirects and silences must be registered before the request that needs them, since they are
// looked up when it arrives.
QByteArray redPng(int width, int height)
{
    // A missing or unreadable number arrives as 0 and becomes 1, so "/img/8.png" gives an 8x1
    // picture.
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

} // namespace

PictureServer::PictureServer(const QSslConfiguration* tls)
{
    if (tls) {
        auto secure = std::make_unique<QSslServer>();
        secure->setSslConfiguration(*tls);
        mServer = std::move(secure);
        mScheme = QStringLiteral("https");
    } else {
        mServer = std::make_unique<QTcpServer>();
    }
    // Port 0 lets the system pick a free one, which url() reads back.
    mServer->listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    // Unlike newConnection, this also comes for a TLS connection, which is
    // handed out only once its handshake is done.
    connect(mServer.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QTcpSocket* socket = mServer->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Bytes that came before readyRead was connected may not raise it again, so they are
            // answered here.
            if (socket->bytesAvailable() > 0)
                answer(socket);
        }
    });
}

// Defined here because the header only forward-declares QTcpServer, which unique_ptr needs
// complete to delete.
PictureServer::~PictureServer() = default;

bool PictureServer::isListening() const
{
    return mServer->isListening();
}

QString PictureServer::url(const QString& path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(mScheme).arg(mServer->serverPort()).arg(path);
}

void PictureServer::addPage(const QString& path, const QByteArray& body, const QByteArray& contentType)
{
    mPages[path] = { body, contentType };
}

int PictureServer::gets(const QString& path) const
{
    auto it = mGets.find(path);
    return it == mGets.end() ? 0 : it->second;
}

int PictureServer::totalGets() const
{
    int n = 0;
    for (const auto& [path, count] : mGets)
        n += count;
    return n;
}

void PictureServer::answer(QTcpSocket* socket)
{
    const QByteArray request = socket->readAll();
    // The direct call and readyRead can both come for the same bytes; the later one finds nothing
    // and must not count.
    if (request.isEmpty())
        return;
    const QString target = QString::fromLatin1(request.split(' ').value(1));
    mRequests.append(target);
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    ++mGets[path];
    // Checked after counting, so silent requests still show up in gets() and requests().
    if (path == QLatin1String("/silent") || mSilent.contains(path))
        return;
    QByteArray status = "404 Not Found";
    QByteArray headers;
    QByteArray body;
    // The order sets precedence: an added page overrides a built-in path, but an added redirect
    // under "/img/" or "/redirect/" is not reached.
    if (auto page = mPages.find(path); page != mPages.end()) {
        status = "200 OK";
        headers = "Content-Type: " + page->second.second + "\r\n";
        body = page->second.first;
    } else if (path.startsWith(QLatin1String("/img/"))) {
        const QStringList size = path.mid(5).section(QLatin1Char('.'), 0, 0).split(QLatin1Char('x'));
        status = "200 OK";
        headers = "Content-Type: image/png\r\n";
        body = redPng(size.value(0).toInt(), size.value(1).toInt());
    } else if (path.startsWith(QLatin1String("/redirect/"))) {
        const int n = path.mid(10).toInt();
        status = "302 Found";
        // "/redirect/3" leads to 2, then 1, then the image: three redirects in all.
        headers = "Location: " + (n <= 1 ? url("/img/8x8.png") : url(QStringLiteral("/redirect/%1").arg(n - 1))).toLatin1() + "\r\n";
    } else if (auto it = mRedirects.find(path); it != mRedirects.end()) {
        status = "302 Found";
        headers = "Location: " + it->second.toLatin1() + "\r\n";
    } else if (path == QLatin1String("/ftp")) {
        status = "302 Found";
        headers = "Location: ftp://127.0.0.1/x.png\r\n";
    }
    socket->write("HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body);
    // Closes only after the pending reply has been written.
    socket->disconnectFromHost();
}
