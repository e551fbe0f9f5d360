#pragma once

// Programs on a virtual display: the environment they run in, and their
// screenshots read back (the colours of an area, the pixels passing a
// test, what changed between two pictures, a window's geometry as
// `xdotool getwindowgeometry --shell` writes it).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QString>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace ScreenImages {

// The path of xvfb-run; empty when it is missing.
inline QString xvfbRunPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
}

// The first missing tool of those that drive and photograph the screen;
// empty when all are there.
inline QString missingScreenTool()
{
    for (const char* tool : { "xauth", "xdotool", "import", "convert" })
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    return {};
}

// The opening of every test on a virtual display: skipped without
// xvfb-run, failed when a tool that drives or photographs the screen is
// missing (scripts/setup installs them all). WHAT names what is not tried.
#define TL_NEED_VIRTUAL_DISPLAY(what)                                                                      \
    do {                                                                                                   \
        if (ScreenImages::xvfbRunPath().isEmpty())                                                         \
            GTEST_SKIP() << "xvfb-run is missing: " << (what) << " is not tried on a virtual display";     \
        ASSERT_TRUE(ScreenImages::missingScreenTool().isEmpty())                                           \
            << ScreenImages::missingScreenTool().toStdString() << " is missing (scripts/setup installs it)"; \
    } while (false)

struct ScreenRun {
    // -1 when the script did not end within four minutes or crashed.
    int exitCode = -1;
    // What the script wrote, then the program's own log (program.log in
    // the folder).
    QString log;
};

// Runs `sh script arguments...` under xvfb-run on a screen of the size
// ("1280x800x24") with the environment.
inline ScreenRun runOnVirtualDisplay(const QString& screen, const QString& script, const QStringList& arguments,
    const QProcessEnvironment& environment, const QString& folder)
{
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(xvfbRunPath(),
        QStringList { QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 ") + screen,
            QStringLiteral("sh"), script }
            + arguments);
    ScreenRun result;
    if (run.waitForFinished(240000) && run.exitStatus() == QProcess::NormalExit)
        result.exitCode = run.exitCode();
    result.log = QString::fromLocal8Bit(run.readAll());
    QFile programLog(QDir(folder).filePath(QStringLiteral("program.log")));
    if (programLog.open(QIODevice::ReadOnly))
        result.log += QString::fromLocal8Bit(programLog.readAll());
    return result;
}

// The real window system, a user of its own in the folder, no leak report.
inline QProcessEnvironment virtualDisplayEnvironment(const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" }) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(name), path);
    }
    // Ended from outside: the leak report at exit does not apply.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return environment;
}

// Writes the program's settings file in the folder of
// virtualDisplayEnvironment with the lines of its [General] group; false
// when it cannot be written.
inline bool writeProgramSettings(const QString& folder, const QByteArray& general)
{
    const QString settings = QDir(folder).filePath(QStringLiteral("XDG_CONFIG_HOME/Quorvane Software/Tessaline.conf"));
    QDir().mkpath(QFileInfo(settings).path());
    QFile conf(settings);
    if (!conf.open(QIODevice::WriteOnly))
        return false;
    return conf.write("[General]\n" + general) > 0;
}

// The part of the picture inside the rectangle: how many colours, and how
// much of it the commonest colour covers.
struct Colours {
    int count = 0;
    double commonest = 1.0;
};

inline Colours coloursIn(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> seen;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++seen[image.pixel(x, y)];
    Colours colours;
    colours.count = int(seen.size());
    int most = 0;
    for (int n : seen)
        most = std::max(most, n);
    if (!inside.isEmpty())
        colours.commonest = double(most) / double(inside.width() * inside.height());
    return colours;
}

// How many pixels inside the rectangle pass the test.
inline int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

// The pixels of the area within a small distance (the sum of the three
// channels' differences under `tolerance`) of the colour.
inline int pixelsNear(const QImage& image, const QRect& area, QRgb colour, int tolerance = 30)
{
    return countPixels(image, area, [colour, tolerance](QRgb p) {
        return std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour))
                + std::abs(qBlue(p) - qBlue(colour))
            < tolerance;
    });
}

// The pixels of the area of exactly the colour ("0xRRGGBB").
inline int pixelsOf(const QImage& image, const QRect& area, QRgb colour)
{
    return countPixels(image, area, [colour](QRgb p) { return (p & 0xFFFFFF) == (colour & 0xFFFFFF); });
}

// The smallest rectangle holding every pixel that differs.
inline QRect changedArea(const QImage& before, const QImage& after)
{
    QRect changed;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

inline QRect windowGeometry(const QString& shellFile)
{
    QFile file(shellFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, int> values;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> pair = line.split('=');
        if (pair.size() == 2)
            values.insert(QString::fromLatin1(pair[0]), pair[1].toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
        values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

} // namespace ScreenImages
