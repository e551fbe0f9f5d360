#include "CatalogFolders.h"
#include "canvas/CCDDocView.h"
#include "canvas/CCDropProperties.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "platform/CommandRouter.h"

#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// In the canvas's place: records the catalog commands it is sent, with the
// reference of the sender's selected cell; answers the drop interface
// when asked to.
class CanvasStandIn : public CommandResponder, public CCDropProperties {
public:
    explicit CanvasStandIn(bool dropProperties)
        : mDropProperties(dropProperties)
    {
        CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, this);
    }
    ~CanvasStandIn() override { CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, nullptr); }

    bool takesCommand(const QString& id) const override
    {
        return id == CCDPictCatalog::replaceImageCommand || id == CCDPictCatalog::replaceBasicShapeCommand;
    }
    // The reference is copied when the command arrives, because the selection may change
    // afterwards. A sender that is no catalog, or one without a selected cell, is recorded with an
    // empty reference.
    void performCommand(const QString& id, QObject* sender) override
    {
        auto* catalog = qobject_cast<CCDPictCatalog*>(sender);
        received.push_back({ id, catalog, catalog && catalog->selectedCell() ? catalog->selectedCell()->imageRef() : QString() });
    }
    CFTComponent* getDefComponent() const override { return nullptr; }
    // The same size for every component type, and different from the 50 × 30 of the test's PDF, so
    // a drag shows which of the two it used.
    QSizeF getComponentSizeByComponentType(compType) const override { return QSizeF(120, 80); }
    // Acts as a canvas at double scale, which makes the conversion visible in the size of the drag
    // image.
    double getPointAfterConvertation(double length) const override { return 2 * length; }

    struct Received {
        QString id;
        CCDPictCatalog* sender;
        QString reference;
    };
    std::vector<Received> received;

private:
    bool mDropProperties;
};

// A stand-in that offers only the commands.
class CommandsOnly : public CommandResponder {
public:
    CommandsOnly() { CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, this); }
    ~CommandsOnly() override { CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, nullptr); }
    // Fills the canvas slot without implementing CCDropProperties, so a drag finds a responder but
    // no drop sizes to ask for.
    bool takesCommand(const QString&) const override { return false; }
    void performCommand(const QString&, QObject*) override { }
};

// Waits up to 30 seconds and returns standard output only. A program that cannot start gives an
// empty string, so the failure appears in the caller's checks on the text.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Turns an index into row and column with the catalog's current column count: at three columns,
// index 3 is row 1, column 0. The result is therefore valid only until the layout changes.
QPoint centreOf(const CCDPictCatalog& catalog, int index)
{
    return catalog.cellFrameAtRow(index / catalog.numberOfColumns(), index % catalog.numberOfColumns()).center().toPoint();
}

} // namespace

TEST(PictCatalogClick, AClickSelectsTheCellAndSendsTheActionWithTheCatalogAsSender)
{
    CatalogFolders folders;
    for (const char* name : { "a.png", "b.png", "c.png" })
        CatalogFolders::png(QDir(folders.clipArt()).filePath(QString::fromLatin1(name)), 10, 10);
    // Has to be in the slot before the click, or the command would have no receiver to record it.
    CanvasStandIn canvas(false);
    CCDPictCatalog catalog;
    catalog.setAction(CCDPictCatalog::replaceImageCommand);
    catalog.changeBySearch({ { "a.png", {}, nullptr }, { "b.png", {}, nullptr }, { "c.png", {}, nullptr } }, folders.clipArt());
    // Renders the catalog without showing a window, so the cells are laid out and drawn before the
    // click.
    catalog.grab();
    QTest::mouseClick(&catalog, Qt::LeftButton, {}, centreOf(catalog, 1));
    ASSERT_EQ(canvas.received.size(), 1u);
    EXPECT_EQ(canvas.received[0].id, QStringLiteral("replaceImage:"));
    EXPECT_EQ(canvas.received[0].sender, &catalog);
    EXPECT_EQ(canvas.received[0].reference, QStringLiteral("b.png"));
    EXPECT_EQ(catalog.selectedIndex(), 1);
    // The highlight belongs to the pressed mouse button and is gone after the release; the
    // selection stays.
    EXPECT_FALSE(catalog.cellAtIndex(1)->isHighlighted());

    // The empty last cell, a margin and a placeholder do nothing.
    QTest::mouseClick(&catalog, Qt::LeftButton, {}, centreOf(catalog, 3));
    QTest::mouseClick(&catalog, Qt::LeftButton, {}, QPoint(1, 1));
    catalog.cellAtIndex(2)->setImageReference(QStringLiteral("loading"));
    catalog.grab();
    QTest::mouseClick(&catalog, Qt::LeftButton, {}, centreOf(catalog, 2));
    // Ignored clicks neither send a command nor clear the selection, which is still on b.png.
    EXPECT_EQ(canvas.received.size(), 1u);
    EXPECT_EQ(catalog.selectedIndex(), 1);

    // The action is looked up at each click, so a new one takes effect without refilling the
    // catalog.
    catalog.setAction(CCDPictCatalog::replaceBasicShapeCommand);
    QTest::mouseClick(&catalog, Qt::LeftButton, {}, centreOf(catalog, 0));
    ASSERT_EQ(canvas.received.size(), 2u);
    EXPECT_EQ(canvas.received[1].id, QStringLiteral("replaceBasicShape:"));
    EXPECT_EQ(canvas.received[1].reference, QStringLiteral("a.png"));
}

TEST(PictCatalogDrag, ABasicShapeDragsAsOneShapesArchiveBeforeItsPdf)
{
    const QString plistutil = QStandardPaths::findExecutable(QStringLiteral("plistutil"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // A missing tool fails the test instead of skipping it, since nothing else here reads the two
    // formats.
    ASSERT_FALSE(plistutil.isEmpty()) << "plistutil is missing (scripts/setup installs libplist-utils)";
    ASSERT_FALSE(pdfinfo.isEmpty()) << "pdfinfo is missing (scripts/setup installs poppler-utils)";
    CatalogFolders folders;
    CatalogFolders::pdf(QDir(folders.shapes()).filePath("Rounded Rectangle.pdf"), 50, 30, Qt::black);
    struct Case {
        bool canvas;
        QSizeF size;
        QSize dragImage;
    };
    // Without drop sizes the shape keeps its own 50 × 30 and the image is 2 larger each way. With
    // them it is 120 × 80 at double scale: 2 × (120 + 2) = 244 and 2 × (80 + 2) = 164.
    for (const Case& c : { Case { false, QSizeF(50, 30), QSize(52, 32) }, Case { true, QSizeF(120, 80), QSize(244, 164) } }) {
        // Just one of the two is created per round. Both are declared before the catalog, so they
        // outlive it, and they free the slot at the end of the round.
        std::optional<CanvasStandIn> canvas;
        std::optional<CommandsOnly> commands;
        if (c.canvas)
            canvas.emplace(true);
        else
            commands.emplace();
        CCDPictCatalog catalog;
        catalog.changeBySearch({ { "Rounded Rectangle.pdf", QString(), nullptr } }, folders.shapes());
        catalog.grab();
        QImage dragImage;
        std::unique_ptr<QMimeData> data = catalog.dragPayload(*catalog.cellAtIndex(0), &dragImage);
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->formats().size(), 2);
        EXPECT_EQ(data->formats()[0], CCDDocView::productDocumentMimeType);
        EXPECT_EQ(data->formats()[1], CCDDocView::pdfMimeType);
        EXPECT_EQ(dragImage.size(), c.dragImage) << c.canvas;

        QTemporaryDir dir;
        const QString plist = dir.filePath(QStringLiteral("shape.plist"));
        PictureTestImages::writeFile(plist, data->data(CCDDocView::productDocumentMimeType));
        // The archive is binary, so it is converted to XML to be searched as text.
        const QString xml = run(plistutil, { QStringLiteral("-i"), plist, QStringLiteral("-f"), QStringLiteral("xml") });
        EXPECT_TRUE(xml.contains(QStringLiteral("<key>Components</key>")));
        EXPECT_EQ(xml.count(QStringLiteral("<key>Component Type</key>")), 1);
        EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<key>Component Type</key>\\s*<string>22</string>"))))
            << xml.toStdString();

        const QString pdf = dir.filePath(QStringLiteral("shape.pdf"));
        PictureTestImages::writeFile(pdf, data->data(CCDDocView::pdfMimeType));
        const QString info = run(pdfinfo, { pdf });
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info.toStdString();
        const QRegularExpressionMatch size
            = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        // The page follows the drop size if there is one, else the size of the file. The tolerance
        // of 2.5 leaves room for a page 2 points larger than the shape, as the drag image is.
        EXPECT_NEAR(size.captured(1).toDouble(), c.size.width(), 2.5) << c.canvas;
        EXPECT_NEAR(size.captured(2).toDouble(), c.size.height(), 2.5) << c.canvas;
    }
}

TEST(PictCatalogDrag, OtherPicturesDragAsPdfOrTiffThenTheirName)
{
    CatalogFolders folders;
    CatalogFolders::pdf(QDir(folders.clipArt()).filePath("vector.pdf"), 100, 50, Qt::blue);
    CatalogFolders::png(QDir(folders.clipArt()).filePath("thumbed.png"), 300, 300, Qt::red);
    // Shares only its base name with thumbed.png. Size and colour differ, so the checks can tell
    // which of the two files was dragged.
    CatalogFolders::jpeg(QDir(folders.thumbnails()).filePath("thumbed.jpg"), 60, 40, Qt::green);
    const QString photo = CatalogFolders::png(QDir(folders.user()).filePath("photo.png"), 400, 200, Qt::yellow);
    CommandsOnly commands;

    CCDPictCatalog clipArt;
    clipArt.changeBySearch({ { "vector.pdf", {}, nullptr }, { "thumbed.png", {}, nullptr } }, folders.clipArt());
    clipArt.grab();
    QImage image;
    std::unique_ptr<QMimeData> vector = clipArt.dragPayload(*clipArt.cellAtIndex(0), &image);
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(vector->formats(), (QStringList { CCDDocView::pdfMimeType, CCDPictCatalog::namedImageMimeType }));
    EXPECT_TRUE(vector->data(CCDDocView::pdfMimeType).startsWith("%PDF"));
    // A PDF travels under its file name with a prefix, while the picture with a thumbnail below
    // goes by its plain name.
    EXPECT_EQ(QString::fromUtf8(vector->data(CCDPictCatalog::namedImageMimeType)), QStringLiteral("FULLSIZE_vector.pdf"));
    // The picture is scaled to fit and keeps its 2:1 shape: 100 × 50 is enlarged to 196 × 98, and
    // the 400 × 200 photo below is reduced to the same size.
    EXPECT_EQ(image.size(), QSize(196, 98));

    // A clip-art thumbnail: its TIFF, its name, the cell's picture size.
    std::unique_ptr<QMimeData> thumbed = clipArt.dragPayload(*clipArt.cellAtIndex(1), &image);
    ASSERT_NE(thumbed, nullptr);
    EXPECT_EQ(thumbed->formats(), (QStringList { CCDDocView::tiffMimeType, CCDPictCatalog::namedImageMimeType }));
    // The data is the 60 × 40 thumbnail and not the 300 × 300 original; the name sent along is
    // still that of the original.
    EXPECT_EQ(QImage::fromData(thumbed->data(CCDDocView::tiffMimeType)).size(), QSize(60, 40));
    EXPECT_EQ(QString::fromUtf8(thumbed->data(CCDPictCatalog::namedImageMimeType)), QStringLiteral("thumbed.png"));
    EXPECT_EQ(image.size(), QSize(60, 40));
    // Half opacity.
    EXPECT_NEAR(qAlpha(image.pixel(30, 20)), 128, 2);

    // A user-folder file: the file behind the custom thumbnail.
    CCDPictCatalog user;
    user.changeBySearch({ { "photo.png", {}, nullptr } }, folders.user());
    user.grab();
    std::unique_ptr<QMimeData> file = user.dragPayload(*user.cellAtIndex(0), &image);
    ASSERT_NE(file, nullptr);
    // Full size, although the drag image is only 196 × 98: for a user file the data comes from the
    // file itself.
    EXPECT_EQ(QImage::fromData(file->data(CCDDocView::tiffMimeType)).size(), QSize(400, 200));
    // A picture outside the clip-art folder is named by the file prefix and its full path.
    EXPECT_EQ(QString::fromUtf8(file->data(CCDPictCatalog::namedImageMimeType)), PictureNames::filePrefix + photo);
    EXPECT_EQ(image.size(), QSize(196, 98));

    // Without loading by reference no name goes along.
    user.setLoadByReference(false);
    // Filled and drawn again after the switch, so the payload comes from cells made under the new
    // setting.
    user.changeBySearch({ { "photo.png", {}, nullptr } }, folders.user());
    user.grab();
    file = user.dragPayload(*user.cellAtIndex(0), &image);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->formats(), QStringList { CCDDocView::tiffMimeType });

    // Empty cells and placeholders give nothing to drag.
    user.cellAtIndex(0)->setImageReference(QString());
    // Null is a normal answer, so a caller has to check it before starting a drag. The image
    // argument may be left out.
    EXPECT_EQ(user.dragPayload(*user.cellAtIndex(0)), nullptr);
}

TEST(PictCatalogImages, ArtworkRecordsOfFilesAndClipArtButNotOfWebCells)
{
    CatalogFolders folders;
    const QString photo = CatalogFolders::png(QDir(folders.user()).filePath("photo.png"), 10, 10);
    CatalogFolders::png(QDir(folders.clipArt()).filePath("art.png"), 10, 10);
    CCDPictCatalog catalog;
    catalog.changeBySearch({ { "photo.png", {}, nullptr } }, folders.user());
    QList<QVariantMap> records = catalog.getImages();
    ASSERT_EQ(records.size(), 1);
    // With no separate thumbnail, both paths name the file itself.
    EXPECT_EQ(records[0].value(QStringLiteral("Thumb Path")).toString(), photo);
    EXPECT_EQ(records[0].value(QStringLiteral("Image Path")).toString(), photo);

    catalog.changeBySearch({ { "art.png", {}, nullptr } }, folders.clipArt());
    // Cell 1 is the empty one that follows the single picture. It now holds a web placeholder,
    // built from a picture address and a page address, and the record count below must stay at 1.
    catalog.cellAtIndex(1)->setImageReference(PictureNames::placeholderName(QStringLiteral("http://a/b.jpg"), QStringLiteral("http://a")));
    records = catalog.getImages();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].value(QStringLiteral("Image Path")).toString(), QDir(folders.clipArt()).filePath("art.png"));
}
