// The new-document assistant's window driven as a person does: it comes up
// for the first untitled document and from Help ▸ "New Document
// Assistant…"; its buttons and the recents pop-up end a run with their
// codes; the step buttons follow the template; an element id and a
// category choose what a run shows; the import step fills the new project
// and hands its sheet to the document's window; and a cover-flow plug-in
// is taken only from the program's plug-in folder.
#include "AssistantSheetDouble.h"
#include "AssistantSteps.h"
#include "document/AppTestSupport.h"
#include "document/TemplateLibrary.h"
#include "app/AppleScriptAdditional.h"
#include "app/CCDApplicationShell.h"
#include "app/CCDAssDocPreview.h"
#include "app/CCDAssistantDesignView.h"
#include "app/CCDAssistantImportConroller.h"
#include "app/CCDAssistantWindow.h"
#include "app/CCDMainWindowController.h"
#include "catalog/ui/CCatalogTabView.h"
#include "import/ui/CCDCatalogMediaController.h"
#include "import/ui/CCDCatalogMediaView.h"
#include "import/ui/CCDImportDialogView.h"
#include "import/ui/CCDImportSheetFactory.h"
#include "document/CCDAssistantController.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextExt.h"
#include "platform/CommandRouter.h"
#include "widgets/CCDPageToolbarCell.h"
#include "widgets/CCDPagesRadioMode.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives the assistant's real window through its modal runs and checks what each run answers and
// leaves behind. A test first writes small template packages into a library folder of its own,
// then starts a run that blocks inside the start call; a polling timer hands the visible window to
// a lambda of clicks, and that lambda has to end the run. What the lambda sees is kept in captured
// variables and checked once the start call has returned. The controllers are shared objects, so
// documents, recents and sheets carry over from run to run within a test, which is why document
// counts are compared with a count taken before.
class AssistantWindowTest : public AppTest {
protected:
    // The library setting is written before the shell is built, so the shell never exists while
    // the setting still names another library. "My Templates" is emptied here as well as in
    // TearDown, so templates left there by an interrupted test cannot add rows to this one's
    // table.
    void SetUp() override
    {
        AppTest::SetUp();
        UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), path(QStringLiteral("library")));
        QDir(myTemplates()).removeRecursively();
        shell = std::make_unique<CCDApplicationShell>();
        // Replaces the shell's quit hook with one that does nothing, so a quit asked for through
        // it does not end the test process.
        shell->quitApplication = [] {};
    }
    // Sheet makers go first: the factory keeps them beyond the test body, while the makers of the
    // import test hold references to that body's local variables. Once the test has returned, a
    // call to one of them would reach dead objects, so none may be left when the shell is torn
    // down.
    void TearDown() override
    {
        CCDImportSheetFactory::removeAllMakers();
        shell.reset();
        QDir(myTemplates()).removeRecursively();
        AppTest::TearDown();
    }
    static QString myTemplates() { return QDir(CAEnvironment::userContentLibraryPath()).filePath("My Templates"); }
    static CCDAssistantController& assistant() { return CCDAssistantController::sharedAssistantController(); }
    static CCDMainController& controller() { return CCDMainController::sharedController(); }
    // Turns a path such as "Music/Album.tldoc" into a full path inside the template folder of the
    // test's library. The first part is the folder that the assistant offers as a category.
    QString library(const QString& relative) const
    {
        return QDir(templateLibraryFolder(path(QStringLiteral("library")))).filePath(relative);
    }
    // Writes one template with one design element per entry of `types`, so { 3, 4 } gives two
    // elements and the default gives one. A failed write is recorded with EXPECT and the path
    // still returned, because the fatal ASSERT macros work only in functions returning void.
    QString make(const QString& relative, const QList<int>& types = { 3 }, const TemplateElementFiller& fill = {})
    {
        const QString file = library(relative);
        EXPECT_TRUE(writeTemplate(file, types, fill)) << relative.toStdString();
        return file;
    }

    // Binds the shared helper to this test's shell. `start` must return a value, since the helper
    // stores its result; a call without one is wrapped in a lambda that returns 0.
    template <typename Start>
    auto whileUp(Start start, const std::function<void(CCDAssistantWindow&)>& steps)
    {
        return AssistantSteps::whileUp(*shell, start, steps);
    }
    // Runs the plain dialog and returns its end code, which makes it the shortest way to test what
    // a button answers.
    int run(const std::function<void(CCDAssistantWindow&)>& steps)
    {
        return whileUp([] { return assistant().showDialog(); }, steps);
    }

    std::unique_ptr<CCDApplicationShell> shell;
};

// Reads a component's text whether it comes as an attributed string or as a plain one; attributes
// are dropped, so tests can compare characters alone. The component must not be null.
QString plain(const CFTComponent* c)
{
    const QVariant data = c->GetTextData();
    return data.canConvert<AttributedString>() ? data.value<AttributedString>().string() : data.toString();
}

using AssistantSteps::chooseCategory;
using AssistantSteps::chooseTemplate;

} // namespace

// All endings run one after another on the same shell and controller, so this also shows that no
// way of ending a run stops the next from coming up.
TEST_F(AssistantWindowTest, EveryWayOfEndingARunAnswersItsCode)
{
    make("General/Plain.tldoc");
    make("Music/Album.tldoc");
    const QString recent = path(QStringLiteral("Recent.tldoc"));
    ASSERT_TRUE(writeTemplate(recent, { 3 }));
    controller().noteNewRecentDocument(recent);
    using Steps = std::function<void(CCDAssistantWindow&)>;
    struct Case {
        const char* name;
        Steps steps;
        int code;
    };
    // Finds an item by its exact title and gives null when there is none. The cases use the result
    // directly, so they depend on "File..." being in the menu and on the noted Recent.tldoc being
    // listed as "Recent", without its suffix.
    const auto menuItem = [](CCDAssistantWindow& w, const QString& title) -> QAction* {
        for (QAction* item : w.recentsMenu()->actions())
            if (item->text() == title)
                return item;
        return nullptr;
    };
    // Several controls share a code: the Open… button and the menu's "File..." both answer 1, and
    // Cancel, closing and Escape all answer -1. A recent document has its own code, 3, because its
    // path is already known and can be read from the controller afterwards.
    const std::vector<Case> cases = {
        { "Open…", [](CCDAssistantWindow& w) { w.openButton()->click(); }, 1 },
        { "New Blank", [](CCDAssistantWindow& w) { w.newButton()->click(); }, 2 },
        { "Cancel", [](CCDAssistantWindow& w) { w.cancelButton()->click(); }, -1 },
        { "closing", [](CCDAssistantWindow& w) { w.close(); }, -1 },
        { "Escape", [](CCDAssistantWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, -1 },
        { "File...", [&](CCDAssistantWindow& w) { menuItem(w, "File...")->trigger(); }, 1 },
        { "a recent document", [&](CCDAssistantWindow& w) { menuItem(w, "Recent")->trigger(); }, 3 },
        { "Finish of a template without import",
            [](CCDAssistantWindow& w) {
                chooseTemplate(w, "Plain");
                w.nextButton()->click();
            },
            0 },
        { "Finish in the design step",
            [](CCDAssistantWindow& w) {
                chooseTemplate(w, "Album");
                // With an import step ahead, the left button is the one that finishes, so the
                // label is checked before the click. If the check fails, it leaves just this
                // lambda; the helper then finds the window still up, reports it and cancels, so
                // the test does not hang.
                ASSERT_EQ(w.prevButton()->text(), "Finish");
                w.prevButton()->click();
            },
            0 },
        { "Finish in the import step",
            [](CCDAssistantWindow& w) {
                chooseTemplate(w, "Album");
                w.nextButton()->click();
                ASSERT_TRUE(w.isImportStep());
                ASSERT_EQ(w.nextButton()->text(), "Finish");
                // The same button has now served twice: the first click moved on to the import
                // step, this one finishes. Without a sheet installed the run still answers 0.
                w.nextButton()->click();
            },
            0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.steps), c.code);
        EXPECT_FALSE(assistant().isRunning());
    }
    // The path was set by the recent-document case; the three Finish runs after it must not have
    // replaced it.
    EXPECT_EQ(assistant().selectedDocumentPath(), recent);
}

TEST_F(AssistantWindowTest, TheStepButtonsFollowTheTemplateAndTheStep)
{
    make("General/Plain.tldoc");
    make("Music/Album.tldoc");
    run([](CCDAssistantWindow& w) {
        chooseTemplate(w, "Plain");
        // No import step: one "Finish", and it finishes.
        EXPECT_TRUE(w.nextButton()->isVisible());
        EXPECT_TRUE(w.nextButton()->isEnabled());
        EXPECT_EQ(w.nextButton()->text(), "Finish");
        EXPECT_FALSE(w.prevButton()->isVisible());

        chooseTemplate(w, "Album");
        EXPECT_EQ(w.nextButton()->text(), "Next");
        EXPECT_EQ(w.prevButton()->text(), "Finish");
        EXPECT_TRUE(w.prevButton()->isVisible());
        // The cache key stands for the pixmap's content, so keeping this number is enough to tell
        // later that the label shows another picture, without comparing pixels.
        const qint64 firstStep = w.assistantStepImageView()->pixmap().cacheKey();
        EXPECT_FALSE(w.assistantStepImageView()->pixmap().isNull()) << "the step picture wizard_1";

        w.nextButton()->click();
        EXPECT_TRUE(w.isImportStep());
        EXPECT_EQ(w.nextButton()->text(), "Finish");
        EXPECT_EQ(w.prevButton()->text(), "Prev");
        EXPECT_NE(w.assistantStepImageView()->pixmap().cacheKey(), firstStep) << "wizard_2";
        // This test registers no sheet maker, so the import step has nothing to embed and shows
        // its label instead.
        EXPECT_TRUE(w.findChild<QLabel*>("noSheetLabel")->isVisible()) << "no import sheet installed";
        w.prevButton()->click();
        EXPECT_FALSE(w.isImportStep());
        EXPECT_EQ(w.nextButton()->text(), "Next");
        EXPECT_EQ(w.prevButton()->text(), "Finish");

        // A category without templates: no row, both step buttons off.
        chooseCategory(w, "Photos");
        // Rows include category headers as well as templates, so zero means that not even a header
        // is left for the empty category.
        EXPECT_EQ(w.designView()->design().rows().size(), 0);
        EXPECT_FALSE(w.nextButton()->isEnabled());
        EXPECT_FALSE(w.prevButton()->isEnabled());
        w.cancel();
    });
}

// The second document is noted between two runs on the same shell, so a menu filled once and then
// kept would still show the first list.
TEST_F(AssistantWindowTest, EveryRunListsTheRecentDocumentsAsTheyAreThen)
{
    const QString first = path(QStringLiteral("First.tldoc"));
    const QString second = path(QStringLiteral("Second one.tldoc"));
    ASSERT_TRUE(writeTemplate(first, { 3 }));
    // Flattens the menu into titles with "-" for a separator, so order, grouping and the closing
    // "File..." can be checked in one comparison.
    const auto titles = [](CCDAssistantWindow& w) {
        QStringList out;
        for (QAction* item : w.recentsMenu()->actions())
            out << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return out;
    };
    controller().noteNewRecentDocument(first);
    QStringList seen;
    run([&](CCDAssistantWindow& w) {
        EXPECT_EQ(w.recentsPopUpButton()->text(), "Open Recent");
        seen = titles(w);
        EXPECT_FALSE(w.recentsMenu()->actions().first()->icon().isNull());
        w.cancel();
    });
    EXPECT_EQ(seen, QStringList({ "First", "-", "File..." }));
    ASSERT_TRUE(writeTemplate(second, { 3 }));
    controller().noteNewRecentDocument(second);
    run([&](CCDAssistantWindow& w) {
        seen = titles(w);
        w.cancel();
    });
    // The newest document comes first: "Second one" was noted after "First" and now stands above
    // it, and the separator and "File..." stay at the end.
    EXPECT_EQ(seen, QStringList({ "Second one", "First", "-", "File..." }));
}

TEST_F(AssistantWindowTest, TheFirstUntitledDocumentAndTheHelpMenuOpenTheAssistant)
{
    make("General/Cover and label.tldoc", { 3, 4 });
    // At launch: the first untitled document comes from the template.
    CCDDocument* document = whileUp([] { return controller().openUntitledDocument(); },
        [](CCDAssistantWindow& w) {
            chooseTemplate(w, "Cover and label");
            // The template lies in "General" and has no import step, so this button is already
            // Finish and a single click ends the run.
            w.nextButton()->click();
        });
    ASSERT_TRUE(document);
    EXPECT_EQ(document->designElementsCount(), 2);
    EXPECT_EQ(document->fileName(), QString()) << "an untitled document, not the template";
    CCDMainWindowController* window = shell->windowForDocument(document);
    ASSERT_TRUE(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // Help ▸ "New Document Assistant…" runs it again; New Blank gives a
    // plain document.
    QAction* item = AssistantSteps::assistantMenuItem(*window);
    ASSERT_TRUE(item) << "the Help menu offers the assistant";
    // The enabled state of a routed action is brought up to date by validation. Asking isEnabled()
    // without it could read a state from before the window was shown.
    CommandRouter::shared().validateAction(item);
    ASSERT_TRUE(item->isEnabled());
    // Taken after the first document exists, so the check below counts just what New Blank adds.
    // The new document is then expected at the back of the list.
    const size_t before = controller().documents().size();
    whileUp(
        [&] {
            item->trigger();
            return 0;
        },
        [](CCDAssistantWindow& w) { w.newButton()->click(); });
    ASSERT_EQ(controller().documents().size(), before + 1);
    EXPECT_EQ(controller().documents().back()->designElementsCount(), 1);
}

// Band holds types 3 and 4, Single just type 5. Id "12" must bring up Band's element of type 4 at
// index 1, id "11" the one of type 3 at index 0, and "any" also ends at type 3. Each run has to
// stay in "Music", although "General" holds a template with the same types.
TEST_F(AssistantWindowTest, AnElementIdAndACategoryChooseWhatARunShows)
{
    make("General/Mixed.tldoc", { 3, 4 });
    make("Music/Band.tldoc", { 3, 4 });
    make("Music/Single.tldoc", { 5 });
    struct Case {
        const char* id;
        int shownType;
    };
    for (const Case c : { Case { "12", 4 }, Case { "11", 3 }, Case { "any", 3 } }) {
        SCOPED_TRACE(c.id);
        // Both start at -1, so a run whose steps stop early fails at the checks after it instead
        // of passing on a leftover value.
        int category = -1;
        int type = -1;
        whileUp(
            [&] {
                return assistant().showDialogWithDesignElement(QString::fromLatin1(c.id), QStringLiteral("Music"));
            },
            [&](CCDAssistantWindow& w) {
                const auto& step = w.designView()->design();
                category = w.designView()->categoryPopUp()->currentIndex();
                EXPECT_EQ(step.selectedCategoryTitle(), "Music");
                // The expected path is cleaned because the comparison is by text, and a doubled
                // slash or a dot segment would make two spellings of one file differ.
                EXPECT_EQ(step.documentPath(), QDir::cleanPath(library("Music/Band.tldoc")));
                type = step.documentTypeByDocIndex(step.activeDocument());
                // The preview and its page strip show that element.
                CCDPagesRadioMode* strip = w.designView()->designsView()->designElementMatrix();
                EXPECT_EQ(strip->pageCells().size(), 2);
                EXPECT_EQ(strip->selectedPage(), step.activeDocument());
                const QList<CCDPageToolbarCell*> cells = strip->visibleCells();
                ASSERT_EQ(cells.size(), 2);
                EXPECT_TRUE(cells[step.activeDocument()]->isChecked());
                // A click on the other cell (the click makes the window the
                // active one) shows the other element.
                w.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                // Works because exactly two cells were asserted above: index 0 gives 1 and index 1
                // gives 0.
                const int other = 1 - step.activeDocument();
                // The image is held by value, so it keeps the old element's pixels when the click
                // changes the active preview.
                const QImage before = step.activePreview();
                cells[other]->click();
                EXPECT_EQ(step.activeDocument(), other);
                EXPECT_EQ(strip->selectedPage(), other);
                EXPECT_NE(step.activePreview(), before);
                w.cancel();
            });
        EXPECT_EQ(type, c.shownType);
        EXPECT_GE(category, 0);
    }
}

// Two runs follow each other here, and the second is started by the script rather than by the
// test. The first goes through the helper; the second comes up later from the event loop, so the
// test meets it with a timer of its own.
TEST_F(AssistantWindowTest, AScriptEndsTheRunningAssistantWithFinishAndOpensItOnItsCategory)
{
    make("General/Mixed.tldoc", { 3, 4 });
    make("Photos/Album.tldoc", { 3 });
    // The menu's run is up with a template chosen when a script asks for
    // the assistant on photos: the running one ends with Finish (its
    // document is made from the template), then the script's run comes up
    // on "Photos" and is cancelled.
    const size_t before = controller().documents().size();
    QStringList seen;
    whileUp(
        [] {
            controller().runWizard();
            return 0;
        },
        [&](CCDAssistantWindow& w) {
            chooseTemplate(w, "Mixed");
            seen << w.designView()->design().selectedCategoryTitle();
            // The helper checks right after these steps that the window is down, so the command
            // has to end the running assistant before it returns. Its own run cannot start yet, as
            // the menu's modal call is still on the stack and must first return and make its
            // document.
            shell->scriptCommands().wizardOpenAssistantScriptCommand({ { "withType", "pht" } });
        });
    EXPECT_EQ(controller().documents().size(), before + 1) << "the menu's run made its document";
    EXPECT_EQ(controller().documents().back()->designElementsCount(), 2);
    // The script's run is modal too: a timer meets it.
    const int runs = assistant().runCount();
    bool second = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CCDAssistantWindow* w = shell->assistantWindow();
        if (second || !w || !w->isVisible() || assistant().runCount() == runs)
            return;
        second = true;
        seen << w->designView()->design().selectedCategoryTitle();
        w->cancel();
    });
    poll.start();
    // Waits for both conditions: the timer must have met the second run, and that run must have
    // fully ended, since cancel() is called from inside it.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return second && !assistant().isRunning(); }));
    EXPECT_EQ(seen, QStringList({ "All", "Photos" }));
    // The script's "pht" chose more than the category: the run also carried the element id "11",
    // which is still readable after the cancel.
    EXPECT_EQ(assistant().designElementID(), "11");
    EXPECT_EQ(controller().documents().size(), before + 1) << "the script's run was cancelled";
}

// Three runs share one shell, so the counts build up: the first makes the music sheet, the second
// reuses it, the third makes the folders' sheet. The order of the runs therefore matters to the
// numbers checked in each.
TEST_F(AssistantWindowTest, TheImportStepFillsTheNewProjectAndHandsItsSheetToTheWindow)
{
    // The artwork is 30 by 30 and the template's grey picture 8 by 8, so the size alone tells
    // which of them a finished document holds.
    QImage art(30, 30, QImage::Format_ARGB32);
    art.fill(Qt::red);
    const QString artFile = path(QStringLiteral("art.png"));
    ASSERT_TRUE(art.save(artFile));
    make("Music/Album.tldoc", { 3 }, [](CFTCDDocument* element, int) {
        // The text reads "Track list" until it is filled. With two records and a line break as
        // separator, an import turns it into "Song A\nSong B".
        addMergeText(element, QRectF(60, 40, 200, 60), QStringLiteral("Track list"), QStringLiteral("#SN"),
            QStringLiteral("\n"));
        QImage grey(8, 8, QImage::Format_ARGB32);
        grey.fill(Qt::gray);
        auto* picture = new CFTPicture(CDDPicture(PictureImage::fromBitmap(grey)));
        picture->SetOrigin(150, 150);
        picture->SetSize(40, 40);
        picture->setReplaceable(true);
        element->AddObject(picture, 0, false, false, 0, nullptr);
    });
    make("Files&Data/Disc index.tldoc", { 3 }, [](CFTCDDocument* element, int) {
        addMergeText(element, QRectF(60, 40, 200, 60), QStringLiteral("Files"), QStringLiteral("#SN"),
            QStringLiteral("\n"));
    });
    // The music library's and the folders' sheets; no photo sheet.
    std::vector<AssistantSheetDouble*> made;
    // A sheet is made when the assistant first needs it, so `made` lists them in order of
    // creation: index 0 is the music sheet, index 1 the folders' one. The pointers are borrowed;
    // the returned unique_ptr hands ownership to the caller, and the raw pointer is taken before
    // that move.
    for (const ImportSourceTag source : { ImportSourceTag::iTunes, ImportSourceTag::Finder })
        CCDImportSheetFactory::setMaker(source, [&, source] {
            auto sheet = std::make_unique<AssistantSheetDouble>(source);
            sheet->records = { QVariantMap { { "Name", "Song A" } }, QVariantMap { { "Name", "Song B" } } };
            sheet->artworks = { QVariantMap { { "Image Path", artFile } } };
            made.push_back(sheet.get());
            return std::unique_ptr<CCDImportDialogController>(std::move(sheet));
        });
    // Reduces a document's first element to its text and its picture size. If there are several of
    // a kind, the last one counts; without a picture the size stays invalid, so it cannot match a
    // real one.
    const auto contents = [](CCDDocument* document) {
        const auto& list = document->designByIndex(0)->GetComponents(0, false, false, 0);
        QString text;
        QSize image;
        for (CFTComponent* c : list) {
            if (dynamic_cast<CFTTextExt*>(c))
                text = plain(c);
            if (auto* picture = dynamic_cast<CFTPicture*>(c)) {
                // A picture read from a package loads its image when drawn.
                auto data = picture->picture().getData();
                // Falls back to the data reference when the picture holds no loaded data yet, so a
                // document that has never been drawn can still be measured.
                if (!data)
                    data = CDDPicture::getDataFromRef(picture->picture().getDataRef());
                if (data)
                    image = data->size().toSize();
            }
        }
        return std::make_pair(text, image);
    };

    // Finished in the import step: the records and the artwork go in.
    CCDDocument* filled = whileUp([] { return controller().openUntitledDocument(); },
        [&](CCDAssistantWindow& w) {
            chooseTemplate(w, "Album");
            w.nextButton()->click();
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(made[0]->tag(), ImportSourceTag::iTunes);
            // Entering the step has already caused one reading, before Finish is clicked; the
            // double counts each updateSource call.
            EXPECT_EQ(made[0]->loads, 1);
            EXPECT_TRUE(made[0]->automaticallyRearrangeDataHolders());
            // Being visible is not enough: a sheet opened as a window of its own would be visible
            // too. Comparing window() with the assistant shows that it is embedded.
            QWidget* view = made[0]->getView();
            EXPECT_TRUE(view->isVisible() && view->window() == &w) << "the sheet shows inside the step";
            EXPECT_FALSE(made[0]->importButton()->isVisible()) << "the assistant's buttons end the step";
            EXPECT_FALSE(made[0]->cancelButton()->isVisible());
            EXPECT_FALSE(w.findChild<QLabel*>("noSheetLabel")->isVisible());
            w.nextButton()->click();
        });
    ASSERT_TRUE(filled);
    EXPECT_EQ(contents(filled), std::make_pair(QStringLiteral("Song A\nSong B"), QSize(30, 30)));
    CCDMainWindowController* window = shell->windowForDocument(filled);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->catalogTabView()->selectedIdentifier(), "import");
    auto* pane = dynamic_cast<CCDCatalogMediaController*>(window->catalogTabView()->importMediaController());
    ASSERT_TRUE(pane && pane->mediaView());
    EXPECT_EQ(pane->mediaView()->identifierOfSelectedMediaView(), "music");
    // The count of two comes from the double's records, so the pane is working with the sheet that
    // was filled in the assistant and not with a fresh, empty one.
    EXPECT_EQ(pane->mediaView()->getData().size(), 2) << "the window's Import pane took the sheet's records";

    // Finished in the design step after a visit to the import step: nothing
    // is imported and no sheet goes to the window; the music sheet is kept
    // and loads its library only once.
    const size_t before = controller().documents().size();
    whileUp(
        [] {
            controller().runWizard();
            return 0;
        },
        [&](CCDAssistantWindow& w) {
            chooseTemplate(w, "Album");
            w.nextButton()->click();
            w.prevButton()->click();
            ASSERT_FALSE(w.isImportStep());
            // The first click on this button went back from the import step; in the design step
            // the same button is Finish.
            w.prevButton()->click();
        });
    ASSERT_EQ(controller().documents().size(), before + 1);
    CCDDocument* plainDocument = controller().documents().back().get();
    // Text and size are the template's own, so having visited the import step did not fill
    // anything in.
    EXPECT_EQ(contents(plainDocument), std::make_pair(QStringLiteral("Track list"), QSize(8, 8)));
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->loads, 1);

    // The folders' sheet reads its folder each time the step shows; its
    // records carry no artwork.
    whileUp(
        [] {
            controller().runWizard();
            return 0;
        },
        [&](CCDAssistantWindow& w) {
            chooseTemplate(w, "Disc index");
            w.nextButton()->click();
            w.prevButton()->click();
            w.nextButton()->click();
            ASSERT_EQ(made.size(), 2u);
            EXPECT_EQ(made[1]->tag(), ImportSourceTag::Finder);
            // The step was entered twice, by the first and the last of the three clicks, and each
            // entry read the folder. The music sheet, in contrast, stayed at one reading over two
            // runs.
            EXPECT_EQ(made[1]->loads, 2);
            // The double does offer an artwork for this source as well, so the empty list shows
            // that the controller leaves it out for folders.
            EXPECT_TRUE(w.importController()->importedImages().isEmpty());
            w.nextButton()->click();
        });
    ASSERT_EQ(controller().documents().size(), before + 2);
    EXPECT_EQ(contents(controller().documents().back().get()).first, QStringLiteral("Song A\nSong B"));
}

TEST_F(AssistantWindowTest, ACoverFlowPlugInIsTakenOnlyFromTheProgramsPlugInFolder)
{
    make("General/Mixed.tldoc", { 3, 4 });
    QTemporaryDir plugIns;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(plugIns.isValid() && elsewhere.isValid());
    // Copies a built plug-in under the default file name into a folder. The old file is removed
    // first because QFile::copy does not overwrite an existing target.
    const auto place = [](const char* built, const QString& folder) {
        const QString target = QDir(folder).filePath(CCDAssistantDesignView::kCoverFlowFileName);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QString::fromUtf8(built), target));
        return target;
    };

    // Without a plug-in: the built-in preview.
    {
        CCDAssistantDesignView view(plugIns.path());
        view.awakeFromNib();
        EXPECT_FALSE(view.coverController());
        EXPECT_EQ(view.osTabView()->currentWidget(), view.designsView());
    }
    // A plug-in in the folder shows the template's elements.
    place(TL_COVER_FLOW_FULL, plugIns.path());
    {
        CCDAssistantDesignView view(plugIns.path());
        view.awakeFromNib();
        ASSERT_TRUE(view.coverController());
        EXPECT_EQ(view.osTabView()->currentWidget(), view.coverController()->view());
        // The cover controller is known here just by its interface, so the cast reaches the
        // plug-in's QObject side. Test and plug-in then talk through properties: "calls" lists
        // what the view asked of it, "selected" is what it reports back.
        auto* root = dynamic_cast<QObject*>(view.coverController());
        ASSERT_TRUE(root);
        const QStringList calls = root->property("calls").toStringList();
        EXPECT_EQ(calls.value(0), "setParent");
        EXPECT_TRUE(calls.contains("setupWithDocumentPath:Mixed.tldoc:2")) << calls.join(' ').toStdString();
        // Takes the latest of these calls, as the selection may be set more than once. Mixed has
        // types 3 and 4 in that order, so index 1 is the second element.
        EXPECT_EQ(calls.filter("setSelectedImageIndex").last(), "setSelectedImageIndex:1") << "the disc label";
        // The plug-in brings the cover forward: that kind is chosen now.
        root->setProperty("selected", 0);
        // Plays the plug-in's part: it has a new selection and tells the view, which reads index 0
        // from it and makes that element active.
        view.changeDesignElement(root);
        EXPECT_EQ(view.design().activeDocument(), 0);
        root->setProperty("calls", QStringList());
    }
    // Named by the setting but lying elsewhere: logged, not loaded.
    const QString outside = place(TL_COVER_FLOW_FULL, elsewhere.path());
    // The plug-in folder still holds the working copy under the default name. Getting no
    // controller therefore shows that a refused path is not replaced by the default one.
    UserDefaults::setObject(CCDAssistantDesignView::kCoverFlowPlugInPathKey, outside);
    {
        // Declared before the view, because the message is already written while the view is
        // constructed.
        TestSupport::LogCapture log;
        CCDAssistantDesignView view(plugIns.path());
        EXPECT_FALSE(view.coverController());
        EXPECT_TRUE(log.contains("lies outside the plug-in folder")) << log.lines().join('\n').toStdString();
    }
    UserDefaults::removeObject(CCDAssistantDesignView::kCoverFlowPlugInPathKey);
    // A plug-in of another interface, or one not implementing it: none.
    for (const char* built : { TL_COVER_FLOW_FOREIGN, TL_COVER_FLOW_HOLLOW }) {
        SCOPED_TRACE(built);
        // The setting holds a bare file name this time, which is looked up in the plug-in folder.
        // The location is thus accepted, and it is the content of the file that leads to no
        // controller.
        const QString name = QFileInfo(QString::fromUtf8(built)).fileName();
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(built), QDir(plugIns.path()).filePath(name)));
        UserDefaults::setObject(CCDAssistantDesignView::kCoverFlowPlugInPathKey, name);
        TestSupport::LogCapture log;
        CCDAssistantDesignView view(plugIns.path());
        EXPECT_FALSE(view.coverController());
        EXPECT_TRUE(log.contains("cover-flow plug-in")) << log.lines().join('\n').toStdString();
    }
    // Settings outlast the views, so the key is removed to keep later views from looking for this
    // plug-in.
    UserDefaults::removeObject(CCDAssistantDesignView::kCoverFlowPlugInPathKey);
}
