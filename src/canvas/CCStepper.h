// The small up-and-down arrows beside a number field. Its value is a
// double in document units ("objectValue", as the canvas reads it); each
// click moves it by the increment within the limits (which may be
// infinite) and emits `action`.
#pragma once

#include <QWidget>

#include <limits>

class QToolButton;

class CCStepper : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double objectValue READ value WRITE setValue)

public:
    explicit CCStepper(QWidget* parent = nullptr);

    double value() const { return mValue; }
    // Stores the value, clamped to the limits; sends nothing.
    void setValue(double value);
    double minimum() const { return mMinimum; }
    double maximum() const { return mMaximum; }
    double increment() const { return mIncrement; }
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setIncrement(double increment) { mIncrement = increment; }

    // What a click on the upper (or lower) arrow does.
    void stepUp();
    void stepDown();

    QToolButton* upButton() const { return mUp; }
    QToolButton* downButton() const { return mDown; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void action();

private:
    void step(double delta);

    double mValue = 0.0;
    double mMinimum = 0.0;
    double mMaximum = 100.0;
    double mIncrement = 1.0;
    QToolButton* mUp = nullptr;
    QToolButton* mDown = nullptr;
};
