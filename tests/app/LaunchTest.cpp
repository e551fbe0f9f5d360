// The program's command line, read by the launch options and tried on the
// built program; and the program's File menu on a real (virtual) display.
#include "app/LaunchOptions.h"
#include "kernel/foundation/CAEnvironment.h"

#include <QDir>
#include <QFile>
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

using namespace ScreenImages;

TEST(XvfbTest, TheWindowAndItsFileMenuAreDrawnOnARealDisplay)
{
    if (xvfbRunPath().isEmpty())
        GTEST_SKIP() << "xvfb-run is missing: the program is not tried on a virtual display";
    ASSERT_TRUE(missingScreenTool().isEmpty())
        << missingScreenTool().toStdString() << " is missing (scripts/setup installs it)";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());
    // Ended from outside: the leak report at exit does not apply.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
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
