// The size presets: the predefined list of the bundle, the user's list in the user-settings file, their queries and names.
#include "formats/CCDSizePresets.h"

#include "formats/CCDCustomElementList.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/DesignElementKinds.h"
#include "formats/FormatsEnvironment.h"
#include "formats/FormatsXml.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/PropertyList.h"
#include "platform/Localization.h"

#include <QDebug>
#include <QFileInfo>

namespace {

const QString kUserPresetsKey = QStringLiteral("UserSizePresets");
const QString kName = QStringLiteral("Name");
const QString kDesignType = QStringLiteral("Design Type");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kCornerRadius = QStringLiteral("Corner Radius");
const QString kInnerDiameter = QStringLiteral("Inner Diameter");
const QString kOuterDiameter = QStringLiteral("Outer Diameter");
const QString kFoldLines = QStringLiteral("Fold Lines");
const QString kFoldSize = QStringLiteral("Size");
const QString kFoldSizeType = QStringLiteral("Size Type");
const QString kFoldType = QStringLiteral("Type");
const QString kFoldPosition = QStringLiteral("Position");

// Disengaged until the resource has been read successfully, so a failed load can be told from an
// empty list and is tried again on the next query.
std::optional<CCDSizePresets::List>& predefinedList()
{
    static std::optional<CCDSizePresets::List> list;
    return list;
}

std::optional<CCDSizePresets::List>& userList()
{
    static std::optional<CCDSizePresets::List> list;
    return list;
}

// The single way to the user's list for code that reads or changes it; the first use reads the
// settings file. The reference is to the live list, so callers edit it in place and then call
// saveUserPresets().
CCDSizePresets::List& loadedUserList()
{
    if (!userList())
        CCDSizePresets::loadUserPresets();
    if (!userList())
        userList() = CCDSizePresets::List();
    return *userList();
}

bool isDiscLabelKind(int type)
{
    return type == dtMireltorDisc || type == dtMireltorMiniDisc || type == dtVeravVinylCD || type == dtVeravSuperCD;
}

// The four disc kinds count as one family, so asking for dtMireltorMiniDisc also finds presets
// stored as dtMireltorDisc. Outside the family the kinds must be equal.
bool kindsMatch(int asked, int stored)
{
    return isDiscLabelKind(asked) ? isDiscLabelKind(stored) : asked == stored;
}

// Having no match is reported as nullopt and not as an empty list, so an engaged result holds at
// least one preset. The presets are shared with the source list, not copied.
std::optional<CCDSizePresets::List> presetsOfKind(const CCDSizePresets::List& list, int type)
{
    CCDSizePresets::List matching;
    for (const auto& preset : list)
        if (kindsMatch(type, preset->getDesignType()))
            matching.append(preset);
    if (matching.isEmpty())
        return std::nullopt;
    return matching;
}

// The first preset of exactly this name and kind, or -1.
qsizetype indexOfPreset(const CCDSizePresets::List& list, const QString& name, int type)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i)->getName() == name && list.at(i)->getDesignType() == type)
            return i;
    return -1;
}

// ---- The resource ----

// One preset element of "SizePresets".
CCDSizePresets::Preset readPreset(const QDomElement& element)
{
    auto preset = std::make_shared<CCDSizePresets>();
    for (const QDomElement& field : formatsXmlChildElements(element)) {
        // Handled before the text check because its content is child elements. An element without
        // children leaves the preset's default fold lines alone.
        if (formatsXmlNameIs(field, "FoldLines")) {
            if (!formatsXmlChildElements(field).isEmpty())
                preset->setFoldLines(formatsXmlFoldLines(field, false));
            continue;
        }
        QString text;
        if (!formatsXmlText(field, &text))
            continue;
        if (formatsXmlNameIs(field, "ID")) {
            // The element called ID supplies the design type, not an identifier kept with the
            // preset.
            preset->setDesignType(documentTypeById(text));
        } else if (formatsXmlNameIs(field, "Name")) {
            preset->setName(text);
        } else if (formatsXmlNameIs(field, "Width")) {
            // Width alone decides the preset's units; the other lengths are converted without
            // reporting theirs.
            int units = 0;
            preset->setWidth(formatsXmlLength(text, &units));
            preset->setUnits(units);
        } else if (formatsXmlNameIs(field, "Height")) {
            preset->setHeight(formatsXmlLength(text));
        } else if (formatsXmlNameIs(field, "CornerRadius")) {
            preset->setCornerRadius(formatsXmlLength(text));
        } else if (formatsXmlNameIs(field, "InnerDiameter")) {
            preset->setInnerDiameter(formatsXmlLength(text));
        } else if (formatsXmlNameIs(field, "OuterDiameter")) {
            preset->setOuterDiameter(formatsXmlLength(text));
        } else if (formatsXmlNameIs(field, "LeftIndent")) {
            preset->setLeftIndent(formatsXmlLength(text));
        } else if (formatsXmlNameIs(field, "LeftHeightIndent")) {
            preset->setLeftHeightIndent(formatsXmlLength(text));
        } else if (formatsXmlNameIs(field, "RightIndent")) {
            preset->setRightIndent(formatsXmlLength(text));
        } else if (formatsXmlNameIs(field, "RightHeightIndent")) {
            preset->setRightHeightIndent(formatsXmlLength(text));
        } else if (formatsXmlNameIs(field, "SkewHeight")) {
            preset->setSkewHeight(formatsXmlLength(text));
        } else if (formatsXmlNameIs(field, "SkewLength")) {
            preset->setSkewLength(formatsXmlLength(text));
        } else if (formatsXmlNameIs(field, "IsHorizontal")) {
            preset->setHorizontal(formatsXmlIntValue(text) != 0);
        }
    }
    return preset;
}

// ---- The stored form ----

QVariantMap dictionaryFromPreset(const CCDSizePresets& preset)
{
    QVariantList lines;
    for (const _foldLine& line : preset.getFoldLines()) {
        QVariantMap l;
        // Lengths are rounded to float precision before they are stored as double, so 0.1 is
        // written as about 0.1000000015. Compare reloaded sizes with a tolerance, not for
        // equality.
        l.insert(kFoldSize, double(float(line.size)));
        l.insert(kFoldSizeType, line.sizeType);
        l.insert(kFoldType, line.type);
        l.insert(kFoldPosition, double(float(line.position)));
        lines.append(l);
    }
    QVariantMap d;
    d.insert(kName, preset.getName());
    d.insert(kDesignType, preset.getDesignType());
    d.insert(kWidth, double(float(preset.getWidth())));
    d.insert(kHeight, double(float(preset.getHeight())));
    d.insert(kCornerRadius, double(float(preset.getCornerRadius())));
    d.insert(kInnerDiameter, double(float(preset.getInnerDiameter())));
    d.insert(kOuterDiameter, double(float(preset.getOuterDiameter())));
    d.insert(kFoldLines, lines);
    return d;
}

// A stored preset: units, orientation, indents and skews are not stored and
// read back as the record's defaults.
CCDSizePresets::Preset presetFromDictionary(const QVariantMap& d)
{
    auto preset = std::make_shared<CCDSizePresets>();
    // A missing key yields an invalid QVariant, which converts to an empty string or 0, so
    // incomplete entries still load.
    preset->setName(d.value(kName).toString());
    preset->setDesignType(d.value(kDesignType).toInt());
    preset->setWidth(d.value(kWidth).toDouble());
    preset->setHeight(d.value(kHeight).toDouble());
    preset->setCornerRadius(d.value(kCornerRadius).toDouble());
    preset->setInnerDiameter(d.value(kInnerDiameter).toDouble());
    preset->setOuterDiameter(d.value(kOuterDiameter).toDouble());
    std::vector<_foldLine> lines;
    for (const QVariant& item : d.value(kFoldLines).toList()) {
        const QVariantMap l = item.toMap();
        // The values follow the member order of _foldLine, where the type comes before the size
        // type. Both are int, so the compiler would not notice a swap.
        lines.push_back(_foldLine { l.value(kFoldSize).toDouble(), l.value(kFoldType).toInt(),
            l.value(kFoldSizeType).toInt(), l.value(kFoldPosition).toDouble() });
    }
    preset->setFoldLines(lines);
    return preset;
}

} // namespace

// ---- The preset ----

CCDSizePresets::Preset CCDSizePresets::copy() const
{
    // The name is held outside the format record and has to be copied separately. The result
    // shares nothing with this preset, so changing one leaves the other as it was.
    auto preset = std::make_shared<CCDSizePresets>();
    preset->setName(_name);
    preset->setFormat(&_format);
    return preset;
}

// Copies value by value and keeps no pointer to the source. A new field of the record has to be
// added here too, or copy() and the conversion from custom elements will drop it. Null leaves the
// preset unchanged.
void CCDSizePresets::setFormat(const _SDesignElementFormat* format)
{
    if (!format)
        return;
    _format.type = format->type;
    _format.width = format->width;
    _format.height = format->height;
    _format.cornerRadius = format->cornerRadius;
    _format.outerDiameter = format->outerDiameter;
    _format.innerDiameterLarge = format->innerDiameterLarge;
    _format.leftIndent = format->leftIndent;
    _format.leftHeightIndent = format->leftHeightIndent;
    _format.rightIndent = format->rightIndent;
    _format.rightHeightIndent = format->rightHeightIndent;
    _format.skewHeight = format->skewHeight;
    _format.skewLength = format->skewLength;
    _format.units = format->units;
    _format.horizontal = format->horizontal;
    _format.foldLines = format->foldLines;
}

// ---- Queries ----

std::optional<CCDSizePresets::List> CCDSizePresets::predefinedSizePresetsWithDocumentType(int type)
{
    return presetsOfKind(sharedSizePresets(), type);
}

std::optional<CCDSizePresets::List> CCDSizePresets::userSizePresetsWithDocumentType(int type)
{
    return presetsOfKind(userSizePresets(), type);
}

// After a failed load the list is still disengaged, so the static empty list is returned and the
// next call reads the resource again.
const CCDSizePresets::List& CCDSizePresets::sharedSizePresets()
{
    static const List empty;
    if (!predefinedList())
        loadSizePresets();
    return predefinedList() ? *predefinedList() : empty;
}

const CCDSizePresets::List& CCDSizePresets::userSizePresets()
{
    return loadedUserList();
}

// References handed out by sharedSizePresets() and userSizePresets() become invalid here, while
// presets held by shared pointer live on. The next query loads again, so user changes whose save
// had failed are gone.
void CCDSizePresets::releaseSizePresets()
{
    predefinedList().reset();
    userList().reset();
}

QString CCDSizePresets::designElementUserName(int type, const QString& id)
{
    return CCDDesignElementFormat::designElementUserName(type, id);
}

// ---- Mutations ----

bool CCDSizePresets::saveAsUserPreset(const Preset& preset)
{
    if (!preset)
        return false;
    loadedUserList().append(preset);
    return saveUserPresets();
}

// Updates an existing preset and does not add one: without an entry of the same name and exact
// kind the list stays as it is. The result tells whether the file was written, not whether an
// entry was found.
bool CCDSizePresets::saveUserPreset(const CCDSizePresets* preset)
{
    if (!preset)
        return false;
    List& list = loadedUserList();
    // Compares the exact kind, not the disc family, so presets of the same name stored under two
    // disc kinds are separate entries.
    const qsizetype i = indexOfPreset(list, preset->getName(), preset->getDesignType());
    if (i >= 0)
        list[i] = preset->copy();
    return saveUserPresets();
}

// Removes the first match and leaves any further duplicates. A name that is not found still leads
// to a save, whose result is returned.
bool CCDSizePresets::removeUserPreset(const QString& name, int type)
{
    if (name.isNull())
        return false;
    List& list = loadedUserList();
    const qsizetype i = indexOfPreset(list, name, type);
    if (i >= 0)
        list.removeAt(i);
    return saveUserPresets();
}

bool CCDSizePresets::renameUserPreset(const QString& newName, const QString& oldName, int type)
{
    if (newName.isNull() || oldName.isNull())
        return false;
    List& list = loadedUserList();
    const qsizetype i = indexOfPreset(list, oldName, type);
    if (i >= 0) {
        // The entry is replaced by a renamed copy, so anyone holding the old pointer keeps the old
        // name. Whether newName is already taken is not checked here.
        Preset renamed = list.at(i)->copy();
        renamed->setName(newName);
        list[i] = renamed;
    }
    return saveUserPresets();
}

// ---- Custom elements ----

CCDSizePresets::Preset CCDSizePresets::presetFromCustomElement(const CCDCustomElement& element)
{
    auto preset = std::make_shared<CCDSizePresets>();
    preset->setName(element.name());
    // The kind follows from the shape. What is not rectangular is a disc; a rectangle with corner
    // radius 0 is dtMireltorCover; a rounded one is dtMireltorSpine when its inner diameter is 0
    // and dtMireltorBusinessCard otherwise. Radius 5 with inner diameter 15 therefore gives
    // dtMireltorBusinessCard.
    int type = dtMireltorDisc;
    if (element.isRectangular()) {
        type = dtMireltorCover;
        if (element.cornerRadius() != 0.0)
            type = element.innerDiameter() == 0.0 ? dtMireltorSpine : dtMireltorBusinessCard;
    }
    preset->setDesignType(type);
    preset->setWidth(element.width());
    preset->setHeight(element.height());
    preset->setCornerRadius(element.cornerRadius());
    // A cover has no diameters to carry over, so they stay at the record's defaults.
    if (type != dtMireltorCover) {
        preset->setInnerDiameter(element.holeDiameter());
        preset->setOuterDiameter(element.outerDiameter());
    }
    return preset;
}

CCDSizePresets::Preset CCDSizePresets::presetOfCustomElementKind(const CCDCustomElement& element)
{
    auto preset = std::make_shared<CCDSizePresets>();
    preset->setFormat(CCDDesignElementFormat::formatFromCustomElement(element)->getFormat());
    preset->setName(element.name());
    // Must follow setFormat(), which overwrites the type with that of the element's format.
    preset->setDesignType(dtCustomElement);
    return preset;
}

bool CCDSizePresets::saveCustomElementsAsUserPresets(const QList<std::shared_ptr<CCDCustomElement>>& elements)
{
    return keepCustomElements(elements, presetFromCustomElement);
}

bool CCDSizePresets::saveCustomElementsAsElementPresets(const QList<std::shared_ptr<CCDCustomElement>>& elements)
{
    return keepCustomElements(elements, presetOfCustomElementKind);
}

// Shared by the two methods above, which differ in the conversion they pass in. An element
// replaces the preset of the same name and kind or is appended, so repeating the call creates no
// duplicates; within one batch the later of two equal names wins. The file is written once, after
// the last element.
bool CCDSizePresets::keepCustomElements(
    const QList<std::shared_ptr<CCDCustomElement>>& elements, Preset (*presetOf)(const CCDCustomElement&))
{
    List& list = loadedUserList();
    for (const auto& element : elements) {
        if (!element)
            continue;
        const Preset preset = presetOf(*element);
        const qsizetype i = indexOfPreset(list, preset->getName(), preset->getDesignType());
        if (i >= 0)
            list[i] = preset;
        else
            list.append(preset);
    }
    return saveUserPresets();
}

// Reads the file directly and not through the list, because loading the list would itself create
// the key. False also covers a file that cannot be read.
bool CCDSizePresets::hasStoredUserPresets()
{
    const QString path = formatsUserSettingsPath();
    QVariantMap settings;
    return QFileInfo::exists(path) && readPropertyListFile(path, &settings) && settings.contains(kUserPresetsKey);
}

// ---- Names ----

QString CCDSizePresets::getUniquePresetNameWithName(const QString& base, int type)
{
    QString stem = base;
    if (stem.isEmpty() || stem == Localization::text("Standard"))
        stem = Localization::text("Custom");
    // A number is appended even when the bare stem is free. If "Custom 1" is taken for this kind,
    // the next candidate is "Custom 2"; the loop ends because the lists hold finitely many names.
    for (int n = 1;; ++n) {
        const QString candidate = stem + QString::asprintf(" %d", n);
        if (isValidPresetName(candidate, type))
            return candidate;
    }
}

// The localized "Standard" is reserved. Names are compared exactly, against predefined and user
// presets, and since the queries treat the disc kinds as one family, a name used by one disc kind
// is refused for the others.
bool CCDSizePresets::isValidPresetName(const QString& name, int type)
{
    if (name.isNull() || name == Localization::text("Standard"))
        return false;
    for (const auto& found : { predefinedSizePresetsWithDocumentType(type), userSizePresetsWithDocumentType(type) })
        if (found)
            for (const auto& preset : *found)
                if (preset->getName() == name)
                    return false;
    return true;
}

// ---- Loading and saving ----

void CCDSizePresets::loadSizePresets()
{
    const FormatsXmlResource xml = loadFormatsXml(QStringLiteral("SizePresets"));
    switch (xml.status) {
    case FormatsXmlStatus::NoResource:
    case FormatsXmlStatus::Unreadable:
        qWarning("Format XML was not found");
        return;
    case FormatsXmlStatus::ParseFailed:
        qWarning("Invalid XML file");
        return;
    case FormatsXmlStatus::NoRoot:
        return;
    case FormatsXmlStatus::Loaded:
        break;
    }
    // Built aside and published at the end, so the early returns above leave the previous state
    // untouched.
    List list;
    for (const QDomElement& element : formatsXmlChildElements(xml.root))
        if (element.hasChildNodes())
            list.append(readPreset(element));
    predefinedList() = std::move(list);
}

// Reads the user's list and writes it back straight away, so even a plain load touches the file.
// The result is false if either the reading or the writing failed.
bool CCDSizePresets::loadUserPresets()
{
    const QString path = formatsUserSettingsPath();
    QVariantMap settings;
    if (QFileInfo::exists(path) && !readPropertyListFile(path, &settings)) {
        qWarning().noquote() << "Could not read the user settings" << path << "- the user size presets were not loaded";
        // A list already in memory is kept. Otherwise an empty one is set, so that
        // loadedUserList() has something to return.
        if (!userList())
            userList() = List();
        return false;
    }
    List list;
    // Once: the older custom design elements become presets.
    const bool migrating = !settings.contains(kUserPresetsKey);
    if (migrating)
        for (const auto& element : CCDCustomElementList::getShared()->array())
            list.append(presetFromCustomElement(*element));
    // Without the key this list is empty, so a migrating load consists of the converted elements
    // alone.
    for (const QVariant& item : settings.value(kUserPresetsKey).toList())
        if (item.typeId() == QMetaType::QVariantMap)
            list.append(presetFromDictionary(item.toMap()));
    // Must happen before the save: saveUserPresets() gets the list through loadedUserList(), which
    // would call this method again, without end, while the list is disengaged.
    userList() = std::move(list);
    const bool saved = saveUserPresets();
    // The elements' old store goes only once they are safely presets.
    if (saved && migrating)
        CCDCustomElementList::getShared()->remove();
    return saved;
}

// Replaces one key and leaves the others in the file, among them the custom paper layouts kept
// under the same path. The list in memory is unaffected by a failed write, so a later save can
// still succeed.
bool CCDSizePresets::saveUserPresets()
{
    QVariantList stored;
    for (const Preset& preset : loadedUserList())
        stored.append(dictionaryFromPreset(*preset));
    const QString path = formatsUserSettingsPath();
    QVariantMap settings;
    // A missing file is created by the write below; an existing one that cannot be read is left
    // alone, as its other settings would be lost.
    if (QFileInfo::exists(path) && !readPropertyListFile(path, &settings)) {
        qWarning().noquote() << "Could not read the user settings" << path << "- the user size presets were not saved";
        return false;
    }
    settings.insert(kUserPresetsKey, stored);
    if (!writePropertyListFile(path, settings)) {
        qWarning().noquote() << "Could not write the user settings" << path << "- the user size presets were not saved";
        return false;
    }
    return true;
}
