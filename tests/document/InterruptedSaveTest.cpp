#include "AppTestSupport.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/PropertyListIO.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

using InterruptedSaveTest = AppTest;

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
    ASSERT_EQ(previews.size(), 2);

    // A larger project over the same package, killed half way.
    QProcess second;
    second.start(QStringLiteral(TL_SAVE_CHILD), { target, QStringLiteral("45"), QStringLiteral("--stall") });
    ASSERT_TRUE(second.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("WRITING") && second.waitForReadyRead(60000))
        out += second.readAllStandardOutput();
    ASSERT_TRUE(out.contains("WRITING")) << second.readAllStandardError().toStdString();
    second.kill();
    ASSERT_TRUE(second.waitForFinished(10000));

    EXPECT_EQ(readThread(target), before);
    EXPECT_TRUE(archiveFromPropertyList(readThread(target)));
    EXPECT_EQ(QDir(QDir(target).filePath(QStringLiteral("Preview"))).entryList(QDir::Files), previews);
    CCDDocument reopened;
    ASSERT_TRUE(reopened.readFromPath(target, nullptr));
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
