/*
 * Supplies the formats of printed items, gathered from the XML resource, the user's presets, the
 * custom elements or a label on a sheet. Two lists live in function-local statics: the built-in
 * one, filled on demand and droppable, and the custom one, built once and afterwards changed only
 * by an explicit reload. Lookups by kind go through the built-in list and hand out copies, while
 * the list getters return references to the shared lists themselves. Code that changes presets or
 * custom elements must call loadCustomDesignElementFormats before the custom list shows it.
 */
#include "formats/CCDDesignElementFormat.h"

#include "formats/CCDCustomElementList.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDSizePresets.h"
#include "formats/DesignElementKinds.h"
#include "formats/FormatsXml.h"
#include "kernel/foundation/KernelTypes.h"
#include "platform/Localization.h"

#include <QDebug>

#include <algorithm>
#include <optional>

namespace {

// No value means not loaded, which differs from a list that was loaded and turned out empty; only
// the former makes the getter read the resource.
std::optional<CCDDesignElementFormat::List>& builtInList()
{
    static std::optional<CCDDesignElementFormat::List> list;
    return list;
}

CCDDesignElementFormat::List& customList()
{
    static CCDDesignElementFormat::List list;
    return list;
}

// A separate flag, because a user without custom elements has a valid empty list that should not
// be rebuilt on each request.
bool& customListLoaded()
{
    static bool loaded = false;
    return loaded;
}

// The fields of one format element of "DesignElements".
std::shared_ptr<CCDDesignElementFormat> readFormat(const QDomElement& element)
{
    auto format = std::make_shared<CCDDesignElementFormat>();
    _SDesignElementFormat& f = *format->getFormat();
    for (const QDomElement& field : formatsXmlChildElements(element)) {
        QString text;
        // A field without readable text is passed over and the record keeps its default.
        if (!formatsXmlText(field, &text))
            continue;
        int units = 0;
        // Either field sets both the id and the kind derived from it; if an element has both, the
        // later one in the XML wins.
        if (formatsXmlNameIs(field, "ID") || formatsXmlNameIs(field, "Name")) {
            format->setID(text);
            f.type = documentTypeById(text);
        } else if (formatsXmlNameIs(field, "Description")) {
            format->setDescription(text);
        } else if (formatsXmlNameIs(field, "Width") || formatsXmlNameIs(field, "EnvelopeWidth")) {
            f.width = formatsXmlLength(text, &units);
            // Width, height, corner radius and outer diameter each overwrite the units, so the
            // last of them in the XML decides the display units. The remaining lengths leave the
            // units alone.
            f.units = units;
        } else if (formatsXmlNameIs(field, "Height") || formatsXmlNameIs(field, "EnvelopeHeight")) {
            f.height = formatsXmlLength(text, &units);
            f.units = units;
        } else if (formatsXmlNameIs(field, "CornerRadius")) {
            f.cornerRadius = formatsXmlLength(text, &units);
            f.units = units;
        } else if (formatsXmlNameIs(field, "OuterDiameter")) {
            f.outerDiameter = formatsXmlLength(text, &units);
            f.units = units;
        } else if (formatsXmlNameIs(field, "InnerDiameterSmall")) {
            f.innerDiameterSmall = formatsXmlLength(text);
        } else if (formatsXmlNameIs(field, "InnerDiameterLarge")) {
            f.innerDiameterLarge = formatsXmlLength(text);
        } else if (formatsXmlNameIs(field, "LeftIndent")) {
            f.leftIndent = formatsXmlLength(text);
        } else if (formatsXmlNameIs(field, "LeftHeightIndent")) {
            f.leftHeightIndent = formatsXmlLength(text);
        } else if (formatsXmlNameIs(field, "RightIndent")) {
            f.rightIndent = formatsXmlLength(text);
        } else if (formatsXmlNameIs(field, "RightHeightIndent")) {
            f.rightHeightIndent = formatsXmlLength(text);
        } else if (formatsXmlNameIs(field, "SkewHeight")) {
            f.skewHeight = formatsXmlLength(text);
        } else if (formatsXmlNameIs(field, "SkewLength")) {
            f.skewLength = formatsXmlLength(text);
        } else if (formatsXmlNameIs(field, "IsHorizontal")) {
            f.horizontal = formatsXmlIntValue(text) != 0;
        } else if (formatsXmlNameIs(field, "IsEllipse")) {
            f.ellipse = formatsXmlIntValue(text) != 0;
        } else if (formatsXmlNameIs(field, "FoldLines")) {
            if (!formatsXmlChildElements(field).isEmpty())
                f.foldLines = formatsXmlFoldLines(field, false);
        }
    }
    return format;
}

QString displayName(int type, const QString& id, const char* englishName)
{
    // A custom element's id is the name the user gave it, so it is shown untranslated.
    if (type == dtCustomElement)
        return id;
    // Tests for an empty string, not for null: the name must point to a string, and an empty one
    // stands for a kind without a name.
    if (!*englishName)
        return Localization::text("Unknown document type");
    return Localization::text(englishName);
}

} // namespace

std::shared_ptr<CCDDesignElementFormat> CCDDesignElementFormat::copy() const
{
    return std::make_shared<CCDDesignElementFormat>(*this);
}

void CCDDesignElementFormat::setFormat(const _SDesignElementFormat* format)
{
    if (format)
        _format = *format;
}

bool CCDDesignElementFormat::isRectangular() const
{
    // Looked up by id alone, whatever the format's type, so the custom list is consulted for
    // built-in formats too.
    if (const auto element = CCDCustomElementList::getShared()->elementWithName(_id))
        return element->isRectangular();
    // A large inner diameter of exactly 0.001 still counts as rectangular.
    return !(_format.innerDiameterLarge > 0.001);
}

void CCDDesignElementFormat::loadDesignElementFormats()
{
    const FormatsXmlResource xml = loadFormatsXml(QStringLiteral("DesignElements"));
    switch (xml.status) {
    case FormatsXmlStatus::NoResource:
    case FormatsXmlStatus::NoRoot:
        // Leaves without a message and without touching the list.
        return;
    case FormatsXmlStatus::Unreadable:
    case FormatsXmlStatus::ParseFailed:
        qWarning("Format XML was not found");
        return;
    case FormatsXmlStatus::Loaded:
        break;
    }
    // Filled apart and moved in at the end, so the shared list is replaced only by a finished one.
    List list;
    // The node count may include comments and text, so this is only an upper bound for the
    // reservation.
    list.reserve(xml.root.childNodes().count());
    for (const QDomElement& element : formatsXmlChildElements(xml.root)) {
        if (!element.hasChildNodes())
            continue;
        list.append(readFormat(element));
    }
    builtInList() = std::move(list);
}

void CCDDesignElementFormat::releaseDesignElementFormats()
{
    // References from sharedDesignElementFormats point into this list and must not be used after
    // the release; the copies from designElementFormat remain valid.
    builtInList().reset();
}

const CCDDesignElementFormat::List& CCDDesignElementFormat::sharedDesignElementFormats()
{
    // Lives as long as the program, so a reference can be returned even when loading fails.
    static const List empty;
    if (!builtInList())
        loadDesignElementFormats();
    return builtInList() ? *builtInList() : empty;
}

std::shared_ptr<CCDDesignElementFormat> CCDDesignElementFormat::designElementFormat(int type, const QString&)
{
    for (const auto& format : sharedDesignElementFormats())
        if (format->getDesignType() == type)
            return format->copy();
    return nullptr;
}

void CCDDesignElementFormat::loadCustomDesignElementFormats()
{
    List list;
    if (CCDSizePresets::hasStoredUserPresets()) {
        // Once the user presets exist the custom element list reads nothing:
        // the custom elements live on as presets of their own kind.
        for (const auto& preset : CCDSizePresets::userSizePresetsWithDocumentType(dtCustomElement).value_or(CCDSizePresets::List()))
            list.append(formatFromCustomElementPreset(*preset));
    } else {
        for (const auto& element : CCDCustomElementList::getShared()->array())
            list.append(formatFromCustomElement(*element));
    }
    // Replaces the former list even when nothing was found, so removed elements disappear.
    // References to the list stay valid, but its contents change under them.
    customList() = std::move(list);
    customListLoaded() = true;
}

std::shared_ptr<CCDDesignElementFormat> CCDDesignElementFormat::formatFromCustomElement(const CCDCustomElement& element)
{
    auto format = std::make_shared<CCDDesignElementFormat>();
    format->setID(element.name());
    format->setDesignType(dtCustomElement);
    format->setWidth(element.width());
    format->setHeight(element.height());
    // With a valid outer diameter the radius stays at its default, since the circle shapes the
    // element instead.
    if (!element.hasValidOuterDiameter())
        format->setCornerRadius(element.cornerRadius());
    // The hole goes to the small diameter and the inner diameter to the large one, which is the
    // one isRectangular falls back on.
    format->setInnerDiameterSmall(element.holeDiameter());
    format->setInnerDiameterLarge(element.innerDiameter());
    format->setOuterDiameter(element.outerDiameter());
    format->setEllipse(element.isEllipse());
    format->setUnits(element.units());
    return format;
}

std::shared_ptr<CCDDesignElementFormat> CCDDesignElementFormat::formatFromCustomElementPreset(const CCDSizePresets& preset)
{
    auto format = std::make_shared<CCDDesignElementFormat>();
    // Comes first because it overwrites the whole record; the kind and small diameter set below
    // would otherwise be lost.
    format->setFormat(preset.getFormat());
    format->setID(preset.getName());
    format->setDesignType(dtCustomElement);
    format->setInnerDiameterSmall(preset.getInnerDiameter());
    return format;
}

const CCDDesignElementFormat::List& CCDDesignElementFormat::customDesignElementFormats()
{
    // Built on first use, so the elements of an earlier run are there from
    // the start.
    if (!customListLoaded())
        loadCustomDesignElementFormats();
    return customList();
}

QString CCDDesignElementFormat::designElementUserName(int type, const QString& id)
{
    return displayName(type, id, designElementEnglishUserName(type));
}

QString CCDDesignElementFormat::designElementUserNameForMenu(int type, const QString& id)
{
    return displayName(type, id, designElementEnglishMenuName(type));
}

std::shared_ptr<CCDDesignElementFormat> CCDDesignElementFormat::designElementFormatWithLabelFormat(
    const CCDLabelFormat* label, const CCDDesignElementFormat* designElementTemplate)
{
    if (!label || !designElementTemplate)
        return nullptr;
    const CCDDesignElementFormat& t = *designElementTemplate;
    auto format = std::make_shared<CCDDesignElementFormat>();
    // For a custom element this yields the label's name unchanged, so isRectangular can still find
    // the element by id. Other kinds get their localized name as id.
    format->setID(designElementUserName(label->labelType(), label->name()));
    format->setDesignType(label->labelType());

    const bool labelLandscape = label->width() > label->height();
    const bool templateLandscape = t.getWidth() > t.getHeight();
    // The label is turned to the template's orientation. A 300 by 200 label with a 200 by 300
    // template gives width 200 and height 300. A square counts as not landscape, and swapping its
    // equal sides changes nothing.
    if (labelLandscape == templateLandscape) {
        format->setWidth(label->width());
        format->setHeight(label->height());
    } else {
        format->setWidth(label->height());
        format->setHeight(label->width());
    }

    // A hole marks the label as a disc whose outer diameter is its longer side: 340 by 340 with a
    // hole of 40 gives 340. Without a hole the diameter is 0.
    format->setOuterDiameter(label->holeDiameter() != 0.0f ? std::max(label->width(), label->height()) : 0.0);
    format->setCornerRadius(label->cornerRadius());
    format->setInnerDiameterSmall(label->holeDiameter());
    // A label has a single hole diameter, so it fills both inner ones; the large one makes the
    // format count as not rectangular.
    format->setInnerDiameterLarge(label->holeDiameter());
    format->setUnits(t.getUnits());

    const std::vector<_foldLine> labelLines = label->getFoldLines();
    // The label's own fold lines win; the template's serve only when it has none.
    format->setFoldLines(labelLines.empty() ? t.getFoldLines() : labelLines);

    // Indents and skews are taken over at the template's lengths and not scaled to the label's
    // size.
    format->setLeftIndent(t.getLeftIndent());
    format->setLeftHeightIndent(t.getLeftHeightIndent());
    format->setRightIndent(t.getRightIndent());
    format->setRightHeightIndent(t.getRightHeightIndent());
    format->setSkewHeight(t.getSkewHeight());
    format->setSkewLength(t.getSkewLength());
    format->setHorizontal(t.isHorizontal());
    format->setEllipse(label->isEllipse());
    return format;
}
