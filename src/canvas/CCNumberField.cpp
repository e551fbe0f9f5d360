// The formatted number field.
#include "canvas/CCNumberField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolTip>

CCNumberField::CCNumberField(QWidget* parent)
    : QLineEdit(parent)
{
    setFormatter(std::make_unique<CCNumberFormatter>());
}

CCNumberField::~CCNumberField()
{
    // The handler captures this field, so it is removed before the field's members go.
    if (mFormatter)
        mFormatter->setChangeHandler({});
}

void CCNumberField::setFormatter(std::unique_ptr<CCNumberFormatter> formatter)
{
    if (mFormatter)
        mFormatter->setChangeHandler({});
    mFormatter = formatter ? std::move(formatter) : std::make_unique<CCNumberFormatter>();
    mFormatter->setChangeHandler([this] { redraw(); });
    redraw();
}

void CCNumberField::setObjectValue(const QVariant& value)
{
    mValue = value;
    mError.clear();
    redraw();
}

void CCNumberField::redraw()
{
    setText(mFormatter->stringForObjectValue(mValue));
    setModified(false);
}

bool CCNumberField::commitText()
{
    QVariant value;
    QString error;
    if (!mFormatter->getObjectValue(text(), &value, &error)) {
        mError = error;
        QToolTip::showText(mapToGlobal(QPoint(0, height())), error, this);
        Q_EMIT refused(error);
        return false;
    }
    mError.clear();
    mValue = value;
    redraw();
    if (value.isValid())
        Q_EMIT action();
    return true;
}

void CCNumberField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // An emptied field is accepted too, but has no valid value, so Return then emits nothing.
        if (commitText() && mValue.isValid())
            Q_EMIT returnCommitted();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool CCNumberField::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            // Ignoring the event while reporting it handled keeps QLineEdit from claiming the key,
            // so it goes on to the window's shortcut.
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CCNumberField::focusOutEvent(QFocusEvent* event)
{
    // Tab, Backtab and a click elsewhere take a changed text too.
    if (isModified())
        commitText();
    QLineEdit::focusOutEvent(event);
}
