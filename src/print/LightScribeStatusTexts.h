#pragma once

// The alert text of each LightScribe status a burn can report, and the
// groups of statuses the print controller's error handling tells apart.

#include "print/LightScribeTypes.h"

#include <QString>

namespace LightScribeStatusTexts {

// The localized text of the status ("An unknown error occurred." for one
// not known).
QString getMessage(LSError status);
// Statuses that concern the disc in the drive (517, 520, 521, 544, 556,
// 567, 571, 572, 573, 4114).
bool isMediaError(LSError status);
// Statuses that offer to look for an update (555, 556, 558, 564, 567, 569).
bool isUpdateStatus(LSError status);

} // namespace LightScribeStatusTexts
