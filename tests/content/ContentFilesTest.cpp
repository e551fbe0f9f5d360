// The generated library's files: the basic shapes (one-page PDFs named by
// the shape lookup, each drawn as the kind its name gives), the masks (grey
// pictures of 1000 × 1000 without alpha, with small thumbnails), and the
// library as a whole (exactly the files the generator recorded; a second
// run over it changes nothing). Checked with pdfinfo, pdftoppm and
// ImageMagick's identify.
#include "ContentLibrary.h"

#include "ShapeLibrary.h"

#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTBoxField.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace ContentLibrary;

namespace {

// The 33 catalog names of the shape lookup and the kinds they stand for.
const std::map<QString, int> kShapeKinds = {
    { "Rectangular Triangle Left", 8 }, { "Rectangular Triangle Right", 9 }, { "Rectangular Triangle Up", 10 },
    { "Rectangular Triangle Down", 11 }, { "Triangle Left", 12 }, { "Triangle Right", 13 }, { "Triangle Up", 14 },
    { "Triangle Down", 15 }, { "Polygon", 16 }, { "Circle", 17 }, { "Diamond", 18 }, { "Pentagon", 19 },
    { "Hexagon", 20 }, { "Octagon", 21 }, { "Rounded Rectangle", 22 }, { "Squashed Rectangle", 23 },
    { "Rectangle", 1 }, { "Cross", 24 }, { "Arrow", 25 }, { "Two-way Arrow", 26 }, { "Donut", 27 },
    { "Trapezoid", 28 }, { "Moon", 29 }, { "5-Point Star", 30 }, { "8-Point Star", 31 }, { "32-Point Star", 32 },
    { "Cloud", 33 }, { "Callout", 34 }, { "Wave", 35 }, { "Horizontal Line", 36 }, { "Vertical Line", 37 },
    { "Left Diagonal Line", 38 }, { "Right Diagonal Line", 39 },
};

// The same names serve the PNG masks and their JPEG thumbnails. The order here does not matter,
// since both lists are sorted before they are compared, but "Vignette" is also singled out by name
// in the corner check.
const QStringList kMaskNames = { "Ellipse", "Rounded Rectangle", "Star", "Heart", "Soft Ellipse", "Soft Rectangle",
    "Vignette", "Brush Edge" };

// A PDF page drawn onto white at one pixel a point.
QImage drawn(const std::shared_ptr<PictureImage>& picture)
{
    // The fixed size and the format without alpha let two drawings be compared pixel by pixel,
    // whatever size the pictures have of their own.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A picture that did not load counts as a blank white page, so a comparison with a real
    // drawing fails by its pixel count instead of crashing.
    if (!picture)
        return image;
    QPainter painter(&image);
    picture->draw(&painter, QRectF(0, 0, 100, 100));
    return image;
}

// Counts the pixels whose red, green and blue differences add up to more than 24. A shift of 8 in
// each channel gives 24 and passes as equal, one of 9 gives 27 and counts. The loops run over a's
// size, so b must be at least as large.
int pixelsDiffering(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 24;
        }
    return n;
}

} // namespace

TEST(ContentShapes, TheShapeFolderHoldsTheLookupsNamesEachOnePageDrawnAsItsKind)
{
    ASSERT_TRUE(hasTool("pdfinfo") && hasTool("pdftoppm")) << "scripts/setup installs poppler-utils";
    const QString folder = path(QStringLiteral("BasicShapes"));
    QStringList expected;
    for (const auto& [name, kind] : kShapeKinds)
        expected << name + QStringLiteral(".pdf");
    // Both sides are in sorted order, so a missing shape and a stray extra file fail alike. The
    // loop below can then rely on each file being there.
    ASSERT_EQ(filesBelow(folder), sorted(expected));

    // One scratch file takes the rendering of each shape in turn and is overwritten by the next.
    QTemporaryDir scratch;
    for (const auto& [name, kind] : kShapeKinds) {
        SCOPED_TRACE(name.toStdString());
        const QString file = QDir(folder).filePath(name + QStringLiteral(".pdf"));
        EXPECT_EQ(int(componentTypeByFileName(file)), kind);
        const QByteArray info = runTool(QStringLiteral("pdfinfo"), { file });
        // The line break belongs to the pattern: without it a count such as 12 would match too.
        EXPECT_TRUE(info.contains("Pages:           1\n")) << info.constData();
        int exit = -1;
        const QString png = scratch.filePath(QStringLiteral("shape"));
        // At 36 dots an inch a point becomes half a pixel, so a page 100 points wide gives 50
        // pixels. With -singlefile the tool adds just ".png" to the given name, without a page
        // number, which is the name read back below.
        runTool(QStringLiteral("pdftoppm"), { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("36"),
                                                QStringLiteral("-singlefile"), file, png },
            &exit);
        // Has to stand before the picture is read: after a failed run the scratch file could still
        // hold the shape before this one.
        ASSERT_EQ(exit, 0);
        const QImage rendered(png + QStringLiteral(".png"));
        ASSERT_FALSE(rendered.isNull());
        int inked = 0;
        // Counts pixels clearly darker than the white page; a blank page would give 0 and fail the
        // check below.
        for (int y = 0; y < rendered.height(); ++y)
            for (int x = 0; x < rendered.width(); ++x)
                inked += qGray(rendered.pixel(x, y)) < 200;
        EXPECT_GT(inked, 20) << "pdftoppm draws the shape";

        // The file is the drawing of the kind its name gives.
        const QImage fresh = drawn(PictureImage::fromPdfData(ShapeLibrary::pdfOfKind(compType(kind))));
        // Both pictures go through the same drawing code, so they should agree almost fully. Fewer
        // than 30 of the 10,000 pixels may differ, while two different kinds are expected to
        // differ in over 500.
        EXPECT_LT(pixelsDiffering(drawn(PictureImage::fromFile(file)), fresh), 30);
    }
    // And no two kinds look alike.
    EXPECT_GT(pixelsDiffering(drawn(PictureImage::fromFile(QDir(folder).filePath("Triangle Up.pdf"))),
                  drawn(PictureImage::fromFile(QDir(folder).filePath("Triangle Down.pdf")))),
        500);
}

TEST(ContentMasks, EightGreyMasksOfAThousandPixelsWithThumbnailsWithinSixtyFour)
{
    ASSERT_TRUE(hasTool("identify")) << "scripts/setup installs imagemagick";
    QStringList pictures, thumbnails;
    for (const QString& name : kMaskNames) {
        pictures << name + QStringLiteral(".png");
        thumbnails << name + QStringLiteral(".jpg");
    }
    ASSERT_EQ(filesBelow(path(QStringLiteral("Masks/Images"))), sorted(pictures));
    // Comparing the whole lists also ties each mask to a thumbnail of the same base name.
    ASSERT_EQ(filesBelow(path(QStringLiteral("Masks/Thumbnails"))), sorted(thumbnails));
    for (const QString& name : kMaskNames) {
        SCOPED_TRACE(name.toStdString());
        const QString mask = path(QStringLiteral("Masks/Images/") + name + QStringLiteral(".png"));
        // One exact text checks format, colour space, width, height, bit depth and the absence of
        // alpha together, so an RGB picture that merely looks grey fails.
        EXPECT_EQ(runTool(QStringLiteral("identify"), { QStringLiteral("-format"), QStringLiteral("%m %[colorspace] %w %h %z %A"), mask }),
            "PNG Gray 1000 1000 8 False");
        const QByteArray thumb = runTool(QStringLiteral("identify"),
            { QStringLiteral("-format"), QStringLiteral("%m %w %h"),
                path(QStringLiteral("Masks/Thumbnails/") + name + QStringLiteral(".jpg")) });
        const QList<QByteArray> parts = thumb.split(' ');
        // Guards the indexing below. If the tool printed nothing, the split gives a single empty
        // part and the test stops here.
        ASSERT_EQ(parts.size(), 3) << thumb.constData();
        EXPECT_EQ(parts[0], "JPEG");
        // The lower bound also catches text that is no number, because toInt gives 0 for it.
        EXPECT_TRUE(parts[1].toInt() > 0 && parts[1].toInt() <= 64 && parts[2].toInt() > 0 && parts[2].toInt() <= 64)
            << thumb.constData();
        // Hidden at the corner, shown in the middle (the vignette only
        // fades there).
        const QImage picture(mask);
        // A soft edge may leave a trace of grey, so the limit is 5 rather than exact black; the
        // vignette gets 60.
        EXPECT_LT(qGray(picture.pixel(2, 2)), name == QLatin1String("Vignette") ? 60 : 5);
        EXPECT_EQ(qGray(picture.pixel(500, 520)), 255);
    }
}

TEST(ContentLibraryFiles, TheLibraryHoldsExactlyTheRecordedFilesAndASecondRunChangesNothing)
{
    // An unreadable list gives an empty text, and the comparison below then fails on the library's
    // files. Skipping empty parts drops the one after a closing line break.
    QStringList recorded = QString::fromUtf8([] {
        QFile list(path(QStringLiteral(".contentgen-files")));
        return list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
    }()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The list and the stamp are files of the library too, but the list does not name them, so
    // they are added by hand.
    recorded << QStringLiteral(".contentgen-files") << QStringLiteral(".contentgen-stamp");
    const QStringList files = filesBelow(root());
    ASSERT_EQ(files, sorted(recorded)) << "every file of the library is one the generator wrote, and all are there";

    std::map<QString, QDateTime> before;
    for (const QString& file : files)
        before[file] = QFileInfo(path(file)).lastModified();
    int exit = -1;
    // Runs on the shared library itself, not on a copy, so the times noted above must be taken
    // first.
    const QByteArray said = runTool(QStringLiteral(TL_CONTENTGEN), { QStringLiteral("--output"), root() }, &exit);
    EXPECT_EQ(exit, 0);
    EXPECT_TRUE(said.contains("is up to date")) << said.constData();
    EXPECT_EQ(filesBelow(root()), files);
    for (const QString& file : files) {
        // The stamp's time is left out of the comparison, so a run may write it again. For the
        // other files a rewrite with equal contents would still show as a newer time.
        if (file != QLatin1String(".contentgen-stamp")) {
            EXPECT_EQ(QFileInfo(path(file)).lastModified(), before[file]) << file.toStdString();
        }
    }
}

TEST(ContentLibraryFiles, ARunAfterAChangeRenewsItsOwnFoldersAndKeepsTheClipArtBesideThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Creates the parent folders first, as opening a file for writing does not make them. True
    // means the file opened and took the full length of the data.
    const auto write = [&](const QString& file, const QByteArray& data) {
        QDir().mkpath(QFileInfo(dir.filePath(file)).path());
        QFile out(dir.filePath(file));
        return out.open(QIODevice::WriteOnly) && out.write(data) == data.size();
    };
    // The clip-art step's library, and a stale run of another generator.
    ASSERT_TRUE(write(QStringLiteral("ClipArt/Images/Cat.pdf"), "%PDF-1.4 cat"));
    ASSERT_TRUE(write(QStringLiteral("ClipArt/English.lproj/clipart.idx"), "index"));
    ASSERT_TRUE(write(QStringLiteral("BasicShapes/Old Shape.pdf"), "%PDF-1.4 old"));
    ASSERT_TRUE(write(QStringLiteral(".contentgen-stamp"), "an older generator"));
    // The old list names the stale shape but not the clip art. That sets the two apart: the listed
    // file has to go, the unlisted ones have to stay.
    ASSERT_TRUE(write(QStringLiteral(".contentgen-files"), "BasicShapes/Old Shape.pdf\n"));

    int exit = -1;
    const QByteArray said = runTool(QStringLiteral(TL_CONTENTGEN), { QStringLiteral("--output"), dir.path() }, &exit);
    ASSERT_EQ(exit, 0) << said.constData();
    EXPECT_FALSE(said.contains("is up to date"));
    // Taking the clip art out of the list leaves what the generator wrote, which can be compared
    // with the shared library.
    QStringList mine = filesBelow(dir.path());
    mine.removeAll(QStringLiteral("ClipArt/Images/Cat.pdf"));
    mine.removeAll(QStringLiteral("ClipArt/English.lproj/clipart.idx"));
    // Stored pictures are named after the process that wrote them.
    const auto list = [](const QStringList& files) {
        // Cuts the process number out, so "/si4711-a" becomes "/si-a" and the names of two
        // separate runs can match.
        return files.join('\n').replace(QRegularExpression(QStringLiteral("/si[0-9]+-")), QStringLiteral("/si-")).toStdString();
    };
    EXPECT_EQ(list(mine), list(filesBelow(root()))) << "the same library as a fresh run, the stale shape gone";
    EXPECT_EQ(filesBelow(dir.filePath(QStringLiteral("ClipArt"))).join(' '),
        QStringLiteral("English.lproj/clipart.idx Images/Cat.pdf"));
    // The names matched above; reading the bytes shows that the file was not replaced by another
    // of the same name.
    QFile cat(dir.filePath(QStringLiteral("ClipArt/Images/Cat.pdf")));
    ASSERT_TRUE(cat.open(QIODevice::ReadOnly));
    EXPECT_EQ(cat.readAll(), QByteArray("%PDF-1.4 cat"));
}
