// The program's command line, read by the launch options and tried on the
// built program; and the program's File menu on a real (virtual) display.
#include "app/LaunchOptions.h"
#include "kernel/foundation/CAEnvironment.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/ScreenImages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct ProgramRun {
    int status = -1;
    QString out;
    QString err;
};

ProgramRun runProgram(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TL_TESSALINE), arguments);
    ProgramRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

TEST(LaunchOptionsTest, OptionsAreAnsweredAndEverythingElseNamesDocuments)
{
    using Request = LaunchOptions::Request;
    const QString program = QStringLiteral("/usr/bin/tessaline");
    struct Case {
        QStringList arguments;
        Request request;
        QStringList files;
    };
    const std::vector<Case> cases = {
        { {}, Request::Run, {} },
        { { QStringLiteral("a.tldoc"), QStringLiteral("b c.tldoc") }, Request::Run,
            { QStringLiteral("a.tldoc"), QStringLiteral("b c.tldoc") } },
        { { QStringLiteral("--help") }, Request::Help, {} },
        { { QStringLiteral("-h") }, Request::Help, {} },
        { { QStringLiteral("--version") }, Request::Version, {} },
        { { QStringLiteral("-v") }, Request::Version, {} },
        { { QStringLiteral("--bogus") }, Request::Error, {} },
        { { QStringLiteral("--help"), QStringLiteral("--bogus") }, Request::Error, {} },
        // After "--" a name is a name, dashes or not.
        { { QStringLiteral("--"), QStringLiteral("--help") }, Request::Run, { QStringLiteral("--help") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const LaunchOptions options = LaunchOptions::parse(QStringList { program } + c.arguments);
        EXPECT_EQ(options.request(), c.request);
        EXPECT_EQ(options.files(), c.files);
        EXPECT_EQ(options.exitStatus() != 0, c.request == Request::Error);
        EXPECT_EQ(options.terminalText().isEmpty(), c.request == Request::Run);
    }
    EXPECT_TRUE(LaunchOptions::parse({ program, QStringLiteral("--help") })
                    .terminalText()
                    .contains(QStringLiteral("--version")));
    EXPECT_EQ(LaunchOptions::parse({ program, QStringLiteral("-v") }).terminalText(),
        QStringLiteral("Tessaline %1\n").arg(CAEnvironment::bundleVersion()));
    EXPECT_TRUE(LaunchOptions::parse({ program, QStringLiteral("--bogus") })
                    .terminalText()
                    .contains(QStringLiteral("Unknown option 'bogus'")));
    // Before the application exists only usage and version count.
    EXPECT_TRUE(LaunchOptions::asksForUsageOrVersion(
        { program, QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--version") }));
    EXPECT_FALSE(LaunchOptions::asksForUsageOrVersion({ program, QStringLiteral("-platform"), QStringLiteral("xcb") }));
}

TEST(LaunchOptionsTest, TheProgramAnswersOnTheTerminal)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    ASSERT_FALSE(CAEnvironment::bundleVersion().isEmpty());
    const ProgramRun version = runProgram({ QStringLiteral("--version") }, environment);
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QStringLiteral("Tessaline %1\n").arg(CAEnvironment::bundleVersion()));

    const ProgramRun wrong = runProgram({ QStringLiteral("--bogus"), QStringLiteral("x.tldoc") }, environment);
    EXPECT_NE(wrong.status, 0);
    EXPECT_TRUE(wrong.out.isEmpty()) << wrong.out.toStdString();
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Unknown option 'bogus'"))) << wrong.err.toStdString();
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("--help")));

    // The usage needs no display: not even one the window system can reach.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (const QString& option : { QStringLiteral("--help"), QStringLiteral("-h") }) {
        const ProgramRun help = runProgram({ option }, environment);
        EXPECT_EQ(help.status, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("Usage: "))) << help.out.toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("--version")));
        EXPECT_FALSE(help.out.contains(QStringLiteral("could not be opened")));
    }
}

// The start loads no library that only some documents need (the PDF
// module and poppler, Ghostscript, libhyphen, the clip-art search library,
// the web module with Qt's network library and Kerberos, libtiff: each
// opened on first use), no image-format plug-in (Qt's image
// reader loads them all when it must guess a format: the program's own
// images are read by their format or drawn), not the SVG icon engine (the
// program's icon is read when a window shows it, which the offscreen
// platform never does), and the measuring option ends the run once the
// first window is drawn. The fresh settings show the inspector.
TEST(LaunchOptionsTest, TheStartToTheFirstDrawnWindowLoadsNoLibraryOnlySomeDocumentsNeed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" }) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(name), path);
    }
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    environment.insert(QStringLiteral("LD_DEBUG_OUTPUT"), dir.filePath(QStringLiteral("linker")));
    // The first window is the document's: no assistant before it.
    ASSERT_TRUE(ScreenImages::writeProgramSettings(dir.path(), "FTAssistantStart=false\n"));
    const ProgramRun run = runProgram({ QStringLiteral("--quit-after-first-paint") }, environment);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    // The linker writes its log as linker.<process id>, one for the
    // program (and one for each program it starts).
    QString log;
    for (const QString& name : QDir(dir.path()).entryList({ QStringLiteral("linker.*") }, QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        log += QString::fromLocal8Bit(file.readAll());
    }
    ASSERT_TRUE(log.contains(QStringLiteral("libQt6Widgets"))) << "no linker log was written";
    for (const QString& library : { QStringLiteral("libtessaline-pdf"), QStringLiteral("libpoppler"),
             QStringLiteral("libgs.so"), QStringLiteral("libhyphen"), QStringLiteral("libswish-e"),
             QStringLiteral("/imageformats/"), QStringLiteral("libtessaline-web"), QStringLiteral("libQt6Network"),
             QStringLiteral("libgssapi"), QStringLiteral("libtiff"),
             QStringLiteral("libQt6Svg"), QStringLiteral("/iconengines/") })
        EXPECT_FALSE(log.contains(library)) << library.toStdString() << " was loaded at the start";

    // The quit closed the windows, the inspector with them; it was open
    // when the run ended, so the next start shows it again.
    QFile settings(dir.filePath(QStringLiteral("XDG_CONFIG_HOME/Quorvane Software/Tessaline.conf")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("FTPropertiesWindowVisible=true"));
}

using namespace ScreenImages;

TEST(XvfbTest, TheWindowAndItsFileMenuAreDrawnOnARealDisplay)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());
    ASSERT_TRUE(writeProgramSettings(dir.path(), "FTAssistantStart=false\n"));
    const ScreenRun run = runOnVirtualDisplay(QStringLiteral("1280x800x24"),
        QStringLiteral(TL_APP_TEST_DIR "/file-menu-on-xvfb.sh"), { QStringLiteral(TL_TESSALINE), dir.path() },
        environment, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    const QRect window = windowGeometry(dir.filePath(QStringLiteral("window.txt")));
    const QImage closed(dir.filePath(QStringLiteral("closed.png")));
    const QImage open(dir.filePath(QStringLiteral("open.png")));
    ASSERT_FALSE(closed.isNull());
    ASSERT_FALSE(open.isNull());
    ASSERT_GE(window.width(), 300);
    ASSERT_GE(window.height(), 200);

    // The window is drawn: its menu bar shows text over its background.
    const Colours drawn = coloursIn(closed, window);
    EXPECT_GE(drawn.count, 3);
    const Colours menuBar = coloursIn(closed, QRect(window.topLeft(), QSize(window.width(), 24)));
    EXPECT_GE(menuBar.count, 3);
    EXPECT_LT(menuBar.commonest, 0.98);

    // The menu opens below its title, with the items' text drawn in it.
    const QRect menu = changedArea(closed, open);
    ASSERT_FALSE(menu.isEmpty()) << "opening the File menu changed nothing on the screen";
    EXPECT_GE(menu.width(), 80);
    EXPECT_GE(menu.height(), 150);
    EXPECT_LE(menu.left(), window.left() + 40);
    const Colours items = coloursIn(open, menu);
    EXPECT_GE(items.count, 3);
    EXPECT_LT(items.commonest, 0.97);
    EXPECT_GT(items.commonest, 0.3) << "the menu has no background of its own";
}

namespace {

QColor colourAt(const QImage& image, QPoint point)
{
    return image.rect().contains(point) ? image.pixelColor(point) : QColor();
}

// The smallest rectangle holding the pixels of exactly that colour inside
// the area.
QRect extentOf(const QImage& image, QRgb colour, const QRect& area)
{
    QRect extent;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                extent |= QRect(x, y, 1, 1);
    return extent;
}

int countOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

namespace {

// Writes the document of one red rectangle into the folder and runs the
// script of this folder on it on a virtual display, with fresh settings
// but no assistant at the start.
void runOnTheRedDocument(const QTemporaryDir& dir, const char* script, ScreenRun* run)
{
    const QString document = dir.filePath(QStringLiteral("Red.tldoc"));
    ASSERT_EQ(QProcess::execute(QStringLiteral(TL_RED_RECTANGLE_FIXTURE), { document }), 0);
    QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());
    // Fresh settings, but no assistant at the start.
    ASSERT_TRUE(writeProgramSettings(dir.path(), "FTAssistantStart=false\n"));
    *run = runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_APP_TEST_DIR "/") + QString::fromLatin1(script),
        { QStringLiteral(TL_TESSALINE), document, dir.path() }, environment, dir.path());
}

} // namespace

TEST(XvfbTest, TheDocumentWindowShowsTheDiscAndUndoesADeletionOnItsPixels)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScreenRun run;
    ASSERT_NO_FATAL_FAILURE(runOnTheRedDocument(dir, "document-window-on-xvfb.sh", &run));
    QString programOutput;
    for (const char* name : { "untitled.log", "document.log" }) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::ReadOnly))
            programOutput += QString::fromLocal8Bit(file.readAll());
    }
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString() << programOutput.toStdString();

    // The frame of the first run: "57 336 854 636 0 0 1280 1002 ", y
    // counted up within that screen frame.
    EXPECT_EQ(windowGeometry(dir.filePath(QStringLiteral("window.txt"))), QRect(57, 30, 854, 636));

    // The disc whole on the canvas's grey: the white extent (right of the
    // source panel, below the toolbar and the ruler) as wide as tall, the
    // hole grey, grey all round beyond the disc's shadow.
    const QImage untitled(dir.filePath(QStringLiteral("untitled.png")));
    ASSERT_FALSE(untitled.isNull());
    const QRgb ground = qRgb(238, 238, 238);
    const QRect canvasSide(280, 86, untitled.width() - 280, untitled.height() - 86 - 50);
    const QRect disc = extentOf(untitled, qRgb(255, 255, 255), canvasSide);
    ASSERT_FALSE(disc.isEmpty());
    EXPECT_GE(disc.width(), 300);
    EXPECT_LE(std::abs(disc.width() - disc.height()), 1) << disc.width() << " x " << disc.height();
    EXPECT_EQ(colourAt(untitled, disc.center()).rgb() & 0xFFFFFF, ground & 0xFFFFFF);
    constexpr int kBeyondShadow = 12;
    for (const QPoint outside : { QPoint(disc.center().x(), disc.top() - kBeyondShadow),
             QPoint(disc.center().x(), disc.bottom() + kBeyondShadow),
             QPoint(disc.left() - kBeyondShadow, disc.center().y()),
             QPoint(disc.right() + kBeyondShadow, disc.center().y()) })
        EXPECT_EQ(colourAt(untitled, outside).rgb() & 0xFFFFFF, ground & 0xFFFFFF) << outside.x() << "," << outside.y();

    // The rectangle: deleted, back on the same pixels, deleted again.
    const QRgb red = qRgb(255, 0, 0);
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage deleted(dir.filePath(QStringLiteral("deleted.png")));
    const QImage undone(dir.filePath(QStringLiteral("undone.png")));
    const QImage redone(dir.filePath(QStringLiteral("redone.png")));
    ASSERT_FALSE(before.isNull() || deleted.isNull() || undone.isNull() || redone.isNull());
    const QRect rectangle = extentOf(before, red, before.rect());
    ASSERT_GE(rectangle.width(), 20) << programOutput.toStdString();
    EXPECT_EQ(countOf(deleted, red), 0);
    EXPECT_EQ(extentOf(undone, red, undone.rect()), rectangle);
    EXPECT_EQ(countOf(redone, red), 0);
    QFile name(dir.filePath(QStringLiteral("name.txt")));
    ASSERT_TRUE(name.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(name.readAll()).trimmed(), QStringLiteral("Red* — Tessaline"));

    // The Preferences window: room for its boxes, and their text drawn.
    const QRect preferences = windowGeometry(dir.filePath(QStringLiteral("preferences.txt")));
    EXPECT_GE(preferences.width(), 380);
    EXPECT_GE(preferences.height(), 300);
    const QImage shown(dir.filePath(QStringLiteral("preferences.png")));
    ASSERT_FALSE(shown.isNull());
    const Colours drawn = coloursIn(shown, shown.rect());
    EXPECT_GE(drawn.count, 8);
    EXPECT_LT(drawn.commonest, 0.95);
}

// ---- Content into the design on a real display --------------------------------

TEST(XvfbTest, CopiedObjectsPasteOffsetOnTheCanvasAndTheContextMenuShows)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScreenRun run;
    ASSERT_NO_FATAL_FAILURE(runOnTheRedDocument(dir, "content-on-xvfb.sh", &run));
    QFile log(dir.filePath(QStringLiteral("content.log")));
    const QString programOutput = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString() << programOutput.toStdString();

    // Two pastes, each 10 points right of and below the last: the red area
    // of the 40-point rectangle grows by 20 points both ways.
    const QRgb red = qRgb(255, 0, 0);
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage pasted(dir.filePath(QStringLiteral("pasted.png")));
    ASSERT_FALSE(before.isNull() || pasted.isNull());
    const QRect one = extentOf(before, red, before.rect());
    const QRect three = extentOf(pasted, red, pasted.rect());
    ASSERT_GE(one.width(), 20) << programOutput.toStdString();
    EXPECT_EQ(three.topLeft(), one.topLeft());
    EXPECT_NEAR(three.width() - one.width(), one.width() / 2.0, 2);
    EXPECT_NEAR(three.height() - one.height(), one.height() / 2.0, 2);

    // The menu: a panel of many colours (its item texts) right below the
    // click, where the canvas shows one colour.
    const QImage menu(dir.filePath(QStringLiteral("menu.png")));
    ASSERT_FALSE(menu.isNull());
    QFile click(dir.filePath(QStringLiteral("click.txt")));
    ASSERT_TRUE(click.open(QIODevice::ReadOnly));
    const QStringList xy = QString::fromLatin1(click.readAll()).split(QLatin1Char(' '));
    ASSERT_EQ(xy.size(), 2);
    const QPoint at(xy[0].toInt(), xy[1].trimmed().toInt());
    const QRect below(at + QPoint(4, 4), QSize(120, 200));
    const Colours shown = coloursIn(menu, below.intersected(menu.rect()));
    EXPECT_GE(shown.count, 4);
    EXPECT_LT(shown.commonest, 0.97);
}
