// The print a script asks for, through private CUPS queues: of an office
// printer and a disc publisher (its make and model holding the mark in
// lower case), the job goes to the disc publisher, on the tray's page,
// with the design, and no dialog is asked.
#include "print/PrintTestSupport.h"

#include "kernel/foundation/PDFTools.h"
#include "print/ui/PrintFlow.h"
#include "support/PrivateCups.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using ScriptedPrintTest = AppTest;

} // namespace

TEST_F(ScriptedPrintTest, TheScriptedPrintGoesToTheDiscPublisherOnTheTrayPage)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils not installed";
    PrivateCups cups;
    if (!cups.running())
        GTEST_SKIP() << "no private CUPS scheduler: " << cups.whyNot().toStdString();
    ASSERT_TRUE(cups.addQueue(QStringLiteral("Office"), cups.writePassThroughPPD(QStringLiteral("office.ppd"), 18)));
    ASSERT_TRUE(cups.addQueue(QStringLiteral("Bravo"),
        cups.writePassThroughPPD(QStringLiteral("bravo.ppd"), 0, "Primera Bravo disc_publisher")));
    qputenv("CUPS_SERVER", QFile::encodeName(cups.socketPath()));

    PrintFlow::install({});
    int dialogs = 0;
    PrintFlow::setPrintDialogRunner([&](QPrinter*, QWidget*) {
        ++dialogs;
        return true;
    });
    CCDDocument document;
    CFTCDDocument* disc = shapeElement(document, 0, 3, 340.157, 340.157);
    disc->AddObject(filledBox(0, 0, 340.157, 340.157, QColor(255, 0, 0)), 0, false, false, 0, nullptr);
    document.printInfo().setPrinterName(QStringLiteral("Office"));
    const ScriptingBridge::Reply reply = document.printDocumentScriptCommand({});
    PrintFlow::setPrintDialogRunner(nullptr);
    CCDDocument::setDefaultPrintHook(nullptr);
    CCDDocument::setPrintFlowHook(nullptr);
    CCDDocument::setPageSetUpHook(nullptr);
    ASSERT_FALSE(reply.isError()) << reply.text.toStdString();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(document.printInfo().printerName(), QStringLiteral("Bravo"));

    const QByteArray pdf = cups.awaitCapturedJob(QStringLiteral("Bravo"), 30);
    ASSERT_FALSE(pdf.isEmpty()) << "no job arrived at the disc publisher";
    EXPECT_FALSE(QFile::exists(cups.capturedJobPath(QStringLiteral("Office"))));
    const auto sizes = PDFTools::pageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width(), 340.16, 1.0);
    EXPECT_NEAR(sizes[0].height(), 340.16, 1.0);
    // The disc lies on the tray's page: red around its ring, white in its
    // hole.
    const QImage page = PDFTools::renderPage(pdf, 1, 72);
    const QColor ring = page.pixelColor(170, 60);
    EXPECT_GT(ring.red(), 200);
    EXPECT_LT(ring.green(), 60);
    EXPECT_EQ(page.pixelColor(170, 170), QColor(Qt::white));
}
