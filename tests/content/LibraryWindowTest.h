#pragma once

// The fixture of the window tests over the generated library: the
// program's shell reading the library the "content_library" test made,
// with one untitled document's window up.

#include "ContentLibrary.h"

#include "document/AppTestSupport.h"

#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "kernel/foundation/UserDefaults.h"

#include <QTest>

#include <memory>

class LibraryWindowTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), ContentLibrary::root());
        shell = std::make_unique<CCDApplicationShell>();
        shell->quitApplication = [] {};
        document = CCDMainController::sharedController().makeUntitledDocument();
        window = shell->windowForDocument(document);
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override
    {
        shell.reset();
        AppTest::TearDown();
    }

    std::unique_ptr<CCDApplicationShell> shell;
    CCDDocument* document = nullptr;
    CCDMainWindowController* window = nullptr;
};
