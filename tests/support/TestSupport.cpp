/*
 * Gives test programs private folders, a fixed font, files to work on, captured log lines and a
 * way to wait on the event loop. The two folder functions change the process environment, so they
 * must run before anything reads those variables, while the font needs the application object to
 * exist. Captured lines live in one static list shared by all LogCapture objects, because a Qt
 * message handler is a plain function without an object.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace TestSupport {

namespace {
QStringList& capturedLines()
{
    static QStringList lines;
    return lines;
}

void captureHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedLines().append(message);
}
} // namespace

void preparePrivateRuntimeDir()
{
    // Static, so that the folder lasts until the program exits and not just until this call
    // returns.
    static QTemporaryDir dir;
    if (dir.isValid()) {
        // The XDG runtime directory has to be accessible to its owner alone.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    }
}

void preparePrivateUserFolders()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        return;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString path = dir.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(path);
        qputenv(name, path.toLocal8Bit());
    }
}

QString installTestFont()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(TL_TEST_FONT));
    if (id < 0)
        return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return {};
    QGuiApplication::setFont(QFont(families.first(), 12));
    return families.first();
}

QString writeFile(const QString& folder, const QString& name, const QByteArray& content)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

QString fixture(const QString& relative)
{
    const QByteArray root = qgetenv("TL_FIXTURES");
    return QDir(QString::fromLocal8Bit(root)).filePath(relative);
}

// Clears the shared list, so a nested capture also drops the lines of the outer one. Messages are
// not passed on to the previous handler meanwhile.
LogCapture::LogCapture() : mPrevious(qInstallMessageHandler(captureHandler))
{
    capturedLines().clear();
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(mPrevious);
}

const QStringList& LogCapture::lines() const
{
    return capturedLines();
}

bool LogCapture::contains(const QString& text) const
{
    for (const QString& line : capturedLines())
        if (line.contains(text))
            return true;
    return false;
}

bool waitUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more, so a condition fulfilled by the last round of events still counts after the
    // time has passed.
    return done();
}

} // namespace TestSupport
