/*
 * Checks the shipped page sizes and label layouts for consistency and for the ids that are looked
 * up by name. Page sizes come from the shared table of CCDPageSizeFormats; layouts come from a
 * CCDPaperFormats registry, which a test builds for itself and then walks format by format and
 * label by label. Lengths are in points and measured from the top left of the page, but a label on
 * a disc tray is placed by its centre. The fixture calls FormatsTestResources::forget() before and
 * after each test.
 */
#include "FormatsTestResources.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDPageSizeFormats.h"
#include "formats/CCDPaperFormats.h"
#include "support/TestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

using TestSupport::LogCapture;

// Checks of the layouts and page sizes the program ships.
class ShippedFormats : public ::testing::Test {
protected:
    void SetUp() override { FormatsTestResources::forget(); }
    void TearDown() override { FormatsTestResources::forget(); }
};

// Checks the table in both directions: no entry may have paper size 0, the sign of an unknown
// keyword, and the sizes 1 to 13 apart from 5 must all occur.
TEST_F(ShippedFormats, PageSizesHaveEveryKeyword)
{
    const QList<CCDPageSizeFormat>* entries = CCDPageSizeFormats::sharedPageSizeFormats();
    ASSERT_NE(entries, nullptr);
    QSet<int> types;
    for (const CCDPageSizeFormat& entry : *entries) {
        EXPECT_NE(entry.getPaperSize(), 0) << qPrintable(entry.getId());   // every id is a keyword
        types.insert(entry.getPaperSize());
    }
    for (int type = 1; type <= 13; ++type) {
        if (type == 5)
            continue;
        EXPECT_TRUE(types.contains(type)) << type;
    }
    EXPECT_EQ(CCDPageSizeFormats::getSizeByPaperSize(1), NSMakeSize(612, 792));
    // Size 3 is 210 x 297 mm: 210 * 72 / 25.4 = 595.2756 points. The result is not a whole number,
    // so it needs a tolerance, while size 1 can be compared exactly.
    EXPECT_NEAR(CCDPageSizeFormats::getSizeByPaperSize(3).width, 595.2756, 1e-3);
    EXPECT_NEAR(CCDPageSizeFormats::getSizeByPaperSize(3).height, 841.8898, 1e-3);
}

TEST_F(ShippedFormats, EveryLayoutHoldsItsLabelsOnItsPage)
{
    // The capture must exist before the registry is built, or messages logged while the layouts
    // load would be missed.
    LogCapture log;
    CCDPaperFormats registry;
    EXPECT_TRUE(log.lines().isEmpty()) << qPrintable(log.lines().join('\n'));
    ASSERT_GE(registry.paperCount(), 40);
    QSet<QString> ids;
    for (const auto& format : registry.formatArray()) {
        const QString id = format->idString();
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(id.isEmpty());
        EXPECT_FALSE(ids.contains(id));
        ids.insert(id);
        EXPECT_NE(id, "US Plain");
        EXPECT_NE(id, "A4 Plain");
        EXPECT_FALSE(format->manufacturer().isEmpty());
        // Without this check a layout with no labels would pass, because the label loop below
        // would simply not run.
        ASSERT_GT(format->labelCount(), 0);
        // The suffix of the maker name and the directToDisc() flag must agree, in both directions.
        const bool tray = format->manufacturer().endsWith("(CD Tray)");
        EXPECT_EQ(format->directToDisc(), tray);

        const NSSize page = CCDPaperFormat::paperSizeForPaperFormat(format.get());
        if (format->paperSize() == 7) {
            EXPECT_NEAR(page.width, CCDPageSizeFormats::getSizeByPaperSize(7).width, 0.01);
        }
        for (const auto& label : format->labelArray()) {
            // Every kind is one of the keywords.
            EXPECT_NE(label->labelType(), 41) << qPrintable(label->name());
            // The kind is turned back into its keyword, which must be the name the label carries.
            EXPECT_EQ(CCDPaperFormats::getXmlStringForLabelType(label->labelType()), label->name());
            EXPECT_GT(label->width(), 0.0f);
            EXPECT_GT(label->height(), 0.0f);
            double left = label->x();
            double top = label->y();
            // A tray label's x and y give its centre, so half its size is taken off to get the
            // corner: a label 340 wide at x = 200 starts at 30.
            if (format->directToDisc()) {
                left -= label->width() / 2.0;
                top -= label->height() / 2.0;
            }
            EXPECT_GE(left, -0.01);
            EXPECT_GE(top, -0.01);
            EXPECT_LE(left + label->width(), page.width + 0.01);
            EXPECT_LE(top + label->height(), page.height + 0.01);
            // Fold lines are vertical, so every outline can be drawn.
            for (const _foldLine& line : label->getFoldLines())
                EXPECT_EQ(line.type, 1);
        }
    }
}

TEST_F(ShippedFormats, LayoutsOtherPartsLookUp)
{
    CCDPaperFormats registry;
    // The manufacturer text is not compared here; it only tells the two families apart. A null
    // marks a Labelflash medium, any other value a LightScribe one.
    const struct {
        const char* id;
        const char* manufacturer;
        int kind;
    } media[] = {
        {"LightScribe Full Label", "LightScribe", 25},
        {"LightScribe Content Label", "LightScribe", 26},
        {"LightScribe Title Label", "LightScribe", 27},
        {"Labelflash\u2122 Full Label", nullptr, 28},
        {"DiscT@2\u2122 Label", nullptr, 29},
    };
    for (const auto& m : media) {
        const auto format = registry.paperFormatById(QString::fromUtf8(m.id));
        ASSERT_TRUE(format) << m.id;
        EXPECT_EQ(format->idString(), QString::fromUtf8(m.id));
        EXPECT_EQ(format->isLightScribe(), m.manufacturer != nullptr);
        EXPECT_EQ(format->isLabelFlash(), m.manufacturer == nullptr);
        EXPECT_FALSE(format->directToDisc());
        EXPECT_EQ(format->labelAtIndex(0)->labelType(), m.kind);
    }
    EXPECT_TRUE(registry.paperFormatById(QString::fromUtf8("DiscT@2\u2122 Label"))->isLabelFlashDiscTatoo());
    // The short id finds the full label's sheet, so a caller can do without the trademark sign.
    EXPECT_EQ(registry.paperFormatById("Labelflash")->idString(), QString::fromUtf8("Labelflash\u2122 Full Label"));

    const auto epson = registry.paperFormatById("Epson Tray Type 1 (CD Tray)");
    ASSERT_TRUE(epson);
    EXPECT_EQ(epson->manufacturer(), "Epson (CD Tray)");
    EXPECT_TRUE(epson->directToDisc());
    const auto primera = registry.paperFormatById("Primera CD/DVD (CD Tray)");
    ASSERT_TRUE(primera);
    EXPECT_EQ(primera->manufacturer(), "Primera (CD Tray)");
    EXPECT_TRUE(registry.paperFormatById("Imation D20 Disc Publisher (CD Tray)"));
    // Searched by maker and paper size, so the check does not depend on the sheet's id.
    bool canon = false;
    for (const auto& format : registry.formatArray())
        if (format->manufacturer() == "Canon (CD Tray)" && format->paperSize() == 7)
            canon = true;
    EXPECT_TRUE(canon);

    bool tattoos = false;
    for (const auto& format : registry.formatArray()) {
        if (format->idString().contains("Tattoos"))
            tattoos = true;
        if (format->manufacturer() == "Avery") {
            for (const auto& label : format->labelArray())
                EXPECT_NE(label->labelType(), 11);
        }
    }
    EXPECT_TRUE(tattoos);

    // Every kind with a built-in format has a default sheet.
    for (const auto& format : CCDDesignElementFormat::sharedDesignElementFormats())
        EXPECT_TRUE(registry.paperFormatByDesignElementType(format->getDesignType()))
            << qPrintable(format->getID());

    // The manufacturers follow the file, each once.
    QStringList makers = registry.manufacturerArray();
    EXPECT_EQ(makers.first(), "Avery");
    // removeDuplicates() returns how many entries it removed, so 0 means that no maker was listed
    // twice.
    EXPECT_EQ(makers.removeDuplicates(), 0);
}
