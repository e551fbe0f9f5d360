// Outside content made into components of the active element: component
// archives, plain and rich text, images from the pasteboard, from files and
// file URLs, a background picture, the merge-field texts of a data import
// and live-linked pictures with their links.
#include "canvas/CCDDocView.h"

#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocViewContentLinks.h"
#include "document/CCDDocumentPackageReader.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/PropertyList.h"
#include "kernel/foundation/RTFDCodec.h"
#include "kernel/foundation/RTFReader.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTAText.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/CFTTextServices.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/view/CFTCDView.h"
#include "platform/Localization.h"
#include "platform/PasteboardTypes.h"
#include "platform/Prompter.h"
#include "platform/UndoScope.h"

#include <QDebug>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// Size of a text made from pasted or dropped text (points).
constexpr double kNewTextSize = 100.0;

} // namespace

// ---- Types ------------------------------------------------------------------------

QString CCDDocView::mimeTypeForPasteboardType(const char* type)
{
    return PasteboardTypes::mimeTypeForPasteboardType(QString::fromLatin1(type));
}

// These strings are built while the program starts, so static initialisers in other source files
// can't count on them being ready.
const QString CCDDocView::tessalineDocumentMimeType = mimeTypeForPasteboardType("TessalineDocumentType");
const QString CCDDocView::attributedTextMimeType = mimeTypeForPasteboardType("MireltorAttributedText");
const QString CCDDocView::namedImageMimeType = mimeTypeForPasteboardType(PasteboardTypes::namedImageType);
const QString CCDDocView::dataReferenceMimeType = mimeTypeForPasteboardType("Data Reference PasteBoard Type");
const QString CCDDocView::backgroundMimeType = mimeTypeForPasteboardType("Background PasteBoard Type");
const QString CCDDocView::collageMimeType = mimeTypeForPasteboardType("Collage PasteBoard Type");
const QString CCDDocView::liveLinkMimeType = mimeTypeForPasteboardType("LiveLink PasteBoard Type");
const QString CCDDocView::rtfMimeType = QStringLiteral("text/rtf");
const QString CCDDocView::rtfdMimeType = QStringLiteral("application/x-tessaline-NSRTFDPboardType");
const QString CCDDocView::vCardMimeType = QStringLiteral("text/vcard");
const QString CCDDocView::plainTextMimeType = QStringLiteral("text/plain");

// ---- Shared steps -------------------------------------------------------------------

void CCDDocView::refitAndRedraw()
{
    refit();
    update();
}

// Moves by the distance between the wanted origin and the top left corner of the component's
// present bounds. With bounds starting at (30, 40) and an origin of (100, 100), the move is (70,
// 60).
void CCDDocView::moveComponentTo(CFTComponent* c, QPointF origin)
{
    if (!c || !m_ftView)
        return;
    double left = 0, top = 0, right = 0, bottom = 0;
    CFTACoreDoc::GetBoundForComponents(&left, &top, &right, &bottom, { c });
    const bool linked = c->getClassID() == ciExtendedText;
    // An extended text is selected as a whole just for the move and released afterwards;
    // makeNewObjectsWithData and duplicate do the same.
    if (linked)
        c->selectAll();
    c->Move(origin.x() - left, origin.y() - top, m_ftView.get());
    if (linked)
        c->deselectAll();
}

// The message shows the file name without its folder.
void CCDDocView::reportUnreadablePicture(const QString& path)
{
    Prompter::shared().alert(Localization::text("PICTURE_NOT_READ_TITLE"),
        Localization::text("PICTURE_NOT_READ").arg(QFileInfo(path).fileName()), { Localization::text("OK") });
}

CCDDocView::Image CCDDocView::imageForFile(const QString& path)
{
    return CCDDocument::imageForFile(path);
}

// ---- Component archives -------------------------------------------------------------

bool CCDDocView::makeNewObjectsWithData(const QByteArray& data, QPointF offset)
{
    if (!m_ftView)
        return false;
    const ArchiveDictionaryRef root = CCDDocumentPackageReader::documentRootFromData(data);
    if (!root) {
        refitAndRedraw();
        return false;
    }
    CDDArchive archive(false, ptOrdinary);
    // The archive reads from the root between Attach and Dettach, so the components have to be
    // loaded inside this pair.
    archive.Attach(root);
    ComponentList loaded;
    const bool result = CFTACoreDoc::SerializeComponents(archive, loaded, true);
    archive.Dettach();
    m_ftView->deselectAll();
    CFTComponent* edited = nullptr;
    for (CFTComponent* c : loaded) {
        if (!c)
            continue;
        // Titled texts are inserted without the offset, at the place their archive gives them.
        if (c->getClassID() != ciTitledText) {
            const bool linked = c->getClassID() == ciExtendedText;
            if (linked)
                c->selectAll();
            c->Move(offset.x(), offset.y(), m_ftView.get());
            if (linked)
                c->deselectAll();
        }
        insertObject(c);
        // The text data may be an attributed or a plain string, and each needs its own test for
        // emptiness.
        const QVariant text = c->GetTextData();
        const bool empty = text.canConvert<AttributedString>() ? text.value<AttributedString>().isEmpty()
                                                                : text.toString().isEmpty();
        // Each empty simple text replaces the one before it, so with two of them in the archive
        // the later one is opened for editing.
        if (c->GetTextCategory() == tcSimpleText && empty)
            edited = c;
    }
    // Editing starts after the loop, when all components are inserted, and with the empty text as
    // the sole selection, ready for typing.
    if (edited) {
        m_ftView->deselectAll();
        m_ftView->select(edited);
        m_ftView->setOperObject(edited);
        m_ftView->startEditText(nullptr, static_cast<CCTextEditingHost*>(this), edited);
    }
    refitAndRedraw();
    // A readable archive without components counts as a failure too, which lets paste go on to the
    // picture formats.
    return result && !loaded.empty();
}

// ---- Text ---------------------------------------------------------------------------

bool CCDDocView::makeNewTextFromPasteboard(const QMimeData* pasteboard, QPointF point)
{
    if (!pasteboard || !m_ftView)
        return false;
    // Stays without a value for plain text, which is then taken from the pasteboard further down.
    std::optional<AttributedString> rich;
    if (pasteboard->hasFormat(rtfdMimeType))
        rich = attributedStringFromRTFDData(pasteboard->data(rtfdMimeType));
    else if (pasteboard->hasFormat(rtfMimeType))
        rich = RTFReader().read(pasteboard->data(rtfMimeType));
    else if (!pasteboard->hasFormat(plainTextMimeType))
        return false;
    CFTComponent* text = CFTTextServices::shared().newTextExt(point.x(), point.y());
    if (!text)
        return false;
    // The text starts as a block of 100 by 100 points. ExpandByText fits it to its content, so it
    // must run after the string is set.
    CFTTextServices::shared().InitWithOneTextBlockHavingOrigin(text, point.x(), point.y(), kNewTextSize, kNewTextSize);
    if (rich)
        text->SetObjectData(&*rich);
    else
        text->SetString(CDDString(pasteboard->text()));
    text->ExpandByText();
    m_ftView->deselectAll();
    insertObject(text);
    refitAndRedraw();
    return true;
}

// ---- Images -------------------------------------------------------------------------

bool CCDDocView::makeNewImageFromPasteboard(
    const QMimeData* pasteboard, QPointF point, CFTComponent* object, CFTComponent* shape, bool isBasicShape)
{
    if (!pasteboard)
        return false;
    // With an object or a basic shape given, the image fills the shape if there is one and
    // otherwise replaces the object's image. With neither, as paste calls it, a new picture is
    // made at the point.
    auto place = [&](const Image& image) {
        if (object || isBasicShape) {
            if (shape) {
                // Filling is switched on and set to the picture type before the image is handed
                // over.
                setFilledForObject(true, shape);
                setFillingTypeForObject(fiPicture, shape);
                setFillImageForObject(image, shape);
            } else {
                replaceImageSavingBoundForObject(image, object);
            }
        } else if (CFTComponent* picture = insertImageAtPoint(image, point)) {
            // Link data is taken over only by newly made pictures, and only if it can be read as a
            // property list. The picture stays in place without it.
            if (pasteboard->hasFormat(liveLinkMimeType)) {
                QVariantMap data;
                if (readPropertyListData(pasteboard->data(liveLinkMimeType), &data))
                    if (auto* p = dynamic_cast<CFTPicture*>(picture))
                        p->getData()->setLiveLinkData(data);
            }
        }
    };
    if (pasteboard->hasFormat(namedImageMimeType)) {
        const QString name = QString::fromUtf8(pasteboard->data(namedImageMimeType));
        // The full-sized version is preferred; the ordinary lookup by name is used when that is
        // missing or not valid.
        Image image = CAEnvironment::loadFullSizedImage(name);
        if (!image || !image->isValid())
            image = PictureImage::imageNamed(name);
        if (image) {
            place(image);
            refitAndRedraw();
            if (image->isValid())
                return true;
        }
    }
    QString referenceName;
    Image image;
    if (pasteboard->hasFormat(dataReferenceMimeType)) {
        const QString reference = QString::fromUtf8(pasteboard->data(dataReferenceMimeType));
        if (!reference.isEmpty()) {
            // The name is kept even if no image is found under it, because an image decoded from
            // the data below will be given it.
            referenceName = PictureNames::filePrefix + reference;
            image = PictureImage::imageNamed(referenceName);
        }
    }
    // Each format is tried only while the earlier ones have given no image, so a TIFF that can't
    // be decoded still leaves the PDF its chance.
    if (!image) {
        if (pasteboard->hasFormat(CCDDocView::tiffMimeType))
            image = PictureImage::fromData(pasteboard->data(CCDDocView::tiffMimeType));
        if (!image && pasteboard->hasFormat(CCDDocView::pdfMimeType))
            image = PictureImage::fromData(pasteboard->data(CCDDocView::pdfMimeType));
        if (!image && pasteboard->hasImage())
            image = PictureImage::fromBitmap(qvariant_cast<QImage>(pasteboard->imageData()));
        if (!image) {
            // The first image format that can be decoded wins, in the order in which the
            // pasteboard lists them.
            for (const QString& format : pasteboard->formats())
                if (format.startsWith(QLatin1String("image/"))) {
                    image = PictureImage::fromData(pasteboard->data(format));
                    if (image)
                        break;
                }
        }
        // Reached only when the reference led to no image, so a picture that was found by name
        // keeps the name it has.
        if (image && !referenceName.isEmpty())
            image->setName(referenceName);
    }
    if (!image) {
        refitAndRedraw();
        return false;
    }
    place(image);
    refitAndRedraw();
    return true;
}

// Only local files are read; a web address gives false without a message to the user.
bool CCDDocView::makeNewImageFromURL(const QUrl& url, QPointF point)
{
    if (!url.isValid() || !url.isLocalFile()) {
        refitAndRedraw();
        return false;
    }
    return makeNewImageFromContentsOfFile(url.toLocalFile(), point);
}

bool CCDDocView::makeNewImageFromContentsOfFile(const QString& path, QPointF point)
{
    const Image image = imageForFile(path);
    // Unlike the pasteboard path, a failure here is reported, since the user chose a particular
    // file.
    if (!image) {
        reportUnreadablePicture(path);
        refitAndRedraw();
        return false;
    }
    insertImageAtPoint(image, point);
    refitAndRedraw();
    return true;
}

bool CCDDocView::makeNewBackgroundFromContentsOfFile(const QString& path)
{
    const Image image = imageForFile(path);
    if (!image) {
        reportUnreadablePicture(path);
        return false;
    }
    // The picture is inserted first and then sent behind the other components; there is no sender
    // to pass on.
    insertBackGroundImage(image);
    refitAndRedraw();
    orderBackwithDND(nullptr);
    return true;
}

// ---- Merge fields -------------------------------------------------------------------

void CCDDocView::fillTextMergeFieldsWithArray(const QStringList& strings)
{
    CFTCDDocumentController* project = ftDocumentController();
    if (strings.isEmpty() || !project) {
        update();
        return;
    }
    for (int i = 0; i < project->getDocumentsCount(); ++i) {
        CFTACoreDoc* element = project->getDocument(i);
        if (!element)
            continue;
        // Front and back are separate component lists, and both may hold merge fields.
        for (bool isBack : { false, true }) {
            const ComponentList& list = element->GetComponents(0, isBack, false, 0);
            for (CFTComponent* c : CFTComponent::GetRespondingComponentsFromComponents(list, ftStylingSituation)) {
                const auto* text = dynamic_cast<const CFTAText*>(c);
                // The class id is compared as well as the C++ type, so kinds derived from CFTAText
                // are left out.
                if (!text || c->getClassID() != ciText)
                    continue;
                const int n = text->getMergeFieldIndex();
                // The index counts from 0. With two strings, field 1 gets the second one, while
                // fields numbered 2 or higher and those with a negative index keep their text.
                if (n >= 0 && n < strings.size())
                    setStringForTextBoxForObject(strings.at(n), c);
            }
        }
    }
    setActionName("CHANGE_TEXT");
    update();
}

// ---- Live links ---------------------------------------------------------------------

bool CCDDocView::makeNewImageFromURLFromTetherDataFile(const QUrl& image, const QUrl& data, QPointF point)
{
    // Both files must be local; this is checked before anything is read or inserted.
    if (!image.isLocalFile() || !data.isLocalFile())
        return false;
    const Image picture = imageForFile(image.toLocalFile());
    if (!picture) {
        reportUnreadablePicture(image.toLocalFile());
        return false;
    }
    CFTComponent* c = insertImageAtPoint(picture, point);
    QVariantMap linkData;
    // The picture is worth keeping without its link, so unreadable link data does not make the
    // call fail.
    if (c && readPropertyListFile(data.toLocalFile(), &linkData))
        if (auto* p = dynamic_cast<CFTPicture*>(c))
            p->getData()->setLiveLinkData(linkData);
    refitAndRedraw();
    return c != nullptr;
}

// Opens the item behind a live-linked picture in its editor. True also covers components that have
// no link to edit; false means that the service returned no link.
bool CCDDocView::editTetherForObject(CFTComponent* c)
{
    auto* picture = dynamic_cast<CFTPicture*>(c);
    if (!picture || c->getClassID() != ciPicture || !picture->picture().hasLiveLinkData())
        return true;
    CDDPicture* value = picture->getData();
    // This is a copy, so swapping the editor below does not alter the data stored with the
    // picture.
    QVariantMap data = value->liveLinkData();
    LiveLinkService& service = LiveLinkService::shared();
    QString bundle = data.value(QString::fromLatin1(LiveLinkService::bundleIdentifierKey)).toString();
    if (!service.isEditorAvailable(bundle)) {
        // The item opens in the text-art editor that comes with the program.
        QVariantMap own;
        if (readPropertyListFile(BundleResources::pathForResource(QStringLiteral("VexmorData"), QStringLiteral("xml")), &own)) {
            // Only the editor's identifier and name are exchanged; the rest of the item's data
            // goes to the other editor unchanged.
            for (const char* key : { LiveLinkService::bundleIdentifierKey, LiveLinkService::applicationNameKey })
                data.insert(QString::fromLatin1(key), own.value(QString::fromLatin1(key)));
            bundle = data.value(QString::fromLatin1(LiveLinkService::bundleIdentifierKey)).toString();
        }
    }
    const PictureImage* image = value->image();
    // Bitmaps travel as TIFF and other images as PDF. A picture without an image sends empty data.
    const QByteArray imageData = !image ? QByteArray() : image->isBitmap() ? image->tiffData(false) : image->pdfData();
    const QString title = window() ? window()->windowTitle() : QString();
    std::shared_ptr<LiveLink> link = service.openItemForEditing(
        bundle, propertyListXml(data), imageData, title, mContentLinks.get(), value->liveLinkItemKey());
    if (!link)
        return false;
    // liveLinkDidReceiveEdit finds the picture to update through this pointer. It has to be set
    // before the link is moved away in the next statement.
    link->setRepresentedObject(c);
    mContentLinks->addActiveLink(std::move(link));
    return true;
}

CCDDocViewContentLinks::CCDDocViewContentLinks(CCDDocView* canvas)
    : mCanvas(canvas)
{
}

CCDDocViewContentLinks::~CCDDocViewContentLinks()
{
    // Set before any link is closed, so that a close notice arriving meanwhile does not reach the
    // document through liveLinkDidClose.
    mClosing = true;
    for (const auto& weak : mLinks)
        if (const std::shared_ptr<LiveLink> link = weak.lock())
            link->close();
}

// The document shares ownership of the link, while mLinks holds only weak references for closing
// them later. Without a document nothing is recorded.
void CCDDocViewContentLinks::addActiveLink(std::shared_ptr<LiveLink> link)
{
    CCDDocument* document = mCanvas->document();
    if (!link || !document)
        return;
    // Dead entries are cleared at each addition, which keeps the list from growing with every edit
    // session.
    std::erase_if(mLinks, [](const std::weak_ptr<LiveLink>& l) { return l.expired(); });
    // The weak reference must be taken first, as the next line moves the pointer away.
    mLinks.push_back(link);
    document->addActiveLink(std::move(link));
}

void CCDDocViewContentLinks::removeActiveLink(LiveLink* link)
{
    if (CCDDocument* document = mCanvas->document())
        document->removeActiveLink(link);
}

// Has to be called before a component is destroyed, because links refer to it by plain pointer. An
// edit that arrives afterwards finds null and is ignored, while the link itself stays open.
void CCDDocViewContentLinks::forgetComponent(const CFTComponent* c)
{
    if (CCDDocument* document = mCanvas->document())
        for (const auto& link : document->activeLinks())
            if (link->representedObject() == c)
                link->setRepresentedObject(nullptr);
}

bool CCDDocViewContentLinks::makeNewBackgroundFromContentsOfFile(const QString& path)
{
    return mCanvas->makeNewBackgroundFromContentsOfFile(path);
}

void CCDDocViewContentLinks::fillTextMergeFieldsWithArray(const QStringList& fields)
{
    mCanvas->fillTextMergeFieldsWithArray(fields);
}

// During destruction the links are being closed by the destructor itself, so the document is not
// called.
void CCDDocViewContentLinks::liveLinkDidClose(LiveLink* link)
{
    if (!mClosing)
        removeActiveLink(link);
}

// Takes an edited item back into its picture. The edit is dropped if the component has been
// forgotten, is no picture, or the returned image can't be decoded.
void CCDDocViewContentLinks::liveLinkDidReceiveEdit(
    LiveLink* link, const QByteArray& image, const QByteArray& data, const QString& itemKey)
{
    // The cast relies on editTetherForObject having stored a CFTComponent here. A missing link or
    // component gives null, which dynamic_cast passes on as null.
    auto* c = static_cast<CFTComponent*>(link ? link->representedObject() : nullptr);
    auto* picture = dynamic_cast<CFTPicture*>(c);
    if (!picture || c->getClassID() != ciPicture)
        return;
    const std::shared_ptr<PictureImage> edited = PictureImage::fromData(image);
    if (!edited) {
        qWarning().noquote() << "The edited live-link item is no picture";
        return;
    }
    // The edit comes from outside performCommand, so it opens an undo scope of its own.
    UndoScope scope(mCanvas->undoManager());
    mCanvas->replaceImageForObject(edited, c);
    QVariantMap map;
    // Data that is empty or unreadable leaves the previous link data and item key in place,
    // although the image has been replaced.
    if (!data.isEmpty() && readPropertyListData(data, &map)) {
        picture->getData()->setLiveLinkData(map);
        picture->getData()->setLiveLinkItemKey(itemKey);
    }
    mCanvas->update();
}
