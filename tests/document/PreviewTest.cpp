// Previews of design elements: drawn elements, LightScribe label rings,
// the print sheet's cell pictures, and the previews read from packages.
#include "AppTestProject.h"
#include "AppTestSupport.h"
#include "document/CCDDocument.h"
#include "formats/CCDDesignElementFormat.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTComponent.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <cmath>

namespace {

using PreviewTest = AppTest;

const CDDColor kRed(1, 0, 0, 1);

// The painted columns of the row (alpha above half).
int paintedWidth(const QImage& image, int row)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, row)) > 128) {
            if (first < 0)
                first = x;
            last = x;
        }
    return first < 0 ? 0 : last - first + 1;
}

bool isRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60 && qAlpha(p) > 200;
}

} // namespace

TEST_F(PreviewTest, DiscPreviewSizesBackgroundAndOutlineStroke)
{
    CFTCDDocument disc;
    disc.setDocumentSize(120, 120);
    disc.setInnerDiameter(37);
    disc.setColor(kRed);
    const QImage at72 = CCDDocument::createImageWithftDocument(&disc, 72, false);
    EXPECT_EQ(at72.size(), QSize(120, 120));
    EXPECT_TRUE(isRed(at72.pixel(60, 20)));
    EXPECT_EQ(qAlpha(at72.pixel(60, 60)), 0) << "the hole";
    EXPECT_EQ(qAlpha(at72.pixel(2, 2)), 0) << "outside the disc";

    const QImage at144 = CCDDocument::createImageWithftDocument(&disc, 144, false);
    EXPECT_EQ(at144.size(), QSize(240, 240));
    // The grey outline stroke: 2 pixels across the edge, half of it inside.
    const QRgb edge = at144.pixel(0, 120);
    EXPECT_GT(qAlpha(edge), 100);
    EXPECT_FALSE(isRed(edge));
    EXPECT_TRUE(isRed(at144.pixel(4, 120)));

    // A collage shows the components only.
    disc.AddObject(new CFTBoxField(10, 50, 10, 10, nullptr), 0, false, false, 0, nullptr);
    const QImage collage = CCDDocument::createImageWithftDocument(&disc, 72, true);
    EXPECT_EQ(qAlpha(collage.pixel(60, 20)), 0);
}

TEST_F(PreviewTest, ContentLabelRingOverTheGreySurface)
{
    CFTCDDocument label;
    label.setDocumentType(documentType(26));
    label.setDocumentSize(240, 240);
    label.setColor(kRed);
    const QImage image = CCDDocument::createImageWithftDocument(&label, 72, false);
    ASSERT_EQ(image.size(), QSize(240, 240));
    // c = 207: the ring runs from radius 71.008 (hole 142.01575) to 103.5.
    EXPECT_TRUE(isRed(image.pixel(120 + 90, 120)));
    EXPECT_TRUE(isRed(image.pixel(120, 120 - 75)));
    EXPECT_FALSE(isRed(image.pixel(120 + 110, 120)));
    EXPECT_FALSE(isRed(image.pixel(120 + 60, 120)));
    // Under the hole the grey surface (white 0.2 at 0.7) shows.
    const QRgb hole = image.pixel(120 + 50, 120);
    EXPECT_NEAR(qAlpha(hole), 178, 3);
    EXPECT_NEAR(qRed(hole), 36, 3);

    // The collage keeps the grey disc, but not the ring fill.
    const QImage collage = CCDDocument::createImageWithftDocument(&label, 72, true);
    EXPECT_NEAR(qAlpha(collage.pixel(120 + 50, 120)), 178, 3);
    EXPECT_FALSE(isRed(collage.pixel(120 + 90, 120)));
}

TEST_F(PreviewTest, SheetCellPreviewScale)
{
    struct Case {
        double w, h;
        double painted; // outline width in the 200 × 100 frame
    };
    // Small elements: k = 100 / 335; large ones fit the frame (k = 0.5).
    for (const Case& c : { Case { 100, 50, 0.9 * 100.0 / 335.0 * 100 }, Case { 400, 200, 0.9 * 0.5 * 400 } }) {
        CFTCDDocument element;
        element.setDocumentSize(c.w, c.h);
        element.setColor(kRed);
        const QImage image = CCDDocument::createPreviewImageWithftDocument(&element, NSMakeSize(200, 100));
        ASSERT_EQ(image.size(), QSize(200, 100));
        int widest = 0;
        for (int y = 0; y < 100; ++y) {
            int red = 0;
            for (int x = 0; x < 200; ++x)
                red += isRed(image.pixel(x, y));
            widest = std::max(widest, red);
        }
        EXPECT_NEAR(widest, c.painted, 3.5) << c.w;
        EXPECT_GT(paintedWidth(image, 50), 0);
    }
}

TEST_F(PreviewTest, SavedPackagesCarryRealPreviewsAndReadThemBack)
{
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    document.ftDocument()->setColor(kRed);
    const QString package = path(QStringLiteral("Red.tldoc"));
    ASSERT_TRUE(document.writeToPath(package, false, nullptr));
    const QString png = QDir(package).filePath(QStringLiteral("Preview/PreviewDElement1.png"));
    const QImage stored(png);
    ASSERT_EQ(stored.size(), QSize(120, 120));
    EXPECT_TRUE(isRed(stored.pixel(60, 20)));
    EXPECT_EQ(qAlpha(stored.pixel(1, 1)), 0);

    // The stored picture is what is shown: replace it with a marker.
    QImage marker(7, 5, QImage::Format_ARGB32);
    marker.fill(Qt::green);
    ASSERT_TRUE(marker.save(png));
    int index = -1;
    const auto previews = CCDDocument::documentPreviewWithPath(package, false, &index, false);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].image.size(), QSize(7, 5));
    EXPECT_EQ(previews[0].documentType, int(document.ftDocument()->getDocumentType()));
    EXPECT_EQ(index, 0);
    // Cached for the run: the same image again, even after a new save.
    ASSERT_TRUE(document.writeToPath(package, false, nullptr));
    const auto again = CCDDocument::documentPreviewWithPath(package, false, nullptr, false);
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].image.cacheKey(), previews[0].image.cacheKey());
    // The assistant always reads afresh.
    const auto fresh = CCDDocument::documentPreviewWithPath(package, false, nullptr, true);
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_EQ(fresh[0].image.size(), QSize(120, 120));

    EXPECT_TRUE(
        CCDDocument::documentPreviewWithPath(path(QStringLiteral("none.tldoc")), false, nullptr, false).isEmpty());
}

TEST_F(PreviewTest, FlatFileElementsAreDrawn)
{
    UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), true);
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    document.addDesignElement(new CFTCDDocument());
    document.designByIndex(1)->setDocumentSize(200, 100);
    document.designByIndex(1)->setColor(kRed);
    const QString flat = path(QStringLiteral("Flat.tldoc"));
    ASSERT_TRUE(document.writeToPath(flat, false, nullptr));
    const auto previews = CCDDocument::documentPreviewWithPath(flat, false, nullptr, true);
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(previews[0].image.size(), QSize(120, 120));
    EXPECT_EQ(previews[1].image.size(), QSize(200, 100));

    QFile junk(path(QStringLiteral("junk.tldoc")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("\xff\xfe not a document");
    junk.close();
    EXPECT_TRUE(CCDDocument::documentPreviewWithPath(junk.fileName(), false, nullptr, false).isEmpty());
}

TEST_F(PreviewTest, FoldLinesAreDashedAndLeftOutOfCollages)
{
    CFTCDDocument cover;
    cover.setDocumentSize(200, 100);
    cover.setInnerDiameter(0);
    cover.setColor(kRed);
    cover.SetFoldLines({ _foldLine { 0.5, 1, 1, 0 } });
    cover.CalculateFoldLinesCoordinates();
    ASSERT_FALSE(cover.GetFoldLinesCoordinates().empty());
    const _foldLineCoordinates fold = cover.GetFoldLinesCoordinates().front();
    ASSERT_EQ(fold.x1, fold.x2);
    const int x = int(fold.x1);
    const QImage image = CCDDocument::createImageWithftDocument(&cover, 72, false);
    // Black at 0.5 over the red ground (dashed both ways along the closed
    // path, so the dashes of the way back fill the gaps).
    auto shaded = [&](int y) { return qRed(image.pixel(x, y)) < 235 || qRed(image.pixel(x - 1, y)) < 235; };
    const int y0 = int(std::min(fold.y1, fold.y2));
    EXPECT_TRUE(shaded(y0 + 3));
    EXPECT_TRUE(shaded(y0 + 13));
    EXPECT_TRUE(isRed(image.pixel(x + 20, 50)));
    const QImage collage = CCDDocument::createImageWithftDocument(&cover, 72, true);
    EXPECT_EQ(qAlpha(collage.pixel(x, y0 + 3)), 0);
}

// Stored element sizes that rendering cannot take give the element the
// default size of its kind, with a log line; the sizes it can take stay.
TEST_F(PreviewTest, StoredElementSizesBeyondWhatCanBeDrawnGiveTheKindsDefaultSize)
{
    CCDDocument made;
    made.ftDocument()->setDocumentSize(200, 100);
    const QString stored = QString::fromUtf8(made.documentDataForComponents(nullptr));
    const QRegularExpression width(QStringLiteral("(<key>Card Width</key>\\s*<string>)[^<]*(</string>)"));
    ASSERT_TRUE(stored.contains(width)) << stored.toStdString();
    const int type = int(made.ftDocument()->getDocumentType());
    const auto format = CCDDesignElementFormat::designElementFormat(type);
    const QSizeF kindDefault = format ? QSizeF(format->getWidth(), format->getHeight()) : QSizeF(120, 120);

    const struct {
        const char* text;
        bool kept;
    } cases[] = { { "nan", false }, { "inf", false }, { "-inf", false }, { "0", false }, { "-40", false },
        { "14400", true }, { "14401", false }, { "30000", false }, { "1e308", false } };
    for (const auto& c : cases) {
        QString text = stored;
        text.replace(width, QStringLiteral("\\1%1\\2").arg(QLatin1String(c.text)));
        TestSupport::LogCapture log;
        CCDDocument read;
        ASSERT_TRUE(read.loadDataRepresentation(text.toUtf8(), CCDDocument::documentTypeName)) << c.text;
        const CFTCDDocument* element = read.designByIndex(0);
        const QSizeF size(element->getDocumentSizeX(), element->getDocumentSizeY());
        const bool logged = log.lines().filter(QStringLiteral("Design element 1 has the size")).size() == 1;
        if (c.kept) {
            EXPECT_EQ(size, QSizeF(QString::fromLatin1(c.text).toDouble(), 100)) << c.text;
            EXPECT_FALSE(logged) << c.text;
        } else {
            EXPECT_EQ(size, kindDefault) << c.text;
            EXPECT_TRUE(logged) << c.text << "\n" << log.lines().join('\n').toStdString();
        }
    }
}

// However large the element, its preview is at most 2048 pixels on its
// longer side, drawn scaled down.
TEST_F(PreviewTest, PreviewsOfLargeElementsAreScaledDownToTheLargestSide)
{
    CFTCDDocument large;
    large.setDocumentSize(14400, 7200);
    large.setInnerDiameter(0);
    large.setColor(kRed);
    const QImage image = CCDDocument::createImageWithftDocument(&large, 72, false);
    EXPECT_EQ(image.size(), QSize(2048, 1024));
    EXPECT_TRUE(isRed(image.pixel(1024, 200)));
    EXPECT_EQ(CCDDocument::createImageWithftDocument(&large, 300, false).size(), QSize(2048, 1024));

    // A stored 30000-point element is read at its kind's size and drawn small.
    UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), true);
    CCDDocument document;
    document.ftDocument()->setDocumentSize(30000, 30000);
    const QString flat = path(QStringLiteral("Huge.tldoc"));
    ASSERT_TRUE(document.writeToPath(flat, false, nullptr));
    const auto previews = CCDDocument::documentPreviewWithPath(flat, false, nullptr, true);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_LE(std::max(previews[0].image.width(), previews[0].image.height()), 2048);
}

namespace {

int gDrawnPreviews = 0;
QImage countingRenderer(CFTCDDocument* element, double resolution, bool forCollage)
{
    ++gDrawnPreviews;
    return CCDDocument::renderPreviewImage(element, resolution, forCollage);
}

// The bytes of the package's "doc.thread" and of its previews, in order.
QList<QByteArray> packageBytes(const QString& package, int elements)
{
    QList<QByteArray> bytes { readFile(QDir(package).filePath(QStringLiteral("doc.thread"))) };
    for (int i = 1; i <= elements; ++i)
        bytes.append(readFile(QDir(package).filePath(QStringLiteral("Preview/PreviewDElement%1.png").arg(i))));
    return bytes;
}

} // namespace

// A save takes the preview of an element stored exactly as at the last
// save from that save and draws only the changed elements anew; what it
// writes is byte for byte what a fresh document writes.
TEST_F(PreviewTest, SavesDrawOnlyThePreviewsOfChangedElements)
{
    CCDDocument::setPreviewRenderer(countingRenderer);
    gDrawnPreviews = 0;
    auto document = makeProjectDocument(3, 4);
    const QString package = path(QStringLiteral("P.tldoc"));
    ASSERT_TRUE(document->writeToPath(package, false, nullptr));
    EXPECT_EQ(gDrawnPreviews, 3);
    const QList<QByteArray> first = packageBytes(package, 3);
    for (const QByteArray& b : first)
        ASSERT_FALSE(b.isEmpty());

    ASSERT_TRUE(document->writeToPath(package, false, nullptr));
    EXPECT_EQ(gDrawnPreviews, 3);
    EXPECT_EQ(packageBytes(package, 3), first);

    CFTComponent* moved = document->designByIndex(1)->GetComponents(0, false, false, 0).front();
    moved->SetOrigin(60, 70);
    ASSERT_TRUE(document->writeToPath(package, false, nullptr));
    EXPECT_EQ(gDrawnPreviews, 4);
    const QList<QByteArray> second = packageBytes(package, 3);
    EXPECT_NE(second[0], first[0]);
    EXPECT_EQ(second[1], first[1]);
    EXPECT_NE(second[2], first[2]);
    EXPECT_EQ(second[3], first[3]);

    // The same document made afresh: every preview drawn, the same bytes.
    auto fresh = makeProjectDocument(3, 4);
    fresh->designByIndex(1)->GetComponents(0, false, false, 0).front()->SetOrigin(60, 70);
    const QString copy = path(QStringLiteral("Q.tldoc"));
    ASSERT_TRUE(fresh->writeToPath(copy, false, nullptr));
    EXPECT_EQ(gDrawnPreviews, 7);
    CCDDocument::setPreviewRenderer(nullptr);
    EXPECT_EQ(packageBytes(copy, 3), second);
}
