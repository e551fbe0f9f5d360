/*
 * Lets a quit pass while idle; during a task it asks the user, and clears the running flag on a
 * stop.
 */
#include "print/DiscLabellingController.h"

#include "print/DiscLabellingQuitDecision.h"

#include "platform/QuitDeciders.h"

int DiscLabellingController::quitDecision()
{
    if (!mProgressLaunching)
        return QuitDeciders::quitNow;
    const int decision = askQuitWhileLabelling(mKind);
    if (decision == QuitDeciders::quitNow)
        mProgressLaunching = false;
    return decision;
}
