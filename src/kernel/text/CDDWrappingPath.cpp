/*
 * Holds a wrap outline and fits it to its flips, inset and angle once, in the constructor.
 * transformPath reads the stored inset and angle and overwrites the path with the result, so a
 * further call mirrors, grows and turns the already transformed outline again.
 */
#include "kernel/text/CDDWrappingPath.h"

#include <QTransform>

CDDWrappingPath::CDDWrappingPath() = default;

CDDWrappingPath::CDDWrappingPath(
    const QPainterPath& path, textWrap type, double inset, double angle, bool flipX, bool flipY)
    : mPath(path)
    , mWrapType(type)
    , mdInset(inset)
    , mdAngle(angle)
{
    // This comes after the member initialisers because transformPath reads the path, the inset and
    // the angle from the fields.
    transformPath(flipX, flipY);
}

const QPainterPath& CDDWrappingPath::getPath() const
{
    return mPath;
}

textWrap CDDWrappingPath::getWrapType() const
{
    return mWrapType;
}

double CDDWrappingPath::getInset() const
{
    return mdInset;
}

double CDDWrappingPath::getAngle() const
{
    return mdAngle;
}

void CDDWrappingPath::setWrapType(textWrap type)
{
    mWrapType = type;
}

void CDDWrappingPath::setInset(double inset)
{
    mdInset = inset;
}

void CDDWrappingPath::setAngle(double angle)
{
    mdAngle = angle;
}

void CDDWrappingPath::setPath(const QPainterPath& path)
{
    mPath = path;
}

void CDDWrappingPath::attachPath(const CDDWrappingPath* other)
{
    // The other path is taken in its transformed state and is not fitted to this outline's inset
    // or angle.
    if (other)
        mPath.addPath(other->mPath);
}

void CDDWrappingPath::transformPath(bool flipX, bool flipY)
{
    const QRectF bounds = mPath.boundingRect();
    const QPointF c = bounds.center();
    // A zero extent is not grown along that axis.
    const double sx = bounds.width() != 0.0 ? 1.0 + 2.0 * mdInset / bounds.width() : 1.0;
    // The inset is added on both sides: a height of 50 with an inset of 5 gives 1 + 10 / 50 = 1.2,
    // so 60.
    const double sy = bounds.height() != 0.0 ? 1.0 + 2.0 * mdInset / bounds.height() : 1.0;

    // Transforms compose so that the first one listed applies last: turn,
    // grow and mirror all about c, the mirror applied first.
    QTransform t;
    t.translate(c.x(), c.y());
    if (mdAngle != 0.0)
        t.rotateRadians(float(mdAngle));
    t.scale(sx, sy);
    t.scale(flipX ? -1.0 : 1.0, flipY ? -1.0 : 1.0);
    t.translate(-c.x(), -c.y());
    mPath = t.map(mPath);
}
