/*
 * Drives the shared main controller through starts, quits, autosaving, opening, saving and menu
 * building, then checks what ends up in the settings, on disk and in its list of documents. Alerts
 * and save panels are answered by a scripted prompter, while panels and windows can be replaced by
 * hosts that merely record calls. The controller and the assistant are shared objects, so tests
 * compare run counts with a starting value and use resetForTesting to begin another run within one
 * process. Settings have to be in place before the launch or menu call that reads them.
 */
#include "AppTestSupport.h"
#include "document/CCDAssistantController.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "document/CCDMainPropertiesController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PropertyList.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "print/CCDLabelFlashPrinting.h"
#include "print/CCDLightScribePrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <functional>
#include <set>
#include <vector>

namespace {

using MainControllerTest = AppTest;

CCDMainController& controller()
{
    return CCDMainController::sharedController();
}

// The stored keys, sorted, without the first start's measurement units,
// which the environment stores when it is first made (in whichever test
// first reaches it).
QStringList storedKeys()
{
    // Pending values are flushed first, because the keys are read through a separate QSettings
    // object.
    UserDefaults::synchronize();
    QStringList keys = QSettings().allKeys();
    keys.removeOne(QStringLiteral("FTMeasurementUnits"));
    keys.sort();
    return keys;
}

// Leaves what an abnormal end leaves: the running mark and one autosaved
// copy of an edited document.
void leaveAbnormalEnd(const QString& originalPath)
{
    // Registering an empty undo step and closing its group is enough to make the document count as
    // edited, without changing its content. The file name is set before the autosave so that the
    // copy is recorded with the place it came from; an empty path stands for a document that was
    // not yet saved.
    CCDDocument* document = controller().makeUntitledDocument();
    document->setFileName(originalPath);
    document->undoManager().registerUndo([] {});
    document->undoManager().endUndoGrouping();
    controller().autosaveDocuments();
    // The mark of a process that is gone.
    QFile marker(QDir(CCDMainController::autosaveFolder()).filePath(QStringLiteral("Tessaline is running 999999999")));
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    controller().resetForTesting(); // the run ends without closing anything
}

// Keeps the visible panels in a set that the controller both fills and queries. A test can assign
// to the set directly to act as the user opening or closing panels between launch and quit.
class FakePanels : public CCDMainController::PanelHost {
public:
    void showPanel(Panel panel) override { shown.insert(panel); }
    bool isPanelVisible(Panel panel) const override { return shown.count(panel) > 0; }
    std::set<Panel> shown;
};

// A window layer whose first window is not drawn until the test says so.
class UndrawnWindows : public CCDMainController::WindowHost {
public:
    void makeWindowControllers(CCDDocument*, bool) override { }
    void documentWillClose(CCDDocument*) override { }
    // The work is kept instead of run, so the test decides whether the first drawing happens
    // before or after another step. A test that leaves the entry alone simulates a window that was
    // not drawn in time.
    void afterFirstWindowDrawn(std::function<void()> work) override { waiting.push_back(std::move(work)); }
    std::vector<std::function<void()>> waiting;
};

} // namespace

// Registering defaults must write exactly these keys, no more and no fewer. Both key lists are
// sorted, since QVariantMap keeps its keys in order, so they can be compared as lists. Values are
// compared as text because a settings store may hand back a string where a number or bool went in:
// 300.0 and "300" both give "300".
TEST_F(MainControllerTest, TheElevenPreferenceDefaultsAreStored)
{
    CCDMainPropertiesController::registerDefaults();
    const QVariantMap expected = { { "FTAutoFill", true }, { "FTSnap", true }, { "FTVectorPrinting", true },
        { "FTIgnorePrinterPageSize", false }, { "FTAssistantStart", true }, { "FTOrderFirstName", 0 },
        { "FTShowForegroundObjects", false }, { "FTPrintResolution", 300.0 }, { "TLAutoSaveDelay", true },
        { "TLAutoSaveDelayValue", 600 }, { "FTAppleScriptImport", false } };
    EXPECT_EQ(storedKeys(), QStringList(expected.keys()));
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(UserDefaults::objectForKey(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    auto& p = CCDMainPropertiesController::properties();
    EXPECT_TRUE(p.snap());
    EXPECT_EQ(p.autosaveDelayValue(), 600);
    EXPECT_EQ(p.printResolution(), 300.0);

    // The backup settings reach the document controller.
    p.setAutosaveDelayValue(300);
    // The delay in force combines two settings. With the value at 300 it is 300 while autosaving
    // is on and 0 when it is off, and switching it back on gives 300 again because the value
    // itself is kept.
    EXPECT_EQ(controller().autosavingDelay(), 300.0);
    p.setAutosaveDelay(false);
    EXPECT_EQ(controller().autosavingDelay(), 0.0);
    EXPECT_FALSE(UserDefaults::boolForKey(QStringLiteral("TLAutoSaveDelay")));
    p.setAutosaveDelay(true);
    EXPECT_EQ(controller().autosavingDelay(), 300.0);
}

// The old file is taken over once, before the defaults are registered. The first pass keeps
// FTSnap, drops the unknown key and adds FTVersion. The defaults then leave the imported false in
// place. The changed old file has no effect on the second pass: snap stays false and autofill
// keeps its default of true.
TEST_F(MainControllerTest, OldPreferencesAreTakenOverOnce)
{
    const QString folder = path(QStringLiteral("home/Library/Preferences"));
    QDir().mkpath(folder);
    const QString old = QDir(folder).filePath(QStringLiteral("com.quorvanesys.Tessaline.plist"));
    ASSERT_TRUE(writePropertyListFile(old, { { "FTSnap", false }, { "SomethingElse", 4 } }));

    CCDMainController::loadPreferencesFromVersion1();
    EXPECT_EQ(storedKeys(), QStringList({ "FTSnap", "FTVersion" }));
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("FTVersion")), QStringLiteral("Version 2"));
    CCDMainPropertiesController::registerDefaults();
    EXPECT_FALSE(CCDMainPropertiesController::properties().snap());

    ASSERT_TRUE(writePropertyListFile(old, { { "FTSnap", true }, { "FTAutoFill", false } }));
    CCDMainController::loadPreferencesFromVersion1();
    EXPECT_FALSE(CCDMainPropertiesController::properties().snap());
    EXPECT_TRUE(CCDMainPropertiesController::properties().autofill());
}

TEST_F(MainControllerTest, AssistantOnlyForTheFirstUntitledDocument)
{
    auto& assistant = CCDAssistantController::sharedAssistantController();
    // The assistant outlives single tests, so its count need not start at zero and only the
    // difference matters.
    const int runs = assistant.runCount();
    CCDDocument* first = controller().openUntitledDocument();
    EXPECT_EQ(assistant.runCount(), runs + 1);
    ASSERT_TRUE(first);
    CCDDocument* second = controller().openUntitledDocument();
    EXPECT_EQ(assistant.runCount(), runs + 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->designElementsCount(), 1);
    EXPECT_EQ(second->docType(), 3);

    // The reset makes the next untitled document the first of a run again. The unchanged count
    // after it is therefore due to the preference, not to the earlier documents.
    controller().resetForTesting();
    CCDMainPropertiesController::properties().setAssistantStart(false);
    controller().openUntitledDocument();
    EXPECT_EQ(assistant.runCount(), runs + 1);
}

// Simulates a crash and then a launch in which the user asks for the copies. The recovered
// document keeps its former path but is marked edited, since its content exists in the autosaved
// copy and has not been saved there.
TEST_F(MainControllerTest, AbnormalEndOffersTheCopiesOnce)
{
    const QString original = path(QStringLiteral("Work.tldoc"));
    leaveAbnormalEnd(original);
    ScriptedPrompter prompter;
    prompter.alertAnswers = { 0 }; // "Open Files"
    // A non-null marker that is not dereferenced. Finding nullptr afterwards proves both that the
    // callback ran while the alert was up and that no untitled document was made at that moment.
    CCDDocument* during = reinterpret_cast<CCDDocument*>(1);
    prompter.duringAlert = [&] { during = controller().openUntitledDocument(); };
    auto& assistant = CCDAssistantController::sharedAssistantController();
    const int runs = assistant.runCount();
    controller().applicationDidFinishLaunching();
    EXPECT_EQ(during, nullptr);
    ASSERT_EQ(prompter.alertTitles, QStringList({ "Open AutoSave files?" }));
    ASSERT_EQ(controller().documents().size(), 1u);
    EXPECT_EQ(controller().documents().front()->fileName(), original);
    EXPECT_TRUE(controller().documents().front()->isDocumentEdited());
    // A recovered document takes the place of the untitled one, so the assistant does not run.
    EXPECT_EQ(assistant.runCount(), runs);
    // Asking again reports true without a second alert; the title count stays at 1.
    EXPECT_TRUE(controller().showAutosavedAlertSheet());
    EXPECT_EQ(prompter.alertTitles.size(), 1);
}

// Declining the copies leads to the ordinary start: the assistant runs once and one unedited
// document is open. A later reopen request is refused without asking again, so the single answer
// holds for the whole run.
TEST_F(MainControllerTest, NewBlankReopensNothing)
{
    leaveAbnormalEnd(QString());
    ScriptedPrompter prompter;
    prompter.alertAnswers = { 1 }; // "New Blank"
    auto& assistant = CCDAssistantController::sharedAssistantController();
    const int runs = assistant.runCount();
    controller().applicationDidFinishLaunching();
    EXPECT_EQ(prompter.alertTitles.size(), 1);
    EXPECT_EQ(assistant.runCount(), runs + 1);
    ASSERT_EQ(controller().documents().size(), 1u);
    EXPECT_FALSE(controller().documents().front()->isDocumentEdited());
    EXPECT_FALSE(controller().reopenDocumentForURL(QString(), path(QStringLiteral("x.tldoc"))));
    EXPECT_EQ(prompter.alertTitles.size(), 1);
}

// Panel visibility makes a full circle: stored flags decide what the launch shows, and what is
// visible at quit replaces the flags. Color and properties are open at the start, and only the
// font panel is at the end, so all three flags must flip.
TEST_F(MainControllerTest, NormalQuitLeavesNoCopiesAndPanelsComeBack)
{
    FakePanels panels;
    CAEnvironment::setColorPanelVisible(true);
    CAEnvironment::setFontPanelVisible(false);
    CAEnvironment::setPropertiesWindowVisible(true);
    controller().setPanelHost(&panels);
    CCDMainPropertiesController::properties().setAssistantStart(false);
    controller().applicationDidFinishLaunching();
    EXPECT_EQ(panels.shown,
        (std::set<CCDMainController::PanelHost::Panel> { FakePanels::ColorPanel, FakePanels::PropertiesWindow }));
    EXPECT_EQ(controller().autosavingDelay(), 600.0);

    panels.shown = { FakePanels::FontPanel };
    // A result of 1 lets the quit go ahead at once. The visibility flags and the autosave folder
    // are checked after applicationWillTerminate, which completes the quit.
    EXPECT_EQ(controller().applicationShouldTerminate(), 1);
    controller().applicationWillTerminate();
    EXPECT_FALSE(CAEnvironment::colorPanelVisible());
    EXPECT_TRUE(CAEnvironment::fontPanelVisible());
    EXPECT_FALSE(CAEnvironment::propertiesWindowVisible());
    EXPECT_FALSE(QFileInfo::exists(CCDMainController::autosaveFolder()));
}

// The panels of the last run come after the first window is drawn; a quit
// before that keeps them as open for the next start.
TEST_F(MainControllerTest, PanelsWaitForTheFirstDrawnWindowAndStayOpenForAQuitBefore)
{
    // Both rounds start from the same flags. In the first nothing has been shown at quit, yet the
    // stored flags must survive rather than be overwritten by the empty set. In the second the
    // waiting work runs, the color panel is then closed, and the quit records that closing.
    for (const bool drawnBeforeQuit : { false, true }) {
        SCOPED_TRACE(drawnBeforeQuit ? "drawn before the quit" : "quit before the drawing");
        FakePanels panels;
        UndrawnWindows windows;
        CAEnvironment::setColorPanelVisible(true);
        CAEnvironment::setFontPanelVisible(false);
        CAEnvironment::setPropertiesWindowVisible(true);
        controller().setPanelHost(&panels);
        controller().setWindowHost(&windows);
        CCDMainPropertiesController::properties().setAssistantStart(false);
        controller().applicationDidFinishLaunching();
        EXPECT_TRUE(panels.shown.empty());
        ASSERT_EQ(windows.waiting.size(), 1u);
        if (drawnBeforeQuit) {
            windows.waiting.front()();
            EXPECT_EQ(panels.shown,
                (std::set<CCDMainController::PanelHost::Panel> { FakePanels::ColorPanel, FakePanels::PropertiesWindow }));
            panels.shown.erase(FakePanels::ColorPanel);
        }
        controller().applicationWillTerminate();
        // Only the color flag differs between the rounds: it stays true when the quit came first
        // and turns false after the panel was shown and closed.
        EXPECT_EQ(CAEnvironment::colorPanelVisible(), !drawnBeforeQuit);
        EXPECT_FALSE(CAEnvironment::fontPanelVisible());
        EXPECT_TRUE(CAEnvironment::propertiesWindowVisible());
        // Both hosts are locals of this round, so the shared controller is detached from them
        // before they go out of scope.
        controller().setWindowHost(nullptr);
        controller().setPanelHost(nullptr);
        controller().resetForTesting();
    }
}

// The result tells the application what to do with the quit: 1 proceeds when nothing is running, 0
// stays open after the answer No, and 2 is given after Yes, when a running job has to be aborted.
// The last case has both controllers busy and still expects a single question.
TEST_F(MainControllerTest, QuitAsksTheLabellingControllers)
{
    ScriptedPrompter prompter;
    auto& lightScribe = CCDLightScribePrinting::sharedLightScribeController();
    auto& labelFlash = CCDLabelFlashPrinting::sharedLableFlashController();
    struct Case {
        bool lightScribeRuns;
        bool labelFlashRuns;
        int button; // to "Abort Printing?": 0 Yes, 1 No
        int expected;
    };
    for (const Case c : { Case { false, false, 1, 1 }, Case { true, false, 1, 0 }, Case { true, false, 0, 2 },
             Case { false, true, 1, 0 }, Case { false, true, 0, 2 }, Case { true, true, 0, 2 } }) {
        lightScribe.resetForTesting();
        labelFlash.resetForTesting();
        lightScribe.setProgressLaunching(c.lightScribeRuns);
        labelFlash.setProgressLaunching(c.labelFlashRuns);
        // The answer is replaced and the messages are cleared for each case, so an answer that was
        // not needed or an alert from the previous case cannot affect this one.
        prompter.alertAnswers = { c.button };
        prompter.alertMessages.clear();
        EXPECT_EQ(controller().applicationShouldTerminate(), c.expected);
        EXPECT_EQ(prompter.alertMessages,
            (c.lightScribeRuns || c.labelFlashRuns) ? QStringList { QStringLiteral("Abort Printing?") } : QStringList());
    }
    lightScribe.resetForTesting();
    labelFlash.resetForTesting();
}

// Walks one edited document through its ways of closing. Cancel, and Save followed by a cancelled
// panel, both return false and leave it open; Save with a path writes it and closes it. A second
// document is closed with its changes dropped.
TEST_F(MainControllerTest, CloseAsksToSaveChanges)
{
    ScriptedPrompter prompter;
    CCDDocument* document = controller().makeUntitledDocument();
    document->undoManager().registerUndo([] {});
    document->undoManager().endUndoGrouping();
    prompter.alertAnswers = { 1 }; // Cancel
    EXPECT_FALSE(controller().closeDocument(document));
    EXPECT_EQ(controller().documents().size(), 1u);
    // No save path is scripted here, which the prompter treats as a cancelled panel. Choosing Save
    // alone must not close a document that was not written.
    prompter.alertAnswers = { 0 }; // Save, then the panel is cancelled
    EXPECT_FALSE(controller().closeDocument(document));
    prompter.alertAnswers = { 0 };
    prompter.savePaths = { path(QStringLiteral("Closed.tldoc")) };
    EXPECT_TRUE(controller().closeDocument(document));
    // A saved document is a folder, not a single file, hence isDir.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Closed.tldoc"))).isDir());
    EXPECT_TRUE(controller().documents().empty());

    CCDDocument* other = controller().makeUntitledDocument();
    other->undoManager().registerUndo([] {});
    other->undoManager().endUndoGrouping();
    prompter.alertAnswers = { 2 }; // Don't Save
    EXPECT_TRUE(controller().closeDocument(other));
}

// A document is identified by its package, so opening the same path again, or the doc.thread file
// inside it, gives the document already open. Three openings leave one entry in the recent list.
TEST_F(MainControllerTest, OpeningNotesRecentDocumentsAndAutosaveWritesCopies)
{
    CCDDocument saved;
    const QString file = path(QStringLiteral("R.tldoc"));
    ASSERT_TRUE(saved.writeToPath(file, false, nullptr));
    CCDDocument* open = controller().openDocumentWithContentsOfFile(file);
    ASSERT_TRUE(open);
    EXPECT_EQ(controller().openDocumentWithContentsOfFile(file), open);
    EXPECT_EQ(controller().openDocumentWithContentsOfFile(file + QStringLiteral("/doc.thread")), open);
    EXPECT_EQ(controller().recentDocuments(), QStringList({ file }));

    open->undoManager().registerUndo([] {});
    open->undoManager().endUndoGrouping();
    controller().autosaveDocuments();
    // The index maps the name of a copy in the autosave folder to the path of the document it
    // belongs to. Here its one key names a package folder and its value is the file opened above.
    QVariantMap index;
    ASSERT_TRUE(readPropertyListFile(
        QDir(CCDMainController::autosaveFolder()).filePath(QStringLiteral("Autosaved Documents.plist")), &index));
    ASSERT_EQ(index.size(), 1);
    EXPECT_EQ(index.first().toString(), file);
    EXPECT_TRUE(QFileInfo(QDir(CCDMainController::autosaveFolder()).filePath(index.firstKey())).isDir());
    EXPECT_EQ(open->fileName(), file); // a copy, not a move
}

// A run that autosaved removes its copies at a normal quit, and with them
// the index it left empty and the autosave folder.
TEST_F(MainControllerTest, AQuitAfterAnAutosaveRemovesTheCopiesAndTheEmptiedIndex)
{
    CCDMainPropertiesController::properties().setAssistantStart(false);
    controller().applicationDidFinishLaunching();
    CCDDocument* document = controller().makeUntitledDocument();
    document->markEdited();
    controller().autosaveDocuments();
    // The index is confirmed to exist before the quit; otherwise its absence afterwards would
    // prove nothing.
    const QDir folder(CCDMainController::autosaveFolder());
    ASSERT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("Autosaved Documents.plist"))));
    controller().applicationWillTerminate();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Autosaved Documents.plist"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path()));
}

TEST_F(MainControllerTest, SaveAsTemplateOffersMyTemplates)
{
    ScriptedPrompter prompter;
    UserDefaults::setObject(QStringLiteral("FTLastRootDirectory"), path(QStringLiteral("last")));
    CCDDocument document;
    const QString templates = QDir(CAEnvironment::userContentLibraryPath()).filePath(QStringLiteral("My Templates"));
    // The folder is removed first, so its presence after the save shows that saving a template
    // creates it.
    QDir(templates).removeRecursively();
    prompter.savePaths = { QDir(templates).filePath(QStringLiteral("T.tldoc")) };
    ASSERT_TRUE(document.saveDocumentAsTemplate());
    EXPECT_EQ(prompter.saveFolders, QStringList({ templates }));
    EXPECT_TRUE(QFileInfo(templates).isDir());
    // Saving a template goes to a folder of its own and must not change where ordinary saves
    // begin. Both keys still hold the earlier folder; the plain save below starts there and then
    // moves both keys to its own folder.
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("NSNavLastRootDirectory")), path(QStringLiteral("last")));
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("FTLastRootDirectory")), path(QStringLiteral("last")));

    const QString plain = path(QStringLiteral("plain"));
    QDir().mkpath(plain);
    prompter.savePaths = { QDir(plain).filePath(QStringLiteral("P.tldoc")) };
    ASSERT_TRUE(document.saveDocumentAs());
    EXPECT_EQ(prompter.saveFolders.last(), path(QStringLiteral("last")));
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("FTLastRootDirectory")), plain);
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("NSNavLastRootDirectory")), plain);
}

// The same entries must appear for both actions, each carrying the action it was asked for. Tags
// of 0 and above count as kinds, and tag 3 is listed three times, so tags are not unique. The
// closing layout entry has tag -2, is left out of the 41, and is set apart by the last of the
// seven separators.
TEST_F(MainControllerTest, DesignElementsMenuHoldsSevenGroups)
{
    for (const QString& action : { QStringLiteral("addPage:"), QStringLiteral("changePage:") }) {
        const auto items = CCDMainController::designElementsMenuItems(action);
        int kinds = 0, separators = 0, threes = 0;
        for (const auto& item : items) {
            if (item.separator) {
                ++separators;
                continue;
            }
            EXPECT_EQ(item.action, action);
            kinds += item.tag >= 0;
            threes += item.tag == 3;
        }
        EXPECT_EQ(kinds, 41);
        EXPECT_EQ(separators, 7);
        EXPECT_EQ(threes, 3);
        EXPECT_EQ(items.last().tag, -2);
        EXPECT_EQ(items.last().title, QStringLiteral("Design Element From Layout..."));
        EXPECT_TRUE(items.at(items.size() - 2).separator);
    }
}

// Four files give two entries. Star.pdf counts and Star.eps does not, so Star appears once;
// Ring.png is found in a subfolder; the text file is passed over. The files are empty, so they are
// chosen by name and not by content. A library folder that does not exist gives an empty menu
// instead of an error.
TEST_F(MainControllerTest, ShapesMenuTakesPicturesButNotPostScript)
{
    const QString library = path(QStringLiteral("library"));
    QDir().mkpath(library + QStringLiteral("/BasicShapes/more"));
    for (const char* name :
        { "BasicShapes/Star.pdf", "BasicShapes/Star.eps", "BasicShapes/more/Ring.png", "BasicShapes/notes.txt" }) {
        QFile file(QDir(library).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), library);
    auto items = CCDMainController::shapesMenuItems();
    // Sorting by title frees the checks below from the order in which folders are read.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.title < b.title; });
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).representedObject, QVariantMap({ { "shapeName", "Ring" } }));
    EXPECT_EQ(items.at(1).representedObject, QVariantMap({ { "shapeName", "Star" } }));
    EXPECT_EQ(items.at(1).action, QStringLiteral("replaceBasicShapeWithMenu:"));
    UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), path(QStringLiteral("nowhere")));
    EXPECT_TRUE(CCDMainController::shapesMenuItems().isEmpty());
}

// Each stored string holds the window's x, y, width and height, followed by the same four numbers
// for the screen. A width of 1280 gives frames for a screen of 1280 by 1002, and 1024 gives frames
// for 1024 by 746.
TEST_F(MainControllerTest, WindowFramesFollowTheScreenAndAreNeverReplaced)
{
    CCDMainController::storeDefaultWindowFrames(1280);
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("NSWindow Frame NSColorPanel")),
        QStringLiteral("924 80 201 309 0 0 1280 1002 "));
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("NSWindow Frame Document")),
        QStringLiteral("57 336 854 636 0 0 1280 1002 "));
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("AppleAntiAliasingThreshold")), QStringLiteral("5"));
    // Frames already stored are kept, so the ones from the first call have to be cleared before
    // another width can be tried. The Document frame set next stands for one the user arranged,
    // and it must survive while the missing PropertiesPanel frame is filled in.
    clearSettings();
    UserDefaults::setObject(QStringLiteral("NSWindow Frame Document"), QStringLiteral("1 2 3 4 "));
    CCDMainController::storeDefaultWindowFrames(1024);
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("NSWindow Frame Document")), QStringLiteral("1 2 3 4 "));
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("NSWindow Frame PropertiesPanel")),
        QStringLiteral("766 196 214 546 0 0 1024 746 "));
    EXPECT_FALSE(UserDefaults::hasStoredValue(QStringLiteral("NSWindow Frame NSColorPanel")));
}

TEST_F(MainControllerTest, TheAssistantsProjectBecomesTheDocument)
{
    auto& assistant = CCDAssistantController::sharedAssistantController();
    CFTCDDocumentController* prepared = nullptr;
    assistant.setRunner([&](CCDAssistantController& a) {
        auto project = std::make_unique<CFTCDDocumentController>();
        project->AddDocument(new CFTCDDocument());
        project->AddDocument(new CFTCDDocument());
        project->setCurrentIndex(1);
        // The address is noted before the move empties the pointer. It later shows that the
        // document took over this very project, and did not build its own from it.
        prepared = project.get();
        a.setFTDocumentController(std::move(project));
        return 0;
    });
    CCDDocument* document = controller().openUntitledDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->ftDocumentController(), prepared);
    EXPECT_EQ(document->designElementsCount(), 2);
    EXPECT_EQ(document->currentDesignElementIndex(), 1);
    // The prepared project is handed over once; afterwards none is waiting for the next document.
    EXPECT_EQ(CCDMainController::isReadyFTDocumentController(), nullptr);

    // From the menu: Finish without a project does nothing, New Blank
    // makes a plain document, Cancel nothing.
    struct Case {
        int answer;
        bool withProject;
        size_t documentsAfter;
    };
    // The cases build on each other, starting from the one document opened above. Finish without a
    // project leaves 1, Finish with one makes 2, New Blank makes 3, and Cancel stays at 3.
    for (const Case c : { Case { 0, false, 1 }, Case { 0, true, 2 }, Case { 2, false, 3 }, Case { -1, false, 3 } }) {
        assistant.setRunner([&](CCDAssistantController& a) {
            if (c.withProject) {
                auto project = std::make_unique<CFTCDDocumentController>();
                project->AddDocument(new CFTCDDocument());
                a.setFTDocumentController(std::move(project));
            }
            return c.answer;
        });
        controller().runWizard();
        EXPECT_EQ(controller().documents().size(), c.documentsAfter) << c.answer;
    }
    // The runner captures locals of this test by reference while the assistant lives on, so it is
    // removed before they go.
    assistant.setRunner(nullptr);
}

// A generator that is missing must not be recorded as started, or a later call that finds it would
// skip it. Once started it is recorded in the settings, and the next call does not start it again.
TEST_F(MainControllerTest, ThumbnailGeneratorStartsOnce)
{
    UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), path(QStringLiteral("library")));
    const QString plugIns = path(QStringLiteral("plugins"));
    QDir().mkpath(plugIns);
    CCDMainController::launchThumbnailGenerator(plugIns); // none there
    EXPECT_FALSE(UserDefaults::hasStoredValue(QStringLiteral("FTIsPNGTumbnaleExists")));

    const QString ran = path(QStringLiteral("ran"));
    QFile script(QDir(plugIns).filePath(QStringLiteral("RudirudUduvuru.app")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script appends one line per start, so the content of the file counts the starts: "x" and
    // a newline means one, and a second start would add another line.
    script.write(QStringLiteral("#!/bin/sh\necho x >> '%1'\n").arg(ran).toUtf8());
    // The script is closed before it is launched, so that its text is written out and no handle
    // for writing is still open when the system executes it.
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    CCDMainController::launchThumbnailGenerator(plugIns);
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("FTIsPNGTumbnaleExists")), QStringLiteral("PNG Was Generated"));
    CCDMainController::launchThumbnailGenerator(plugIns);
    // The script runs in another process, so the test waits up to 2 seconds (100 times 20 ms) for
    // its file. The further 100 ms leaves time for the line to be written and for an unwanted
    // second start to show itself.
    for (int i = 0; i < 100 && !QFileInfo::exists(ran); ++i)
        QThread::msleep(20);
    QThread::msleep(100);
    QFile out(ran);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("x\n"));
}

TEST_F(MainControllerTest, TheAutosaveTimerWritesEditedDocuments)
{
    CCDDocument* document = controller().makeUntitledDocument();
    document->markEdited();
    controller().setAutosavingDelay(0.02);
    QVariantMap index;
    const QString indexPath
        = QDir(CCDMainController::autosaveFolder()).filePath(QStringLiteral("Autosaved Documents.plist"));
    // The timer can fire only while events are processed, so the loop alternates that with reading
    // the index. A failed read is ignored, because the file does not exist until the first
    // autosave. The loop ends as soon as an entry appears and gives up after 200 rounds.
    for (int i = 0; i < 200 && index.isEmpty(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
        readPropertyListFile(indexPath, &index);
    }
    // The timer is stopped before the checks, so a failing ASSERT does not leave it running.
    controller().setAutosavingDelay(0);
    ASSERT_EQ(index.size(), 1);
    EXPECT_EQ(index.first().toString(), QString()); // an untitled document
}

// Two real processes share one autosave folder and must both update its index without dropping
// what the other wrote. Separate processes are needed because the controller is a single shared
// object within each. Both wait for a line of input, which brings their writes close enough
// together to collide.
TEST_F(MainControllerTest, TwoInstancesAutosavingAtOnceKeepEachOthersEntries)
{
    // Each instance writes its copies in one autosave round.
    constexpr int kCopies = 8;
    const QString indexPath
        = QDir(CCDMainController::autosaveFolder()).filePath(QStringLiteral("Autosaved Documents.plist"));
    // Repeated: one loss in any of the attempts is a fault.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Starting without a folder makes the totals exact and puts its creation into the contest
        // too.
        QDir(CCDMainController::autosaveFolder()).removeRecursively();
        QProcess instances[2];
        qint64 pids[2] = {};
        for (int i = 0; i < 2; ++i) {
            instances[i].start(QStringLiteral(TL_AUTOSAVE_CHILD), { QString::number(kCopies) });
            ASSERT_TRUE(instances[i].waitForStarted(10000));
            pids[i] = instances[i].processId();
        }
        // Both at once: the line is sent to each before either is waited on.
        for (QProcess& instance : instances)
            instance.write("go\n");
        // QProcess buffers what is written to it. Pushing out both lines before waiting for either
        // to finish keeps the first instance from running to its end while the second is still
        // waiting for its line.
        for (QProcess& instance : instances)
            ASSERT_TRUE(instance.waitForBytesWritten(10000));
        for (QProcess& instance : instances) {
            ASSERT_TRUE(instance.waitForFinished(180000));
            ASSERT_EQ(instance.exitCode(), 0) << instance.readAllStandardError().toStdString();
        }
        QVariantMap index;
        ASSERT_TRUE(readPropertyListFile(indexPath, &index));
        for (const qint64 pid : pids) {
            // The process id in the name tells whose copy it is. For each instance the folders on
            // disk and the names in the index are gathered separately and sorted, so a copy
            // without an entry shows up as a difference, as does an entry without a copy.
            const QString own = QStringLiteral("Autosave-%1-").arg(pid);
            QStringList copies
                = QDir(CCDMainController::autosaveFolder()).entryList({ own + QLatin1Char('*') }, QDir::Dirs);
            QStringList listed;
            for (const QString& name : index.keys())
                if (name.startsWith(own))
                    listed << name;
            copies.sort();
            listed.sort();
            EXPECT_EQ(copies.size(), kCopies) << "attempt " << attempt;
            EXPECT_EQ(listed.join(QLatin1Char(' ')).toStdString(), copies.join(QLatin1Char(' ')).toStdString())
                << "attempt " << attempt;
        }
        // With 8 copies from each instance the index must hold 16 entries. This also catches an
        // entry that belongs to neither process, which the comparison by prefix would pass over.
        EXPECT_EQ(index.size(), 2 * kCopies) << "attempt " << attempt;
    }
}
