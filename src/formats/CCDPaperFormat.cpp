/*
 * Holds one sheet layout with its labels and printer models, works out its page size, and converts
 * it to and from a QVariantMap. The paper-size type and the custom size are set together: either
 * setter changes both, so their order matters wherever both are called. Sizes of the other types
 * come from CCDPageSizeFormats. The stored form is written by storedForm() and read back by
 * paperFormatFromDictionary(), which has to agree with it on keys and on what a missing key means.
 */
#include "formats/CCDPaperFormat.h"

#include "formats/CCDPageSizeFormats.h"
#include "formats/CCDPaperFormats.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "platform/Localization.h"

#include <QDebug>
#include <QVariantList>

#include <cmath>

namespace {

// Description and units are not written, so a layout read back has their defaults.
QVariantMap storedForm(const CCDPaperFormat* format, bool mail)
{
    QVariantMap d;
    if (!format)
        return d;
    // Lengths are held in points; a Letter width of 612 becomes about 215.9 in the mail form.
    // paperFormatFromDictionary() does not convert units, so only the point form can be read back.
    const double scale = mail ? kMillimetresPerPoint : 1.0;
    d.insert(QStringLiteral("Manufacturer"), format->manufacturer());
    d.insert(QStringLiteral("ID"), format->idString());
    d.insert(QStringLiteral("PageSize"), CCDPaperFormats::getXmlStringForPaperSizeType(format->paperSize()));
    // Written for the custom type only, because on reading the mere presence of this key turns the
    // type into custom.
    if (format->paperSize() == pstCustom) {
        const NSSize size = format->customPaperSize();
        d.insert(QStringLiteral("CustomPageSize"),
                 QVariantMap{{QStringLiteral("Width"), double(size.width) * scale},
                             {QStringLiteral("Height"), double(size.height) * scale}});
    }
    // Written only when true: the reader tests whether the key exists, not its value, so a stored
    // false would come back as true.
    if (format->directToDisc())
        d.insert(QStringLiteral("DirectToDisc"), true);
    QVariantList labels;
    for (const auto& label : format->labelArray())
        labels.append(mail ? CCDLabelFormat::dictionaryForMailFromLabel(label.get())
                           : CCDLabelFormat::dictionaryFromLabel(label.get()));
    d.insert(QStringLiteral("Labels"), labels);
    d.insert(QStringLiteral("Models"), format->printersArray());
    return d;
}

} // namespace

std::shared_ptr<CCDPaperFormat> CCDPaperFormat::copy() const
{
    // The fields are filled directly because the setters would interfere: setPaperSize() replaces
    // the custom size, and setCustomPaperSize() resets the type.
    auto format = std::make_shared<CCDPaperFormat>();
    format->_manufacturer = _manufacturer;
    format->_id = _id;
    format->_description = _description;
    format->_paperSize = _paperSize;
    format->_customPaperSize = paperSizeForPaperFormat(this);
    format->_directToDisc = _directToDisc;
    format->_units = _units;
    format->_printers = _printers;
    for (const Label& label : _labels)
        format->_labels.append(label->copy());
    return format;
}

void CCDPaperFormat::setPaperSize(int type)
{
    _paperSize = type;
    // Overwrites any earlier custom size, even when the type is pstCustom, so a custom size has to
    // be set after the type.
    _customPaperSize = CCDPageSizeFormats::getSizeByPaperSize(type);
}

void CCDPaperFormat::setCustomPaperSize(NSSize size)
{
    _customPaperSize = size;
    _paperSize = pstCustom;
}

void CCDPaperFormat::addLabel(const Label& label)
{
    // Null labels are dropped here, which lets the other methods dereference entries of _labels
    // without a test. The label is shared with the caller, not copied.
    if (label)
        _labels.append(label);
}

void CCDPaperFormat::addPrinter(const QString& printer)
{
    _printers.append(printer);
}

void CCDPaperFormat::removeLabelAtIndex(int index)
{
    if (index >= 0 && index < labelCount())
        _labels.removeAt(index);
}

CCDPaperFormat::Label CCDPaperFormat::labelAtIndex(int index) const
{
    if (index < 0 || index >= labelCount()) {
        qWarning("Invalid label index =%d", index);
        return nullptr;
    }
    return _labels.at(index);
}

int CCDPaperFormat::labelIndexWithType(int type) const
{
    for (int i = 0; i < labelCount(); ++i)
        if (_labels.at(i)->labelType() == type)
            return i;
    return -1;
}

CCDPaperFormat::Label CCDPaperFormat::labelFormatWithType(int type) const
{
    const int index = labelIndexWithType(type);
    return index < 0 ? nullptr : _labels.at(index);
}

int CCDPaperFormat::labelIndexWithLabel(const CCDLabelFormat* label) const
{
    if (!label)
        return -1;
    // The centre is the origin plus half the size, so labels of different sizes can match: x 10
    // with width 100 and x 20 with width 80 both have their centre at 60.
    const double cx = double(label->x()) + double(label->width()) / 2.0;
    const double cy = double(label->y()) + double(label->height()) / 2.0;
    for (int i = 0; i < labelCount(); ++i) {
        const CCDLabelFormat& l = *_labels.at(i);
        if (l.labelType() != label->labelType())
            continue;
        const double dx = double(l.x()) + double(l.width()) / 2.0 - cx;
        const double dy = double(l.y()) + double(l.height()) / 2.0 - cy;
        if (std::hypot(dx, dy) < 0.001)
            return i;
    }
    return -1;
}

bool CCDPaperFormat::isLightScribe() const
{
    // An exact, case-sensitive match, whereas isLabelFlash() accepts its word anywhere in the name
    // and in any case.
    return _manufacturer == QLatin1String("LightScribe");
}

bool CCDPaperFormat::isLabelFlash() const
{
    return _manufacturer.contains(QLatin1String("Labelflash"), Qt::CaseInsensitive);
}

bool CCDPaperFormat::isLabelFlashDiscTatoo() const
{
    // Decided by the first label's kind alone; the manufacturer plays no part.
    return !_labels.isEmpty() && _labels.first()->labelType() == dtDiscT2;
}

QString CCDPaperFormat::paperSizeStringForType(int type)
{
    // Indexed by the type number, so the names must stay in that order and pstTabloid must remain
    // the last index. Numbers 1 and 5 share one name and cannot be told apart by their text.
    static const char* const kNames[] = {
        "Custom", "US Letter", "A3", "A4", "A4-Long", "US Letter", "A5", "Canon CD Tray", "HP CD Tray",
        "Primera CD Tray", "Microboards CD Tray", "DYMO DiscPainter CD Tray", "CD/DVD Tattoo", "Tabloid",
    };
    if (type < 0 || type > pstTabloid)
        return Localization::text("Unknown Paper Size");
    return Localization::text(kNames[type]);
}

QString CCDPaperFormat::paperSizeString() const
{
    return paperSizeStringForType(_paperSize);
}

NSSize CCDPaperFormat::paperSizeBySizeType(int type)
{
    return CCDPageSizeFormats::getSizeByPaperSize(type);
}

NSSize CCDPaperFormat::paperSizeForPaperFormat(const CCDPaperFormat* format)
{
    if (!format)
        return paperSizeBySizeType(pstLetter);
    if (format->paperSize() == pstCustom)
        return format->customPaperSize();
    NSSize size = paperSizeBySizeType(format->paperSize());
    // The table's width is replaced, its height kept: a first label at x 180 gives a page 360
    // points wide. Without labels the table's size stands.
    if (format->paperSize() == pstCanonCDTray && format->labelCount() > 0)
        size.width = 2.0f * format->labelArray().first()->x();
    return size;
}

NSSize CCDPaperFormat::paperSizeForCustomPaperFormat(const CCDPaperFormat* format)
{
    if (!format)
        return paperSizeBySizeType(pstLetter);
    // Unlike paperSizeForPaperFormat(), this makes no adjustment for the Canon tray.
    if (format->paperSize() == pstCustom)
        return format->customPaperSize();
    return paperSizeBySizeType(format->paperSize());
}

QVariantMap CCDPaperFormat::dictionaryFromPaperFormat(const CCDPaperFormat* format)
{
    return storedForm(format, false);
}

QVariantMap CCDPaperFormat::dictionaryForMailFromPaperFormat(const CCDPaperFormat* format)
{
    return storedForm(format, true);
}

std::shared_ptr<CCDPaperFormat> CCDPaperFormat::paperFormatFromDictionary(const QVariantMap& d)
{
    auto format = std::make_shared<CCDPaperFormat>();
    format->setManufacturer(d.value(QStringLiteral("Manufacturer")).toString());
    format->setId(d.value(QStringLiteral("ID")).toString());
    // Has to come before the custom size below, which it would otherwise overwrite. A missing
    // "PageSize" gives the custom type, since an unknown keyword does.
    format->setPaperSize(CCDPageSizeFormats::getPaperSizeTypeForXmlString(d.value(QStringLiteral("PageSize")).toString()));
    if (d.contains(QStringLiteral("CustomPageSize"))) {
        const QVariantMap size = d.value(QStringLiteral("CustomPageSize")).toMap();
        format->setCustomPaperSize(NSMakeSize(size.value(QStringLiteral("Width")).toDouble(),
                                              size.value(QStringLiteral("Height")).toDouble()));
    }
    format->setDirectToDisc(d.contains(QStringLiteral("DirectToDisc")));
    // Entries that are not dictionaries are skipped, so the labels' indexes can differ from those
    // in the stored list.
    for (const QVariant& label : d.value(QStringLiteral("Labels")).toList())
        if (label.typeId() == QMetaType::QVariantMap)
            format->addLabel(CCDLabelFormat::labelFromDictionary(label.toMap()));
    for (const QVariant& model : d.value(QStringLiteral("Models")).toList())
        format->addPrinter(model.toString());
    return format;
}
