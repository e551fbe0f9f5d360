// The LightScribe library's callbacks into the print controller: what they
// report is shown on the main thread, in the order reported.
#include "print/LightScribeCallbacks.h"

#include "platform/MainThread.h"
#include "print/CCDLightScribePrinting.h"

namespace LightScribe::Callbacks {

namespace {

CCDLightScribePrinting& controller()
{
    return CCDLightScribePrinting::sharedLightScribeController();
}

} // namespace

bool AbortLabel()
{
    return controller().cancelPrinting();
}

void ReportPrepareProgress(long current, long total)
{
    MainThread::run([current, total] { controller().preparePrinterWithCurrent(current, total); }, false);
}

void ReportLabelProgress(long current, long total)
{
    MainThread::run([current, total] { controller().printProgressWithCurrent(current, total); }, false);
}

void ReportFinished(LSError)
{
}

bool ReportLabelTimeEstimate(long seconds)
{
    MainThread::run([seconds] { controller().timeEstimate(seconds); }, false);
    return controller().cancelPrinting();
}

LS_PrintCallbacks* record()
{
    static LS_PrintCallbacks callbacks { &AbortLabel, &ReportPrepareProgress, &ReportLabelProgress, &ReportFinished,
        &ReportLabelTimeEstimate };
    return &callbacks;
}

} // namespace LightScribe::Callbacks
