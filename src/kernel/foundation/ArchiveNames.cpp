/*
 * Translates between the numbers the program works with and the texts an archive holds, using two
 * constant tables in which an entry's position is its number. Document types are looked up in both
 * directions by the two functions, while the class names are exported as a plain array for callers
 * to index. Moving an entry in either table would change the meaning of archives already written.
 */
#include "kernel/foundation/ArchiveNames.h"

namespace {

// The position is the documentType number: "Label" is 0, "Envelope" 1, "Postcard" 42 and
// "Reserved2" 44. The size is fixed, so an entry too many does not compile, but one too few leaves
// a null pointer at the end.
constexpr std::array<const char*, 45> kDocumentTypeKeys = {"Label", "Envelope", "Letterhead", "MireltorDisc",
    "MireltorCover", "MireltorTrayInsert", "MireltorDoubleCover", "MireltorSlimCaseInsert", "MireltorSpine",
    "MireltorCore", "MireltorDVDCover", "MireltorDVDDoubleInsert", "MireltorDVDInsert", "MireltorDVDSlimCover",
    "MireltorBlu-RayCover", "MireltorBlu-RayBooklet", "MireltorBlu-RayInsert", "MireltorMiniDisc",
    "MireltorBusinessCard", "MireltorSJBooklet", "MireltorSJBoxInsideInsert", "MireltorSJBoxOutsideInsert",
    "MireltorDVDSJBoxBookletInsert", "MireltorDVDSJBoxInsideInsert", "MireltorDVDSJBoxOutsideInsert",
    "LightScribeFull", "LightScribeContent", "LightScribeTitle", "LabelFlashFull", "DiscT@2", "MireltorVHSWrap",
    "MireltorVHSFace", "MireltorVHSSpine", "VeravVinylCD", "VeravSuperCD", "VeravPartialShort", "VeravPartialMedium",
    "VeravPartialLong", "VeravFullShort", "VeravFullLong", "CDDVDEnvelope", "CustomElement", "Postcard", "Reserved1",
    "Reserved2"};

} // namespace

// Must stay in step with componentClassID: "Text" at 3 is ciText and "Group" at 26 is ciGroup,
// which makes 27 entries.
const std::array<const char*, classStringKeyCount> classStringKeys = {"Abstract Component", "Square Field",
    "Separator", "Text", "Circle Text", "Titled Text", "Picture", "Background Picture", "Address Panel", "Barcode",
    "Address Text", "CPosition", "CKnot", "CLeaf", "Counter Field", "File Field", "Extended Text",
    "Extended Text Block", "Layout Guideline", "Smart Field", "Filled Square Field", "Table", "Table Cell",
    "Table Direct Guide", "Table Reserved 1", "Table Reserved 2", "Group"};

QString documentSerializationKeyBydocumentType(documentType type)
{
    const int index = int(type);
    // Tested as a signed int before the cast to size_t, so both -1 and 45 give the null string.
    if (index < 0 || index >= int(kDocumentTypeKeys.size()))
        return {};
    return QString::fromLatin1(kDocumentTypeKeys[size_t(index)]);
}

documentType documentTypeBydocumentSerializationKey(const QString& key)
{
    // The match is exact, case included: "Envelope" gives 1, "envelope" gives dtUnknown.
    for (size_t i = 0; i < kDocumentTypeKeys.size(); ++i)
        if (key == QLatin1String(kDocumentTypeKeys[i]))
            return documentType(i);
    return dtUnknown;
}
