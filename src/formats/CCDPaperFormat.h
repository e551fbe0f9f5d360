#pragma once

#include "formats/CCDLabelFormat.h"
#include "formats/PaperSizeType.h"
#include "kernel/foundation/NSGeometry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// One printable sheet: a maker's label sheet, a plain paper size, a
// printer's CD tray (labels positioned by their centres) or a disc-surface
// medium (LightScribe, Labelflash), with its labels and printer models.
class CCDPaperFormat {
public:
    using Label = std::shared_ptr<CCDLabelFormat>;

    CCDPaperFormat() = default;
    CCDPaperFormat(const CCDPaperFormat&) = delete;
    CCDPaperFormat& operator=(const CCDPaperFormat&) = delete;

    // A copy whose custom size is the source's effective page size, with a
    // copy of every label.
    std::shared_ptr<CCDPaperFormat> copy() const;

    QString manufacturer() const { return _manufacturer; }
    void setManufacturer(const QString& manufacturer) { _manufacturer = manufacturer; }
    QString idString() const { return _id; }
    void setId(const QString& id) { _id = id; }
    QString description() const { return _description; }
    void setDescription(const QString& description) { _description = description; }

    int paperSize() const { return _paperSize; }
    // Sets the type and takes the type's page size as the custom size.
    void setPaperSize(int type);
    NSSize customPaperSize() const { return _customPaperSize; }
    // Sets the size and the type 0 (custom).
    void setCustomPaperSize(NSSize size);

    bool directToDisc() const { return _directToDisc; }
    void setDirectToDisc(bool direct) { _directToDisc = direct; }
    int Units() const { return _units; }
    void setUnits(int units) { _units = units; }

    const QList<Label>& labelArray() const { return _labels; }
    const QStringList& printersArray() const { return _printers; }
    int labelCount() const { return int(_labels.size()); }

    void addLabel(const Label& label);
    void addPrinter(const QString& printer);
    // An index outside the list is ignored.
    void removeLabelAtIndex(int index);
    void removeAll() { _labels.clear(); }
    void removePrintersArray() { _printers.clear(); }

    // Null (after a log line) for an index outside the list.
    Label labelAtIndex(int index) const;
    int labelIndexWithType(int type) const;
    Label labelFormatWithType(int type) const;
    // The first label of the same kind whose centre lies within 0.001 of
    // the given label's; -1 when none.
    int labelIndexWithLabel(const CCDLabelFormat* label) const;

    bool isLightScribe() const;
    bool isLabelFlash() const;
    bool isLabelFlashDiscTatoo() const;

    // The localized name of the paper-size type.
    QString paperSizeString() const;
    static QString paperSizeStringForType(int type);

    static NSSize paperSizeBySizeType(int type);
    // The page a layout prints on: null gives the type-1 size; a Canon CD
    // tray is twice its first label's centre wide.
    static NSSize paperSizeForPaperFormat(const CCDPaperFormat* format);
    // The custom size for type 0, the table's size otherwise.
    static NSSize paperSizeForCustomPaperFormat(const CCDPaperFormat* format);

    // The stored form (points), the mail form (millimetres), and a layout
    // from its stored form.
    static QVariantMap dictionaryFromPaperFormat(const CCDPaperFormat* format);
    static QVariantMap dictionaryForMailFromPaperFormat(const CCDPaperFormat* format);
    static std::shared_ptr<CCDPaperFormat> paperFormatFromDictionary(const QVariantMap& dictionary);

private:
    QString _manufacturer;
    QString _id;
    QString _description;
    int _paperSize = 0;
    NSSize _customPaperSize;
    bool _directToDisc = false;
    int _units = 0;
    QList<Label> _labels;
    QStringList _printers;
};
