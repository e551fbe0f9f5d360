/*
 * Translates between a design-element kind, its XML keyword and its English display names through
 * one constant table. Lookups by number go through kindOf, and lookups by text scan the keyword
 * column in designElementTypeForKeyword. The two directions treat a miss differently: a number
 * without a row gives empty text, while an unknown keyword gives -1, which documentTypeById turns
 * into the disc kind. Nothing here changes at run time, so the functions can be called in any
 * order.
 */
#include "formats/DesignElementKinds.h"

#include "kernel/foundation/KernelTypes.h"

#include <iterator>

namespace {

// One table row. The pointers refer to string literals, so the names handed out stay valid for the
// whole run and must not be freed.
struct Kind {
    int type;
    const char* keyword;
    const char* userName;
    const char* menuName;
};

// Both searches take the first matching row, so each type and each keyword should occur once. Menu
// names may repeat: "Cover" serves the CD, DVD and Blu-Ray covers alike, so a menu name cannot be
// turned back into a kind. A changed keyword no longer matches text that holds the old one, and
// documentTypeById would then answer the disc kind for it.
const Kind kKinds[] = {
    { dtLabel, "Label", "Label", "Label" },
    { dtMireltorDisc, "CDDisc", "CD/DVD Label or Disc", "Label/Disc" },
    { dtMireltorCover, "CDCover", "CD Cover", "Cover" },
    { dtMireltorTrayInsert, "CDTrayInsert", "CD Tray Insert", "Tray Insert" },
    { dtMireltorDoubleCover, "CDBooklet", "CD Folding Booklet", "Folding Booklet" },
    { dtMireltorSlimCaseInsert, "CDSlimCaseInsert", "CD Slim Case Insert", "Slim Case Insert" },
    { dtMireltorSpine, "CDSpine", "CD Spine", "Spine" },
    { dtMireltorCore, "CDCore", "CD Core", "Core" },
    { dtMireltorDVDCover, "DVDCover", "DVD Cover", "Cover" },
    { dtMireltorDVDDoubleInsert, "DVDBooklet", "DVD Folding Booklet", "Folding Booklet" },
    { dtMireltorDVDInsert, "DVDInsert", "DVD Insert", "Insert" },
    { dtMireltorDVDSlimCover, "DVDSlimCover", "DVD Slim Cover", "Slim Cover" },
    { dtMireltorBluRayCover, "Blu-RayCover", "Blu-Ray Cover", "Cover" },
    { dtMireltorBluRayBooklet, "Blu-RayBooklet", "Blu-Ray Folding Booklet", "Folding Booklet" },
    { dtMireltorBluRayInsert, "Blu-RayInsert", "Blu-Ray Insert", "Insert" },
    { dtMireltorMiniDisc, "CDMini", "Mini CD Label/Disc", "Mini" },
    { dtMireltorBusinessCard, "CDBusinessCard", "Business Card Label/Disc", "Business Card Label/Disc" },
    { dtMireltorSJBooklet, "SuperJewelBoxCDBooklet", "Super Jewel Box CD Booklet", "Super Jewel Box Booklet" },
    { dtMireltorSJBoxInsideInsert, "SuperJewelBoxCDTrayInsertInside", "Super Jewel Box CD Insert Front",
        "Super Jewel Box Insert Front" },
    { dtMireltorSJBoxOutsideInsert, "SuperJewelBoxCDTrayInsertOutside", "Super Jewel Box CD Insert Rear",
        "Super Jewel Box Insert Rear" },
    { dtMireltorDVDSJBoxBookletInsert, "SuperJewelBoxDVDBooklet", "Super Jewel Box DVD Booklet",
        "Super Jewel Box Booklet" },
    { dtMireltorDVDSJBoxInsideInsert, "SuperJewelBoxDVDTrayInsertInside", "Super Jewel Box DVD Insert Front",
        "Super Jewel Box Insert Front" },
    { dtMireltorDVDSJBoxOutsideInsert, "SuperJewelBoxDVDTrayInsertOutside", "Super Jewel Box DVD Insert Rear",
        "Super Jewel Box Insert Rear" },
    { dtLightScribeFull, "LightScribeFull", "LightScribe Full Label", "Full Label" },
    { dtLightScribeContent, "LightScribeContent", "LightScribe Content Label", "Content Label" },
    { dtLightScribeTitle, "LightScribeTitle", "LightScribe Title Label", "Title Label" },
    { dtLabelFlashFull, "LabelFlashFull", "Labelflash Full Label", "Labelflash Full Label" },
    { dtDiscT2, "DiscT@2", "DiscT@2 Label", "DiscT@2 Label" },
    { dtMireltorVHSWrap, "VHSWrap", "VHS Wrap", "Wrap" },
    { dtMireltorVHSFace, "VHSFace", "VHS Face", "Face" },
    { dtMireltorVHSSpine, "VHSSpine", "VHS Spine", "Spine" },
    { dtVeravVinylCD, "VeravVinylCD", "Verav Vinyl CD", "Vinyl CD" },
    { dtVeravSuperCD, "VeravSuperCD", "Verav Super Coverage", "Super Coverage" },
    { dtVeravPartialShort, "VeravPartialShort", "Verav Partial Label short", "Partial Label short" },
    { dtVeravPartialMedium, "VeravPartialMedium", "Verav Partial Label medium", "Partial Label medium" },
    { dtVeravPartialLong, "VeravPartialLong", "Verav Partial Label long", "Partial Label long" },
    { dtVeravFullShort, "VeravFullShort", "Verav Full Label short", "Full Label short" },
    { dtVeravFullLong, "VeravFullLong", "Verav Full Label long", "Full Label long" },
    { dtCDDVDEnvelope, "CDDVDEnvelope", "CD/DVD Envelope", "CD/DVD Envelope" },
};

// Null means the number has no row, so callers test the result before reading a name.
const Kind* kindOf(int type)
{
    for (const Kind& k : kKinds)
        if (k.type == type)
            return &k;
    return nullptr;
}

} // namespace

int designElementTypeForKeyword(const QString& keyword)
{
    // An empty string is refused before the search, so it can never match a row.
    if (keyword.isEmpty())
        return -1;
    for (const Kind& k : kKinds)
        if (keyword == QLatin1String(k.keyword))
            return k.type;
    return -1;
}

// Use designElementTypeForKeyword where an unknown keyword must be noticed. Here "cdcover" gives
// the disc kind because case counts, and the caller cannot tell that from a real "CDDisc".
int documentTypeById(const QString& keyword)
{
    const int type = designElementTypeForKeyword(keyword);
    return type < 0 ? dtMireltorDisc : type;
}

QString designElementKeyword(int type)
{
    const Kind* k = kindOf(type);
    return k ? QString::fromLatin1(k->keyword) : QString();
}

// A miss gives an empty string, not null, so the result can be used as text without a check.
const char* designElementEnglishUserName(int type)
{
    const Kind* k = kindOf(type);
    return k ? k->userName : "";
}

const char* designElementEnglishMenuName(int type)
{
    const Kind* k = kindOf(type);
    return k ? k->menuName : "";
}
