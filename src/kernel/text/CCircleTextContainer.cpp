// The ring lengths of circle text.
#include "kernel/text/CCircleTextContainer.h"

#include "kernel/text/CircleTextGeometry.h"

#include <algorithm>
#include <cmath>

CCircleTextContainer::CCircleTextContainer(QSizeF size)
    : TextContainer(size)
{
    setLineFragmentPadding(kPadding);
}

void CCircleTextContainer::setRadiusX(double radiusX, double radiusY)
{
    // The count moves only when a radius really changes, so setting the same radii again does not
    // by itself alter revision().
    if (radiusX != mRadiusX || radiusY != mRadiusY)
        ++mRadiusRevision;
    mRadiusX = radiusX;
    mRadiusY = radiusY;
    setContainerSize(QSizeF(kSide, kSide));
}

double CCircleTextContainer::lineLength(double radiusX, double radiusY, double depth)
{
    // Both radii shrink by the depth: 200 by 200 at depth 50 gives 2 pi 150, about 942.5, while
    // 200 by 100 at depth 100 leaves a = 0 and so no line.
    const double a = radiusY - depth;
    const double b = radiusX - depth;
    if (!std::isfinite(a) || !std::isfinite(b) || a <= 0.0 || b <= 0.0)
        return 0.0;
    if (a == b)
        return 2.0 * M_PI * b;
    return 2.0 * CircleTextGeometry::halfEllipsePerimeter(b, a);
}

QRectF CCircleTextContainer::lineFragmentRect(const QRectF& proposed) const
{
    QRectF granted = proposed;
    granted.setWidth(lineLength(mRadiusX, mRadiusY, proposed.top()));
    return granted;
}

quint64 CCircleTextContainer::revision() const
{
    return TextContainer::revision() + mRadiusRevision;
}
