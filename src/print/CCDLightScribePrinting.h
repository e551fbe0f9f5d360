#pragma once

#include "print/DiscLabellingController.h"

// The LightScribe labelling controller.
class CCDLightScribePrinting : public DiscLabellingController {
public:
    static CCDLightScribePrinting& sharedLightScribeController();
    int isLightScribeActivated() { return quitDecision(); }

private:
    CCDLightScribePrinting()
        : DiscLabellingController("LightScribe")
    {
    }
};
