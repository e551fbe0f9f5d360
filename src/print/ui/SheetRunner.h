#pragma once

// Runs the print sheet's own modal sheets (the printing hint, the paper
// selection panel, the calibration dialog) over a window: by default the
// dialog's window-modal exec; tests install a runner that answers them.

#include <functional>

class QDialog;

namespace SheetRunner {

using Runner = std::function<int(QDialog* dialog)>;
// Null puts the default back.
void setRunner(Runner runner);
int run(QDialog* dialog);

} // namespace SheetRunner
