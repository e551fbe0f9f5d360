// The program's script commands from another process: the program runs on
// the test's own session bus (dbus-run-session) and gdbus calls it, as a
// user's script would. A document opened by script answers at its object
// path; its export, background, merge-field and refusal answers arrive;
// the application's flags and blank documents follow; a second instance
// logs that it runs without the service and keeps running.
#include "kernel/foundation/OutsideTools.h"
#include "platform/ScriptingBridge.h"
#include "support/ScreenImages.h"
#include "support/SessionBus.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kService = QStringLiteral("com.quorvanesys.Tessaline");
const QString kApplication = QStringLiteral("com.quorvanesys.Tessaline.Application.");
const QString kDocument = QStringLiteral("com.quorvanesys.Tessaline.Document.");

// The program on the test's bus, offscreen, with a user of its own in the
// folder; ended with the object.
class Program {
public:
    Program(const QString& folder, const QString& log)
    {
        QProcessEnvironment environment = ScreenImages::virtualDisplayEnvironment(folder);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        mProcess.setProcessEnvironment(environment);
        mProcess.setWorkingDirectory(folder);
        mProcess.setProcessChannelMode(QProcess::MergedChannels);
        mProcess.setStandardOutputFile(log);
        mProcess.start(QStringLiteral(TL_TESSALINE), {});
        mProcess.waitForStarted();
    }
    ~Program()
    {
        mProcess.terminate();
        if (!mProcess.waitForFinished(10000)) {
            mProcess.kill();
            mProcess.waitForFinished();
        }
    }
    // Whether it still runs (asked of the process, the event loop not
    // needed).
    bool running() { return !mProcess.waitForFinished(0) && mProcess.state() == QProcess::Running; }
    // How it ended, for a failure's message.
    std::string end() const
    {
        return QStringLiteral("exit status %1 (%2)")
            .arg(mProcess.exitCode())
            .arg(mProcess.exitStatus() == QProcess::NormalExit ? QStringLiteral("normal") : QStringLiteral("crashed"))
            .toStdString();
    }

private:
    QProcess mProcess;
};

QString logOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// Waits (the event loop running) until the log holds the text.
bool logShows(const QString& path, const QString& text, int seconds)
{
    QDeadlineTimer deadline(seconds * 1000);
    while (!deadline.hasExpired()) {
        if (logOf(path).contains(text))
            return true;
        QThread::msleep(200);
    }
    return false;
}

SessionBus::Call call(const QString& path, const QString& method, const QString& arguments = QStringLiteral("{}"))
{
    const QString interface = path == QLatin1String("/") ? kApplication : kDocument;
    return SessionBus::callMethod(kService, path, interface + method, { arguments });
}

bool isRed(const QColor& c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

bool isBlue(const QColor& c)
{
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

} // namespace

TEST(ScriptBusTest, AnotherProcessDrivesTheProgramThroughItsScriptCommands)
{
    if (!SessionBus::isPrivate())
        GTEST_SKIP() << "no session bus of the test's own (run it through ctest)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString document = dir.filePath(QStringLiteral("Red.tldoc"));
    ASSERT_EQ(QProcess::execute(QStringLiteral(TL_RED_RECTANGLE_FIXTURE), { document }), 0);
    QImage blue(QSize(10, 10), QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(dir.filePath(QStringLiteral("blue.png"))));
    ASSERT_TRUE(ScreenImages::writeProgramSettings(dir.path(), "FTAssistantStart=false\n"));

    const QString log = dir.filePath(QStringLiteral("program.log"));
    Program program(dir.path(), log);
    ASSERT_TRUE(SessionBus::waitForName(kService, 120)) << logOf(log).toStdString();

    // Opened by script, without a window shown: its object path answers.
    const auto opened = call(QStringLiteral("/"), QStringLiteral("openDocumentScriptCommand"),
        QStringLiteral("{'filename': <'Red.tldoc'>, 'visible': <false>}"));
    ASSERT_EQ(opened.exitCode, 0) << opened.err.toStdString() << logOf(log).toStdString();
    EXPECT_EQ(opened.out, QStringLiteral("(objectpath '/document/2',)"));
    const QString red = QStringLiteral("/document/2");

    // The export: beside the name, with the type's extension, at 600 dpi.
    const auto tiff = call(red, QStringLiteral("exportDocumentToScriptCommand"),
        QStringLiteral("{'filename': <'%1'>, 'filetype': <'tif'>}").arg(dir.filePath(QStringLiteral("a.png"))));
    ASSERT_EQ(tiff.exitCode, 0) << tiff.err.toStdString();
    const QImage exported(dir.filePath(QStringLiteral("a.tiff")));
    ASSERT_FALSE(exported.isNull());
    EXPECT_GT(exported.width(), 2800);
    EXPECT_TRUE(isRed(exported.pixelColor(170 * 600 / 72, 60 * 600 / 72)));
    if (OutsideTools::available(QStringLiteral("tiffinfo"))) {
        const auto info = OutsideTools::run(QStringLiteral("tiffinfo"), { dir.filePath(QStringLiteral("a.tiff")) });
        // The tag is the pixels over the element's whole points.
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("Resolution: ([0-9.]+), ([0-9.]+) pixels/inch"))
                  .match(QString::fromLatin1(info.output));
        ASSERT_TRUE(match.hasMatch()) << info.output.constData();
        EXPECT_NEAR(match.captured(1).toDouble(), 600.0, 0.5);
        EXPECT_NEAR(match.captured(2).toDouble(), 600.0, 0.5);
    }

    // The background goes behind the red rectangle.
    const auto background = call(red, QStringLiteral("setImageAsBackgroundScriptCommand"),
        QStringLiteral("{'filename': <'%1'>}").arg(dir.filePath(QStringLiteral("blue.png"))));
    EXPECT_EQ(background.exitCode, 0) << background.err.toStdString();
    const auto jpeg = call(red, QStringLiteral("exportDocumentToScriptCommand"),
        QStringLiteral("{'filename': <'%1'>, 'resolution': <72>}").arg(dir.filePath(QStringLiteral("b"))));
    ASSERT_EQ(jpeg.exitCode, 0) << jpeg.err.toStdString();
    const QImage withBackground(dir.filePath(QStringLiteral("b.jpg")));
    ASSERT_FALSE(withBackground.isNull());
    EXPECT_TRUE(isBlue(withBackground.pixelColor(30, 170)));
    EXPECT_TRUE(isRed(withBackground.pixelColor(170, 60)));

    // Refusals carry their reasons.
    const auto png = call(red, QStringLiteral("exportDocumentToScriptCommand"),
        QStringLiteral("{'filename': <'%1'>, 'filetype': <'png'>}").arg(dir.filePath(QStringLiteral("c.png"))));
    EXPECT_NE(png.exitCode, 0);
    EXPECT_TRUE(png.err.contains(QStringLiteral("The file type “png” is none of jpg, pdf, tif and tiff.")))
        << png.err.toStdString();
    const auto missing = call(red, QStringLiteral("setMergeFieldsFromFileScriptCommand"),
        QStringLiteral("{'filename': <'%1'>}").arg(dir.filePath(QStringLiteral("none.csv"))));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("There is no file"))) << missing.err.toStdString();

    // The stop flag answers the scripts' progress reports.
    EXPECT_EQ(call(QStringLiteral("/"), QStringLiteral("setCurrentImportingRecordIndexScript"),
                  QStringLiteral("{'index': <1>}"))
                  .out,
        QStringLiteral("(false,)"));
    EXPECT_EQ(call(QStringLiteral("/"), QStringLiteral("terminateScriptExecution")).exitCode, 0);
    EXPECT_EQ(call(QStringLiteral("/"), QStringLiteral("setCurrentImportingRecordIndexScript"),
                  QStringLiteral("{'index': <2>}"))
                  .out,
        QStringLiteral("(true,)"));

    // A blank document, and a named file that is not there (an untitled
    // document, as a script expects).
    EXPECT_EQ(call(QStringLiteral("/"), QStringLiteral("wizardOpenBlankDocumentScriptCommand")).exitCode, 0);
    const auto untitled = call(QStringLiteral("/"), QStringLiteral("openDocumentScriptCommand"),
        QStringLiteral("{'filename': <'%1'>}").arg(dir.filePath(QStringLiteral("gone.tldoc"))));
    EXPECT_EQ(untitled.out, QStringLiteral("(objectpath '/document/4',)")) << untitled.err.toStdString();
    const auto nodes = SessionBus::gdbus({ QStringLiteral("introspect"), QStringLiteral("--session"),
        QStringLiteral("--dest"), kService, QStringLiteral("--object-path"), QStringLiteral("/document") });
    for (const char* node : { "node 1", "node 2", "node 3", "node 4" })
        EXPECT_TRUE(nodes.out.contains(QString::fromLatin1(node))) << node << nodes.out.toStdString();

    // A second instance cannot own the name: it says so and runs on.
    const QString secondLog = dir.filePath(QStringLiteral("second.log"));
    Program second(dir.path(), secondLog);
    EXPECT_TRUE(logShows(secondLog,
        QStringLiteral("Another program owns com.quorvanesys.Tessaline on the session bus: this one runs without the "
                       "script commands"),
        120))
        << logOf(secondLog).toStdString();
    QThread::msleep(500);
    EXPECT_TRUE(second.running()) << second.end() << logOf(secondLog).toStdString();
    // The first still answers.
    EXPECT_EQ(call(QStringLiteral("/"), QStringLiteral("terminateLightScribePrinting")).exitCode, 0);
    EXPECT_TRUE(program.running());
}
