// A CD-tray print through private CUPS queues of the tray printer's own
// driver description: the queue offering the CD slot gets the slot, the
// slot's page and the disc at the page's centre moved by the printer's
// calibration; a queue without the slot gets the layout's page. Runs in a
// program of its own: the printing library reads the scheduler's address
// once per process.

#include "print/FakeLabelflash.h"
#include "print/PrintTestSupport.h"

#include "formats/CCDPaperFormatLookup.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/PDFTools.h"
#include "kernel/foundation/UserDefaults.h"
#include "print/PrintSettings.h"
#include "print/ui/CCDPrintViewController.h"
#include "print/ui/PrintFlow.h"
#include "print/ui/SheetRunner.h"
#include "print/PrinterCatalog.h"
#include "print/ui/SystemPrinters.h"
#include "support/PrivateCups.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

// Prints one document with a blue square on its disc through two private queues and measures what
// reaches the scheduler. Two driver descriptions are written and turned into queues, then the
// scheduler's address is put in the environment before the printer list is installed. For each
// queue the sheet is opened, the queue chosen, its handler called and Print pressed. The captured
// PDF and job options are then read back, the page rendered and the square's centroid compared
// with the expected place. Both rounds share the document and the static hooks, which are taken
// off at the end.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

using CDTrayPrintTest = AppTest;

const char* const kDriver = "/usr/lib/cups/driver/gutenprint.5.3";

// The driver's description of the R1800 with its filters replaced by one
// that passes the PDF through; without the CD slot and its page when
// asked.
QString writeTrayPPD(const PrivateCups& cups, const QString& name, bool cdSlot)
{
    // Returns the path of the written description, or an empty string when the driver program
    // fails, runs past 20 seconds or the file can't be written.
    QProcess driver;
    driver.start(QString::fromLatin1(kDriver),
        { QStringLiteral("cat"), QStringLiteral("gutenprint.5.3://escp2-r1800/expert") });
    if (!driver.waitForFinished(20000) || driver.exitCode() != 0)
        return {};
    QByteArray out;
    for (const QByteArray& line : driver.readAllStandardOutput().split('\n')) {
        // The prefix also matches cupsFilter2 lines, so the line added after NickName below is the
        // sole filter left. Its program name "-" tells CUPS that no conversion is needed, and the
        // captured job stays a PDF.
        if (line.startsWith("*cupsFilter"))
            continue;
        // The second pattern has a leading space and a trailing slash, so it catches the page's
        // entry under each keyword that lists it, such as its size and its imageable area. Leaving
        // one behind would describe a page that can't be chosen.
        if (!cdSlot && (line.startsWith("*InputSlot CD/") || line.contains(" CD5Inch/")))
            continue;
        out += line + '\n';
        if (line.startsWith("*NickName:"))
            out += "*cupsFilter2: \"application/pdf application/pdf 0 -\"\n";
    }
    const QString path = QDir(QFileInfo(cups.capturedJobPath(name)).path()).filePath(name + QStringLiteral(".ppd"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
        return {};
    // The file closes as the function returns, which flushes the text before the caller hands the
    // path to a queue.
    return path;
}

// The centre of the blue pixels, in points.
QPointF blueCentroid(const QImage& page, double dpi)
{
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The limits leave out pale pixels where the square's edge blends into white.
            if (c.blue() > 200 && c.red() < 80 && c.green() < 80) {
                // Half a pixel is added because a pixel's middle, not its corner, marks its place.
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
        }
    // Without this a page with no blue would divide by zero. The negative point lies off the page
    // and fails the position checks.
    if (n == 0)
        return { -1, -1 };
    return { sx / n * 72.0 / dpi, sy / n * 72.0 / dpi };
}

} // namespace

TEST_F(CDTrayPrintTest, TrayPrintGoesToTheCDSlotWithTheDiscAtThePageCentre)
{
    if (!PDFTools::available() || !QFile::exists(QString::fromLatin1(kDriver)))
        GTEST_SKIP() << "poppler-utils or the tray printer's driver not installed";
    PrivateCups cups;
    if (!cups.running())
        GTEST_SKIP() << "no private CUPS scheduler: " << cups.whyNot().toStdString();
    const QString slotPPD = writeTrayPPD(cups, QStringLiteral("R1800"), true);
    const QString plainPPD = writeTrayPPD(cups, QStringLiteral("R1800Sheet"), false);
    ASSERT_FALSE(slotPPD.isEmpty());
    ASSERT_TRUE(cups.addQueue(QStringLiteral("R1800"), slotPPD));
    ASSERT_TRUE(cups.addQueue(QStringLiteral("R1800Sheet"), plainPPD));
    // Set before SystemPrinters::install, so the private scheduler is in place when printers are
    // first looked up.
    qputenv("CUPS_SERVER", QFile::encodeName(cups.socketPath()));

    CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());
    SystemPrinters::install();
    ScriptedPrompter prompter;
    SheetRunner::setRunner([](QDialog*) { return 0; });
    // Accepts the dialog without touching the printer, so the job goes to the queue the sheet has
    // set.
    PrintFlow::setPrintDialogRunner([](QPrinter*, QWidget*) { return true; });
    UserDefaults::setObject(PrintSettings::showPrintingDialogKey, false);
    // Both queues get the same offsets, so a difference between the two results comes from the
    // slot and not from the calibration. The offsets are looked up by queue name.
    UserDefaults::setObject(CAEnvironment::calibrationDictionaryKey,
        QVariantMap { { QStringLiteral("R1800"), QVariantMap { { QStringLiteral("xd"), 1 }, { QStringLiteral("yd"), -2 } } },
            { QStringLiteral("R1800Sheet"), QVariantMap { { QStringLiteral("xd"), 1 }, { QStringLiteral("yd"), -2 } } } });

    CCDDocument document;
    CFTCDDocument* disc = shapeElement(document, 0, dtMireltorDisc, 340.157, 340.157);
    // The square starts at 120.0785 and is 100 wide, so its centre is 170.0785, half of the disc's
    // 340.157.
    disc->setLayoutID(CDDString(QStringLiteral("Epson Tray Type 2 (CD Tray)")));
    // A square about the disc's centre.
    disc->AddObject(filledBox(120.0785, 120.0785, 100, 100, QColor(0, 0, 255)), 0, false, false, 0, nullptr);
    QWidget window;

    struct Case {
        const char* queue;
        bool slot;
    };
    for (const Case& k : { Case { "R1800", true }, Case { "R1800Sheet", false } }) {
        const QString queue = QString::fromLatin1(k.queue);
        document.printInfo().setPrinterName(queue);
        CCDPrintViewController* c = PrintFlow::printShowingPrintPanel(document, &window);
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->isDirectCDPrinting());
        const int index = c->printerList()->findText(queue);
        ASSERT_GE(index, 0);
        c->printerList()->setCurrentIndex(index);
        // Setting the index from code does not emit the combo box's activated signal, so the
        // handler is called here.
        c->setPrinter();
        // Page and label are read before Print, because the sheet ends once the events run and c
        // is not used after that.
        const NSSize layoutPage = document.printInfo().paperSize();
        const auto disc0 = c->paperFormat()->labelAtIndex(0);
        c->Print();
        QApplication::processEvents();
        const QByteArray pdf = cups.awaitCapturedJob(queue, 40);
        ASSERT_FALSE(pdf.isEmpty()) << k.queue;
        QFile optionsFile(cups.capturedOptionsPath(queue));
        ASSERT_TRUE(optionsFile.open(QIODevice::ReadOnly));
        const QByteArray options = optionsFile.readAll();
        const auto sizes = PDFTools::pageSizes(pdf);
        ASSERT_EQ(sizes.size(), 1u);
        // At 144 dpi a point is two pixels, so the tolerance of half a point below is one pixel.
        const QImage page = PDFTools::renderPage(pdf, 1, 144);
        const QPointF centre = blueCentroid(page, 144);
        if (k.slot) {
            EXPECT_TRUE(options.contains("InputSlot=CD")) << options.constData();
            EXPECT_TRUE(options.contains("media=CD5Inch")) << options.constData();
            EXPECT_NEAR(sizes[0].width(), 329, 0.5);
            EXPECT_NEAR(sizes[0].height(), 329, 0.5);
            // The page's centre is 329 / 2 = 164.5. An xd of 1 mm adds about 2.85 to the right,
            // giving 167.35; a yd of -2 mm adds about 5.7 downwards, giving 170.2.
            EXPECT_NEAR(centre.x(), 167.35, 0.5);
            EXPECT_NEAR(centre.y(), 170.2, 0.5);
        } else {
            EXPECT_FALSE(options.contains("InputSlot=CD")) << options.constData();
            EXPECT_NEAR(sizes[0].width(), layoutPage.width, 1.0);
            EXPECT_NEAR(sizes[0].height(), layoutPage.height, 1.0);
            ASSERT_TRUE(disc0);
            // The label's own position takes the place of the page's centre here, with the same
            // two offsets added.
            EXPECT_NEAR(centre.x(), disc0->x() + 2.85, 0.5);
            EXPECT_NEAR(centre.y(), disc0->y() + 5.7, 0.5);
        }
    }
    SheetRunner::setRunner(nullptr);
    PrintFlow::setPrintDialogRunner(nullptr);
    PrinterCatalog::setSource(nullptr);
}
