// Circle texts in a design written as PDF, read back with poppler-utils:
// live text holds exactly the typed letters where they were drawn; text as
// curves holds no letters and its ink matches the drawing; a saved package
// reopens the texts unchanged.
#include "AppTestSupport.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/PDFTools.h"
#include "kernel/model/CFTACircleText.h"
#include "kernel/model/CFTCDDocument.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

namespace {

using CircleTextPdfTest = AppTest;

constexpr double kScale = 4.0; // pixels per point, 288 dots per inch
// The centre is at (120, 120). The tests tell the upper from the lower half of the circle by it.
const QRectF kFrame(20, 20, 200, 200);

// With clockwise true the text runs over the top of the circle, with false along the bottom, as
// the PDF test below checks by position.
CFTACircleText* circleText(const QString& string, bool clockwise)
{
    auto* text = new CFTACircleText(kFrame.x(), kFrame.y(), kFrame.width(), kFrame.height(), nullptr);
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"), 14);
    text->SetAttributedString(AttributedString(string, a));
    text->SetRightTextDirection(clockwise);
    return text;
}

struct Word {
    QString text;
    QPointF centre;
};

// The words pdftotext -bbox finds, with the centres of their boxes (page
// points, y down).
std::vector<Word> words(const QString& pdf)
{
    // With -bbox pdftotext writes each word with the box around it, and "-" sends the result to
    // standard output, where run() can collect it.
    const OutsideTools::Result out
        = OutsideTools::run(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    std::vector<Word> found;
    // Groups 1 to 4 are the sides of the box and group 5 the word. The word is taken as it stands
    // in the markup, which is enough for plain letters that need no escaping.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    auto it = word.globalMatch(QString::fromUtf8(out.output));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        found.push_back({ m.captured(5), QPointF((m.captured(1).toDouble() + m.captured(3).toDouble()) / 2,
                                             (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2) });
    }
    return found;
}

bool inked(const QImage& image, int x, int y)
{
    // A point outside the image counts as blank, so unmatchedInk() may probe past the edges. The
    // bounds are tested before pixel() is called, which needs valid coordinates.
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 128;
}

// Ink pixels of `a` with no ink of `b` within the radius.
int unmatchedInk(const QImage& a, const QImage& b, int radius)
{
    // This looks in one direction only: ink that `b` has and `a` lacks goes unnoticed, so callers
    // compare both ways round.
    int unmatched = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!inked(a, x, y))
                continue;
            bool near = false;
            // The search covers a square, up to 9 by 9 pixels for a radius of 4, and both loops
            // stop at the first ink found.
            for (int dy = -radius; dy <= radius && !near; ++dy)
                for (int dx = -radius; dx <= radius && !near; ++dx)
                    near = inked(b, x + dx, y + dy);
            unmatched += near ? 0 : 1;
        }
    return unmatched;
}

} // namespace

TEST_F(CircleTextPdfTest, LettersWhereTheyWereDrawnOrCurvesThatMatchTheDrawing)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils are missing";
    CCDDocument document;
    CFTCDDocument* element = document.designByIndex(0);
    CFTACircleText* over = circleText(QStringLiteral("ABC"), true);
    CFTACircleText* under = circleText(QStringLiteral("XYZ"), false);
    element->AddObject(over, 0, false, false, 0, nullptr);
    element->AddObject(under, 0, false, false, 0, nullptr);

    const QString live = path(QStringLiteral("live.pdf"));
    // The fourth argument chooses the form of the text: false writes live letters, and true, used
    // further down, writes curves.
    ASSERT_TRUE(document.writePDFDataForDocument(element, 0, false, false, live));
    QString letters;
    const QPointF centre = kFrame.center();
    // Letters set on a circle may come out singly or joined and in any order, so each word is
    // judged by its first letter and the letters are gathered for the check after the loop.
    for (const Word& w : words(live)) {
        letters += w.text;
        // Both texts start on the vertical line through the centre and run to the right of it.
        EXPECT_GT(w.centre.x(), centre.x()) << w.text.toStdString();
        if (QStringLiteral("ABC").contains(w.text.front()))
            EXPECT_LT(w.centre.y(), centre.y()) << w.text.toStdString() << " over the top";
        else
            EXPECT_GT(w.centre.y(), centre.y()) << w.text.toStdString() << " under the bottom";
    }
    // Sorting removes the reading order from the comparison. A lost or doubled letter still
    // changes the string.
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, QStringLiteral("ABCXYZ")) << "each typed letter once";

    const QString curves = path(QStringLiteral("curves.pdf"));
    ASSERT_TRUE(document.writePDFDataForDocument(element, 0, false, true, curves));
    EXPECT_TRUE(PDFTools::text(readFile(curves)).trimmed().isEmpty()) << "no letters in curves";
    // 72 dots per inch times 4 gives 288, so one point is 4 pixels, the same scale the painter
    // below uses.
    const QImage page = PDFTools::renderPage(readFile(curves), 1, int(72 * kScale));
    ASSERT_FALSE(page.isNull());

    // The same two texts drawn into an image at the same scale.
    QImage drawn(page.size(), QImage::Format_ARGB32);
    // A new QImage has undefined contents, and dark leftovers would count as ink.
    drawn.fill(Qt::white);
    {
        // The block ends the painter before the image is copied and read.
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kScale, kScale);
        CDDDrawer drawer(false);
        drawer.setPainter(&painter);
        over->Draw(&drawer, false, nullptr, false, false, false);
        under->Draw(&drawer, false, nullptr, false, false, false);
    }
    // Only the ink of the texts' frame: the page may carry the element's
    // own outline elsewhere.
    const QRect area = QRectF(kFrame.x() * kScale, kFrame.y() * kScale, kFrame.width() * kScale,
        kFrame.height() * kScale).toRect();
    // The frame at 4 pixels per point is the square from (80, 80) with sides of 800 pixels.
    const QImage pageText = page.copy(area);
    const QImage drawnText = drawn.copy(area);
    int ink = 0;
    for (int y = 0; y < drawnText.height(); ++y)
        for (int x = 0; x < drawnText.width(); ++x)
            ink += inked(drawnText, x, y) ? 1 : 0;
    // Two blank images would match perfectly, so there must be real ink before the comparison
    // means anything.
    ASSERT_GT(ink, 200);
    const int radius = int(kScale); // 1 pt
    // The first check finds drawn ink that the page lacks, the second finds ink on the page that
    // was never drawn. The radius of 4 pixels leaves room for different smoothing at the edges.
    EXPECT_EQ(unmatchedInk(drawnText, pageText, radius), 0);
    EXPECT_EQ(unmatchedInk(pageText, drawnText, radius), 0);
}

TEST_F(CircleTextPdfTest, ASavedPackageReopensTheCircleTextUnchanged)
{
    const QString target = path(QStringLiteral("Circle.tldoc"));
    {
        // The first document is gone before the file is opened again, so what is read below comes
        // from disk alone.
        CCDDocument document;
        CFTACircleText* text = circleText(QStringLiteral("Round the disc"), false);
        // Two bits are combined on purpose: the check after reopening wants the whole value back,
        // not just its lower part.
        text->SetAlignment(textAlignment(0x20 | 1));
        text->SetFormatString(CDDString(QStringLiteral("%TN")));
        text->SetDelimeterString(CDDString(QStringLiteral(";")));
        document.designByIndex(0)->AddObject(text, 0, false, false, 0, nullptr);
        QString error;
        ASSERT_TRUE(document.writeToPath(target, false, &error)) << error.toStdString();
    }
    CCDDocument reopened;
    ASSERT_TRUE(reopened.readFromPath(target, nullptr));
    // This is a reference into the reopened document, which must outlive its use.
    const std::vector<CFTComponent*>& page = reopened.designByIndex(0)->GetComponents(0, false, false, 0);
    ASSERT_EQ(page.size(), 1u);
    auto* loaded = dynamic_cast<CFTACircleText*>(page.front());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetText()->getString(), QStringLiteral("Round the disc"));
    // The text was made with clockwise false, and that reads back as inverted, with its start at
    // minus a quarter turn, about -1.571.
    EXPECT_TRUE(loaded->isInverted());
    EXPECT_NEAR(loaded->startAngle(), -M_PI / 2, 1e-3);
    EXPECT_EQ(int(loaded->GetAlignment()), 0x20 | 1);
    EXPECT_EQ(loaded->GetFormatString().getData(), QStringLiteral("%TN"));
    EXPECT_EQ(loaded->GetDelimiterString().getData(), QStringLiteral(";"));
    // Compared exactly, without a tolerance: whole numbers such as 20 and 200 must survive the
    // trip through text.
    EXPECT_EQ(loaded->GetOriginX(), kFrame.x());
    EXPECT_EQ(loaded->GetSizeX(), kFrame.width());
}
