#pragma once

// What the LightScribe tests share: the program's host library set to the
// fake and loaded, the fake reset, and at the end no handle of the fake
// left unreleased and the library unloaded again.

#include "../document/AppTestSupport.h"
#include "FakeHostLibrary.h"

#include "kernel/foundation/UserDefaults.h"
#include "print/LSLibrary.h"
#include "print/PrintSettings.h"

#include <gtest/gtest.h>

class LightScribeTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(fake.isOpen());
        fake.reset();
        load(FakeHostLibrary::path());
    }
    void TearDown() override
    {
        EXPECT_EQ(fake.liveHandles(), 0);
        LSLibrary::shared().UnloadLightScribeLibrary();
        AppTest::TearDown();
    }
    // Loads the library of the path in place of the one loaded.
    static bool load(const QString& path)
    {
        LSLibrary::shared().UnloadLightScribeLibrary();
        UserDefaults::setObject(PrintSettings::lightScribeLibraryPathKey, path);
        return LSLibrary::shared().LoadLightScribeLibrary();
    }

    FakeHostLibrary fake;
};
