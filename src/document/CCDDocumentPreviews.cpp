// Small pictures of design elements: the previews stored in packages, the
// thumbnails of documents in lists, the cells of the print sheet.
#include "document/CCBitmapImageRep.h"
#include "document/CCDDocument.h"
#include "document/CCDDocumentPackageReader.h"
#include "formats/CCDDesignElementFormat.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FileHelpers.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/PageRenderer.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

// Handed to the page renderer as the device scale of the framed previews, about 0.278. It stays
// the same whatever the frame, while the painter's own scale follows the frame.
constexpr double kPreviewDeviceScale = 20.0 / 72.0;

// The outlines of the LightScribe label areas (kinds 25, 26, 27): width C,
// least ring radius m, hole diameter d, in points.
struct RingOutline {
    // Rounded to whole pixels by ringPath() before it is used.
    double C;
    // A lower bound: rounding C down must not make the ring's radius smaller than this.
    double m;
    double d;
};

// Null means "not a ring": the caller then takes the outline from the element's format. The
// outlines are static, so the pointer stays valid.
const RingOutline* ringOutline(int type)
{
    static const RingOutline full { 332.7874, 166.3937, 134.92914 };
    static const RingOutline content { 206.92914, 103.46457, 142.01575 };
    static const RingOutline title { 206.92914, 103.46457, 178.01575 };
    switch (type) {
    case dtLightScribeFull:
        return &full;
    case dtLightScribeContent:
        return &content;
    case dtLightScribeTitle:
        return &title;
    default:
        return nullptr;
    }
}

// The images drawn or loaded for packages, by package path and element
// index; kept for the run.
QHash<QString, QImage>& namedImages()
{
    // A static inside the function, so it is built at the first use and shared by the drawn
    // elements and the stored previews.
    static QHash<QString, QImage> images;
    return images;
}

// The index is the position in the project or in the stored list, not among the images kept, so an
// entry that is skipped does not shift the names of those after it.
QString cacheName(const QString& path, int index)
{
    return path + QString::number(index);
}

QColor backgroundColour(const CFTCDDocument* element)
{
    // An element whose colour holds no data counts as white.
    const QColor* colour = element->getColor().getData();
    return colour ? *colour : QColor(Qt::white);
}

// An arc about the centre from a0 to a1 degrees, counter-clockwise in the
// drawing's own axes, joined to the current point by a segment.
void appendRingArc(QPainterPath& path, QPointF centre, double radius, double a0, double a1)
{
    // Starts at the same point as arcTo() below, so that call adds no segment of its own. At a0 =
    // 90 the start is (x, y + radius).
    const double rad = a0 * std::numbers::pi / 180.0;
    const QPointF start(centre.x() + radius * std::cos(rad), centre.y() + radius * std::sin(rad));
    if (path.elementCount() == 0)
        path.moveTo(start);
    else
        path.lineTo(start);
    // Qt counts angles the other way round with y pointing down, hence both signs are turned: 90
    // degrees here is -90 there, which is again (x, y + radius).
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), -a0, -(a1 - a0));
}

// The outline is a right and a left arc joined by two level segments, plus the hole. The arcs end
// at half the rounded width above and below the centre, so the ring is flattened there when the
// radius is larger than that half, and is a full circle otherwise.
QPainterPath ringPath(const RingOutline& ring, double W, double H, double s)
{
    // Rounds the width to whole pixels at the scale s. With C = 206.92914 and s = 0.5 it is 103
    // pixels, so c = 206; half of it, 103, is less than m, so R = 103.46457 and a is about 84.6
    // degrees. At s = 1, c = 207, R = 103.5 and a = 90.
    const double c = std::floor(s * ring.C + 0.5) / s;
    const double R = std::max(c / 2.0, ring.m);
    const double a = std::asin(std::min(1.0, (c / 2.0) / R)) * 180.0 / std::numbers::pi;
    const QPointF centre(W / 2.0, H / 2.0);
    QPainterPath path;
    appendRingArc(path, centre, R, -a, a);
    appendRingArc(path, centre, R, 180.0 - a, 180.0 + a);
    path.closeSubpath();
    // The hole is a second closed figure in the same path; it stays empty under the odd-even fill
    // rule.
    path.addEllipse(centre, ring.d / 2.0, ring.d / 2.0);
    path.closeSubpath();
    return path;
}

// Takes a number stored as text too; text that is no whole number gives 0.
qint64 integerValue(const ArchiveValue& value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// The dictionary must not be null. A missing key gives an empty value and is not added to the
// dictionary.
ArchiveValue valueForKey(const ArchiveDictionaryRef& d, const char* key)
{
    const auto it = d->find(QString::fromLatin1(key));
    return it == d->end() ? ArchiveValue() : it->second;
}

} // namespace

// Draws page list 0 of the element in points, with the painter scaled by s; a pen width divided by
// s is therefore a width in pixels. For a collage the background, the clip, the outline's stroke
// and the fold lines are left out. Bad sizes or a failed allocation give a null image.
QImage CCDDocument::renderPreviewImage(CFTCDDocument* element, double resolution, bool forCollage)
{
    if (!element || !(resolution > 0))
        return {};
    const double W = element->getDocumentSizeX();
    const double H = element->getDocumentSizeY();
    // Written as !(W > 0) so that a NaN is refused as well, as every comparison with it is false.
    if (!(W > 0) || !(H > 0) || !std::isfinite(W) || !std::isfinite(H))
        return {};
    double s = resolution / 72.0;
    // Lowers the scale until the longer side just fits the limit; both sides shrink by the same
    // factor, so the proportions stay.
    if (std::max(W, H) * s > maximumPreviewSide)
        s = maximumPreviewSide / std::max(W, H);
    QImage image = CCBitmapImageRep::newDrawingImage(std::round(W * s), std::round(H * s));
    if (image.isNull())
        return {};

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(s, s);
    const int type = int(element->getDocumentType());
    const RingOutline* ring = ringOutline(type);
    const NSRect whole = NSMakeRect(0, 0, W, H);

    std::optional<QPainterPath> outline;
    if (!ring)
        outline = documentSurfacePathForRect(whole, element, 0);
    // Painted before the clip below is set, which would cut the disc to the label area. It is
    // drawn for a collage too.
    if (type == dtLightScribeContent || type == dtLightScribeTitle) {
        // The grey disc of the whole surface under the label area.
        if (std::optional<QPainterPath> surface = documentSurfacePathForRect(whole, element, 0)) {
            painter.save();
            surface->setFillRule(Qt::OddEvenFill);
            const QColor grey = QColor::fromRgbF(0.2f, 0.2f, 0.2f, 0.7f);
            painter.fillPath(*surface, grey);
            painter.strokePath(*surface, QPen(grey, 1.0));
            painter.restore();
        }
    }
    // The ring needs the final s, as its width is rounded to that pixel grid.
    if (ring)
        outline = ringPath(*ring, W, H, s);
    if (outline)
        outline->setFillRule(Qt::OddEvenFill);

    if (outline && !forCollage) {
        painter.fillPath(*outline, backgroundColour(element));
        // The clip stays on for the rest of the drawing, the outline's stroke and the fold lines
        // included.
        painter.setClipPath(*outline, Qt::IntersectClip);
    }
    PageRenderer::draw(
        &painter, PageRenderer::pageLists(*element, 0), NSMakeSize(W, H), { .deviceScale = s, .container = element });
    if (outline && !forCollage) {
        QPen pen(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.9f));
        // Two pixels wide, of which the clip leaves the inner one. At s = 2 that is a pen of 1
        // point.
        pen.setWidthF(2.0 / s);
        painter.strokePath(*outline, pen);
    }
    if (!forCollage) {
        QPen pen(QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.5f));
        pen.setWidthF(1.0 / s);
        pen.setCapStyle(Qt::FlatCap);
        // Dash lengths are counted in line widths: 6/s and 4/s points.
        pen.setDashPattern({ 6.0, 4.0 });
        pen.setDashOffset(0);
        for (const _foldLineCoordinates& line : element->GetFoldLinesCoordinates()) {
            QPainterPath fold(QPointF(line.x1, line.y1));
            fold.lineTo(line.x2, line.y2);
            fold.closeSubpath();
            painter.strokePath(fold, pen);
        }
    }
    // Ended by hand, as the image must not leave the function while a painter is active on it.
    painter.end();
    return image;
}

// Fits the element into an image of the frame's size and centres it there. The outline is scaled
// to pixels first, so the shadow and the background are painted in pixels and the page in points.
QImage CCDDocument::createPreviewImageWithftDocument(CFTCDDocument* element, NSSize frameSize)
{
    const double fw = frameSize.width;
    const double fh = frameSize.height;
    if (!element)
        return {};
    const double W = element->getDocumentSizeX();
    const double H = element->getDocumentSizeY();
    if (!(W > 0 && H > 0))
        return {};
    const double s = CCDDesignElementFormat::previewScale(W, H, QSizeF(fw, fh));

    QImage image = CCBitmapImageRep::newDrawingImage(std::round(fw), std::round(fh));
    if (image.isNull())
        return {};
    const std::optional<QPainterPath> surface = documentSurfacePathForRect(NSMakeRect(0, 0, W, H), element, 0);
    QPainterPath outline;
    if (surface)
        outline = QTransform::fromScale(s, s).map(*surface);
    outline.setFillRule(Qt::OddEvenFill);
    const QRectF bounds = outline.boundingRect();
    // Shares out the room left over in the frame: an outline of 80 x 60 in a frame of 100 x 100
    // moves by 10 and 20.
    const QPointF shift((fw - bounds.width()) / 2.0, (fh - bounds.height()) / 2.0);

    // The formats' soft shadow under the outline filled with the element's
    // background colour.
    if (surface)
        CCDDesignElementFormat::paintPreviewShadow(image, outline.translated(shift));
    // Opened only after the shadow is in the image: Qt allows one active painter per image, and
    // the background has to cover the shadow.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(shift);
    if (surface) {
        painter.fillPath(outline, backgroundColour(element));
        painter.setClipPath(outline, Qt::IntersectClip);
    }
    // Comes after the fill and the clip, whose outline is already scaled; before them, the scale
    // would apply twice.
    painter.scale(s, s);
    PageRenderer::draw(&painter, PageRenderer::pageLists(*element, 0), NSMakeSize(W, H),
        { .deviceScale = kPreviewDeviceScale, .container = element });
    painter.end();
    return image;
}

namespace {

// The elements of the stored archive drawn at the resolution, cached for
// the run by the path (unless for the assistant).
QList<CCDDocument::PreviewEntry> drawnElements(const CCDDocumentPackageReader& reader, const ArchiveDictionaryRef& root,
    double resolution, bool drawFrame, int* index, bool fromAssistant)
{
    const QString& path = reader.path();
    // Only files that passed the checks are read by the pictures.
    reader.checkPictureReferences(root);
    CFTCDDocumentController project;
    project.setCurrentIndex(0);
    project.setShowMargins(true);
    project.setShowObjectBorders(true);
    CDDArchive archive(false, ptOrdinary);
    archive.Attach(root);
    archive.SetArchivePath(CDDString(path));
    // A failure is logged only; the elements that were read are still drawn.
    if (!project.Serialize(archive))
        qWarning().noquote() << QStringLiteral("Some design elements of '%1' could not be read").arg(path);
    if (index)
        *index = int(integerValue(valueForKey(root, "Current Page Number")));
    archive.Dettach();

    QList<CCDDocument::PreviewEntry> entries;
    for (int i = 0; i < project.getDocumentsCount(); ++i) {
        auto* element = dynamic_cast<CFTCDDocument*>(project.getDocument(i));
        if (!element)
            continue;
        // Comes before the drawing, which takes the image's size from the element. The number
        // passed counts from 1.
        CCDDocument::boundStoredElementSize(element, i + 1);
        const QString name = cacheName(path, i);
        QImage image;
        if (!fromAssistant)
            image = namedImages().value(name);
        // The project is read even when all images are cached, as the number of elements and their
        // types come from it.
        if (image.isNull()) {
            image = CCDDocument::createImageWithftDocument(element, resolution, drawFrame);
            if (!fromAssistant && !image.isNull())
                namedImages().insert(name, image);
        }
        // An element that could not be drawn is left out and not cached, so the next call tries it
        // again.
        if (!image.isNull())
            entries.append({ image, int(element->getDocumentType()) });
    }
    return entries;
}

// The previews a package stores, as its "Document Preview" list names
// them; empty when it has none.
QList<CCDDocument::PreviewEntry> storedPreviews(
    const CCDDocumentPackageReader& reader, const ArchiveDictionaryRef& root, bool fromAssistant)
{
    QList<CCDDocument::PreviewEntry> entries;
    const ArchiveValue list = valueForKey(root, "Document Preview");
    if (!list.isArray())
        return entries;
    int position = 0;
    for (const ArchiveValue& value : *list.toArray()) {
        // Counted for every value of the list, also for those skipped below.
        const int here = position++;
        if (!value.isDictionary())
            continue;
        const ArchiveDictionaryRef descriptor = value.toDictionary();
        const QString name = cacheName(reader.path(), here);
        QImage image;
        if (!fromAssistant)
            image = namedImages().value(name);
        if (image.isNull()) {
            image = reader.readPreview(valueForKey(descriptor, "Document Preview Path").toString());
            // One unreadable preview drops only its own entry. When none can be read the list is
            // empty, and documentPreviewWithPath() draws the elements instead.
            if (image.isNull())
                continue;
            if (!fromAssistant)
                namedImages().insert(name, image);
        }
        entries.append({ image, int(integerValue(valueForKey(descriptor, "Document Type"))) });
    }
    return entries;
}

} // namespace

// Goes straight to the elements, without looking at the package's "Document Preview" list. The
// index is left untouched when the root cannot be read.
QList<CCDDocument::PreviewEntry> CCDDocument::imageArrayWithPath(
    const QString& path, double resolution, bool drawFrame, int* index, bool fromAssistant)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    const CCDDocumentPackageReader reader(path);
    const ArchiveDictionaryRef root = reader.readDocumentRoot();
    if (!root)
        return {};
    return drawnElements(reader, root, resolution, drawFrame, index, fromAssistant);
}

// Prefers the previews stored in a package and draws the elements when there are none or the file
// is no package. The frame setting matters only for drawn images; stored ones are taken as they
// are.
QList<CCDDocument::PreviewEntry> CCDDocument::documentPreviewWithPath(
    const QString& path, bool drawFrame, int* index, bool fromAssistant)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    const CCDDocumentPackageReader reader(path);
    const ArchiveDictionaryRef root = reader.readDocumentRoot();
    if (!root)
        return {};
    if (reader.isPackage()) {
        const QList<PreviewEntry> entries = storedPreviews(reader, root, fromAssistant);
        if (!entries.isEmpty()) {
            if (index)
                *index = int(integerValue(valueForKey(root, "Current Page Number")));
            return entries;
        }
    }
    // 72 dpi makes one pixel of each point.
    return drawnElements(reader, root, 72.0, drawFrame, index, fromAssistant);
}
