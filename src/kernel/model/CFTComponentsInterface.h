#pragma once

#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/NSGeometry.h"
#include "kernel/text/CCWrapOutlineProvider.h"

#include <vector>

class CDDWrappingPath;

// A container that components draw into and that text wraps around: the
// design element and the editing view. A component receives one in Draw;
// the containers of flowing text ask it for wrap outlines.
class CFTComponentsInterface : public CCWrapOutlineProvider {
public:
    virtual ~CFTComponentsInterface();

    // The wrap outlines that text must avoid in a line rectangle: those whose
    // bounds meet the bounding box of rect moved by (originX, originY) and
    // turned by angle about (centreX, centreY). The outlines stay owned by
    // whoever made them; container identifies the asking text container.
    virtual std::vector<CDDWrappingPath*> GetIntersectPathForRect(NSRect rect, double originX, double originY,
        double centreX, double centreY, double angle, void* container, textWrap mode) const = 0;
    // Line fitting's question, answered by the one above.
    std::vector<CDDWrappingPath*> GetIntersectPathForRect(const QRectF& rect, double originX, double originY,
        double centreX, double centreY, double angle, const void* container, textWrap mode) const final;
    virtual bool IsValidInterface() const;
};
