// The assistant's design step without its widgets: the categories of the
// template library, the templates of a category (headers under "All",
// hidden and foreign files left out, a picked folder listed off the main
// thread and cut off at its limit), the design elements of a template and
// the kind that stays chosen, what the step remembers, and the project
// read from the chosen template.
#include "AppTestSupport.h"
#include "TemplateLibrary.h"
#include "document/CCDAssistantDesignConroller.h"
#include "document/CCDTemplateLister.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Kind = CCDAssistantDesignConroller::CategoryItem::Kind;

// Each test gets a template library below its own path() and an empty "My Templates" folder. That
// folder is emptied on both sides of a test, so a template written by one test cannot turn up in
// the rows another one expects.
class AssistantDesignStepTest : public AppTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the lines in between can use
        // what it provides.
        AppTest::SetUp();
        UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), path(QStringLiteral("library")));
        // "My Templates" hangs from the user's content library and not from the library path set
        // above, so it has to be emptied separately.
        QDir(myTemplates()).removeRecursively();
    }
    void TearDown() override
    {
        QDir(myTemplates()).removeRecursively();
        AppTest::TearDown();
    }
    static QString myTemplates() { return QDir(CAEnvironment::userContentLibraryPath()).filePath("My Templates"); }
    QString library(const QString& relative) const
    {
        // The path goes through templateLibraryFolder(), so the tests write below the folder that
        // function answers and need not know how it is derived from the library path.
        return QDir(templateLibraryFolder(path(QStringLiteral("library")))).filePath(relative);
    }
    // A disc-label template at the path inside the library.
    QString make(const QString& relative, const QList<int>& types = { 3 })
    {
        const QString file = library(relative);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so
        // fit only void functions. A failed write is reported here and the test runs on.
        EXPECT_TRUE(writeTemplate(file, types)) << relative.toStdString();
        return file;
    }
    static QStringList titles(const CCDAssistantDesignConroller& step)
    {
        QStringList out;
        // Separators come out as "-" whatever title they carry, so one string list checks both the
        // order of the items and where the menu is divided.
        for (const auto& item : step.categoryItems())
            out << (item.kind == Kind::Separator ? QStringLiteral("-") : item.title);
        return out;
    }
    // The rows as "[header]" or the template's name.
    static QStringList rows(const CCDAssistantDesignConroller& step)
    {
        QStringList out;
        // Both kinds of row are named by titleForRow(); the brackets come from the header flag
        // alone. A folder called "Music" and a template called "Music" therefore stay
        // distinguishable in the expected lists.
        for (int i = 0; i < step.rows().size(); ++i)
            out << (step.rows()[i].header ? QStringLiteral("[%1]").arg(step.titleForRow(i)) : step.titleForRow(i));
        return out;
    }
    static int indexOf(const CCDAssistantDesignConroller& step, const QString& title)
    {
        // Finds the first item with exactly this title. The tests use the answer directly as an
        // index, so they must ask for a title the step really lists; -1 is no valid position.
        for (int i = 0; i < step.categoryItems().size(); ++i)
            if (step.categoryItems()[i].title == title)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(AssistantDesignStepTest, CategoriesAreListedAndEachKeepsItsOwnFolder)
{
    struct Case {
        QStringList folders;
        QStringList expected;
    };
    // These two entries close the list in each case, whatever folders the library holds.
    const QStringList tail = { "My Templates", "Custom Folder..." };
    // Music, Photos, Files & Data and General are listed even when their folders are missing. DVD
    // and Blank appear only when theirs exist, and in these cases the second separator appears
    // with them.
    const std::vector<Case> cases = {
        { {}, QStringList { "All", "-", "Music", "Photos", "Files & Data", "General" } + tail },
        { { "Music", "Photos", "Files&Data", "DVD", "General", "Blank" },
            QStringList { "All", "-", "Music", "Photos", "Files & Data", "DVD", "General", "Blank", "-" } + tail },
        { { "Photos", "Blank" }, QStringList { "All", "-", "Music", "Photos", "Files & Data", "General", "Blank", "-" } + tail },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folders.join(',').toStdString());
        // The library is emptied for each case, or folders from the case before would add
        // categories to this one.
        QDir(path(QStringLiteral("library"))).removeRecursively();
        for (const QString& folder : c.folders)
            QDir().mkpath(library(folder));
        // A new step is made after the folders are on disk, because the expected list depends on
        // what is found there at awakeFromNib().
        CCDAssistantDesignConroller step;
        step.awakeFromNib();
        EXPECT_EQ(titles(step), c.expected);
        // An item finds its own folder, whichever others are missing.
        for (const auto& item : step.categoryItems()) {
            // "My Templates" is of the Folder kind too but lies outside the library, so it is
            // checked on its own after the loop.
            if (item.kind != Kind::Folder || item.title == "My Templates")
                continue;
            // The title shown has spaces around the ampersand and the folder on disk has none, so
            // the title must be turned back before it can be looked up.
            const QString folder = item.title == "Files & Data" ? QStringLiteral("Files&Data") : item.title;
            // A listed category without a folder carries an empty path. In the third case Photos
            // must give its own folder while Music before it gives none, which would fail if
            // folders were matched to titles by position.
            EXPECT_EQ(item.folder, c.folders.contains(folder) ? library(folder) : QString()) << item.title.toStdString();
        }
        EXPECT_EQ(step.categoryItems()[indexOf(step, "My Templates")].folder, myTemplates());
    }
    // SetUp() removed this folder and the test never makes it, so it can only be there because the
    // step created it.
    EXPECT_TRUE(QFileInfo(myTemplates()).isDir()) << "the user's template folder is made";
}

TEST_F(AssistantDesignStepTest, AllListsEveryFolderUnderItsNameAndCategoriesRememberTheirRow)
{
    // Names in mixed case show that sorting ignores case: A, b, c, X is expected, where a plain
    // comparison of character codes would give A, X, b, c.
    make("Music/b.tldoc");
    make("Music/A.tldoc");
    // A template two folders further down is listed under its category and sorted by file name
    // among the others, without a header for the folders between.
    make("Music/deeper/still/c.tldoc");
    // The extension counts in capitals too, while the hidden file and the text file below must not
    // show up in any row.
    make("Music/X.TLDOC");
    make("Music/.hidden.tldoc");
    TestSupport::writeFile(library("Music"), "notes.txt", "not a template");
    make("General/g.tldoc");
    // An empty folder that exists still gets its header under "All". Folders that were never made,
    // such as DVD, get none.
    QDir().mkpath(library("Photos"));
    ASSERT_TRUE(writeTemplate(QDir(myTemplates()).filePath("mine.tldoc"), { 3 }));

    CCDAssistantDesignConroller step;
    step.awakeFromNib();
    EXPECT_EQ(step.selectedCategoryTitle(), "All");
    EXPECT_EQ(rows(step), QStringList({ "[Music]", "A", "b", "c", "X", "[Photos]", "[General]", "g", "[My Templates]", "mine" }));
    // These are the four headers in the list above: Music at 0, Photos at 5, General at 6 and My
    // Templates at 8.
    for (int i : { 0, 5, 6, 8 })
        EXPECT_FALSE(step.shouldSelectRow(i)) << i;
    // Row 0 is the "Music" header, so the first row that can be chosen is 1.
    EXPECT_EQ(step.selectedRow(), 1) << "the first template is chosen";
    EXPECT_EQ(step.documentPath(), library("Music/A.tldoc"));
    EXPECT_EQ(step.previews().size(), 1);
    step.chooseRow(0);
    EXPECT_EQ(step.selectedRow(), 1) << "a header row is never chosen";

    // Inside a single category there is no header, so A moves from row 1 to row 0 and the row
    // numbers below differ from those under "All".
    step.chooseCategory(indexOf(step, "Music"));
    EXPECT_EQ(rows(step), QStringList({ "A", "b", "c", "X" }));
    step.chooseRow(2);
    // The chosen row is stored at once, in a dictionary keyed by the category's title.
    EXPECT_EQ(UserDefaults::dictionaryForKey(CCDAssistantDesignConroller::kRecentDesignIndexKey).value("Music"), 2);
    // Leaving for another category chooses that category's own template and must not disturb the
    // row stored for Music.
    step.chooseCategory(indexOf(step, "General"));
    EXPECT_EQ(step.documentPath(), library("General/g.tldoc"));
    EXPECT_EQ(UserDefaults::stringForKey(CCDAssistantDesignConroller::kLastTemplateCategoryKey), "General");
    step.chooseCategory(indexOf(step, "Music"));
    EXPECT_EQ(step.selectedRow(), 2) << "the category's row comes back";

    // A category whose folder is missing shows nothing, not the rows before.
    step.chooseCategory(indexOf(step, "Files & Data"));
    EXPECT_TRUE(step.rows().isEmpty());
    EXPECT_FALSE(step.isDesignSelect());
    // Without a template there is no design element to be active, and -1 says so.
    EXPECT_EQ(step.activeDocument(), -1);
    EXPECT_TRUE(step.previews().isEmpty());
}

TEST_F(AssistantDesignStepTest, TheStoredCategoryComesBackUnlessItIsTheCustomFolder)
{
    make("General/g.tldoc");
    make("Photos/p.tldoc");
    struct Case {
        QString stored;
        QString expected;
    };
    // A title that names no category falls back to "All", and so does the custom folder, which
    // would need a panel to be picked again.
    for (const Case& c : { Case { "General", "General" }, Case { "Custom Folder...", "All" },
             Case { "Nonsense", "All" }, Case { "", "All" } }) {
        SCOPED_TRACE(c.stored.toStdString());
        // The prompter exists before the step wakes, so a folder panel opened during start would
        // be recorded in folderStarts.
        ScriptedPrompter prompter;
        if (c.stored.isEmpty())
            UserDefaults::removeObject(CCDAssistantDesignConroller::kLastTemplateCategoryKey);
        else
            UserDefaults::setObject(CCDAssistantDesignConroller::kLastTemplateCategoryKey, c.stored);
        CCDAssistantDesignConroller step;
        step.awakeFromNib();
        EXPECT_EQ(step.selectedCategoryTitle(), c.expected);
        EXPECT_TRUE(prompter.folderStarts.isEmpty()) << "no folder panel at start";
        // The fallback is written back as well: after a start with "Nonsense" stored, the key
        // reads "All".
        EXPECT_EQ(UserDefaults::stringForKey(CCDAssistantDesignConroller::kLastTemplateCategoryKey), c.expected);
    }
}

TEST_F(AssistantDesignStepTest, ACustomFolderIsListedOffTheMainThreadAndCancellingKeepsTheCategory)
{
    make("General/g.tldoc");
    const QString picked = path(QStringLiteral("picked"));
    // The three templates lie at different depths and are named so that path order and name order
    // differ: by path Zeta would come before Mid, by file name Mid comes first.
    ASSERT_TRUE(writeTemplate(picked + "/one/Zeta.tldoc", { 3 }));
    ASSERT_TRUE(writeTemplate(picked + "/alpha.tldoc", { 3 }));
    ASSERT_TRUE(writeTemplate(picked + "/two/three/Mid.tldoc", { 3 }));
    ScriptedPrompter prompter;
    CCDAssistantDesignConroller step;
    step.awakeFromNib();
    // General is chosen first so that cancelling has a category other than the default "All" to
    // return to.
    step.chooseCategory(indexOf(step, "General"));
    const int custom = indexOf(step, "Custom Folder...");

    // Cancelled: the category before comes back, its rows untouched.
    step.chooseCategory(custom);
    // No folder path has been queued in the prompter, which makes the panel count as cancelled.
    // With no earlier pick stored, it opens at the home folder.
    ASSERT_EQ(prompter.folderStarts.size(), 1);
    EXPECT_EQ(prompter.folderStarts.last(), QDir::homePath());
    EXPECT_EQ(step.selectedCategoryTitle(), "General");
    EXPECT_EQ(rows(step), QStringList({ "g" }));

    prompter.folderPaths = { picked };
    step.chooseCategory(custom);
    // Checked before the wait: the picked folder is stored when it is chosen, not when its listing
    // is done.
    EXPECT_EQ(UserDefaults::stringForKey(CCDAssistantDesignConroller::kRecentCustomFolderKey), picked);
    // The rows arrive only after the listing has left its thread, so nothing about them may be
    // checked until isListing() is false.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !step.isListing(); }));
    EXPECT_EQ(rows(step), QStringList({ "alpha", "Mid", "Zeta" }));
    EXPECT_EQ(step.selectedRow(), 0);
    EXPECT_EQ(step.previews().size(), 1);
    EXPECT_FALSE(step.listingTruncated());
    // The title is stored like any other category's, although the next start answers it with
    // "All".
    EXPECT_EQ(UserDefaults::stringForKey(CCDAssistantDesignConroller::kLastTemplateCategoryKey), "Custom Folder...");
    EXPECT_FALSE(UserDefaults::dictionaryForKey(CCDAssistantDesignConroller::kRecentDesignIndexKey)
                     .contains("Custom Folder..."))
        << "a picked folder's row is not remembered";

    // The next panel opens where the last one chose.
    step.chooseCategory(custom);
    // folderStarts records where a panel opens whatever it answers, so this checks the stored
    // folder alone.
    EXPECT_EQ(prompter.folderStarts.last(), picked);
}

TEST_F(AssistantDesignStepTest, APickedFolderWithTooManyTemplatesIsCutOffWithAMessage)
{
    const QString picked = path(QStringLiteral("many"));
    QDir().mkpath(picked + "/nested");
    // One more than the limit is the smallest number that must be cut off.
    const int count = CCDTemplateLister::maximumTemplates + 1;
    for (int i = 0; i < count; ++i) {
        // Even numbers go into the folder itself and odd ones into "nested", so the limit has to
        // hold across folders. Padding to five digits, as in t00042, makes name order equal number
        // order.
        QFile file(QStringLiteral("%1/%2/t%3.tldoc").arg(picked, i % 2 ? "nested" : ".").arg(i, 5, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ScriptedPrompter prompter;
    prompter.folderPaths = { picked };
    CCDAssistantDesignConroller step;
    step.awakeFromNib();
    step.chooseCategory(indexOf(step, "Custom Folder..."));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !step.isListing(); }, 30000));
    // The list is filled exactly up to the limit, and the flag checked next tells that something
    // was left out.
    EXPECT_EQ(step.rows().size(), CCDTemplateLister::maximumTemplates);
    EXPECT_TRUE(step.listingTruncated());
    // The lister's own comparison is used, so the test follows its idea of order. Which template
    // was dropped is not checked, only that the kept rows are sorted.
    EXPECT_TRUE(std::is_sorted(step.rows().begin(), step.rows().end(),
        [](const auto& a, const auto& b) { return CCDTemplateLister::sortByFileName(a.text, b.text); }));
}

TEST_F(AssistantDesignStepTest, ACoverIsShownBeforeTheDiscLabelAndTheChosenKindStays)
{
    // Type 3 is the disc label and 4 the cover. Under "All" the "General" header takes row 0, so
    // a, b and c are rows 1, 2 and 3.
    make("General/a.tldoc", { 3, 4 });
    make("General/b.tldoc", { 5, 3, 4 });
    make("General/c.tldoc", { 5 });
    CCDAssistantDesignConroller step;
    int pageCounts = 0;
    // Observing starts before awakeFromNib(), so the template chosen at start is counted too. The
    // step is given as the sender, which keeps the notifications of other objects out of the
    // count.
    const auto token = NotificationCenter::defaultCenter().observe(QStringLiteral("Page Count Changed"),
        QVariant::fromValue(static_cast<QObject*>(&step)), [&](const Notification&) { ++pageCounts; });
    step.awakeFromNib();
    ASSERT_EQ(step.documentPath(), library("General/a.tldoc"));
    // The template stores [3, 4], and the step offers [4, 3].
    EXPECT_EQ(step.availableDocumentTypes(), QList<int>({ 4, 3 })) << "the cover first";
    // The index counts in the offered order, where the disc label now stands second.
    EXPECT_EQ(step.activeDocument(), 1) << "the disc label is the kind chosen at start";
    EXPECT_GT(pageCounts, 0);
    EXPECT_FALSE(step.activePreview().isNull());

    step.changeDesignElement(0); // the cover, from the page strip
    step.chooseRow(2); // b (under the "General" header): [5, 3, 4] stays, its first is no disc label
    EXPECT_EQ(step.availableDocumentTypes(), QList<int>({ 5, 3, 4 }));
    // What is kept is the kind, not the position: the cover was index 0 in [4, 3] and is index 2
    // in [5, 3, 4].
    EXPECT_EQ(step.activeDocument(), 2) << "the cover stays chosen";
    step.chooseRow(3); // c: no cover
    // The list is just [5], so the kind chosen before cannot be found and the first element is
    // taken.
    EXPECT_EQ(step.activeDocument(), 0);
    EXPECT_EQ(step.designIndexForDocumentType(4), -1);
    EXPECT_EQ(step.documentTypeByDocIndex(7), 3) << "out of range answers the disc label";
    EXPECT_FALSE(step.descriptionByDocIndex(0).isEmpty());

    // A negative index must leave the active element as it is.
    step.setDesignElementWithIndex(-1);
    EXPECT_EQ(step.activeDocument(), 0);
    // The observer's lambda refers to pageCounts on this stack frame, so it is removed before that
    // variable goes away.
    NotificationCenter::defaultCenter().remove(token);
}

TEST_F(AssistantDesignStepTest, TheImportStepAndItsCategoryFollowTheTemplatesPath)
{
    struct Case {
        const char* folder;
        bool importStep;
        int category;
    };
    // Category 0 is the answer both for Music and for templates without an import step, so the
    // number means something only together with importStep.
    const Case cases[] = { { "Music", true, 0 }, { "Photos", true, 1 }, { "Files&Data", true, 2 },
        { "General", false, 0 }, { "DVD", false, 0 } };
    for (const Case& c : cases)
        make(QStringLiteral("%1/t.tldoc").arg(QLatin1String(c.folder)));
    CCDAssistantDesignConroller step;
    step.awakeFromNib();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString title = QString::fromLatin1(c.folder) == "Files&Data" ? QStringLiteral("Files & Data") : QString::fromLatin1(c.folder);
        step.chooseCategory(indexOf(step, title));
        // Each category holds one template, and choosing the category selects it without a
        // chooseRow() call.
        ASSERT_TRUE(step.isDesignSelect());
        EXPECT_EQ(step.showNextButton(), c.importStep);
        EXPECT_EQ(step.getTemplateCategory(), c.category);
    }
    // Row -1 clears the choice; both answers then fall back to those of a template without an
    // import step.
    step.chooseRow(-1);
    EXPECT_FALSE(step.showNextButton());
    EXPECT_EQ(step.getTemplateCategory(), 0);
}

TEST_F(AssistantDesignStepTest, TheChosenTemplateIsReadIntoAProjectOfItsOwnOrder)
{
    make("General/two.tldoc", { 3, 4 });
    CCDAssistantDesignConroller step;
    step.awakeFromNib();
    ASSERT_TRUE(step.isDesignSelect());
    const std::unique_ptr<CFTCDDocumentController> project = step.createFTDocumentController();
    ASSERT_TRUE(project);
    ASSERT_EQ(project->getDocumentsCount(), 2);
    EXPECT_EQ(project->getCurrentIndex(), 0u);
    // The project keeps the stored order [3, 4], although the step itself offers the cover first.
    // getDocument() answers a more general type, hence the casts.
    EXPECT_EQ(static_cast<CFTCDDocument*>(project->getDocument(0))->getDocumentType(), 3);
    EXPECT_EQ(static_cast<CFTCDDocument*>(project->getDocument(1))->getDocumentType(), 4);

    step.chooseRow(-1);
    // With nothing chosen the caller still gets a project, only an empty one. A null pointer is
    // kept for a template that could not be read, as at the end of this test.
    const std::unique_ptr<CFTCDDocumentController> none = step.createFTDocumentController();
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getDocumentsCount(), 0) << "no template: an empty project";

    // A damaged template is reported, and gives nothing.
    const QString damaged = make("General/damaged.tldoc");
    // The template was written whole and only its property list is overwritten, cut off after a
    // key with no value, so opening fails in the parser and not on a missing file.
    QFile thread(damaged + "/doc.thread");
    ASSERT_TRUE(thread.open(QIODevice::WriteOnly | QIODevice::Truncate));
    thread.write("<?xml version=\"1.0\"?><plist><dict><key>x</key>");
    thread.close();
    ScriptedPrompter prompter;
    // The category is chosen again so that the folder is listed anew and the template just added
    // gets a row. Row 0 is the "General" header, and "damaged" sorts before "two", so it is row 1.
    step.chooseCategory(0);
    step.chooseRow(1);
    ASSERT_EQ(step.documentPath(), damaged);
    EXPECT_FALSE(step.createFTDocumentController());
    EXPECT_EQ(prompter.alertTitles, QStringList({ "The template could not be opened." }));
}

TEST_F(AssistantDesignStepTest, TheWindowSizeIsStoredOnlyWithBothSides)
{
    // With nothing stored the answer is an empty optional, so a caller can tell that from a real
    // size.
    EXPECT_FALSE(CCDAssistantDesignConroller::storedDialogSize());
    CCDAssistantDesignConroller::saveDialogPosition(QSize(700, 480));
    EXPECT_EQ(CCDAssistantDesignConroller::storedDialogSize(), QSize(700, 480));
    // Only one side is stored here, and a width without a height must count as no size at all.
    UserDefaults::setObject(CCDAssistantDesignConroller::kDialogPositionKey, QVariantMap { { "sizeX", 10 } });
    EXPECT_FALSE(CCDAssistantDesignConroller::storedDialogSize());
}
