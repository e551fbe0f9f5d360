// A sender carrying one number to a canvas action, for the pane actions
// that convert the control's value first (a typed angle in degrees becomes
// radians). The canvas reads its "objectValue" (SenderValues); its "tag"
// is the control's.
#pragma once

#include <QObject>
#include <QVariant>

class CCValueSender : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant objectValue READ objectValue)

public:
    explicit CCValueSender(const QVariant& value, int tag = 0)
        : mValue(value)
    {
        setProperty("tag", tag);
    }
    QVariant objectValue() const { return mValue; }

private:
    QVariant mValue;
};
