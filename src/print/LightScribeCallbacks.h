#pragma once

// The functions the LightScribe host library calls while a session prints;
// each forwards to the shared LightScribe print controller. They run on
// the thread that called "LS_DiscPrintSession_PrintDisc".

#include "print/LightScribeTypes.h"

namespace LightScribe::Callbacks {

bool AbortLabel();
void ReportPrepareProgress(long current, long total);
void ReportLabelProgress(long current, long total);
void ReportFinished(LSError status);
bool ReportLabelTimeEstimate(long seconds);

// The record handed to the library, the five functions above in order.
LS_PrintCallbacks* record();

} // namespace LightScribe::Callbacks
