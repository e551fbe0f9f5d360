// Copy, cut, paste and duplicate on the canvas. Components travel as the
// program's own archive data with a PDF and a TIFF of them beside it;
// repeated pastes into one element are 10 points apart.
#include "canvas/CCDDocView.h"

#include "canvas/CCDDocScrollView.h"
#include "document/CCBitmapImageRep.h"
#include "document/CCDDocument.h"
#include "document/CCDDocumentPackageReader.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/view/CFTCDView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {

// Offset of one paste or duplicate from the last (points).
constexpr unsigned kPasteStep = 10;
// Resolutions of the copy's PDF (an extended text's own) and TIFF.
constexpr int kCopyPDFResolution = 600;
constexpr int kCopyTextPDFResolution = 150;
constexpr int kCopyTIFFResolution = 150;

// One extended text in the list is enough to bring the PDF of the whole copy down from 600 to 150.
// An empty list gives false.
bool hasExtendedText(const CCDDocView::ComponentList& list)
{
    return std::any_of(list.begin(), list.end(), [](const CFTComponent* c) { return c->getClassID() == ciExtendedText; });
}

} // namespace

// Renders the components through the document, then restates the bitmap's size in points before
// encoding it. The result is empty without a document or when no bitmap could be made.
QByteArray CCDDocView::tiffDataForComponents(ComponentList components, int resolution) const
{
    if (!m_Document)
        return {};
    // The bitmap's size in points is its own, so that its resolution reads
    // as asked (the document's TIFF of a list has the element's size).
    auto bitmap = m_Document->BitmapImageRepForComponents(
        &components, currentDesignElementIndex(), 0, false, resolution, 0, false);
    if (!bitmap)
        return {};
    // One pixel covers 72 / resolution points: at 150 that is 0.48, so a bitmap 600 pixels wide
    // gets a width of 288 points.
    const double points = 72.0 / resolution;
    bitmap->setSize(QSizeF(bitmap->pixelsWide() * points, bitmap->pixelsHigh() * points));
    return bitmap->TIFFRepresentation(false);
}

// Each function stands in for the system clipboard in its own direction; an empty one leaves that
// direction to QClipboard. The writer takes ownership of the data it is given, while what the
// reader returns is only borrowed by paste.
void CCDDocView::setClipboardMimeProvider(
    std::function<const QMimeData*()> reader, std::function<void(QMimeData*)> writer)
{
    mClipboardReader = std::move(reader);
    mClipboardWriter = std::move(writer);
}

// An empty list gives null rather than empty data, which lets copy leave the clipboard and the
// paste offsets as they were.
std::unique_ptr<QMimeData> CCDDocView::copyDataForComponents(ComponentList components) const
{
    if (!m_Document || components.empty())
        return nullptr;
    const int index = currentDesignElementIndex();
    auto data = std::make_unique<QMimeData>();
    data->setData(productDocumentMimeType, m_Document->documentDataForComponents(&components));
    const int pdfResolution = hasExtendedText(components) ? kCopyTextPDFResolution : kCopyPDFResolution;
    data->setData(pdfMimeType, m_Document->PDFDataForComponents(&components, index, 0, false, false, false, pdfResolution, false));
    data->setData(tiffMimeType, tiffDataForComponents(components, kCopyTIFFResolution));
    return data;
}

void CCDDocView::copy(QObject*)
{
    if (!m_ftView)
        return;
    std::unique_ptr<QMimeData> data = copyDataForComponents(m_ftView->getSelComponentsWithDocZOrder());
    if (!data)
        return;
    if (mClipboardWriter)
        mClipboardWriter(data.release());
    else
        QGuiApplication::clipboard()->setMimeData(data.release());
    // Offsets count from the latest copy. Pastes into the source element land 10, 20, then 30
    // points away; another element has no entry yet, so its first paste starts at 0.
    m_pasteDelta.clear();
    m_pasteDelta[ftDocument()] = kPasteStep;
}

void CCDDocView::cut(QObject* sender)
{
    if (!m_ftView || m_ftView->getSelection().empty())
        return;
    copy(sender);
    deleteSelection(sender);
    // Has to come after copy, which set this to 10: with the originals gone, the first paste may
    // take their exact place.
    m_pasteDelta[ftDocument()] = 0;
    setActionName("CUT_OBJECT");
}

// Finds the middle of the visible scroll area in design coordinates, so that new content appears
// where the user is looking. Without a scroll view the centre of the design serves.
QPointF CCDDocView::pastePoint() const
{
    CCDDocScrollView* scroll = scrollView();
    if (!scroll)
        return designCentrePoint();
    const QPointF inScroll(scroll->width() / 2.0 + 1, scroll->height() / 2.0);
    // mapFrom requires the scroll view to be an ancestor of this widget.
    return designPointFromCanvas(QPointF(mapFrom(scroll, inScroll.toPoint())));
}

bool CCDDocView::pasteOwnData(const QMimeData* data)
{
    const QString type = data->hasFormat(productDocumentMimeType) ? productDocumentMimeType : tessalineDocumentMimeType;
    CFTCDDocument* element = ftDocument();
    const unsigned d = m_pasteDelta.count(element) ? m_pasteDelta[element] : 0;
    const bool ok = makeNewObjectsWithData(data->data(type), QPointF(d, d));
    // The step is counted whether or not objects could be made from the data.
    m_pasteDelta[element] = d + kPasteStep;
    return ok;
}

void CCDDocView::paste(QObject*)
{
    if (!m_ftView)
        return;
    const QMimeData* data = mClipboardReader ? mClipboardReader() : QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    const QPointF point = pastePoint();
    const bool own = data->hasFormat(productDocumentMimeType) || data->hasFormat(tessalineDocumentMimeType);
    // The program's own data wins over URLs, and both win over text, so a copy made here comes
    // back as components and not as a picture.
    if (own || data->hasUrls()) {
        bool ok = true;
        if (own) {
            ok = pasteOwnData(data);
        } else {
            const QList<QUrl> urls = data->urls();
            const bool files = std::all_of(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); });
            if (files) {
                for (const QUrl& url : urls)
                    ok = makeNewImageFromContentsOfFile(url.toLocalFile(), point);
            } else if (!urls.isEmpty()) {
                // A list that isn't purely local files is reduced to its first URL, and
                // makeNewImageFromURL accepts that one only if it is local.
                ok = makeNewImageFromURL(urls.front(), point);
            }
        }
        setActionName("PASTE_OBJECT");
        if (ok)
            return;
    } else if (data->hasFormat(rtfdMimeType) || data->hasFormat(rtfMimeType) || data->hasFormat(plainTextMimeType)) {
        makeNewTextFromPasteboard(data, point);
        setActionName("PASTE_OBJECT");
        return;
    }
    // Also reached when own data or URLs gave no object, so that a picture format lying beside
    // them can still be used.
    makeNewImageFromPasteboard(data, point, nullptr, nullptr, false);
}

void CCDDocView::pasteAsPlainText(QObject* sender)
{
    paste(sender);
}

void CCDDocView::duplicate(QObject*)
{
    if (!m_ftView || !m_Document)
        return;
    ComponentList selection = m_ftView->getSelComponentsWithDocZOrder();
    if (selection.empty())
        return;
    // The copies come from writing the selection to archive data and reading it back, which leaves
    // the clipboard and m_pasteDelta alone.
    const ArchiveDictionaryRef root
        = CCDDocumentPackageReader::documentRootFromData(m_Document->documentDataForComponents(&selection));
    if (!root)
        return;
    CDDArchive archive(false, ptOrdinary);
    archive.Attach(root);
    ComponentList copies;
    CFTACoreDoc::SerializeComponents(archive, copies, true);
    archive.Dettach();
    m_ftView->deselectAll();
    setActionName("DUPLICATE_OBJECT");
    for (CFTComponent* c : copies) {
        const bool linked = c->getClassID() == ciExtendedText;
        if (linked)
            c->selectAll();
        c->Move(kPasteStep, kPasteStep, m_ftView.get());
        if (linked)
            c->deselectAll();
        insertObject(c);
    }
    selectionChanged();
    update();
}
