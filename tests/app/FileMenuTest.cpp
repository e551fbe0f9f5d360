// The document windows' File menu, driven through its own actions (the
// commands of the command chain), with the real document panels where the
// faults lay in them.
#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "app/DocumentFileDialog.h"
#include "app/WidgetPrompter.h"
#include "document/AppTestSupport.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "app/PanelWindows.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/CommandRouter.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using MainWindowTest = AppTest;

// The program's windows: one per document, the File menu's items the
// commands of the chain.
class Windows {
public:
    Windows()
    {
        shell.quitApplication = [this] { ++quits; };
    }
    // The active document window; null without a document.
    CCDMainWindowController* active() const { return shell.activeWindow(); }
    QString windowTitle() const { return active() ? active()->windowTitle() : QString(); }
    bool isWindowModified() const { return active() && active()->isWindowModified(); }
    bool requestQuit() { return shell.requestQuit(); }
    template <class T> T findChild(const QString& name) const
    {
        return active() ? active()->findChild<T>(name) : nullptr;
    }

    CCDApplicationShell shell;
    int quits = 0;
};

// The command's item, brought up to date as before a menu shows.
QAction* action(Windows&, const char* id)
{
    QAction* found = CommandRouter::shared().action(QString::fromLatin1(id));
    CommandRouter::shared().validateAction(found);
    return found;
}

void trigger(Windows& window, const char* id)
{
    QAction* found = action(window, id);
    ASSERT_TRUE(found) << id;
    ASSERT_TRUE(found->isEnabled()) << id;
    found->trigger();
}

template <class Window> Window* visibleWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Plays the user's part in the modal windows of one test: each step waits
// for a window of its kind to come up and then acts on it. Whatever is
// still up after a while is closed, so that a fault never hangs the test.
class UserScript {
public:
    UserScript()
    {
        mGiveUp.setSingleShot(true);
        QObject::connect(&mGiveUp, &QTimer::timeout, [this] {
            timedOut = true;
            while (QDialog* dialog = visibleWindow<QDialog>())
                dialog->reject();
        });
        mGiveUp.start(15000);
    }

    template <class Window> void when(std::function<void(Window*)> step)
    {
        auto timer = std::make_unique<QTimer>();
        QTimer* poll = timer.get();
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [poll, step] {
            if (Window* window = visibleWindow<Window>()) {
                poll->stop();
                step(window);
            }
        });
        poll->start();
        mSteps.push_back(std::move(timer));
    }

    bool timedOut = false;

private:
    QTimer mGiveUp;
    std::vector<std::unique_ptr<QTimer>> mSteps;
};

// The real panels answer while it lives.
class WidgetPanels {
public:
    WidgetPanels() { Prompter::setShared(&mPrompter); }
    ~WidgetPanels() { Prompter::setShared(nullptr); }

private:
    WidgetPrompter mPrompter;
};

QPushButton* acceptButton(QFileDialog* dialog)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>())
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

QModelIndex entryIndex(QFileDialog* dialog, const QString& path)
{
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    auto* model = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
    return model ? model->index(path) : QModelIndex();
}

// Selects the entry in the panel's list, as a click on it would.
void selectEntry(QFileDialog* dialog, const QString& path)
{
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    view->selectionModel()->select(
        entryIndex(dialog, path), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A double click on the entry (or Enter in the list).
void activateEntry(QFileDialog* dialog, const QString& path)
{
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    Q_EMIT view->activated(entryIndex(dialog, path));
}

void pressEnter(QFileDialog* dialog)
{
    QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
}

void clickButton(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            return button->click();
    box->reject();
}

// Saves a new document as the package through the File menu.
void saveNewDocument(Windows& window, const QString& package)
{
    ScriptedPrompter prompter;
    trigger(window, "newDocument:");
    prompter.savePaths = { package };
    trigger(window, "saveDocument:");
}

// The File menu and its Open Recent submenu as the user opens them.
void openFileMenu(Windows& window)
{
    QMenu* file = window.findChild<QMenu*>(QStringLiteral("fileMenu"));
    QMenu* recent = window.findChild<QMenu*>(QStringLiteral("openRecentMenu"));
    file->popup(QPoint(0, 0));
    if (recent->menuAction()->isEnabled()) {
        recent->popup(QPoint(0, 0));
        recent->hide();
    }
    file->hide();
}

QStringList recentTitles(Windows& window)
{
    QStringList titles;
    for (QAction* item : window.findChild<QMenu*>(QStringLiteral("openRecentMenu"))->actions())
        titles << item->text();
    return titles;
}

} // namespace

TEST_F(MainWindowTest, FileMenuDrivesTheDocumentController)
{
    ScriptedPrompter prompter;
    Windows window;
    auto& controller = CCDMainController::sharedController();
    EXPECT_FALSE(action(window, "saveDocument:")->isEnabled());
    trigger(window, "newDocument:");
    ASSERT_EQ(controller.documents().size(), 1u);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled[*] — Tessaline"));
    EXPECT_FALSE(window.isWindowModified());

    prompter.savePaths = { path(QStringLiteral("Menu.tldoc")) };
    trigger(window, "saveDocument:");
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Menu.tldoc/doc.thread"))).isFile());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Menu[*] — Tessaline"));

    trigger(window, "performClose:");
    EXPECT_TRUE(controller.documents().empty());
    // Closing the last window ends the program.
    EXPECT_EQ(window.quits, 1);
    EXPECT_TRUE(window.requestQuit());
}

TEST_F(MainWindowTest, SaveAsOverAPackageAsksInsteadOfSavingIntoIt)
{
    Windows window;
    const QString package = path(QStringLiteral("a.tldoc"));
    saveNewDocument(window, package);
    ASSERT_TRUE(QFileInfo(package + QStringLiteral("/doc.thread")).isFile());
    const QString marker = package + QStringLiteral("/marker");
    WidgetPanels panels;

    // The user takes the proposed name "a.tldoc" with Enter, and presses
    // Enter again unless a question comes up; then declines, later accepts.
    for (const QString& answer : { QStringLiteral("Cancel"), QStringLiteral("Replace") }) {
        SCOPED_TRACE(answer.toStdString());
        ASSERT_TRUE(QFile(marker).open(QIODevice::WriteOnly));
        UserScript user;
        QStringList questions;
        QString shownFolder;
        user.when<QMessageBox>([&](QMessageBox* box) {
            questions << box->text();
            clickButton(box, answer);
        });
        user.when<QFileDialog>([&](QFileDialog* dialog) {
            shownFolder = dialog->directory().absolutePath();
            pressEnter(dialog);
            if (dialog->isVisible() && questions.isEmpty())
                pressEnter(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        trigger(window, "saveDocumentAs:");
        EXPECT_FALSE(user.timedOut);
        EXPECT_EQ(shownFolder, mDir.path());
        EXPECT_FALSE(QFileInfo::exists(package + QStringLiteral("/a.tldoc")));
        EXPECT_EQ(questions, QStringList({ QStringLiteral("“a.tldoc” already exists. Do you want to replace it?") }));
        // Replacing writes the package afresh; declining leaves it alone.
        EXPECT_EQ(QFileInfo::exists(marker), answer == QStringLiteral("Cancel"));
        EXPECT_TRUE(QFileInfo(package + QStringLiteral("/doc.thread")).isFile());
    }

    // A double click on the package asks too.
    UserScript user;
    QStringList questions;
    user.when<QMessageBox>([&](QMessageBox* box) {
        questions << box->text();
        clickButton(box, QStringLiteral("Cancel"));
    });
    user.when<QFileDialog>([&](QFileDialog* dialog) {
        activateEntry(dialog, package);
        EXPECT_EQ(dialog->directory().absolutePath(), mDir.path());
        dialog->reject();
    });
    trigger(window, "saveDocumentAs:");
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(user.timedOut);
}

TEST_F(MainWindowTest, OpenChoosesAPackageAndNeverStartsInsideOne)
{
    Windows window;
    const QString package = path(QStringLiteral("Chosen.tldoc"));
    saveNewDocument(window, package);
    trigger(window, "performClose:");
    auto& controller = CCDMainController::sharedController();
    ASSERT_TRUE(controller.documents().empty());
    WidgetPanels panels;

    using Choose = std::function<void(QFileDialog*)>;
    const std::vector<std::pair<const char*, Choose>> ways = {
        { "the button on the selected package",
            [&](QFileDialog* dialog) {
                selectEntry(dialog, package);
                acceptButton(dialog)->click();
            } },
        { "Enter on its typed name",
            [&](QFileDialog* dialog) {
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("Chosen.tldoc"));
                pressEnter(dialog);
            } },
        { "a double click", [&](QFileDialog* dialog) { activateEntry(dialog, package); } },
    };
    for (const auto& [way, chooseThisWay] : ways) {
        SCOPED_TRACE(way);
        const Choose& choose = chooseThisWay;
        // The last folder may lie inside the package (an earlier save
        // into it): the panel starts beside the package instead.
        UserDefaults::setObject(QStringLiteral("FTLastRootDirectory"), package);
        UserScript user;
        QString shownFolder;
        user.when<QFileDialog>([&](QFileDialog* dialog) {
            shownFolder = dialog->directory().absolutePath();
            choose(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        trigger(window, "openDocument:");
        EXPECT_FALSE(user.timedOut);
        EXPECT_EQ(shownFolder, mDir.path());
        ASSERT_EQ(controller.documents().size(), 1u);
        EXPECT_EQ(QFileInfo(controller.documents().front()->fileName()).absoluteFilePath(), package);
        trigger(window, "performClose:");
    }
}

TEST_F(MainWindowTest, OpenRecentFollowsTheSettingAndListsEachDocumentOnce)
{
    const QString package = path(QStringLiteral("Recent.tldoc"));
    {
        Windows window;
        // The user looks into Open Recent before anything was saved.
        ScriptedPrompter prompter;
        trigger(window, "newDocument:");
        openFileMenu(window);
        QMenu* recent = window.findChild<QMenu*>(QStringLiteral("openRecentMenu"));
        EXPECT_FALSE(recent->menuAction()->isEnabled());
        prompter.savePaths = { package };
        trigger(window, "saveDocument:");
        openFileMenu(window);
        EXPECT_TRUE(recent->menuAction()->isEnabled());
        EXPECT_EQ(recentTitles(window), QStringList({ QStringLiteral("Recent.tldoc") }));
        trigger(window, "performClose:");
    }

    // The next run finds the document under other spellings as well.
    ASSERT_TRUE(QFile::link(mDir.path(), path(QStringLiteral("link"))));
    UserDefaults::setObject(QStringLiteral("TLRecentDocuments"),
        QStringList({ package, package + QStringLiteral("/"), path(QStringLiteral("./Recent.tldoc")),
            path(QStringLiteral("link/Recent.tldoc")) }));
    Windows window;
    // A window to look into: an untitled document's.
    trigger(window, "newDocument:");
    openFileMenu(window);
    ASSERT_EQ(recentTitles(window), QStringList({ QStringLiteral("Recent.tldoc") }));
    window.findChild<QMenu*>(QStringLiteral("openRecentMenu"))->actions().first()->trigger();
    auto& controller = CCDMainController::sharedController();
    ASSERT_EQ(controller.documents().size(), 2u);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Recent[*] — Tessaline"));
    openFileMenu(window);
    EXPECT_EQ(recentTitles(window), QStringList({ QStringLiteral("Recent.tldoc") }));

    // Two documents of one name: each item names its folder.
    const QString other = path(QStringLiteral("Other/Recent.tldoc"));
    ASSERT_TRUE(QDir().mkpath(other));
    CCDMainController::sharedController().noteNewRecentDocument(other);
    openFileMenu(window);
    EXPECT_EQ(recentTitles(window),
        QStringList({ QStringLiteral("Recent.tldoc — %1").arg(path(QStringLiteral("Other"))),
            QStringLiteral("Recent.tldoc — %1").arg(mDir.path()) }));
}

TEST_F(MainWindowTest, OpeningAFolderThatIsNoPackageSaysSo)
{
    Windows window;
    const QString plain = path(QStringLiteral("Pictures"));
    const QString empty = path(QStringLiteral("Empty.tldoc"));
    ASSERT_TRUE(QDir().mkpath(plain));
    ASSERT_TRUE(QDir().mkpath(empty));
    const std::vector<std::pair<QString, QString>> cases = {
        { plain, QStringLiteral("The document “Pictures” could not be opened. It is no document of this program.") },
        { empty,
            QStringLiteral(
                "The document “Empty.tldoc” could not be opened. It is damaged or is no document of this program.") },
    };
    for (const auto& [folder, message] : cases) {
        ScriptedPrompter prompter;
        prompter.openPathLists = { { folder } };
        trigger(window, "openDocument:");
        EXPECT_EQ(prompter.alertMessages, QStringList({ message }));
        EXPECT_TRUE(CCDMainController::sharedController().documents().empty());
    }
}

TEST_F(MainWindowTest, RevertToSavedNeedsASavedDocument)
{
    Windows window;
    QAction* revert = action(window, "revertDocumentToSaved:");
    ASSERT_TRUE(revert);
    EXPECT_FALSE(revert->isEnabled());
    trigger(window, "newDocument:");
    EXPECT_FALSE(action(window, "revertDocumentToSaved:")->isEnabled());
    ScriptedPrompter prompter;
    prompter.savePaths = { path(QStringLiteral("Reverted.tldoc")) };
    trigger(window, "saveDocument:");
    EXPECT_TRUE(action(window, "revertDocumentToSaved:")->isEnabled());
    trigger(window, "revertDocumentToSaved:");
    EXPECT_TRUE(prompter.alertTitles.isEmpty());
}

// Quitting closes the windows, and the panels with the last of them: what
// the next start shows is what was open when the user chose Quit. A quit
// the user cancels at a document's question keeps nothing, so a later one
// stores the panels as they are then.
TEST_F(MainWindowTest, QuitKeepsTheInspectorOpenForTheNextStartUnlessCancelled)
{
    Windows window;
    auto& controller = CCDMainController::sharedController();
    CAEnvironment::setPropertiesWindowVisible(false);
    trigger(window, "newDocument:");
    trigger(window, "showProperties:");
    ASSERT_TRUE(PanelWindows::shared().isPanelVisible(CCDMainController::PanelHost::PropertiesWindow));

    ScriptedPrompter prompter;
    controller.documents().front()->markEdited();
    prompter.alertAnswers = { 1 }; // "Cancel" to the document's question
    EXPECT_FALSE(window.requestQuit());
    ASSERT_EQ(controller.documents().size(), 1u);
    trigger(window, "showProperties:"); // hides it again
    ASSERT_FALSE(PanelWindows::shared().isPanelVisible(CCDMainController::PanelHost::PropertiesWindow));
    controller.applicationWillTerminate();
    EXPECT_FALSE(CAEnvironment::propertiesWindowVisible());
    trigger(window, "showProperties:");

    prompter.alertAnswers = { 2 }; // "Don’t Save"
    EXPECT_TRUE(window.requestQuit());
    EXPECT_TRUE(controller.documents().empty());
    controller.applicationWillTerminate();
    EXPECT_TRUE(CAEnvironment::propertiesWindowVisible());
}

// The window tests drive widgets: they run on a QApplication.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}
