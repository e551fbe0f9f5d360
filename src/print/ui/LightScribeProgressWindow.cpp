// The LightScribe progress window.
#include "print/ui/LightScribeProgressWindow.h"

#include "print/CCDLightScribePrinting.h"

// Registers the window as the controller's progress view when built and clears that when
// destroyed, so the controller must outlive it; each button click calls abortPrinting.
LightScribeProgressWindow::LightScribeProgressWindow(CCDLightScribePrinting& controller, QWidget* parent)
    : DiscLabellingProgressWindow(
        QStringLiteral("LightScribePrinting"), [&controller] { controller.abortPrinting(); }, parent)
    , mController(controller)
{
    mController.setProgressView(this);
}

LightScribeProgressWindow::~LightScribeProgressWindow()
{
    mController.setProgressView(nullptr);
}
