/*
 * Lets tests run without a user and apart from the machine's own state. The prompter takes each
 * answer from the front of the matching queue and falls back to 0 or an empty result when the
 * queue is empty, so a test fills the queues before it acts. AppTest points HOME at a temporary
 * folder, empties the settings and resets the shared controllers before each test, then clears up
 * and puts the saved HOME back.
 */
#include "AppTestSupport.h"

#include "document/CCDAssistantController.h"
#include "document/CCDMainController.h"
#include "kernel/foundation/UserDefaults.h"
#include "print/CCDLabelFlashPrinting.h"
#include "print/CCDLightScribePrinting.h"
#include "print/DiscLabellingQuitDecision.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool hasTool(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

QString runTool(const char* tool, const QStringList& arguments)
{
    QProcess process;
    process.start(QString::fromLatin1(tool), arguments);
    // Waits at most 30 seconds and ignores the outcome, so a tool that can't be started yields an
    // empty string, not an error.
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

int ScriptedPrompter::alert(const QString& title, const QString& message, const QStringList& buttons)
{
    alertTitles << title;
    alertMessages << message;
    alertButtons << buttons.join(QLatin1Char('|'));
    // Runs after the alert is recorded but before its answer is taken, so the callback can inspect
    // the question and still queue the answer.
    if (duringAlert)
        duringAlert();
    if (alertAnswers.empty())
        return 0;
    const int answer = alertAnswers.front();
    alertAnswers.pop_front();
    return answer;
}

QString ScriptedPrompter::savePath(const QString&, const QString& folder, const QString&)
{
    saveFolders << folder;
    if (savePaths.empty())
        return {};
    const QString path = savePaths.front();
    savePaths.pop_front();
    return path;
}

QStringList ScriptedPrompter::openPaths(const QString&, const QString&)
{
    if (openPathLists.empty())
        return {};
    const QStringList paths = openPathLists.front();
    openPathLists.pop_front();
    return paths;
}

QString ScriptedPrompter::folderPath(const QString&, const QString& folder)
{
    folderStarts << folder;
    if (folderPaths.empty())
        return {};
    const QString path = folderPaths.front();
    folderPaths.pop_front();
    return path;
}

void AppTest::clearSettings()
{
    QSettings settings;
    // allKeys returns a separate list, so removing keys inside the loop doesn't disturb it.
    for (const QString& key : settings.allKeys())
        UserDefaults::removeObject(key);
    UserDefaults::synchronize();
}

void AppTest::SetUp()
{
    ASSERT_TRUE(mDir.isValid());
    // The old value has to be read before HOME is overwritten, because TearDown puts it back.
    mOldHome = qgetenv("HOME");
    QDir().mkpath(path(QStringLiteral("home")));
    qputenv("HOME", QFile::encodeName(path(QStringLiteral("home"))));
    clearSettings();
    QDir(CCDMainController::autosaveFolder()).removeRecursively();
    CCDMainController::sharedController().resetForTesting();
    CCDAssistantController::sharedAssistantController().setRunner(nullptr);
    CCDLightScribePrinting::sharedLightScribeController().setProgressLaunching(false);
    CCDLabelFlashPrinting::sharedLableFlashController().setProgressLaunching(false);
    registerDiscLabellingQuitDeciders();
}

void AppTest::TearDown()
{
    CCDMainController::sharedController().resetForTesting();
    clearSettings();
    qputenv("HOME", mOldHome);
}
