// Reading the values of the controls that send the canvas its actions.
#include "canvas/SenderValues.h"

#include <QObject>

namespace SenderValues {

namespace {

// Reads controls by property name, so the canvas need not know their classes. A null sender or a
// missing property gives an invalid QVariant, which the readers turn into an empty string, 0,
// false, an invalid colour, a null pointer or nullopt. The numeric readers doubleValue, floatValue
// and intValue all go through stringValue and so share its order of preference.
QVariant property(const QObject* sender, const char* name)
{
    return sender ? sender->property(name) : QVariant();
}

} // namespace

QString stringValue(const QObject* sender)
{
    // A formatted field's value in document units comes before its text,
    // which is in display units ("25.4 mm").
    const QVariant number = property(sender, "objectValue");
    // Seventeen significant digits are enough for doubleValue to parse back exactly the same
    // double.
    if (number.isValid() && number.canConvert<double>())
        return QString::number(number.toDouble(), 'g', 17);
    const QVariant text = property(sender, "text");
    if (text.isValid())
        return text.toString();
    const QVariant value = property(sender, "value");
    return value.isValid() ? value.toString() : QString();
}

double doubleValue(const QObject* sender)
{
    // Text that is not wholly a number gives 0: "12.5" reads as 12.5, but "25.4 mm" as 0.
    return stringValue(sender).trimmed().toDouble();
}

float floatValue(const QObject* sender)
{
    return float(doubleValue(sender));
}

int intValue(const QObject* sender)
{
    // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
    return int(doubleValue(sender));
}

bool isOn(const QObject* sender)
{
    return property(sender, "checked").toBool();
}

QColor color(const QObject* sender)
{
    return property(sender, "color").value<QColor>();
}

std::optional<int> popUpNumber(const QObject* sender)
{
    const QVariant data = property(sender, "currentData");
    switch (data.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return data.toInt();
    // Text is no number here, even "3", whereas popUpInt would convert it to 3.
    default:
        return std::nullopt;
    }
}

int popUpInt(const QObject* sender)
{
    return property(sender, "currentData").toInt();
}

std::shared_ptr<PictureImage> maskImage(const QObject* sender)
{
    return property(sender, "maskImage").value<std::shared_ptr<PictureImage>>();
}

int tag(const QObject* sender)
{
    return property(sender, "tag").toInt();
}

} // namespace SenderValues
