/*
 * Runs the main window's menu actions and the widget file dialogs, then checks the shared document
 * controller, the window title and the disk. The first test gets its save path from a scripted
 * prompter, so no dialog has to be answered. The second opens real dialogs, whose calls block
 * until they close, so timers set beforehand play the user's part.
 */
#include "app/MainWindow.h"
#include "document/AppTestSupport.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"

#include "app/WidgetPrompter.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

using MainWindowTest = AppTest;

// A failed ASSERT returns from this helper only, so the calling test goes on with its next line.
void trigger(MainWindow& window, const char* id)
{
    QAction* action = window.findChild<QAction*>(QString::fromLatin1(id));
    ASSERT_TRUE(action) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
}

} // namespace

TEST_F(MainWindowTest, FileMenuDrivesTheDocumentController)
{
    ScriptedPrompter prompter;
    MainWindow window;
    auto& controller = CCDMainController::sharedController();
    EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("saveDocument:"))->isEnabled());
    trigger(window, "newDocument:");
    ASSERT_EQ(controller.documents().size(), 1u);
    // windowTitle() gives back the raw text, in which [*] is Qt's placeholder for the modified
    // mark.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled[*] — Tessaline"));
    EXPECT_FALSE(window.isWindowModified());

    prompter.savePaths = { path(QStringLiteral("Menu.tldoc")) };
    trigger(window, "saveDocument:");
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Menu.tldoc/doc.thread"))).isFile());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Menu[*] — Tessaline"));

    trigger(window, "performClose:");
    EXPECT_TRUE(controller.documents().empty());
    EXPECT_TRUE(window.requestQuit());
}

TEST_F(MainWindowTest, FileDialogsChooseAPackageInsteadOfEnteringIt)
{
    const QString package = path(QStringLiteral("Chosen.tldoc"));
    ASSERT_TRUE(QDir().mkpath(package));
    WidgetPrompter prompter;
    // The user steps into the package (a double click on it); a dialog
    // still up a while later is closed so the test never hangs.
    auto enterPackage = [package] {
        QTimer::singleShot(50, [package] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                    Q_EMIT dialog->directoryEntered(package);
        });
        // A QMessageBox is a QDialog too, so this also rejects a message box left open.
        QTimer::singleShot(3000, [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                    dialog->reject();
        });
    };
    enterPackage();
    EXPECT_EQ(prompter.openPaths(QStringLiteral("Open"), mDir.path()), QStringList({ package }));

    // Saving over a package asks first.
    enterPackage();
    // Fires 250 ms after the package is entered, when the question should be up, and clicks the
    // last button in the box's list; the empty path expected below shows that this button
    // declines.
    QTimer::singleShot(300, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                box->buttons().value(box->buttons().size() - 1)->click();
    });
    EXPECT_EQ(prompter.savePath(QStringLiteral("Save"), mDir.path(), QStringLiteral("Other.tldoc")), QString());
}

// The window tests drive widgets: they run on a QApplication.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    // Qt keeps referring to argc and argv, so both must outlive the returned object.
    return new QApplication(argc, argv);
}
