#pragma once

// The LightScribe progress window ("LightScribePrinting"): the
// disc-labelling progress window whose Abort/OK button goes to the
// LightScribe controller. It is the controller's progress view while it
// lives.

#include "print/ui/DiscLabellingProgressWindow.h"

class CCDLightScribePrinting;

class LightScribeProgressWindow : public DiscLabellingProgressWindow {
    Q_OBJECT
public:
    explicit LightScribeProgressWindow(CCDLightScribePrinting& controller, QWidget* parent = nullptr);
    ~LightScribeProgressWindow() override;

private:
    CCDLightScribePrinting& mController;
};
