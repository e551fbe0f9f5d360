// Drawing of a picture into its owner's frame: on screen through a bitmap
// cache at device resolution, for PDF and print directly (vectors stay
// vectors) unless an effect needs pixels.
#include "kernel/foundation/CDDPicture.h"

#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/CDDPen.h"
#include "kernel/foundation/PictureImage.h"

#include <QDebug>
#include <QPainter>

#include <cmath>

namespace {

// More tiles than this are not laid; the picture is drawn once instead.
constexpr double kMaximumTiles = 250000.0;

QRectF fitRect(QSizeF size, const QRectF& r)
{
    return toQRectF(imageRectForImage(NSMakeSize(size.width(), size.height()), fromQRectF(r)));
}

QRectF coverRect(QSizeF size, const QRectF& r)
{
    return toQRectF(imageRectForImageOut(NSMakeSize(size.width(), size.height()), fromQRectF(r)));
}

// The size the placement is made for: the crop's, else the image's.
QSizeF contentSize(const PictureImage& image, const QRectF* source)
{
    // Crop and image sizes are both in image points, so callers can take either as the aspect
    // ratio to place.
    return source ? source->size() : image.size();
}

// fmFit keeps the whole content inside r, fmCover fills r and may overhang it. For other modes r
// comes back unchanged, so the content is stretched to the frame's proportions.
QRectF placedRect(const QRectF& r, QSizeF content, fillingMode filling)
{
    if (filling == fmFit)
        return fitRect(content, r);
    if (filling == fmCover)
        return coverRect(content, r);
    return r;
}

// Shows the source rectangle (image points, origin lower-left, y up) of the
// image in P of a y-down painter: the whole image scaled so that the crop
// covers P, clipped to P. A bitmap is cut to the crop on a raster painter;
// a PDF or print painter gets the whole bitmap under the clip, so that the
// file holds each picture once however many frames show parts of it.
void drawCropped(QPainter& painter, const PictureImage& image, const QRectF& P, const QRectF* source)
{
    // The negated comparisons also catch NaN, so a crop without a positive size falls back to the
    // whole image instead of reaching the divisions below.
    if (!source || !(source->width() > 0) || !(source->height() > 0)) {
        image.draw(&painter, P);
        return;
    }
    const double iw = image.size().width();
    const double ih = image.size().height();
    if (image.isBitmap() && PictureImage::drawsToScreen(&painter)) {
        // The crop in the bitmap's pixels, y down.
        const double kx = image.bitmap().width() / iw;
        const double ky = image.bitmap().height() / ih;
        // The crop's origin is lower-left but bitmap rows count from the top, hence the
        // subtraction from ih. A 100 × 50 point image of 200 × 100 pixels with the crop (10, 5,
        // 20, 10) has kx = ky = 2 and reads the pixels (20, 70, 40, 20).
        const QRectF pixels(source->x() * kx, (ih - source->y() - source->height()) * ky, source->width() * kx,
            source->height() * ky);
        painter.drawImage(P, image.bitmap(), pixels);
        return;
    }
    const double kx = P.width() / source->width();
    const double ky = P.height() / source->height();
    // Places the whole image so that the crop lands exactly on P. With the same crop and P = (0,
    // 0, 40, 20) both scales are 2 and the image goes to (−20, −70, 200, 100); the clip below
    // hides what lies outside P.
    const QRectF whole(P.x() - source->x() * kx, P.y() - (ih - source->y() - source->height()) * ky, iw * kx, ih * ky);
    painter.save();
    painter.setClipRect(P, Qt::IntersectClip);
    image.draw(&painter, whole);
    painter.restore();
}

// Tile width and height for the tile area; invalid for an area that is no
// positive finite number.
QSizeF tileSize(float tileScale, QSizeF content)
{
    // The finite check is needed because infinity would pass the comparison with zero. The
    // returned default QSizeF is invalid, which is what tilesAllowed tests for.
    if (!std::isfinite(tileScale) || tileScale <= 0 || !(content.width() > 0) || !(content.height() > 0))
        return {};
    const double aspect = content.width() / content.height();
    // tileScale is an area, so the width is the root of area × aspect. Content of 200 × 100 with a
    // tileScale of 800 gives the aspect 2, a width of √1600 = 40 and a height of 20, which
    // multiply back to 800.
    const double tw = std::sqrt(double(tileScale) * aspect);
    return QSizeF(tw, tw / aspect);
}

struct GradientArguments {
    bool filled;
    fillType type;
    double angle;
    bool flipX, flipY;
    double gradientAngle, gradientOffset, gradientRadius, gradientWidth;
    const CDDColor* first;
    const CDDColor* second;
};

// Paints the owner's gradient over what is in the area (source-atop), with
// the drawing service pointed at the bitmap's painter for the call.
void paintGradient(CDDDrawer* drawer, QPainter& painter, const QRectF& area, const GradientArguments& g)
{
    if (!g.filled || !drawer || (g.type != fiLinearGradient && g.type != fiRadialGradient))
        return;
    // The drawer paints through whichever painter it holds, so the caller's painter must be put
    // back before returning; otherwise later drawing would go to a bitmap painter that no longer
    // exists.
    QPainter* previous = drawer->painter();
    drawer->setPainter(&painter);
    QPainterPath path;
    path.addRect(area);
    if (g.type == fiLinearGradient)
        drawer->FillGradientLinearFigureInImage(&path, area.x(), area.y(), area.width(), area.height(), g.angle,
            g.flipX, g.flipY, g.gradientAngle, g.gradientOffset, g.gradientWidth, g.first, g.second, 0);
    else
        drawer->FillGradientRadialFigureInImage(&path, area.x(), area.y(), area.width(), area.height(), g.angle,
            g.flipX, g.flipY, g.gradientAngle, g.gradientOffset, g.gradientRadius, g.first, g.second, 0);
    drawer->setPainter(previous);
}

QImage transparentBitmap(QSize size)
{
    QImage bitmap(size, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    return bitmap;
}

// Keeps alpha × mask alpha × opacity inside M; the mask image is scaled to
// M (one pixel larger each way), an opaque white one without a mask.
void applyMask(QImage& bitmap, const QRectF& M, const PictureImage* mask, float opacity)
{
    // Rounding up and adding one pixel keeps the mask covering fractional right and bottom edges:
    // an M 10.2 wide gets a mask 12 pixels wide.
    const QSize maskSize(int(std::ceil(M.width())) + 1, int(std::ceil(M.height())) + 1);
    QImage maskBitmap = transparentBitmap(maskSize);
    {
        QPainter p(&maskBitmap);
        // The opacity goes into the mask's own alpha, so one DestinationIn pass below applies the
        // mask and the opacity together.
        p.setOpacity(std::clamp(double(opacity), 0.0, 1.0));
        if (mask && mask->isValid()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            mask->draw(&p, QRectF(QPointF(0, 0), QSizeF(maskSize)));
        } else {
            p.fillRect(QRectF(QPointF(0, 0), QSizeF(maskSize)), Qt::white);
        }
    }
    QPainter p(&bitmap);
    // DestinationIn multiplies what the bitmap holds by the mask's alpha and ignores the mask's
    // colours, so white serves merely as an opaque filler.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(QRectF(M.x(), M.y(), M.width() + 1, M.height() + 1), maskBitmap);
}

// Mirrors a y-down painter inside a w × h area for the flips.
void mirrorInside(QPainter& painter, double x, double y, double w, double h, bool flipX, bool flipY)
{
    if (flipX) {
        // Maps px to 2x + w − px, which swaps the two edges and leaves the area in place. With x =
        // 10 and w = 40, 10 goes to 50 and 50 to 10.
        painter.translate(2 * x + w, 0);
        painter.scale(-1, 1);
    }
    if (flipY) {
        painter.translate(0, 2 * y + h);
        painter.scale(1, -1);
    }
}

// Angles are in radians here while QPainter turns in degrees. The painter's transform is changed
// for good, so callers save and restore around it or reset it.
void rotateAbout(QPainter& painter, double cx, double cy, double angle)
{
    if (angle == 0.0)
        return;
    painter.translate(cx, cy);
    painter.rotate(angle * 180.0 / M_PI);
    painter.translate(-cx, -cy);
}

// Lays tiles of the given size over the area, whole tiles starting at its
// lower-left corner.
void drawTiles(QPainter& painter, const PictureImage& image, const QRectF& area, QSizeF tile, const QRectF* source,
    CDDDrawer* drawer, const GradientArguments& gradient, bool asPattern)
{
    // As a pattern the tile is rendered once, gradient included, and repeated by a brush. Its size
    // is rounded up to whole pixels, so the spacing may be slightly larger than asked for; the
    // loop below keeps fractional spacing and draws each tile separately.
    if (asPattern) {
        const QSize pixels(std::max(1, int(std::ceil(tile.width()))), std::max(1, int(std::ceil(tile.height()))));
        QImage tileBitmap = transparentBitmap(pixels);
        {
            QPainter p(&tileBitmap);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            const QRectF whole(QPointF(0, 0), QSizeF(pixels));
            drawCropped(p, image, whole, source);
            paintGradient(drawer, p, whole, gradient);
        }
        QBrush brush(tileBitmap);
        // A texture brush repeats from its origin at the top, so the origin is shifted to make a
        // tile end on the bottom edge. For an area 100 high and tiles of 30 the remainder is 10
        // and the shift −20: tiles start at −20, 10, 40 and 70, and the last ends at 100.
        const double offset = std::fmod(area.height(), double(pixels.height()));
        brush.setTransform(QTransform::fromTranslate(area.x(), area.y() + offset - pixels.height()));
        painter.fillRect(area, brush);
        return;
    }
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    // The tile's sides must be positive or these loops would not end; tilesAllowed makes sure of
    // that. Tiles cut by the right and top edges are trimmed by the clip.
    for (double column = 0; column < area.width(); column += tile.width()) {
        for (double row = 0; row < area.height(); row += tile.height()) {
            const QRectF t(area.x() + column, area.bottom() - row - tile.height(), tile.width(), tile.height());
            drawCropped(painter, image, t, source);
            if (gradient.filled) {
                // The extra clip keeps the gradient inside its own tile, so that it does not tint
                // neighbours already drawn.
                painter.save();
                painter.setClipRect(t, Qt::IntersectClip);
                paintGradient(drawer, painter, t, gradient);
                painter.restore();
            }
        }
    }
    painter.restore();
}

// Decides whether to tile and, for pmTiled, writes the tile's size in the units of width and
// height. The caller may use *tile only when the result is true, since it can hold an unusable
// size otherwise.
bool tilesAllowed(placingMode placing, float tileScale, QSizeF content, double width, double height, QSizeF* tile)
{
    if (placing != pmTiled)
        return false;
    *tile = tileSize(tileScale, content);
    if (!tile->isValid() || tile->isEmpty()) {
        qWarning("Tile scale %g is no positive number: the picture is drawn once.", double(tileScale));
        return false;
    }
    // The product is the frame's area divided by the tile's: a 1000 × 1000 frame with a tileScale
    // of 2 would need 500000 tiles and is refused.
    if ((width / tile->width()) * (height / tile->height()) > kMaximumTiles) {
        qWarning("Tile scale %g gives too many tiles: the picture is drawn once.", double(tileScale));
        return false;
    }
    return true;
}

} // namespace

// Largest rectangle of the size's proportions that fits inside r, centred on the axis with room
// left. A 200 × 100 size in a 100 × 100 r becomes 100 × 50, moved by 25 in y. Heights must not be
// zero, as both ratios divide by them.
NSRect imageRectForImage(NSSize size, NSRect r)
{
    const float a = size.width / size.height;
    const float ra = r.size.width / r.size.height;
    NSRect result = r;
    if (a <= ra) {
        result.size.height = r.size.height;
        result.size.width = a * r.size.height;
        result.origin.x += (r.size.width - result.size.width) / 2;
    } else {
        result.size.width = r.size.width;
        result.size.height = (size.height / size.width) * r.size.width;
        result.origin.y += (r.size.height - result.size.height) / 2;
    }
    return result;
}

// Smallest rectangle of the size's proportions that covers r, so the comparison picks the opposite
// side from imageRectForImage. A 200 × 100 size over a 100 × 100 r becomes 200 × 100 with its x
// moved by −50, overhanging equally on both sides.
NSRect imageRectForImageOut(NSSize size, NSRect r)
{
    const float a = size.width / size.height;
    const float ra = r.size.width / r.size.height;
    NSRect result = r;
    if (a <= ra) {
        result.size.width = r.size.width;
        result.size.height = (size.height / size.width) * r.size.width;
        result.origin.y += (r.size.height - result.size.height) / 2;
    } else {
        result.size.height = r.size.height;
        result.size.width = a * r.size.height;
        result.origin.x += (r.size.width - result.size.width) / 2;
    }
    return result;
}

// Checks the frame, picks the printer or the screen path for the picture itself, and then strokes
// the outline over it. The outline is drawn here for both paths, so it is never part of the cached
// bitmap and a new pen or outline colour leaves the cache usable.
void CDDPicture::draw(double x, double y, double width, double height, bool masked, const CDDPicture* mask,
    bool tinted, const CDDColor* tintColor, float opacity, CDDDrawer* drawer, placingMode placing, double angle,
    bool flipX, bool flipY, bool inPlace, float tileScale, const QPainterPath* clipPath, double pictureRotation,
    fillingMode filling, compType kind, const CDDColor* outlineColor, const CDDPen* outlinePen, bool filled,
    double gradientAngle, double gradientOffset, double gradientRadius, double gradientWidth,
    const CDDColor* firstColor, const CDDColor* secondColor, fillType gradientType)
{
    if (width < 0 || height < 0) {
        qWarning().noquote()
            << QStringLiteral("Negative size of the '%1' image. Can't draw the image.").arg(mDataRef.getData());
        return;
    }
    if (!drawer || !drawer->painter())
        return;
    QPolygonF corners({ QPointF(x, y), QPointF(x + width, y), QPointF(x + width, y + height),
        QPointF(x, y + height) });
    if (inPlace && angle != 0.0) {
        QTransform turn;
        turn.translate(width / 2, height / 2);
        turn.rotate(-angle * 180.0 / M_PI);
        turn.translate(-width / 2, -height / 2);
        corners = turn.map(corners);
        // The frame becomes the upright box between two opposite turned corners. With x = y = 0, a
        // 40 × 20 frame and an angle of π/2, the box starts at (10, −10) and measures 20 × 40.
        const QPointF a = turn.map(QPointF(x, y));
        const QPointF b = turn.map(QPointF(x + width, y + height));
        x = std::min(a.x(), b.x());
        y = std::min(a.y(), b.y());
        width = std::abs(b.x() - a.x());
        height = std::abs(b.y() - a.y());
    }
    const QRectF source = srcRect();
    // A null pointer stands for the whole image in the helpers below.
    const QRectF* sourcePointer = mbHasSrcRect ? &source : nullptr;
    QPainter* painter = drawer->painter();
    // A shadow pass takes the bitmap route even on a vector device, as does a raster painter whose
    // drawer is not marked as a screen.
    const bool printer = !drawer->mbScreen && !PictureImage::drawsToScreen(painter) && !drawer->mbShadowPass;
    if (printer)
        drawPrinter(x, y, width, height, masked, mask, tinted, tintColor, opacity, drawer, placing, angle, flipX,
            flipY, tileScale, clipPath, pictureRotation, filling, kind, filled, gradientAngle, gradientOffset,
            gradientRadius, gradientWidth, firstColor, secondColor, gradientType, sourcePointer);
    else
        drawScreen(x, y, width, height, masked, mask, tinted, tintColor, opacity, drawer, placing, angle, flipX,
            flipY, tileScale, clipPath, pictureRotation, filling, kind, filled, gradientAngle, gradientOffset,
            gradientRadius, gradientWidth, firstColor, secondColor, gradientType, sourcePointer);

    if (!outlinePen)
        return;
    painter->save();
    if (outlineColor)
        outlineColor->set(painter);
    // With inPlace the corners have been turned already, so turning the painter too would apply
    // the angle twice.
    if (angle != 0.0 && !inPlace)
        rotateAbout(*painter, x + width / 2, y + height / 2, angle);
    // The pen starts from the painter's current pen colour, so without an outlineColor the outline
    // keeps the colour the painter came with. Cap and join are set after outlinePen has filled the
    // pen, so they override its choice and the corners stay sharp.
    QPen pen(painter->pen().color());
    outlinePen->set(pen);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(corners);
    painter->restore();
}

// Works in two stages: mScreenCache is built unrotated in its own pixels with crop, gradient,
// tint, mask and opacity baked in, then it is placed with the frame's turn and flips. Moving or
// turning the frame therefore does not by itself rebuild the bitmap.
void CDDPicture::drawScreen(double x, double y, double width, double height, bool masked, const CDDPicture* mask,
    bool tinted, const CDDColor* tintColor, float opacity, CDDDrawer* drawer, placingMode placing, double angle,
    bool flipX, bool flipY, float tileScale, const QPainterPath* clipPath, double pictureRotation,
    fillingMode filling, compType kind, bool filled, double gradientAngle, double gradientOffset,
    double gradientRadius, double gradientWidth, const CDDColor* firstColor, const CDDColor* secondColor,
    fillType gradientType, const QRectF* source)
{
    PictureImage* image = imageForDrawing();
    if (!image || !image->isValid() || !drawer || !drawer->painter())
        return;
    double s = std::isfinite(drawer->mdScale) && drawer->mdScale > 0 ? drawer->mdScale : 1.0;
    // At least one pixel each way, because a QImage with an empty size is null and cannot be
    // painted on.
    double pw = std::max(1.0, std::ceil(s * width));
    double ph = std::max(1.0, std::ceil(s * height));
    const QSizeF content = contentSize(*image, source);
    QSizeF tile;
    const bool tiles = tilesAllowed(placing, tileScale, content, width, height, &tile);
    // A bitmap smaller than the target on both axes is cached at its own size and enlarged when
    // placed, which saves memory. A 300 × 200 pixel bitmap in a 400 × 300 frame at scale 2 gives a
    // 300 × 200 cache instead of 800 × 600, and s becomes 0.75. With a clip path the full
    // resolution is kept, since the outline's edge would be enlarged as well.
    if (image->isBitmap() && !clipPath && width > 0 && height > 0) {
        const QSize bitmap = image->pixelSize();
        if (tiles) {
            if (bitmap.width() < s * tile.width() && bitmap.height() < s * tile.height()) {
                // Sizes the cache so that one tile gets the bitmap's own pixels: a frame 100 wide,
                // tiles 20 wide and a bitmap 30 wide give 5 × 30 = 150 pixels, so s is 1.5 and a
                // tile is again 30 pixels.
                pw = std::ceil(width / tile.width() * bitmap.width());
                ph = std::ceil(height / tile.height() * bitmap.height());
            }
        } else if (bitmap.width() < pw && bitmap.height() < ph) {
            pw = bitmap.width();
            ph = bitmap.height();
        }
        s = pw / width;
    }

    const PictureImage* maskImage = masked && mask ? mask->image() : nullptr;
    const void* tint = tinted && tintColor ? static_cast<const void*>(tintColor->getData()) : nullptr;
    // Every call below must run, so that all remembered values are current after one rebuild. Mask
    // and tint are compared by address, not by content. Crop, tile scale, clip path and gradient
    // settings are not compared, so a change to one of them alone rebuilds the bitmap only if
    // mbCacheOutOfDate is set elsewhere.
    const auto differs = [this](auto& cached, auto value) {
        if (cached != value) {
            cached = value;
            mbCacheOutOfDate = true;
        }
    };
    differs(mCachedMask, maskImage);
    differs(mbCachedFilled, filled);
    differs(mbCachedTinted, tinted);
    differs(mCachedTintColor, tint);
    differs(mCachedOpacity, opacity);
    differs(mCachedKind, kind);
    differs(mCachedFillingMode, filling);
    differs(mCachedPictureRotation, pictureRotation);
    differs(mCachedPixelWidth, float(pw));
    differs(mCachedPixelHeight, float(ph));

    if (mbCacheOutOfDate || mScreenCache.isNull()) {
        const QSize pixels { int(pw), int(ph) };
        mScreenCache = transparentBitmap(pixels);
        mbCacheOutOfDate = false;
        const QRectF whole(QPointF(0, 0), QSizeF(pixels));
        const GradientArguments gradient { filled, gradientType, angle, flipX, flipY, gradientAngle, gradientOffset,
            gradientRadius, gradientWidth, firstColor, secondColor };
        QPainter p(&mScreenCache);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        if (clipPath && width > 0 && height > 0) {
            QTransform toCache;
            // QTransform applies the later call first: the frame's corner moves to the origin,
            // then frame units become cache pixels. The clip must be set before the turn below, so
            // that the picture turns inside a fixed outline.
            toCache.scale(pw / width, ph / height);
            toCache.translate(-x, -y);
            p.setClipPath(toCache.map(*clipPath));
            if (pictureRotation != 0.0) {
                // Undoes the owner's turn and flips, so the picture keeps
                // its own orientation inside the turning outline.
                mirrorInside(p, 0, 0, pw, ph, flipX, flipY);
                // Placing the cache later applies the angle and the flips. The mirror above
                // cancels those flips, which leaves a net turn of angle − pictureRotation, the
                // same as pictureAngle in drawPrinter.
                rotateAbout(p, pw / 2, ph / 2, -pictureRotation);
            }
        }
        if (tiles) {
            drawTiles(p, *image, whole, QSizeF(tile.width() * s, tile.height() * s), source, drawer, gradient, true);
        } else {
            const QRectF P = placedRect(whole, content, filling);
            drawCropped(p, *image, P, source);
            // The clip has already shaped the alpha, and the gradient changes only pixels that are
            // painted, so it needs no clip of its own.
            p.setClipping(false);
            paintGradient(drawer, p, whole, gradient);
        }
        p.resetTransform();
        p.setClipping(false);
        if (tinted && tintColor && tintColor->getData()) {
            // SourceAtop lays the tint over the picture without changing its alpha, so transparent
            // parts stay transparent.
            p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            p.fillRect(whole, *tintColor->getData());
        }
        // applyMask opens its own painter on this bitmap, and Qt allows one active painter per
        // image.
        p.end();
        if (masked || opacity < 1.0f) {
            QRectF M = whole;
            // A fitted picture leaves empty bands in the cache, so the mask is laid over the
            // fitted part alone. Content of 200 × 100 in a 100 × 100 cache puts the mask at (0,
            // 25, 100, 50).
            if (masked && !tiles && filling == fmFit)
                M = fitRect(content, whole);
            applyMask(mScreenCache, M, masked && mask ? mask->image() : nullptr, opacity);
        }
    }

    QPainter* painter = drawer->painter();
    painter->save();
    rotateAbout(*painter, x + width / 2, y + height / 2, angle);
    // The shadow's silhouette is made unmirrored and gets its flips when it is placed.
    if (!drawer->mbShadowPass)
        mirrorInside(*painter, x, y, width, height, flipX, flipY);
    // The cache's corner on a device pixel.
    double ox = x;
    double oy = y;
    drawer->SnapRect(&ox, &oy, nullptr, nullptr);
    const QRectF onScreen(ox, oy, std::ceil(width), std::ceil(height));
    if (painter->compositionMode() == QPainter::CompositionMode_SourceOver) {
        // Kept on the device's pixel grid for the redraws.
        mScreenPlacement.draw(painter, QTransform(), onScreen, mScreenCache, QRectF(mScreenCache.rect()));
    } else {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(onScreen, mScreenCache);
    }
    painter->restore();
    if (mbLoading)
        drawer->DrawLoadingText(x, y, width, height);
}

// Without effects the image goes straight to the painter. Otherwise a temporary bitmap takes the
// gradient, the mask, the tint and the opacity in that order and is drawn into the frame;
// mScreenCache is neither read nor changed.
void CDDPicture::drawPrinter(double x, double y, double width, double height, bool masked, const CDDPicture* mask,
    bool tinted, const CDDColor* tintColor, float opacity, CDDDrawer* drawer, placingMode placing, double angle,
    bool flipX, bool flipY, float tileScale, const QPainterPath* clipPath, double pictureRotation,
    fillingMode filling, compType kind, bool filled, double gradientAngle, double gradientOffset,
    double gradientRadius, double gradientWidth, const CDDColor* firstColor, const CDDColor* secondColor,
    fillType gradientType, const QRectF* source)
{
    PictureImage* image = imageForDrawing();
    if (!image || !image->isValid() || !drawer || !drawer->painter())
        return;
    mCachedMask = masked && mask ? mask->image() : nullptr;
    const PictureImage* maskImage = mCachedMask;
    const bool needsBitmap = tinted || masked || filled || opacity < 1.0f;
    const QSizeF content = contentSize(*image, source);
    QSizeF tile;
    const bool tiles = tilesAllowed(placing, tileScale, content, width, height, &tile);
    const GradientArguments gradient { filled, gradientType, angle, flipX, flipY, gradientAngle, gradientOffset,
        gradientRadius, gradientWidth, firstColor, secondColor };
    const QRectF frame(x, y, width, height);

    QPainter* painter = drawer->painter();
    painter->save();
    if (clipPath) {
        QTransform place;
        if (angle != 0.0) {
            place.translate(x + width / 2, y + height / 2);
            place.rotate(angle * 180.0 / M_PI);
            place.translate(-(x + width / 2), -(y + height / 2));
        }
        QTransform mirror;
        if (flipX)
            mirror = mirror * QTransform(-1, 0, 0, 1, 2 * x + width, 0);
        if (flipY)
            mirror = mirror * QTransform(1, 0, 0, -1, 0, 2 * y + height);
        // The painter is not turned yet, so the path itself is mirrored and then turned. In a
        // QTransform product the left factor acts first; swapping the two would reverse the turn
        // for a single flip.
        painter->setClipPath((mirror * place).map(*clipPath), Qt::IntersectClip);
    }

    // The placement of one copy: printer placing mode 3 covers the frame.
    const auto placement = [&](const QRectF& T) {
        if (placing == pmCoverKeepAspect)
            return coverRect(image->size(), T);
        return placedRect(T, content, filling);
    };

    // With a picture rotation inside a clip path the picture keeps its own
    // orientation while the outline turns and mirrors, as on screen.
    const bool upright = clipPath && pictureRotation != 0.0;
    const double pictureAngle = upright ? angle - pictureRotation : angle;
    if (!needsBitmap) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        if (tiles) {
            rotateAbout(*painter, x + width / 2, y + height / 2, pictureAngle);
            if (!upright)
                mirrorInside(*painter, x, y, width, height, flipX, flipY);
            // Tiles are drawn one by one rather than as a pattern, because the pattern would turn
            // a vector picture into pixels.
            drawTiles(*painter, *image, frame, tile, source, drawer, gradient, false);
        } else {
            const QRectF D = placement(frame);
            rotateAbout(*painter, D.center().x(), D.center().y(), pictureAngle);
            if (!upright)
                mirrorInside(*painter, D.x(), D.y(), D.width(), D.height(), flipX, flipY);
            drawCropped(*painter, *image, D, source);
        }
        painter->restore();
        return;
    }

    // Effects need pixels: the picture is made at device resolution, capped
    // per axis by the bitmap's own.
    const double s0 = std::isfinite(drawer->mdScale) && drawer->mdScale > 0 ? drawer->mdScale : 1.0;
    double W = width * s0;
    double H = height * s0;
    // For tiles the fraction is kept so that s stays the exact ratio of pixels to frame units; the
    // bitmap itself is rounded up further down.
    if (!tiles) {
        W = std::ceil(W);
        H = std::ceil(H);
    }
    if (image->isBitmap() && !clipPath) {
        const QSize bitmap = image->pixelSize();
        if (tiles) {
            if (bitmap.width() < s0 * tile.width() && bitmap.height() < s0 * tile.height()) {
                W = width / tile.width() * bitmap.width();
                H = height / tile.height() * bitmap.height();
            }
        } else {
            // Each axis is capped by itself, unlike on screen, where both must be smaller. A 300 ×
            // 1000 pixel bitmap for an 800 × 600 target gives 300 × 600; drawing it into the frame
            // stretches it back to the right proportions.
            W = std::min(W, double(bitmap.width()));
            H = std::min(H, double(bitmap.height()));
        }
    }
    W = std::max(1.0, W);
    H = std::max(1.0, H);
    const double s = width > 0 ? W / width : s0;
    const QSize pixels { int(std::ceil(W)), int(std::ceil(H)) };
    const QRectF whole(QPointF(0, 0), QSizeF(pixels));
    QImage bitmap = transparentBitmap(pixels);
    {
        QPainter p(&bitmap);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (upright)
            rotateAbout(p, W / 2, H / 2, -pictureRotation);
        if (tiles) {
            if (!upright)
                mirrorInside(p, 0, 0, W, H, flipX, flipY);
            drawTiles(p, *image, whole, QSizeF(tile.width() * s, tile.height() * s), source, drawer, gradient, false);
        } else {
            const QRectF D = placement(whole);
            p.save();
            if (!upright)
                mirrorInside(p, D.x(), D.y(), D.width(), D.height(), flipX, flipY);
            drawCropped(p, *image, D, source);
            // Drops the mirror but keeps the upright turn made before save. The gradient receives
            // the flips as arguments and must not be mirrored by the painter too.
            p.restore();
            paintGradient(drawer, p, D, gradient);
        }
    }
    if (masked && maskImage && maskImage->isValid()) {
        QRectF M = whole;
        if (filling == fmFit)
            M = fitRect(content, whole);
        // Opacity 1 here, because the real opacity is applied once after the tint.
        applyMask(bitmap, M, maskImage, 1.0f);
    }
    if ((tinted && tintColor && tintColor->getData()) || opacity < 1.0f) {
        QImage second = transparentBitmap(pixels);
        QPainter p(&second);
        if (tinted && tintColor && tintColor->getData())
            p.fillRect(whole, *tintColor->getData());
        // DestinationAtop keeps the tint in front and takes the alpha from the picture: a
        // half-transparent red over an opaque blue pixel gives an opaque mix of both. Without a
        // tint the target is empty, and the result is simply the picture.
        p.setCompositionMode(QPainter::CompositionMode_DestinationAtop);
        p.drawImage(whole, bitmap);
        p.end();
        if (opacity < 1.0f)
            applyMask(second, whole, nullptr, opacity);
        bitmap = second;
    }
    rotateAbout(*painter, x + width / 2, y + height / 2, angle);
    // Keeps the smoothed edges of the enlarged bitmap from spilling outside the frame.
    painter->setClipRect(frame, Qt::IntersectClip);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(frame, bitmap);
    painter->restore();
}
