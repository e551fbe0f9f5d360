// The scripted print's set-up: which printer counts as a disc publisher and
// which one the print goes to, and the print info it leaves.
#include "print/PrintTestSupport.h"

#include "print/DiscPublisherPrint.h"

#include <gtest/gtest.h>

namespace {

using DiscPublisherPrintTest = AppTest;

// The third member stays false here; the Epson tests set it to true for a queue that offers the CD
// slot.
PrinterEntry printer(const char* name, const char* id)
{
    return { QString::fromLatin1(name), QString::fromLatin1(id), false };
}

} // namespace

TEST(DiscPublisherChoiceTest, TheCurrentDiscPublisherStaysElseTheFirstListedIsTaken)
{
    const PrinterEntry office = printer("Office", "HP LaserJet 4050");
    // The mark sits at the end of this id in small letters and in the middle of the next one in
    // capitals, so both place and letter case must not matter. None of the printer names holds it,
    // so the choice has to rest on the id.
    const PrinterEntry bravo = printer("Bravo", "Primera Bravo II disc_publisher");
    const PrinterEntry second = printer("Second", "Primera DISC_PUBLISHER SE");
    struct Case {
        const char* current;
        QList<PrinterEntry> printers;
        const char* chosen;
    };
    // The row with "Gone" names a printer that is not listed and puts Second ahead of Bravo, so
    // the answer has to follow the order of the list.
    const std::vector<Case> cases = {
        // Of two whose ids lack and then hold the mark, the second.
        { "Office", { office, bravo }, "Bravo" },
        { "", { office, bravo }, "Bravo" },
        { "Second", { office, bravo, second }, "Second" },
        { "Gone", { office, second, bravo }, "Second" },
        // Without a disc publisher the printer stays.
        { "Office", { office }, "Office" },
        { "", {}, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiscPublisherPrint::choosePrinter(QString::fromLatin1(c.current), c.printers),
            QString::fromLatin1(c.chosen))
            << c.current;
    // The underscore is part of the mark: the same words with a space between them do not match.
    EXPECT_TRUE(DiscPublisherPrint::isDiscPublisher(QStringLiteral("x Disc_Publisher y")));
    EXPECT_FALSE(DiscPublisherPrint::isDiscPublisher(QStringLiteral("Disc Publisher")));
}

TEST_F(DiscPublisherPrintTest, ThePrintInfoTakesTheTrayPaperNoMarksNoMarginsAndTheDiscPublisher)
{
    PrinterCatalog::setSource([] {
        return QList<PrinterEntry> { printer("Office", "HP"), printer("Bravo", "Bravo Disc_Publisher") };
    });
    CCDPrintInfo info;
    info.setPrinterName(QStringLiteral("Office"));
    // The marks start out true, so finding them false below shows that prepare cleared them.
    for (const QString& key : { CCDPrintInfo::dottedMarkKey, CCDPrintInfo::cutLinesKey, CCDPrintInfo::mirrorImageKey })
        info.setValue(key, true);
    info.setMargins({ 10, 20, 30, 40 });
    info.setHorizontallyCentered(true);
    info.setVerticallyCentered(true);
    const auto tray = DiscPublisherPrint::prepare(info);
    // The source is reset before the first ASSERT, because a failing ASSERT leaves the test at
    // once and the list would stay in place for later tests.
    PrinterCatalog::setSource(nullptr);
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->idString(), QStringLiteral("Primera CD/DVD (CD Tray)"));
    // 120 mm at 72 points to the inch of 25.4 mm is about 340.16 points.
    EXPECT_NEAR(info.paperSize().width, 120 * 72 / 25.4, 0.01);
    EXPECT_NEAR(info.paperSize().height, 120 * 72 / 25.4, 0.01);
    EXPECT_FALSE(info.dottedMark() || info.cutLines() || info.mirrorImage());
    // The key must still be present: the mark is stored as false, not removed from the dictionary.
    EXPECT_TRUE(info.dictionary().contains(CCDPrintInfo::mirrorImageKey));
    const CCDPrintInfo::Margins margins = info.margins();
    EXPECT_EQ(margins.left + margins.top + margins.right + margins.bottom, 0.0);
    EXPECT_FALSE(info.isHorizontallyCentered() || info.isVerticallyCentered());
    EXPECT_EQ(info.printerName(), QStringLiteral("Bravo"));

    // With no printer listed, the printer stays as it was.
    info.setPrinterName(QStringLiteral("Office"));
    DiscPublisherPrint::prepare(info);
    EXPECT_EQ(info.printerName(), QStringLiteral("Office"));
}
