// The print command of a document window, as a user meets it: File >
// Print (the command the menu item, Ctrl+P and the toolbar's Print send)
// opens the print sheet over the window, titled with the document's name;
// Cancel prints nothing; an element dragged from the palette onto a label,
// Print and the answered print dialog give a PDF with that element there.
#include "PrintCommandSteps.h"
#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "app/ShellWindowTest.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormatLookup.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/PDFTools.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "platform/CommandRouter.h"
#include "print/PrintedSheet.h"
#include "print/ui/CCDPrintViewController.h"
#include "print/ui/CCDPrintingView.h"
#include "print/ui/PrintFlow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Gives each test an untitled document window and swaps the print dialog for a runner that accepts
// at once and sends the output to out.pdf. The runner also records its calls, so a test can tell
// whether printing got as far as the dialog.
class PrintCommandTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());
        // A fatal failure inside the helper would only leave the helper; the wrapper ends SetUp
        // too, and the test body is then not run.
        ASSERT_NO_FATAL_FAILURE(openUntitledWindow());
        // The lambda holds this fixture, so TearDown has to remove it before the fixture goes.
        PrintFlow::setPrintDialogRunner([this](QPrinter* printer, QWidget* parent) {
            ++dialogs;
            dialogParent = parent;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path(QStringLiteral("out.pdf")));
            return true;
        });
    }
    void TearDown() override
    {
        // TearDown undoes SetUp in reverse: the sheet, the runner, the shell, the paper lookup,
        // then the base class.
        if (CCDPrintViewController* open = PrintFlow::currentSheet())
            open->window()->done(0);
        // Lets events queued by the closing sheet run while the shell still exists.
        QApplication::processEvents();
        PrintFlow::setPrintDialogRunner(nullptr);
        shell.reset();
        CAEnvironment::setPaperFormatLookup(nullptr);
        ShellWindowTest::TearDown();
    }
    CCDPrintViewController* printCommand()
    {
        QAction* command = PrintCommandSteps::printCommand();
        // A null command is not reported here; sendPrintCommand records that failure and returns
        // null.
        if (command) {
            EXPECT_EQ(command->shortcut(), QKeySequence(QKeySequence::Print));
        }
        return PrintCommandSteps::sendPrintCommand(command);
    }

    ScriptedPrompter prompter;
    int dialogs = 0;
    QWidget* dialogParent = nullptr;
};

} // namespace

TEST_F(PrintCommandTest, ThePrintCommandOpensTheSheetOverTheWindowAndCancelPrintsNothing)
{
    CCDPrintViewController* sheet = printCommand();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->window()->isVisible());
    EXPECT_EQ(sheet->window()->parentWidget(), window);
    EXPECT_EQ(sheet->window()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->window()->windowTitle(), document->displayName());
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    // Handles what the click left queued before the sheet is looked for.
    QApplication::processEvents();
    EXPECT_FALSE(PrintFlow::currentSheet());
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.pdf"))));
}

TEST_F(PrintCommandTest, AnElementDraggedOntoALabelIsPrinted)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils not installed";
    CFTCDDocument* element = document->ftDocument();
    ASSERT_TRUE(element);
    // The box covers the whole element, so any printed part of the element shows red.
    auto* box = new CFTBoxField(0, 0, document->getWidth(), document->getHeight(), nullptr);
    const CDDColor red(QColor(255, 0, 0));
    box->SetFillColor(&red);
    box->SetFilled(true);
    box->SetStroked(false);
    element->AddObject(box, 0, false, false, 0, nullptr);

    CCDPrintViewController* sheet = printCommand();
    ASSERT_TRUE(sheet);
    CCDPrintingView* view = sheet->imageView();
    ASSERT_TRUE(view);
    PrintedSheet& printed = view->sheet();
    // Two labels are needed: label 1 takes the drop and label 0 stays blank for comparison.
    ASSERT_GE(printed.designElementsMap().size(), 2u);
    // Empties the labels so that only the drop can put red on the page. The entries themselves
    // remain, as at(0) and at(1) are read afterwards.
    for (int i = 0; i < int(printed.designElementsMap().size()); ++i)
        printed.removeDesignElementFromMap(i);
    // The palette's drag onto label 1.
    const CCDLabelFormat* label = printed.designElementsMap().at(1).paperLabel();
    const QPointF centre(label->x() + label->width() / 2, label->y() + label->height() / 2);
    // Halfway from the centre to the right edge, clear of the hole in the middle of a disc. With x
    // 100 and width 340, the centre is 270 and this point 355.
    const QPointF onLabel = centre + QPointF(label->width() / 4, 0);
    // The events below keep only a raw pointer to this data, so it has to live until the drop is
    // delivered.
    const auto data = PrintedSheet::mimeDataForPaletteElement(0);
    // Turns sheet coordinates into view pixels: at zoom 0.5, 355 becomes 177.5 and rounds to 178.
    const QPoint at = (onLabel * view->zoom()).toPoint();
    // Enter, move and drop are sent by hand in the order Qt delivers them in a real drag; the drop
    // is sent only if the move was accepted.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(view, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(view, &move);
    ASSERT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(view, &drop);
    ASSERT_EQ(printed.designElementsMap().at(1).designElementIndex(), 0);
    const CCDLabelFormat* first = printed.designElementsMap().at(0).paperLabel();
    // The same relative spot as onLabel, since half the width plus a quarter is 0.75 of it, but on
    // the label that got no element.
    const QPointF offLabel(first->x() + first->width() * 0.75, first->y() + first->height() / 2);

    QTest::mouseClick(sheet->printButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(dialogParent, window);
    QFile file(path(QStringLiteral("out.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Rendered at 72, the page has one pixel per sheet unit, so the label coordinates are used
    // below without scaling.
    const QImage page = PDFTools::renderPage(file.readAll(), 1, 72);
    ASSERT_FALSE(page.isNull());
    const QColor printedColour = page.pixelColor(onLabel.toPoint());
    // The red is checked with some tolerance, while the empty label must be exactly white.
    EXPECT_GT(printedColour.red(), 200);
    EXPECT_LT(printedColour.green(), 60);
    EXPECT_EQ(page.pixelColor(offLabel.toPoint()), QColor(Qt::white));
}
