// The number formatter with a display factor.
#include "kernel/foundation/CCNumberFormatter.h"

#include "platform/Localization.h"

#include <QLocale>

#include <cmath>

CCNumberFormatter::CCNumberFormatter() = default;
CCNumberFormatter::~CCNumberFormatter() = default;

// Splits a pattern at its first run of zeros into literal prefix, decimals and literal suffix.
// "0.00 cm" gives an empty prefix, 2 decimals and the suffix " cm".
void CCNumberFormatter::setFormat(const QString& format)
{
    mFormat = format;
    mPrefix.clear();
    mSuffix.clear();
    // -1 stands for no fixed precision. It remains when the pattern has no zero, and numbers are
    // then written in their shortest exact form with the whole pattern after them.
    mDecimals = -1;
    const qsizetype first = format.indexOf(QLatin1Char('0'));
    if (first < 0) {
        mSuffix = format;
        return;
    }
    qsizetype end = first;
    while (end < format.size() && format.at(end) == QLatin1Char('0'))
        ++end;
    mDecimals = 0;
    // A point belongs to the number only if a zero follows it; otherwise it starts the suffix.
    if (end + 1 < format.size() && format.at(end) == QLatin1Char('.') && format.at(end + 1) == QLatin1Char('0')) {
        ++end;
        while (end < format.size() && format.at(end) == QLatin1Char('0')) {
            ++mDecimals;
            ++end;
        }
    }
    mPrefix = format.left(first);
    mSuffix = format.mid(end);
}

QString CCNumberFormatter::displayString(double displayValue) const
{
    const QLocale locale;
    const QString number = mDecimals < 0 ? locale.toString(displayValue, 'g', QLocale::FloatingPointShortest)
                                         : locale.toString(displayValue, 'f', mDecimals);
    // "-0.0" is shown as "0.0".
    const QString zero = mDecimals < 0 ? QString() : locale.toString(0.0, 'f', mDecimals);
    // Small negatives can round to a signed zero: -0.04 with one decimal would read "-0.0".
    const bool negativeZero = !zero.isEmpty() && number == locale.negativeSign() + zero;
    return mPrefix + (negativeZero ? zero : number) + mSuffix;
}

// Numbers are converted and formatted, and text passes through unchanged. NaN, an unset value and
// other types give an empty string.
QString CCNumberFormatter::stringForObjectValue(const QVariant& value) const
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const double number = value.toDouble();
        if (std::isnan(number))
            return QString();
        return displayString(toDisplay(number));
    }
    case QMetaType::QString:
        return value.toString();
    default:
        return QString();
    }
}

// Prefix and suffix are optional and their case is ignored, so "2.5", "2.5 cm" and "2.5CM" read
// alike. Both are trimmed first because the pattern's suffix usually starts with a space.
std::optional<double> CCNumberFormatter::parseDisplay(const QString& text) const
{
    QString number = text.trimmed();
    const QString prefix = mPrefix.trimmed();
    const QString suffix = mSuffix.trimmed();
    if (!prefix.isEmpty() && number.startsWith(prefix, Qt::CaseInsensitive))
        number = number.mid(prefix.size()).trimmed();
    if (!suffix.isEmpty() && number.endsWith(suffix, Qt::CaseInsensitive))
        number = number.chopped(suffix.size()).trimmed();
    bool ok = false;
    double value = QLocale().toDouble(number, &ok);
    // The plain C form is a second try, for a decimal point typed where the locale uses a comma.
    // Text valid in both is read the locale's way.
    if (!ok)
        value = QLocale::c().toDouble(number, &ok);
    // Rejects words such as "inf" or "nan", which the conversion can accept as numbers.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Blank text is valid and yields an unset value. On failure *value is left untouched and *error
// gets the message; either pointer may be null.
bool CCNumberFormatter::getObjectValue(const QString& text, QVariant* value, QString* error) const
{
    if (text.trimmed().isEmpty()) {
        if (value)
            *value = QVariant();
        return true;
    }
    const std::optional<double> display = parseDisplay(text);
    const std::optional<double> low = displayMinimum();
    const std::optional<double> high = displayMaximum();
    // The limits are compared at the precision shown, so that a limit
    // converted by the factor (72 points = 1.000 in) still admits its own text.
    const double slack = mDecimals < 0 ? 1e-9 : 0.5 * std::pow(10.0, -mDecimals) * 1e-3;
    // With three decimals the slack is 0.0000005, far below the last digit shown. Text that failed
    // to parse also counts as out of range and gets the same message.
    const bool inRange = display && (!low || *display >= *low - slack) && (!high || *display <= *high + slack);
    if (!inRange) {
        if (error)
            *error = rangeMessage();
        return false;
    }
    if (value)
        *value = toDocument(*display);
    return true;
}

// The limits are written with displayString, so the message shows them in the unit and precision
// the user types.
QString CCNumberFormatter::rangeMessage() const
{
    const std::optional<double> low = displayMinimum();
    const std::optional<double> high = displayMaximum();
    if (low && high)
        return Localization::text("Enter a number from %1 to %2.").arg(displayString(*low), displayString(*high));
    if (low)
        return Localization::text("Enter a number of at least %1.").arg(displayString(*low));
    if (high)
        return Localization::text("Enter a number of at most %1.").arg(displayString(*high));
    return Localization::text("Enter a number.");
}

double CCNumberFormatter::toDisplay(double documentValue) const
{
    return documentValue * _factor;
}

// Must stay the inverse of toDisplay, or a value would change when its own text is read back. A
// factor of 0 cannot be undone, so the number is returned as it is.
double CCNumberFormatter::toDocument(double displayValue) const
{
    return _factor == 0.0 ? displayValue : displayValue / _factor;
}

// A negative factor reverses the order, so the document maximum becomes the lower limit: 1 to 5
// with factor -2 is shown as -10 to -2.
std::optional<double> CCNumberFormatter::displayMinimum() const
{
    if (_factor < 0)
        return mMaximum ? std::optional<double>(*mMaximum * _factor) : std::nullopt;
    return mMinimum ? std::optional<double>(*mMinimum * _factor) : std::nullopt;
}

std::optional<double> CCNumberFormatter::displayMaximum() const
{
    if (_factor < 0)
        return mMinimum ? std::optional<double>(*mMinimum * _factor) : std::nullopt;
    return mMaximum ? std::optional<double>(*mMaximum * _factor) : std::nullopt;
}

void CCNumberFormatter::formatChanged() const
{
    if (mChangeHandler)
        mChangeHandler();
}
