// A text field bound to a number formatter: its value ("objectValue") is in
// document units (points, fractions, radians), its text in display units
// ("25.4 mm", "50%", "270.0°"). The canvas reads the value, not the text
// (SenderValues). The field owns its formatter; a units formatter redraws
// the field when the unit preference changes, the value staying.
#pragma once

#include "kernel/foundation/CCNumberFormatter.h"

#include <QLineEdit>
#include <QVariant>

#include <memory>

class CCNumberField : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant objectValue READ objectValue WRITE setObjectValue)

public:
    explicit CCNumberField(QWidget* parent = nullptr);
    ~CCNumberField() override;

    // Takes the formatter and shows the value through it. Null: plain
    // numbers.
    void setFormatter(std::unique_ptr<CCNumberFormatter> formatter);
    CCNumberFormatter* formatter() const { return mFormatter.get(); }

    // The number in document units; invalid when the field is empty (no
    // selection, or a mixed value).
    QVariant objectValue() const { return mValue; }
    // Shows the value's text; an invalid value empties the field. Sends
    // nothing.
    void setObjectValue(const QVariant& value);
    double doubleValue() const { return mValue.toDouble(); }

    // Takes the text typed: an accepted number becomes the value, is shown
    // in the formatter's pattern and `action` is emitted; an empty text
    // empties the field and sends nothing; a refused text stays for
    // correction, `refused` carries the formatter's message (it names the
    // allowed range) and the message is shown at the field. Answers whether
    // the text was accepted (an empty one counts as accepted).
    bool commitText();
    // The message of the last refused text; empty after an accepted one.
    QString lastError() const { return mError; }

Q_SIGNALS:
    // The user set a value: forward the field to its canvas action.
    void action();
    void refused(const QString& message);
    // Return ended the edit with an accepted value (after `action`); Tab
    // and losing the focus do not emit it.
    void returnCommitted();

protected:
    // Undo and Redo are left to the window (the document's undo), not
    // taken for the field's own text.
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void redraw();

    std::unique_ptr<CCNumberFormatter> mFormatter;
    QVariant mValue;
    QString mError;
};
