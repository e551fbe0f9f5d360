// The base of the window tests that work in one document window: the
// application shell, whose quit ends nothing, over an untitled document
// shown in its window, and the tidying of dialogs a failed test left open.
#pragma once

#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "document/AppTestSupport.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <memory>

class ShellWindowTest : public AppTest {
protected:
    // Starts the shell and shows a new untitled document in its window;
    // returns once the window is exposed (a fatal failure otherwise).
    void openUntitledWindow()
    {
        shell = std::make_unique<CCDApplicationShell>();
        shell->quitApplication = [] {};
        document = CCDMainController::sharedController().makeUntitledDocument();
        window = shell->windowForDocument(document);
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // The shell goes before the base's tidying (a fixture may let it go
    // earlier).
    void TearDown() override
    {
        shell.reset();
        AppTest::TearDown();
    }
    // Rejects every dialog still shown, so the next test starts without one.
    static void rejectShownDialogs()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
    }

    std::unique_ptr<CCDApplicationShell> shell;
    CCDMainWindowController* window = nullptr;
    CCDDocument* document = nullptr;
};
