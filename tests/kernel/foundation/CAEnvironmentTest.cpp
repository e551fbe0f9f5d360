/*
 * Exercises the process-wide environment object, its static path and temp-file helpers, the
 * chooser behind the private temp folder and the runner for workflow folders. Because the
 * environment is a singleton and the settings store, notification centre and temp folder belong to
 * the whole process, what one test leaves behind can reach the next; tests therefore clear flags,
 * settings, factories and waiters that they have put in place. File tests build their inputs in a
 * QTemporaryDir, call the helper, then look at both the answer and the disk. Expected paths are
 * composed from Qt's own standard locations, so the checks hold on different machines.
 */
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PrivateTempFolder.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/foundation/WorkflowRunner.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

// The helper returns void because ASSERT_TRUE needs a void function, and a failed open leaves only
// this helper, not the calling test. WriteOnly truncates, so a second call replaces the content.
// The file is closed when `file` goes out of scope, so the bytes are on disk before a caller reads
// or runs it. The parent folder must exist already.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Joins strings only; it neither checks nor creates the file, so it serves for names that are
// expected to be absent too.
QString tempFile(const QString& name)
{
    return CAEnvironment::tempPath() + QLatin1Char('/') + name;
}

// Collects the notifications of one name while it lives.
class NotificationLog {
public:
    // The callback captures `this`, so a log must stay at its address from construction until its
    // destructor has removed the observer.
    explicit NotificationLog(const QString& name)
        : mToken(NotificationCenter::defaultCenter().observe(name, {}, [this](const Notification& n) {
              objects.append(n.object);
          }))
    {
    }
    // Without the removal the centre would keep a callback into a destroyed object, and the next
    // post of this name would run it.
    ~NotificationLog() { NotificationCenter::defaultCenter().remove(mToken); }
    // Declared before mToken on purpose: members are built in declaration order, so the list
    // exists before the observer that appends to it is registered.
    QVariantList objects;

private:
    NotificationCenter::Token mToken;
};

// Switches the default that a plain QLocale() takes. The destructor sets the system locale rather
// than the one that was active before, so scopes should follow one another and not be nested.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(QLocale::system()); }
};

} // namespace

TEST(CAEnvironment, SharedInstanceStartsWithTheDocumentedFlags)
{
    CAEnvironment& env = CAEnvironment::sharedEnvironment();
    // Comparing addresses shows that repeated calls answer one object, not equal copies.
    EXPECT_EQ(&env, &CAEnvironment::sharedEnvironment());
    EXPECT_TRUE(env.fixAspectRatio());
    EXPECT_TRUE(env.loadAutoSavedFiles());
    EXPECT_FALSE(env.isAutoSavedDialogRunning());
    EXPECT_TRUE(CAEnvironment::orderFirstLast());
    // Even a real country name gives a null string here, so callers have to cope with no code at
    // all.
    EXPECT_TRUE(CAEnvironment::getCountryCodeFromString("Germany").isNull());
    EXPECT_EQ(CAEnvironment::defaultPageSize(), env.defSize());
    EXPECT_GT(env.defSize().height, 0.0f);
    // The expected text goes through the same default locale, so the test passes with a decimal
    // comma as well as with a point. The form is one decimal followed directly by the degree sign.
    EXPECT_EQ(env.angleFormatter().stringForValue(45.25), QLocale().toString(45.25, 'f', 1) + QChar(0x00B0));
    // A refused text gives an empty optional instead of a clamped or zero angle, so the caller
    // must test it before taking the value.
    EXPECT_FALSE(env.angleFormatter().valueForString("360").has_value());
    EXPECT_DOUBLE_EQ(env.angleFormatter().valueForString(QLocale().toString(12.5, 'f', 1) + QChar(0x00B0)).value(),
                     12.5);
}

TEST(CAEnvironment, ClearingAStopFlagResetsTheImportProgress)
{
    CAEnvironment& env = CAEnvironment::sharedEnvironment();
    using Setter = void (CAEnvironment::*)(bool);
    using Getter = bool (CAEnvironment::*)() const;
    // Pointers to members let both stop flags run through the same steps; a further flag with this
    // behaviour needs only one more row.
    const std::pair<Setter, Getter> flags[] = {
        {&CAEnvironment::setTerminateScriptExecutionFlag, &CAEnvironment::isTerminateScriptExecutionFlag},
        {&CAEnvironment::setTerminateLightScribePrintingFlag, &CAEnvironment::isTerminateLightScribePrintingFlag},
    };
    for (const auto& [set, get] : flags) {
        // Non-zero values make a reset visible. They are set again in each round because clearing
        // the previous flag has put both back to 0.
        env.setCurrentImportRecordIndex(7);
        env.setImportRecordCount(12);
        (env.*set)(true);
        EXPECT_TRUE((env.*get)());
        // Raising the flag must leave the progress alone: still record 7 of 12.
        EXPECT_EQ(env.currentImportRecordIndex(), 7u);
        EXPECT_EQ(env.importRecordCount(), 12u);
        (env.*set)(false);
        EXPECT_FALSE((env.*get)());
        // Lowering the flag is what resets index and count to 0, so code that clears a stop
        // request also loses the progress shown so far.
        EXPECT_EQ(env.currentImportRecordIndex(), 0u);
        EXPECT_EQ(env.importRecordCount(), 0u);
    }
}

TEST(CAEnvironment, AWorkerThreadSeesTheScriptStopRequest)
{
    CAEnvironment& env = CAEnvironment::sharedEnvironment();
    // A flag still raised from before would end the worker's loop at once, and the test would pass
    // without a request having been seen.
    env.setTerminateScriptExecutionFlag(false);
    // A plain int is enough: only the worker touches it while running, and the test reads it after
    // join(), which orders the two accesses.
    int rounds = 0;
    std::thread worker([&] {
        // The round limit turns a missed request into a failure instead of a hang: 100000 rounds
        // of at least 50 microseconds take 5 seconds or more.
        while (!env.isTerminateScriptExecutionFlag() && rounds < 100000) {
            ++rounds;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    // Gives the worker time to enter its loop; 5 ms leave room for at most about 100 rounds, far
    // from the limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    env.setTerminateScriptExecutionFlag(true);
    worker.join();
    // Stopping below the limit means that the flag, not the counter, ended the loop.
    EXPECT_LT(rounds, 100000);
    // The flag lives in the singleton, so it is lowered again for the tests that follow.
    env.setTerminateScriptExecutionFlag(false);
}

TEST(CAEnvironment, MeasurementUnitsAreStoredAndAnnouncedEvenWhenUnchanged)
{
    CAEnvironment& env = CAEnvironment::sharedEnvironment();
    // Observers match on the exact string, so the spelling here has to be the one that is posted.
    NotificationLog log("MeasurememtUnitsChangedNotify");
    env.setMeasurementUnits(muCentimeters);
    // Setting the same unit again must still post. Observers may therefore be called without a
    // real change and should not take a call as proof of one.
    env.setMeasurementUnits(muCentimeters);
    EXPECT_EQ(env.measurementUnits(), muCentimeters);
    // ASSERT stops the test here if the count is wrong, because at() below needs both entries to
    // exist.
    ASSERT_EQ(log.objects.size(), 2);
    // The notification's object carries the unit as an integer, and muCentimeters arrives as 4.
    EXPECT_EQ(log.objects.at(0).toInt(), 4);
    EXPECT_EQ(log.objects.at(1).toInt(), 4);
}

TEST(CAEnvironment, TheFirstStartTakesTheSystemUnits)
{
    // Inches are the fallback for a missing or unknown name. The centimetre name deliberately maps
    // to millimetres, not to muCentimeters, and is recognised in capitals.
    EXPECT_EQ(CAEnvironment::unitsForSystemMeasurementUnits(QString()), muInches);
    EXPECT_EQ(CAEnvironment::unitsForSystemMeasurementUnits("inches"), muInches);
    EXPECT_EQ(CAEnvironment::unitsForSystemMeasurementUnits("CENTIMETERS"), muMillimeters);
    EXPECT_EQ(CAEnvironment::unitsForSystemMeasurementUnits("Points"), muInches);

    CAEnvironment& env = CAEnvironment::sharedEnvironment();
    const std::pair<QLocale, cardUnits> cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), muMillimeters},
        {QLocale(QLocale::English, QLocale::UnitedStates), muInches},
    };
    for (const auto& [locale, expected] : cases) {
        // The locale must be in place before the units are chosen, since the choice is derived
        // from it: Germany gives millimetres, the United States inches.
        LocaleScope scope(locale);
        // Removing the stored value is what makes the next call a first start; the second round
        // would otherwise keep the millimetres chosen in the first.
        UserDefaults::removeObject("FTMeasurementUnits");
        // Created inside the loop so that each round counts its own notifications from zero.
        NotificationLog log("MeasurememtUnitsChangedNotify");
        env.chooseInitialMeasurementUnits();
        EXPECT_TRUE(UserDefaults::hasStoredValue("FTMeasurementUnits"));
        EXPECT_EQ(env.measurementUnits(), expected);
        ASSERT_EQ(log.objects.size(), 1);
        EXPECT_EQ(log.objects.first().toInt(), int(expected));

        // A stored choice is kept on later starts.
        env.chooseInitialMeasurementUnits();
        // The count stays at 1, so a call that finds a stored value announces nothing.
        EXPECT_EQ(log.objects.size(), 1);
    }
}

TEST(CAEnvironment, TempFileNamesCountUpWithinTheRun)
{
    const int run = CAEnvironment::runNumber();
    EXPECT_GE(run, 1);
    EXPECT_LE(run, 999);
    // In run 42 a name looks like "si42-7". The anchors reject anything before or after that form.
    const QRegularExpression form(QStringLiteral("^si%1-(\\d+)$").arg(run));
    const auto first = form.match(CAEnvironment::tempFileGUID());
    const auto second = form.match(CAEnvironment::tempFileGUID());
    ASSERT_TRUE(first.hasMatch());
    ASSERT_TRUE(second.hasMatch());
    // The counter grows by exactly one per name, so "si42-7" is followed by "si42-8". This holds
    // as long as nothing else in the process takes a name between the two calls.
    EXPECT_EQ(second.captured(1).toInt(), first.captured(1).toInt() + 1);
}

TEST(CAEnvironment, TheTemporaryFolderIsPrivateAndStable)
{
    const QString path = CAEnvironment::tempPath();
    EXPECT_EQ(path, CAEnvironment::tempPath());
    // The folder name ends in the run number, so run 42 works in mf_refimg.42 and its file names
    // carry the same number.
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("mf_refimg.%1").arg(CAEnvironment::runNumber()));
    EXPECT_EQ(QFileInfo(path).path(), PrivateTempFolder::privateBase());
    // The test runner's runtime folder is private, so the folder lies there.
    EXPECT_EQ(PrivateTempFolder::privateBase(),
              QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)));

    QTemporaryDir source;
    const QString file = source.filePath("private-check.txt");
    writeFile(file, "x");
    // Copying a file in makes sure that the folder exists before its mode and owner are read
    // below.
    ASSERT_TRUE(CAEnvironment::copyToTempPath(file));
    struct stat st {};
    // lstat() does not follow links, so a link to a suitable directory would fail the S_ISDIR
    // check, where stat() would let it pass.
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits and leaves the permissions: full access for the owner,
    // none for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_TRUE(CAEnvironment::removeFilePathFromTempPath("private-check.txt"));
}

TEST(PrivateTempFolder, SkipsNumbersTakenByFoldersThatAreNotPrivate)
{
    QTemporaryDir base;
    // mf_refimg.5 is open to others, mf_refimg.6 is a link to a private
    // folder, mf_refimg.7 is a file: none of them may be used.
    ASSERT_TRUE(QDir(base.path()).mkdir("mf_refimg.5"));
    // These flags add up to mode 0705: everything for the owner, plus reading and entering for
    // others. That alone disqualifies the folder.
    QFile::setPermissions(base.filePath("mf_refimg.5"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                             | QFile::ReadOther | QFile::ExeOther);
    ASSERT_TRUE(QDir(base.path()).mkdir("elsewhere"));
    // The target gets mode 0700, so the link itself is the only thing wrong with mf_refimg.6.
    QFile::setPermissions(base.filePath("elsewhere"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::link(base.filePath("elsewhere"), base.filePath("mf_refimg.6")));
    writeFile(base.filePath("mf_refimg.7"), "");

    // Each candidate is drawn from the front of the list. The list must hold an acceptable number,
    // because takeFirst() may not be called on an empty list.
    QList<int> numbers{5, 6, 7, 8};
    const auto choice = PrivateTempFolder::choose(base.path(), [&] { return numbers.takeFirst(); });
    // 5, 6 and 7 are drawn and passed over, and 8 is taken because nothing has that name yet.
    EXPECT_EQ(choice.number, 8);
    EXPECT_EQ(choice.path, base.filePath("mf_refimg.8"));
    EXPECT_FALSE(QFileInfo::exists(choice.path)) << "choosing creates nothing";

    // A private folder of ours is taken again.
    ASSERT_TRUE(PrivateTempFolder::ensure(choice.path));
    // The list was used up by the first choice. This time folder 8 exists and was made by
    // ensure(), so existing alone must not rule a number out.
    numbers = {8};
    EXPECT_EQ(PrivateTempFolder::choose(base.path(), [&] { return numbers.takeFirst(); }).number, 8);

    // Creating refuses a place that is not private.
    EXPECT_FALSE(PrivateTempFolder::ensure(base.filePath("mf_refimg.5")));
    // Refused although the link leads to a private folder: the entry itself has to be a directory.
    EXPECT_FALSE(PrivateTempFolder::ensure(base.filePath("mf_refimg.6")));
    EXPECT_FALSE(PrivateTempFolder::ensure(base.filePath("mf_refimg.7")));
}

TEST(CAEnvironment, NextTempFileNameSkipsTakenNames)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("picture.pdf"), "");
    writeFile(folder.filePath("picture-1.pdf"), "");
    writeFile(folder.filePath("notes"), "");
    // QFileInfo::exists() follows links and answers false for a dangling one, so an existence test
    // alone would wrongly treat this name as free.
    ASSERT_TRUE(QFile::link(folder.filePath("nowhere"), folder.filePath("broken.png")));

    // Taken names are looked up in the folder passed in, but the answer lies in the temp folder.
    // picture.pdf and picture-1.pdf are taken there, so the count goes on to picture-2.pdf.
    EXPECT_EQ(CAEnvironment::nextTempFileGUID("picture.pdf", folder.path()), tempFile("picture-2.pdf"));
    // Only the last component of a path counts; the folders before it are ignored.
    EXPECT_EQ(CAEnvironment::nextTempFileGUID("/some/where/picture.pdf", folder.path()), tempFile("picture-2.pdf"));
    EXPECT_EQ(CAEnvironment::nextTempFileGUID("new.pdf", folder.path()), tempFile("new.pdf"));
    // The number goes before the dot, and the dot is written even when there is no extension,
    // which gives "notes-1.".
    EXPECT_EQ(CAEnvironment::nextTempFileGUID("notes", folder.path()), tempFile("notes-1."));
    EXPECT_EQ(CAEnvironment::nextTempFileGUID("broken.png", folder.path()), tempFile("broken-1.png"))
        << "a dangling link takes its name";
    // Neither ".." nor an empty text names a file, so the answer is a null string that callers
    // must check before using it as a path.
    EXPECT_TRUE(CAEnvironment::nextTempFileGUID("..", folder.path()).isNull());
    EXPECT_TRUE(CAEnvironment::nextTempFileGUID("", folder.path()).isNull());
}

TEST(CAEnvironment, TemporaryCopiesKeepTheirOriginalsDateAndRefuseTakenNames)
{
    QTemporaryDir source;
    const QString original = source.filePath("copy-me.txt");
    writeFile(original, "first");

    // The temp folder can still hold a copy under this name; the result is ignored because either
    // case leaves the name free.
    CAEnvironment::removeFilePathFromTempPath("copy-me.txt");
    EXPECT_FALSE(CAEnvironment::isValidateTempFileGUID(original)) << "no copy yet";
    ASSERT_TRUE(CAEnvironment::copyToTempPath(original));
    // An existing copy is never overwritten; a caller that wants a fresh one has to remove the old
    // copy first.
    EXPECT_FALSE(CAEnvironment::copyToTempPath(original)) << "the name is taken";
    EXPECT_TRUE(CAEnvironment::isValidateTempFileGUID(original));

    // Rewriting the original after the copy was made ends the copy's validity, although the copy
    // itself is still there unchanged.
    writeFile(original, "changed content");
    EXPECT_FALSE(CAEnvironment::isValidateTempFileGUID(original));

    EXPECT_TRUE(CAEnvironment::removeFilePathFromTempPath("copy-me.txt"));
    EXPECT_FALSE(QFileInfo::exists(tempFile("copy-me.txt")));
    EXPECT_TRUE(CAEnvironment::removeFilePathFromTempPath("copy-me.txt")) << "absent counts as removed";

    // Under the name of a second path.
    EXPECT_TRUE(CAEnvironment::copyFilePathToTempFilePath(original, "/elsewhere/renamed.txt"));
    // The second path supplies only its last component, so "/elsewhere" need not exist and the
    // file lands in the temp folder.
    EXPECT_TRUE(QFileInfo::exists(tempFile("renamed.txt")));
    EXPECT_FALSE(CAEnvironment::copyFilePathToTempFilePath(original, "/elsewhere/renamed.txt"));
    // An empty source path and a target whose last component is ".." both fail before there is
    // anything to clean up.
    EXPECT_FALSE(CAEnvironment::copyFilePathToTempFilePath(QString(), "x.txt"));
    EXPECT_FALSE(CAEnvironment::copyFilePathToTempFilePath(original, "/elsewhere/.."));
    EXPECT_TRUE(CAEnvironment::removeFilePathFromTempPath("renamed.txt"));

    // Into another folder, which is made on the way.
    const QString target = source.filePath("deeper/folder");
    // Neither "deeper" nor "folder" exists beforehand, so the call has to create both levels.
    EXPECT_TRUE(CAEnvironment::copyFilePathToPath(original, target));
    EXPECT_TRUE(QFileInfo::exists(target + "/copy-me.txt"));
    EXPECT_FALSE(CAEnvironment::copyFilePathToPath(original, target));
    EXPECT_FALSE(CAEnvironment::copyFilePathToPath(source.filePath("missing.txt"), target));
}

TEST(CAEnvironment, RemovingFromTheTempFolderStaysInsideIt)
{
    QTemporaryDir source;
    writeFile(source.filePath("keep.txt"), "x");
    ASSERT_TRUE(CAEnvironment::copyToTempPath(source.filePath("keep.txt")));
    // This is the folder that ".." would reach from inside the temp folder.
    const QString parentProbe = QFileInfo(CAEnvironment::tempPath()).path();
    TestSupport::LogCapture log;
    // The answer is true as for an absent file, while the checks below show that neither the
    // parent nor the folder's content was touched.
    EXPECT_TRUE(CAEnvironment::removeFilePathFromTempPath(".."));
    EXPECT_TRUE(QFileInfo(parentProbe).isDir());
    EXPECT_TRUE(QFileInfo::exists(tempFile("keep.txt")));
    // A path names the file of its last component in the folder.
    EXPECT_TRUE(CAEnvironment::removeFilePathFromTempPath(source.filePath("keep.txt")));
    EXPECT_FALSE(QFileInfo::exists(tempFile("keep.txt")));
    // The original shares its name with the copy but lies outside the temp folder, so it has to
    // survive.
    EXPECT_TRUE(QFileInfo::exists(source.filePath("keep.txt")));
}

TEST(CAEnvironment, AFailedRemovalIsLoggedOnlyInDebugMode)
{
    QTemporaryDir source;
    writeFile(source.filePath("seed.txt"), "x");
    // The copy has the temp folder made by the environment itself; otherwise the mkpath() below
    // would create it with default permissions.
    ASSERT_TRUE(CAEnvironment::copyToTempPath(source.filePath("seed.txt")));
    // A folder that is not empty cannot be removed as a file.
    ASSERT_TRUE(QDir(CAEnvironment::tempPath()).mkpath("stuck/inner"));

    for (const bool debug : {false, true}) {
        UserDefaults::setObject("FTDebugMode", debug);
        // A new capture for each round keeps the messages of one mode out of the check of the
        // other.
        TestSupport::LogCapture log;
        // The removal fails in both modes; the setting decides only whether the failure is logged.
        EXPECT_FALSE(CAEnvironment::removeFilePathFromTempPath("stuck"));
        EXPECT_EQ(log.contains("can't remove 'stuck' from temp path"), debug);
    }
    UserDefaults::removeObject("FTDebugMode");
    // The helper under test cannot remove a filled folder, so the test does it through QDir.
    QDir(tempFile("stuck")).removeRecursively();
    CAEnvironment::removeFilePathFromTempPath("seed.txt");
}

TEST(CAEnvironment, ContentFoldersFollowTheSharedLibrarySetting)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("library"));
    // The setting points at a link, while the answers are expected to start with the folder behind
    // it.
    ASSERT_TRUE(QFile::link(root.filePath("library"), root.filePath("link")));
    UserDefaults::setObject("FTSharedContentLibraryPath", root.filePath("link"));
    // The canonical form also resolves links in the path of the temporary directory itself, which
    // a plain comparison would trip over.
    const QString shared = QFileInfo(root.filePath("library")).canonicalFilePath();

    EXPECT_EQ(CAEnvironment::sharedContentLibraryPath(), shared);
    // Only the bare library folder exists at this point, so these answers are composed without a
    // check that the subfolders are there.
    EXPECT_EQ(CAEnvironment::clipArtPath(), shared + "/ClipArt/Images");
    EXPECT_EQ(CAEnvironment::clipArtIndexPath(), shared + "/ClipArt/English.lproj/clipart.idx");
    EXPECT_EQ(CAEnvironment::clipArtCategoriesIndexPath(), shared + "/ClipArt/English.lproj/CategoriesIndex");
    EXPECT_EQ(CAEnvironment::basicShapePath(), shared + "/BasicShapes");
    EXPECT_EQ(CAEnvironment::maskPath(), shared + "/Masks/Images");
    EXPECT_EQ(CAEnvironment::thumbMaskPath(), shared + "/Masks/Thumbnails");
    EXPECT_EQ(CAEnvironment::collagesPath(), shared + "/Tessaline/Collages 2");
    EXPECT_EQ(CAEnvironment::templatePath(), shared + "/Tessaline/Templates 2");

    const QString userVendor =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quorvane Software";
    // Unlike the paths above, this one depends on what exists: without a thumbnail folder in the
    // shared library the user's own folder is answered.
    EXPECT_EQ(CAEnvironment::thumbClipArtPath(), userVendor + "/ClipArt/ThumbImages");
    ASSERT_TRUE(QDir(shared).mkpath("ClipArt/ThumbImages"));
    // The same call now prefers the shared folder, so the answer is worked out anew and not kept
    // from the first call.
    EXPECT_EQ(CAEnvironment::thumbClipArtPath(), shared + "/ClipArt/ThumbImages");

    UserDefaults::removeObject("FTSharedContentLibraryPath");
    // Without the setting the path falls back to the installed location; only its end is compared
    // because the prefix varies.
    EXPECT_TRUE(CAEnvironment::sharedContentLibraryPath().endsWith("/share/tessaline/content"));
    EXPECT_EQ(CAEnvironment::contentLibraryPath(), CAEnvironment::sharedContentLibraryPath() + "/Tessaline");
}

TEST(CAEnvironment, UserAndResourceFolders)
{
    const QString user = CAEnvironment::userContentLibraryPath();
    EXPECT_EQ(user, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_EQ(CAEnvironment::backgroundPath(), user + "/Backgrounds");
    EXPECT_EQ(CAEnvironment::userSettingsPath(), user + "/CustomPapers.plist");
    // This folder is a sibling of the user folder: path() drops the last component before
    // "/Pallomere" is added.
    EXPECT_EQ(CAEnvironment::generatorsPath(), QFileInfo(user).path() + "/Pallomere");
    EXPECT_FALSE(QFileInfo::exists(CAEnvironment::generatorsPath())) << "asking creates nothing";

    const QString resources = BundleResources::resourcesRoot();
    EXPECT_EQ(CAEnvironment::picturePath(), resources + "/Pictures");
    EXPECT_EQ(CAEnvironment::postArtPath(), resources + "/PostArt");
    EXPECT_EQ(CAEnvironment::backgroundsPath(), resources + "/Backgrounds");
    EXPECT_EQ(CAEnvironment::defaultTemplate(), "Standard");
    EXPECT_EQ(CAEnvironment::systemTempPath(), QDir::tempPath());

    {
        LocaleScope scope(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(CAEnvironment::localizedPath(), "English.lproj");
    }
    {
        // The folder is named by the English word for the language, so a German locale gives
        // "German.lproj".
        LocaleScope scope(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(CAEnvironment::localizedPath(), "German.lproj");
    }
}

TEST(CAEnvironment, AliasesResolveThroughLinkChains)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("target.txt"), "x");
    ASSERT_TRUE(QFile::link(dir.filePath("target.txt"), dir.filePath("one")));
    // "two" leads to "one", which leads to target.txt, so resolving a single step would not reach
    // the file.
    ASSERT_TRUE(QFile::link(dir.filePath("one"), dir.filePath("two")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("broken")));
    // The test's own folder may lie behind a link, so the expected end of the chain is compared in
    // canonical form.
    const QString target = QFileInfo(dir.filePath("target.txt")).canonicalFilePath();

    EXPECT_EQ(CAEnvironment::resolvedPathForAlias(dir.filePath("two")), target);
    // A path that is no link comes back exactly as given and is not made canonical.
    EXPECT_EQ(CAEnvironment::resolvedPathForAlias(dir.filePath("target.txt")), dir.filePath("target.txt"));
    // A chain without an end answers the link's own path, so a returned path is no proof that a
    // file exists.
    EXPECT_EQ(CAEnvironment::resolvedPathForAlias(dir.filePath("broken")), dir.filePath("broken"));
    EXPECT_EQ(CAEnvironment::resolvedPathForAlias(dir.filePath("missing")), dir.filePath("missing"));
}

TEST(CAEnvironment, WorkflowsRunWithTheFilesAsArguments)
{
    QTemporaryDir dir;
    const QString workflow = dir.filePath("Stamp.workflow");
    ASSERT_TRUE(QDir().mkpath(workflow));
    const QString out = dir.filePath("arguments.txt");
    // The script appends each argument as its own line to the output file and exits with 3 if the
    // first one is "fail". QString::arg() fills in %1 and leaves the %s for the shell's printf.
    writeFile(workflow + "/run",
              QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                             "[ \"$1\" = fail ] && exit 3\nexit 0\n")
                  .arg(out)
                  .toUtf8());
    // The owner's execute bit is needed to start the script; a newly written file does not have
    // it.
    QFile::setPermissions(workflow + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    CAEnvironment& env = CAEnvironment::sharedEnvironment();
    // A space, a semicolon and a command substitution would each be split or expanded if the names
    // went through a shell command line.
    const QStringList files{"a file.png", "b; touch injected", "$(echo c)"};
    EXPECT_TRUE(env.processWorkflow(workflow, files));
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Three files give exactly three lines, letter for letter, so each name arrived whole as one
    // argument.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), files.join('\n') + '\n');
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("injected")));

    // The script's exit status of 3 becomes a plain false.
    EXPECT_FALSE(env.processWorkflow(workflow, {"fail"}));
    EXPECT_FALSE(env.processWorkflow(dir.path(), files)) << "not a workflow folder";
    EXPECT_FALSE(env.processWorkflow(dir.filePath("Missing.workflow"), files));
}

TEST(CAEnvironment, TheImageFilterInstanceIsMadeOnce)
{
    int made = 0;
    QObject instance;
    // Counting the calls shows that the second request is answered without going to the factory
    // again.
    CAEnvironment::setCIFPlugInFactory([&] {
        ++made;
        return &instance;
    });
    EXPECT_EQ(CAEnvironment::sharedCIFInstance(), &instance);
    EXPECT_EQ(CAEnvironment::sharedCIFInstance(), &instance);
    EXPECT_EQ(made, 1);
    // The factory refers to `made` and `instance` on this stack, so it is replaced before they go
    // out of scope.
    CAEnvironment::setCIFPlugInFactory({});
}

TEST(CAEnvironment, AWorkflowIsAFolderOfTheExtensionInAnyCaseAndAStoppedOneAnswersMinusOne)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("file.workflow"), "#!/bin/sh\n");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Upper.WORKFLOW")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("plain")));
    // A path must pass two tests, being an existing directory and having the extension; the rows
    // fail them one at a time, and the empty path fails both.
    const std::vector<std::pair<QString, bool>> cases = {
        { dir.filePath("file.workflow"), false }, // a regular file
        { dir.filePath("Upper.WORKFLOW"), true },
        { dir.filePath("plain"), false },
        { dir.filePath("absent.workflow"), false },
        { QString(), false },
    };
    for (const auto& [path, workflow] : cases)
        EXPECT_EQ(WorkflowRunner::isWorkflowFile(path), workflow) << path.toStdString();

    // The folder in capitals runs too.
    const QString upper = dir.filePath("Upper.WORKFLOW");
    writeFile(upper + "/run", QStringLiteral("#!/bin/sh\necho ran > '%1'\nexit 0\n").arg(dir.filePath("ran")).toUtf8());
    QFile::setPermissions(upper + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A run that finishes answers the script's own exit status, here 0.
    EXPECT_EQ(WorkflowRunner::executeWorkflow(upper, {}), 0);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ran")));

    // A waiter that stops a hanging workflow: the run ends at once with -1.
    const QString hanging = dir.filePath("Hang.workflow");
    ASSERT_TRUE(QDir().mkpath(hanging));
    // exec replaces the shell by sleep, so the process that gets stopped is the sleeping one and
    // no child of it stays behind.
    writeFile(hanging + "/run", "#!/bin/sh\nexec sleep 60\n");
    QFile::setPermissions(hanging + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString waited;
    // The waiter decides how long a run may last. Here waitForFinished() gives up after 100 ms and
    // returns false, which the runner takes as a request to stop the process.
    WorkflowRunner::setWaiter([&](QProcess& process, const QString& path) {
        waited = path;
        return process.waitForFinished(100);
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(WorkflowRunner::executeWorkflow(hanging, {}), -1);
    // The bound of 10 seconds is generous for slow machines yet far below the script's 60, so
    // passing it means that the sleep was cut short.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(waited, hanging);
    // The waiter writes to the local `waited`, so it must not stay installed after the test.
    WorkflowRunner::setWaiter(nullptr);
}
