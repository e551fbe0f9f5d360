/*
 * Gives typed access to a shape that lives entirely in one dictionary, so what dictionary()
 * returns is the complete state to save. Rectangles and circles keep their outer and hole
 * diameters under separate keys, and isRectangular() picks the key on reading and writing alike.
 * The kind therefore has to be set before those diameters. Changing it later leaves the other
 * kind's values in place but out of sight.
 */
#include "formats/CCDCustomElement.h"

#include <algorithm>

namespace {
const QString kName = QStringLiteral("Name");
const QString kRectangular = QStringLiteral("Rectangular");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kRectOuterDiameter = QStringLiteral("RectOuterDiameter");
const QString kCircOuterDiameter = QStringLiteral("CircOuterDiameter");
const QString kInnerDiameter = QStringLiteral("InnerDiameter");
const QString kRectHoleDiameter = QStringLiteral("RectHoleDiameter");
const QString kCircHoleDiameter = QStringLiteral("CircHoleDiameter");
const QString kCornerRadius = QStringLiteral("CornerRadius");
const QString kUnits = QStringLiteral("Units");
const QString kIsEllipse = QStringLiteral("Is Ellipse");
} // namespace

std::shared_ptr<CCDCustomElement> CCDCustomElement::elementWithName(const QString& name)
{
    auto element = std::make_shared<CCDCustomElement>();
    element->setName(name);
    return element;
}

double CCDCustomElement::doubleValueForKey(const QString& key) const
{
    // A missing key gives an invalid QVariant, which converts to 0.
    return mDictionary.value(key).toDouble();
}

QString CCDCustomElement::name() const
{
    return mDictionary.value(kName).toString();
}

bool CCDCustomElement::isRectangular() const
{
    // The presence of the key decides, not its value: even a stored "0" or false makes the element
    // rectangular.
    return mDictionary.contains(kRectangular);
}

double CCDCustomElement::width() const
{
    // A circle has no sides of its own, so width and height both answer its outer diameter.
    return doubleValueForKey(isRectangular() ? kWidth : kCircOuterDiameter);
}

double CCDCustomElement::height() const
{
    return doubleValueForKey(isRectangular() ? kHeight : kCircOuterDiameter);
}

double CCDCustomElement::outerDiameter() const
{
    return doubleValueForKey(isRectangular() ? kRectOuterDiameter : kCircOuterDiameter);
}

double CCDCustomElement::innerDiameter() const
{
    return doubleValueForKey(kInnerDiameter);
}

double CCDCustomElement::holeDiameter() const
{
    return doubleValueForKey(isRectangular() ? kRectHoleDiameter : kCircHoleDiameter);
}

double CCDCustomElement::cornerRadius() const
{
    // A radius stored earlier survives a change to circular and counts again once the element is
    // rectangular.
    return isRectangular() ? doubleValueForKey(kCornerRadius) : 0.0;
}

int CCDCustomElement::units() const
{
    return mDictionary.value(kUnits).toInt();
}

bool CCDCustomElement::isEllipse() const
{
    // The number is truncated first, so 0.5 reads as false and 1 as true.
    return int(mDictionary.value(kIsEllipse).toDouble()) != 0;
}

bool CCDCustomElement::hasValidOuterDiameter() const
{
    const double outer = outerDiameter();
    if (!isRectangular())
        return outer > holeDiameter();
    const double w = width();
    const double h = height();
    // For sides of 300 and 200 an outer diameter of 250 passes, while 200 and 300 themselves fail.
    // A square never passes, as nothing lies strictly between equal sides.
    return std::min(w, h) < outer && outer < std::max(w, h);
}

void CCDCustomElement::setName(const QString& name)
{
    mDictionary.insert(kName, name);
}

void CCDCustomElement::setRectangular(bool rectangular)
{
    if (rectangular)
        mDictionary.insert(kRectangular, QStringLiteral("1"));
    else
        mDictionary.remove(kRectangular);
}

void CCDCustomElement::setWidth(double width)
{
    // On a circular element this is stored, but width() keeps answering the outer diameter.
    mDictionary.insert(kWidth, width);
}

void CCDCustomElement::setHeight(double height)
{
    mDictionary.insert(kHeight, height);
}

void CCDCustomElement::setInnerDiameter(double diameter)
{
    mDictionary.insert(kInnerDiameter, diameter);
}

void CCDCustomElement::setCornerRadius(double radius)
{
    mDictionary.insert(kCornerRadius, radius);
}

void CCDCustomElement::setOuterDiameter(double diameter)
{
    mDictionary.insert(isRectangular() ? kRectOuterDiameter : kCircOuterDiameter, diameter);
}

void CCDCustomElement::setHoleDiameter(double diameter)
{
    mDictionary.insert(isRectangular() ? kRectHoleDiameter : kCircHoleDiameter, diameter);
}

void CCDCustomElement::setUnits(int units)
{
    mDictionary.insert(kUnits, units);
}

void CCDCustomElement::setEllipse(bool ellipse)
{
    mDictionary.insert(kIsEllipse, ellipse);
}
