#pragma once

#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/PlacedImageCache.h"
#include "kernel/foundation/PlatformShadow.h"

#include <QImage>

#include <memory>
#include <optional>

class CDDDrawer;
class CFTComponent;
class CFTComponentsInterface;

// What the cached shadow image was made for: the resolution factor, the
// component's size, angle (recorded only), fill and outline colours (none
// when the component has none) and outline width.
struct cacheParams {
    double mdRes = 0.0;
    double mdSizeX = 0.0;
    double mdSizeY = 0.0;
    double mdAngle = 0.0;
    std::optional<CDDColor> mFillColor;
    std::optional<CDDColor> mOutlineColor;
    double mOutlinePenWidth = 0.0;
};

// A component's drop shadow: an offset, a blur radius and a colour. The
// offset is held both as (dx, dy), upward y, and in polar form as an angle
// (radians) and a distance (points), kept in step: dx = distance·cos angle,
// dy = distance·sin angle. A distance of 0 keeps the last angle.
//
// A new shadow has angle −π/4 and distance √200, that is the offset
// (10, −10): 10 to the right and, on the flipped canvas, 10 down; blur 10 and
// a mid grey.
class CDDShadow {
public:
    CDDShadow();
    // A shadow with the given offset, blur and colour (mid grey for none).
    CDDShadow(double dx, double dy, double blur, const CDDColor* color);
    // A shadow made from a drawing-layer shadow, which it copies.
    explicit CDDShadow(const PlatformShadow& shadow);
    // Copies like assignment; the copy starts without a cached image or
    // placement.
    CDDShadow(const CDDShadow& other);
    virtual ~CDDShadow();

    // Takes the other's offset, blur, colour, angle and distance; the cached
    // image is kept for reuse but marked not valid, its placement dropped.
    CDDShadow& operator=(const CDDShadow& other);
    // The same as assignment; nothing for a null pointer.
    void copy(const CDDShadow* other);

    double getDistance() const;
    double getAngle() const;
    CDDColor* getShadowColor();
    const CDDColor* getShadowColor() const;
    double getShadowOffsetX() const;
    double getShadowOffsetY() const;
    double getShadowBlurRadius() const;
    const PlatformShadow& getPlatformShadow() const;

    // Sets the offset and updates angle and distance. The cached image stays
    // valid: the offset is applied only when the image is placed.
    void setShadowOffset(double dx, double dy);
    void setAngle(const double& a);
    void setDistance(const double& d);
    // Both mark the cached image not valid and drop its placement.
    void setShadowBlurRadius(double r);
    // Nothing for a null pointer.
    void setShadowColor(const CDDColor* color);

    // Draws the component's drop shadow: its blurred silhouette, rendered
    // unrotated and unmirrored into the cached image when that is stale,
    // then placed at the offset, turned and mirrored like the component.
    // The placement on the device's pixel grid is kept too: a redraw of an
    // unchanged silhouette through the same device transform onto a device
    // of the same size copies it. Nothing without a component or a drawer.
    // (Defined with the model.)
    void draw(CFTComponent* component, CDDDrawer* drawer, const CFTComponentsInterface* container);

    // The cached blurred silhouette of the component (may be null), whether
    // it may be used, and what it was made for. Components mark it stale
    // directly when their look changes.
    std::unique_ptr<QImage> mShadowCache;
    bool mIsCacheValid = false;
    cacheParams mCacheParams;
    // The cached image as last placed on a device; told stale by the
    // image's own cache key, which changes whenever the image is remade.
    PlacedImageCache mPlacement;

private:
    void assign(const CDDShadow& other);

    PlatformShadow mShadow;
    CDDColor mShadowColor;
    double mAngle = 0.0;
    double mDistance = 0.0;
};
