// The environment's image-filter plug-in: its file only inside the plug-in
// folder, the loading rule with the interface check, and its version.
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/ICoreImageFilter.h"
#include "kernel/foundation/UserDefaults.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kPathSetting = QStringLiteral("CIFPlugInPath");
const QString kBuiltInName = QStringLiteral("CoreImageFilter.bundle");

// Gives a test two separate temporary folders, one playing the plug-in folder and one a place
// outside it, and keeps the path setting from leaking between tests.
class CAEnvironmentCIF : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, which could do nothing useful without its
        // folders.
        ASSERT_TRUE(mPlugIns.isValid());
        ASSERT_TRUE(mElsewhere.isValid());
        // With no setting stored, the lookup falls back to the built-in file name.
        UserDefaults::removeObject(kPathSetting);
    }
    void TearDown() override { UserDefaults::removeObject(kPathSetting); }

    // Copies the built plug-in into the folder under the name.
    static QString place(const char* built, const QString& folder, const QString& name)
    {
        const QString target = QDir(folder).filePath(name);
        // QFile::copy does not overwrite, so a name can be placed once per folder; a second copy
        // would fail this check.
        EXPECT_TRUE(QFile::copy(QString::fromUtf8(built), target));
        return target;
    }

    QTemporaryDir mPlugIns;
    QTemporaryDir mElsewhere;
};

} // namespace

TEST_F(CAEnvironmentCIF, TheBuiltInFileIsLoadedWithItsVersion)
{
    // An empty folder is a normal state: it gives an empty path, no instance and an empty version.
    EXPECT_TRUE(CAEnvironment::plugInCIFPath(mPlugIns.path()).isEmpty());
    EXPECT_EQ(CAEnvironment::createCIFPlugInInstance(mPlugIns.path()), nullptr);
    EXPECT_EQ(CAEnvironment::plugInCIFBundleVersion(mPlugIns.path()), QString());

    const QString file = place(TL_IMAGE_FILTER_FULL, mPlugIns.path(), kBuiltInName);
    // The result is a canonical path, so the expected one is resolved too; the temporary folder
    // may itself be reached through a link.
    EXPECT_EQ(CAEnvironment::plugInCIFPath(mPlugIns.path()), QFileInfo(file).canonicalFilePath());
    QObject* instance = CAEnvironment::createCIFPlugInInstance(mPlugIns.path());
    ASSERT_NE(instance, nullptr);
    auto* filter = qobject_cast<ICoreImageFilter*>(instance);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->CIFMajorPlugInVersion(), 2);
    EXPECT_EQ(CAEnvironment::plugInCIFBundleVersion(mPlugIns.path()), QStringLiteral("2.1.7"));
    // These two take no folder and stay 0 even though an instance reporting major version 2 was
    // just made from the test's folder.
    EXPECT_EQ(CAEnvironment::plugInCIFVersionMajor(), 0);
    EXPECT_EQ(CAEnvironment::plugInCIFVersionMinor(), 0);
}

TEST_F(CAEnvironmentCIF, TheSettingNamesAFileOfThePlugInFolderOnly)
{
    const QString inside = place(TL_IMAGE_FILTER_FULL, mPlugIns.path(), QStringLiteral("Other.filter"));
    UserDefaults::setObject(kPathSetting, inside);
    EXPECT_EQ(CAEnvironment::plugInCIFPath(mPlugIns.path()), QFileInfo(inside).canonicalFilePath());
    UserDefaults::setObject(kPathSetting, QStringLiteral("Other.filter"));
    EXPECT_EQ(CAEnvironment::plugInCIFPath(mPlugIns.path()), QFileInfo(inside).canonicalFilePath())
        << "a relative path is taken inside the folder";

    // Elsewhere: refused with a log line, even beside a usable built-in file.
    place(TL_IMAGE_FILTER_FULL, mPlugIns.path(), kBuiltInName);
    // Has the same name as the usable file inside, so a refusal must come from the folder and not
    // from the file name.
    const QString outside = place(TL_IMAGE_FILTER_FULL, mElsewhere.path(), kBuiltInName);
    QDir(mPlugIns.path()).mkdir(QStringLiteral("sub"));
    QFile::link(outside, QDir(mPlugIns.path()).filePath(QStringLiteral("sub/link.filter")));
    // Three ways to leave the folder: an absolute path, a climb with "../", which works because
    // both temporary folders share a parent, and a link that lies inside but points outside. The
    // last one is caught only if links are resolved before the folders are compared.
    const QString refusals[] = { outside, QStringLiteral("../") + QDir(mElsewhere.path()).dirName() + "/" + kBuiltInName,
        QStringLiteral("sub/link.filter") };
    for (const QString& path : refusals) {
        UserDefaults::setObject(kPathSetting, path);
        // A new capture for each path, so that a line logged for an earlier path cannot satisfy
        // the check.
        TestSupport::LogCapture log;
        EXPECT_TRUE(CAEnvironment::plugInCIFPath(mPlugIns.path()).isEmpty()) << path.toStdString();
        EXPECT_EQ(CAEnvironment::createCIFPlugInInstance(mPlugIns.path()), nullptr) << path.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("lies outside the plug-in folder"))) << log.lines().join('\n').toStdString();
    }

    // A path inside the folder with no file behind it gets its own message, and the built-in file
    // placed above does not step in for it.
    UserDefaults::setObject(kPathSetting, QStringLiteral("Missing.filter"));
    TestSupport::LogCapture log;
    EXPECT_TRUE(CAEnvironment::plugInCIFPath(mPlugIns.path()).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("does not exist")));
}

TEST_F(CAEnvironmentCIF, AFileWithoutTheInterfaceGivesNoInstance)
{
    // The relative name is resolved against whichever folder is passed in, so one setting serves
    // the different folder of each case.
    UserDefaults::setObject(kPathSetting, kBuiltInName);
    // A case with a null "built" writes "text" as the file's content instead of copying a library.
    // The three cases fail at different stages, which the expected log line tells apart.
    const struct {
        const char* built;
        QByteArray text;
        const char* logged;
    } cases[] = {
        { TL_IMAGE_FILTER_FOREIGN, {}, "does not offer the interface \"ICoreImageFilter\"" },
        { TL_IMAGE_FILTER_HOLLOW, {}, "does not implement the interface \"ICoreImageFilter\"" },
        { nullptr, "not a library", "is no plug-in" },
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        if (c.built)
            place(c.built, folder.path(), kBuiltInName);
        else
            TestSupport::writeFile(folder.path(), kBuiltInName, c.text);
        TestSupport::LogCapture log;
        EXPECT_EQ(CAEnvironment::createCIFPlugInInstance(folder.path()), nullptr) << c.logged;
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.logged))) << log.lines().join('\n').toStdString();
    }
}

// A null answer is not remembered, but an object is: the first two calls ask and get null, the
// third asks and gets the instance, the fourth reuses it. That makes three questions for four
// calls.
TEST(CAEnvironment, TheImageFilterFactoryIsAskedAgainUntilItAnswers)
{
    int asked = 0;
    QObject instance;
    QObject* answer = nullptr;
    // The factory captures local variables by reference, so it must be replaced before this test
    // returns.
    CAEnvironment::setCIFPlugInFactory([&] {
        ++asked;
        return answer;
    });
    EXPECT_EQ(CAEnvironment::sharedCIFInstance(), nullptr);
    EXPECT_EQ(CAEnvironment::sharedCIFInstance(), nullptr);
    answer = &instance;
    EXPECT_EQ(CAEnvironment::sharedCIFInstance(), &instance);
    EXPECT_EQ(CAEnvironment::sharedCIFInstance(), &instance);
    EXPECT_EQ(asked, 3);
    // A new factory forgets what the old one made.
    CAEnvironment::setCIFPlugInFactory({});
    EXPECT_EQ(CAEnvironment::sharedCIFInstance(), nullptr);
}
