#include "kernel/model/CFTComponentFactory.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTExtPicture.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTGroup.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTSeparator.h"
#include "kernel/model/CFTTextExt.h"

#include <QDebug>
#include <QString>

#include <array>
#include <map>

namespace {

using Entry = CFTComponentFactory::Entry;

// Index = stored class number, in step with classStringKeys.
constexpr std::array<Entry, classStringKeyCount> kEntries = { {
    { nullptr, 0, false }, // "Abstract Component"
    { "CFTFilledBasicShape", 20, true }, // "Square Field", upgraded
    { "CFTSeparator", 2, true },
    { "CFTAText", 3, true },
    { "CFTACircleText", 4, true },
    { "CFTAText", 3, false }, // "Titled Text", upgraded, no defaults
    { "CFTPicture", 6, false },
    { "CFTExtPicture", 6, false }, // "Background Picture", writes "Picture"
    { nullptr, 8, false }, // "Address Panel"
    { nullptr, 9, false }, // "Barcode"
    { "CFTAAddressText", 10, true },
    { nullptr, 11, false }, // "CPosition"
    { nullptr, 12, false }, // "CKnot"
    { nullptr, 13, false }, // "CLeaf"
    { "CFTCounterField", 14, true },
    { "CFTFileField", 15, true },
    { "CFTTextExt", 16, false },
    { nullptr, 17, false }, // "Extended Text Block": stored inside its text
    { nullptr, 18, false }, // "Layout Guideline": its own factory
    { "CFTSmartField", 19, true },
    { "CFTFilledBasicShape", 20, true },
    { nullptr, 21, false }, // "Table"
    { nullptr, 22, false }, // "Table Cell"
    { nullptr, 23, false }, // "Table Direct Guide"
    { nullptr, 24, false }, // "Table Reserved 1"
    { nullptr, 25, false }, // "Table Reserved 2"
    { "CFTGroup", 26, false },
} };

std::map<QString, CFTComponentFactory::Creator>& registeredCreators()
{
    static std::map<QString, CFTComponentFactory::Creator> creators;
    return creators;
}

// The built-in cases: each class of design object adds its line here.
CFTComponent* createBuiltIn(int classID, CFTComponent* defaults)
{
    switch (classID) {
    case 1: // "Square Field" is upgraded
    case 20:
        return new CFTFilledBasicShape(defaults);
    case 2:
        return new CFTSeparator(defaults);
    case 6:
        return new CFTPicture();
    case 7:
        return new CFTExtPicture();
    case 16: // its frames (17) are read by the linked text itself
        return new CFTTextExt();
    case 26:
        return new CFTGroup();
    default:
        return nullptr;
    }
}

} // namespace

const CFTComponentFactory::Entry* CFTComponentFactory::entryFor(int classID)
{
    if (classID < 0 || classID >= int(kEntries.size()))
        return nullptr;
    return &kEntries[size_t(classID)];
}

CFTComponent* CFTComponentFactory::create(int classID, CFTComponent* defaults)
{
    CFTComponent* made = nullptr;
    if (const Entry* entry = entryFor(classID); entry && entry->madeClass) {
        CFTComponent* handed = entry->takesDefaults ? defaults : nullptr;
        const auto it = registeredCreators().find(QString::fromLatin1(entry->madeClass));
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
    for (const Entry& entry : kEntries)
        known = known || (entry.madeClass && name == QLatin1String(entry.madeClass));
    if (!known)
        return;
    if (creator)
        registeredCreators()[name] = creator;
    else
        registeredCreators().erase(name);
}
