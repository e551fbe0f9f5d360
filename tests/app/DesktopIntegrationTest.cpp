// The program's place on the desktop, tried with the desktop's own tools
// on a copy installed by the build's install rules into a folder of the
// test's: the desktop entry validates, the installed program reads the
// installed resources, the document type is known once the MIME database
// is updated and names the program as its handler, and on a virtual
// display the entry opens a document (as a double-click does) whose window
// has the program's icon, and Help ▸ About Tessaline shows the About
// panel, which a key closes.
#include "document/AppTestSupport.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/UserDefaults.h"
#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace ScreenImages;

namespace {

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The first missing tool of the desktop's; empty when all are there.
QString missingDesktopTool()
{
    for (const char* tool :
        { "desktop-file-validate", "update-desktop-database", "update-mime-database", "xdg-mime", "gio", "xprop" })
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    return {};
}

// The program installed into a folder of the build tree (so that the
// program's file can be a hard link of the built one): the data by the
// install rules, the program beside it.
class InstalledCopy {
public:
    InstalledCopy()
        : mDir(QStringLiteral(TL_BUILD_DIR "/desktop-install-XXXXXX"))
    {
    }

    // The install's output on failure; empty when installed.
    QString install()
    {
        if (!mDir.isValid())
            return QStringLiteral("no folder for the install");
        const ToolRun run = runTool(QStringLiteral(TL_CMAKE),
            { QStringLiteral("--install"), QStringLiteral(TL_BUILD_DIR), QStringLiteral("--prefix"), prefix(),
                QStringLiteral("--component"), QStringLiteral("data") });
        if (run.status != 0)
            return run.out + run.err;
        QDir().mkpath(path(QStringLiteral("bin")));
        const QByteArray built = QFile::encodeName(QStringLiteral(TL_TESSALINE));
        const QByteArray copy = QFile::encodeName(program());
        // A symbolic link would lead the program back to the build tree.
        if (::link(built.constData(), copy.constData()) != 0 && !QFile::copy(QStringLiteral(TL_TESSALINE), program()))
            return QStringLiteral("the program could not be put into the install");
        return {};
    }

    QString prefix() const { return mDir.path(); }
    QString path(const QString& relative) const { return mDir.filePath(relative); }
    QString program() const { return path(QStringLiteral("bin/tessaline")); }
    QString entry() const { return path(QStringLiteral("share/applications/com.quorvanesys.Tessaline.desktop")); }

    // The desktop's environment with the install's data folder first.
    QProcessEnvironment environment(const QString& home) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(
            QStringLiteral("XDG_DATA_DIRS"), path(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral("XDG_DATA_HOME")));
        // The generic desktop: xdg-mime asks shared-mime-info.
        environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        environment.remove(QStringLiteral("DESKTOP_SESSION"));
        return environment;
    }

private:
    QTemporaryDir mDir;
};

QString entryValue(const QString& entry, const QString& key)
{
    QFile file(entry);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral("=(.*)$"),
        QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(file.readAll())).captured(1);
}

// Every test starts on a fresh install.
class DesktopIntegrationTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(missingDesktopTool().isEmpty())
            << missingDesktopTool().toStdString() << " is missing (scripts/setup installs it)";
        const QString failure = installed.install();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    InstalledCopy installed;
};

} // namespace

TEST_F(DesktopIntegrationTest, TheInstalledEntryValidatesAndTheInstalledProgramReadsItsOwnResources)
{

    const ToolRun validation = runTool(QStringLiteral("desktop-file-validate"), { installed.entry() });
    EXPECT_EQ(validation.status, 0);
    EXPECT_EQ(validation.out + validation.err, QString());
    // The entry opens files with the program by its name on the path, for
    // the type the MIME package declares, with the installed icon.
    EXPECT_EQ(entryValue(installed.entry(), QStringLiteral("Exec")), QStringLiteral("tessaline %F"));
    EXPECT_EQ(
        entryValue(installed.entry(), QStringLiteral("MimeType")), QStringLiteral("application/x-tessaline-document;"));
    QFile package(installed.path(QStringLiteral("share/mime/packages/com.quorvanesys.Tessaline.xml")));
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    EXPECT_TRUE(package.readAll().contains("type=\"application/x-tessaline-document\""));
    const QString icon = entryValue(installed.entry(), QStringLiteral("Icon"));
    EXPECT_TRUE(QFile::exists(
        installed.path(QStringLiteral("share/icons/hicolor/scalable/apps/") + icon + QStringLiteral(".svg"))));
    EXPECT_TRUE(QFile::exists(installed.path(QStringLiteral("share/tessaline/resources/Credits.rtf"))));

    // The installed program's version comes from the installed bundle
    // settings, not from the source tree's.
    const QString info = installed.path(QStringLiteral("share/tessaline/resources/Info.plist"));
    QFile plist(info);
    ASSERT_TRUE(plist.open(QIODevice::ReadOnly));
    QByteArray text = plist.readAll();
    plist.close();
    const QByteArray current = "<key>CFBundleVersion</key>\n\t<string>";
    const qsizetype at = text.indexOf(current);
    ASSERT_GE(at, 0);
    const qsizetype end = text.indexOf("</string>", at + current.size());
    text.replace(at + current.size(), end - at - current.size(), "9.8.7");
    ASSERT_TRUE(plist.open(QIODevice::WriteOnly | QIODevice::Truncate));
    plist.write(text);
    plist.close();
    const ToolRun version = runTool(installed.program(), { QStringLiteral("--version") });
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QStringLiteral("Tessaline 9.8.7\n"));
}

TEST_F(DesktopIntegrationTest, TheDocumentTypeIsKnownOnceTheMimeDatabaseIsUpdatedAndOpensWithTheProgram)
{
    // A document saved as one file.
    UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), true);
    const QString flat = path(QStringLiteral("Flat.tldoc"));
    {
        CCDDocument document;
        ASSERT_TRUE(document.writeToFileOfType(flat, CCDDocument::documentTypeName));
    }
    ASSERT_TRUE(QFileInfo(flat).isFile());
    const QProcessEnvironment environment = installed.environment(mDir.path());
    const QStringList query { QStringLiteral("query"), QStringLiteral("filetype"), flat };

    // Before the database knows the type, it is the file's contents'.
    EXPECT_NE(runTool(QStringLiteral("xdg-mime"), query, environment).out.trimmed(),
        QStringLiteral("application/x-tessaline-document"));

    ASSERT_EQ(
        runTool(QStringLiteral("update-mime-database"), { installed.path(QStringLiteral("share/mime")) }).status, 0);
    ASSERT_EQ(
        runTool(QStringLiteral("update-desktop-database"), { installed.path(QStringLiteral("share/applications")) })
            .status,
        0);
    const ToolRun type = runTool(QStringLiteral("xdg-mime"), query, environment);
    EXPECT_EQ(type.status, 0) << type.err.toStdString();
    EXPECT_EQ(type.out.trimmed(), QStringLiteral("application/x-tessaline-document"));
    const ToolRun handler = runTool(QStringLiteral("xdg-mime"),
        { QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/x-tessaline-document") },
        environment);
    EXPECT_EQ(handler.out.trimmed(), QStringLiteral("com.quorvanesys.Tessaline.desktop"));
}

TEST_F(DesktopIntegrationTest, TheEntryOpensADocumentAndHelpAboutShowsThePanelUntilAKey)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");
    const QString folder = path(QStringLiteral("screen"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString document = QDir(folder).filePath(QStringLiteral("Red.tldoc"));
    ASSERT_EQ(QProcess::execute(QStringLiteral(TL_RED_RECTANGLE_FIXTURE), { document }), 0);
    QProcessEnvironment environment = virtualDisplayEnvironment(folder);
    environment.insert(
        QStringLiteral("XDG_DATA_DIRS"), installed.environment(folder).value(QStringLiteral("XDG_DATA_DIRS")));
    // The entry names the program by its name: the installed one is found
    // on the path.
    environment.insert(QStringLiteral("PATH"),
        installed.path(QStringLiteral("bin")) + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    ASSERT_TRUE(writeProgramSettings(folder, "FTAssistantStart=false\n"));
    const ScreenRun run
        = runOnVirtualDisplay(QStringLiteral("1280x1024x24"), QStringLiteral(TL_APP_TEST_DIR "/about-on-xvfb.sh"),
            { installed.entry(), document, folder }, environment, folder);
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    // The window carries the program's icon and class.
    QFile iconFile(QDir(folder).filePath(QStringLiteral("icon.txt")));
    ASSERT_TRUE(iconFile.open(QIODevice::ReadOnly));
    const QByteArray icon = iconFile.readAll();
    EXPECT_TRUE(icon.contains("_NET_WM_ICON =")) << icon.constData();
    EXPECT_TRUE(icon.contains("\"tessaline\"")) << icon.constData();

    const QImage about(QDir(folder).filePath(QStringLiteral("about.png")));
    const QImage scrolled(QDir(folder).filePath(QStringLiteral("scrolled.png")));
    const QImage closed(QDir(folder).filePath(QStringLiteral("closed.png")));
    ASSERT_FALSE(about.isNull() || scrolled.isNull() || closed.isNull());
    const QRect panel = windowGeometry(QDir(folder).filePath(QStringLiteral("panel.txt")));
    ASSERT_GE(panel.width(), 200) << run.log.toStdString();
    ASSERT_GE(panel.height(), 200);
    // Centred on the screen.
    EXPECT_LE(std::abs(panel.center().x() - about.width() / 2), 4);
    EXPECT_LE(std::abs(panel.center().y() - about.height() / 2), 4);
    // A white panel with dark lines of text on it.
    const QRect inside = panel.adjusted(4, 4, -4, -4);
    int white = 0;
    int dark = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor colour(about.pixel(x, y));
            white += colour.lightness() > 250;
            dark += colour.lightness() < 90;
        }
    const int area = inside.width() * inside.height();
    EXPECT_GT(white, area * 7 / 10) << "the panel is not white";
    EXPECT_GT(dark, 200) << "no text on the panel";
    // The credits moved between the two pictures, inside the panel only.
    const QRect moved = changedArea(about, scrolled);
    EXPECT_FALSE(moved.isEmpty()) << "the credits stood still";
    EXPECT_TRUE(panel.contains(moved)) << moved.x() << "," << moved.y() << " " << moved.width() << "x"
                                       << moved.height();

    // The key closed it: the panel's place is the window behind it again.
    QFile open(QDir(folder).filePath(QStringLiteral("open.txt")));
    ASSERT_TRUE(open.open(QIODevice::ReadOnly));
    EXPECT_TRUE(open.readAll().trimmed().isEmpty()) << "the panel is still up";
    EXPECT_LT(coloursIn(closed, inside).commonest, 0.95) << "the panel's white is still there";
}
