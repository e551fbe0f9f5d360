// The number formatter of the program's fields: a control's value stays in
// document units (points, fractions, radians) while its text is in display
// units, the two apart by one multiplicative display factor. The pattern is
// a run of "0" with an optional decimal part ("0", "0.0", "0.000") and any
// text around it ("0.0 mm", "0%"), drawn in the user's locale.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

#include <optional>

class CCNumberFormatter {
public:
    CCNumberFormatter();
    virtual ~CCNumberFormatter();
    CCNumberFormatter(const CCNumberFormatter&) = delete;
    CCNumberFormatter& operator=(const CCNumberFormatter&) = delete;

    // Display value = document value × factor. Changing it converts
    // nothing already shown: the owner redraws (see setChangeHandler).
    double factor() const { return _factor; }
    void setFactor(double factor) { _factor = factor; }

    // The pattern ("0.0 pt"); an empty one formats plain numbers.
    QString format() const { return mFormat; }
    void setFormat(const QString& format);

    // Limits in document units (nullopt: none). They keep their meaning
    // when the factor changes: a maximum of 72 points stays 72 points,
    // shown as 1.000 in after a switch to inches.
    std::optional<double> minimum() const { return mMinimum; }
    std::optional<double> maximum() const { return mMaximum; }
    void setMinimum(std::optional<double> documentValue) { mMinimum = documentValue; }
    void setMaximum(std::optional<double> documentValue) { mMaximum = documentValue; }

    // A number (document units) as its text; a string stays itself; an
    // invalid value or anything else gives the empty text.
    virtual QString stringForObjectValue(const QVariant& value) const;

    // Parses a text typed in display units. An empty text succeeds with an
    // invalid value (no number: the canvas takes it as no change). A text
    // that is no number, or a number outside the limits, fails with a
    // message naming the allowed range in `error`; `value` is then left
    // alone. On success `value` holds the number in document units.
    bool getObjectValue(const QString& text, QVariant* value, QString* error) const;

    // The display value's text in the pattern (no factor applied).
    QString displayString(double displayValue) const;

    // Called when the formatter's format or factor changed on its own
    // (the units formatter on a change of units), so that the control
    // holding it draws its value again.
    void setChangeHandler(std::function<void()> handler) { mChangeHandler = std::move(handler); }

protected:
    // Document value to display value and back; the factor by default.
    virtual double toDisplay(double documentValue) const;
    virtual double toDocument(double displayValue) const;
    // The limits of the display value; the document limits × factor by
    // default, in ascending order.
    virtual std::optional<double> displayMinimum() const;
    virtual std::optional<double> displayMaximum() const;
    void formatChanged() const;

private:
    std::optional<double> parseDisplay(const QString& text) const;
    QString rangeMessage() const;

    double _factor = 1.0;
    QString mFormat;
    QString mPrefix;
    QString mSuffix;
    int mDecimals = -1;   // -1: shortest form, no pattern
    std::optional<double> mMinimum;
    std::optional<double> mMaximum;
    std::function<void()> mChangeHandler;
};
