/*
 * Runs saves that are killed or halted part way and checks what stays on disk and what the next
 * open or save makes of it. Most of them happen in a child process, so that the saver can die
 * without taking the test along; the child gets the target path, a number of design elements and a
 * switch for where to stop. The tests then open or save the same path in this process and look at
 * the package, the entries beside it and the log. Element counts differ from save to save, so a
 * count tells which save a package came from.
 */
#include "AppTestSupport.h"
#include "document/CCDDocument.h"
#include "document/CCDDocumentPackageWriter.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/foundation/UserDefaults.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace {

using InterruptedSaveTest = AppTest;

// The bytes of this one file serve as the fingerprint of a package: equal bytes before and after
// mean that the old version is still in place.
QByteArray readThread(const QString& package)
{
    return readFile(QDir(package).filePath(QStringLiteral("doc.thread")));
}

} // namespace

TEST_F(InterruptedSaveTest, KillingTheSaverLeavesThePreviousPackageWhole)
{
    const QString target = path(QStringLiteral("Big.tldoc"));
    QProcess first;
    first.start(QStringLiteral(TL_SAVE_CHILD), { target, QStringLiteral("2") });
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    const QByteArray before = readThread(target);
    ASSERT_FALSE(before.isEmpty());
    const QStringList previews = QDir(QDir(target).filePath(QStringLiteral("Preview"))).entryList(QDir::Files);
    // One preview for each of the two elements. Without this check the later comparison of preview
    // names could pass on two empty lists.
    ASSERT_EQ(previews.size(), 2);

    // A larger project over the same package, killed half way.
    QProcess second;
    second.start(QStringLiteral(TL_SAVE_CHILD), { target, QStringLiteral("45"), QStringLiteral("--stall") });
    ASSERT_TRUE(second.waitForStarted(10000));
    QByteArray out;
    // Output may arrive in pieces, so it is gathered until the word is complete. The wait also
    // ends when nothing comes for 60 seconds or the child exits; the assertion below tells that
    // from success.
    while (!out.contains("WRITING") && second.waitForReadyRead(60000))
        out += second.readAllStandardOutput();
    ASSERT_TRUE(out.contains("WRITING")) << second.readAllStandardError().toStdString();
    // On Unix this is SIGKILL, which the child cannot catch, so no cleanup code of its own runs.
    second.kill();
    ASSERT_TRUE(second.waitForFinished(10000));

    EXPECT_EQ(readThread(target), before);
    // Besides being unchanged, the file must still parse as a property list archive.
    EXPECT_TRUE(archiveFromPropertyList(readThread(target)));
    EXPECT_EQ(QDir(QDir(target).filePath(QStringLiteral("Preview"))).entryList(QDir::Files), previews);
    CCDDocument reopened;
    ASSERT_TRUE(reopened.readFromPath(target, nullptr));
    // The count is that of the first save, 2, and not the 45 of the killed one.
    EXPECT_EQ(reopened.designElementsCount(), 2);

    // The half-written leftover does not stand in the way of the next save.
    QProcess third;
    third.start(QStringLiteral(TL_SAVE_CHILD), { target, QStringLiteral("3") });
    ASSERT_TRUE(third.waitForFinished(60000));
    EXPECT_EQ(third.exitCode(), 0);
    CCDDocument again;
    ASSERT_TRUE(again.readFromPath(target, nullptr));
    EXPECT_EQ(again.designElementsCount(), 3);
}

namespace {

// The saving folders (and files) beside the package.
QStringList savingFolders(const QString& package)
{
    // Returns bare names, not paths. For a package Big.tldoc it matches entries that start with
    // ".Big.tldoc.saving-". The names begin with a dot, so without QDir::Hidden the list would be
    // empty on Unix and every check for "nothing left" would pass for no reason.
    const QFileInfo info(package);
    QStringList names;
    for (const QString& name :
        QDir(info.absolutePath()).entryList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (name.startsWith(QLatin1Char('.') + info.fileName() + QStringLiteral(".saving-")))
            names << name;
    return names;
}

// A process id that was just in use and is now gone.
qint64 goneProcess()
{
    // Returns 0 when the process could not be started, which callers must check. The id is read
    // before the kill because QProcess reports 0 once the process has ended, and waiting for the
    // end reaps the child, so that its id does not live on as a zombie.
    QProcess process;
    process.start(QStringLiteral("sleep"), { QStringLiteral("60") });
    if (!process.waitForStarted(10000))
        return 0;
    const qint64 pid = process.processId();
    process.kill();
    process.waitForFinished(10000);
    return pid;
}

} // namespace

TEST_F(InterruptedSaveTest, TheLeftoverOfAKilledSaveGoesWithTheNextOpenOrSaveButNotWhileItsSaverRuns)
{
    const QString target = path(QStringLiteral("Big.tldoc"));
    QProcess first;
    first.start(QStringLiteral(TL_SAVE_CHILD), { target, QStringLiteral("2") });
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    ASSERT_TRUE(savingFolders(target).isEmpty());

    // Each pass stalls a saver of its own, since the leftover of the pass before is gone by then.
    for (const bool bySave : { false, true }) {
        QProcess stalled;
        stalled.start(QStringLiteral(TL_SAVE_CHILD), { target, QStringLiteral("45"), QStringLiteral("--stall") });
        ASSERT_TRUE(stalled.waitForStarted(10000));
        QByteArray out;
        while (!out.contains("WRITING") && stalled.waitForReadyRead(60000))
            out += stalled.readAllStandardOutput();
        ASSERT_TRUE(out.contains("WRITING")) << stalled.readAllStandardError().toStdString();
        // Exactly one entry may exist, and its name must carry the process id of the stalled
        // child. That mark is what ties a leftover to its owner.
        const QStringList during = savingFolders(target);
        ASSERT_EQ(during.size(), 1) << during.join(' ').toStdString();
        EXPECT_TRUE(
            during.front().startsWith(CCDDocumentPackageWriter::savingFolderPrefix(target, stalled.processId())))
            << during.front().toStdString();

        // While its saver runs, neither an open nor a save takes it away.
        {
            CCDDocument document;
            ASSERT_TRUE(document.readFromPath(target, nullptr));
            ASSERT_TRUE(document.writeToPath(target, false, nullptr));
        }
        // Equality with the earlier list shows two things: the running saver's folder is still
        // there, and the save just made in this process left none of its own.
        EXPECT_EQ(savingFolders(target), during);

        stalled.kill();
        ASSERT_TRUE(stalled.waitForFinished(10000));
        // Capturing starts after the kill, so the message looked for below can only come from the
        // open or save that follows.
        TestSupport::LogCapture log;
        CCDDocument document;
        if (bySave)
            ASSERT_TRUE(document.writeToPath(target, false, nullptr));
        else
            ASSERT_TRUE(document.readFromPath(target, nullptr));
        EXPECT_TRUE(savingFolders(target).isEmpty())
            << (bySave ? "save " : "open ") << savingFolders(target).join(' ').toStdString();
        EXPECT_TRUE(log.lines().contains(
            QStringLiteral("Removed '%1', left behind by a save that did not finish").arg(path(during.front()))))
            << log.lines().join('\n').toStdString();
    }
}

TEST_F(InterruptedSaveTest, OnlySavingFoldersOfGoneProcessesOfThisHostAreRemoved)
{
    const QString target = path(QStringLiteral("Marked.tldoc"));
    {
        CCDDocument document;
        ASSERT_TRUE(document.writeToPath(target, false, nullptr));
    }
    const qint64 gone = goneProcess();
    ASSERT_GT(gone, 0);
    // The dead names differ from the kept ones only in their owner, so the outcome hangs on the
    // mark in the name and not on the contents, which are the same for all folders.
    const QString deadPrefix = CCDDocumentPackageWriter::savingFolderPrefix(target, gone);
    const QStringList dead { deadPrefix + QStringLiteral("aB3dE9"),
        // The old version a finished exchange left behind.
        deadPrefix + QStringLiteral("cD4eF5.previous") };
    // A flat file that a save did not put in place.
    const QString deadFile = deadPrefix + QStringLiteral("gH6iJ7");
    const QString own = CCDDocumentPackageWriter::savingFolderPrefix(target, QCoreApplication::applicationPid())
        + QStringLiteral("k2L8mN");
    // The name with another host uses the same gone process id on purpose: with id 4711 it reads
    // ".Marked.tldoc.saving-4711@elsewhere-x1Y2z3", and only the host part keeps it from being
    // removed.
    const QStringList kept { own, own + QStringLiteral(".previous"),
        // Another host's process may still be saving over a shared folder.
        QStringLiteral(".Marked.tldoc.saving-%1@elsewhere-x1Y2z3").arg(gone),
        // A folder without its owner's mark.
        QStringLiteral(".Marked.tldoc.saving-Q1w2E3") };
    // A link in the shape of a dead owner's folder is no folder of ours;
    // what it points to stays as well.
    const QString outside = path(QStringLiteral("outside"));
    QDir().mkpath(outside);
    QFile::copy(
        QDir(target).filePath(QStringLiteral("doc.thread")), QDir(outside).filePath(QStringLiteral("doc.thread")));
    const QString link = CCDDocumentPackageWriter::savingFolderPrefix(target, gone) + QStringLiteral("L1n2K3");

    for (const bool bySave : { false, true }) {
        // The first pass removes the dead folders, so they are made anew for the second. For the
        // kept ones mkpath succeeds on the existing folder and the copy fails because QFile::copy
        // never overwrites, which is why neither result is checked.
        for (const QString& name : kept + dead) {
            QDir().mkpath(path(name));
            QFile::copy(QDir(target).filePath(QStringLiteral("doc.thread")),
                QDir(path(name)).filePath(QStringLiteral("doc.thread")));
        }
        ASSERT_TRUE(QFile::copy(QDir(target).filePath(QStringLiteral("doc.thread")), path(deadFile)));
        // The link outlives the first pass, and QFile::link fails when the name is taken. Removing
        // it deletes the link only, not the folder it points to.
        QFile::remove(path(link));
        ASSERT_TRUE(QFile::link(outside, path(link)));
        CCDDocument document;
        if (bySave)
            ASSERT_TRUE(document.writeToPath(target, false, nullptr));
        else
            ASSERT_TRUE(document.readFromPath(target, nullptr));
        // Both lists are sorted the same way before they are compared, as the directory listing
        // has an order of its own. Four names must be left; the two dead folders and the dead flat
        // file must be gone.
        QStringList expected = kept;
        expected.sort();
        QStringList left = savingFolders(target);
        left.removeAll(link); // listed when it points to a folder
        left.sort();
        EXPECT_EQ(left, expected) << (bySave ? "save" : "open");
        EXPECT_TRUE(QFileInfo(path(link)).isSymLink());
        // A removal that followed the link would have emptied this folder.
        EXPECT_TRUE(QFileInfo::exists(QDir(outside).filePath(QStringLiteral("doc.thread"))));
    }
}

namespace {

// What saves of the package set aside: the old versions they had taken
// out of its place.
QStringList setAside(const QString& package)
{
    QStringList names = savingFolders(package);
    names.removeIf([](const QString& name) { return !name.endsWith(QStringLiteral(".previous")); });
    return names;
}

// Starts a save of a project of `elements` design elements over `target`
// that takes the two renames of a file system without the exchange and
// stops for good between them: the old package has stepped aside, the new
// one is not in its place yet.
void startSaveStoppedBetweenRenames(QProcess& saver, const QString& target, int elements)
{
    // The child's output is not read for a signal here; the target vanishing from its place shows
    // that the first rename is done. The assertions return from this helper alone, so the caller
    // has to check HasFatalFailure() before going on.
    saver.start(
        QStringLiteral(TL_SAVE_CHILD), { target, QString::number(elements), QStringLiteral("--stop-between-renames") });
    ASSERT_TRUE(saver.waitForStarted(10000));
    QElapsedTimer waited;
    waited.start();
    while (QFileInfo::exists(target) && saver.state() == QProcess::Running && waited.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_EQ(saver.state(), QProcess::Running) << saver.readAllStandardError().toStdString();
    ASSERT_FALSE(QFileInfo::exists(target));
}

} // namespace

TEST_F(InterruptedSaveTest, APackageSetAsideByASaveKilledBetweenItsTwoRenamesIsPutBackByTheNextOpenOrSave)
{
    const QString target = path(QStringLiteral("Big.tldoc"));
    QProcess first;
    first.start(QStringLiteral(TL_SAVE_CHILD), { target, QStringLiteral("2") });
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    const QByteArray before = readThread(target);
    const QStringList previews = QDir(QDir(target).filePath(QStringLiteral("Preview"))).entryList(QDir::Files);
    ASSERT_EQ(previews.size(), 2);

    // The open has to come first. It puts the old package back unchanged, so the second pass again
    // starts from the bytes in `before`; the save pass ends with a new document in that place.
    for (const bool bySave : { false, true }) {
        SCOPED_TRACE(bySave ? "save" : "open");
        QProcess saver;
        // Three elements against the two in the target, so a later count of 2 proves that the old
        // package came back and not the new one.
        startSaveStoppedBetweenRenames(saver, target, 3);
        if (HasFatalFailure())
            return;
        const QStringList aside = setAside(target);
        ASSERT_EQ(aside.size(), 1) << savingFolders(target).join(' ').toStdString();
        EXPECT_TRUE(aside.front().startsWith(CCDDocumentPackageWriter::savingFolderPrefix(target, saver.processId())))
            << aside.front().toStdString();
        EXPECT_EQ(readThread(path(aside.front())), before);

        // While its saver runs the old package is its own: an open fails
        // and leaves it where it is.
        {
            CCDDocument document;
            EXPECT_FALSE(document.readFromPath(target, nullptr));
        }
        EXPECT_EQ(setAside(target), aside);
        EXPECT_FALSE(QFileInfo::exists(target));

        saver.kill();
        ASSERT_TRUE(saver.waitForFinished(10000));
        // The kill alone restores nothing; the package is still missing when the open or save
        // below begins.
        ASSERT_FALSE(QFileInfo::exists(target));
        TestSupport::LogCapture log;
        CCDDocument document;
        if (bySave) {
            ASSERT_TRUE(document.writeToPath(target, false, nullptr));
            CCDDocument reopened;
            ASSERT_TRUE(reopened.readFromPath(target, nullptr));
            // This document was never read from the target, so its save replaces the restored
            // package. The count is therefore compared with the document's own, and the log line
            // below shows that the restoring took place.
            EXPECT_EQ(reopened.designElementsCount(), document.designElementsCount());
        } else {
            ASSERT_TRUE(document.readFromPath(target, nullptr));
            EXPECT_EQ(document.designElementsCount(), 2);
            EXPECT_EQ(readThread(target), before);
            EXPECT_EQ(QDir(QDir(target).filePath(QStringLiteral("Preview"))).entryList(QDir::Files), previews);
        }
        EXPECT_TRUE(log.contains(QStringLiteral("Restored '%1' from '%2', set aside by a save that did not finish")
                                     .arg(target, path(aside.front()))))
            << log.lines().join('\n').toStdString();
        // Nothing may be left beside the package, neither the version set aside nor the new one
        // that never reached its place.
        EXPECT_TRUE(savingFolders(target).isEmpty()) << savingFolders(target).join(' ').toStdString();
    }
}

TEST_F(InterruptedSaveTest, WithoutTheExchangeASaveStillReplacesPackagesAndFlatFilesAndLeavesNothingBeside)
{
    // The path of file systems that cannot exchange two names.
    qputenv("TL_TEST_SAVE_FALLBACK", "two-renames");
    // A failed assertion returns from the test at once. The destructor still runs then, so neither
    // the setting nor the environment variable reaches later tests in this process.
    struct Restore {
        ~Restore()
        {
            UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), false);
            qunsetenv("TL_TEST_SAVE_FALLBACK");
        }
    } restore;
    struct Case {
        const char* name;
        bool firstFlat;
        bool thenFlat;
    };
    for (const Case& test : { Case { "package over package", false, false },
             Case { "flat file over package", false, true }, Case { "package over flat file", true, false } }) {
        SCOPED_TRACE(test.name);
        const QString target = path(QStringLiteral("Swap.tldoc"));
        // The case before may have left a folder or a flat file. Of these two calls the first
        // clears a folder, the second a file, and the other one does nothing.
        QDir(target).removeRecursively();
        QFile::remove(target);
        UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), test.firstFlat);
        {
            CCDDocument document;
            ASSERT_TRUE(document.writeToPath(target, false, nullptr));
        }
        // The setting changes between the two saves, so the second one may have to put a file
        // where a folder stands, or the reverse. The kind written follows the setting, not the
        // kind that was read.
        UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), test.thenFlat);
        CCDDocument document;
        ASSERT_TRUE(document.readFromPath(target, nullptr));
        ASSERT_TRUE(document.writeToPath(target, false, nullptr));
        EXPECT_EQ(QFileInfo(target).isDir(), !test.thenFlat);
        CCDDocument reopened;
        EXPECT_TRUE(reopened.readFromPath(target, nullptr));
        EXPECT_EQ(reopened.isPackage(), !test.thenFlat);
        EXPECT_TRUE(savingFolders(target).isEmpty()) << savingFolders(target).join(' ').toStdString();
    }
}
