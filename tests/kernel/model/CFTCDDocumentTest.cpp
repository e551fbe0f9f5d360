/*
 * Exercises a disc document through its public calls: the values a new one holds, what it writes
 * to and reads from an archive, where its fold lines land, which outlines text must flow around,
 * and how components follow a new size. Storage tests write into one archive object and load
 * through a second one attached to the same dictionary. Fold tests share a helper that sizes the
 * document first, lets an optional callback adjust it, and hands over the fold lines last. Lengths
 * inside the document are in points, while fixed fold sizes and positions are given in
 * millimetres.
 */
#include "ModelTestObjects.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/text/CDDWrappingPath.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A failed write is reported but does not stop the helper, so the caller still gets whatever the
// archive holds by then.
CDDArchive stored(CFTCDDocument& doc)
{
    CDDArchive archive(true, ptOrdinary);
    EXPECT_TRUE(doc.Serialize(archive));
    return archive;
}

// The false flag makes this a loading archive, and it reads the dictionary the storing archive
// filled. Loading from the storing archive itself would not work, because the flag decides the
// direction.
CDDArchive reader(const CDDArchive& storedArchive)
{
    CDDArchive archive(false, ptOrdinary);
    archive.Attach(storedArchive.GetDictionary());
    return archive;
}

// As the expected coordinates below show, type 1 gives a vertical line and type 0 a horizontal
// one. With sizeType 1 the size is a fraction of the document's extent, with sizeType 0 it is in
// millimetres. A position of -1 centres a pair of lines, and a positive one is a distance in
// millimetres.
_foldLine fold(double size, int type, int sizeType, double position)
{
    _foldLine line;
    line.size = size;
    line.type = type;
    line.sizeType = sizeType;
    line.position = position;
    return line;
}

// The shape callback is a plain function pointer, so a lambda passed here must not capture
// anything. It runs before SetFoldLines, so the indents and the skew are in place when the fold
// lines arrive. The result is a vector of its own and outlives the local document.
std::vector<_foldLineCoordinates> foldsOn(
    double w, double h, std::vector<_foldLine> lines, void (*shape)(CFTCDDocument&) = nullptr)
{
    CFTCDDocument doc;
    doc.setDocumentSize(w, h);
    if (shape)
        shape(doc);
    doc.SetFoldLines(lines);
    return doc.GetFoldLinesCoordinates();
}

// Points in a millimetre, 72 / 25.4 at float precision and widened to double. The full double
// value, 2.83464567, differs from the eighth digit on, which is too much for EXPECT_DOUBLE_EQ.
constexpr double kMM = 2.8346457481384277;

} // namespace

TEST(DiscElement, NewElementValues)
{
    CFTCDDocument doc;
    EXPECT_EQ(doc.getDocumentSizeX(), 120);
    EXPECT_EQ(doc.getDocumentSizeY(), 120);
    EXPECT_EQ(doc.getDocumentType(), dtMireltorDisc);
    EXPECT_EQ(doc.getInnerDiameter(), 37);
    EXPECT_EQ(doc.getOuterDiameter(), 120);
    EXPECT_EQ(doc.getInnerMarginDiameter(), 5);
    EXPECT_EQ(doc.getUnits(), muMillimeters);
    EXPECT_TRUE(doc.HasInnerHole());
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_TRUE(doc.IsValidInterface());
    EXPECT_EQ(doc.getColor(), CDDColor(1, 1, 1, 1));
    // A null array is allowed and asks for the count alone. Two is the count without fold lines,
    // and a matching fold line adds one more.
    EXPECT_EQ(doc.getXSnapArrayTo(nullptr), 2);
    EXPECT_EQ(doc.getMaxSnapXTo(), 120.0f);

    CFTDefComponentBox* box = doc.getDefComponentBox();
    EXPECT_TRUE(box->IsFilled());
    EXPECT_EQ(*box->GetFillColor(), CDDColor(0, 0, 0, 0.5f));
    EXPECT_FALSE(box->IsStroked());
    EXPECT_EQ(*box->GetStrokeColor(), CDDColor(0, 0, 0, 1));
    EXPECT_EQ(box->getDimensionX(), 3u);
    EXPECT_EQ(box->getDimensionY(), 3u);
    CFTDefComponentText* text = doc.getDefComponentText();
    EXPECT_FALSE(text->IsFilled());
    EXPECT_EQ(*text->GetTextColor(), CDDColor(0, 0, 0, 1));
    EXPECT_EQ(box->getClassID(), 0);
}

TEST(DiscElement, DefaultBoxOutlineSettersTurnTheOutlineOn)
{
    CFTDefComponentBox box;
    box.Init();
    box.SetLineStyle(lineStyle(2));
    EXPECT_TRUE(box.IsStroked());
    // Switched off again before the next setter, so that each setter has to turn the outline on by
    // itself.
    box.SetStroked(false);
    box.SetLineWidth(3);
    EXPECT_TRUE(box.IsStroked());
    box.SetStroked(false);
    const CDDColor red(1, 0, 0, 1);
    box.SetStrokeColor(&red);
    EXPECT_TRUE(box.IsStroked());
    // The width of 3 was set before the last SetStroked(false), so switching the outline off does
    // not reset width or style.
    EXPECT_EQ(box.GetStrokeWidth(), 3.0f);
    EXPECT_EQ(box.GetLineStyle(), 2);
}

TEST(DiscElement, DefaultTextSettingsArchive)
{
    CFTDefComponentText text;
    text.Init();
    CDDArchive archive(true, ptOrdinary);
    text.Serialize(archive, nullptr);
    // Default text settings are stored under a key with a suffix of its own, and the plain key
    // stays absent.
    EXPECT_TRUE(archive.GetValue("Text Storage").isNone());
    EXPECT_FALSE(archive.GetValue("Text Storage::DefValue").isNone());

    // Without "Text Color" the text colour follows "Color".
    CDDArchive old(true, ptOrdinary);
    old.SetData("Color", CDDColor(1, 0, 0, 1));
    CFTDefComponentText loaded;
    loaded.Init();
    loaded.Serialize(reader(old), nullptr);
    EXPECT_EQ(*loaded.GetTextColor(), CDDColor(1, 0, 0, 1));
}

TEST(DiscElement, LoadingDefaultsAndKindUpgrades)
{
    // An archive without any keys shows the loading defaults, which differ from a new document's
    // values: the inner margin becomes 10 here, while a new document has 5.
    CDDArchive bare(true, ptOrdinary);
    CFTCDDocument plain;
    plain.Serialize(reader(bare));
    EXPECT_EQ(plain.getInnerMarginDiameter(), 10);
    EXPECT_EQ(plain.getOuterMarginDiameter(), 10);
    EXPECT_TRUE(plain.isWrap());
    EXPECT_TRUE(plain.getDocumentHorizontal());

    // One stored geometry and the kind it must turn into, along with the inner diameter left after
    // loading.
    struct Case {
        double radius, inner, outer;
        documentType kind;
        double innerAfter;
    };
    const Case cases[] = {
        { 0, 20, 0, dtMireltorCover, 0 },
        { 3, 0, 0, dtMireltorSpine, 0 },
        { 3, 15, 0, dtMireltorBusinessCard, 15 },
        { 0, 15, 100, dtMireltorDisc, 15 },
    };
    // A stored custom element gets its kind from its geometry. An inner diameter of 20 with
    // neither corner radius nor outer diameter gives a cover, and the 20 is dropped to 0. A radius
    // of 3 gives a spine without a hole and a business card with one, and the card keeps its 15.
    for (const Case& c : cases) {
        CDDArchive archive(true, ptOrdinary);
        archive.SetDocumentType(dtCustomElement);
        archive.SetData("CornerRadius", c.radius);
        archive.SetData("InnerDiameterLarge", c.inner);
        archive.SetData("OuterDiameter", c.outer);
        CFTCDDocument doc;
        doc.Serialize(reader(archive));
        EXPECT_EQ(doc.getDocumentType(), c.kind) << c.radius << " " << c.inner << " " << c.outer;
        EXPECT_EQ(doc.getInnerDiameter(), c.innerAfter);
    }

    // A kind name that names no kind leaves the kind as it was.
    CDDArchive odd(true, ptOrdinary);
    odd.SetValue("Document Type", ArchiveValue::string("Frisbee"));
    CFTCDDocument doc;
    // Set to something other than a new document's kind, so that falling back to the default would
    // be noticed.
    doc.setDocumentType(dtMireltorSpine);
    doc.Serialize(reader(odd));
    EXPECT_EQ(doc.getDocumentType(), dtMireltorSpine);
}

TEST(DiscElement, StoredFormOfFoldLinesAndLists)
{
    FactoryStandIns standIns;
    CFTCDDocument doc;
    doc.AddObject(new ModelComponent(20, 1, 2, 3, 4), 0, false, false, 0, nullptr);
    const CDDArchive archive = stored(doc);
    // An empty fold list is still written, as an empty dictionary, whereas an empty component list
    // leaves its key out, as the missing "Back Components" shows.
    const ArchiveValue folds = archive.GetValue("key_FoldLinesArray");
    ASSERT_TRUE(folds.isDictionary());
    EXPECT_TRUE(folds.toDictionary()->empty());
    const ArchiveValue front = archive.GetValue("Front Side");
    ASSERT_TRUE(front.isDictionary());
    EXPECT_EQ(front.toDictionary()->count("Components"), 1u);
    EXPECT_EQ(front.toDictionary()->count("Back Components"), 0u);
    EXPECT_EQ(archive.GetValue("Document Type").toString(), "MireltorDisc");

    doc.SetFoldLines({ fold(0.5, 1, 1, 0), fold(10, 0, 0, -1) });
    const CDDArchive withFolds = stored(doc);
    CFTCDDocument loaded;
    loaded.Serialize(reader(withFolds));
    ASSERT_EQ(loaded.getFoldLines().size(), 2u);
    EXPECT_EQ(loaded.getFoldLines()[1], fold(10, 0, 0, -1));
    // Two fold lines give three segments: one for the fraction, two for the centred pair.
    EXPECT_EQ(loaded.GetFoldLinesCoordinates().size(), 3u);
    ASSERT_EQ(loaded.GetComponents(0, false, false, 0).size(), 1u);
    EXPECT_EQ(loaded.GetComponents(0, false, false, 0)[0]->GetSizeY(), 4);
    // Loading again appends the fold lines once more.
    loaded.Serialize(reader(withFolds));
    EXPECT_EQ(loaded.getFoldLines().size(), 4u);
}

TEST(DiscElement, FoldLineCoordinates)
{
    // Half of the width 300 is x = 150, and the line runs over the full height from 0 to 200.
    auto segments = foldsOn(300, 200, { fold(0.5, 1, 1, 0) });
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].x1, 150);
    EXPECT_EQ(segments[0].y1, 0);
    EXPECT_EQ(segments[0].x2, 150);
    EXPECT_EQ(segments[0].y2, 200);

    // A fraction of 0 would fall on the edge and yields no segment.
    EXPECT_TRUE(foldsOn(300, 200, { fold(0, 1, 1, 0) }).empty());

    // Ten millimetres are 28.35 points, laid evenly about the middle of the height: 100 - 14.17 =
    // 85.83 and 100 + 14.17 = 114.17.
    segments = foldsOn(300, 200, { fold(10, 0, 0, -1) });
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_DOUBLE_EQ(segments[0].y1, 85.82677125930786);
    EXPECT_DOUBLE_EQ(segments[1].y1, 114.17322874069214);
    EXPECT_EQ(segments[0].x2, 300);

    segments = foldsOn(300, 200, { fold(0, 0, 0, -2), fold(0.5, 1, 1, 0) }, [](CFTCDDocument& d) {
        d.setRightIndent(20);
        d.setRightHeightIndent(50);
        d.setSkewLength(5);
    });
    ASSERT_EQ(segments.size(), 3u); // the first (5, 0) end point is kept
    EXPECT_EQ(segments[0].x1, 5);
    EXPECT_EQ(segments[0].x2, 25);
    EXPECT_EQ(segments[1].y1, 200);
    EXPECT_EQ(segments[2].x1, 150);

    segments = foldsOn(300, 200, { fold(10, 1, 0, 20) });
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_DOUBLE_EQ(segments[0].x1, 20 * kMM);

    // With a right height indent: two segments spanning its middle.
    segments = foldsOn(300, 200, { fold(10, 1, 0, 20) }, [](CFTCDDocument& d) { d.setRightHeightIndent(100); });
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_DOUBLE_EQ(segments[0].x1, 300 - 20 * kMM);
    EXPECT_DOUBLE_EQ(segments[1].x1, 300 - 20 * kMM + 10 * kMM);
    EXPECT_EQ(segments[0].y1, 50);
    EXPECT_EQ(segments[0].y2, 150);

    CFTCDDocument doc;
    doc.SetFoldLines({ fold(0.25, 1, 1, 0), fold(0.5, 0, 1, 0) });
    float xs[4] = {};
    // Only the vertical fold counts for x: two values plus 0.25 × 120 = 30 in third place. The
    // horizontal fold does the same for y.
    ASSERT_EQ(doc.getXSnapArrayTo(xs), 3);
    EXPECT_EQ(xs[2], 30.0f);
    EXPECT_EQ(doc.getYSnapArrayTo(nullptr), 3);
}

TEST(DiscElement, TextWrapOutline)
{
    CFTCDDocument disc;
    const NSRect inside = NSMakeRect(0, 50, 120, 10); // meets both outside regions
    // The outside regions reach to the clip rectangle, a million points out.
    const NSRect far = NSMakeRect(3e6f, 3e6f, 10, 10);
    EXPECT_EQ(disc.GetPathsForTextWrap(nullptr, inside, false, twAll).size(), 3u);
    const auto holeOnly = disc.GetPathsForTextWrap(nullptr, far, false, twAll);
    ASSERT_EQ(holeOnly.size(), 1u);
    EXPECT_EQ(holeOnly[0]->getWrapType(), twMostSpace);
    // Asking for one side leaves out the right region and the hole.
    EXPECT_EQ(disc.GetPathsForTextWrap(nullptr, inside, false, twLeft).size(), 1u);
    const auto all = disc.GetPathsForTextWrap(nullptr, inside, false, twAll);
    EXPECT_EQ(all[0]->getWrapType(), twLeft);
    EXPECT_EQ(all[1]->getWrapType(), twRight);
    // The hole with its margins: 37 + 2 × 5 wide about the centre.
    const QRectF hole = all[2]->getPath().boundingRect();
    EXPECT_NEAR(hole.width(), 47, 1e-6);
    EXPECT_NEAR(hole.center().x(), 60, 1e-6);

    // The same through a moved and turned frame.
    EXPECT_EQ(disc.GetIntersectPathForRect(NSMakeRect(0, 0, 120, 10), 0, 50, 60, 55, 0.5, nullptr, twAll).size(), 3u);
    EXPECT_EQ(disc.GetIntersectPathForRect(NSMakeRect(0, 0, 10, 10), 3e6, 50, 0, 0, 0, nullptr, twAll).size(), 1u);

    disc.setWrap(false);
    EXPECT_TRUE(disc.GetPathsForTextWrap(nullptr, inside, false, twAll).empty());

    // A corner radius removes both outside regions and leaves one outline. Once the inner diameter
    // is 0 as well and the outlines are rebuilt, nothing is left to wrap around.
    CFTCDDocument card;
    card.setCornerRadius(5);
    EXPECT_EQ(card.GetPathsForTextWrap(nullptr, inside, false, twAll).size(), 1u);
    card.setInnerDiameter(0);
    card.rearrangeWrappingPath();
    EXPECT_TRUE(card.GetPathsForTextWrap(nullptr, inside, false, twAll).empty());
}

TEST(DiscElement, ContentFollowsANewSize)
{
    struct Case {
        bool horizontal;
        double kx, ky;
    };
    // The new size is 200 × 100 in both cases. A document that is not horizontal takes the two
    // values swapped, so its factors are 100 / 100 = 1 and 200 / 100 = 2.
    for (const Case& c : { Case { true, 2, 1 }, Case { false, 1, 2 } }) {
        CFTCDDocument doc;
        doc.setDocumentSize(100, 100);
        doc.setDocumentHorizontal(c.horizontal);
        auto* component = new ModelComponent();
        doc.AddObject(component, 0, false, false, 0, nullptr);
        doc.updateComponentsToNewDocSize(200, 100);
        EXPECT_EQ(component->lastKx, c.kx);
        EXPECT_EQ(component->lastKy, c.ky);
        // Only the components are rescaled; the document keeps its own size, which the caller has
        // to set separately.
        EXPECT_EQ(doc.getDocumentSizeX(), 100);
    }

    // An element without extent offers no factors.
    TestSupport::LogCapture log;
    CFTCDDocument flat;
    flat.setDocumentSize(100, 0);
    auto* component = new ModelComponent();
    flat.AddObject(component, 0, false, false, 0, nullptr);
    flat.updateComponentsToNewDocSize(200, 100);
    // The height of 0 rules out a vertical factor, and the horizontal one, which would be 2, is
    // withheld too.
    EXPECT_EQ(component->lastKx, 0);
    EXPECT_FALSE(log.lines().isEmpty());
}
