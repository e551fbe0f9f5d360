// The drawing of a component's drop shadow. It lives with the model because
// it draws the component itself: the blurred silhouette of the component,
// unrotated and unmirrored, is rendered once into the shadow's cached image,
// which is then only placed, offset, turned and mirrored like the component;
// the placement itself is kept on the device's pixel grid for the redraws
// through the same transform.

#include "kernel/foundation/CDDShadow.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/ImageBlur.h"
#include "kernel/model/CFTComponent.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Larger shadow images are not made: the shadow is left out instead.
constexpr int kMaxImageSide = 16384;
constexpr double kMaxImagePixels = 32.0 * 1024.0 * 1024.0;

double finiteOr(double v, double fallback)
{
    return std::isfinite(v) ? v : fallback;
}

std::optional<CDDColor> colourOf(const CDDColor* c)
{
    return c ? std::optional<CDDColor>(*c) : std::nullopt;
}

bool sameColour(const CDDColor* c, const std::optional<CDDColor>& recorded)
{
    if (!c || !recorded)
        return !c && !recorded;
    return *c == *recorded;
}

} // namespace

void CDDShadow::draw(CFTComponent* component, CDDDrawer* drawer, const CFTComponentsInterface* container)
{
    if (!component || !drawer || !drawer->painter())
        return;
    const QColor* shadowColour = mShadowColor.getData();
    const double s = drawer->mdScale;
    if (!shadowColour || !std::isfinite(s) || s <= 0.0)
        return;
    QPainter* page = drawer->painter();

    const double b = std::max(0.0, finiteOr(getShadowBlurRadius(), 0.0));
    const double dx = finiteOr(getShadowOffsetX(), 0.0);
    const double dy = finiteOr(getShadowOffsetY(), 0.0);
    const double ox = component->GetOriginX();
    const double oy = component->GetOriginY();
    const double w = component->GetSizeX();
    const double h = component->GetSizeY();
    const double pw = std::max(0.0, finiteOr(component->GetStrokeWidth(), 0.0));
    if (!std::isfinite(ox + oy + w + h))
        return;

    // The resolution factor: the drawing scale up to the limit; above it it
    // falls from the scale for a sharp shadow to the limit for a blur of 20.
    const double bc = std::clamp(b, 0.0, 20.0);
    const double limit = drawer->mdShadowScaleLimit > 0.0 ? drawer->mdShadowScaleLimit : 2.0;
    const double k0 = std::min(s, limit);
    const double k = k0 + (20.0 - bc) * (s - k0) / 20.0;

    const float m = float(2.0 * pw);
    const float W = float(2.0 * b + w + 2.0 * m);
    const float H = float(2.0 * b + h + 2.0 * m);
    const double IW = std::ceil(k * W);
    const double IH = std::ceil(k * H);
    const float E = float((b + 10.0) * k);
    const double imageWidth = std::ceil(IW + E);
    if (!(W > 0.0f) || !(H > 0.0f) || imageWidth > kMaxImageSide || IH > kMaxImageSide
        || imageWidth * IH > kMaxImagePixels)
        return;

    const CDDColor* fill = component->GetFillColor();
    const CDDColor* outline = component->GetStrokeColor();
    const bool current = mIsCacheValid && mShadowCache && std::trunc(k * 100.0) == std::trunc(mCacheParams.mdRes * 100.0)
        && w == mCacheParams.mdSizeX && h == mCacheParams.mdSizeY && sameColour(fill, mCacheParams.mFillColor)
        && sameColour(outline, mCacheParams.mOutlineColor) && pw == mCacheParams.mOutlinePenWidth;

    if (!current) {
        mIsCacheValid = true;
        mCacheParams.mdRes = k;
        mCacheParams.mdSizeX = w;
        mCacheParams.mdSizeY = h;
        mCacheParams.mdAngle = component->GetAngle();
        mCacheParams.mFillColor = colourOf(fill);
        mCacheParams.mOutlineColor = colourOf(outline);
        mCacheParams.mOutlinePenWidth = pw;
        // The image grows, it never shrinks.
        if (!mShadowCache || mShadowCache->width() < imageWidth || mShadowCache->height() < IH) {
            mShadowCache.reset();
            auto image = std::make_unique<QImage>(int(imageWidth), int(IH), QImage::Format_ARGB32_Premultiplied);
            if (image->isNull()) {
                mIsCacheValid = false;
                return;
            }
            mShadowCache = std::move(image);
        }
        mShadowCache->fill(Qt::transparent);

        // A picture or a picture-filled shape casts a shadow as translucent
        // as its picture.
        QColor colour = *shadowColour;
        if ((component->getType() == ctPicture || component->getClassID() == ciFilledSquareField)
            && component->GetFillingType() == fiPicture)
            colour.setAlphaF(std::clamp(component->GetImageOpacity() * float(colour.alphaF()), 0.0f, 1.0f));

        QPainter image(mShadowCache.get());
        image.setRenderHint(QPainter::Antialiasing);
        image.setRenderHint(QPainter::SmoothPixmapTransform);
        image.scale(k, k);
        // The component's frame lands at (b + m + E/k, b + m) in the image.
        image.translate(-ox + b + m + E / k, -oy + b + m);

        // The silhouette is that of the unturned, unmirrored component. The
        // component gets its geometry back unchanged, so its wrap outline
        // stays as valid as it was.
        const double angle = component->GetAngle();
        const bool flipX = component->IsFlipX();
        const bool flipY = component->IsFlipY();
        const bool wrapValid = component->mbIsLastPathValid;
        if (angle != 0.0)
            component->SetAngle(0.0);
        if (flipX)
            component->setFlipX(false);
        if (flipY)
            component->setFlipY(false);

        // Text drawn in the pass leaves out its own shadow attributes on
        // seeing the drawer's shadow-pass flag; the document's text is not
        // changed by drawing.
        const bool wasShadowPass = drawer->mbShadowPass;
        drawer->setPainter(&image);
        drawer->mbShadowPass = true;
        component->Draw(drawer, false, container, false, false, false);
        drawer->mbShadowPass = wasShadowPass;
        drawer->setPainter(page);

        if (angle != 0.0)
            component->SetAngle(angle);
        if (flipX)
            component->setFlipX(true);
        if (flipY)
            component->setFlipY(true);
        component->mbIsLastPathValid = wrapValid;
        image.end();

        // Blurred in pixels of this image: k·b pixels are b design units.
        colourisedBlur(*mShadowCache, QRect(0, 0, int(imageWidth), int(IH)), k * b, colour);
    }

    // Placing the image: displaced by the offset (positive dy points up),
    // turned about the centre of the displaced silhouette, mirrored like the
    // component.
    const float x0 = float((dx - b) + ox - m);
    const float y0 = float((-dy - b) + oy - m);
    QTransform t;
    const double angle = component->GetAngle();
    if (angle != 0.0) {
        t.translate(x0 + W / 2.0, y0 + H / 2.0);
        t.rotateRadians(angle);
        t.translate(-(x0 + W / 2.0), -(y0 + H / 2.0));
    }
    const bool flipX = component->IsFlipX();
    const bool flipY = component->IsFlipY();
    t.scale(flipX ? -1.0 : 1.0, flipY ? -1.0 : 1.0);
    if (flipY)
        t.translate(0.0, -(2.0 * y0 + H));
    if (flipX)
        t.translate(-(2.0 * x0 + W), 0.0);
    const QRectF target(x0 + 0.5, y0, W, H);
    const QRectF source(E, 0.0, IW, IH);
    // Qt copies an image that is only moved onto whole device pixels; a
    // placement between pixels goes through its resampling instead, so the
    // silhouette lands where it belongs.
    const QTransform device = t * page->combinedTransform();
    if (device.type() <= QTransform::TxTranslate) {
        const QPointF at = device.map(target.topLeft());
        const auto whole = [](double v) { return v == std::round(v); };
        if (!whole(at.x()) || !whole(at.y()) || !whole(source.x())) {
            t.translate(target.x(), target.y());
            t.scale(1.0 + 1e-9, 1.0 + 1e-9);
            t.translate(-target.x(), -target.y());
        }
    }
    mPlacement.draw(page, t, target, *mShadowCache, source);
}
