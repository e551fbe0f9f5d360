// Reading packages and flat files back: what is no plain file of the
// package is never waited on or followed, whether a document is opened
// or only its previews are read.
#include "AppTestSupport.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/model/CFTCDDocument.h"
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

void makeFifo(const QString& path)
{
    QFile::remove(path);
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
    std::thread worker([&] {
        call();
        done.set_value();
    });
    const bool inTime = finished.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        for (const QString& pipe : pipes) {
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
    EXPECT_TRUE(document.writeToPath(target, false, nullptr));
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
    makeFifo(QDir(package).filePath(QStringLiteral("doc.thread")));
    const QString flat = path(QStringLiteral("Flat.tldoc"));
    makeFifo(flat);

    for (const auto& [document, pipe] : { std::pair { package, QDir(package).filePath(QStringLiteral("doc.thread")) },
             std::pair { flat, flat } }) {
        const QString line = QStringLiteral("Document '%1' is not read: It is not a file.").arg(document);
        {
            TestSupport::LogCapture log;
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
        ASSERT_TRUE(finishesInTime(
            [&] { previews = CCDDocument::documentPreviewWithPath(package, false, nullptr, true); },
            { previewPipe, picturePipe }));
        ASSERT_EQ(previews.size(), 1);
        EXPECT_FALSE(previews.front().image.isNull());
        EXPECT_TRUE(log.lines().contains(
            QStringLiteral("Preview 'PreviewDElement1.png' is no file of the document package; it is left out")))
            << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().contains(pictureLine)) << log.lines().join('\n').toStdString();
    }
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
