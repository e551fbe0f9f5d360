/*
 * Turns a class number read from an archive into a new design object. create looks the number up
 * in kEntries, withholds the defaults component unless the entry takes it, and then calls a
 * registered creator or, when there is none, the switch in createBuiltIn. The table decides
 * whether a number can be made at all, so a new class needs a name in its table row as well as a
 * case in the switch or a registered creator. Registrations sit in one map shared by the whole
 * process and keyed by class name, not by number.
 */
#include "kernel/model/CFTComponentFactory.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/model/CFTAAddressText.h"
#include "kernel/model/CFTACircleText.h"
#include "kernel/model/CFTAText.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTExtPicture.h"
#include "kernel/model/CFTFileField.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTGroup.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTSeparator.h"
#include "kernel/model/CFTSmartField.h"
#include "kernel/model/CFTTextExt.h"

#include <QDebug>
#include <QString>

#include <array>
#include <map>

namespace {

using Entry = CFTComponentFactory::Entry;

// Index = stored class number (componentClassID), in step with
// classStringKeys; the second field is the number the made object writes.
constexpr std::array<Entry, classStringKeyCount> kEntries = { {
    { nullptr, ciAbstractComponent, false },
    { "CFTFilledBasicShape", ciFilledSquareField, true }, // ciSquareField, upgraded
    { "CFTSeparator", ciSeparator, true },
    { "CFTAText", ciText, true },
    { "CFTACircleText", ciCircleText, true },
    { "CFTAText", ciText, false }, // ciTitledText, upgraded, no defaults
    { "CFTPicture", ciPicture, false },
    { "CFTExtPicture", ciPicture, false }, // ciBackgroundPicture, writes ciPicture
    { nullptr, ciAddressPanel, false },
    { nullptr, ciBarcode, false },
    { "CFTAAddressText", ciAddressText, true },
    { nullptr, ciCPosition, false },
    { nullptr, ciCKnot, false },
    { nullptr, ciCLeaf, false },
    { "CFTCounterField", ciCounterField, true },
    { "CFTFileField", ciFileField, true },
    { "CFTTextExt", ciExtendedText, false },
    { nullptr, ciExtendedTextBlock, false }, // stored inside its text
    { nullptr, ciLayoutGuideline, false }, // its own factory
    { "CFTSmartField", ciSmartField, true },
    { "CFTFilledBasicShape", ciFilledSquareField, true },
    { nullptr, ciTable, false },
    { nullptr, ciTableCell, false },
    { nullptr, ciTableDirectGuide, false },
    { nullptr, ciTableReserved1, false },
    { nullptr, ciTableReserved2, false },
    { "CFTGroup", ciGroup, false },
} };

// The map is built on the first call, so a creator can be registered even while other static
// objects are still being initialised.
std::map<QString, CFTComponentFactory::Creator>& registeredCreators()
{
    static std::map<QString, CFTComponentFactory::Creator> creators;
    return creators;
}

// The built-in cases: each class of design object adds its line here.
CFTComponent* createBuiltIn(int classID, CFTComponent* defaults)
{
    // The switch goes by the stored number, not the written one: 6 and 7 both write ciPicture
    // back, yet they make different classes.
    switch (classID) {
    case ciSquareField: // upgraded
    case ciFilledSquareField:
        return new CFTFilledBasicShape(defaults);
    case ciSeparator:
        return new CFTSeparator(defaults);
    case ciPicture:
        return new CFTPicture();
    case ciBackgroundPicture:
        return new CFTExtPicture();
    case ciText:
    case ciTitledText: // upgraded; the table hands it no defaults
        return new CFTAText(defaults, false);
    case ciCircleText:
        return new CFTACircleText(defaults);
    case ciAddressText:
        return new CFTAAddressText(defaults);
    case ciCounterField:
        return new CFTCounterField(defaults);
    case ciFileField:
        return new CFTFileField(defaults);
    case ciSmartField:
        return new CFTSmartField(defaults);
    case ciExtendedText: // its frames are read by the linked text itself
        return new CFTTextExt();
    case ciGroup:
        return new CFTGroup();
    default:
        return nullptr;
    }
}

} // namespace

const CFTComponentFactory::Entry* CFTComponentFactory::entryFor(int classID)
{
    // The range check must come before the cast below, where a negative number would turn into a
    // huge index.
    if (classID < 0 || classID >= int(kEntries.size()))
        return nullptr;
    return &kEntries[size_t(classID)];
}

CFTComponent* CFTComponentFactory::create(int classID, CFTComponent* defaults)
{
    CFTComponent* made = nullptr;
    // A number inside the range can still have no class name, as 8 does; it skips both ways of
    // making an object and ends at the warning.
    if (const Entry* entry = entryFor(classID); entry && entry->madeClass) {
        // Numbers 3 and 5 both make CFTAText, but only 3 passes the caller's defaults on; for 5
        // the creator receives null.
        CFTComponent* handed = entry->takesDefaults ? defaults : nullptr;
        const auto it = registeredCreators().find(QString::fromLatin1(entry->madeClass));
        // Lookup by name means one creator for "CFTAText" serves numbers 3 and 5 alike. If a
        // registered creator returns null, the built-in case is not tried and the warning follows.
        made = it != registeredCreators().end() ? it->second(handed) : createBuiltIn(classID, handed);
    }
    if (!made)
        qWarning("Unknown nClassID (=%d)", classID);
    return made;
}

void CFTComponentFactory::registerCreator(const char* madeClass, Creator creator)
{
    if (!madeClass)
        return;
    const QString name = QString::fromLatin1(madeClass);
    bool known = false;
    // Rows without a class name are passed over, and a name found in no row is dropped without a
    // message.
    for (const Entry& entry : kEntries)
        known = known || (entry.madeClass && name == QLatin1String(entry.madeClass));
    if (!known)
        return;
    // Registering a name again replaces its earlier creator; removing a name that was not
    // registered changes nothing.
    if (creator)
        registeredCreators()[name] = creator;
    else
        registeredCreators().erase(name);
}
