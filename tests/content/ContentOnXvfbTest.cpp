// The generated library on a virtual display: the program started with the
// side panel on its Smart Shapes shows the library's shapes, the inspector's
// Image pane over a selected picture shows its masks, and the Gallery mode
// button shows its backgrounds' previews; the new-document assistant from
// the Help menu lists the library's templates with the first one's preview,
// and its Finish makes a document of that template.
#include "ContentLibrary.h"

#include "support/ScreenImages.h"

#include "document/CCDDocument.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTPicture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

namespace {

// Pixels of the area for which the test holds.
template <typename Test>
int pixelsWhere(const QImage& image, const QRect& area, Test test)
{
    int n = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += test(QColor(image.pixel(x, y)));
    return n;
}

// The box "WxH+X+Y" the script wrote into the file.
QRect boxFromFile(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> parts = in.readAll().trimmed().replace('x', '+').split('+');
    if (parts.size() != 4)
        return {};
    return QRect(parts[2].toInt(), parts[3].toInt(), parts[0].toInt(), parts[1].toInt());
}

// A document holding one red picture, 80 points square, left of the disc's
// hole.
bool writeRedPictureDocument(const QString& path)
{
    QImage red(240, 240, QImage::Format_ARGB32);
    red.fill(Qt::red);
    CCDDocument document;
    auto* picture = new CFTPicture(CDDPicture(PictureImage::fromBitmap(red)));
    picture->SetOrigin(20, 130);
    picture->SetSize(80, 80);
    document.ftDocument()->AddObject(picture, 0, false, false, 0, nullptr);
    return document.writeToPath(path, true, nullptr);
}

} // namespace

TEST(XvfbTest, TheLibrarysShapesMasksAndBackgroundsShowInTheWindows)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString document = dir.filePath(QStringLiteral("Masks.tldoc"));
    ASSERT_TRUE(writeRedPictureDocument(document));
    QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());
    ASSERT_TRUE(writeProgramSettings(dir.path(),
        "FTAssistantStart=false\nFTImportMediaItemId=clipart\nFTClipartViewItemId=smart shapes\n"
        "FTDesignViewItemId=backgrounds\nFTPropertiesSelectedSheet=3\nFTPropertiesWindowVisible=false\n"
        "FTColorPanelVisible=false\nFTFontPanelVisible=false\n"
        "FTSharedContentLibraryPath="
            + ContentLibrary::root().toUtf8() + "\n"));
    const ScreenRun run = runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_CONTENT_TEST_DIR "/content-library-on-xvfb.sh"),
        { QStringLiteral(TL_TESSALINE), document, dir.path() }, environment, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    const auto picture = [&](const char* name) { return QImage(dir.filePath(QString::fromLatin1(name))); };
    const QImage shapes = picture("shapes.png"), masks = picture("masks.png"), masked = picture("masked.png"),
                 gallery = picture("gallery.png");
    ASSERT_FALSE(shapes.isNull() || masks.isNull() || masked.isNull() || gallery.isNull()) << run.log.toStdString();
    const QRect star = boxFromFile(dir.filePath(QStringLiteral("star.txt")));
    const QRect red = boxFromFile(dir.filePath(QStringLiteral("box.txt")));
    ASSERT_GE(star.width(), 8) << "no clip-art mode button drawn\n" << run.log.toStdString();
    ASSERT_GE(red.width(), 60) << "the picture is not drawn\n" << run.log.toStdString();

    // The side panel: the column left of the canvas, below the toolbar.
    const QRect panel(0, star.bottom() + 20, red.left() - 100, shapes.height() - star.bottom() - 40);
    const auto shapeBlue = [](const QColor& c) {
        return std::abs(c.red() - 128) + std::abs(c.green() - 179) + std::abs(c.blue() - 214) < 30;
    };
    const auto orange = [](const QColor& c) { return c.red() > 200 && c.green() > 90 && c.green() < 190 && c.blue() < 150; };
    EXPECT_GT(pixelsWhere(shapes, panel, shapeBlue), 20000) << "the Smart Shapes are drawn in the panel";
    EXPECT_EQ(pixelsWhere(shapes, panel, orange), 0);
    // The gallery shows the backgrounds' previews (the sunset's and polka
    // dots' orange), the shapes gone.
    EXPECT_GT(pixelsWhere(gallery, panel, orange), 1000) << "the backgrounds' previews are drawn in the gallery";
    EXPECT_LT(pixelsWhere(gallery, panel, shapeBlue), 500);

    // The Image pane shows the masks: black and white thumbnails, six in
    // view.
    const QRect inspector = windowGeometry(dir.filePath(QStringLiteral("panel.txt")));
    const QRect maskArea = boxFromFile(dir.filePath(QStringLiteral("masks.txt"))).translated(inspector.topLeft());
    ASSERT_GE(maskArea.width(), 150) << run.log.toStdString();
    ASSERT_GE(maskArea.height(), 100) << run.log.toStdString();
    const auto black = [](const QColor& c) { return c.value() < 25; };
    const auto white = [](const QColor& c) { return c.value() > 230 && c.saturation() < 20; };
    EXPECT_GT(pixelsWhere(masks, maskArea, black), 2000);
    EXPECT_GT(pixelsWhere(masks, maskArea, white), 5000);

    // The ellipse masked the picture: its corners turned to the disc's
    // white, its middle is still red.
    const auto pureRed = [](const QColor& c) { return c.red() > 240 && c.green() < 30 && c.blue() < 30; };
    const QRect inner = red.adjusted(4, 4, -4, -4);
    for (const QPoint corner : { inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight() }) {
        EXPECT_TRUE(pureRed(QColor(shapes.pixel(corner))));
        EXPECT_FALSE(pureRed(QColor(masked.pixel(corner)))) << corner.x() << "," << corner.y();
    }
    EXPECT_TRUE(pureRed(QColor(masked.pixel(red.center()))));
    const double share = double(pixelsWhere(masked, red, pureRed)) / double(pixelsWhere(shapes, red, pureRed));
    EXPECT_NEAR(share, 3.14159 / 4, 0.08) << "the ellipse's share of the square";
}

TEST(XvfbTest, TheAssistantFromTheHelpMenuShowsTheLibrarysMusicTemplateAndMakesItsDocument)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeProgramSettings(dir.path(),
        "FTAssistantStart=false\nFTSharedContentLibraryPath=" + ContentLibrary::root().toUtf8() + "\n"));
    const ScreenRun run = runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_CONTENT_TEST_DIR "/assistant-library-on-xvfb.sh"), { QStringLiteral(TL_TESSALINE), dir.path() },
        virtualDisplayEnvironment(dir.path()), dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    const QImage assistant(dir.filePath(QStringLiteral("assistant.png")));
    const QImage document(dir.filePath(QStringLiteral("document.png")));
    ASSERT_FALSE(assistant.isNull() || document.isNull()) << run.log.toStdString();

    // The music template's disc label: its teal ground, darkening outward
    // (green and blue alike, unlike the selection's blue).
    const auto teal = [](const QColor& c) {
        return c.green() - c.red() > 30 && c.blue() - c.red() > 25 && c.red() < 90 && std::abs(c.blue() - c.green()) < 25;
    };
    const int w = assistant.width();
    const int h = assistant.height();
    // The left third: the category pop-up over the template table, "All"
    // with "Music Album" first and chosen (the selection's blue bar); the
    // rest: the chosen template's preview above its page strip.
    const QRect table(0, h * 15 / 100, w / 3, h * 70 / 100);
    const QRect preview(w / 3, 0, w - w / 3, h * 85 / 100);
    const auto selection = [](const QColor& c) { return c.blue() > 150 && c.red() < 110 && c.blue() - c.red() > 80; };
    EXPECT_GT(pixelsWhere(assistant, table, selection), 2000) << "the chosen template's row";
    EXPECT_EQ(pixelsWhere(assistant, table, teal), 0);
    EXPECT_GT(pixelsWhere(assistant, preview, teal), 40000) << "the disc label's preview, drawn large";
    // The page strip's three cells, drawn dark on the light ground.
    const QRect strip(w / 3, h * 86 / 100, w - w / 3, h * 6 / 100);
    EXPECT_GT(pixelsWhere(assistant, strip, [](const QColor& c) { return c.value() < 120; }), 30);

    EXPECT_GT(pixelsWhere(document, document.rect(), teal), 40000) << "the new document shows the template's disc";
}
