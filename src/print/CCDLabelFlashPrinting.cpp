#include "CCDLabelFlashPrinting.h"

#include "DiscLabellingQuitDecision.h"

CCDLabelFlashPrinting& CCDLabelFlashPrinting::sharedLableFlashController()
{
    static CCDLabelFlashPrinting controller;
    return controller;
}

int CCDLabelFlashPrinting::isLabelFlashActivated()
{
    if (!mProgressLaunching)
        return quitNow;
    const int decision = askQuitWhileLabelling("Labelflash");
    if (decision == quitNow)
        mProgressLaunching = false;
    return decision;
}
