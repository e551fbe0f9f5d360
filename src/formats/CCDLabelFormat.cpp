/*
 * Holds the values of one label and converts them to and from dictionaries, and from a
 * design-element format. Kind and name are tied together through the keywords of CCDPaperFormats:
 * setting either one replaces the other, so the last of the two setters called decides both. The
 * conversions therefore settle kind and name in a deliberate order. When a dictionary is read, the
 * kind must be known before the size, because disc kinds keep a single diameter where other kinds
 * keep width, height and corner radius.
 */
#include "formats/CCDLabelFormat.h"

#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDPaperFormats.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MeasurementUnits.h"

#include <QVariantList>

namespace {

// The scale applies to the place and the lengths but not to fold lines, whose sizes are fractions
// or millimetres in either form. Columns, rows and spacing are not written, and a null label gives
// an empty map.
QVariantMap storedForm(const CCDLabelFormat* label, double scale)
{
    QVariantMap d;
    if (!label)
        return d;
    const int type = label->labelType();
    // A custom element is stored under its own name, since the keyword of its kind would not tell
    // it from other custom elements.
    d.insert(QStringLiteral("LabelType"),
        type == dtCustomElement ? label->name() : CCDPaperFormats::getXmlStringForLabelType(type));
    d.insert(QStringLiteral("X"), double(label->x()) * scale);
    d.insert(QStringLiteral("Y"), double(label->y()) * scale);
    if (CCDLabelFormat::isDiscKind(type)) {
        d.insert(QStringLiteral("Diameter"), double(label->width()) * scale);
    } else {
        d.insert(QStringLiteral("Width"), double(label->width()) * scale);
        d.insert(QStringLiteral("Height"), double(label->height()) * scale);
        d.insert(QStringLiteral("CornerRadius"), double(label->cornerRadius()) * scale);
    }
    d.insert(QStringLiteral("HoleDiameter"), double(label->holeDiameter()) * scale);
    d.insert(QStringLiteral("IsEllipse"), label->isEllipse());
    d.insert(QStringLiteral("Description"), label->description());
    const std::vector<_foldLine> lines = label->getFoldLines();
    if (!lines.empty()) {
        QVariantList stored;
        for (const _foldLine& line : lines) {
            QVariantMap l;
            l.insert(QStringLiteral("Size"), double(float(line.size)));
            l.insert(QStringLiteral("Size Type"), line.sizeType);
            l.insert(QStringLiteral("Type"), line.type);
            l.insert(QStringLiteral("Position"), double(float(line.position)));
            stored.append(l);
        }
        d.insert(QStringLiteral("FoldLines"), stored);
    }
    return d;
}

// A missing or non-numeric entry reads as 0, which the shape guess in labelFromDictionary treats
// as absent.
float number(const QVariantMap& d, const char* key)
{
    return float(d.value(QLatin1String(key)).toDouble());
}

} // namespace

bool CCDLabelFormat::isDiscKind(int type)
{
    // The range test relies on the numeric order of the kinds: a kind numbered between these two
    // ends is stored as a disc.
    return type == dtMireltorDisc || type == dtMireltorCore || type == dtMireltorMiniDisc
        || (type >= dtLightScribeFull && type <= dtDiscT2);
}

void CCDLabelFormat::setLabelType(int type)
{
    _labelType = type;
    _name = CCDPaperFormats::getXmlStringForLabelType(type);
}

void CCDLabelFormat::setName(const QString& name)
{
    _name = name;
    _labelType = CCDPaperFormats::getLabelTypeForXmlString(name);
}

// The copy constructor is deleted, so a new field reaches the copy only if it is added to this
// list.
std::shared_ptr<CCDLabelFormat> CCDLabelFormat::copy() const
{
    auto label = std::make_shared<CCDLabelFormat>();
    label->_labelType = _labelType;
    label->_x = _x;
    label->_y = _y;
    label->_width = _width;
    label->_height = _height;
    label->_holeDiameter = _holeDiameter;
    label->_cornerRadius = _cornerRadius;
    label->_foldLines = _foldLines;
    label->_Columns = _Columns;
    label->_Rows = _Rows;
    label->_HSpace = _HSpace;
    label->_VSpace = _VSpace;
    label->_bEllipse = _bEllipse;
    // This derives the kind again and overrides the _labelType set above, so the copy has the kind
    // its name maps to.
    label->setName(_name);
    label->setDescription(_description);
    return label;
}

void CCDLabelFormat::rotate()
{
    const float w = _width;
    const float h = _height;
    // Half the difference of the sides keeps the centre in place. A label at (10, 20) sized 100 by
    // 40 moves to (40, -10) sized 40 by 100, and its centre stays at (60, 40).
    _x += (w - h) / 2.0f;
    _y += (h - w) / 2.0f;
    _width = h;
    _height = w;
}

std::shared_ptr<CCDLabelFormat> CCDLabelFormat::labelFormatWithDesignElementFormat(const CCDDesignElementFormat* format,
                                                                                  bool)
{
    if (!format)
        return nullptr;
    auto label = std::make_shared<CCDLabelFormat>();
    label->setLabelType(format->getDesignType());
    label->setWidth(float(format->getWidth()));
    label->setHeight(float(format->getHeight()));
    label->setHoleDiameter(float(format->getInnerDiameterLarge()));
    label->setCornerRadius(float(format->getCornerRadius()));
    label->setEllipse(format->isEllipse());
    // Overrides the kind set from the design type with the one the format's ID maps to.
    label->setName(format->getID());
    label->setDescription(format->getDescription());
    label->setFoldLines(format->getFoldLines());
    return label;
}

QVariantMap CCDLabelFormat::dictionaryFromLabel(const CCDLabelFormat* label)
{
    return storedForm(label, 1.0);
}

QVariantMap CCDLabelFormat::dictionaryForMailFromLabel(const CCDLabelFormat* label)
{
    // 72 points become 25.4 mm. labelFromDictionary does not convert back, so it would take these
    // lengths as points.
    return storedForm(label, kMillimetresPerPoint);
}

std::shared_ptr<CCDLabelFormat> CCDLabelFormat::labelFromDictionary(const QVariantMap& d)
{
    auto label = std::make_shared<CCDLabelFormat>();
    const QString typeName = d.value(QStringLiteral("LabelType")).toString();
    label->setLabelType(CCDPaperFormats::getLabelTypeForXmlString(typeName));
    label->setHoleDiameter(number(d, "HoleDiameter"));
    label->setDescription(d.value(QStringLiteral("Description")).toString());

    if (label->labelType() != dtCustomElement) {
        label->setName(typeName);
    } else {
        // A custom name: the kind is guessed from the shape.
        int guessed = dtLabel;
        // Corners with a hole suggest a business card, corners without one a spine. Without
        // corners, a diameter suggests a disc, and anything else becomes a cover whose hole is
        // cleared. The custom name is not kept: the guessed kind's keyword replaces it.
        if (number(d, "CornerRadius") != 0.0f) {
            guessed = number(d, "HoleDiameter") != 0.0f ? dtMireltorBusinessCard : dtMireltorSpine;
        } else if (number(d, "Diameter") != 0.0f) {
            guessed = dtMireltorDisc;
        } else {
            guessed = dtMireltorCover;
            label->setHoleDiameter(0.0f);
        }
        label->setLabelType(guessed);
        label->setName(CCDPaperFormats::getXmlStringForLabelType(guessed));
    }

    label->setX(number(d, "X"));
    label->setY(number(d, "Y"));
    // Tests the final kind, guessed or read, so a label guessed to be a disc takes both sides from
    // Diameter.
    if (isDiscKind(label->labelType())) {
        label->setWidth(number(d, "Diameter"));
        label->setHeight(number(d, "Diameter"));
        label->setCornerRadius(0.0f);
    } else {
        label->setWidth(number(d, "Width"));
        label->setHeight(number(d, "Height"));
        label->setCornerRadius(number(d, "CornerRadius"));
    }
    // Without the entry the label keeps its default, not an ellipse.
    if (d.contains(QStringLiteral("IsEllipse")))
        label->setEllipse(d.value(QStringLiteral("IsEllipse")).toBool());

    const QVariantList lines = d.value(QStringLiteral("FoldLines")).toList();
    if (!lines.isEmpty()) {
        std::vector<_foldLine> foldLines;
        for (const QVariant& item : lines) {
            const QVariantMap l = item.toMap();
            _foldLine line;
            line.size = l.value(QStringLiteral("Size")).toDouble();
            line.sizeType = l.value(QStringLiteral("Size Type")).toInt();
            line.type = l.value(QStringLiteral("Type")).toInt();
            line.position = l.value(QStringLiteral("Position")).toDouble();
            foldLines.push_back(line);
        }
        label->setFoldLines(foldLines);
    }
    return label;
}
