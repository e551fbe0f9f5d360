// The stepper.
#include "canvas/CCStepper.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Shows two small auto-repeating arrow buttons in a column and keeps a number within limits.
// Either arrow ends in step(), which stores the clamped value first and emits action() after it,
// so a receiver already reads the new value; setting the value or a limit from code emits nothing.
CCStepper::CCStepper(QWidget* parent)
    : QWidget(parent)
    , mUp(new QToolButton(this))
    , mDown(new QToolButton(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QToolButton* button : { mUp, mDown }) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(15, 11);
        column->addWidget(button);
    }
    mUp->setArrowType(Qt::UpArrow);
    mDown->setArrowType(Qt::DownArrow);
    mUp->setObjectName(QStringLiteral("up"));
    mDown->setObjectName(QStringLiteral("down"));
    connect(mUp, &QToolButton::clicked, this, &CCStepper::stepUp);
    connect(mDown, &QToolButton::clicked, this, &CCStepper::stepDown);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CCStepper::sizeHint() const
{
    return QSize(15, 22);
}

void CCStepper::setValue(double value)
{
    // The upper bound is lifted to the minimum when the limits cross, since std::clamp is
    // undefined for a low bound above the high one: with limits 5 and 3, a value of 4 becomes 5.
    mValue = std::clamp(value, mMinimum, std::max(mMinimum, mMaximum));
}

void CCStepper::setMinimum(double minimum)
{
    mMinimum = minimum;
    setValue(mValue);
}

void CCStepper::setMaximum(double maximum)
{
    mMaximum = maximum;
    setValue(mValue);
}

void CCStepper::stepUp()
{
    step(mIncrement);
}

void CCStepper::stepDown()
{
    step(-mIncrement);
}

void CCStepper::step(double delta)
{
    if (!isEnabled())
        return;
    setValue(mValue + delta);
    Q_EMIT action();
}
