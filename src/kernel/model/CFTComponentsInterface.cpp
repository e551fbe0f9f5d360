/*
 * Answers line fitting's question by converting its rectangle to an NSRect and dropping the
 * container's const, which selects the pure virtual overload that derived classes implement; the
 * base class reports itself as not valid.
 */
#include "kernel/model/CFTComponentsInterface.h"

std::vector<CDDWrappingPath*> CFTComponentsInterface::GetIntersectPathForRect(const QRectF& rect, double originX,
    double originY, double centreX, double centreY, double angle, const void* container, textWrap mode) const
{
    return GetIntersectPathForRect(
        fromQRectF(rect), originX, originY, centreX, centreY, angle, const_cast<void*>(container), mode);
}

CFTComponentsInterface::~CFTComponentsInterface() = default;

bool CFTComponentsInterface::IsValidInterface() const
{
    return false;
}
