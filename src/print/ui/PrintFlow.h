#pragma once

// The print flow: what a document's print command does. It chooses the
// medium and the layout to start with, opens the print sheet over the
// document's window and acts on the sheet's end: prints the printed sheet
// on paper or a CD tray through the print dialog, or hands a 300-dpi
// bitmap of the disc's element to the LightScribe or Labelflash side.
// Installed at start as the document's print hook. Main thread.

#include <QString>

#include <functional>
#include <memory>

class CCDDocument;
class CCDPaperFormat;
class CCDPrintViewController;
class QPrinter;
class QWidget;

namespace PrintFlow {

// What the flow asks of the shell: the document's window, and the end of
// in-place text editing in every document window.
struct Shell {
    std::function<QWidget*(CCDDocument*)> windowOfDocument;
    std::function<void()> endEditingEverywhere;
};
// Installs the flow as the document's print hook and page set-up, and the
// system's printers as the printer catalog.
void install(Shell shell);

// The start: entry, layout (null: none) and plain-paper flag the sheet
// opens with, the print info's marks and page set for it.
struct Start {
    QString entry;
    std::shared_ptr<CCDPaperFormat> layout;
    bool plainPaper = false;
};
Start chooseStart(CCDDocument& document);

// Runs the flow: the sheet opens window-modal over the window and the end
// handler runs when it closes. Answers the sheet's controller (owned by
// the flow until the end), null when nothing was opened.
CCDPrintViewController* printShowingPrintPanel(CCDDocument& document, QWidget* window);
// The end handler (also for tests that end a sheet themselves).
void sheetDidEnd(CCDPrintViewController* controller, int code);

// The print a script asks for (the document's printCurrentDocumentWithDefaults,
// installed as its hook): the active element on the disc publisher's tray
// with the print info DiscPublisherPrint sets up, through the print dialog
// only when `showPanels` is set; false when cancelled or not printed.
bool printCurrentDocumentWithDefaults(CCDDocument& document, bool showPanels);

// Runs the print dialog for a set-up printer; false when cancelled. By
// default Qt's print dialog; tests answer it.
using PrintDialogRunner = std::function<bool(QPrinter* printer, QWidget* parent)>;
void setPrintDialogRunner(PrintDialogRunner runner);

// The sheet currently open, null when none.
CCDPrintViewController* currentSheet();

} // namespace PrintFlow
