#include "DiscLabellingController.h"

#include "DiscLabellingQuitDecision.h"

int DiscLabellingController::quitDecision()
{
    if (!mProgressLaunching)
        return quitNow;
    const int decision = askQuitWhileLabelling(mKind);
    if (decision == quitNow)
        mProgressLaunching = false;
    return decision;
}
