// Libraries opened on first use: the names are tried in order, a missing
// library or entry point answers null and is logged once.
#include "platform/DynamicLibrary.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(DynamicLibraryTest, OpensTheFirstNameThatLoadsAndResolvesItsEntryPoints)
{
    // The list order is the order of preference: the first name cannot load, so the entry point
    // below has to come from the second.
    DynamicLibrary library({ QStringLiteral("libtl-no-such-library.so.0"), QStringLiteral("libz.so.1") });
    using Version = const char* (*)();
    const auto version = library.function<Version>("zlibVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_GT(std::strlen(version()), 0u);
    EXPECT_TRUE(library.load());
    EXPECT_TRUE(library.errorString().isEmpty());

    // The capture starts after the load, so the line found here comes from the missing entry
    // alone. A library that did load still answers null for it and names it in the log.
    TestSupport::LogCapture log;
    EXPECT_EQ(library.resolve("tl_no_such_entry"), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("tl_no_such_entry")));
}

TEST(DynamicLibraryTest, AMissingLibraryAnswersNullAndIsReportedOnce)
{
    TestSupport::LogCapture log;
    DynamicLibrary library({ QStringLiteral("libtl-no-such-library.so.0") });
    EXPECT_EQ(library.resolve("anything"), nullptr);
    EXPECT_EQ(library.resolve("anything"), nullptr);
    EXPECT_FALSE(library.load());
    EXPECT_TRUE(library.errorString().contains(QStringLiteral("libtl-no-such-library.so.0")));
    // Two resolves and one load have failed by now, and only one of these three failures may write
    // the line.
    int reports = 0;
    for (const QString& line : log.lines())
        reports += line.contains(QStringLiteral("Library not loaded")) ? 1 : 0;
    EXPECT_EQ(reports, 1);
}
