/*
 * Checks how design elements are read from XML, looked up by kind, named, and converted to and
 * from labels. Most tests write a small DesignElements resource, ask for a format by its kind
 * number and compare the lengths, which are held in points. The list that was read is shared by
 * the process, as is the list of custom elements, so tests set up or empty that state before they
 * rely on it. Custom elements take a second path: they go into their own list and become formats
 * of kind 41 when that list is loaded. The last test reads the shipped resource instead and checks
 * that its kinds are complete and can be drawn.
 */
#include "FormatsTestResources.h"
#include "formats/CCDCustomElementList.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "formats/DesignElementKinds.h"
#include "kernel/foundation/KernelTypes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::LogCapture;

namespace {

// Wraps a single element. The text around the elements is left to writeRoot, while tests of broken
// input pass the whole document to write.
QByteArray element(const QByteArray& fields)
{
    return "<DesignElement>" + fields + "</DesignElement>\n";
}

} // namespace

TEST(DesignElementFormat, LengthsAreMillimetresUnlessMarkedInches)
{
    FormatsTestResources resources;
    resources.writeRoot("DesignElements",
                        element("<ID>CDCover</ID><Width>4.75i</Width><Height>120</Height>")
                            + element("<ID>CDSpine</ID><Height>120</Height><Width>4.75i</Width>")
                            + element("<ID>DVDCover</ID><EnvelopeWidth>100</EnvelopeWidth><EnvelopeHeight>2i</EnvelopeHeight>"));

    auto cover = CCDDesignElementFormat::designElementFormat(4);
    ASSERT_TRUE(cover);
    // 4.75 inches × 72 = 342 points, and 120 mm × 2.8346457 = 340.1575.
    EXPECT_EQ(cover->getWidth(), 342.0);
    EXPECT_EQ(cover->getHeight(), 340.1575012207031);
    EXPECT_EQ(cover->getUnits(), 0);   // the last length read decides

    auto spine = CCDDesignElementFormat::designElementFormat(8);
    ASSERT_TRUE(spine);
    // The same two lengths as the cover in the other order: inches come last here, so the units
    // are 1 instead of 0.
    EXPECT_EQ(spine->getUnits(), 1);

    auto envelope = CCDDesignElementFormat::designElementFormat(10);
    ASSERT_TRUE(envelope);
    // The factor is a float, so the expected value is multiplied in float and then widened. A
    // product in double would differ in the last digits and fail the exact comparison.
    EXPECT_EQ(envelope->getWidth(), double(100 * 2.8346457481384277f));
    EXPECT_EQ(envelope->getHeight(), 144.0);
    EXPECT_EQ(envelope->getID(), "DVDCover");
}

TEST(DesignElementFormat, IdKindsAndFirstOfAKindWins)
{
    FormatsTestResources resources;
    resources.writeRoot("DesignElements",
                        element("<ID>CDDisc</ID><Name>CDMini</Name><Width>78</Width>")
                            + element("<ID>CDMini</ID><Width>80</Width><Description>second</Description>")
                            + "<Empty/>\n"
                            + element("<ID>NoSuchKind</ID><Width>1</Width>")
                            + element("<id>CDCore</id><WIDTH>40</WIDTH><Comment>ignored</Comment><IsEllipse>1</IsEllipse>"));

    // Five nodes give four formats. The empty node is skipped, but the second CDMini stays in the
    // list; it is the lookup that stops at the first of a kind.
    EXPECT_EQ(CCDDesignElementFormat::sharedDesignElementFormats().size(), 4);

    // The first element became kind 17 through its Name, although its ID says CDDisc. The name
    // passed to the lookup plays no part for a built-in kind.
    auto mini = CCDDesignElementFormat::designElementFormat(17, "anything");
    ASSERT_TRUE(mini);
    EXPECT_EQ(mini->getID(), "CDMini");                                   // the later of ID and Name
    EXPECT_EQ(mini->getWidth(), double(78 * 2.8346457481384277f));      // the first of the kind
    EXPECT_TRUE(mini->getDescription().isEmpty());

    // This works because the CDDisc element above was renamed to CDMini, which leaves the unknown
    // id as the first entry of kind 3.
    auto misspelt = CCDDesignElementFormat::designElementFormat(3);      // an unknown id is a disc
    ASSERT_TRUE(misspelt);
    EXPECT_EQ(misspelt->getID(), "NoSuchKind");

    auto core = CCDDesignElementFormat::designElementFormat(9);          // names ignore case
    ASSERT_TRUE(core);
    EXPECT_TRUE(core->isEllipse());

    // A kind that has no entry answers null. The fallback to a disc applies to unknown ids while
    // reading, not to lookups.
    EXPECT_FALSE(CCDDesignElementFormat::designElementFormat(41));
    EXPECT_FALSE(CCDDesignElementFormat::designElementFormat(30));

    // Formats handed out are copies.
    core->setWidth(1.0);
    EXPECT_NE(CCDDesignElementFormat::designElementFormat(9)->getWidth(), 1.0);
}

TEST(DesignElementFormat, MissingOrBrokenResourceAnswersNil)
{
    FormatsTestResources resources;
    {
        // The captures are scoped so that the lines of one case don't count in the next. With no
        // resource at all the lookup fails silently; a resource that can't be parsed is logged.
        LogCapture log;
        EXPECT_FALSE(CCDDesignElementFormat::designElementFormat(3));
        EXPECT_TRUE(log.lines().isEmpty());
    }
    resources.write("DesignElements", "<?xml version=\"1.0\"?><Root><DesignElement>");
    {
        LogCapture log;
        EXPECT_FALSE(CCDDesignElementFormat::designElementFormat(3));
        EXPECT_FALSE(CCDDesignElementFormat::designElementFormat(3));
        EXPECT_EQ(log.lines().count("Format XML was not found"), 2);   // each request tries again
    }
    // Without its declaration the document's root is its first node: no list.
    resources.write("DesignElements", "<Root><DesignElement><ID>CDDisc</ID></DesignElement></Root>");
    EXPECT_FALSE(CCDDesignElementFormat::designElementFormat(3));

    // A failed reload keeps the list that was read before.
    resources.writeRoot("DesignElements", element("<ID>CDDisc</ID><Width>120</Width>"));
    // The failures above are not remembered: once a good document is there, the next request reads
    // it.
    ASSERT_TRUE(CCDDesignElementFormat::designElementFormat(3));
    resources.write("DesignElements", "not xml");
    LogCapture log;
    // Lookups go on using a list that has been read, so the changed resource has to be loaded
    // explicitly to reach the failure.
    CCDDesignElementFormat::loadDesignElementFormats();
    EXPECT_TRUE(log.contains("Format XML was not found"));
    EXPECT_TRUE(CCDDesignElementFormat::designElementFormat(3));
}

TEST(DesignElementFormat, FoldLinesKeepMillimetresAndInheritFields)
{
    FormatsTestResources resources;
    // Sizes and positions stay in millimetres here, unlike the element's own lengths. A line
    // starts from the values of the line before it, and its fields are applied in the order
    // written.
    resources.writeRoot("DesignElements", element(R"(<ID>CDTrayInsert</ID>
        <FoldLines>
          <FoldLine><Size>6.5</Size><Type>1</Type><Position>-2</Position></FoldLine>
          <FoldLine><Size>10</Size></FoldLine>
          <FoldLine><Size>10</Size><Position>-1</Position></FoldLine>
          <FoldLine><Position>10</Position><SizeType>1</SizeType></FoldLine>
          <NotALine/>
        </FoldLines>)"));
    auto format = CCDDesignElementFormat::designElementFormat(5);
    ASSERT_TRUE(format);
    const std::vector<_foldLine> lines = format->getFoldLines();
    // Four lines from five nodes: the unknown one is skipped.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NEAR(lines[0].size, 6.5, 1e-6);
    EXPECT_EQ(lines[0].position, -2.0);
    EXPECT_EQ(lines[1].type, 1);                 // inherited from the first line
    EXPECT_NEAR(lines[1].size, 10.0, 1e-6);
    EXPECT_NEAR(lines[1].position, 10.0, 1e-6);  // "Size" sets the position too
    // Size first sets the position to 10, then Position overrides it with -1. With the two fields
    // the other way round the position would end up as 10.
    EXPECT_EQ(lines[2].position, -1.0);
    EXPECT_NEAR(lines[3].position, 10.0, 1e-6);
    EXPECT_EQ(lines[3].sizeType, 1);
    // The last line gives no size, so it keeps the 10 of the third.
    EXPECT_NEAR(lines[3].size, 10.0, 1e-6);
}

TEST(DesignElementFormat, KeywordsAndNames)
{
    // Keywords are matched with case, unlike the field names in the XML: "CDDisc" and "cddisc"
    // both answer 3, but the second by the fallback. "LabelflashFull" shows the difference, giving
    // 3 instead of 28. Odd spellings such as "DiscT@2" must stay as they are, because stored ids
    // are compared with them.
    const struct {
        const char* keyword;
        int type;
    } cases[] = {
        {"Label", 0}, {"CDDisc", 3}, {"Blu-RayCover", 14}, {"LabelFlashFull", 28}, {"DiscT@2", 29},
        {"CDDVDEnvelope", 40}, {"cddisc", 3}, {"LabelflashFull", 3}, {"", 3}, {"Unknown", 3},
        {"SuperJewelBoxDVDTrayInsertOutside", 24}, {"VeravFullLong", 39},
    };
    for (const auto& c : cases)
        EXPECT_EQ(documentTypeById(QString::fromLatin1(c.keyword)), c.type) << c.keyword;
    EXPECT_EQ(documentTypeById(QString()), 3);

    EXPECT_EQ(CCDDesignElementFormat::designElementUserName(3, {}), "CD/DVD Label or Disc");
    EXPECT_EQ(CCDDesignElementFormat::designElementUserNameForMenu(3, {}), "Label/Disc");
    EXPECT_EQ(CCDDesignElementFormat::designElementUserName(20, {}), "Super Jewel Box CD Insert Front");
    EXPECT_EQ(CCDDesignElementFormat::designElementUserNameForMenu(24, {}), "Super Jewel Box Insert Rear");
    // Kind 41 is named by the caller, in the menu as well. The loop below passes a name too, but
    // for numbers outside the known kinds it is ignored.
    EXPECT_EQ(CCDDesignElementFormat::designElementUserName(41, "My Shape"), "My Shape");
    EXPECT_EQ(CCDDesignElementFormat::designElementUserNameForMenu(41, "My Shape"), "My Shape");
    for (int type : {1, 2, 42, -1})
        EXPECT_EQ(CCDDesignElementFormat::designElementUserName(type, "x"), "Unknown document type") << type;
}

TEST(DesignElementFormat, RectangularUnlessAHoleOrACustomElementSaysOtherwise)
{
    CleanUserSettings clean;
    // A format looks up its ID in this shared list, so leftover elements could answer in place of
    // the rule about the hole.
    CCDCustomElementList::getShared()->remove();

    CCDDesignElementFormat format;
    EXPECT_EQ(format.getDesignType(), 3);
    EXPECT_TRUE(format.isHorizontal());
    format.setInnerDiameterLarge(0.001);
    // The limit itself still counts as no hole; 0.0011 is the first value here that makes the
    // format round.
    EXPECT_TRUE(format.isRectangular());
    format.setInnerDiameterLarge(0.0011);
    EXPECT_FALSE(format.isRectangular());

    auto element = CCDCustomElement::elementWithName("Coaster");
    element->setRectangular(true);
    CCDCustomElementList::getShared()->insertElement(element, 0);
    format.setID("Coaster");
    // The format still has its hole of 0.0011 and its default kind 3. The match goes by ID, and
    // the custom element's answer wins over the hole.
    EXPECT_TRUE(format.isRectangular());
    CCDCustomElementList::getShared()->remove();
}

TEST(DesignElementFormat, FormatForALabelFollowsTheTemplate)
{
    CCDDesignElementFormat landscape;
    landscape.setWidth(200);
    landscape.setHeight(100);
    landscape.setUnits(1);
    landscape.setSkewLength(7);
    landscape.setHorizontal(false);
    landscape.setFoldLines({{0.5, 1, 1, 0.0}});

    CCDLabelFormat label;
    label.setLabelType(10);
    label.setWidth(50);
    label.setHeight(100);
    label.setCornerRadius(3);
    label.setEllipse(true);

    auto format = CCDDesignElementFormat::designElementFormatWithLabelFormat(&label, &landscape);
    ASSERT_TRUE(format);
    // The label is upright and the template lies flat, so the label's 50 by 100 is exchanged to
    // 100 by 50. The template's own 200 by 100 is not taken over.
    EXPECT_EQ(format->getWidth(), 100.0);
    EXPECT_EQ(format->getHeight(), 50.0);
    EXPECT_EQ(format->getOuterDiameter(), 0.0);   // no hole
    EXPECT_EQ(format->getCornerRadius(), 3.0);
    // Units, skew length and direction come from the template; corner radius, ellipse and kind
    // come from the label.
    EXPECT_EQ(format->getUnits(), 1);
    EXPECT_EQ(format->getSkewLength(), 7.0);
    EXPECT_FALSE(format->isHorizontal());
    EXPECT_TRUE(format->isEllipse());
    EXPECT_EQ(format->getFoldLines().size(), 1u);   // the template's
    EXPECT_EQ(format->getDesignType(), 10);
    // The ID is a readable name here, not the keyword "DVDCover" that the resource uses for kind
    // 10.
    EXPECT_EQ(format->getID(), "DVD Cover");

    label.setHoleDiameter(22);
    label.setFoldLines({{6.5, 1, 0, -2.0}, {6.5, 1, 0, -1.0}});
    format = CCDDesignElementFormat::designElementFormatWithLabelFormat(&label, &landscape);
    // A hole makes the format a disc: the outer diameter takes the exchanged width of 100, and
    // both inner diameters take the hole's 22.
    EXPECT_EQ(format->getOuterDiameter(), 100.0);
    EXPECT_EQ(format->getInnerDiameterLarge(), 22.0);
    EXPECT_EQ(format->getInnerDiameterSmall(), 22.0);
    // The template's fold lines serve as a fallback for a label that has none.
    EXPECT_EQ(format->getFoldLines().size(), 2u);    // the label's own

    label.setWidth(150);   // both landscape now: no exchange
    format = CCDDesignElementFormat::designElementFormatWithLabelFormat(&label, &landscape);
    EXPECT_EQ(format->getWidth(), 150.0);

    EXPECT_FALSE(CCDDesignElementFormat::designElementFormatWithLabelFormat(nullptr, &landscape));
    EXPECT_FALSE(CCDDesignElementFormat::designElementFormatWithLabelFormat(&label, nullptr));
}

TEST(DesignElementFormat, CustomElementsBecomeKind41Formats)
{
    CleanUserSettings clean;
    CCDCustomElementList* list = CCDCustomElementList::getShared();
    list->remove();
    auto card = CCDCustomElement::elementWithName("Card");
    card->setRectangular(true);
    card->setWidth(85);
    card->setHeight(55);
    card->setCornerRadius(4);
    // The diagonal of 85 by 55 is about 101, so a circle of 80 does cut the corners.
    card->setOuterDiameter(80);     // valid: the corners are cut by the circle
    card->setHoleDiameter(22);
    card->setInnerDiameter(15);
    card->setUnits(1);
    auto disc = CCDCustomElement::elementWithName("Disc");
    disc->setOuterDiameter(100);
    list->insertElement(card, 0);
    list->insertElement(disc, 1);

    CCDDesignElementFormat::loadCustomDesignElementFormats();
    const auto& formats = CCDDesignElementFormat::customDesignElementFormats();
    ASSERT_EQ(formats.size(), 2);
    EXPECT_EQ(formats[0]->getID(), "Card");
    EXPECT_EQ(formats[0]->getDesignType(), 41);
    EXPECT_EQ(formats[0]->getCornerRadius(), 0.0);   // a valid outer diameter drops the corners
    EXPECT_EQ(formats[0]->getOuterDiameter(), 80.0);
    // The names cross over: the element's hole diameter goes to the small inner diameter and its
    // inner diameter to the large one, so here the "small" value is the greater of the two.
    EXPECT_EQ(formats[0]->getInnerDiameterSmall(), 22.0);
    EXPECT_EQ(formats[0]->getInnerDiameterLarge(), 15.0);
    EXPECT_EQ(formats[0]->getUnits(), 1);
    EXPECT_TRUE(formats[0]->isRectangular());
    // The disc was given an outer diameter and no width, so the width comes from the diameter.
    EXPECT_EQ(formats[1]->getWidth(), 100.0);
    EXPECT_FALSE(formats[1]->isRectangular());        // the element's own answer
    list->remove();
}

TEST(DesignElementFormat, ShippedResourceHasEveryKind)
{
    // Drops what earlier tests left behind, so that the shipped resource is read and not one of
    // their small ones.
    FormatsTestResources::forget();
    const auto& formats = CCDDesignElementFormat::sharedDesignElementFormats();
    ASSERT_FALSE(formats.isEmpty());
    QList<int> kinds;
    for (const auto& format : formats) {
        // Every id is spelt as its kind's keyword (a misspelt one would fall to 3).
        EXPECT_EQ(designElementKeyword(format->getDesignType()), format->getID()) << qPrintable(format->getID());
        // A lookup returns the first entry of a kind, so a second one could not be reached by its
        // kind.
        EXPECT_FALSE(kinds.contains(format->getDesignType())) << qPrintable(format->getID());
        kinds.append(format->getDesignType());
        EXPECT_GT(format->getWidth(), 0.0);
        EXPECT_GT(format->getHeight(), 0.0);
    }
    // Kinds 1 and 2 have no name and no format. Kind 41 is left out because it comes from the
    // user's elements. That leaves 39 kinds to find.
    for (int type = 0; type <= 40; ++type) {
        if (type == 1 || type == 2)
            continue;
        EXPECT_TRUE(kinds.contains(type)) << type;
    }

    auto disc = CCDDesignElementFormat::designElementFormat(3);
    // 120 mm is about 340.157 points. The tolerance covers the float factor used in reading.
    EXPECT_NEAR(disc->getWidth(), 120 * 72 / 25.4, 1e-3);
    EXPECT_NEAR(disc->getInnerDiameterLarge(), 41 * 72 / 25.4, 1e-3);
    EXPECT_FALSE(disc->isRectangular());
    // Folds of booklets and inserts are vertical; only the envelope, whose
    // flaps need them, folds horizontally too. Every kind's outline is drawn.
    for (const auto& format : formats) {
        for (const _foldLine& line : format->getFoldLines()) {
            if (format->getDesignType() != dtCDDVDEnvelope) {
                EXPECT_EQ(line.type, 1) << qPrintable(format->getID());
            }
        }
        // The path is asked for with both the format and a label made from it, in a rectangle of
        // the format's own size, so a kind that can't be outlined shows up under its ID.
        const auto label = CCDLabelFormat::labelFormatWithDesignElementFormat(format.get(), false);
        EXPECT_TRUE(CCDDesignElementFormat::designSurfacePathForRect(
            QRectF(0, 0, format->getWidth(), format->getHeight()), format.get(), label.get(), 1.0, 0))
            << qPrintable(format->getID());
    }
}
