/*
 * Checks how page sizes are looked up by number and by ID, and how a layout turns its own settings
 * into a page size. The tests write a TL_PageSizes table into a private resource folder and then
 * ask the static lookups, which share one table. Creating the folder object first clears what
 * earlier tests loaded. Sizes are in points, and 612 x 792 is the answer when a lookup finds
 * nothing.
 */
#include "FormatsTestResources.h"
#include "formats/CCDPageSizeFormats.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using TestSupport::LogCapture;

TEST(PageSizeFormats, WithoutATableEveryPageIsUsLetter)
{
    FormatsTestResources resources;
    EXPECT_EQ(CCDPageSizeFormats::sharedPageSizeFormats(), nullptr);
    EXPECT_EQ(CCDPageSizeFormats::getSizeByPaperSize(3), NSMakeSize(612, 792));
    EXPECT_EQ(CCDPageSizeFormats::getSizeById("A4"), NSMakeSize(612, 792));
    EXPECT_EQ(CCDPaperFormat::paperSizeForPaperFormat(nullptr), NSMakeSize(612, 792));

    // A table written later is found by the next request.
    resources.writeRoot("TL_PageSizes", "<P><ID>A4</ID><Width>210</Width><Height>297</Height></P>");
    ASSERT_NE(CCDPageSizeFormats::sharedPageSizeFormats(), nullptr);
    // 297 mm comes to about 841.89 points, well apart from the fallback height of 792. The factor
    // is a float literal, so the exact comparison expects a float product too.
    EXPECT_EQ(CCDPageSizeFormats::getSizeByPaperSize(3).height, 297 * 2.8346457481384277f);
}

TEST(PageSizeFormats, UnusableTablesAnswerNil)
{
    FormatsTestResources resources;
    resources.write("TL_PageSizes", "<Root><Broken></Root>");
    {
        // The capture lives in its own block so that it covers this one request. A table that
        // fails to parse answers null without logging, unlike the unreadable file further down.
        LogCapture log;
        EXPECT_EQ(CCDPageSizeFormats::sharedPageSizeFormats(), nullptr);
        EXPECT_TRUE(log.lines().isEmpty());
    }
    resources.write("TL_PageSizes", "<Root/>");
    EXPECT_EQ(CCDPageSizeFormats::sharedPageSizeFormats(), nullptr);
    // Some accounts can read a file whatever its permissions, so the check runs only if a trial
    // open really fails.
    if (QFile::setPermissions(resources.path() + "/TL_PageSizes.xml", QFileDevice::Permissions())
        && !QFile(resources.path() + "/TL_PageSizes.xml").open(QIODevice::ReadOnly)) {
        LogCapture log;
        EXPECT_EQ(CCDPageSizeFormats::sharedPageSizeFormats(), nullptr);
        EXPECT_TRUE(log.contains("Format XML was not found"));
    }
}

TEST(PageSizeFormats, EntriesAndTypes)
{
    FormatsTestResources resources;
    // Six rows give five entries: the empty one is dropped, while the second A4 and the row
    // without dimensions stay.
    resources.writeRoot("TL_PageSizes", R"(
        <P><ID>Letter</ID><Width>8.5i</Width><Height>11i</Height></P>
        <P><ID>A4</ID><Width>210</Width><Height>297</Height></P>
        <P><ID>A4</ID><Width>1</Width><Height>1</Height></P>
        <P><ID>Canon CD Tray</ID><Width>131</Width><Height>239</Height></P>
        <P><ID>Odd</ID></P>
        <P/>)");
    const QList<CCDPageSizeFormat>* entries = CCDPageSizeFormats::sharedPageSizeFormats();
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), 5);
    EXPECT_EQ(entries->at(4).getPaperSize(), 0);   // no keyword: custom
    EXPECT_EQ(entries->at(4).getWidth(), 612.0f);
    // An "i" suffix means inches: 8.5 x 72 = 612 and 11 x 72 = 792. Plain numbers are millimetres.
    EXPECT_EQ(CCDPageSizeFormats::getSizeByPaperSize(1), NSMakeSize(612, 792));
    EXPECT_EQ(CCDPageSizeFormats::getSizeByPaperSize(3).width, 210 * 2.8346457481384277f);   // the first A4
    EXPECT_EQ(CCDPageSizeFormats::getSizeById("Odd"), NSMakeSize(612, 792));
    EXPECT_EQ(CCDPageSizeFormats::getSizeById("Canon CD Tray").height, 239 * 2.8346457481384277f);
    // Type 13 has a keyword, Tabloid, but no row in this table, so the lookup falls back to
    // Letter.
    EXPECT_EQ(CCDPageSizeFormats::getSizeByPaperSize(13), NSMakeSize(612, 792));

    const struct {
        const char* keyword;
        int type;
    } keywords[] = {{"Letter", 1}, {"NA-Letter", 1}, {"Other", 0}, {"Custom", 0}, {"letter", 0}, {"A4-Long", 4},
                    {"DYMO DiscPainter CD Tray", 11}, {"CD/DVD Tattoo", 12}, {"Tabloid", 13}, {"", 0}};
    // Matching is exact and case-sensitive, so "letter" becomes 0 just like an unknown word.
    // Several keywords may share one type.
    for (const auto& k : keywords)
        EXPECT_EQ(CCDPageSizeFormats::getPaperSizeTypeForXmlString(k.keyword), k.type) << k.keyword;
    // The way back is not a strict inverse: type 5 also writes "Letter", which reads back as 1.
    EXPECT_EQ(CCDPaperFormats::getXmlStringForPaperSizeType(5), "Letter");
    EXPECT_EQ(CCDPaperFormats::getXmlStringForPaperSizeType(0), "Custom");
    EXPECT_TRUE(CCDPaperFormats::getXmlStringForPaperSizeType(14).isEmpty());
    EXPECT_EQ(CCDPaperFormat::paperSizeStringForType(1), "US Letter");
    EXPECT_EQ(CCDPaperFormat::paperSizeStringForType(14), "Unknown Paper Size");
}

TEST(PageSizeFormats, PageOfALayout)
{
    FormatsTestResources resources;
    resources.writeRoot("TL_PageSizes", R"(
        <P><ID>A4</ID><Width>210</Width><Height>297</Height></P>
        <P><ID>Canon CD Tray</ID><Width>131</Width><Height>239</Height></P>)");
    const NSSize a4 = CCDPageSizeFormats::getSizeByPaperSize(3);

    CCDPaperFormat format;
    format.setCustomPaperSize(NSMakeSize(100, 200));
    EXPECT_EQ(format.paperSize(), 0);
    EXPECT_EQ(CCDPaperFormat::paperSizeForPaperFormat(&format), NSMakeSize(100, 200));
    // Choosing a numbered size overwrites the custom size set before, so the 100 x 200 page is
    // gone.
    format.setPaperSize(3);
    EXPECT_EQ(format.customPaperSize(), a4);
    EXPECT_EQ(CCDPaperFormat::paperSizeForPaperFormat(&format), a4);

    CCDPaperFormat tray;
    tray.setPaperSize(7);
    EXPECT_EQ(CCDPaperFormat::paperSizeForPaperFormat(&tray).width, 131 * 2.8346457481384277f);
    auto disc = std::make_shared<CCDLabelFormat>();
    disc->setX(150);
    tray.addLabel(disc);
    // With a label present the width becomes twice the label's x, 2 x 150 = 300, while the height
    // still comes from the table. The custom-format variant below ignores the label.
    EXPECT_EQ(CCDPaperFormat::paperSizeForPaperFormat(&tray), NSMakeSize(300, 239 * 2.8346457481384277f));
    EXPECT_EQ(CCDPaperFormat::paperSizeForCustomPaperFormat(&tray).width, 131 * 2.8346457481384277f);

    // A copy keeps the effective page as its custom size.
    auto copy = tray.copy();
    EXPECT_EQ(copy->paperSize(), 7);
    EXPECT_EQ(copy->customPaperSize().width, 300.0f);
    EXPECT_EQ(copy->labelCount(), 1);
    // The labels are duplicated rather than shared, so editing the copy's label leaves the
    // original alone.
    EXPECT_NE(copy->labelAtIndex(0).get(), disc.get());
}
