// The application's script commands as the bus hands them their
// arguments, in the running shell: the import's progress reaching the
// running import, the stop flags, the assistant opened on a category after
// a running one ended, what each of its answers makes, and documents
// opened by script with and without their windows.
#include "app/AppleScriptAdditional.h"
#include "app/CCDApplicationShell.h"
#include "document/AppTestSupport.h"
#include "document/CCDAssistantController.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "import/CCDLaunchScriptController.h"
#include "import/ui/CCDLaunchScriptSheet.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

using Reply = ScriptingBridge::Reply;

class ApplicationScriptCommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        shell = std::make_unique<CCDApplicationShell>();
        shell->quitApplication = [] {};
        CAEnvironment::sharedEnvironment().setTerminateScriptExecutionFlag(false);
        CAEnvironment::sharedEnvironment().setTerminateLightScribePrintingFlag(false);
    }
    void TearDown() override
    {
        assistant().setRunner(nullptr);
        assistant().setStopper(nullptr);
        assistant().takeFTDocumentController();
        CCDMainController::sharedController().resetForTesting();
        shell.reset();
        AppTest::TearDown();
    }
    static CCDAssistantController& assistant() { return CCDAssistantController::sharedAssistantController(); }
    AppleScriptAdditional& commands() { return shell->scriptCommands(); }
    static const std::vector<std::unique_ptr<CCDDocument>>& documents()
    {
        return CCDMainController::sharedController().documents();
    }
    // Runs what the commands left for the next turn of the event loop.
    static void settle() { QCoreApplication::processEvents(); }

    std::unique_ptr<CCDApplicationShell> shell;
};

// A project of `count` disc-label elements.
std::unique_ptr<CFTCDDocumentController> projectOf(int count)
{
    auto project = std::make_unique<CFTCDDocumentController>();
    for (int i = 0; i < count; ++i) {
        auto* element = new CFTCDDocument();
        element->setDocumentType(dtMireltorDisc);
        project->AddDocument(element);
    }
    return project;
}

} // namespace

TEST_F(ApplicationScriptCommandsTest, ProgressReportsReachTheRunningImportAndAlwaysAnswerTheStopFlag)
{
    CAEnvironment& environment = CAEnvironment::sharedEnvironment();
    CCDLaunchScriptController& runner = CCDLaunchScriptController::sharedLaunchScriptController();

    // No import runs: nothing changes, the flag is answered.
    EXPECT_EQ(commands().setCurrentImportingRecordIndexScript({ { "index", 3 } }).value, QVariant(false));
    EXPECT_EQ(commands().setNumberOfImportingRecordsScript({ { "count", 9 } }).kind, Reply::Kind::None);
    EXPECT_EQ(environment.importRecordCount(), 0u);
    EXPECT_EQ(environment.currentImportRecordIndex(), 0u);

    // An import runs on the runner's worker, behind its progress sheet,
    // until the test lets it end.
    CCDLaunchScriptSheet::install();
    std::atomic<bool> release { false };
    runner.launchScriptForSelector(
        [&](const QVariant&) -> CCDLaunchScriptController::MainThreadStep {
            while (!release)
                QThread::msleep(1);
            return {};
        },
        nullptr, nullptr, QVariant());
    ASSERT_TRUE(runner.isProgressLaunching());
    commands().setNumberOfImportingRecordsScript({ { "count", 9 } });
    EXPECT_EQ(environment.importRecordCount(), 9u);
    EXPECT_EQ(runner.progressCount(), 9u);
    EXPECT_EQ(commands().setCurrentImportingRecordIndexScript({ { "index", 4 } }).value, QVariant(false));
    EXPECT_EQ(environment.currentImportRecordIndex(), 4u);
    EXPECT_EQ(runner.progressIndex(), 4u);

    EXPECT_EQ(commands().terminateScriptExecution({}).kind, Reply::Kind::None);
    EXPECT_TRUE(environment.isTerminateScriptExecutionFlag());
    EXPECT_EQ(commands().setCurrentImportingRecordIndexScript({ { "index", 5 } }).value, QVariant(true));
    release = true;
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !runner.isProgressLaunching(); }));
    commands().terminateLightScribePrinting({});
    EXPECT_TRUE(environment.isTerminateLightScribePrintingFlag());

    // Values no index or count can be: refused, nothing set.
    for (const QVariant& wrong : { QVariant(-1), QVariant(2.5), QVariant(QStringLiteral("7")) }) {
        const Reply refused = commands().setCurrentImportingRecordIndexScript({ { "index", wrong } });
        EXPECT_TRUE(refused.isError()) << wrong.toString().toStdString();
        EXPECT_TRUE(commands().setNumberOfImportingRecordsScript({ { "count", wrong } }).isError());
    }
    EXPECT_EQ(environment.currentImportRecordIndex(), 5u);
}

TEST_F(ApplicationScriptCommandsTest, TheAssistantOpensOnTheTypesCategoryAfterTheRunningOneEndedWithFinish)
{
    struct Run {
        QString id;
        QString category;
    };
    std::vector<Run> runs;
    int answer = 2;
    assistant().setRunner([&](CCDAssistantController& a) {
        runs.push_back({ a.designElementID(), a.categoryName() });
        return answer;
    });
    const std::vector<std::pair<const char*, const char*>> types = { { "msc", "Music" }, { "pht", "Photos" },
        { "f&d", "Files & Data" }, { "dvr", "DVD" }, { "gnl", "General" } };
    for (const auto& [type, category] : types) {
        runs.clear();
        EXPECT_EQ(commands().wizardOpenAssistantScriptCommand({ { "withType", QString::fromLatin1(type) } }).kind,
            Reply::Kind::None);
        // Only after the reply.
        EXPECT_TRUE(runs.empty());
        settle();
        ASSERT_EQ(runs.size(), 1u) << type;
        EXPECT_EQ(runs[0].id, QStringLiteral("11"));
        EXPECT_EQ(runs[0].category, QString::fromLatin1(category));
    }
    for (const QVariant& other : { QVariant(QStringLiteral("xyz")), QVariant(7), QVariant() }) {
        runs.clear();
        commands().wizardOpenAssistantScriptCommand(
            other.isValid() ? QVariantMap { { "withType", other } } : QVariantMap());
        settle();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_TRUE(runs[0].id.isEmpty() && runs[0].category.isEmpty());
    }
    // Each run answered New Blank: a blank document each, shown.
    EXPECT_EQ(documents().size(), 8u);
    EXPECT_TRUE(shell->windowForDocument(documents().back().get())->isVisible());

    // A running assistant (the menu's) ends with Finish, making its
    // document; the script's run follows once it has ended.
    CCDMainController::sharedController().resetForTesting();
    shell = std::make_unique<CCDApplicationShell>();
    shell->quitApplication = [] {};
    runs.clear();
    assistant().setFTDocumentController(projectOf(1));
    assistant().setRunner([&](CCDAssistantController& a) {
        runs.push_back({ a.designElementID(), a.categoryName() });
        if (runs.size() > 1)
            return 2;
        QEventLoop loop;
        int code = -1;
        a.setStopper([&](int c) {
            code = c;
            loop.quit();
        });
        QTimer::singleShot(0, [&] { commands().wizardOpenAssistantScriptCommand({ { "withType", "pht" } }); });
        loop.exec();
        a.setStopper(nullptr);
        return code;
    });
    CCDMainController::sharedController().runWizard();
    settle();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].category, QStringLiteral("Photos"));
    // The menu's run made the prepared project's document, the script's
    // run a blank one.
    ASSERT_EQ(documents().size(), 2u);
}

TEST_F(ApplicationScriptCommandsTest, EachAnswerOfTheScriptsAssistantMakesItsDocument)
{
    int answer = 0;
    assistant().setRunner([&](CCDAssistantController&) { return answer; });

    // Finish with a template of three elements: all three in the document.
    assistant().setFTDocumentController(projectOf(3));
    commands().openAssistantWithParameters({});
    ASSERT_EQ(documents().size(), 1u);
    EXPECT_EQ(documents()[0]->designElementsCount(), 3);
    EXPECT_TRUE(shell->windowForDocument(documents()[0].get()));

    // Finish without a template, or with an empty project: none, logged.
    for (int elements : { -1, 0 }) {
        if (elements == 0)
            assistant().setFTDocumentController(projectOf(0));
        TestSupport::LogCapture log;
        commands().openAssistantWithParameters({});
        EXPECT_TRUE(log.contains(QStringLiteral("Document is not created")));
        EXPECT_EQ(documents().size(), 1u);
    }

    // A recent document chosen: it opens.
    auto saved = std::make_unique<CCDDocument>();
    QString error;
    ASSERT_TRUE(saved->writeToPath(path(QStringLiteral("Recent.tldoc")), true, &error)) << error.toStdString();
    answer = 3;
    assistant().setSelectedDocumentPath(path(QStringLiteral("Recent.tldoc")));
    commands().openAssistantWithParameters({});
    ASSERT_EQ(documents().size(), 2u);
    EXPECT_EQ(documents()[1]->displayName(), QStringLiteral("Recent"));

    // Open: the open panel is asked; Cancel makes nothing.
    ScriptedPrompter prompter;
    prompter.openPathLists.push_back({});
    answer = 1;
    commands().openAssistantWithParameters({});
    EXPECT_TRUE(prompter.openPathLists.empty());
    answer = -1;
    commands().openAssistantWithParameters({});
    EXPECT_EQ(documents().size(), 2u);

    EXPECT_EQ(commands().wizardOpenBlankDocumentScriptCommand({}).kind, Reply::Kind::None);
    ASSERT_EQ(documents().size(), 3u);
    EXPECT_EQ(documents()[2]->designElementsCount(), 1);
    EXPECT_TRUE(shell->windowForDocument(documents()[2].get())->isVisible());
}

TEST_F(ApplicationScriptCommandsTest, AScriptOpensADocumentWithOrWithoutItsWindowAndGetsItsPath)
{
    auto saved = std::make_unique<CCDDocument>();
    QString error;
    ASSERT_TRUE(saved->writeToPath(path(QStringLiteral("Named.tldoc")), true, &error)) << error.toStdString();

    const Reply hidden = commands().openDocumentScriptCommand(
        { { "filename", path(QStringLiteral("Named.tldoc")) }, { "visible", false } });
    ASSERT_EQ(hidden.kind, Reply::Kind::ObjectPath) << hidden.text.toStdString();
    ASSERT_EQ(documents().size(), 1u);
    CCDDocument* named = documents()[0].get();
    EXPECT_EQ(hidden.text, CCDMainController::sharedController().scriptObjectPath(named));
    EXPECT_TRUE(hidden.text.startsWith(QStringLiteral("/document/")));
    ASSERT_TRUE(shell->windowForDocument(named));
    EXPECT_FALSE(shell->windowForDocument(named)->isVisible());
    EXPECT_TRUE(CCDMainController::sharedController().isLaunched());
    EXPECT_TRUE(ScriptingBridge::shared().hasObject(hidden.text));

    // The same file again: the open document.
    EXPECT_EQ(commands().openDocumentScriptCommand({ { "filename", path(QStringLiteral("Named.tldoc")) } }).text,
        hidden.text);

    // A file that is not there: a new untitled document, shown.
    const Reply untitled = commands().openDocumentScriptCommand({ { "filename", path(QStringLiteral("gone.tldoc")) } });
    ASSERT_EQ(documents().size(), 2u);
    EXPECT_NE(untitled.text, hidden.text);
    EXPECT_TRUE(shell->windowForDocument(documents()[1].get())->isVisible());

    // A damaged file and wrong types: refused with the reason, no question
    // on screen.
    QFile damaged(path(QStringLiteral("Damaged.tldoc")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a document");
    damaged.close();
    ScriptedPrompter prompter;
    const Reply refused = commands().openDocumentScriptCommand({ { "filename", damaged.fileName() } });
    EXPECT_TRUE(refused.isError());
    EXPECT_TRUE(refused.text.startsWith(QStringLiteral("“%1” could not be opened: ").arg(damaged.fileName())))
        << refused.text.toStdString();
    EXPECT_TRUE(prompter.alertTitles.isEmpty());
    EXPECT_TRUE(commands().openDocumentScriptCommand({ { "visible", QStringLiteral("no") } }).isError());
    EXPECT_TRUE(commands().openDocumentScriptCommand({ { "filename", 3 } }).isError());
    EXPECT_EQ(documents().size(), 2u);

    // Closing the document takes its object off the bus.
    ASSERT_TRUE(CCDMainController::sharedController().closeDocument(named));
    EXPECT_FALSE(ScriptingBridge::shared().hasObject(hidden.text));
}
