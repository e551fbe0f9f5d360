// Reading packages and flat files back: what is no plain file of the
// package is never waited on or followed, whether a document is opened
// or only its previews are read.
#include "AppTestSupport.h"
#include "document/CCDDocument.h"
#include "document/CCDDocumentPackageReader.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTPicture.h"
#include "support/TestSupport.h"

#include "../kernel/foundation/PictureTestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace PictureTestImages;

namespace {

using PackageReaderTest = AppTest;

// Puts a named pipe where a plain file was or would be. Opening such a pipe for reading blocks
// until some process opens it for writing, which is what makes a careless reader hang.
void makeFifo(const QString& path)
{
    // mkfifo fails when the name is already taken, so a file there goes first. The result is not
    // checked because the path may just as well be free, as it is for the flat document.
    QFile::remove(path);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

// Runs the call on a thread of its own and answers whether it came back
// in time. A call that waits on one of the pipes is let go by opening the
// pipes for writing (the reader then sees their end), so that a fault
// fails the test instead of hanging it.
bool finishesInTime(const std::function<void()>& call, const QStringList& pipes)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    // The thread works on this function's locals by reference, so the function must not return
    // before the join below.
    std::thread worker([&] {
        call();
        done.set_value();
    });
    // The verdict is taken before any pipe is opened for writing, so a call that had to be let go
    // counts as late even though it ends afterwards.
    const bool inTime = finished.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Goes round until the call is back, because it may wait on one pipe after another, or on the
    // same one again. Each round gives it up to 50 ms to finish.
    while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        for (const QString& pipe : pipes) {
            // With O_NONBLOCK, opening a pipe that nobody reads fails at once instead of blocking
            // this thread too. If a reader is waiting, the open succeeds, and the close that
            // follows gives that reader its end of file.
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    worker.join();
    return inTime;
}

// The first stored picture file name of the archive.
QString firstDataRef(const ArchiveValue& value)
{
    // Searches depth first: a dictionary's own entry is taken before its values are searched, and
    // an empty entry counts as none. Without a match anywhere the result is an empty string, which
    // the tests check for.
    if (const ArchiveDictionaryRef d = value.toDictionary()) {
        const auto it = d->find(QStringLiteral("Data Ref"));
        if (it != d->end() && !it->second.toString().isEmpty())
            return it->second.toString();
        for (const auto& [key, inner] : *d)
            if (QString found = firstDataRef(inner); !found.isEmpty())
                return found;
    } else if (const ArchiveArrayRef a = value.toArray()) {
        for (const ArchiveValue& inner : *a)
            if (QString found = firstDataRef(inner); !found.isEmpty())
                return found;
    }
    return {};
}

ArchiveDictionaryRef readThread(const QString& package)
{
    // Parses the file directly rather than through the document reader, so what the tests learn
    // from it does not depend on the code they test.
    return archiveFromPropertyList(readFile(QDir(package).filePath(QStringLiteral("doc.thread"))));
}

// A saved package whose one element holds one picture; the name of the
// picture's file.
QString savePictureDocument(const QString& target)
{
    CCDDocument document;
    auto* picture = new CFTPicture();
    picture->SetObjectData(PictureImage::fromData(encoded(quarters(16))).get());
    picture->SetOrigin(10, 10);
    picture->SetSize(40, 40);
    document.designByIndex(0)->AddObject(picture, 0, false, false, 0, nullptr);
    // ASSERT cannot be used in a function that returns a value, so a failed save is only recorded
    // here; the callers stop on an empty name.
    EXPECT_TRUE(document.writeToPath(target, false, nullptr));
    // The save names the picture's file, so the name is taken from the archive just written.
    return firstDataRef(ArchiveValue::dictionary(readThread(target)));
}

} // namespace

TEST_F(PackageReaderTest, APipeInPlaceOfTheDocumentIsRefusedAtOnceByOpeningAndByThePreview)
{
    const QString package = path(QStringLiteral("Piped.tldoc"));
    {
        CCDDocument document;
        ASSERT_TRUE(document.writeToPath(package, false, nullptr));
    }
    // The package was saved properly first, so the pipe is the only thing wrong with it.
    makeFifo(QDir(package).filePath(QStringLiteral("doc.thread")));
    const QString flat = path(QStringLiteral("Flat.tldoc"));
    makeFifo(flat);

    // Pairs the path handed to the reader with the pipe to release should it hang; for the flat
    // document both are the same path.
    for (const auto& [document, pipe] :
        { std::pair { package, QDir(package).filePath(QStringLiteral("doc.thread")) }, std::pair { flat, flat } }) {
        const QString line = QStringLiteral("Document '%1' is not read: It is not a file.").arg(document);
        {
            TestSupport::LogCapture log;
            // Starts as true, so the check below passes only if the call really answered false.
            bool opened = true;
            QString error;
            ASSERT_TRUE(finishesInTime(
                [&] {
                    CCDDocument reader;
                    opened = reader.readFromPath(document, &error);
                },
                { pipe }))
                << "opening waited on the pipe " << pipe.toStdString();
            EXPECT_FALSE(opened);
            EXPECT_TRUE(error.contains(QStringLiteral("It is not a file."))) << error.toStdString();
            EXPECT_TRUE(log.lines().contains(line)) << log.lines().join('\n').toStdString();
        }
        // Runs both ways of asking for previews. Each gets its own log capture, so the count of
        // one below holds for each request by itself.
        for (const bool fromAssistant : { false, true }) {
            TestSupport::LogCapture log;
            QList<CCDDocument::PreviewEntry> previews;
            int index = -1;
            ASSERT_TRUE(finishesInTime(
                [&] { previews = CCDDocument::documentPreviewWithPath(document, false, &index, fromAssistant); },
                { pipe }))
                << "the preview waited on the pipe " << pipe.toStdString();
            EXPECT_TRUE(previews.isEmpty());
            EXPECT_EQ(index, -1);
            EXPECT_TRUE(log.lines().contains(line)) << log.lines().join('\n').toStdString();
            EXPECT_EQ(log.lines().count(line), 1) << "read once";
        }
    }
}

TEST_F(PackageReaderTest, PipesInPlaceOfAPreviewOrAPictureAreLeftOut)
{
    const QString package = path(QStringLiteral("Pictures.tldoc"));
    const QString pictureFile = savePictureDocument(package);
    ASSERT_FALSE(pictureFile.isEmpty());
    const QString previewPipe = QDir(package).filePath(QStringLiteral("Preview/PreviewDElement1.png"));
    // Makes sure the save wrote a preview under this very name; otherwise the pipe would stand
    // where nothing is ever read and the test would prove nothing.
    ASSERT_TRUE(QFileInfo(previewPipe).isFile());
    const QString picturePipe = QDir(package).filePath(pictureFile);
    makeFifo(previewPipe);
    makeFifo(picturePipe);
    const QString pictureLine
        = QStringLiteral("Picture file '%1' is no file of the document package; the picture is left out")
              .arg(pictureFile);

    {
        // The element is drawn instead, without its picture.
        TestSupport::LogCapture log;
        QList<CCDDocument::PreviewEntry> previews;
        // Both pipes are named because the call can meet both: first the stored preview, then,
        // when it draws the element instead, the picture.
        ASSERT_TRUE(
            finishesInTime([&] { previews = CCDDocument::documentPreviewWithPath(package, false, nullptr, true); },
                { previewPipe, picturePipe }));
        ASSERT_EQ(previews.size(), 1);
        EXPECT_FALSE(previews.front().image.isNull());
        EXPECT_TRUE(log.lines().contains(
            QStringLiteral("Preview 'PreviewDElement1.png' is no file of the document package; it is left out")))
            << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().contains(pictureLine)) << log.lines().join('\n').toStdString();
    }
    // A new capture, so the line about the picture must come from this opening and not from the
    // preview above.
    TestSupport::LogCapture log;
    bool opened = false;
    ASSERT_TRUE(finishesInTime(
        [&] {
            CCDDocument document;
            opened = document.readFromPath(package, nullptr);
            // Drawing would read the picture's file.
            CCDDocument::createImageWithftDocument(document.designByIndex(0), 72, false);
        },
        { previewPipe, picturePipe }));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(log.lines().contains(pictureLine)) << log.lines().join('\n').toStdString();
}

TEST_F(PackageReaderTest, AnArchiveThatIsNoUtf8TextIsRefusedAsDamaged)
{
    const QString package = path(QStringLiteral("Encoded.tldoc"));
    {
        CCDDocument document;
        // Accented letters make the encodings differ: É is one byte in Latin-1, but two in UTF-8
        // and in UTF-16.
        document.ftDocumentController()->setPreferredPaperID(CDDString(QStringLiteral("Étiquette café")));
        ASSERT_TRUE(document.writeToPath(package, false, nullptr));
    }
    const QString thread = QDir(package).filePath(QStringLiteral("doc.thread"));
    const QString text = QString::fromUtf8(readFile(thread));
    ASSERT_TRUE(text.contains(QStringLiteral("encoding=\"UTF-8\""))) << text.left(80).toStdString();
    ASSERT_TRUE(text.contains(QStringLiteral("Étiquette café")));
    // Works on a copy of the text and changes only the declared encoding, so that each variant's
    // declaration agrees with its bytes.
    auto declared = [&](const char* encoding) {
        return QString(text).replace(
            QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"%1\"").arg(QLatin1String(encoding)));
    };
    const QByteArray latin1 = declared("ISO-8859-1").toLatin1();
    const QString utf16Text = declared("UTF-16");
    // The byte order mark of little-endian UTF-16. The units appended next are in the machine's
    // own order, so mark and text agree on a little-endian machine.
    QByteArray utf16("\xff\xfe", 2);
    // size() counts 16-bit units, hence twice as many bytes.
    utf16.append(reinterpret_cast<const char*>(utf16Text.utf16()), utf16Text.size() * 2);
    const QByteArray utf16WithoutMark = utf16.mid(2);
    // Well-formed property lists all: the parser alone would take them.
    for (const QByteArray& bytes : { latin1, utf16, utf16WithoutMark }) {
        const ArchiveDictionaryRef root = archiveFromPropertyList(bytes);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->at(QStringLiteral("Preffered Paper ID")).toString(), QStringLiteral("Étiquette café"));
    }

    const QString flat = path(QStringLiteral("Flat.tldoc"));
    const QString damaged = QStringLiteral("It is damaged or is no document of this program.");
    for (const QByteArray& bytes : { latin1, utf16, utf16WithoutMark }) {
        for (const auto& [document, file] : { std::pair { package, thread }, std::pair { flat, flat } }) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
            // Closing writes out what is still buffered, so the reader below finds the whole file.
            out.close();
            const QString line = QStringLiteral("Document '%1' is not read: %2").arg(document, damaged);
            TestSupport::LogCapture log;
            CCDDocument reader;
            QString error;
            EXPECT_FALSE(reader.readFromPath(document, &error)) << document.toStdString();
            EXPECT_TRUE(error.contains(damaged)) << error.toStdString();
            // The last argument asks for a fresh read: the same two paths come back with each
            // encoding, and a remembered result could hide a wrong answer.
            EXPECT_TRUE(CCDDocument::documentPreviewWithPath(document, false, nullptr, true).isEmpty());
            // One line from opening and one from the preview.
            EXPECT_EQ(log.lines().count(line), 2) << log.lines().join('\n').toStdString();
        }
    }
}

TEST_F(PackageReaderTest, LinksOutOfThePackageAreNotFollowed)
{
    const QString package = path(QStringLiteral("Linked.tldoc"));
    const QString pictureFile = savePictureDocument(package);
    ASSERT_FALSE(pictureFile.isEmpty());
    const QDir folder(package);
    const QString outside = path(QStringLiteral("outside"));
    QDir().mkpath(outside);
    const QString thread = folder.filePath(QStringLiteral("doc.thread"));
    const QString preview = folder.filePath(QStringLiteral("Preview/PreviewDElement1.png"));
    const QString picture = folder.filePath(pictureFile);
    // Each file steps out of the package and is replaced by a link to it.
    auto moveOut = [&](const QString& file) {
        // Only the bare file name is kept, so files moved out together must differ in name,
        // whatever folder of the package they come from.
        const QString there = QDir(outside).filePath(QFileInfo(file).fileName());
        // QFile::rename does not overwrite, so a leftover of the same name has to go first.
        QFile::remove(there);
        ASSERT_TRUE(QFile::rename(file, there));
        ASSERT_TRUE(QFile::link(there, file));
    };
    auto moveBack = [&](const QString& file) {
        const QString there = QDir(outside).filePath(QFileInfo(file).fileName());
        // Removes the link itself, not the file it points to, which frees the name for the file to
        // return to.
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::rename(there, file));
    };

    {
        moveOut(thread);
        const QString line
            = QStringLiteral("Document '%1' is not read: It points outside the document package.").arg(package);
        TestSupport::LogCapture log;
        CCDDocument document;
        QString error;
        EXPECT_FALSE(document.readFromPath(package, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("It points outside the document package."))) << error.toStdString();
        EXPECT_TRUE(CCDDocument::documentPreviewWithPath(package, false, nullptr, true).isEmpty());
        EXPECT_EQ(log.lines().count(line), 2) << log.lines().join('\n').toStdString();
        // The blocks share one package, so each puts back what it moved before the next begins.
        moveBack(thread);
    }
    {
        // A link that stays inside the package is followed.
        const QString inner = folder.filePath(QStringLiteral("inner.thread"));
        // The counterpart to the block above: the archive is again reached through a link, so it
        // is the link's target that decides, not the link.
        ASSERT_TRUE(QFile::rename(thread, inner));
        ASSERT_TRUE(QFile::link(inner, thread));
        CCDDocument document;
        EXPECT_TRUE(document.readFromPath(package, nullptr));
        ASSERT_TRUE(QFile::remove(thread));
        ASSERT_TRUE(QFile::rename(inner, thread));
    }
    {
        moveOut(preview);
        moveOut(picture);
        const QString pictureLine
            = QStringLiteral("Picture '%1' points outside the document package; the picture is left out")
                  .arg(pictureFile);
        TestSupport::LogCapture log;
        const auto previews = CCDDocument::documentPreviewWithPath(package, false, nullptr, true);
        ASSERT_EQ(previews.size(), 1) << "drawn instead";
        EXPECT_TRUE(log.lines().contains(
            QStringLiteral("Preview 'PreviewDElement1.png' points outside the document package; it is left out")))
            << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().contains(pictureLine)) << log.lines().join('\n').toStdString();
        CCDDocument document;
        EXPECT_TRUE(document.readFromPath(package, nullptr));
        // The capture spans both calls: one line from drawing the preview, one from opening the
        // document.
        EXPECT_EQ(log.lines().count(pictureLine), 2);
        moveBack(preview);
        moveBack(picture);
    }
    {
        // The package itself reached through a link reads as it is.
        const QString alias = path(QStringLiteral("Alias.tldoc"));
        ASSERT_TRUE(QFile::link(package, alias));
        TestSupport::LogCapture log;
        const auto previews = CCDDocument::documentPreviewWithPath(alias, false, nullptr, true);
        EXPECT_EQ(previews.size(), 1);
        CCDDocument document;
        EXPECT_TRUE(document.readFromPath(alias, nullptr));
        // An empty log shows that neither the archive nor the preview nor the picture was taken to
        // lie outside, although each path runs through the link.
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    }
}

namespace {

// The bytes this process has read so far, as the kernel counts them.
qint64 bytesReadByThisProcess()
{
    // Linux keeps these counters per process. "rchar" adds up what read calls returned, from the
    // page cache too, and covers all threads.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    // Skips the six characters of the label: "rchar: 4096" gives 4096.
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

} // namespace

// An archive that does not begin as a property list is refused after its
// first bytes: a file of zeros as large as a document may be (sparse, so it
// costs no disk) is not read to its end.
TEST_F(PackageReaderTest, AnArchiveThatDoesNotBeginAsAPropertyListIsRefusedAfterItsFirstBytes)
{
    const QString package = path(QStringLiteral("Zeros.tldoc"));
    ASSERT_TRUE(QDir().mkpath(package));
    const QString thread = QDir(package).filePath(QStringLiteral("doc.thread"));
    const QString flat = path(QStringLiteral("Zeros flat.tldoc"));
    const QString damaged = QStringLiteral("It is damaged or is no document of this program.");
    for (const auto& [document, file] : { std::pair { package, thread }, std::pair { flat, flat } }) {
        QFile zeros(file);
        ASSERT_TRUE(zeros.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Growing the file by resize leaves a hole that reads as zeros.
        ASSERT_TRUE(zeros.resize(CCDDocument::maximumDocumentSize));
        zeros.close();
        TestSupport::LogCapture log;
        CCDDocument reader;
        QString error;
        const qint64 before = bytesReadByThisProcess();
        // A count of -1 means the counter is unavailable, and the difference below would mean
        // nothing.
        ASSERT_GE(before, 0);
        EXPECT_FALSE(reader.readFromPath(document, &error));
        // The limit is 16 × 1,048,576 = 16,777,216 bytes. It leaves room for whatever else the
        // process reads meanwhile, the counter file included.
        EXPECT_LT(bytesReadByThisProcess() - before, qint64(16) << 20) << document.toStdString();
        EXPECT_TRUE(error.contains(damaged)) << error.toStdString();
        EXPECT_TRUE(log.lines().contains(QStringLiteral("Document '%1' is not read: %2").arg(document, damaged)))
            << log.lines().join('\n').toStdString();
        QFile::remove(file);
    }

    // First bytes as a property list may begin, and as it may not.
    const struct {
        // A head may be cut short: "<?x", blanks alone and even nothing pass, since further bytes
        // could still complete a property list. It is refused once a byte rules that out, as the
        // "h" in "<html>" does.
        const char* head;
        bool begins;
    } heads[] = { { "<?xml version=\"1.0\"", true }, { "\xEF\xBB\xBF\n  <plist>", true }, { "<!DOCTYPE plist", true },
        { "<!-- a comment -->", true }, { " \r\n\t", true }, { "<?x", true }, { "", true }, { "bplist00", false },
        { "{ key = value; }", false }, { "\n<html>", false }, { "\xff\xfe<\0?\0", false } };
    // A view made from a plain pointer ends at the first zero byte, so the last head is checked as
    // three bytes: FF, FE and "<".
    for (const auto& h : heads)
        EXPECT_EQ(CCDDocumentPackageReader::beginsAsPropertyList(QByteArrayView(h.head)), h.begins) << h.head;
}
