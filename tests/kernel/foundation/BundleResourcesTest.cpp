/*
 * Checks that a resource is looked up by name and extension under a root folder that a test can
 * replace, and that a missing file gives an empty path.
 */
#include "kernel/foundation/BundleResources.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(BundleResources, FindsFilesUnderTheRootAndNothingElse)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("Countries.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    BundleResources::setRootOverride(dir.path());
    EXPECT_EQ(BundleResources::pathForResource("Countries", "xml"), dir.filePath("Countries.xml"));
    EXPECT_TRUE(BundleResources::pathForResource("Missing", "xml").isEmpty());
    EXPECT_TRUE(BundleResources::pathForResource("", "xml").isEmpty());
    // The override is static and would outlive the temporary folder.
    BundleResources::setRootOverride({});
    EXPECT_FALSE(BundleResources::resourcesRoot().isEmpty());
}
