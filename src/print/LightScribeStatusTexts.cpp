// The texts and groups of the LightScribe statuses.
#include "print/LightScribeStatusTexts.h"

#include "platform/Localization.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Maps LightScribe status codes to the message shown for them and sorts them into media errors and
// update statuses. Message lookup goes through one table whose rows pair several codes with a
// shared text. The two group tests keep their own code lists, independent of the table, so a new
// status may have to be entered in up to three places.
struct StatusText {
    std::initializer_list<LSError> statuses;
    const char* text;
};

// A code stands in one row only, so the order of the rows does not affect the result. The
// initializer lists refer to arrays that live as long as this static table; a StatusText assigned
// from a temporary list would be left pointing at nothing.
const StatusText statusTexts[] = {
    { { 517 }, "In order to label your disc, please turn the LightScribe disc over." },
    { { 520, 573 },
        "The disc in the LightScribe drive is not recognized. Please ensure that the disc is a LightScribe disc and "
        "properly oriented.  Clean the disc per the LightScribe documentation." },
    { { 521, 544, 572 },
        "This disc is incompatible with the selected LightScribe drive.  Please refer to your LightScribe "
        "documentation" },
    { { 529, 530, 541, 547 }, "An internal error has occured.  Please contact your labeling software support." },
    { { 537 }, "LightScribe labelling has been cancelled." },
    { { 538, 539, 550, 553, 559 }, "An internal error has occurred.  Please restart the software application." },
    { { 542, 554 }, "The LightScribe drive is currently in use." },
    { { 555, 558, 564, 569 },
        "An update is required to use your LightScribe system.\nWould you like to look for an update now?" },
    { { 556 },
        "The LightScribe drive cannot print to the current media at full quality.  An update may fix this.  "
        "Alternatively, generic labeling parameters may be used at reduced quality.\nWould you like to look for an "
        "update now?" },
    { { 563 }, "The LightScribe drive has changed.  Please re-select the LightScribe drive you wish to use." },
    { { 567 }, "An update is required to label this kind of media.\nWould you like to look for an update now?" },
    { { 571 },
        "The LightScribe drive cannot print to the current media at full quality.  Alternitavely, generic labeling "
        "parameters may be used at reduced quality." },
    { { 574 },
        "An error was detected in the LightScribe software installation - please reinstall and try again." },
    { { 4114 },
        "A LightScribe disc was not detected in the drive.  Please insert a LightScribe disc, label-side down." },
    { { 4224, 4225 },
        "A communication error has occurred with the LightScribe drive.  Please restart your PC and try the label "
        "again." },
};

bool among(LSError status, std::initializer_list<LSError> statuses)
{
    return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
}

} // namespace

QString LightScribeStatusTexts::getMessage(LSError status)
{
    // Status 573 matches the second row and shares its text with 520; a code in no row, such as
    // 536, falls through to the general message.
    for (const StatusText& entry : statusTexts)
        if (among(status, entry.statuses))
            return Localization::text(entry.text);
    return Localization::text("An unknown error occurred.");
}

// Covers whole rows of the table, those whose text concerns the disc itself. 556 and 567 are
// update statuses as well, so the two tests do not exclude each other and the order in which a
// caller asks them matters.
bool LightScribeStatusTexts::isMediaError(LSError status)
{
    return among(status, { 517, 520, 521, 544, 556, 567, 571, 572, 573, 4114 });
}

// These are the codes whose text ends by asking whether to look for an update. 571 also speaks of
// reduced quality, as 556 does, but asks no such question and so is left to the media errors.
bool LightScribeStatusTexts::isUpdateStatus(LSError status)
{
    return among(status, { 555, 556, 558, 564, 567, 569 });
}
