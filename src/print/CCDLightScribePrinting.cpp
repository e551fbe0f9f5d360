#include "print/CCDLightScribePrinting.h"

CCDLightScribePrinting& CCDLightScribePrinting::sharedLightScribeController()
{
    static CCDLightScribePrinting controller;
    return controller;
}
