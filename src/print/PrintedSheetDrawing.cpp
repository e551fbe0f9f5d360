// The printed sheet's drawing: each container's image placed, turned,
// mirrored and clipped with the bleed, the calibration offset of the
// printer, cut lines and dotted marks, the grey copies of the disc-surface
// media, and the preview's outlines, highlights and frame.

#include "print/PrintedSheet.h"

#include "document/CCDDocument.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CCRenderingView.h"
#include "kernel/model/CFTCDDocument.h"
#include "print/PrintSheetQuestions.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace {

constexpr double kHighlightWidth = 2.5;
constexpr double kLabelOutlineWidth = 0.5;
const QColor kSheetFrameColour = QColor::fromRgbF(0.3f, 0.3f, 0.3f);
// The grey copies are drawn at this resolution when the element is drawn
// as vectors.
constexpr double kGreyCopyResolution = 150.0;

// A LightScribe label ring: inner and outer diameters and the smallest
// radius of its outer arcs, in points.
struct LightScribeRing {
    double inner;
    double outer;
    double minimumRadius;
};

// Each minimum radius here is half its outer diameter (73.0 and 36.5, 117.4 and 58.7), so
// lightScribeRing gets full circles from these values. A label type other than 26 or 27 is treated
// as the full label.
LightScribeRing lightScribeRingOf(int labelType)
{
    const auto mm = [](double v) { return double(float(v * kPointsPerMillimetreExact)); };
    switch (labelType) {
    case 26: // content label
        return { mm(50.1), mm(73.0), mm(36.5) };
    case 27: // title label
        return { mm(62.8), mm(73.0), mm(36.5) };
    default: // full label
        return { mm(47.6), mm(117.4), mm(58.7) };
    }
}

QColor highlightColour()
{
    return QGuiApplication::palette().color(QPalette::Highlight);
}

void strokeOutline(QPainter* painter, const std::optional<QPainterPath>& outline, const QPen& pen)
{
    if (!outline)
        return;
    painter->strokePath(*outline, pen);
}

} // namespace

QTransform PrintedSheet::turnTransform(const QRectF& r)
{
    // x' = 2·r.y + r.h − v, y' = u.
    return QTransform(0, 1, -1, 0, 2 * r.y() + r.height(), 0);
}

// Maps r onto itself with left and right exchanged. With r.x = -10 and a width of 220 the offset
// is 200, so u = -10 goes to 210 and u = 210 goes to -10.
QTransform PrintedSheet::mirrorTransform(const QRectF& r)
{
    return QTransform(-1, 0, 0, 1, 2 * r.x() + r.width(), 0);
}

// The rectangle is in the image's own orientation: for a turned element it still has to go through
// turnTransform. A 200 by 300 image for a 300 by 200 container gives (0, 0, 200, 300), and with a
// bleed of 10 it becomes (-10, -10, 220, 320).
QRectF PrintedSheet::imageRectForImage(QSizeF imageSize, QSizeF containerSize) const
{
    double iw = imageSize.width(), ih = imageSize.height();
    const double cw = containerSize.width(), ch = containerSize.height();
    double tw = cw, th = ch;
    const bool bothLandscape = ch < cw && ih < iw;
    const bool bothPortrait = cw < ch && iw < ih;
    // The box is exchanged only when one side is landscape and the other portrait. A square
    // container, or an image within one point of square, keeps the container's box, so rounding in
    // the image size cannot flip it.
    if (cw != ch && iw != ih && std::abs(iw - ih) > 1.0 && !bothLandscape && !bothPortrait)
        std::swap(tw, th);
    const double b = _bleed;
    // A picture already carries the bleed on every side.
    if (_bVectorPrinting && !previewMode()) {
        iw -= 2 * b;
        ih -= 2 * b;
    }
    QRectF r;
    // A difference of up to one point counts as an exact fit and takes the whole box, which avoids
    // a thin uncovered edge from rounding. Other sizes are fitted into the box and centred.
    if (std::abs(iw - tw) <= 1.0 && std::abs(ih - th) <= 1.0) {
        r = QRectF(0, 0, tw, th);
    } else {
        const FTSize fitted = FTFitReduceOnly({ iw, ih }, { tw, th });
        r = QRectF((tw - fitted.width) / 2, (th - fitted.height) / 2, fitted.width, fitted.height);
    }
    // The bleed is added after the fitting, so the artwork inside it keeps its position on the
    // label and only the surplus reaches over the edge.
    if (b > 0)
        r.adjust(-b, -b, b, b);
    return r;
}

// The preview and any screen painter get a zero offset. Otherwise the offset depends on both the
// printer and whether the layout prints directly onto discs.
QPointF PrintedSheet::calibrationOffset(const QPainter* painter) const
{
    if (previewMode() || PictureImage::drawsToScreen(painter))
        return {};
    return toQPointF(CAEnvironment::calibrationVectorForPrinter(mPrintInfo.printerName(), isDirectToDisc()));
}

// Gives the ring in the label's own coordinates, centred on the label. Without the full label
// format among the paper formats there is no ring, and drawImage then draws unclipped.
std::optional<QPainterPath> PrintedSheet::lightScribeRing(const CCDLabelFormat& label) const
{
    if (!CCDPaperFormats::getShared()->paperFormatByIdOrNil(lightScribeFullLabelID))
        return std::nullopt;
    const LightScribeRing ring = lightScribeRingOf(label.labelType());
    const double r = std::max(ring.outer / 2, ring.minimumRadius);
    // a is the angle at which a circle of radius r reaches half the outer diameter in height. When
    // r equals that half, a is 90 degrees and the two arcs are half circles. A larger r would give
    // a smaller a, and straight lines would join the arcs at top and bottom.
    const double a = std::asin(std::min(1.0, ring.outer / 2 / r)) * 180.0 / M_PI;
    const QPointF c(label.width() / 2.0, label.height() / 2.0);
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    QPainterPath path;
    path.arcMoveTo(box, -a);
    path.arcTo(box, -a, 2 * a);
    path.arcTo(box, 180 - a, 2 * a);
    path.closeSubpath();
    // The inner circle is a second subpath; the odd-even fill rule set in drawImage turns it into
    // a hole, so the middle of the disc stays unprinted.
    path.addEllipse(c, ring.inner / 2, ring.inner / 2);
    return path;
}

// A store that is already filled is returned as it is, without looking at the image passed in. The
// result refers to the store itself and is valid only as long as the store is neither replaced nor
// destroyed.
const QImage& PrintedSheet::greyCopy(const RenderedImage& image, QImage* store)
{
    if (!store->isNull())
        return *store;
    const QImage source = image.isVector ? image.view->bitmapImageRep(kGreyCopyResolution) : image.bitmap;
    // ARGB32 is not premultiplied, so the weights below work on the plain colours and the alpha
    // can be carried over unchanged. If the source already has this format the two images share
    // their pixels until scanLine detaches the copy, so the cached bitmap keeps its colours.
    QImage grey = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = line[x];
            // The weights add up to 1, so the result stays within 0 to 255. Pure red (255, 0, 0)
            // gives 76.245, rounded to 76.
            const int l = int(std::lround(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p)));
            line[x] = qRgba(l, l, l, qAlpha(p));
        }
    }
    *store = grey;
    return *store;
}

namespace {

// Draws the rendered image into the rectangle.
void drawRendered(QPainter* painter, const PrintedSheet::RenderedImage& image, const QRectF& target)
{
    if (!image.isVector) {
        painter->drawImage(target, image.bitmap);
        return;
    }
    // An empty size would make the scale below divide by zero.
    if (image.size.isEmpty())
        return;
    const NSRect bounds = image.view->bounds();
    painter->save();
    // Painter transforms apply to the drawing in reverse order: the view's bounds origin is first
    // moved to zero, then scaled to the target's size, then moved to the target's corner.
    painter->translate(target.topLeft());
    painter->scale(target.width() / image.size.width(), target.height() / image.size.height());
    painter->translate(-bounds.origin.x, -bounds.origin.y);
    // The platform's current colour at the start of a rendering.
    painter->setPen(Qt::black);
    painter->setBrush(Qt::black);
    image.view->drawRect(painter, bounds);
    painter->restore();
}

} // namespace

// Expects the painter at the container's origin and a container with both an element and a paper
// label. The two disc-surface media draw a grey copy, ignore the mirror choice and switch the
// marks off for drawContainer; LightScribe wins if both are selected.
void PrintedSheet::drawImage(QPainter* painter, const CCDPrintingDesignElementContainer& container,
    const RenderedImage& image, bool turned, bool mirror, bool* marksAllowed)
{
    const int e = container.designElementIndex();
    const CCDLabelFormat& L = *container.paperLabel();
    const double b = _bleed;
    const bool lightScribe = _printController && _printController->isLightScribeMediaSelected();
    const bool labelFlash = _printController && _printController->isLabelFlashMediaSelected();

    painter->save();
    std::optional<QPainterPath> clip;
    if (_singlePaper)
        clip = elementOutline(e, b, turned);
    else if (lightScribe)
        clip = lightScribeRing(L);
    else if (isDirectToDisc())
        clip = elementOutline(e, b, false);
    else
        clip = labelOutline(L, QRectF(0, 0, L.width(), L.height()), b);
    if (clip) {
        clip->setFillRule(Qt::OddEvenFill);
        // The clip is set before the turn and the mirror, so it is fixed in label coordinates.
        // That is why the plain-paper outline has to be asked for already turned.
        painter->setClipPath(*clip, Qt::IntersectClip);
    }

    const QSizeF containerSize = isDirectToDisc() ? elementSize(e) : QSizeF(L.width(), L.height());
    const QRectF r = imageRectForImage(image.size, containerSize);
    if (turned)
        painter->setTransform(turnTransform(r), true);

    if (lightScribe) {
        QRectF destination = r;
        const QRectF ls = toQRectF(_printController->lightScribeImageRect());
        const CFTCDDocument* E = element(e);
        // The medium's own rectangle replaces r only when it exceeds the label in some direction
        // and the element's type differs from the label's. With r 200 wide and the medium's
        // rectangle 300 wide, the left edge becomes -50. The ring clip still applies.
        if ((ls.width() > L.width() || ls.height() > L.height()) && E && int(E->getDocumentType()) != L.labelType())
            destination = QRectF((r.width() - ls.width()) / 2, (r.height() - ls.height()) / 2, ls.width(), ls.height());
        painter->drawImage(destination, greyCopy(image, &_lsImage));
        *marksAllowed = false;
    } else if (labelFlash) {
        painter->drawImage(toQRectF(_printController->labelFlashImageRect()), greyCopy(image, &_lfImage));
        *marksAllowed = false;
    } else {
        if (mirror)
            painter->setTransform(mirrorTransform(r), true);
        drawRendered(painter, image, r);
    }
    painter->restore();
}

// Runs after drawImage has restored the painter, so the image's clip and turn no longer apply. The
// cut lines lie outside the label and would be lost under that clip.
void PrintedSheet::drawMarks(QPainter* painter, const CCDPrintingDesignElementContainer& container, bool turned,
    bool cutLines, bool dottedMark) const
{
    const int e = container.designElementIndex();
    const CCDLabelFormat& L = *container.paperLabel();
    painter->save();
    if (cutLines) {
        const QSizeF size = isDirectToDisc() ? elementSize(e) : QSizeF(L.width(), L.height());
        const double W = size.width(), H = size.height(), g = cutLineGap, n = cutLineLength;
        QPen pen(Qt::black, cutLineWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        // Two lines for each corner, starting g away from it and running outward for n. None of
        // them touches the label, which keeps the marks off the cut piece.
        const QLineF lines[] = {
            { -g - n, 0, -g, 0 }, { 0, -g - n, 0, -g }, { W + g + n, 0, W + g, 0 }, { W, -g - n, W, -g },
            { -g - n, H, -g, H }, { 0, H + g + n, 0, H + g }, { W + g + n, H, W + g, H }, { W, H + g + n, W, H + g } };
        for (const QLineF& line : lines)
            painter->drawLine(line);
    }
    if (dottedMark) {
        QPen pen(Qt::black, dottedMarkWidth);
        // Flat caps keep each dash at its exact length; square caps would lengthen it by half the
        // pen width at both ends. At a width of 0.25 the pattern below is 4 widths on and 20 off.
        pen.setCapStyle(Qt::FlatCap);
        // Qt counts dashes in pen widths: 1 point on, 5 off.
        pen.setDashPattern({ 1.0 / dottedMarkWidth, 5.0 / dottedMarkWidth });
        std::optional<QPainterPath> outline;
        // The mark follows the outline at bleed 0, the edge to cut along, while the image was
        // clipped at the full bleed.
        if (_singlePaper)
            outline = elementOutline(e, 0.0, turned);
        else if (isDirectToDisc())
            outline = elementOutline(e, 0.0, false);
        else
            outline = labelOutline(L, QRectF(0, 0, L.width(), L.height()), 0.0);
        strokeOutline(painter, outline, pen);
    }
    painter->restore();
}

// An empty plain-paper container gets no outline. An empty label or disc shows the label's own
// shape, so the user can see where an element may be dropped.
void PrintedSheet::drawPreviewOutline(
    QPainter* painter, const CCDPrintingDesignElementContainer& container, int index, bool turned) const
{
    const int e = container.designElementIndex();
    const CCDLabelFormat& L = *container.paperLabel();
    std::optional<QPainterPath> outline;
    if (_singlePaper) {
        if (e != -1)
            outline = elementOutline(e, 0.0, turned);
    } else if (isDirectToDisc() && e != -1) {
        outline = elementOutline(e, 0.0, false);
    } else {
        outline = labelOutline(L, QRectF(0, 0, L.width(), L.height()), 0.0);
    }
    const bool highlighted = index == _hightlightDEIndex;
    const QPen pen(highlighted ? highlightColour() : QColor(Qt::black), highlighted ? kHighlightWidth : kLabelOutlineWidth);
    strokeOutline(painter, outline, pen);
}

void PrintedSheet::drawContainer(QPainter* painter, const CCDPrintingDesignElementContainer& container, int index,
    bool cutLines, bool dottedMark, bool mirror)
{
    const int e = container.designElementIndex();
    const CCDLabelFormat& L = *container.paperLabel();
    painter->save();
    if (isDirectToDisc()) {
        const QSizeF size = e != -1 ? elementSize(e) : QSizeF(L.width(), L.height());
        // A disc label's x and y are its centre, so the origin moves back by half the size drawn:
        // a centre at 300 with a size of 340 puts the left edge at 130. The size must match the
        // one the outlines use, the element's if there is one and otherwise the label's.
        painter->translate(L.x() - size.width() / 2, L.y() - size.height() / 2);
    } else {
        painter->translate(L.x(), L.y());
    }
    const bool turned = e != -1 && isTurned(container);
    if (const RenderedImage* image = e != -1 ? cachedImage(e) : nullptr) {
        bool marksAllowed = true;
        drawImage(painter, container, *image, turned, mirror, &marksAllowed);
        if (marksAllowed)
            drawMarks(painter, container, turned, cutLines, dottedMark);
    }
    // Drawn after the image so that the outline and highlight stay visible on top of it, and also
    // for a container that has no image.
    if (previewMode())
        drawPreviewOutline(painter, container, index, turned);
    painter->restore();
}

void PrintedSheet::draw(QPainter* painter)
{
    if (!painter)
        return;
    const bool preview = previewMode();
    if (preview)
        painter->fillRect(_printRect, Qt::white);
    else if (PictureImage::drawsToScreen(painter))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(calibrationOffset(painter));
    painter->setPen(Qt::black);
    const bool cutLines = preview ? _bDrawCutMarkers : mPrintInfo.cutLines();
    const bool dottedMark = preview ? _bDrawDotMarkers : mPrintInfo.dottedMark();
    const bool mirror = preview ? _bMirrorImage : mPrintInfo.mirrorImage();
    const int count = int(_designElementsMap.size());
    for (int i = 0; i < count; ++i) {
        // The index travels with the container, because drawPreviewOutline compares it with the
        // highlighted one; when container 0 stands in, its own highlight shows.
        int index = i;
        if (isDirectToDisc() && _designElementsMap[size_t(i)].designElementIndex() == -1) {
            // An empty tray shows its first disc in place of its last.
            if (i != count - 1)
                continue;
            index = 0;
        }
        drawContainer(painter, _designElementsMap[size_t(index)], index, cutLines, dottedMark, mirror);
    }
    painter->restore();
    // The frame comes last, over the labels, and after the restore, so it sits on the sheet's own
    // rectangle.
    if (preview) {
        const QPen frame = _bHightPrintRect ? QPen(highlightColour(), kHighlightWidth) : QPen(kSheetFrameColour, 1.0);
        painter->save();
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(_printRect);
        painter->restore();
    }
}
