/*
 * Turns the bundle's layout XML into a searchable list of paper layouts and keeps a second,
 * class-wide list of the user's own layouts. Constructing the registry parses the resource: each
 * layout element becomes a format, its labels are read, and labels with rows and columns are then
 * multiplied into a grid. The user's list loads on first need from the user-settings file, falling
 * back to a preference, and adding or removing a layout writes it back at once. Built-in lookups
 * by id match part of an id, while custom ones need the whole id.
 */
#include "formats/CCDPaperFormats.h"

#include "formats/CCDPageSizeFormats.h"
#include "formats/DesignElementKinds.h"
#include "formats/FormatsEnvironment.h"
#include "formats/FormatsXml.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/PropertyList.h"

#include <QDebug>
#include <QFileInfo>

#include <optional>

namespace {

const QString kCustomFormatsKey = QStringLiteral("FTCustomPaperFormats");
constexpr qint64 kMaxLabelsPerSheet = 10000;

// Shared by the class-wide methods below. A disengaged optional means "not loaded yet" and an
// engaged empty list means "loaded, no layouts"; the lazy loads depend on that difference.
std::optional<CCDPaperFormats::List>& customFormats()
{
    static std::optional<CCDPaperFormats::List> list;
    return list;
}

// One label element of a layout; every length sets the layout's units.
std::shared_ptr<CCDLabelFormat> readLabel(const QDomElement& element, CCDPaperFormat& format)
{
    auto label = std::make_shared<CCDLabelFormat>();
    // Set first, so that a label without a LabelType element still has a kind. An element with an
    // unknown keyword gets dtCustomElement instead.
    label->setLabelType(dtLabel);
    for (const QDomElement& field : formatsXmlChildElements(element)) {
        QString text;
        if (!formatsXmlText(field, &text))
            continue;
        int units = 0;
        // Each call converts the current field's text and passes its units on to the layout, not
        // to the label. The units belong to the layout as a whole, so with mixed units the last
        // length read decides.
        auto length = [&] {
            const float value = formatsXmlLength(text, &units);
            format.setUnits(units);
            return value;
        };
        if (formatsXmlNameIs(field, "LabelType")) {
            label->setLabelType(CCDPaperFormats::getLabelTypeForXmlString(text));
        } else if (formatsXmlNameIs(field, "LeftMargin")) {
            label->setX(length());
        } else if (formatsXmlNameIs(field, "TopMargin")) {
            label->setY(length());
        } else if (formatsXmlNameIs(field, "Width")) {
            label->setWidth(length());
        } else if (formatsXmlNameIs(field, "Height")) {
            label->setHeight(length());
        } else if (formatsXmlNameIs(field, "Diameter")) {
            // Converted once and used for both sides, which makes a round label's box square. A
            // Width or Height element further down would still overwrite its side.
            const float diameter = length();
            label->setWidth(diameter);
            label->setHeight(diameter);
        } else if (formatsXmlNameIs(field, "HoleDiameter")) {
            label->setHoleDiameter(length());
        } else if (formatsXmlNameIs(field, "CornerRadius")) {
            label->setCornerRadius(length());
        } else if (formatsXmlNameIs(field, "HSpace")) {
            label->setHSpace(length());
        } else if (formatsXmlNameIs(field, "VSpace")) {
            label->setVSpace(length());
        } else if (formatsXmlNameIs(field, "LabelDescription")) {
            label->setDescription(text);
        } else if (formatsXmlNameIs(field, "Rows")) {
            label->setRows(formatsXmlIntValue(text));
        } else if (formatsXmlNameIs(field, "Columns")) {
            label->setColumns(formatsXmlIntValue(text));
        } else if (formatsXmlNameIs(field, "IsEllipse")) {
            // Just the low byte of the number counts: 1 gives an ellipse, 256 (0x100) does not.
            label->setEllipse((formatsXmlIntValue(text) & 0xff) != 0);
        } else if (formatsXmlNameIs(field, "FoldLines")) {
            label->setFoldLines(formatsXmlFoldLines(field, true));
        }
    }
    // Avery's sheets name their DVD inserts by the booklet keyword.
    if (label->labelType() == dtMireltorDVDDoubleInsert && format.manufacturer() == QLatin1String("Avery"))
        label->setLabelType(dtMireltorDVDInsert);
    return label;
}

// Repeats each label with rows and columns over its grid; the label itself
// stays the cell (0, 0) and the copies follow all labels.
void expandRepeatedLabels(CCDPaperFormat& format)
{
    // A copy of the list, because addLabel() appends to the layout's own list inside the loop.
    // Iterating over the copy visits the labels that were read and leaves out the cells added
    // here, so no cell is expanded again.
    const QList<CCDPaperFormat::Label> labels = format.labelArray();
    for (const auto& label : labels) {
        const int rows = label->getRows();
        const int columns = label->getColumns();
        if (rows <= 0 || columns <= 0)
            continue;
        // A grid no sheet can hold is a broken resource, not a reason to
        // exhaust memory.
        if (qint64(rows) * qint64(columns) > kMaxLabelsPerSheet) {
            qWarning("Label grid %d x %d of layout \"%s\" is too large; it is not repeated", rows, columns,
                     qUtf8Printable(format.idString()));
            continue;
        }
        // Cells are appended row by row. With label A as a 2 x 2 grid and a plain label B, the
        // final order is A, B, A(0,1), A(1,0), A(1,1), so the indexes of the labels that were read
        // do not shift.
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (r == 0 && c == 0)
                    continue;
                auto cell = label->copy();
                // The step is the label's width plus the gap, counted from the first cell, so
                // rounding does not build up from cell to cell. With x = 10, width 100 and gap 5,
                // column 2 lands at 10 + 2 * 105 = 220.
                cell->setX(float(double(label->x()) + c * (double(label->width()) + double(label->getHSpace()))));
                cell->setY(float(double(label->y()) + r * (double(label->height()) + double(label->getVSpace()))));
                format.addLabel(cell);
            }
        }
    }
}

// Builds one layout from its XML element. Fields without text are skipped, and the page size and
// the label grids are completed after the loop, when all fields have been seen.
std::shared_ptr<CCDPaperFormat> readLayout(const QDomElement& element)
{
    auto format = std::make_shared<CCDPaperFormat>();
    float pageWidth = 0.0f;
    float pageHeight = 0.0f;
    for (const QDomElement& field : formatsXmlChildElements(element)) {
        QString text;
        if (!formatsXmlText(field, &text))
            continue;
        int units = 0;
        // Has to come before Labels in the element: readLabel() compares the manufacturer as it
        // finishes each label, so a name read later would come too late for that check.
        if (formatsXmlNameIs(field, "Manufacturer")) {
            format->setManufacturer(text);
        } else if (formatsXmlNameIs(field, "ID")) {
            format->setId(text);
        } else if (formatsXmlNameIs(field, "DirectToDisc")) {
            format->setDirectToDisc(true);
        } else if (formatsXmlNameIs(field, "PageSize")) {
            format->setPaperSize(CCDPageSizeFormats::getPaperSizeTypeForXmlString(text));
        } else if (formatsXmlNameIs(field, "PageWidth")) {
            pageWidth = formatsXmlLength(text, &units);
            format->setUnits(units);
        } else if (formatsXmlNameIs(field, "PageHeight")) {
            pageHeight = formatsXmlLength(text, &units);
            format->setUnits(units);
        } else if (formatsXmlNameIs(field, "Labels")) {
            // An element without child nodes adds no label. The layout is passed along because the
            // label's lengths set its units and its manufacturer can change the label's kind.
            for (const QDomElement& labelElement : formatsXmlChildElements(field))
                if (labelElement.hasChildNodes())
                    format->addLabel(readLabel(labelElement, *format));
        } else if (formatsXmlNameIs(field, "Models")) {
            for (const QDomElement& model : formatsXmlChildElements(field))
                for (const QDomElement& description : formatsXmlChildElements(model)) {
                    QString name;
                    if (formatsXmlNameIs(description, "Description") && formatsXmlText(description, &name))
                        format->addPrinter(name);
                }
        }
    }
    expandRepeatedLabels(*format);
    // Both sides are needed; a width or a height alone is ignored. Doing this after the loop means
    // it follows setPaperSize() wherever the PageSize element stands.
    if (pageWidth != 0.0f && pageHeight != 0.0f)
        format->setCustomPaperSize({pageWidth, pageHeight});
    return format;
}

} // namespace

CCDPaperFormats::CCDPaperFormats()
{
    _formatArray.reserve(512);
    _manufacturerArray.reserve(32);
    parseXmlFile();
}

// The resource is parsed during the first call, and C++ guarantees that this initialisation runs
// once even with concurrent callers. The object stays owned here, so callers must not delete the
// pointer.
CCDPaperFormats* CCDPaperFormats::getShared()
{
    static CCDPaperFormats shared;
    return &shared;
}

// Any failure leaves the registry empty instead of stopping the program, so callers must cope with
// a paperCount() of 0.
void CCDPaperFormats::parseXmlFile()
{
    const FormatsXmlResource xml = loadFormatsXml(QStringLiteral("TL_PaperFormats"));
    switch (xml.status) {
    case FormatsXmlStatus::NoResource:
        qWarning("Invalid XML file (0)");
        return;
    case FormatsXmlStatus::Unreadable:
        return;
    case FormatsXmlStatus::ParseFailed:
        qWarning("Invalid XML file (1)");
        return;
    case FormatsXmlStatus::NoRoot:
        qWarning("Invalid XML file (2)");
        return;
    case FormatsXmlStatus::Loaded:
        break;
    }
    for (const QDomElement& element : formatsXmlChildElements(xml.root))
        if (element.hasChildNodes())
            addFormat(readLayout(element));
}

// Keeps the manufacturer list free of duplicates and blanks; a layout without a manufacturer is
// still registered and can be found by id.
void CCDPaperFormats::addFormat(const Format& format)
{
    _formatArray.append(format);
    const QString manufacturer = format->manufacturer();
    if (!manufacturer.isEmpty() && !_manufacturerArray.contains(manufacturer))
        _manufacturerArray.append(manufacturer);
}

CCDPaperFormats::Format CCDPaperFormats::paperFormatAtIndex(int index) const
{
    if (index < 0 || index >= paperCount()) {
        qWarning("Invalid Paper Index");
        return nullptr;
    }
    return _formatArray.at(index);
}

CCDPaperFormats::Format CCDPaperFormats::paperFormatById(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    return paperFormatByIdOrNil(id);
}

// The match is by substring and the first hit in resource order wins: asking for "A1" returns
// "A10" if that layout stands earlier. The empty check matters because each string contains the
// empty one, so the first layout would be returned.
CCDPaperFormats::Format CCDPaperFormats::paperFormatByIdOrNil(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    for (const Format& format : _formatArray)
        if (format->idString().contains(id, Qt::CaseSensitive))
            return format;
    return nullptr;
}

// Looks at the user's layouts without triggering their load, so the same call can answer null
// before the first load and a custom layout after it. Built-in layouts take precedence.
CCDPaperFormats::Format CCDPaperFormats::paperFormatByDesignElementType(int type) const
{
    auto fits = [type](const Format& format) {
        return !format->directToDisc() && format->labelIndexWithType(type) >= 0;
    };
    for (const Format& format : _formatArray)
        if (fits(format))
            return format;
    if (customFormats())
        for (const Format& format : *customFormats())
            if (fits(format))
                return format;
    return nullptr;
}

// Compares the whole id, unlike paperFormatById(), and stops at the first match. An unknown id
// logs nothing.
void CCDPaperFormats::logPageWithName(const QString& id) const
{
    for (const Format& format : _formatArray) {
        if (format->idString() != id)
            continue;
        const NSSize page = CCDPaperFormat::paperSizeForPaperFormat(format.get());
        qDebug().noquote() << "Paper" << format->idString() << "by" << format->manufacturer() << "page"
                           << page.width << "x" << page.height << "labels" << format->labelCount();
        for (const auto& label : format->labelArray())
            qDebug().noquote() << "  label" << label->name() << "kind" << label->labelType() << "at" << label->x()
                               << label->y() << "size" << label->width() << "x" << label->height() << "hole"
                               << label->holeDiameter() << "corner" << label->cornerRadius();
        return;
    }
}

// The lookup signals an unknown keyword with a negative number, which becomes dtCustomElement
// here. Such a keyword is therefore lost and cannot be recovered through
// getXmlStringForLabelType().
int CCDPaperFormats::getLabelTypeForXmlString(const QString& keyword)
{
    const int type = designElementTypeForKeyword(keyword);
    return type < 0 ? dtCustomElement : type;
}

QString CCDPaperFormats::getXmlStringForLabelType(int type)
{
    return designElementKeyword(type);
}

QString CCDPaperFormats::getXmlStringForPaperSizeType(int type)
{
    // Indexed directly by the paper-size type, so the entries must keep the enum's order and reach
    // pstTabloid, the upper bound tested below. "Letter" stands at both 1 and 5, so the keyword
    // alone does not tell these two types apart.
    static const char* const kKeywords[] = {
        "Custom", "Letter", "A3", "A4", "A4-Long", "Letter", "A5", "Canon CD Tray", "HP CD Tray",
        "Primera CD Tray", "Microboards CD Tray", "DYMO DiscPainter CD Tray", "CD/DVD Tattoo", "Tabloid",
    };
    if (type < 0 || type > pstTabloid)
        return QString();
    return QString::fromLatin1(kKeywords[type]);
}

// Replaces the list in memory, including changes that were not saved. The formats are created
// anew, so pointers obtained before the call no longer identify entries of the list.
void CCDPaperFormats::loadCustomFormats()
{
    customFormats() = List();
    QVariant stored;
    const QString path = formatsUserSettingsPath();
    QVariantMap settings;
    // The settings file wins when it can be read and has the key, even if the stored list is
    // empty. In the other cases the preference of the same name is used; if that is missing too,
    // toList() gives an empty list.
    if (QFileInfo::exists(path) && readPropertyListFile(path, &settings) && settings.contains(kCustomFormatsKey))
        stored = settings.value(kCustomFormatsKey);
    else
        stored = formatsPreference(kCustomFormatsKey);
    for (const QVariant& item : stored.toList())
        if (item.typeId() == QMetaType::QVariantMap)
            customFormats()->append(CCDPaperFormat::paperFormatFromDictionary(item.toMap()));
}

// Read, change one key, write back: the file also holds other settings, which have to survive the
// save.
bool CCDPaperFormats::saveCustomFormats()
{
    // Without this load, a save made before any query would have no list to write.
    if (!customFormats())
        loadCustomFormats();
    QVariantList stored;
    for (const Format& format : *customFormats())
        stored.append(CCDPaperFormat::dictionaryFromPaperFormat(format.get()));

    const QString path = formatsUserSettingsPath();
    QVariantMap settings;
    // A missing file is fine and gets created by the write. A file that exists but cannot be read
    // ends the save, since writing would replace its other settings with this one key.
    if (QFileInfo::exists(path) && !readPropertyListFile(path, &settings)) {
        qWarning().noquote() << "Could not read the user settings" << path << "- the custom paper formats were not saved";
        return false;
    }
    settings.insert(kCustomFormatsKey, stored);
    if (!writePropertyListFile(path, settings)) {
        qWarning().noquote() << "Could not write the user settings" << path << "- the custom paper formats were not saved";
        return false;
    }
    return true;
}

// Sends the list through its stored form and back, so afterwards memory holds what a new start
// would read. The entries are new objects after success.
bool CCDPaperFormats::updateCustomFormats()
{
    // Reloading after a failed save would drop the unsaved layouts.
    if (!saveCustomFormats())
        return false;
    loadCustomFormats();
    return true;
}

// The reference is to the live list, not a snapshot: adding, removing or reloading layouts changes
// it under a caller who is still iterating.
const CCDPaperFormats::List& CCDPaperFormats::sharedCustomFormats()
{
    if (!customFormats())
        loadCustomFormats();
    return *customFormats();
}

// The list shares the caller's object instead of copying it, so later edits to it show up here.
// Duplicates by id are not filtered, and after a failed save the layout remains in memory.
bool CCDPaperFormats::addCustomPaperFormat(const Format& format)
{
    if (!customFormats())
        loadCustomFormats();
    if (format)
        customFormats()->append(format);
    return saveCustomFormats();
}

// Compares addresses, not ids, so a copy with the same id removes nothing, nor does a pointer from
// before a reload. The list is written even when nothing matched; the result reports the write
// alone.
bool CCDPaperFormats::removeCustomPaperFormat(const CCDPaperFormat* format)
{
    if (!customFormats())
        loadCustomFormats();
    customFormats()->removeIf([format](const Format& f) { return f.get() == format; });
    return saveCustomFormats();
}

CCDPaperFormats::Format CCDPaperFormats::customFormatByID(const QString& id)
{
    for (const Format& format : sharedCustomFormats())
        if (format->idString() == id)
            return format;
    return nullptr;
}
