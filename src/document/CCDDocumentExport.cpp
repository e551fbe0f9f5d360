// The document's rendered forms: bitmaps, TIFF, JPEG and PDF of its design
// elements, the mirrored bitmap for disc labelling, and the export files.
#include "document/CCBitmapImageRep.h"
#include "document/CCDDocument.h"
#include "document/CCDExportOptions.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/PDFPageWriter.h"
#include "kernel/foundation/PrivateTempFolder.h"
#include "kernel/model/CCRenderingView.h"

#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/PageRenderer.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>

// These three names are matched against the type argument in dataRepresentationOfType and
// writeToFileOfType. A type that matches none of them, nor the document type, yields empty data.
const QString CCDDocument::pdfTypeName = QStringLiteral("NSPDFPboardType");
const QString CCDDocument::tiffTypeName = QStringLiteral("NSTIFFPboardType");
const QString CCDDocument::JPEGImageType = QStringLiteral("JPEGImage");

namespace {

const QString kWorkflowTempName = QStringLiteral("_PDFWorkflowTempDocument.pdf");
const char* const kNoWindow = "Window hasn't been created.";
const char* const kNoView = "Failed to init rendering view";

// The finiteness test matters because sizes and scales come from divisions and stored values; an
// infinite side would pass a plain comparison with zero.
bool positive(double v)
{
    return std::isfinite(v) && v > 0.0;
}

// The off-screen page holding the view can only be made for a page size the
// PDF writer accepts.
bool pageFits(double w, double h)
{
    return PDFPageWriter::acceptsPageSize(QSizeF(w, h));
}

// Writes the whole file or nothing: the previous file stays until the new
// one is complete.
bool writeAtomically(const QString& path, const QByteArray& data)
{
    // The renderers report failure as empty data, so this check turns a failed rendering into a
    // failed write and keeps the existing file from being replaced by an empty one.
    if (data.isEmpty())
        return false;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file beside the target. A short write counts as an error
    // too, since write returns the number of bytes taken, or -1.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        qWarning().noquote() << QStringLiteral("'%1' could not be written: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    // Only commit moves the new content to the target name, so its result decides whether the file
    // was saved.
    if (!file.commit()) {
        qWarning().noquote() << QStringLiteral("'%1' could not be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// What an export draws: the list alone, or the element's first page (its
// master page's lists under its background and foreground lists).
PageRenderer::Lists elementLists(const CFTCDDocument& element, const CCDDocument::ComponentList* list)
{
    // The other lists keep their defaults, so neither the background nor the master page is drawn
    // with a component list.
    if (list)
        return { .fore = list };
    return PageRenderer::pageLists(element, 0);
}

// The pointer leads into the optional itself, so that optional has to outlive the use of the
// pointer and must not be reassigned meanwhile.
const QPainterPath* pathOrNull(const std::optional<QPainterPath>& path)
{
    return path ? &*path : nullptr;
}

// The bounding box of the list's components.
NSRect listArea(const CCDDocument::ComponentList& list)
{
    // GetBoundForComponents fills in edges, not sizes. Edges 20, 30, 120, 80 become a rectangle at
    // (20, 30) that is 100 wide and 50 high.
    double l = 0, t = 0, r = 0, b = 0;
    CFTACoreDoc::GetBoundForComponents(&l, &t, &r, &b, list);
    return NSMakeRect(l, t, r - l, b - t);
}

// The bitmap of BitmapImageRepForComponents, drawn onto the given ground:
// white for the forms without alpha, so no second pass lays it over white.
std::unique_ptr<CCBitmapImageRep> renderedBitmap(const CCDDocument& document, const CCDDocument::ComponentList* list,
    int index, float bleed, bool cutMarks, int resolution, int colorModel, bool forExport,
    CCBitmapImageRep::Ground ground)
{
    CFTCDDocument* E = document.designByIndex(index);
    if (!E)
        return nullptr;
    const double b = bleed;
    const double W = E->getDocumentSizeX();
    const double H = E->getDocumentSizeY();
    // Lengths are in points, 72 to the inch, so 300 dpi gives a scale of about 4.167. A side of
    // 340 points without bleed then becomes floor(1416.67) = 1416 pixels.
    const double s = resolution / 72.0;
    // A component list is cropped to its own bounds, without bleed. A whole element gets the bleed
    // on all four sides: 340 points with a bleed of 10 make an area of 360.
    const NSRect area = list ? listArea(*list) : NSMakeRect(0, 0, W + 2 * b, H + 2 * b);
    const double x = area.origin.x, y = area.origin.y, w = area.size.width, h = area.size.height;
    // An empty list area, a page without size or a resolution of zero ends here, before an image
    // is asked for.
    if (!positive(w) || !positive(h) || !positive(s))
        return nullptr;
    QImage image = CCBitmapImageRep::newDrawingImage(std::floor(s * w), std::floor(s * h), ground);
    if (image.isNull())
        return nullptr;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // QPainter applies the later call first, so a point p lands at s·(p − origin). The corner of a
    // list area at (20, 30) comes to pixel (0, 0), and from here on all drawing is in points.
    painter.scale(s, s);
    painter.translate(-x, -y);
    if (!list)
        painter.translate(b, b);
    // An export is clipped to the surface outline grown by the bleed; a
    // whole element that is no export lies on white paper, bleed included.
    const NSRect surface = NSMakeRect(-b, -b, w, h);
    // The optional is declared outside the branch because draw receives a pointer to its content,
    // so it must still exist when the drawing runs.
    std::optional<QPainterPath> clip;
    if (forExport)
        clip = document.documentSurfacePathForRect(surface, E, b);
    else if (!list && ground == CCBitmapImageRep::Ground::Transparent)
        painter.fillRect(toQRectF(surface), Qt::white);
    if (CFTCDDocument* active = document.ftDocument())
        active->validateObjectsValue(false);
    PageRenderer::draw(&painter, elementLists(*E, list), NSMakeSize(W, H),
        { .deviceScale = s, .clip = pathOrNull(clip), .container = E });

    // The mark function takes the page without its bleed. For a whole element, w − 2b gives back
    // W: 360 − 20 = 340.
    if (cutMarks)
        CCRenderingView::drawCutMarks(&painter, w - 2 * b, h - 2 * b, b);
    // The painter is ended before the image is handed on, because an active painter still holds
    // the image as its target.
    painter.end();

    auto rep = CCBitmapImageRep::fromImage(image, colorModel);
    if (rep)
        rep->setSize(QSizeF(std::floor(W), std::floor(H)));
    return rep;
}

} // namespace

std::unique_ptr<CCBitmapImageRep> CCDDocument::BitmapImageRepForComponents(
    const ComponentList* list, int index, float bleed, bool cutMarks, int resolution, int colorModel, bool forExport)
{
    // CMYK has no alpha: its drawing starts on the white paper.
    const auto ground = colorModel == 1 ? CCBitmapImageRep::Ground::White : CCBitmapImageRep::Ground::Transparent;
    return renderedBitmap(*this, list, index, bleed, cutMarks, resolution, colorModel, forExport, ground);
}

// The ground follows from the colour model, as in the bitmap method: white for model 1,
// transparent otherwise. When no bitmap could be made the result is empty, which the file writers
// treat as failure.
QByteArray CCDDocument::TIFFDataForComponents(const ComponentList* list, int index, float bleed, bool cutMarks,
    int resolution, bool useCompression, int colorModel, bool forExport)
{
    const auto rep = BitmapImageRepForComponents(list, index, bleed, cutMarks, resolution, colorModel, forExport);
    return rep ? rep->TIFFRepresentation(useCompression) : QByteArray();
}

// The short form is uncompressed, uses colour model 0 and is no export, so a whole element is laid
// on white paper and is not clipped to the surface outline.
QByteArray CCDDocument::TIFFDataForComponents(
    const ComponentList* list, int index, float bleed, bool cutMarks, int resolution)
{
    return TIFFDataForComponents(list, index, bleed, cutMarks, resolution, false, 0, false);
}

QByteArray CCDDocument::JPEGDataForComponents(const ComponentList* list, int index, float bleed, bool cutMarks,
    int resolution, double compressionFactor, int colorModel, bool forExport)
{
    // JPEG has no alpha: the drawing starts on the white paper.
    const auto rep = renderedBitmap(
        *this, list, index, bleed, cutMarks, resolution, colorModel, forExport, CCBitmapImageRep::Ground::White);
    // The factor comes in tenths here, so 7.0 is passed on as a quality of 0.7.
    return rep ? rep->JPEGRepresentation(compressionFactor / 10.0) : QByteArray();
}

// Only the size of rect counts, not its origin: an area of that size is taken from the middle of
// the element. The result comes out flipped vertically.
std::unique_ptr<CCBitmapImageRep> CCDDocument::BMPDataForComponents(
    const ComponentList* list, int index, float bleed, bool, int resolution, NSRect rect)
{
    CFTCDDocument* E = designByIndex(index);
    if (!E)
        return nullptr;
    const double W = E->getDocumentSizeX();
    const double H = E->getDocumentSizeY();
    if (!positive(W) || !positive(H))
        return nullptr;
    const double rw = rect.size.width;
    const double rh = rect.size.height;
    // The margins are what the area leaves on each side. A 340 point page with a 300 point area
    // gives 20; an area of 360 gives −10, and the page then starts 10 points inside the image.
    const double cx = (W - rw) / 2.0;
    const double cy = (H - rh) / 2.0;
    const double s = resolution / 72.0;
    if (!positive(s) || !positive(rw) || !positive(rh))
        return nullptr;
    QImage image = CCBitmapImageRep::newDrawingImage(std::round(s * rw), std::round(s * rh));
    if (image.isNull())
        return nullptr;
    // Only a whole element is laid on white; a component list keeps the ground the new image came
    // with.
    if (!list)
        image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // (px, py) → (s·(px − cx), s·(H − py − cy)): mirrored top to bottom.
    painter.translate(0, s * (H - cy));
    // The negative y scale does the flip, and the translation before it brings the result back
    // into the image. With s = 1, H = 340 and cy = 20, the row at 20 lands at 300 and the row at
    // 320 lands at 0.
    painter.scale(s, -s);
    painter.translate(-cx, 0);
    // The element's own outline, wherever the centred area lies.
    const std::optional<QPainterPath> clip = documentSurfacePathForRect(NSMakeRect(0, 0, W, H), E, bleed);
    if (CFTCDDocument* active = ftDocument())
        active->validateObjectsValue(false);
    PageRenderer::draw(&painter, elementLists(*E, list), NSMakeSize(W, H),
        { .deviceScale = s, .clip = pathOrNull(clip), .container = E });
    painter.end();

    auto rep = CCBitmapImageRep::fromImage(image, 0);
    // The size is given in points, so the resolution shows only in the number of pixels.
    if (rep)
        rep->setSize(QSizeF(rw, rh));
    return rep;
}

// Sets up a view for PDF output and hands ownership to the caller. Null means that the index has
// no element, the area is empty or the page size is refused, and PDFDataForComponents turns that
// into empty data.
std::unique_ptr<CCRenderingView> CCDDocument::renderingViewForComponents(
    const ComponentList* list, int index, float bleed, bool cutMarks, bool forceHorizontral, int resolution,
    bool forExport)
{
    CFTCDDocument* E = designByIndex(index);
    if (!E)
        return nullptr;
    const double b = bleed;
    double x = 0, y = 0, w = 0, h = 0;
    if (list) {
        const NSRect area = listArea(*list);
        x = area.origin.x;
        y = area.origin.y;
        w = area.size.width;
        h = area.size.height;
    } else {
        w = E->getDocumentSizeX();
        h = E->getDocumentSizeY();
        // Only the page sides are exchanged: 200 × 300 becomes 300 × 200. The drawing itself is
        // not turned, as the rotate mode below stays 0. Component lists are not affected.
        if (forceHorizontral && h > w)
            std::swap(w, h);
        w += 2 * b;
        h += 2 * b;
    }
    if (!positive(w) || !positive(h))
        return nullptr;
    std::optional<QPainterPath> clip;
    if (forExport)
        clip = documentSurfacePathForRect(NSMakeRect(x - b, y - b, w, h), b);
    // The background flag is not passed on: the page gets no white ground.
    const PageRenderer::Lists lists = elementLists(*E, list);
    auto view = std::make_unique<CCRenderingView>(NSMakeRect(0, 0, w, h), lists.fore, lists.back,
        CCRenderingView::ListSettings { .markerSize = bleed,
            .clip = pathOrNull(clip),
            .cutLines = cutMarks,
            .rotateMode = 0,
            .fitAddressPanel = false,
            .FIMBarcodeDrawing = false,
            .withPrinting = true,
            .drawBackground = false,
            .imageResolution = float(resolution),
            .ftInterface = E,
            .drawGlyphsPath = false });
    // The view's constructor takes only the element's own two lists, so the master page's lists
    // have to follow separately or they would be missing from the page.
    view->setMasterComponents(lists.masterFore, lists.masterBack);
    // The frame starts at (0, 0) while the bounds start at the corner of the area, which moves
    // components lying anywhere on the page to the page's origin.
    view->setBounds(NSMakeRect(x, y, w, h));
    if (!pageFits(w, h)) {
        qWarning().noquote() << kNoWindow;
        return nullptr;
    }
    return view;
}

// The view exists only for this call; the PDF bytes are all that is left of it.
QByteArray CCDDocument::PDFDataForComponents(const ComponentList* list, int index, float bleed, bool cutMarks,
    bool forceHorizontral, bool, int resolution, bool forExport)
{
    const auto view = renderingViewForComponents(list, index, bleed, cutMarks, forceHorizontral, resolution, forExport);
    return view ? view->dataWithPDF() : QByteArray();
}

namespace {

// The rendering view of a whole element for a PDF of (W + 2b) × (H + 2b)
// of the active element; null (with the log line) when it cannot be made.
std::unique_ptr<CCRenderingView> documentView(const CCDDocument& document, CFTCDDocument* element, float bleed,
    bool cutMarks, bool convertTextToCurves, bool clipped)
{
    const CFTCDDocument* active = document.ftDocument();
    // Both are needed: the given element supplies the content, while the page size below is taken
    // from the active one.
    if (!element || !active) {
        qWarning().noquote() << kNoView;
        return nullptr;
    }
    const double b = bleed;
    const double w = active->getDocumentSizeX() + 2 * b;
    const double h = active->getDocumentSizeY() + 2 * b;
    std::optional<QPainterPath> clip;
    // The outline is asked for a rectangle that starts one bleed outside the element, so it covers
    // the bleed on all sides.
    if (clipped)
        clip = document.documentSurfacePathForRect(NSMakeRect(-b, -b, w, h), b);
    auto view = std::make_unique<CCRenderingView>(NSMakeRect(0, 0, w, h), element,
        CCRenderingView::DocumentSettings { .markerSize = bleed,
            .cutLines = cutMarks,
            .rotateMode = 0,
            .drawGlyphsPath = convertTextToCurves,
            .clip = pathOrNull(clip) });
    view->setBounds(NSMakeRect(0, 0, w, h));
    if (!pageFits(w, h)) {
        qWarning().noquote() << kNoWindow;
        return nullptr;
    }
    return view;
}

} // namespace

// Clipping to the surface follows the forExport argument here, whereas writePDFDataForDocument
// takes it from mExport.
QByteArray CCDDocument::PDFDataForDocument(
    CFTCDDocument* element, float bleed, bool cutMarks, bool convertTextToCurves, bool forExport)
{
    const auto view = documentView(*this, element, bleed, cutMarks, convertTextToCurves, forExport);
    return view ? view->dataWithPDF() : QByteArray();
}

bool CCDDocument::writePDFDataForDocument(
    CFTCDDocument* element, float bleed, bool cutMarks, bool convertTextToCurves, const QString& path)
{
    const auto view = documentView(*this, element, bleed, cutMarks, convertTextToCurves, mExport);
    if (!view)
        return false;
    // A file that could not be written is no success.
    return writeAtomically(path, view->dataWithPDF());
}

// Draws one of three generated patterns as a PDF. The caller learns through randomType which one
// it was, and may pass null.
QByteArray CCDDocument::createRandomImageWithSize(NSSize size, int* randomType)
{
    static int counter = 0;
    // The counter is shared by all documents and steps before use, so the calls give 1, 2, 0, 1
    // and so on.
    counter = (counter + 1) % 3;
    if (randomType)
        *randomType = counter;
    // A size of zero by zero asks for the active element's size. If just one side is zero, the
    // size is used as given.
    if (size.width == 0 && size.height == 0) {
        if (const CFTCDDocument* active = ftDocument())
            size = NSMakeSize(active->getDocumentSizeX(), active->getDocumentSizeY());
    }
    CCRenderingView view(NSMakeRect(0, 0, size.width, size.height), counter);
    return view.dataWithPDF();
}

// Renders the current element with the stored options for the type. mExport selects which options
// are read and whether the result is clipped, so it has to be set before the call.
QByteArray CCDDocument::dataRepresentationOfType(const QString& type)
{
    const CCDExportOptions options = CCDExportOptions::read(type, mExport);
    const float bleed = float(options.bleed());
    const int index = currentDesignElementIndex();
    if (type == tiffTypeName)
        return TIFFDataForComponents(nullptr, index, bleed, options.printCutMarks, options.resolution,
            options.useTIFFCompression, options.colorModel, mExport);
    if (type == pdfTypeName)
        return PDFDataForDocument(ftDocument(), bleed, options.printCutMarks, false, mExport);
    if (type == JPEGImageType)
        return JPEGDataForComponents(nullptr, index, bleed, options.printCutMarks, options.resolution,
            options.compressionFactor, options.colorModel, mExport);
    // The document type is the exception: it covers the whole document as a flat property list,
    // not only the current element.
    if (type == documentTypeName)
        return documentDataForComponents(nullptr);
    return {};
}

QString CCDDocument::pdfServicesPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("PDF Services"));
}

// PDF has its own path because a stored filter may pass the result on to a workflow. The other
// types are rendered in memory and written in one step.
bool CCDDocument::writeToFileOfType(const QString& path, const QString& type)
{
    if (path.isEmpty())
        return false;
    if (type != pdfTypeName) {
        // Written as a copy, so the open document keeps its name, its file type and its unsaved
        // state.
        if (type == documentTypeName)
            return writeToPath(path, true, nullptr);
        return writeAtomically(path, dataRepresentationOfType(type));
    }
    const CCDExportOptions options = CCDExportOptions::read(pdfTypeName, mExport);
    const float bleed = float(options.bleed());
    if (options.pdfFilterPath.isEmpty())
        return writePDFDataForDocument(ftDocument(), bleed, options.printCutMarks, false, path);

    // The file the user asked for is written first and always clipped. What follows prepares a
    // second PDF for the workflow, whose clipping depends on mExport.
    if (!writeAtomically(path, PDFDataForDocument(ftDocument(), bleed, options.printCutMarks, false, true)))
        return false;
    const QString tempFolder = CAEnvironment::tempPath();
    // The folder has to be usable before the PDF is placed in it, since the file has a fixed name
    // that each run replaces.
    if (!PrivateTempFolder::ensure(tempFolder)) {
        qWarning().noquote() << QStringLiteral("The temporary folder '%1' is not usable").arg(tempFolder);
        return false;
    }
    const QString tempFile = QDir(tempFolder).filePath(kWorkflowTempName);
    if (!writePDFDataForDocument(ftDocument(), bleed, options.printCutMarks, false, tempFile))
        return false;
    // The stored filter names one entry of the workflow folder, nothing
    // else.
    if (!isSinglePathComponent(options.pdfFilterPath)) {
        qWarning().noquote() << QStringLiteral("The PDF filter '%1' is no workflow of '%2'; it is not run")
                                    .arg(options.pdfFilterPath, pdfServicesPath());
        // This still counts as success, because the requested PDF already lies at path. A failing
        // workflow below is likewise only logged.
        return true;
    }
    const QString workflow = QDir(pdfServicesPath()).filePath(options.pdfFilterPath);
    if (!CAEnvironment::sharedEnvironment().processWorkflow(workflow, { tempFile }))
        qWarning().noquote() << QStringLiteral("The PDF workflow '%1' failed").arg(workflow);
    return true;
}

// Replaces the last suffix only: “disc.label.png” with “tiff” becomes “disc.label.tiff”, and
// “disc” becomes “disc.tiff”. The extra 1 removes the dot.
QString CCDDocument::exportFilePath(const QString& path, const QString& extension)
{
    const QString suffix = QFileInfo(path).suffix();
    const QString base = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    return base + QLatin1Char('.') + extension;
}

// Exports the current element without bleed or cut marks and with fixed settings, ignoring the
// stored export options. The file types are matched exactly, in lower case, and an unknown one
// fails before anything is drawn.
bool CCDDocument::exportDocumentToImageFile(const QString& path, const QString& fileType, int resolution)
{
    if (path.isEmpty())
        return false;
    const int index = currentDesignElementIndex();
    QByteArray data;
    QString extension;
    if (fileType == QLatin1String("tif") || fileType == QLatin1String("tiff")) {
        data = TIFFDataForComponents(nullptr, index, 0, false, resolution, false, 0, true);
        extension = QStringLiteral("tiff");
    } else if (fileType == QLatin1String("pdf")) {
        data = PDFDataForComponents(nullptr, index, 0, false, false, false, resolution, true);
        extension = QStringLiteral("pdf");
    } else if (fileType == QLatin1String("jpg")) {
        data = JPEGDataForComponents(nullptr, index, 0, false, resolution, 7.0, 0, true);
        extension = QStringLiteral("jpg");
    } else {
        return false;
    }
    if (data.isEmpty())
        return false;
    // The extension comes from the format and not from the given path, so “tif” also ends up as a
    // .tiff file.
    return writeAtomically(exportFilePath(path, extension), data);
}
