/*
 * Tests how a picture given a placeholder, an image whose name carries a URL, fetches the real
 * image from a local server. A download test hands the placeholder to setData, runs the event loop
 * through the log until the notification arrives, and then compares the picture, the log and the
 * server's request counts. One fixture owns the plain server and the log; a second adds an https
 * server and swaps the process-wide TLS configuration for the length of a test. The last tests
 * need no download and cover finding images by name, assignment and file references.
 */
#include "PictureTestImages.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/CImageURL.h"
#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/PrivateTempFolder.h"
#include "platform/NotificationCenter.h"
#include "support/PictureServer.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

using namespace PictureTestImages;

namespace {

// Collects "ImageHasLoadedFromInternet" while it lives.
class LoadedLog {
public:
    LoadedLog()
    {
        mToken = NotificationCenter::defaultCenter().observe(QStringLiteral("ImageHasLoadedFromInternet"), {},
            [this](const Notification& n) { objects.push_back(n.object.toString()); });
    }
    // The callback holds a pointer to this log, so without the removal a later notification would
    // be appended to a vector that no longer exists.
    ~LoadedLog() { NotificationCenter::defaultCenter().remove(mToken); }

    // Runs the event loop until `count` notifications came or 5 s passed.
    bool waitFor(size_t count)
    {
        QElapsedTimer clock;
        clock.start();
        // The count is the total since the log was made, so a test that downloads in a loop passes
        // the earlier size plus one. Slices of at most 20 ms let the clock be looked at often.
        while (objects.size() < count && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return objects.size() >= count;
    }

    std::vector<QString> objects;

private:
    NotificationCenter::Token mToken;
};

// A registered placeholder of the given size for the image URL.
std::shared_ptr<PictureImage> placeholder(const QString& imageURL, int size = 4)
{
    // The name, not the pixels, makes this a placeholder: it holds the image URL and a fixed page
    // address, and the tests build the loaded image's name from the same two.
    std::shared_ptr<PictureImage> thumb = bitmap(size, size, Qt::gray);
    thumb->setName(PictureNames::placeholderName(imageURL, QStringLiteral("http://site.example/page")));
    return thumb;
}

class WebPicture : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Both settings are static and outlive the test, so without this reset a 300 ms timeout or
        // a 64-byte cap would carry over into the next one.
        CImageURL::setTimeoutMilliseconds(0);
        CImageURL::setMaximumBodySize(0);
    }
    PictureServer server;
    LoadedLog log;
};

// A server configuration with a throwaway self-signed certificate and key
// for 127.0.0.1, made once per run with the openssl tool; empty when there
// is no TLS backend or no such tool.
const std::optional<QSslConfiguration>& localTlsConfiguration()
{
    // The lambda runs on the first call only, and a failure is kept as well, so a machine without
    // the tool does not try again for each secure test.
    static const std::optional<QSslConfiguration> made = []() -> std::optional<QSslConfiguration> {
        if (!QSslSocket::supportsSsl())
            return std::nullopt;
        QTemporaryDir dir;
        const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
        const QString certificatePath = dir.filePath(QStringLiteral("certificate.pem"));
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        // The key is written without a passphrase, as none is given to QSslKey below. The loopback
        // address stands in the certificate as an IP entry of subjectAltName, which a client can
        // compare with the host it connected to.
        openssl.start(QStringLiteral("openssl"),
            { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath, QStringLiteral("-days"),
                QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1") });
        if (!openssl.waitForFinished(10000) || openssl.exitStatus() != QProcess::NormalExit
            || openssl.exitCode() != 0)
            return std::nullopt;
        QFile keyFile(keyPath);
        QFile certificateFile(certificatePath);
        if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
            return std::nullopt;
        // Both files are read into memory here, as the temporary folder is deleted when the lambda
        // returns.
        const QSslKey key(keyFile.readAll(), QSsl::Ec);
        const QList<QSslCertificate> certificates = QSslCertificate::fromData(certificateFile.readAll());
        if (key.isNull() || certificates.isEmpty())
            return std::nullopt;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificates.first());
        tls.setPrivateKey(key);
        // This is the server's side: it asks the client for no certificate. The client's check of
        // the server is governed by the default configuration that the secure fixture changes.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        return tls;
    }();
    return made;
}

// Adds an https server beside the plain one; while the test runs, this
// process trusts the server's certificate, so the downloads verify it as
// they would any site's.
class SecureWebPicture : public WebPicture {
protected:
    void SetUp() override
    {
        // A skip leaves SetUp at once, but TearDown still runs; mTrusting is then false and keeps
        // it from installing the unfilled mUntrusting as the process default.
        const std::optional<QSslConfiguration>& tls = localTlsConfiguration();
        if (!tls)
            GTEST_SKIP() << "no TLS backend or no openssl tool to make a test certificate";
        secure.emplace(&*tls);
        ASSERT_TRUE(secure->isListening());
        mUntrusting = QSslConfiguration::defaultConfiguration();
        // The certificate is added to a copy of the old default, so the authorities already there
        // stay and the old default can be put back unchanged. Being self-signed, the certificate
        // serves as its own authority.
        QSslConfiguration trusting = mUntrusting;
        trusting.addCaCertificate(tls->localCertificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
        mTrusting = true;
    }
    void TearDown() override
    {
        if (mTrusting)
            QSslConfiguration::setDefaultConfiguration(mUntrusting);
        WebPicture::TearDown();
    }
    std::optional<PictureServer> secure;

private:
    QSslConfiguration mUntrusting;
    bool mTrusting = false;
};

} // namespace

TEST_F(WebPicture, DownloadRegistersSavesAndRescalesTheCrop)
{
    const QString u = server.url("/img/8x8.png");
    CDDPicture picture;
    picture.setData(placeholder(u));
    picture.setSrcRect(1, 1, 2, 2);
    EXPECT_TRUE(picture.isLoading());
    ASSERT_TRUE(log.waitFor(1));
    EXPECT_EQ(log.objects[0], u);
    EXPECT_EQ(server.gets("/img/8x8.png"), 1);
    EXPECT_FALSE(picture.isLoading());
    EXPECT_EQ(picture.image()->name(), PictureNames::loadedName(u, QStringLiteral("http://site.example/page")));
    EXPECT_EQ(picture.getImageSizeX(), 8.0);
    // Twice the placeholder's size: the crop doubles.
    EXPECT_EQ(picture.srcRect(), QRectF(2, 2, 4, 4));
    const QFileInfo saved(picture.getDataRef().getData());
    EXPECT_TRUE(saved.exists());
    EXPECT_EQ(saved.absolutePath(), CAEnvironment::tempPath());
    EXPECT_TRUE(isSinglePathComponent(saved.fileName()));
    EXPECT_STREQ(picture.getURL(), u.toUtf8().constData());

    // Once finished, the same placeholder is served without a GET.
    CDDPicture later;
    // This is a new placeholder object with the same URL and page. The first picture still holds
    // the loaded image, so that image can be found by name and no second download is needed.
    later.setData(placeholder(u));
    EXPECT_FALSE(later.isLoading());
    EXPECT_EQ(later.getData(), picture.getData());
    EXPECT_EQ(server.totalGets(), 1);
}

TEST_F(WebPicture, ADownloadThatCannotBeSavedGivesTheImageButNoReference)
{
    // A temporary folder that others may read is refused, so the file is
    // never written; the picture must not point at a file that is not there.
    const QString folder = CAEnvironment::tempPath();
    ASSERT_TRUE(PrivateTempFolder::ensure(folder));
    const QFileDevice::Permissions privateMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(folder, privateMode | QFile::ReadGroup | QFile::ExeGroup));
    const QStringList before = QDir(folder).entryList(QDir::Files);
    const QString u = server.url("/img/9x9.png");
    CDDPicture picture;
    TestSupport::LogCapture warnings;
    picture.setData(placeholder(u));
    // The result is kept instead of asserted here, because a failed ASSERT would leave the test
    // before the permissions are put back, and later downloads would find the folder still
    // refused.
    const bool notified = log.waitFor(1);
    const QStringList after = QDir(folder).entryList(QDir::Files);
    QFile::setPermissions(folder, privateMode);
    ASSERT_TRUE(notified);
    EXPECT_EQ(log.objects[0], u);
    EXPECT_EQ(picture.getImageSizeX(), 9.0);
    EXPECT_TRUE(picture.getDataRef().isEmpty());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(warnings.contains(QStringLiteral("Web picture not saved to")));
}

TEST_F(WebPicture, TwoPicturesBeforeEitherFinishedFetchTwiceAndShareTheImage)
{
    const QString u = server.url("/img/6x6.png");
    std::shared_ptr<PictureImage> thumb = placeholder(u);
    CDDPicture first;
    CDDPicture second;
    // No event is processed between the two calls, so the first download has not registered its
    // image yet and the second picture starts one of its own.
    first.setData(thumb);
    second.setData(thumb);
    ASSERT_TRUE(log.waitFor(2));
    EXPECT_EQ(server.gets("/img/6x6.png"), 2);
    EXPECT_EQ(first.getData(), second.getData());
    // Only one of them wrote a file of its own.
    EXPECT_NE(first.getDataRef().isEmpty(), second.getDataRef().isEmpty());
}

TEST_F(WebPicture, FailuresKeepThePlaceholderAndStillNotify)
{
    CImageURL::setTimeoutMilliseconds(300);
    for (const char* path : { "/nothing.png", "/silent", "/redirect/6", "/ftp" }) {
        const size_t before = log.objects.size();
        std::shared_ptr<PictureImage> thumb = placeholder(server.url(path));
        CDDPicture picture;
        picture.setData(thumb);
        ASSERT_TRUE(log.waitFor(before + 1)) << path;
        EXPECT_EQ(picture.getData(), thumb) << path;
        EXPECT_FALSE(picture.isLoading()) << path;
        EXPECT_TRUE(picture.getDataRef().isEmpty()) << path;
    }
    // Six redirects are one more than the limit. A chain followed to its end would ask for this
    // image, so a count of 0 shows that it was cut off.
    EXPECT_EQ(server.gets("/img/8x8.png"), 0);
}

TEST_F(WebPicture, RedirectsAreFollowedUpToFive)
{
    CDDPicture picture;
    picture.setData(placeholder(server.url("/redirect/5")));
    ASSERT_TRUE(log.waitFor(1));
    EXPECT_EQ(picture.getImageSizeX(), 8.0);
}

TEST_F(SecureWebPicture, HttpsDownloadsAndRedirectsThatStaySecureOrUpgrade)
{
    server.addRedirect(QStringLiteral("/upgrade"), secure->url("/img/8x8.png"));
    for (const QString& u : { secure->url("/img/8x8.png"), secure->url("/redirect/2"), server.url("/upgrade") }) {
        const size_t before = log.objects.size();
        CDDPicture picture;
        picture.setData(placeholder(u));
        ASSERT_TRUE(log.waitFor(before + 1)) << u.toStdString();
        // The notification carries the URL the placeholder named, not the one a redirect led to.
        EXPECT_EQ(log.objects.back(), u);
        EXPECT_EQ(picture.getImageSizeX(), 8.0) << u.toStdString();
        EXPECT_FALSE(picture.getDataRef().isEmpty()) << u.toStdString();
    }
    EXPECT_EQ(secure->gets("/img/8x8.png"), 3);
}

TEST_F(SecureWebPicture, NoRedirectLeadsFromHttpsToHttp)
{
    secure->addRedirect(QStringLiteral("/down"), server.url("/img/8x8.png"));
    secure->addRedirect(QStringLiteral("/hop"), secure->url("/down"));
    server.addRedirect(QStringLiteral("/up"), secure->url("/down"));
    // Straight down, down after an https step, and down after an upgrade.
    for (const QString& u : { secure->url("/down"), secure->url("/hop"), server.url("/up") }) {
        const size_t before = log.objects.size();
        std::shared_ptr<PictureImage> thumb = placeholder(u);
        CDDPicture picture;
        picture.setData(thumb);
        ASSERT_TRUE(log.waitFor(before + 1)) << u.toStdString();
        EXPECT_EQ(log.objects.back(), u);
        EXPECT_EQ(picture.getData(), thumb) << u.toStdString();
        EXPECT_FALSE(picture.isLoading()) << u.toStdString();
        EXPECT_TRUE(picture.getDataRef().isEmpty()) << u.toStdString();
    }
    // The three starts all reach /down over https, so the refusal comes at its redirect and not
    // earlier; the plain server is then never asked for the image.
    EXPECT_EQ(secure->gets("/down"), 3);
    EXPECT_EQ(server.gets("/img/8x8.png"), 0);
}

TEST_F(WebPicture, BodiesAboveTheCapAreDropped)
{
    CImageURL::setMaximumBodySize(64);
    std::shared_ptr<PictureImage> thumb = placeholder(server.url("/img/300x300.png"));
    CDDPicture picture;
    picture.setData(thumb);
    ASSERT_TRUE(log.waitFor(1));
    EXPECT_EQ(picture.getData(), thumb);
}

TEST_F(WebPicture, OnlyHttpAndHttpsAreFetched)
{
    for (const QString& u : { QStringLiteral("ftp://127.0.0.1/a.png"), QStringLiteral("file:///etc/passwd"),
             QStringLiteral("not-a-url") }) {
        CDDPicture picture;
        picture.setData(placeholder(u));
        EXPECT_FALSE(picture.isLoading()) << u.toStdString();
        EXPECT_FALSE(picture.hasLoader()) << u.toStdString();
    }
    EXPECT_EQ(server.totalGets(), 0);
}

TEST_F(WebPicture, CancelledOrReplacedDownloadsNeverReachThePicture)
{
    const QString u = server.url("/img/5x5.png");
    CDDPicture picture;
    picture.setData(placeholder(u));
    std::shared_ptr<PictureImage> other = bitmap(3, 3);
    // Replacing the image while the first download is running cancels it, and the notification is
    // sent inside this call.
    picture.setData(other);
    EXPECT_EQ(log.objects.size(), 1u); // the cancellation is told at once
    {
        CDDPicture gone;
        gone.setData(placeholder(server.url("/img/7x7.png")));
    }
    QElapsedTimer clock;
    clock.start();
    // An event that must not happen cannot be waited for, so events are processed for a fixed 300
    // ms to give late replies their chance.
    while (clock.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(picture.getData(), other);
    EXPECT_FALSE(PictureImage::imageNamed(PictureNames::loadedName(u, QStringLiteral("http://site.example/page"))));
}

TEST(PictureRegistry, NamesFindOnlyImagesInUse)
{
    CDDPicture a;
    {
        std::shared_ptr<PictureImage> image = bitmap(2, 2);
        image->setName(QStringLiteral("FULLSIZE_shared.png"));
        a.setData(image);
        CDDPicture b;
        b = a;
        // The image now lives through b and the local pointer. Both go at the end of the block,
        // and the name must go with them, so the registry itself may keep no image alive.
        a.setData(nullptr);
        EXPECT_TRUE(PictureImage::imageNamed(QStringLiteral("FULLSIZE_shared.png")));
    }
    EXPECT_FALSE(PictureImage::imageNamed(QStringLiteral("FULLSIZE_shared.png")));
}

TEST(PictureValue, AssignmentTakesImageReferenceAndLiveLinkButNotTheCrop)
{
    CDDPicture source(bitmap(10, 10));
    source.setDataRef(CDDString(QStringLiteral("a.tif")));
    source.setSrcRect(1, 2, 3, 4);
    source.setLiveLinkData({ { "k", 1 } });
    CDDPicture target;
    // The image is shared, not copied: both pictures return the same pointer. The target had no
    // crop before and must have none after, though the source's is 1, 2, 3, 4.
    target = source;
    EXPECT_EQ(target.getData(), source.getData());
    EXPECT_EQ(target.getDataRef().getData(), QStringLiteral("a.tif"));
    EXPECT_TRUE(target.hasLiveLinkData());
    EXPECT_FALSE(target.hasSrcRect());
    EXPECT_EQ(target.getPrefix(), std::string());
    EXPECT_FALSE(target.liveLinkItemKey().isEmpty());
}

TEST(PictureValue, DataReferenceFallsBackToThePreviousPackageVersion)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Doc~.tldoc");
    // Only the folder with the tilde exists. A reference into Doc.tldoc finds no file there and is
    // answered from Doc~.tldoc, while Other.tldoc has no such twin and gives null.
    writeFile(dir.filePath("Doc~.tldoc/p.png"), encoded(solid(3, 2, Qt::blue)));
    std::shared_ptr<PictureImage> image
        = CDDPicture::getDataFromRef(CDDString(dir.filePath("Doc.tldoc/p.png")));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSizeF(3, 2));
    EXPECT_FALSE(CDDPicture::getDataFromRef(CDDString(dir.filePath("Other.tldoc/p.png"))));
}

TEST(PictureRegistry, SearchResultPlaceholdersAreMadeOnceAndReused)
{
    // The space in the file name stays encoded as %20 inside the image's name, where plain spaces
    // separate the prefix, the URL and the page.
    const QUrl image(QStringLiteral("http://127.0.0.1:9/a%20b.png"));
    const QByteArray thumbnail = encoded(solid(4, 3, Qt::gray));
    std::shared_ptr<PictureImage> first
        = PictureNames::DynamicAddImage(image, QStringLiteral("http://127.0.0.1:9/page"), thumbnail);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), QStringLiteral("PREFIX_URL_NEED_LOAD http://127.0.0.1:9/a%20b.png http://127.0.0.1:9/page"));
    // Found by name, since the empty bytes passed here could not give an image. With another page
    // the name differs, so the bytes have to be decoded, and those are not an image.
    EXPECT_EQ(PictureNames::DynamicAddImage(image, QStringLiteral("http://127.0.0.1:9/page"), {}), first);
    EXPECT_FALSE(PictureNames::DynamicAddImage(image, QStringLiteral("other"), "no image"));
}
