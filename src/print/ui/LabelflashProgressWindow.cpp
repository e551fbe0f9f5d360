// The Labelflash progress window.
#include "print/ui/LabelflashProgressWindow.h"

#include "print/CCDLabelFlashPrinting.h"

// Registers the window as the controller's progress view when built and clears that when
// destroyed, so the controller must outlive it; a button click calls abortPrinting.
LabelflashProgressWindow::LabelflashProgressWindow(CCDLabelFlashPrinting& controller, QWidget* parent)
    : DiscLabellingProgressWindow(
        QStringLiteral("LabelFlashPrinting"), [&controller] { controller.abortPrinting(); }, parent)
    , mController(controller)
{
    mController.setProgressView(this);
}

LabelflashProgressWindow::~LabelflashProgressWindow()
{
    mController.setProgressView(nullptr);
}
