#include "CCDLightScribePrinting.h"

#include "DiscLabellingQuitDecision.h"

CCDLightScribePrinting& CCDLightScribePrinting::sharedLightScribeController()
{
    static CCDLightScribePrinting controller;
    return controller;
}

int CCDLightScribePrinting::isLightScribeActivated()
{
    if (!mProgressLaunching)
        return quitNow;
    const int decision = askQuitWhileLabelling("LightScribe");
    if (decision == quitNow)
        mProgressLaunching = false;
    return decision;
}
