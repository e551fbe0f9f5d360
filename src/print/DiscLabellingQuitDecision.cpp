/*
 * Hooks both label controllers into the shared quit deciders, each as a name, a test for a running
 * burn and a function giving the answer. The lambdas look the controller up when called, so
 * registering touches neither.
 */
#include "print/DiscLabellingQuitDecision.h"

#include "platform/QuitDeciders.h"
#include "print/CCDLabelFlashPrinting.h"
#include "print/CCDLightScribePrinting.h"

void registerDiscLabellingQuitDeciders()
{
    QuitDeciders::shared().add({ QStringLiteral("LightScribe"),
        [] { return CCDLightScribePrinting::sharedLightScribeController().isProgressLaunching(); },
        [] { return CCDLightScribePrinting::sharedLightScribeController().isLightScribeActivated(); } });
    QuitDeciders::shared().add({ QStringLiteral("Labelflash"),
        [] { return CCDLabelFlashPrinting::sharedLableFlashController().isProgressLaunching(); },
        [] { return CCDLabelFlashPrinting::sharedLableFlashController().isLabelFlashActivated(); } });
}
