#pragma once

#include "kernel/foundation/KernelTypes.h"

#include <QPainterPath>

// The text-wrap outline of one component or of the design element's disc
// edge: a path in page coordinates, already mirrored, grown by the inset and
// turned by the angle, with the wrap mode text follows around it.
class CDDWrappingPath {
public:
    // An empty path, wrap mode 3 (no wrap), inset 0, angle 0.
    CDDWrappingPath();
    // Keeps the path, stores mode, inset and angle, and transforms the path
    // for the flips, the inset and the angle (transformPath).
    CDDWrappingPath(const QPainterPath& path, textWrap type, double inset, double angle, bool flipX, bool flipY);

    const QPainterPath& getPath() const;
    textWrap getWrapType() const;
    double getInset() const;
    double getAngle() const;

    // These set the field only: the path is not transformed again.
    void setWrapType(textWrap type);
    void setInset(double inset);
    void setAngle(double angle);
    void setPath(const QPainterPath& path);

    // Appends the other outline's path to this one's.
    void attachPath(const CDDWrappingPath* other);

    // One affine transform about the centre c of the path's bounds: mirror
    // about the lines through c for the flags, grow by the inset on every
    // side, then turn by the angle.
    void transformPath(bool flipX, bool flipY);

private:
    QPainterPath mPath;
    textWrap mWrapType = twNone;
    double mdInset = 0.0;
    double mdAngle = 0.0;
};
