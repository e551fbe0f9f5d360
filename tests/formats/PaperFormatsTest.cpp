/*
 * Checks how the layout registry reads TL_PaperFormats and answers lookups, and how labels and
 * layouts behave once built. The parsing tests write XML into a private resource folder and then
 * construct a local CCDPaperFormats, so the file must be in place before the registry is. Parsing
 * depends on the order of elements in a layout, and several tests pin that down. The last tests
 * build labels and layouts directly, without XML.
 */
#include "FormatsTestResources.h"
#include "formats/CCDPaperFormats.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::LogCapture;

namespace {

// Points per millimetre, used to turn label positions back into the millimetres written in the
// XML.
constexpr double kMM = 2.8346457481384277;

QByteArray layout(const QByteArray& fields)
{
    return "<PaperFormat>" + fields + "</PaperFormat>\n";
}

// The tolerance of a thousandth of a millimetre absorbs the rounding of positions kept in points.
void expectAt(const CCDLabelFormat& label, double xmm, double ymm)
{
    EXPECT_NEAR(label.x() / kMM, xmm, 1e-3);
    EXPECT_NEAR(label.y() / kMM, ymm, 1e-3);
}

} // namespace

TEST(PaperFormats, RepeatedLabelsFillTheirGridAfterAllLabels)
{
    FormatsTestResources resources;
    // Only the first label repeats, giving 2 x 3 = 6 places, of which 5 are new: 3 + 5 = 8 labels.
    // The column pitch is 100 + 10 = 110 and the row pitch 50 + 5 = 55. A missing row count, or a
    // column count of zero, leaves a label single.
    resources.writeRoot("TL_PaperFormats", layout(R"(<ID>Grid</ID><Labels>
        <Label><LabelType>CDCover</LabelType><LeftMargin>20</LeftMargin><TopMargin>30</TopMargin>
               <Width>100</Width><Height>50</Height><HSpace>10</HSpace><VSpace>5</VSpace>
               <Rows>2</Rows><Columns>3</Columns></Label>
        <Label><LabelType>CDSpine</LabelType><LeftMargin>1</LeftMargin><Columns>4</Columns></Label>
        <Label><LabelType>CDCore</LabelType><LeftMargin>2</LeftMargin><Rows>3</Rows><Columns>0</Columns></Label>
      </Labels>)")
                            + layout(R"(<ID>Broken grid</ID><Labels>
        <Label><Rows>100000</Rows><Columns>100000</Columns></Label>
        <Label><Rows>-2</Rows><Columns>-3</Columns></Label></Labels>)"));
    // The capture has to exist before the registry, since the message is logged while the layouts
    // are read.
    LogCapture log;
    CCDPaperFormats registry;
    ASSERT_EQ(registry.paperCount(), 2);
    // A grid no sheet can hold is logged and left as one label.
    EXPECT_EQ(registry.paperFormatAtIndex(1)->labelCount(), 2);
    EXPECT_TRUE(log.contains("Label grid 100000 x 100000 of layout \"Broken grid\" is too large; it is not repeated"));
    const auto format = registry.paperFormatAtIndex(0);
    ASSERT_EQ(format->labelCount(), 8);
    // The three labels from the XML keep the first indexes. The copies follow row by row: the rest
    // of the first row at 130 and 240, then the second row at y = 30 + 55 = 85.
    const double expected[][2] = {{20, 30}, {1, 0}, {2, 0}, {130, 30}, {240, 30}, {20, 85}, {130, 85}, {240, 85}};
    for (int i = 0; i < 8; ++i)
        expectAt(*format->labelAtIndex(i), expected[i][0], expected[i][1]);
    // The copies keep the grid values and the kind.
    EXPECT_EQ(format->labelAtIndex(7)->getRows(), 2);
    EXPECT_EQ(format->labelAtIndex(7)->name(), "CDCover");
    EXPECT_EQ(format->labelAtIndex(1)->labelType(), 8);
}

TEST(PaperFormats, LayoutFieldsUnitsAndPageSize)
{
    FormatsTestResources resources;
    resources.writeRoot("TL_PageSizes", "<P><ID>A4</ID><Width>210</Width><Height>297</Height></P>");
    // Elements take effect in document order. The same DVDBooklet keyword becomes type 12 when
    // Avery is already known and type 11 when the maker follows the labels. The Empty element is
    // skipped, so four children give three layouts.
    resources.writeRoot("TL_PaperFormats",
                        layout(R"(<Manufacturer>Avery</Manufacturer><ID>Avery DVD</ID><PageSize>A4</PageSize>
                                  <PageWidth>100</PageWidth>
                                  <Labels><Label><LabelType>DVDBooklet</LabelType><Width>2i</Width></Label></Labels>
                                  <Models><Model><Description>Printer A</Description><Other>x</Other></Model>
                                          <Model><Description>Printer B</Description></Model></Models>)")
                            + layout(R"(<ID>Late Avery</ID>
                                  <Labels><Label><LabelType>DVDBooklet</LabelType></Label>
                                          <Label><LabelType>My Own Shape</LabelType><IsEllipse>256</IsEllipse></Label>
                                          <Label><IsEllipse>3</IsEllipse><Diameter>10</Diameter></Label></Labels>
                                  <Manufacturer>Avery</Manufacturer><DirectToDisc>NO</DirectToDisc>
                                  <PageWidth>100</PageWidth><PageHeight>2i</PageHeight>)")
                            + "<Empty/>" + layout("<ID>No maker</ID>"));
    CCDPaperFormats registry;
    ASSERT_EQ(registry.paperCount(), 3);

    const auto first = registry.paperFormatAtIndex(0);
    EXPECT_EQ(first->labelAtIndex(0)->labelType(), 12);          // Avery read before the labels
    EXPECT_EQ(first->labelAtIndex(0)->name(), "DVDInsert");
    EXPECT_EQ(first->paperSize(), 3);                            // PageWidth alone changes nothing
    // The size comes from the A4 row of TL_PageSizes, so that table must be written before the
    // registry is built.
    EXPECT_EQ(first->customPaperSize(), NSMakeSize(210 * 2.8346457481384277f, 297 * 2.8346457481384277f));
    EXPECT_EQ(first->Units(), 1);                                // the label's length in inches
    EXPECT_EQ(first->printersArray(), QStringList({"Printer A", "Printer B"}));
    EXPECT_FALSE(first->directToDisc());

    const auto late = registry.paperFormatAtIndex(1);
    EXPECT_EQ(late->labelAtIndex(0)->labelType(), 11);           // the maker came after the labels
    // An unknown keyword gives type 41 with an empty name, while a label with no LabelType at all
    // stays at 0.
    EXPECT_EQ(late->labelAtIndex(1)->labelType(), 41);
    EXPECT_TRUE(late->labelAtIndex(1)->name().isEmpty());
    // 256 is 0x100, whose low byte is 0, hence false; 3 has a low byte other than zero, hence
    // true.
    EXPECT_FALSE(late->labelAtIndex(1)->isEllipse());            // only the low byte counts
    EXPECT_TRUE(late->labelAtIndex(2)->isEllipse());
    EXPECT_EQ(late->labelAtIndex(2)->labelType(), 0);
    // A Diameter sets width and height together.
    EXPECT_EQ(late->labelAtIndex(2)->width(), late->labelAtIndex(2)->height());
    EXPECT_TRUE(late->directToDisc());                           // present, whatever its text
    EXPECT_EQ(late->paperSize(), 0);
    // Width and height are both present here, so they define a custom page: 100 mm is about 283.46
    // points and 2 inches are 144.
    EXPECT_EQ(late->customPaperSize(), NSMakeSize(100 * 2.8346457481384277f, 144));
    EXPECT_EQ(late->Units(), 1);

    // Avery is listed once for two layouts, and the layout without a maker adds no empty entry.
    EXPECT_EQ(registry.manufacturerArray(), QStringList({"Avery"}));
}

TEST(PaperFormats, LogsUnusableResources)
{
    FormatsTestResources resources;
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {nullptr, "Invalid XML file (0)"},
        {"<Root><Unclosed></Root>", "Invalid XML file (1)"},
        {"<Root/>", "Invalid XML file (2)"},
    };
    // The case without text must stay first, because it relies on the file not existing yet; later
    // cases overwrite the file.
    for (const auto& c : cases) {
        if (c.text)
            resources.write("TL_PaperFormats", c.text);
        LogCapture log;
        CCDPaperFormats registry;
        EXPECT_EQ(registry.paperCount(), 0);
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
}

TEST(PaperFormats, LookupsByIdAndKind)
{
    FormatsTestResources resources;
    // The sheet layout has its disc as the second label, so a search by kind must look past label
    // 0. The tray's DirectToDisc text is 0, yet the element's presence makes it direct-to-disc.
    resources.writeRoot("TL_PaperFormats",
                        layout("<Manufacturer>Epson (CD Tray)</Manufacturer><ID>Tray Disc Label</ID><DirectToDisc>0</DirectToDisc>"
                               "<Labels><Label><LabelType>CDDisc</LabelType><Diameter>120</Diameter></Label></Labels>")
                            + layout("<Manufacturer>B</Manufacturer><ID>Sheet Disc Label</ID>"
                                     "<Labels><Label><LabelType>CDSpine</LabelType><Width>5</Width></Label>"
                                     "<Label><LabelType>CDDisc</LabelType><Diameter>117</Diameter></Label></Labels>")
                            + layout("<Manufacturer>A</Manufacturer><ID>Disc Label</ID>"
                                     "<Labels><Label><LabelType>CDDisc</LabelType></Label></Labels>")
                            + layout("<Manufacturer>B</Manufacturer><ID>Other</ID>"));
    CCDPaperFormats registry;
    ASSERT_EQ(registry.paperCount(), 4);
    // Makers appear in the order they are first met, not sorted, and B is listed once.
    EXPECT_EQ(registry.manufacturerArray(), QStringList({"Epson (CD Tray)", "B", "A"}));

    EXPECT_FALSE(registry.paperFormatById(""));
    EXPECT_FALSE(registry.paperFormatById(QString()));
    // Three IDs contain "Disc Label". The first in registry order wins, even over the later layout
    // whose ID matches exactly.
    EXPECT_EQ(registry.paperFormatById("Disc Label")->idString(), "Tray Disc Label");   // a substring match
    EXPECT_EQ(registry.paperFormatById("Sheet")->idString(), "Sheet Disc Label");
    EXPECT_FALSE(registry.paperFormatById("disc label"));
    EXPECT_FALSE(registry.paperFormatById("Missing"));

    // Direct-to-disc layouts are never a kind's default.
    EXPECT_EQ(registry.paperFormatByDesignElementType(3)->idString(), "Sheet Disc Label");
    EXPECT_FALSE(registry.paperFormatByDesignElementType(10));

    LogCapture log;
    EXPECT_FALSE(registry.paperFormatAtIndex(4));
    EXPECT_FALSE(registry.paperFormatAtIndex(-1));
    // An index equal to the count and a negative one each log one line and return null.
    EXPECT_EQ(log.lines().count("Invalid Paper Index"), 2);
}

TEST(PaperFormats, LabelKeywords)
{
    EXPECT_EQ(CCDPaperFormats::getLabelTypeForXmlString("DiscT@2"), 29);
    EXPECT_EQ(CCDPaperFormats::getLabelTypeForXmlString("Label"), 0);
    // Unknown, wrongly cased and null keywords all end at 41, whereas 0 has a keyword of its own,
    // "Label".
    EXPECT_EQ(CCDPaperFormats::getLabelTypeForXmlString("cddisc"), 41);
    EXPECT_EQ(CCDPaperFormats::getLabelTypeForXmlString(QString()), 41);
    EXPECT_EQ(CCDPaperFormats::getXmlStringForLabelType(40), "CDDVDEnvelope");
    for (int type : {1, 2, 41, 45, -3})
        EXPECT_TRUE(CCDPaperFormats::getXmlStringForLabelType(type).isEmpty()) << type;
    // The round trip shows that no two of these types share a keyword; if they did, one would read
    // back as the other. Types 1 and 2 are left out because they have no keyword.
    for (int type = 0; type <= 40; ++type) {
        if (type == 1 || type == 2)
            continue;
        EXPECT_EQ(CCDPaperFormats::getLabelTypeForXmlString(CCDPaperFormats::getXmlStringForLabelType(type)), type);
    }
}

TEST(PaperFormats, LabelKindAndNameAreCoupled)
{
    CCDLabelFormat label;
    // Setting the type rewrites the name and setting the name rewrites the type, so the later call
    // decides both. A name without a known type gives 41, and a type without a keyword clears the
    // name.
    label.setLabelType(17);
    EXPECT_EQ(label.name(), "CDMini");
    label.setName("VHSFace");
    EXPECT_EQ(label.labelType(), 31);
    label.setName("Coaster");
    EXPECT_EQ(label.labelType(), 41);
    label.setLabelType(45);
    EXPECT_TRUE(label.name().isEmpty());

    CCDLabelFormat card;
    card.setName("CDBusinessCard");
    card.setX(10);
    card.setY(20);
    card.setWidth(80);
    card.setHeight(50);
    card.setHoleDiameter(22);
    card.setRows(2);
    card.setHSpace(3);
    card.setFoldLines({{1, 1, 0, -1}});
    card.setDescription("card");
    auto copy = card.copy();
    EXPECT_EQ(copy->labelType(), 18);
    EXPECT_EQ(copy->getRows(), 2);
    EXPECT_EQ(copy->getHSpace(), 3.0f);
    EXPECT_EQ(copy->getFoldLines().size(), 1u);
    EXPECT_EQ(copy->description(), "card");

    // The centre is (10 + 80/2, 20 + 50/2) = (50, 45) and stays put. With the sides swapped to 50
    // x 80, the corner moves to (50 - 25, 45 - 40) = (25, 5).
    copy->rotate();   // a quarter turn about the centre
    EXPECT_EQ(copy->x(), 25.0f);
    EXPECT_EQ(copy->y(), 5.0f);
    EXPECT_EQ(copy->width(), 50.0f);
    EXPECT_EQ(copy->height(), 80.0f);

    CCDPaperFormat sheet;
    sheet.addLabel(card.copy());
    sheet.addLabel(copy);
    // The rotated copy sits at index 1, yet 0 is returned: labels are matched by kind and centre,
    // not by pointer, and the first match wins.
    EXPECT_EQ(sheet.labelIndexWithLabel(copy.get()), 0);   // same kind, same centre
    EXPECT_EQ(sheet.labelIndexWithType(18), 0);
    EXPECT_EQ(sheet.labelIndexWithType(3), -1);
    EXPECT_FALSE(sheet.labelFormatWithType(3));
    CCDLabelFormat elsewhere;
    elsewhere.setLabelType(18);
    EXPECT_EQ(sheet.labelIndexWithLabel(&elsewhere), -1);
    // Indexes outside the list are ignored, so both labels remain.
    sheet.removeLabelAtIndex(5);
    sheet.removeLabelAtIndex(-1);
    EXPECT_EQ(sheet.labelCount(), 2);
}

TEST(PaperFormats, DiscSurfaceMedia)
{
    CCDPaperFormat format;
    format.setManufacturer("LightScribe");
    EXPECT_TRUE(format.isLightScribe());
    EXPECT_FALSE(format.isLabelFlash());
    format.setManufacturer("Pioneer LABELFLASH");
    // The maker text may hold further words around the medium's name. The tattoo variant also
    // needs a label of type 29, which is added below.
    EXPECT_TRUE(format.isLabelFlash());
    EXPECT_FALSE(format.isLabelFlashDiscTatoo());
    auto ring = std::make_shared<CCDLabelFormat>();
    ring->setLabelType(29);
    format.addLabel(ring);
    EXPECT_TRUE(format.isLabelFlashDiscTatoo());
}
