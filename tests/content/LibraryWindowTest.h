#pragma once

// The fixture of the window tests over the generated library: the
// program's shell reading the library the "content_library" test made,
// with one untitled document's window up.

#include "ContentLibrary.h"

#include "app/ShellWindowTest.h"
#include "kernel/foundation/UserDefaults.h"

class LibraryWindowTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), ContentLibrary::root());
        ASSERT_NO_FATAL_FAILURE(openUntitledWindow());
    }
};
