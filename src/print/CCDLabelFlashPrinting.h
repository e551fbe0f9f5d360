#pragma once

#include "print/DiscLabellingController.h"

// The Labelflash labelling controller.
class CCDLabelFlashPrinting : public DiscLabellingController {
public:
    static CCDLabelFlashPrinting& sharedLableFlashController();
    int isLabelFlashActivated() { return quitDecision(); }

private:
    CCDLabelFlashPrinting()
        : DiscLabellingController("Labelflash")
    {
    }
};
