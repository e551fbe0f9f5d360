// The headless side of choosing and calibrating paper: the predefined
// list's filters, the recent list, the sheet preview's picture and picking,
// and the stored printer offsets with the drag steps.
#include "formats/CCDCalibrationOffsets.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormatFilter.h"
#include "formats/CCDPaperFormats.h"
#include "formats/CCDPaperPreviewSheet.h"
#include "formats/CCDPaperRecentList.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a label with its geometry in points. On an ordinary sheet x and y are the top left
// corner; on a direct-to-disc layout the preview takes them as the centre.
std::shared_ptr<CCDLabelFormat> label(int type, float x, float y, float w, float h)
{
    auto l = std::make_shared<CCDLabelFormat>();
    l->setLabelType(type);
    l->setX(x);
    l->setY(y);
    l->setWidth(w);
    l->setHeight(h);
    return l;
}

// A layout of a maker with labels of the types, on Letter paper.
std::shared_ptr<CCDPaperFormat> layout(const QString& id, const QString& maker, QList<int> types, bool direct = false)
{
    auto f = std::make_shared<CCDPaperFormat>();
    f->setId(id);
    f->setManufacturer(maker);
    f->setPaperSize(pstLetter);
    f->setDirectToDisc(direct);
    // Labels are stacked from y = 36 in steps of 120. At a height of 100 that leaves gaps of 20
    // points, so they never overlap.
    float y = 36;
    for (int type : types) {
        f->addLabel(label(type, 36, y, 200, 100));
        y += 120;
    }
    return f;
}

// Reduces layouts to their IDs in list order, so a comparison checks the order as well as the
// members.
QStringList ids(const QList<std::shared_ptr<CCDPaperFormat>>& formats)
{
    QStringList result;
    for (const auto& f : formats)
        result << f->idString();
    return result;
}

} // namespace

TEST(PaperFormatFilter, ListsALayoutWhenOneLabelPassesEveryFilter)
{
    auto avery = layout("Avery 5931 Disc", "Avery", { 3, 7 });
    auto herma = layout("Herma 8620 Cover", "Herma", { 5 });
    herma->addPrinter(QStringLiteral("Inkjet X100/X200"));
    auto tray = layout("Epson Tray", "Epson (CD Tray)", { 7 }, true);
    auto empty = layout("Empty Sheet", "Avery", {});
    auto a4 = layout("Avery A4 Disc", "Avery", { 3 });
    a4->setPaperSize(pstA4);
    const QList<std::shared_ptr<CCDPaperFormat>> all { avery, herma, tray, empty, a4 };

    // An empty maker or size and a tag of -1 switch that filter off. The search is optional
    // because no search, an empty one and one of spaces are tested separately.
    struct Case {
        const char* what;
        QString maker;
        QString size;
        int tag;
        std::optional<QString> search;
        QStringList expected;
    };
    // The tray's label has type 7, yet tag 7 does not list it: a direct-to-disc layout answers to
    // the disc kinds instead, such as 3 and 9. Search words may match in different fields, as
    // "letter disc" does with the size text and the ID.
    const Case cases[] = {
        { "no filter; never a layout without labels", {}, {}, -1, std::nullopt,
            { "Avery 5931 Disc", "Herma 8620 Cover", "Epson Tray", "Avery A4 Disc" } },
        { "maker by exact title", "Avery", {}, -1, std::nullopt, { "Avery 5931 Disc", "Avery A4 Disc" } },
        { "maker is no substring match", "Aver", {}, -1, std::nullopt, {} },
        { "size by exact text", {}, "A4", -1, std::nullopt, { "Avery A4 Disc" } },
        { "element by a label's type", {}, {}, 7, std::nullopt, { "Avery 5931 Disc" } },
        { "direct-to-disc passes the disc kinds whatever its type", {}, {}, 9, std::nullopt, { "Epson Tray" } },
        { "disc kind 3 also lists sheets with a disc", {}, {}, 3, std::nullopt,
            { "Avery 5931 Disc", "Epson Tray", "Avery A4 Disc" } },
        { "an empty search lets all pass", "Avery", {}, -1, QString(), { "Avery 5931 Disc", "Avery A4 Disc" } },
        { "each word somewhere, any case", {}, {}, -1, QString("avery a4"), { "Avery A4 Disc" } },
        { "words across maker and printer model", {}, {}, -1, QString("HERMA  x200"), { "Herma 8620 Cover" } },
        { "the size text is searched", {}, {}, -1, QString("letter disc"), { "Avery 5931 Disc" } },
        { "spaces alone empty the list", {}, {}, -1, QString("   "), {} },
    };
    // Each case gets a fresh filter, so no setting carries over from the one before.
    for (const Case& c : cases) {
        CCDPaperFormatFilter filter;
        filter.manufacturer = c.maker;
        filter.paperSize = c.size;
        filter.elementTag = c.tag;
        filter.search = c.search;
        EXPECT_EQ(ids(filter.filter(all)), c.expected) << c.what;
    }
    // Only "herma" occurs in this layout, which is enough for the any-word test but not for the
    // every-word test.
    EXPECT_TRUE(CCDPaperFormatFilter::anyWordOccurs("nothing herma", *herma));
    EXPECT_FALSE(CCDPaperFormatFilter::everyWordOccurs("nothing herma", *herma));
}

class PaperRecentListTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The stored list is removed before the reload. In the other order the shared object would
        // read the test's entries back and keep them for the next test.
        UserDefaults::removeObject(CCDPaperRecentList::defaultsKey);
        CCDPaperRecentList::shared().load();
    }
    // Returns fewer than n IDs if the registry is smaller. Real IDs are needed because the recent
    // list drops those that resolve to no layout.
    static QStringList builtInIds(int n)
    {
        QStringList result;
        for (int i = 0; i < n && i < CCDPaperFormats::getShared()->paperCount(); ++i)
            result << CCDPaperFormats::getShared()->paperFormatAtIndex(i)->idString();
        return result;
    }
};

TEST_F(PaperRecentListTest, RecordingMovesToTheFrontAndKeepsNineteen)
{
    const QStringList known = builtInIds(25);
    ASSERT_EQ(known.size(), 25);
    CCDPaperRecentList& recent = CCDPaperRecentList::shared();
    recent.clear();
    // The IDs are recorded oldest first, so known[24] ends up in front and the 19 that remain go
    // back to known[6].
    for (const QString& id : known)
        recent.record(id);
    EXPECT_EQ(recent.count(), CCDPaperRecentList::maxRecentSize - 1);
    EXPECT_EQ(recent.ids().first(), known.last());
    EXPECT_FALSE(recent.ids().contains(known.first())) << "the oldest fall off";

    // known[20] is still in the list, so recording it again moves it to the front without adding a
    // second entry or pushing another out.
    recent.record(known[20]);
    EXPECT_EQ(recent.ids().first(), known[20]);
    EXPECT_EQ(recent.ids().count(known[20]), 1);
    EXPECT_EQ(recent.count(), 19);
    EXPECT_EQ(UserDefaults::stringListForKey(CCDPaperRecentList::defaultsKey), recent.ids()) << "stored";
}

TEST_F(PaperRecentListTest, IdsThatNoLongerResolveVanishAtLoadAndAtRecord)
{
    const QStringList known = builtInIds(2);
    // This writes behind the list's back, so the shared object must load again before it shows the
    // stored entries.
    UserDefaults::setObject(CCDPaperRecentList::defaultsKey,
        QStringList { known[0], QStringLiteral("Gone Layout 123"), known[1] });
    CCDPaperRecentList& recent = CCDPaperRecentList::shared();
    recent.load();
    EXPECT_EQ(recent.ids(), (QStringList { known[0], known[1] }));

    // An ID without a layout is not added, and the existing entries keep their order.
    recent.record(QStringLiteral("Another Gone Layout"));
    EXPECT_EQ(recent.ids(), (QStringList { known[0], known[1] }));
    recent.removeAt(5);
    EXPECT_EQ(recent.count(), 2) << "a row outside the list removes nothing";
    recent.removeAt(0);
    EXPECT_EQ(recent.ids(), QStringList { known[1] });
}

TEST(PaperPreviewSheet, UsLetterInASquareFitsByItsHeight)
{
    // The page is 8.5 x 11 inches, so the height limits the scale: s is 300 / 11, about 27.27
    // pixels per inch. The image width, 8.5 x 27.27 = 231.8, is cut to 231. k is the same scale
    // per point, 300 / 792.
    const auto s = CCDPaperPreviewSheet::scaleFor(NSMakeSize(612, 792), QSizeF(300, 300));
    EXPECT_DOUBLE_EQ(s.s, 300.0 / 11.0);
    EXPECT_EQ(s.image, QSize(231, 300));
    EXPECT_DOUBLE_EQ(s.k, 300.0 / 792.0);
    const auto wide = CCDPaperPreviewSheet::scaleFor(NSMakeSize(792, 612), QSizeF(300, 300));
    EXPECT_EQ(wide.image, QSize(300, 231));

    // With k about 0.3788 the rectangle is (37.5, 76.5, 57, 30). Position and size are truncated
    // separately, and the half pixel is added to the position alone.
    auto l = label(5, 100.3f, 200.7f, 150.9f, 80.2f);
    const double k = s.k;
    EXPECT_EQ(CCDPaperPreviewSheet::labelRect(*l, k),
        QRectF(std::trunc(k * 100.3f) + 0.5, std::trunc(k * 200.7f) + 0.5, std::trunc(k * 150.9f),
            std::trunc(k * 80.2f)));
}

TEST(PaperPreviewSheet, TheSelectedLabelTakesTheSelectionColourOnlyWhenSelectable)
{
    auto f = layout("Two", "Avery", { 5, 5 });
    const QColor selection(10, 80, 200);
    const QSizeF rect(300, 300);
    // Sample points are computed with the preview's own scale and rectangles, so they fall inside
    // the labels as drawn.
    const double k = CCDPaperPreviewSheet::scaleFor(*f, rect).k;
    const QPoint inFirst = CCDPaperPreviewSheet::labelRect(*f->labelAtIndex(0), k).center().toPoint();
    const QPoint inSecond = CCDPaperPreviewSheet::labelRect(*f->labelAtIndex(1), k).center().toPoint();

    const QImage selected = CCDPaperPreviewSheet::draw(*f, nullptr, 1, true, rect, selection);
    ASSERT_EQ(selected.size(), QSize(231, 300));
    EXPECT_EQ(QColor(selected.pixel(inSecond)), selection);
    EXPECT_EQ(QColor(selected.pixel(inFirst)), QColor(Qt::white));
    EXPECT_EQ(QColor(selected.pixel(0, 0)), QColor(Qt::black)) << "the sheet's frame";
    EXPECT_EQ(QColor(selected.pixel(5, 5)), QColor(Qt::white));
    // The outline is stroked: the label's left edge is dark.
    const QRectF first = CCDPaperPreviewSheet::labelRect(*f->labelAtIndex(0), k);
    // The limit of 200 accepts any clearly darkened pixel, since a stroked edge need not come out
    // pure black.
    EXPECT_LT(qGray(selected.pixel(int(first.left()), inFirst.y())), 200);

    // Index 1 is still passed as the selection, but with the selectable flag off the label keeps
    // its white fill.
    const QImage plain = CCDPaperPreviewSheet::draw(*f, nullptr, 1, false, rect, selection);
    EXPECT_EQ(QColor(plain.pixel(inSecond)), QColor(Qt::white));
}

TEST(PaperPreviewSheet, ADirectToDiscLayoutShowsOneShapeOnLabelZerosCentre)
{
    auto tray = std::make_shared<CCDPaperFormat>();
    tray->setPaperSize(pstLetter);
    tray->setDirectToDisc(true);
    tray->addLabel(label(7, 300, 300, 100, 100));
    tray->addLabel(label(7, 300, 600, 100, 100));
    // The shape supplies only its size here; its own position of (0, 0) has no effect, because
    // label 0 gives the centre.
    auto shape = label(5, 0, 0, 200, 60);
    const QSizeF rect(300, 300);
    const double k = CCDPaperPreviewSheet::scaleFor(*tray, rect).k;
    const QColor selection(200, 30, 30);
    const QImage image = CCDPaperPreviewSheet::draw(*tray, shape.get(), 0, true, rect, selection);
    const QRectF r = CCDPaperPreviewSheet::centredRect(*tray->labelAtIndex(0), *shape, k);
    // With k = 300 / 792 the centre lies at 113.6 pixels. Half the shape is 37.9 wide and 11.4
    // high, so the rectangle is (75.5, 102.5, 75, 22).
    EXPECT_EQ(r, QRectF(std::trunc(k * 300 - k * 100) + 0.5, std::trunc(k * 300 - k * 30) + 0.5,
                     std::trunc(k * 200), std::trunc(k * 60)));
    EXPECT_EQ(QColor(image.pixel(r.center().toPoint())), selection);
    // The wide shape reaches beyond label 0's own square; label 1 is not drawn.
    EXPECT_EQ(QColor(image.pixel(int(r.left() + 3), int(r.center().y()))), selection);
    EXPECT_EQ(QColor(image.pixel(int(k * 300), int(k * 600))), QColor(Qt::white));
    int nonWhite = 0;
    // The column is scanned as well as the centre, so a bare outline would be noticed too. A shape
    // 60 points high centred at 600 would have both its horizontal edges within 560 to 640.
    for (int y = int(k * 560); y < int(k * 640); ++y)
        nonWhite += QColor(image.pixel(int(k * 300), y)) != QColor(Qt::white);
    EXPECT_EQ(nonWhite, 0) << "no second shape";

    const QImage own = CCDPaperPreviewSheet::draw(*tray, nullptr, 0, true, rect, selection);
    const QRectF ownRect = CCDPaperPreviewSheet::centredRect(*tray->labelAtIndex(0), *tray->labelAtIndex(0), k);
    EXPECT_EQ(QColor(own.pixel(int(ownRect.left() + 3), int(ownRect.top() + 3))), selection);
    // Without a separate shape, label 0 is drawn at its own 100 points, starting near pixel 94.
    // The pixel at 78, filled before by the wide shape, is now white.
    EXPECT_EQ(QColor(own.pixel(int(r.left() + 3), int(r.center().y()))), QColor(Qt::white));
}

TEST(PaperPreviewSheet, PickingFindsTheLastLabelHoldingThePoint)
{
    auto f = std::make_shared<CCDPaperFormat>();
    f->setPaperSize(pstLetter);
    f->addLabel(label(5, 36, 36, 200, 200));
    f->addLabel(label(5, 136, 136, 200, 200)); // overlaps the first
    f->addLabel(label(5, 36, 500, 100, 100));
    const double k = CCDPaperPreviewSheet::scaleFor(*f, QSizeF(300, 300)).k;
    // Picking takes image pixels, so the points on the page are multiplied by k. The first two
    // labels share the area from 136 to 236, which holds (180, 180), and the later one wins there.
    EXPECT_EQ(CCDPaperPreviewSheet::labelIndexAt(*f, k, QPointF(k * 50, k * 50)), 0);
    EXPECT_EQ(CCDPaperPreviewSheet::labelIndexAt(*f, k, QPointF(k * 180, k * 180)), 1) << "the later of two";
    EXPECT_EQ(CCDPaperPreviewSheet::labelIndexAt(*f, k, QPointF(k * 80, k * 550)), 2);
    EXPECT_EQ(CCDPaperPreviewSheet::labelIndexAt(*f, k, QPointF(k * 500, k * 700)), -1) << "between labels";
}

class CalibrationOffsetsTest : public ::testing::Test {
protected:
    void TearDown() override { UserDefaults::removeObject(CAEnvironment::calibrationDictionaryKey); }
};

TEST_F(CalibrationOffsetsTest, EachPairIsStoredApartAndReadAsPrintingReadsIt)
{
    // The dictionary is keyed by printer name, and each printer has a dictionary of its own. These
    // entries hold only the sheet pair, so asking for the direct pair gives (0, 0).
    UserDefaults::setObject(CAEnvironment::calibrationDictionaryKey,
        QVariantMap { { "Office", QVariantMap { { "x", 1.0f }, { "y", -0.5f } } },
            { "Lab", QVariantMap { { "x", 2.0f }, { "y", 2.0f } } } });
    EXPECT_EQ(CCDCalibrationOffsets::load("Office", false), QPointF(1.0, -0.5));
    EXPECT_EQ(CCDCalibrationOffsets::load("Office", true), QPointF()) << "no direct pair";
    EXPECT_EQ(CCDCalibrationOffsets::load("Nobody", false), QPointF());

    CCDCalibrationOffsets::save("Office", true, QPointF(0.25, 0.75));
    EXPECT_EQ(CCDCalibrationOffsets::load("Office", false), QPointF(1.0, -0.5)) << "the sheet pair stays";
    EXPECT_EQ(CCDCalibrationOffsets::load("Office", true), QPointF(0.25, 0.75));
    EXPECT_EQ(CCDCalibrationOffsets::load("Lab", false), QPointF(2.0, 2.0)) << "other printers stay";
    // Printing multiplies the stored offset by 2.85 and flips the sign of y: 0.25 becomes 0.7125
    // and 0.75 becomes -2.1375.
    const NSPoint points = CAEnvironment::calibrationVectorForPrinter("Office", true);
    EXPECT_NEAR(points.x, 0.25 * 2.85, 1e-6);
    EXPECT_NEAR(points.y, -0.75 * 2.85, 1e-6);

    // Saving under an empty printer name is ignored, so the dictionary still holds just Office and
    // Lab.
    CCDCalibrationOffsets::save(QString(), false, QPointF(3, 3));
    EXPECT_EQ(UserDefaults::dictionaryForKey(CAEnvironment::calibrationDictionaryKey).size(), 2) << "no nameless entry";

    UserDefaults::setObject(CAEnvironment::calibrationDictionaryKey,
        QVariantMap { { "Office", QVariantMap { { "y", 4.0f } } } });
    // The y of 4 is dropped along with the missing x; half a pair is not used.
    EXPECT_EQ(CCDCalibrationOffsets::load("Office", false), QPointF()) << "a pair without x reads (0, 0)";
}

TEST(CalibrationDrag, SlowMovesCountAsAFullStepAndJumpsRoundAwayFromZero)
{
    // The change runs against the drag in steps of 0.25. The larger values fit a tenth of the
    // distance, rounded: 14 gives one step, 15 gives two and 30 gives three. A move of 3 still
    // counts as one step, while 0.5 or less gives none.
    const struct {
        double d;
        double change;
    } cases[] = { { 3, -0.25 }, { -3, 0.25 }, { 0.4, 0 }, { 0.5, 0 }, { 16, -0.5 }, { 15, -0.5 }, { -15, 0.5 },
        { 5, -0.25 }, { 14, -0.25 }, { 30, -0.75 } };
    // Adding 0.0 turns a negative zero, which the reversed sign can produce, into plain zero.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CCDCalibrationOffsets::dragChange(c.d) + 0.0, c.change) << c.d;
}
