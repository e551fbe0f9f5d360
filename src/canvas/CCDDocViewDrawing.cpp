// The canvas's drawing: ground, the element's surface under its shadow, the
// kernel view's objects, the band, the veil outside the surface, the
// handles, the fold lines, the margin guides and the hosted text editor.
#include "canvas/CCDDocView.h"

#include "document/CCDDocument.h"
#include "formats/CCDDesignElementFormat.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/ImageBlur.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/view/CFTCDView.h"
#include "platform/ThreadPlacement.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <numbers>
#include <system_error>

namespace {

// The ground and the veil: calibrated white 0.932.
const QColor kGround = QColor::fromRgbF(0.932f, 0.932f, 0.932f, 1.0f);
// The same white as the ground at 0.8 opacity: bare ground under it keeps its colour, while
// objects outside the surface show through at a fifth of their strength.
const QColor kVeil = QColor::fromRgbF(0.932f, 0.932f, 0.932f, 0.8f);
const QColor kFoldLine = QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.5f);
// Margin guides: (145, 200, 215).
const QColor kGuide = QColor::fromRgbF(0.5686f, 0.7843f, 0.8431f, 1.0f);
// The surface's shadow: black, blur 6, falling 2 device pixels.
constexpr double kShadowBlur = 6.0;
// The shadow image's margin round the outline: the blur's reach.
const double kShadowMargin = std::ceil(2 * kShadowBlur + 2);
// Applied where the shadow is placed, not in its image, so makeSurfaceShadow leaves room for the
// blur alone.
constexpr double kShadowDrop = 2.0;
// Dashes of the fold lines and guides, in device pixels.
const QList<qreal> kDashes { 6.0, 4.0 };

// The disc-surface label areas draw a ring of their own: span, smallest
// radius and hole.
struct Ring {
    // Lengths in design units; span and hole are full widths that surfacePath halves, while
    // minimumRadius is used as it stands.
    double span;
    double minimumRadius;
    double hole;
};

// An empty result also tells drawGuideLines that the document is not one of these ring types.
std::optional<Ring> ringOf(int documentType)
{
    switch (documentType) {
    case dtLightScribeFull:
        return Ring { 332.787415, 166.393707, 134.929138 };
    case dtLightScribeContent:
        return Ring { 206.929138, 103.464569, 142.015747 };
    case dtLightScribeTitle:
        return Ring { 206.929138, 103.464569, 178.015747 };
    default:
        return std::nullopt;
    }
}

QPen decorationPen(const QColor& colour, double scale)
{
    // The painter is already scaled, so a width of 1 / scale comes out one pixel wide. Qt counts
    // dashes in pen widths: at scale 2 the width is 0.5 and a dash of 6 is 3 design units, which
    // is 6 pixels again.
    QPen pen(colour, 1.0 / scale);
    pen.setDashPattern(kDashes);
    pen.setDashOffset(0);
    // Qt's default square cap would lengthen each dash at both ends and eat into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

void CCDDocView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRectF dirty = event->rect();
    // Filled before any transform, so the canvas still gets its ground when drawContent returns
    // early for want of a document.
    painter.fillRect(dirty, kGround);
    drawContent(painter, dirty);
}

// Gives the outline in design units with its size rounded to whole pixels: a width of 100.3 at
// scale 1.5 is 150.45 pixels, becomes 150 and goes back as 100. The result is empty without a
// document or when the document supplies no outline.
std::optional<QPainterPath> CCDDocView::surfacePath(double scale) const
{
    const CFTCDDocument* element = ftDocument();
    if (!element || !m_Document)
        return std::nullopt;
    const double w = element->getDocumentSizeX();
    const double h = element->getDocumentSizeY();
    if (const std::optional<Ring> ring = ringOf(element->getDocumentType())) {
        // For the content ring at scale 1.5 the span rounds to 310 pixels, or 206.667 units. Half
        // of that is below the minimum radius, so r stays 103.465 and a is about 87 degrees. At
        // scale 1 the span is 207, r is 103.5 and a is 90, a full circle.
        const double span = std::floor(ring->span * scale + 0.5) / scale;
        const double r = std::max(span / 2, ring->minimumRadius);
        const double a = std::asin(std::min(1.0, (span / 2) / r)) * 180.0 / std::numbers::pi;
        const QPointF centre(w / 2, h / 2);
        const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        QPainterPath path;
        // Qt measures angles counter-clockwise from three o'clock, so the first arc is the right
        // side and the second the left. arcTo joins them with a straight top edge and closeSubpath
        // adds the bottom one; at 90 degrees both edges shrink to nothing.
        path.arcMoveTo(circle, -a);
        path.arcTo(circle, -a, 2 * a);
        path.arcTo(circle, 180 - a, 2 * a);
        path.closeSubpath();
        path.addEllipse(centre, ring->hole / 2, ring->hole / 2);
        path.setFillRule(Qt::OddEvenFill);
        return path;
    }
    const double rw = std::floor(w * scale + 0.5) / scale;
    const double rh = std::floor(h * scale + 0.5) / scale;
    std::optional<QPainterPath> path = m_Document->documentSurfacePathForRect(NSMakeRect(0, 0, rw, rh), 0.0);
    if (path)
        path->setFillRule(Qt::OddEvenFill);
    return path;
}

// Works from its arguments alone, which lets startSurfaceShadow run it on another thread. The
// outline's top left corner lands at (margin, margin) in pixels: with a margin of 14, bounds of
// 200 by 100 at scale 1.5 give an image of 328 by 178.
QImage CCDDocView::makeSurfaceShadow(const QPainterPath& surface, double scale)
{
    const QRectF bounds = surface.boundingRect();
    const double margin = kShadowMargin;
    const QSize size(int(std::ceil(bounds.width() * scale + 2 * margin)),
        int(std::ceil(bounds.height() * scale + 2 * margin)));
    // A null image means no shadow, and the callers test for it. The product is taken in double so
    // that large sizes cannot overflow an int.
    if (size.isEmpty() || double(size.width()) * size.height() > 64.0 * 1024 * 1024)
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends this painter before the blur works on the same image.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Points pass through these calls from last to first: moved to the origin, scaled to
        // pixels, then shifted by the margin, which is therefore not scaled.
        p.translate(margin, margin);
        p.scale(scale, scale);
        p.translate(-bounds.topLeft());
        p.fillPath(surface, Qt::black);
    }
    colourisedBlur(image, image.rect(), kShadowBlur, Qt::black);
    return image;
}

void CCDDocView::startSurfaceShadow()
{
    // For the first drawing only: later ones (after a resize or a zoom)
    // make their shadow in the paint.
    if (!mShadowImage.isNull() || !ftDocument() || !m_Document)
        return;
    // The same scale drawContent asks for, so the bounds noted below can match exactly when
    // surfaceShadow compares them.
    const double scale = convertToPoint(1.0f);
    std::optional<QPainterPath> surface = surfacePath(scale);
    if (!surface)
        return;
    const QRectF bounds = surface->boundingRect();
    // One being made already: the paint finds out whether it fits.
    if (mShadowMaking.valid())
        return;
    try {
        std::packaged_task<QImage()> making(
            [path = std::move(*surface), scale] { return makeSurfaceShadow(path, scale); });
        // The future has to be taken before the task is moved into the thread.
        std::future<QImage> made = making.get_future();
        // Assigning over a thread that is still joinable would terminate the program. The valid()
        // test above prevents that, because surfaceShadow joins the thread right after taking its
        // result.
        mShadowThread = std::thread(std::move(making));
        // Beside the main thread from the start, which does not pause
        // before its first drawing.
        ThreadPlacement::keepOffCallersProcessor(mShadowThread);
        // Set once the thread is running, so a valid future implies a thread to join; when no
        // thread can be started it stays invalid.
        mShadowMaking = std::move(made);
    } catch (const std::system_error&) {
        // No thread to spare: the paint makes the shadow itself.
        return;
    }
    mShadowMakingBounds = bounds;
    mShadowMakingScale = scale;
}

QImage CCDDocView::surfaceShadow(const QPainterPath& surface, double scale)
{
    const QRectF bounds = surface.boundingRect();
    // A cache of one image. Comparing doubles exactly works because an unchanged outline and scale
    // repeat the same arithmetic.
    if (!mShadowImage.isNull() && mShadowScale == scale && mShadowBounds == bounds)
        return mShadowImage;
    QImage image;
    // The one made beside the start of the paint, when it is of this
    // outline at this scale.
    if (mShadowMaking.valid()) {
        // Waits if the thread is not done. get() leaves the future invalid, so this branch is
        // taken once per thread, and an image made for other bounds or another scale is dropped.
        QImage made = mShadowMaking.get();
        mShadowThread.join();
        if (mShadowMakingScale == scale && mShadowMakingBounds == bounds)
            image = std::move(made);
    }
    if (image.isNull())
        image = makeSurfaceShadow(surface, scale);
    if (image.isNull())
        return image;
    // Image, bounds and scale change together, since drawSurface places the image by
    // mShadowBounds. A null image is not stored, so the next paint tries again.
    mShadowImage = image;
    mShadowBounds = bounds;
    mShadowScale = scale;
    return image;
}

// Relies on drawContent having checked the element and scaled the painter to design units. The
// order matters: the shadow falls over the disc, and the surface then covers the shadow's middle.
void CCDDocView::drawSurface(QPainter& painter, const QPainterPath& surface, double scale)
{
    CFTCDDocument* element = ftDocument();
    // The disc behind the smaller label areas.
    if (element->getDocumentType() == dtLightScribeContent || element->getDocumentType() == dtLightScribeTitle) {
        if (std::optional<QPainterPath> disc = CCDDocument::documentSurfacePathForRect(
                NSMakeRect(0, 0, element->getDocumentSizeX(), element->getDocumentSizeY()), element, 0.0)) {
            painter.save();
            disc->setFillRule(Qt::OddEvenFill);
            painter.fillPath(*disc, kGround);
            painter.setPen(QPen(Qt::gray, 1.0 / scale));
            painter.drawPath(*disc);
            painter.restore();
        }
    }
    const QImage shadow = surfaceShadow(surface, scale);
    if (!shadow.isNull()) {
        painter.save();
        const QPointF corner = canvasPointFromDesign(mShadowBounds.topLeft());
        const double margin = kShadowMargin;
        painter.resetTransform();
        // Drawn untransformed at a whole pixel, so the image is not resampled: a corner at (100.4,
        // 50) puts it at (86, 38), from 50 - 14 + 2.
        painter.drawImage(QPointF(std::round(corner.x() - margin), std::round(corner.y() - margin + kShadowDrop)), shadow);
        painter.restore();
    }
    const QColor* colour = element->getColor().getData();
    painter.fillPath(surface, colour ? *colour : QColor(Qt::white));
}

void CCDDocView::drawContent(QPainter& painter, const QRectF& dirty)
{
    CFTCDDocument* element = ftDocument();
    if (!m_Document || !element || !m_ftView)
        return;
    painter.save();
    const double s = convertToPoint(1.0f);
    painter.translate(m_DocOriginX, m_DocOriginY);
    painter.scale(s, s);
    // The dirty rectangle in design units: with the origin at 50 and scale 2, a left edge of 150
    // becomes 50 and a width of 200 becomes 100.
    const QRectF area((dirty.x() - m_DocOriginX) / s, (dirty.y() - m_DocOriginY) / s, dirty.width() / s,
        dirty.height() / s);
    element->setNSViewRect(NSMakeRect(area.x(), area.y(), area.width(), area.height()));
    setScale(s);

    const std::optional<QPainterPath> surface = surfacePath(s);
    if (surface) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        drawSurface(painter, *surface, s);
        painter.restore();
    }

    CDDDrawer* drawer = m_ftView->getDrawer();
    const CFTCDDocumentController* project = ftDocumentController();
    const bool margins = project && project->getShowMargins();
    const bool borders = project && project->getShowObjectBorders();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // With margins or borders shown, objects may run past the surface and are dimmed by the veil
    // instead of being cut off.
    if (surface && !margins && !borders)
        painter.setClipPath(*surface, Qt::IntersectClip);
    // The drawer keeps a bare pointer to a painter that lives for this paint, hence the reset to
    // null after each use.
    drawer->setPainter(&painter);
    m_ftView->Draw(area.x(), area.y(), area.width(), area.height());
    drawer->setPainter(nullptr);
    painter.restore();

    if (m_ftView->getOperMode() == omBand)
        drawSelectBox(painter, m_ftView->getNSSBRect(), s);

    if (surface) {
        // Odd-even counting fills what is covered once, the area outside the surface, and leaves
        // the surface, covered twice. A ring's hole is covered three times and so is veiled. Parts
        // of the surface beyond the area would count once, but Qt clips painting to the dirty
        // region.
        QPainterPath veil;
        veil.addRect(area);
        veil.addPath(*surface);
        veil.setFillRule(Qt::OddEvenFill);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(veil, kVeil);
        painter.restore();
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    drawer->setPainter(&painter);
    // Comes after the veil so that handles outside the surface keep their full strength.
    m_ftView->DrawSelection();
    drawer->setPainter(nullptr);
    painter.restore();

    drawFoldLines(painter, s);
    drawGuideLines(painter, s);

    if (mEditor) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        mEditor->draw(&painter, hasFocus());
        painter.restore();
    }
    painter.restore();
}

void CCDDocView::drawSelectBox(QPainter& painter, NSRect rect, double scale)
{
    const QRectF box(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    painter.save();
    painter.fillRect(box, m_selectColor);
    painter.setPen(QPen(Qt::white, 1.0 / scale));
    painter.drawRect(box);
    painter.restore();
}

void CCDDocView::drawFoldLines(QPainter& painter, double scale)
{
    const CFTCDDocument* element = ftDocument();
    if (!element)
        return;
    painter.save();
    painter.setPen(decorationPen(kFoldLine, scale));
    for (const _foldLineCoordinates& line : element->GetFoldLinesCoordinates())
        painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
    painter.restore();
}

void CCDDocView::drawGuideLines(QPainter& painter, double scale)
{
    CFTCDDocument* element = ftDocument();
    const CFTCDDocumentController* project = ftDocumentController();
    // Ring types get no guides at all, not even the inner circle.
    if (!element || !project || !project->getShowMargins() || ringOf(element->getDocumentType()))
        return;
    const double w = element->getDocumentSizeX();
    const double h = element->getDocumentSizeY();
    const double cx = w / 2;
    const double cy = h / 2;
    const auto format = CCDDesignElementFormat::designElementFormat(
        int(element->getDocumentType()), element->getLayoutID().getData());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(decorationPen(kGuide, scale));
    painter.setBrush(Qt::NoBrush);
    if (format && !format->isRectangular()) {
        // The margin is taken off each side: a size and outer diameter of 340 with a margin of 10
        // give a 320 box and radius 160. The two paths differ in one flag. A rectangular or
        // unknown format skips them.
        const double margin = element->getOuterMarginDiameter();
        const double radius = element->getOuterDiameter() / 2 - margin;
        painter.drawPath(CDDDrawer::PathJustArcWithCentre(cx, cy, w - 2 * margin, h - 2 * margin, radius, false, false));
        painter.drawPath(CDDDrawer::PathJustArcWithCentre(cx, cy, w - 2 * margin, h - 2 * margin, radius, true, false));
    }
    if (element->getInnerDiameter() > 0.001) {
        // Here the margin grows the circle outwards from the hole: 40 with a margin of 5 gives a
        // diameter of 50, placed 25 left of and above the centre.
        const double d = element->getInnerDiameter() + 2 * element->getInnerMarginDiameter();
        painter.drawPath(CDDDrawer::PathCircle(cx - d / 2, cy - d / 2, d, d, 0.0));
    }
    painter.restore();
}
