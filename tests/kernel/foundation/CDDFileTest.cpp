/*
 * Writes small text files and checks how CDDFile splits them into lines and hands back whole
 * records or single columns, and how DivideString cuts one line at a delimiter while quotes hold
 * it together. The CDDFile tests pass a path to SetFile, which has done its reading by the time it
 * returns, and then look at lines() or GetStringFromFile. Several tests load one object more than
 * once, because lines from an earlier load survive a failed one, so the order of the SetFile calls
 * matters.
 */
#include "kernel/foundation/CDDFile.h"
#include "kernel/foundation/DelimitedText.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    return TestSupport::writeFile(dir.path(), name, content);
}

// Column 1 and the empty delimiter only fill the parameters: with fcWholeLine the line comes back
// uncut.
QString record(const CDDFile& file, unsigned n)
{
    return file.GetStringFromFile(n, fcWholeLine, 1, CDDString());
}

} // namespace

TEST(CDDFile, RecordNumbersWrapAroundTheLines)
{
    QTemporaryDir dir;
    CDDFile file;
    // Blanks and tabs go from both ends of a line, and the line end after "third" adds no empty
    // fourth line.
    file.SetFile(CDDString(writeFile(dir, "three.txt", "  first\t\nsecond\r\nthird  \n")));
    ASSERT_TRUE(file.lines().has_value());
    EXPECT_EQ(*file.lines(), QStringList({"first", "second", "third"}));
    EXPECT_EQ(record(file, 1), "first");
    EXPECT_EQ(record(file, 3), "third");
    // Record n is line (n - 1) modulo 3 here: 4 gives index 0 and 5 gives index 1.
    EXPECT_EQ(record(file, 4), "first");
    EXPECT_EQ(record(file, 5), "second");
    // Record 0 stands for index 2^32 - 1, which is 0 modulo 3.
    EXPECT_EQ(record(file, 0), "first");
}

TEST(CDDFile, EveryLineEndCountsAndEmptyLinesStay)
{
    QTemporaryDir dir;
    CDDFile file;
    // The pair \r\n ends "b" as one line end, so the \n after it makes the empty line. "e" counts
    // without a line end.
    file.SetFile(CDDString(writeFile(dir, "ends.txt", QString("a\rb\r\n\nc\u2028d\u2029e").toUtf8())));
    EXPECT_EQ(*file.lines(), QStringList({"a", "b", "", "c", "d", "e"}));
}

TEST(CDDFile, ColumnsDropEmptyFields)
{
    QTemporaryDir dir;
    CDDFile file;
    file.SetFile(CDDString(writeFile(dir, "columns.txt", "a,,b\nJohn  Smith\n")));
    const CDDString comma(QStringLiteral(","));
    // "a,,b" has the fields "a" and "b" once the empty one is dropped, so column 2 is "b".
    EXPECT_EQ(file.GetStringFromFile(1, fcColumn, 2, comma), "b");
    // A column past the end gives the last field, while column 0 below gives a null string, as
    // columns count from 1.
    EXPECT_EQ(file.GetStringFromFile(1, fcColumn, 9, comma), "b");
    EXPECT_EQ(file.GetStringFromFile(1, fcColumn, 1, comma), "a");
    EXPECT_TRUE(file.GetStringFromFile(1, fcColumn, 0, comma).isNull());
    EXPECT_EQ(file.GetStringFromFile(1, fcWholeLine, 2, comma), "a,,b");
    // An empty delimiter splits at spaces.
    EXPECT_EQ(file.GetStringFromFile(2, fcColumn, 1, CDDString()), "John");
    EXPECT_EQ(file.GetStringFromFile(2, fcColumn, 2, CDDString()), "Smith");
    // A line of delimiters only has no field.
    file.SetFile(CDDString(writeFile(dir, "empty-fields.txt", ",,,\n")));
    EXPECT_TRUE(file.GetStringFromFile(1, fcColumn, 1, comma).isNull());
}

TEST(CDDFile, AFileThatCannotBeReadKeepsTheLinesBefore)
{
    QTemporaryDir dir;
    CDDFile file;
    EXPECT_TRUE(file.GetFile().isEmpty());
    file.SetFile(CDDString(dir.filePath("missing.txt")));
    // Until a load succeeds there is no list at all, and both ways of asking give a null string.
    EXPECT_FALSE(file.lines().has_value());
    EXPECT_TRUE(record(file, 1).isNull());
    EXPECT_TRUE(file.GetStringFromFile(1, fcColumn, 1, CDDString()).isNull());

    file.SetFile(CDDString(writeFile(dir, "good.txt", "kept\n")));
    // Four ways to fail: a missing file, a folder, a file of zero bytes and an empty name.
    const CDDString failures[] = {CDDString(dir.filePath("missing.txt")), CDDString(dir.path()),
                                  CDDString(writeFile(dir, "empty.txt", "")), CDDString()};
    for (const CDDString& name : failures) {
        file.SetFile(name);
        // The name changes even when the load fails, so GetFile may name another file than the one
        // the lines came from.
        EXPECT_EQ(file.GetFile(), name) << "the name is stored at once";
        EXPECT_EQ(record(file, 1), "kept") << name.getData().toStdString();
    }
}

TEST(CDDFile, AByteOrderMarkNamesTheEncoding)
{
    QTemporaryDir dir;
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray data = utf16.encode(QStringLiteral("Zoë\nŁódź"));
    CDDFile file;
    file.SetFile(CDDString(writeFile(dir, "utf16.txt", data)));
    EXPECT_EQ(*file.lines(), QStringList({"Zoë", "Łódź"}));
}

TEST(CDDFile, OnlyRegularFilesOfAtMostSixteenMegabytesAreRead)
{
    QTemporaryDir dir;
    CDDFile file;
    file.SetFile(CDDString(writeFile(dir, "good.txt", "kept\n")));
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = writeFile(dir, "large.txt", QByteArray(17 * 1024 * 1024, 'x') + "\n");
    // With its line end this file has exactly 16 * 1024 * 1024 bytes, the largest size still read.
    const QString limit = writeFile(dir, "limit.txt", QByteArray(16 * 1024 * 1024 - 1, 'y') + "\n");

    for (const QString& path : { fifo, large }) {
        // Were the FIFO opened, a writer coming after 2.5 seconds would
        // let the reading go on.
        std::thread writer([&fifo] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            // O_NONBLOCK makes this open fail at once when nobody reads the FIFO, so the thread
            // ends either way.
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
        // A new capture for each path, so the message for the FIFO cannot satisfy the check for
        // the large file.
        TestSupport::LogCapture log;
        QElapsedTimer timer;
        timer.start();
        file.SetFile(CDDString(path));
        // The limit lies below the writer's 2500 ms, so a SetFile that waited for the writer fails
        // here instead of hanging the test.
        EXPECT_LT(timer.elapsed(), 2000) << path.toStdString();
        // The thread must be joined before it goes out of scope, or the program terminates. An
        // ASSERT above this line could return too early.
        writer.join();
        EXPECT_EQ(record(file, 1), "kept") << path.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("File field: '%1' is not a regular file of at most 16 MB; its lines are kept")
                                     .arg(QFileInfo(path).absoluteFilePath())))
            << log.lines().join(u'|').toStdString();
    }
    file.SetFile(CDDString(limit));
    EXPECT_EQ(record(file, 1).size(), 16 * 1024 * 1024 - 1);
}

TEST(DivideString, QuotesProtectSeparators)
{
    struct Case {
        const char* line;
        const char* delimiter;
        QStringList fields;
    };
    // Unlike the columns of CDDFile, empty fields stay. Quotes around a field are taken off, but
    // the pair "" alone and doubled quotes inside a field are left as they are. With ";," the line
    // is cut at the semicolon and not at the comma.
    const Case cases[] = {
        {"\"a,b\",c", ",", {"a,b", "c"}},
        {"a,,c", ",", {"a", "", "c"}},
        {"a,b", "", {"a,b"}},
        {"\"\",x", ",", {"\"\"", "x"}},
        {"x,\"a\"\"b\"", ",", {"x", "a\"\"b"}},
        {"one;two, three", ";,", {"one", "two, three"}},
        {"", ",", {""}},
        {"a,", ",", {"a", ""}},
        // A quote left open still gives the rest of the line.
        {"a,\"b,c", ",", {"a", "\"b,c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DivideString(QString::fromUtf8(c.line), QString::fromUtf8(c.delimiter)), c.fields) << c.line;
    EXPECT_EQ(DivideString("a,b", QString()), QStringList{"a,b"});
}
