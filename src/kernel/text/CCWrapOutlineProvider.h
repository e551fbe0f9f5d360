#pragma once

#include "kernel/foundation/KernelTypes.h"

#include <QRectF>

#include <vector>

class CDDWrappingPath;

// What line fitting needs of a page: the wrap outlines that may cross a
// line. The page's components interface implements it; the text engine
// knows nothing else of the page.
class CCWrapOutlineProvider {
public:
    virtual ~CCWrapOutlineProvider() = default;

    // The wrap outlines whose bounds meet the bounding box of `rect` moved by
    // (originX, originY) and turned by `angle` (radians) about
    // (centreX, centreY). `mode` twAll asks for outlines of every wrap mode,
    // twMostSpace for the most-space outlines only. `container` identifies
    // the asking container. The outlines stay owned by the provider; line
    // fitting may rewrite the wrap type of most-space outlines while it works
    // and sets it back before it returns.
    virtual std::vector<CDDWrappingPath*> GetIntersectPathForRect(const QRectF& rect, double originX, double originY,
        double centreX, double centreY, double angle, const void* container, textWrap mode) const = 0;
};
