// The shared assistant controller over a window of the test's own: one run
// at a time, ending a run from outside, a new run only once the running one
// has returned, the project of a run (none for an empty one), the documents
// it makes, and the import sheet reaching the new document's window.
#include "AppTestSupport.h"
#include "document/CCDAssistantController.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "support/TestSupport.h"

#include <QObject>

namespace {

// A window that answers from the test: each run calls `during` (while the
// run is under way) and answers `code`, or the code a stop gave it.
class FakeWindow : public CCDAssistantController::Window {
public:
    int runModal(const QString& designElementID, const QString& category) override
    {
        runs << QStringLiteral("%1|%2").arg(designElementID, category);
        stopped.reset();
        if (during)
            during();
        return stopped.value_or(code);
    }
    void stopModalWithCode(int c) override { stopped = c; }
    std::unique_ptr<CFTCDDocumentController> ftDocumentController() override
    {
        ++projectsAsked;
        auto project = std::make_unique<CFTCDDocumentController>();
        for (int i = 0; i < elements; ++i) {
            auto* element = new CFTCDDocument();
            if (i == 1)
                element->setPaperFormatName(CDDString(paperID));
            project->AddDocument(element);
        }
        return project;
    }
    QObject* mediaController() const override { return sheet; }

    QStringList runs;
    std::function<void()> during;
    int code = 0;
    std::optional<int> stopped;
    int elements = 0;
    QString paperID;
    int projectsAsked = 0;
    QObject* sheet = nullptr;
};

// Records the import sheets handed to the documents' windows.
class RecordingHost : public CCDMainController::WindowHost {
public:
    void makeWindowControllers(CCDDocument*, bool) override { }
    void documentWillClose(CCDDocument*) override { }
    void initImportSources(CCDDocument* document, QObject* sheet) override { handed.push_back({ document, sheet }); }
    std::vector<std::pair<CCDDocument*, QObject*>> handed;
};

class AssistantControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        assistant().setWindowProvider([this] { return &window; });
    }
    void TearDown() override
    {
        assistant().setWindowProvider(nullptr);
        AppTest::TearDown();
    }
    static CCDAssistantController& assistant() { return CCDAssistantController::sharedAssistantController(); }
    FakeWindow window;
};

} // namespace

TEST_F(AssistantControllerTest, OneRunAtATimeAndARunEndedFromOutsideAnswersItsCode)
{
    bool runningDuring = false;
    int nested = 99;
    window.during = [&] {
        runningDuring = assistant().isRunning();
        nested = assistant().showDialog();
        assistant().stopModalWithCode(0);
    };
    window.code = -1;
    EXPECT_EQ(assistant().showDialogWithDesignElement("11", "Photos"), 0);
    EXPECT_TRUE(runningDuring);
    EXPECT_EQ(nested, -1) << "no run inside a run";
    EXPECT_EQ(window.runs, QStringList({ "11|Photos" }));
    EXPECT_FALSE(assistant().isRunning());

    // Stopping while nothing runs changes nothing.
    window.during = nullptr;
    window.code = 2;
    assistant().stopModalWithCode(0);
    EXPECT_EQ(assistant().showDialog(), 2);
    EXPECT_EQ(window.runs.last(), "|");
}

TEST_F(AssistantControllerTest, ANewRunWaitsUntilTheRunningOneHasReturnedAndBeenActedOn)
{
    QStringList order;
    window.during = [&] {
        if (window.runs.size() > 1)
            return;
        // A script asks for a new run while this one is up: it ends this
        // one with 0, then starts its own once this one is over.
        assistant().stopModalWithCode(0);
        assistant().performWhenNotRunning([&] {
            order << "second run";
            assistant().showDialogWithDesignElement("11", "Music");
        });
        order << "asked";
    };
    window.code = -1;
    EXPECT_EQ(assistant().showDialog(), 0);
    order << "first run acted on";
    ASSERT_TRUE(TestSupport::waitUntil([&] { return window.runs.size() == 2; }));
    EXPECT_EQ(order, QStringList({ "asked", "first run acted on", "second run" }));
    EXPECT_EQ(window.runs.last(), "11|Music");

    bool now = false;
    assistant().performWhenNotRunning([&] { now = true; });
    EXPECT_TRUE(now) << "without a run it happens at once";
}

TEST_F(AssistantControllerTest, AnEmptyProjectCountsAsNoneAndTheWizardDocumentAdoptsTheWholeProject)
{
    window.code = 0;
    ASSERT_EQ(assistant().showDialog(), 0);
    window.elements = 0;
    EXPECT_FALSE(assistant().takeFTDocumentController()) << "no template chosen";
    EXPECT_FALSE(assistant().createWizardDocument());

    window.elements = 3;
    window.paperID = QStringLiteral("Primera CD/DVD (CD Tray)");
    const std::unique_ptr<CCDDocument> document = assistant().createWizardDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->designElementsCount(), 3) << "every element of the template";
    CCDDocument plain;
    plain.setPrintInfoPaperSizeForPaperID(window.paperID);
    EXPECT_EQ(document->printInfoPaperSize().width, plain.printInfoPaperSize().width);
    EXPECT_EQ(document->printInfoPaperSize().height, plain.printInfoPaperSize().height);

    const std::unique_ptr<CCDDocument> blank = assistant().createBlankDocument();
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->designElementsCount(), 1);
    EXPECT_EQ(blank->docType(), 3);

    // A project the test's runner set wins over the window's.
    assistant().setRunner([](CCDAssistantController& a) {
        auto project = std::make_unique<CFTCDDocumentController>();
        project->AddDocument(new CFTCDDocument());
        a.setFTDocumentController(std::move(project));
        return 0;
    });
    const int asked = window.projectsAsked;
    ASSERT_EQ(assistant().showDialog(), 0);
    const auto project = assistant().takeFTDocumentController();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->getDocumentsCount(), 1);
    EXPECT_EQ(window.projectsAsked, asked);
    assistant().setRunner(nullptr);
}

TEST_F(AssistantControllerTest, TheImportSheetOfAFinishedRunGoesToTheNewDocumentsWindow)
{
    RecordingHost host;
    CCDMainController::sharedController().setWindowHost(&host);
    QObject sheet;
    window.code = 0;
    window.elements = 2;
    window.sheet = &sheet;
    CCDDocument* document = CCDMainController::sharedController().openUntitledDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->designElementsCount(), 2);
    ASSERT_EQ(host.handed.size(), 1u);
    EXPECT_EQ(host.handed[0].first, document);
    EXPECT_EQ(host.handed[0].second, &sheet);

    // Finished from the design step: no sheet goes anywhere.
    window.sheet = nullptr;
    CCDMainController::sharedController().runWizard();
    EXPECT_EQ(CCDMainController::sharedController().documents().size(), 2u);
    EXPECT_EQ(host.handed.size(), 1u);

    // A run ended with 0 without a template gives a plain document at
    // launch, and nothing from the menu.
    CCDMainController::sharedController().resetForTesting();
    CCDMainController::sharedController().setWindowHost(&host);
    window.elements = 0;
    CCDDocument* plain = CCDMainController::sharedController().openUntitledDocument();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->designElementsCount(), 1);
    CCDMainController::sharedController().runWizard();
    EXPECT_EQ(CCDMainController::sharedController().documents().size(), 1u);
    CCDMainController::sharedController().setWindowHost(nullptr);
}
