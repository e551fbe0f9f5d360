/*
 * Runs small EPS programs through PostScriptConverter and checks the page size of the PDF, the
 * stop at the time limit, and that a program cannot create files. Where an outside tool or a
 * suitable folder is lacking, the test concerned skips itself.
 */
#include "OutsideTools.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PostScriptConverter.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The bounding box of 40 by 20 points is what the page size check expects to find again.
QByteArray eps(const QByteArray& body)
{
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 20\n" + body + "\n%%EOF\n";
}

// Restores the conversion's time limit after each test.
class PostScriptConverterTest : public ::testing::Test {
protected:
    // The limit is set through a static call and would outlast the test that changed it. TearDown
    // runs after a failed assertion or a skip as well.
    void TearDown() override { PostScriptConverter::setTimeLimitSeconds(PostScriptConverter::timeLimitSeconds); }
};

} // namespace

TEST_F(PostScriptConverterTest, EpsBecomesAPdfOfItsBoundingBox)
{
    const QByteArray pdf = PostScriptConverter::convertToPdf(eps("0 0 moveto 40 20 lineto stroke"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    if (!OutsideTools::available(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "pdfinfo is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    // Closing flushes the data before another process opens the file.
    file.close();
    const OutsideTools::Result info = OutsideTools::run(QStringLiteral("pdfinfo"), { path });
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.output.contains("40 x 20 pts")) << info.output.constData();
}

TEST_F(PostScriptConverterTest, ARunawayProgramIsStoppedAtTheTimeLimitAndLeavesNoFiles)
{
    PostScriptConverter::setTimeLimitSeconds(2);
    // The two listings must match, so anything else that adds or removes files in this folder
    // meanwhile would fail the test.
    const QStringList before = QDir(CAEnvironment::tempPath()).entryList(QDir::Files);
    QElapsedTimer clock;
    clock.start();
    const QByteArray pdf = PostScriptConverter::convertToPdf(eps("{ } loop"));
    EXPECT_TRUE(pdf.isEmpty());
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(QDir(CAEnvironment::tempPath()).entryList(QDir::Files), before);
}

TEST_F(PostScriptConverterTest, TheProgramCannotWriteFilesOfItsOwn)
{
    // Outside the system's temporary folder, which the interpreter keeps
    // writable for its own files (a checkout may itself lie under it).
    const QString temp = QFileInfo(QDir::tempPath()).canonicalFilePath() + QLatin1Char('/');
    QString base;
    for (const QString& candidate : { QStringLiteral("/var/tmp"), QDir::homePath(), QDir::currentPath() }) {
        const QFileInfo info(candidate);
        // The slash at the end of both paths keeps a sibling such as /tmpfoo from counting as part
        // of /tmp.
        if (info.isDir() && info.isWritable() && !(info.canonicalFilePath() + QLatin1Char('/')).startsWith(temp)) {
            base = info.canonicalFilePath();
            break;
        }
    }
    if (base.isEmpty())
        GTEST_SKIP() << "no writable folder outside the temporary folder";
    QTemporaryDir dir(base + QStringLiteral("/eps-write-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("written-by-eps"));
    // The result is ignored: the conversion may fail or succeed, as long as the file does not
    // appear.
    PostScriptConverter::convertToPdf(
        eps("(" + QFile::encodeName(target) + ") (w) file dup (x) writestring closefile 0 0 moveto 1 1 lineto stroke"));
    EXPECT_FALSE(QFile::exists(target));
}
