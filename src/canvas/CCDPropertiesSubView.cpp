// The pane base.
#include "canvas/CCDPropertiesSubView.h"

#include "canvas/CCDDocView.h"
#include "canvas/InspectorFunctions.h"

#include <QDebug>

#include <cmath>

// Gives panes their defaults and shared helpers: a rebuild that just remembers the canvas, lookup
// and labelling of controls by their "tag" property, and conversion between radians and displayed
// degrees. The canvas is held by a QPointer, which turns null when the canvas is destroyed.
CCDPropertiesSubView::CCDPropertiesSubView(QWidget* parent)
    : QWidget(parent)
{
}

QString CCDPropertiesSubView::displayName() const
{
    return QStringLiteral("Properties");
}

bool CCDPropertiesSubView::colorActive() const
{
    return false;
}

bool CCDPropertiesSubView::notGradientColorActive() const
{
    return false;
}

void CCDPropertiesSubView::updateWithView(CCDDocView* view)
{
    _docView = view;
}

QString CCDPropertiesSubView::toolBarIdentifier() const
{
    qWarning().noquote() << "Not redefinig toolBarIdentifier!";
    return QString();
}

QString CCDPropertiesSubView::toolBarImageName() const
{
    qWarning().noquote() << "Not redefinig toolBarImageName!";
    return QString();
}

// The header suffix takes precedence, so a button labelled as a header gets the rule too. With no
// matching control nothing happens.
void CCDPropertiesSubView::setLableWithKey(const QString& key, bool header, int tag)
{
    QWidget* control = labelledControlWithTag(this, tag);
    if (!control)
        return;
    const bool button = isButton(control);
    QString title = localizedLabel(key);
    if (header)
        title += headerRule();
    else if (!button)
        title += QLatin1Char(':');
    setControlTitle(control, title);
}

// Rounding comes before the sign test, so a tiny negative angle shows as zero: -0.0004 is about
// -0.02 degrees and does not become 360.
double CCDPropertiesSubView::angleIn2Out(double radians)
{
    double degrees = std::round(radians * 180.0 / M_PI * 10.0) / 10.0;
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

double CCDPropertiesSubView::angleOut2In(double degrees)
{
    // Rounded before the comparison: 180.06 becomes 180.1 and then -179.9.
    double rounded = std::round(degrees * 10.0) / 10.0;
    if (rounded > 180.0)
        rounded -= 360.0;
    return rounded * M_PI / 180.0;
}

QWidget* CCDPropertiesSubView::controlWithTag(int tag) const
{
    // A missing property converts to 0, so isValid keeps untagged widgets from matching tag 0.
    for (QWidget* widget : allSubviews({ const_cast<CCDPropertiesSubView*>(this) }))
        if (widget != this && widget->property("tag").isValid() && widget->property("tag").toInt() == tag)
            return widget;
    return nullptr;
}
