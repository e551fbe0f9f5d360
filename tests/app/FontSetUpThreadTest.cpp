// The font set-up beside the start: the program's FcInit is the one every
// caller in the process reaches (Qt's font database among them), and it
// returns only once the set-up thread has read the font configuration, so
// that the library never reads it a second time beside the thread.
#include "app/FontSetUpThread.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

TEST(FontSetUpThreadTest, EveryFcInitWaitsForTheThreadsReadingAndHandsOnToTheLibrary)
{
    // The dynamic linker finds the program's FcInit before the library's.
    void* const first = dlsym(RTLD_DEFAULT, "FcInit");
    void* const library = dlsym(RTLD_NEXT, "FcInit");
    ASSERT_NE(library, nullptr);
    EXPECT_NE(first, library);
    EXPECT_EQ(first, reinterpret_cast<void*>(&FcInit));
    // Without a set-up thread it hands on at once.
    EXPECT_FALSE(FontSetUpThread::readingConfiguration());
    EXPECT_EQ(FcInit(), FcTrue);

    for (int round = 0; round < 3; ++round) {
        FontSetUpThread setUp;
        EXPECT_EQ(FcInit(), FcTrue);
        EXPECT_FALSE(FontSetUpThread::readingConfiguration());
        EXPECT_NE(FcConfigGetCurrent(), nullptr);
    }
}
