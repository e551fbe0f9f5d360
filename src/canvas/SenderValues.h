#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class PictureImage;
class QObject;

Q_DECLARE_METATYPE(std::shared_ptr<PictureImage>)

// How the canvas reads the controls that send it actions, through their Qt
// properties: a formatted field's, a stepper's or a value sender's
// "objectValue" (in document units) before a field's "text", a button's or
// menu item's "checked", a colour well's "color", a pop-up's "currentData"
// (the represented object of its selected item) and a picture well's
// "maskImage".
namespace SenderValues {

// The field's string; empty for a sender without one.
QString stringValue(const QObject* sender);
double doubleValue(const QObject* sender);
float floatValue(const QObject* sender);
int intValue(const QObject* sender);
// The state is on.
bool isOn(const QObject* sender);
QColor color(const QObject* sender);
// The represented object of the selected item when it is a number.
std::optional<int> popUpNumber(const QObject* sender);
// The represented object's integer, 0 when there is none.
int popUpInt(const QObject* sender);
// The picture well's image, null when the sender has none.
std::shared_ptr<PictureImage> maskImage(const QObject* sender);
// The sender's "tag" property, 0 when it has none.
int tag(const QObject* sender);

} // namespace SenderValues
