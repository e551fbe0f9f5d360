#include "MainWindow.h"
#include "AppTestSupport.h"
#include "CCDDocument.h"
#include "CCDMainController.h"

#include <QAction>
#include <QFileInfo>

namespace {

using MainWindowTest = AppTest;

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
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled — Tessaline"));

    prompter.savePaths = { path(QStringLiteral("Menu.tldoc")) };
    trigger(window, "saveDocument:");
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Menu.tldoc/doc.thread"))).isFile());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Menu — Tessaline"));

    trigger(window, "performClose:");
    EXPECT_TRUE(controller.documents().empty());
    EXPECT_TRUE(window.requestQuit());
}
