#include "formats/DesignElementKinds.h"

#include <iterator>

namespace {

struct Kind {
    int type;
    const char* keyword;
    const char* userName;
    const char* menuName;
};

const Kind kKinds[] = {
    {0, "Label", "Label", "Label"},
    {3, "CDDisc", "CD/DVD Label or Disc", "Label/Disc"},
    {4, "CDCover", "CD Cover", "Cover"},
    {5, "CDTrayInsert", "CD Tray Insert", "Tray Insert"},
    {6, "CDBooklet", "CD Folding Booklet", "Folding Booklet"},
    {7, "CDSlimCaseInsert", "CD Slim Case Insert", "Slim Case Insert"},
    {8, "CDSpine", "CD Spine", "Spine"},
    {9, "CDCore", "CD Core", "Core"},
    {10, "DVDCover", "DVD Cover", "Cover"},
    {11, "DVDBooklet", "DVD Folding Booklet", "Folding Booklet"},
    {12, "DVDInsert", "DVD Insert", "Insert"},
    {13, "DVDSlimCover", "DVD Slim Cover", "Slim Cover"},
    {14, "Blu-RayCover", "Blu-Ray Cover", "Cover"},
    {15, "Blu-RayBooklet", "Blu-Ray Folding Booklet", "Folding Booklet"},
    {16, "Blu-RayInsert", "Blu-Ray Insert", "Insert"},
    {17, "CDMini", "Mini CD Label/Disc", "Mini"},
    {18, "CDBusinessCard", "Business Card Label/Disc", "Business Card Label/Disc"},
    {19, "SuperJewelBoxCDBooklet", "Super Jewel Box CD Booklet", "Super Jewel Box Booklet"},
    {20, "SuperJewelBoxCDTrayInsertInside", "Super Jewel Box CD Insert Front", "Super Jewel Box Insert Front"},
    {21, "SuperJewelBoxCDTrayInsertOutside", "Super Jewel Box CD Insert Rear", "Super Jewel Box Insert Rear"},
    {22, "SuperJewelBoxDVDBooklet", "Super Jewel Box DVD Booklet", "Super Jewel Box Booklet"},
    {23, "SuperJewelBoxDVDTrayInsertInside", "Super Jewel Box DVD Insert Front", "Super Jewel Box Insert Front"},
    {24, "SuperJewelBoxDVDTrayInsertOutside", "Super Jewel Box DVD Insert Rear", "Super Jewel Box Insert Rear"},
    {25, "LightScribeFull", "LightScribe Full Label", "Full Label"},
    {26, "LightScribeContent", "LightScribe Content Label", "Content Label"},
    {27, "LightScribeTitle", "LightScribe Title Label", "Title Label"},
    {28, "LabelFlashFull", "Labelflash Full Label", "Labelflash Full Label"},
    {29, "DiscT@2", "DiscT@2 Label", "DiscT@2 Label"},
    {30, "VHSWrap", "VHS Wrap", "Wrap"},
    {31, "VHSFace", "VHS Face", "Face"},
    {32, "VHSSpine", "VHS Spine", "Spine"},
    {33, "VeravVinylCD", "Verav Vinyl CD", "Vinyl CD"},
    {34, "VeravSuperCD", "Verav Super Coverage", "Super Coverage"},
    {35, "VeravPartialShort", "Verav Partial Label short", "Partial Label short"},
    {36, "VeravPartialMedium", "Verav Partial Label medium", "Partial Label medium"},
    {37, "VeravPartialLong", "Verav Partial Label long", "Partial Label long"},
    {38, "VeravFullShort", "Verav Full Label short", "Full Label short"},
    {39, "VeravFullLong", "Verav Full Label long", "Full Label long"},
    {40, "CDDVDEnvelope", "CD/DVD Envelope", "CD/DVD Envelope"},
};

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
    if (keyword.isEmpty())
        return -1;
    for (const Kind& k : kKinds)
        if (keyword == QLatin1String(k.keyword))
            return k.type;
    return -1;
}

int documentTypeById(const QString& keyword)
{
    const int type = designElementTypeForKeyword(keyword);
    return type < 0 ? 3 : type;
}

QString designElementKeyword(int type)
{
    const Kind* k = kindOf(type);
    return k ? QString::fromLatin1(k->keyword) : QString();
}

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
