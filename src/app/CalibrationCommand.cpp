// The document window's calibration command.
#include "app/CalibrationCommand.h"

#include "document/CCDDocument.h"
#include "formats/CCDPaperFormat.h"
#include "formats/ui/CCDCalibrationController.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/model/CFTCDDocument.h"

#include <algorithm>

// Opens the calibration dialog for the document's current element. The layout is worked out first,
// handed to the shared paper selection panel, and read back from it as a format, which the dialog
// receives together with the label index and the printer.
const char* const CalibrationCommand::commandId = "calibratePrinter:";

void CalibrationCommand::calibratePrinter(QWidget* window, CCDDocument* document)
{
    if (!document)
        return;
    CFTCDDocument* element = document->ftDocument();
    // Without an element the type is 0 and the layout id empty, and the lookup still runs.
    const int type = element ? int(element->getDocumentType()) : 0;
    const QString layoutId = element ? element->getLayoutID().getData() : QString();
    // The layout the element prints on: its own, else the environment's
    // choice for its kind on paper.
    const auto summary = CAEnvironment::paperFormatWithDesignElementType(type, layoutId, {}, QString(), 0);
    CCDPaperSelectionController* panel = CCDPaperSelectionController::sharedPaperSelectionController();
    panel->setCurrentFormat(summary ? summary->idString : layoutId, type, element, false);
    const auto format = panel->getSelectedFormat();
    // A missing format and a negative index both become 0, so the dialog gets a usable label
    // number; an index of 2 stays 2.
    const int label = format ? std::max(0, format->labelIndexWithType(type)) : 0;
    CCDCalibrationController* dialog = CCDCalibrationController::sharedCalibrationDialogWithPaperFormat(
        format.get(), label, document->printInfo().printerName(), element, document->printInfo());
    dialog->show(window);
}
