#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// A user-defined printable shape: a rectangle (optionally rounded, with a
// centre hole or cut by an outer circle) or a circle (optionally with a
// hole), kept as a dictionary with the stored keys. Lengths are points.
class CCDCustomElement {
public:
    CCDCustomElement() = default;
    explicit CCDCustomElement(const QVariantMap& dictionary) : mDictionary(dictionary) {}

    // A new circular element holding only its name: every value reads 0.
    static std::shared_ptr<CCDCustomElement> elementWithName(const QString& name);

    const QVariantMap& dictionary() const { return mDictionary; }

    double doubleValueForKey(const QString& key) const;
    QString name() const;
    bool isRectangular() const;
    double width() const;
    double height() const;
    double outerDiameter() const;
    double innerDiameter() const;
    double holeDiameter() const;
    double cornerRadius() const;
    int units() const;
    bool isEllipse() const;
    // Circular: the outer diameter exceeds the hole; rectangular: it lies
    // strictly between the shorter and the longer side.
    bool hasValidOuterDiameter() const;

    void setName(const QString& name);
    void setRectangular(bool rectangular);
    void setWidth(double width);
    void setHeight(double height);
    void setInnerDiameter(double diameter);
    void setCornerRadius(double radius);
    // Written under the key of the element's kind at the time of the call.
    void setOuterDiameter(double diameter);
    void setHoleDiameter(double diameter);
    void setUnits(int units);
    void setEllipse(bool ellipse);

private:
    QVariantMap mDictionary;
};
