#pragma once

// The document window's calibration command: the printer calibration
// dialog for the current design element, on the layout the element would
// print on.

class CCDDocument;
class QWidget;

namespace CalibrationCommand {

// The window's command id, "calibratePrinter:".
extern const char* const commandId;

// Prepares the paper selection panel with the element's layout (without
// showing it), takes the panel's layout and its first label of the
// element's kind (0 when none), and shows the calibration dialog over the
// window for the printer of the document's print info.
void calibratePrinter(QWidget* window, CCDDocument* document);

} // namespace CalibrationCommand
