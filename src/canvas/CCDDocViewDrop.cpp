// The canvas as a drag destination: the operation a drag offers over the
// canvas with the object it marks as target, what a drop creates, restyles
// or replaces, and the two whole-design replacements a drop or a catalog
// click starts: a new background and a collage.
#include "canvas/CCDDocView.h"

#include "canvas/CCDCollageAlertController.h"
#include "canvas/SenderValues.h"
#include "document/CCDDocumentPackageReader.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/foundation/KeyedArchiveCodecs.h"
#include "kernel/model/CFTACircleText.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/view/CFTCDView.h"
#include "platform/UndoScope.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

namespace {

bool hasImageData(const QMimeData* data)
{
    if (data->hasImage() || data->hasFormat(CCDDocView::tiffMimeType) || data->hasFormat(CCDDocView::pdfMimeType)
        || data->hasFormat(CCDDocView::namedImageMimeType))
        return true;
    for (const QString& format : data->formats())
        if (format.startsWith(QLatin1String("image/")))
            return true;
    return false;
}

// One remote address among the URLs makes the answer false. The empty test is needed because
// all_of holds for an empty list.
bool hasFileNames(const QMimeData* data)
{
    if (!data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); });
}

bool hasOwnComponents(const QMimeData* data)
{
    return data->hasFormat(CCDDocView::productDocumentMimeType) || data->hasFormat(CCDDocView::tessalineDocumentMimeType);
}

// The product format wins when both are present. Callers check hasOwnComponents first; with
// neither format the result would be an empty array.
QByteArray ownComponents(const QMimeData* data)
{
    return data->data(data->hasFormat(CCDDocView::productDocumentMimeType) ? CCDDocView::productDocumentMimeType
                                                                           : CCDDocView::tessalineDocumentMimeType);
}

// The components of a component archive, new and unowned.
CCDDocView::ComponentList loadComponents(const QByteArray& bytes)
{
    // The list stays empty when the bytes hold no readable root. Whoever receives it must delete
    // the objects, which deleteAll does.
    CCDDocView::ComponentList list;
    const ArchiveDictionaryRef root = CCDDocumentPackageReader::documentRootFromData(bytes);
    if (!root)
        return list;
    CDDArchive archive(false, ptOrdinary);
    archive.Attach(root);
    CFTACoreDoc::SerializeComponents(archive, list, true);
    archive.Dettach();
    return list;
}

void deleteAll(CCDDocView::ComponentList& list)
{
    for (CFTComponent* c : list)
        delete c;
    list.clear();
}

} // namespace

// ---- Targets ------------------------------------------------------------------------

void CCDDocView::markDropTarget(CFTComponent* c)
{
    // Keeps at most one object marked, and null clears the mark. Returning early for an unchanged
    // target spares a redraw on each move event.
    if (c == _pObjectEnteredIn)
        return;
    if (_pObjectEnteredIn) {
        _pObjectEnteredIn->MarkAsDropDestination(false);
        invalidateObject(_pObjectEnteredIn);
    }
    _pObjectEnteredIn = c;
    if (c) {
        c->MarkAsDropDestination(true);
        invalidateObject(c);
    }
}

// Passes true as the last argument of TestObject where currentComponentAt passes false; otherwise
// the two are alike. An object that is hit but fails the test gives null, with no search for
// another one at that point.
CFTComponent* CCDDocView::selectedComponentAt(QPointF point, bool (CFTComponent::*test)() const)
{
    if (!m_ftView)
        return nullptr;
    bool selected = false;
    CFTComponent* c = m_ftView->TestObject(point.x(), point.y(), selected, true);
    return c && (c->*test)() ? c : nullptr;
}

CFTComponent* CCDDocView::currentComponentAt(QPointF point, bool (CFTComponent::*test)() const)
{
    if (!m_ftView)
        return nullptr;
    bool selected = false;
    CFTComponent* c = m_ftView->TestObject(point.x(), point.y(), selected, false);
    return c && (c->*test)() ? c : nullptr;
}

// ---- Operation offered --------------------------------------------------------------

Qt::DropAction CCDDocView::dragOperationForDraggingInfo(const QMimeData* data, QPointF point)
{
    if (!data || !m_ftView)
        return Qt::IgnoreAction;
    bool imageStep = false;
    // The order of these tests decides when a drag carries several formats. Move is offered where
    // the data goes into an existing object, which is then marked as target, and Copy mostly where
    // something new is made.
    if (data->hasFormat(vCardMimeType))
        return Qt::CopyAction;
    if (data->hasColor()) {
        // A colour needs an object under the pointer that can take it. Elsewhere the drag falls
        // through to the image and text tests below, as its other formats may still be usable.
        if (selectedComponentAt(point, &CFTComponent::canSetText) || selectedComponentAt(point, &CFTComponent::canFill)
            || selectedComponentAt(point, &CFTComponent::canSetImage))
            return Qt::CopyAction;
        imageStep = true;
    } else if (data->hasFormat(attributedTextMimeType)) {
        if (CFTComponent* target = currentComponentAt(point, &CFTComponent::canSetText)) {
            markDropTarget(target);
            return Qt::MoveAction;
        }
        // Off a text object the old mark is cleared, and the remaining formats are tried.
        markDropTarget(nullptr);
        imageStep = true;
    } else if (hasFileNames(data)) {
        return Qt::CopyAction;
    } else if (data->hasFormat(rtfMimeType)) {
        imageStep = true;
    }
    (void)imageStep;
    if (hasImageData(data)) {
        // Over an object that can hold an image the picture would go into it; anywhere else it
        // would become a new object, so nothing stays marked.
        if (CFTComponent* target = selectedComponentAt(point, &CFTComponent::canSetImage)) {
            markDropTarget(target);
            return Qt::MoveAction;
        }
        markDropTarget(nullptr);
        return Qt::CopyAction;
    }
    if (data->hasFormat(plainTextMimeType) || data->hasFormat(rtfMimeType) || data->hasFormat(rtfdMimeType) || hasOwnComponents(data))
        return Qt::CopyAction;
    if (data->hasFormat(dataReferenceMimeType))
        return Qt::LinkAction;
    if (data->hasFormat(collageMimeType) || data->hasFormat(backgroundMimeType))
        return Qt::CopyAction;
    // dragMoveEvent turns this into a refusal, so Qt delivers no drop at this place.
    return Qt::IgnoreAction;
}

// ---- The drop -----------------------------------------------------------------------

void CCDDocView::concludeDragOperation(const QMimeData* data, QPointF point, std::optional<QPointF> imageOrigin)
{
    // Done first so that none of the returns below leaves an object marked, and before the drop
    // can change or replace that object.
    markDropTarget(nullptr);
    if (!data || !m_ftView)
        return;
    // Records of the data import dropped on a data-holder text.
    if (data->hasFormat(attributedTextMimeType)) {
        // Over a text object this branch ends the drop whether or not it succeeds. Off one, the
        // data goes on to the tests below.
        if (CFTComponent* target = currentComponentAt(point, &CFTComponent::canSetText)) {
            if (!hasOwnComponents(data))
                return;
            // The loaded objects lend their format and delimiter strings and do not enter the
            // design, so they are deleted below in either case.
            ComponentList loaded = loadComponents(ownComponents(data));
            auto* text = dynamic_cast<CFTTextExt*>(target);
            auto* circle = dynamic_cast<CFTACircleText*>(target);
            // The first component carries the format. Null covers both an empty list and a first
            // component of another class, and then the text is left alone.
            auto* source = loaded.empty() ? nullptr : dynamic_cast<CFTTextExt*>(loaded.front());
            const std::optional<AttributedString> records
                = attributedStringFromKeyedArchiveData(data->data(attributedTextMimeType));
            if ((text || circle) && source && records) {
                // The records are const, and the target's own formatting has to be written into
                // the string before it replaces the text.
                AttributedString copy = *records;
                copyTextFormattingToString(target, &copy);
                replaceTextWithFormatStringWithDelimiterStringForObject(copy, source->GetFormatString().getData(),
                    source->GetDelimiterString().getData(), target);
                setActionName("CHANGE_TEXT");
            }
            deleteAll(loaded);
            return;
        }
    }
    if (data->hasFormat(collageMimeType)) {
        replaceCollageConcludeDND(QString::fromUtf8(data->data(collageMimeType)), true);
        return;
    }
    if (data->hasFormat(backgroundMimeType)) {
        replaceBackgroundConcludeDND(QString::fromUtf8(data->data(backgroundMimeType)), true);
        return;
    }
    // Looks the target up afresh, since the mark is already cleared. For a filled square the
    // picture inside it is the object to change and the square goes along as shape; with no target
    // both are null.
    auto imageDrop = [&] {
        CFTComponent* target = selectedComponentAt(point, &CFTComponent::canSetImage);
        CFTComponent* object = target;
        CFTComponent* shape = nullptr;
        if (target && target->getClassID() == ciFilledSquareField) {
            shape = target;
            object = target->GetFTFillingPicture();
        }
        makeNewImageFromPasteboard(data, point, object, shape, shape != nullptr);
    };
    if (hasOwnComponents(data)) {
        const QByteArray bytes = ownComponents(data);
        QPointF offset;
        if (data->hasFormat(dragStartXMimeType) && data->hasFormat(dragStartYMimeType)) {
            // The objects keep their grab point under the pointer.
            const QPointF start(data->data(dragStartXMimeType).toDouble(), data->data(dragStartYMimeType).toDouble());
            // Objects grabbed at (100, 80) and dropped at (130, 90) are shifted by (30, 10).
            offset = point - start;
        } else {
            // Without a start point the objects' box is centred on the drop point.
            ComponentList probe = loadComponents(bytes);
            // These objects are loaded just to be measured. A box from (10, 20) to (50, 40) has
            // its centre at (30, 30), so a drop at (100, 100) shifts by (70, 70). With nothing
            // loaded the box is zero and the offset is the drop point.
            double left = 0, top = 0, right = 0, bottom = 0;
            if (!probe.empty())
                CFTACoreDoc::GetBoundForComponents(&left, &top, &right, &bottom, probe);
            deleteAll(probe);
            offset = point - QPointF((left + right) / 2, (top + bottom) / 2);
        }
        makeNewObjectsWithData(bytes, offset);
    } else if (data->hasUrls() && !hasFileNames(data) && hasImageData(data)) {
        // Remote addresses that come with picture data use that data. This stands before the text
        // branch, which would otherwise take such a drag if it also carried plain text.
        imageDrop();
    } else if (data->hasFormat(rtfdMimeType) || data->hasFormat(rtfMimeType) || data->hasFormat(plainTextMimeType)) {
        // A given imageOrigin replaces the drop point for text; the other branches keep to the
        // point.
        makeNewTextFromPasteboard(data, imageOrigin.value_or(point));
    } else if (data->hasColor()) {
        const QColor colour = qvariant_cast<QColor>(data->colorData());
        CFTComponent* c = nullptr;
        bool selected = false;
        c = m_ftView->TestObject(point.x(), point.y(), selected, true);
        // A colour dropped on empty canvas, or one that is not valid, changes nothing.
        if (!c || !colour.isValid())
            return;
        // The type decides which colour is set. The stroke, fill or tint is switched on first, so
        // the colour takes effect on an object that had none.
        switch (c->getType()) {
        case ctText:
            setStrokedForObject(true, c);
            setStrokeColorForObject(colour, c);
            break;
        case ctRectangle:
            setFilledForObject(true, c);
            // The filling is made solid as well, so that the plain colour replaces another kind of
            // filling.
            setFillingTypeForObject(fiSolid, c);
            setFillColorForObject(colour, c);
            break;
        case ctPicture:
            setTintedImageForObject(true, c);
            setTintImageColorForObject(colour, c);
            break;
        case ctSeparator:
            setStrokedForObject(true, c);
            setStrokeColorForObject(colour, c);
            break;
        default:
            break;
        }
        // Returns before the common action name, since recolouring inserts no object.
        return;
    } else if (hasFileNames(data)) {
        // Several files each become an image at the same point.
        for (const QUrl& url : data->urls())
            makeNewImageFromContentsOfFile(url.toLocalFile(), point);
    } else if (data->hasUrls()) {
        // Reached with addresses that are not all local files and bring no picture data; the first
        // one is used and the rest are ignored.
        makeNewImageFromURL(data->urls().front(), point);
    } else {
        imageDrop();
    }
    setActionName("INSERT_OBJECT");
}

// ---- Qt's drag events ---------------------------------------------------------------

void CCDDocView::dragEnterEvent(QDragEnterEvent* event)
{
    // Forgets the target of an earlier drag without touching the object, so the pointer is not
    // followed. The first move then marks afresh.
    _pObjectEnteredIn = nullptr;
    dragMoveEvent(event);
}

void CCDDocView::dragMoveEvent(QDragMoveEvent* event)
{
    // Asked again for each move, because the answer depends on what lies under the pointer. The
    // position is converted from the canvas to design units.
    const Qt::DropAction action
        = dragOperationForDraggingInfo(event->mimeData(), designPointFromCanvas(event->position()));
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void CCDDocView::dragLeaveEvent(QDragLeaveEvent* event)
{
    markDropTarget(nullptr);
    event->accept();
}

void CCDDocView::dropEvent(QDropEvent* event)
{
    // Groups what the drop does for undo. Being declared outside the try block, it also spans a
    // drop that throws part way.
    UndoScope scope(undoManager());
    try {
        concludeDragOperation(event->mimeData(), designPointFromCanvas(event->position()));
    } catch (const std::exception& e) {
        qWarning().noquote() << "The drop failed:" << e.what();
    }
    event->acceptProposedAction();
    update();
}

// ---- Backgrounds and collages -------------------------------------------------------

std::unique_ptr<CFTCDDocumentController> CCDDocView::loadPackageProject(const QString& package) const
{
    // Null stands for every failure: an empty name, an unreadable root, a project that does not
    // load or one without documents. Callers can therefore count on at least one document.
    if (package.isEmpty())
        return nullptr;
    const CCDDocumentPackageReader reader(package);
    QString reason;
    const ArchiveDictionaryRef root = reader.readDocumentRoot(&reason);
    if (!root)
        return nullptr;
    reader.checkPictureReferences(root);
    auto project = std::make_unique<CFTCDDocumentController>();
    project->setCurrentIndex(0);
    project->setShowMargins(true);
    project->setShowObjectBorders(true);
    CDDArchive archive(false, ptOrdinary);
    archive.Attach(root);
    archive.SetArchivePath(CDDString(package));
    const bool loaded = project->Serialize(archive);
    // Detached before the result is tested, so the failing path leaves the archive detached too.
    archive.Dettach();
    if (!loaded || project->getDocumentsCount() == 0)
        return nullptr;
    return project;
}

namespace {

// Takes the components of page 0's lists (in the order given) out of the
// element; they are the caller's.
CCDDocView::ComponentList takeComponents(CFTACoreDoc* element, std::initializer_list<bool> layers)
{
    CCDDocView::ComponentList taken;
    for (bool isBack : layers) {
        // A copy of the element's list, so that deleting from the element does not disturb the
        // loop.
        const CCDDocView::ComponentList list = element->GetComponents(0, isBack, false, 0);
        for (CFTComponent* c : list) {
            element->DeleteObject(c, 0, isBack, false, 0);
            element->autoretain(c);
            taken.push_back(c);
        }
    }
    return taken;
}

// Scales the components' box S proportionally to cover (or fit inside)
// R, centred on R.
void placeComponents(const CCDDocView::ComponentList& list, FTSize source, FTSize target, bool cover)
{
    // A source without width or height has no proportion to keep, so its components stay as they
    // are.
    if (source.width <= 0 || source.height <= 0)
        return;
    // Covering 200 by 200 from 100 by 50 gives 400 by 200 at x -100, y 0, overhanging at both
    // sides. Fitting gives 200 by 100 at x 0, y 50.
    const FTSize size = cover ? FTFitOut(source, target) : FTFit(source, target);
    const double x = -(size.width - target.width) / 2;
    const double y = -(size.height - target.height) / 2;
    for (CFTComponent* c : list)
        c->ResizeWithGroupSize(0, 0, source.width, source.height, x, y, size.width, size.height);
}

} // namespace

void CCDDocView::replaceBackgroundConcludeDND(const QString& package, bool fromDrop)
{
    replaceDesignWithPackage(package, fromDrop, false);
}

void CCDDocView::replaceCollageConcludeDND(const QString& package, bool fromDrop)
{
    if (package.isEmpty())
        return;
    CCDCollageAlertController& hint = CCDCollageAlertController::collageAlert();
    // The hint decides nothing: no answer is read from it, and the replacement follows either way.
    if (hint.showDialogAtStartupCheck())
        hint.runSheet(this);
    replaceDesignWithPackage(package, fromDrop, true);
}

void CCDDocView::replaceDesignWithPackage(const QString& package, bool fromDrop, bool collage)
{
    CFTCDDocument* element = ftDocument();
    // Loaded before anything is changed, so a package that fails leaves design and selection
    // untouched.
    std::unique_ptr<CFTCDDocumentController> project = loadPackageProject(package);
    if (!project || !element || !m_ftView)
        return;
    // Clicked in the catalog, the package replaces the selection.
    const ComponentList noted = fromDrop ? ComponentList() : m_ftView->getSelection();
    const FTSize size { element->getDocumentSizeX(), element->getDocumentSizeY() };
    // The selection was copied above, since it could not be read back after this.
    m_ftView->deselectAll();
    // A background: the stored current element, covering this one; a
    // collage: every element, each fitted inside.
    std::vector<CFTACoreDoc*> sources;
    if (collage) {
        for (int i = 0; i < project->getDocumentsCount(); ++i)
            sources.push_back(project->getDocument(i));
    } else {
        CFTACoreDoc* current = project->getDocument(int(project->getCurrentIndex()));
        // Falls back to the first document when the stored index leads to none.
        sources.push_back(current ? current : project->getDocument(0));
    }
    for (CFTACoreDoc* loaded : sources) {
        if (!loaded)
            continue;
        // The components must leave the loaded project, which is destroyed when this method
        // returns. The flags give the order of insertion: back list first for a background, last
        // for a collage.
        const ComponentList components
            = collage ? takeComponents(loaded, { false, true }) : takeComponents(loaded, { true, false });
        placeComponents(components, { loaded->getDocumentSizeX(0), loaded->getDocumentSizeY(0) }, size, !collage);
        for (CFTComponent* c : components)
            insertObject(c);
    }
    // Empty after a drop, so a dropped package adds to the design without removing the selected
    // objects.
    for (CFTComponent* c : noted)
        deleteObjectDeselectWithSubComponents(c, false, true);
    refitAndRedraw();
    selectionChanged();
    // A collage stays in the order it was inserted; the background alone gets this further step.
    if (!collage)
        orderBackwithDND(nullptr);
}

// The package path travels in the sender's imageName property. A sender without it yields an empty
// path, which loadPackageProject turns down, so nothing changes.
void CCDDocView::replaceBackgroundByAction(QObject* sender)
{
    if (sender)
        replaceBackgroundConcludeDND(sender->property("imageName").toString(), false);
}

void CCDDocView::replaceCollageByAction(QObject* sender)
{
    if (sender)
        replaceCollageConcludeDND(sender->property("imageName").toString(), false);
}
