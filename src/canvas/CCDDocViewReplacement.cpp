// The commands that put another picture or shape into the selection (or
// insert a new one at the design centre when nothing selected takes it),
// the picture primitives with their undo, the image editor's round trip,
// and the additions to the user's own libraries.
#include "canvas/CCDDocView.h"

#include "canvas/CCDDocViewWindowLink.h"
#include "canvas/ImageEditing.h"
#include "canvas/SenderValues.h"
#include "document/CCDDocument.h"
#include "document/CCDDocumentPackageWriter.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/view/CFTCDView.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/Prompter.h"

#include <QAction>
#include <QDebug>
#include <QDir>
#include <QSaveFile>

namespace {

// A catalog cell's name of a custom thumbnail ends so; its reference then
// names the file after this many characters ("PREFIX_FILE").
const QString kCustomThumbnail = QStringLiteral("CustomThumnail");

// Gives shared ownership of a component's picture, so an undo that captures it keeps the old
// picture alive. The cast is unchecked: callers must pass null or a component whose object data is
// a PictureImage, which they ensure by hasImage() or the class ID.
CCDDocView::Image imageOf(const CFTComponent* c)
{
    auto* image = static_cast<PictureImage*>(c ? c->GetObjectData() : nullptr);
    return image ? image->shared_from_this() : nullptr;
}

void logImageName(const CCDDocView::Image& image)
{
    if (image && UserDefaults::boolForKey(QStringLiteral("FTShowImageName")))
        qInfo().noquote() << PictureNames::withoutFullSizePrefix(image->name());
}

// A null sender and a missing property both read as an empty string, so callers need to test for
// emptiness alone.
QString senderText(const QObject* sender, const char* name)
{
    return sender ? sender->property(name).toString() : QString();
}

} // namespace

// ---- Images into the selection ------------------------------------------------------

void CCDDocView::replaceImage(QObject* sender)
{
    // A catalog cell describes its picture by up to three properties: a name, a reference and the
    // image itself. An image that is missing is looked up by the name.
    QString name = senderText(sender, "imageName");
    const QString reference = senderText(sender, "imageRef");
    Image cellImage = sender ? sender->property("image").value<Image>() : nullptr;
    if (!cellImage && !name.isEmpty())
        cellImage = PictureImage::imageNamed(name);
    Image custom;
    // For a custom thumbnail the reference replaces the name, so the prefix tests further down
    // judge the reference and not the thumbnail.
    if (name.endsWith(kCustomThumbnail)) {
        custom = PictureImage::imageNamed(reference);
        if (!custom) {
            // Not yet known by its reference, the picture is read from the path behind the prefix
            // and then named by the full reference.
            custom = PictureImage::fromFile(reference.mid(PictureNames::filePrefix.size()));
            if (custom)
                custom->setName(reference);
        }
        name = reference;
    }
    if (m_mainWindowController) {
        // The bar follows the name's prefix alone and is set even if no image is found below.
        if (name.startsWith(PictureNames::urlPrefix))
            m_mainWindowController->updateInternet();
        else
            m_mainWindowController->hideInternet();
    }
    Image image;
    // Names that are empty or carry the full-size or URL prefix use the image the cell brought; a
    // file prefix uses the custom picture. Any other name stands for a catalog picture: "Rose" is
    // loaded in full size, and if that fails looked up as "Rose" below.
    if (name.isEmpty() || name.startsWith(PictureNames::fullSizePrefix) || name.startsWith(PictureNames::urlPrefix))
        image = cellImage;
    else if (name.startsWith(PictureNames::filePrefix))
        image = custom;
    else
        image = CAEnvironment::loadFullSizedImage(name);
    if (!image && !name.isEmpty())
        image = PictureImage::imageNamed(name);
    if (image)
        replaceImageInSelection(image);
}

void CCDDocView::replaceGeneratorImage(const Image& image)
{
    if (image)
        replaceImageInSelection(image);
}

void CCDDocView::replaceImageInSelection(const Image& image)
{
    // Remembers whether some selected component accepted the picture. With three selected of which
    // two can take one, both are changed and nothing is inserted; with none, a new picture is
    // placed at the design centre.
    bool taken = false;
    for (CFTComponent* c : respondingComponentsForSituation(ftStylingSituation)) {
        if (!c->canSetImage())
            continue;
        taken = true;
        // This class shows a picture as its fill, so filling is switched on and set to the picture
        // kind before the image is given. Other components have their own image replaced.
        if (c->getClassID() == ciFilledSquareField) {
            setFilledForObject(true, c);
            setFillingTypeForObject(fiPicture, c);
            setFillImageForObject(image, c);
        } else {
            replaceImageForObject(image, c);
        }
    }
    if (taken) {
        setActionName("CHANGE_IMAGE");
    } else {
        insertImageAtPoint(image, designCentrePoint());
        setActionName("INSERT_OBJECT");
    }
    refitAndRedraw();
}

// ---- Shapes -------------------------------------------------------------------------

void CCDDocView::replaceBasicShape(QObject* sender)
{
    const QString name = senderText(sender, "imageName");
    if (!name.isEmpty())
        replaceBasicShapeWithName(name);
}

void CCDDocView::replaceBasicShapeWithMenu(QObject* sender)
{
    if (!sender)
        return;
    QString name;
    // The action's data map is asked first; the visible text serves as the name only when the map
    // has none.
    if (const auto* item = qobject_cast<const QAction*>(sender))
        name = item->data().toMap().value(QStringLiteral("shapeName")).toString();
    if (name.isEmpty())
        name = senderText(sender, "text");
    if (!name.isEmpty())
        replaceBasicShapeWithName(name);
}

void CCDDocView::replaceBasicShapeWithName(const QString& name)
{
    if (name.isEmpty())
        return;
    const int type = componentTypeByFileName(name);
    // Stays false when no selected component can change its shape, an empty selection included;
    // the shape is then inserted as a new object.
    bool changed = false;
    for (CFTComponent* c : respondingComponentsForSituation(ftStylingSituation)) {
        if (!c->canSetShape())
            continue;
        replaceBasicShapeForObject(type, c);
        changed = true;
    }
    if (changed) {
        setActionName("CHANGE_IMAGE");
    } else {
        insertBasicShapeAtPoint(type, designCentrePoint());
        setActionName("INSERT_OBJECT");
    }
    refitAndRedraw();
}

void CCDDocView::replaceBasicShapeForObject(int type, CFTComponent* c)
{
    if (!c)
        return;
    // The side count and the curve radius come back after the kind (a
    // new kind may change both).
    const double sides = c->GetSideCount();
    const double radius = c->GetCurveRadius();
    // Undo entries run last in, first out, so this one, registered before the kind's, runs after
    // it. For a shape with 5 sides the undo restores the old kind first and then the 5.
    registerUndo([sides, radius, c](CCCoreDocView* view) {
        view->setSideCountForObject(sides, c);
        view->setCurveRadiusForObject(radius, c);
    });
    const int old = int(c->getType());
    // The undo calls this same method with the old kind, and that call registers its own inverse,
    // which gives the redo.
    registerUndo([old, c](CCCoreDocView* view) { static_cast<CCDDocView*>(view)->replaceBasicShapeForObject(old, c); });
    c->setType(compType(type));
    invalidateObject(c);
    selectionChanged();
}

// ---- Picture primitives -------------------------------------------------------------

void CCDDocView::replaceImageForObject(const Image& image, CFTComponent* c)
{
    if (!c || !c->hasImage())
        return;
    // A crop belongs to the old picture, so it is cleared before the new one goes in. Its undo is
    // registered first and therefore runs after the old image is back.
    if (c->getClassID() == ciPicture)
        setSourceRectIsClearForObject(QRectF(), true, c);
    // Read before SetObjectData overwrites it. The closure shares ownership, so the picture lasts
    // as long as the undo entry.
    const Image old = imageOf(c);
    registerUndo([old, c](CCCoreDocView* view) { static_cast<CCDDocView*>(view)->replaceImageForObject(old, c); });
    c->SetObjectData(image.get());
    // The reference is renewed along with the data, so that both name the same picture.
    c->setDataRef(CDDString(temporaryPictureReference(image)));
    invalidateObject(c);
    selectionChanged();
    logImageName(image);
}

// Swaps the picture but keeps the component's box and touches no crop. It applies to components of
// class ciPicture alone, and the undo comes back through this method so that the box is kept in
// that direction too.
void CCDDocView::replaceImageSavingBoundForObject(const Image& image, CFTComponent* c)
{
    auto* picture = dynamic_cast<CFTPicture*>(c);
    if (!picture || c->getClassID() != ciPicture)
        return;
    const Image old = imageOf(c);
    registerUndo(
        [old, c](CCCoreDocView* view) { static_cast<CCDDocView*>(view)->replaceImageSavingBoundForObject(old, c); });
    picture->setDataWithoutChangingBounds(image.get(), false);
    c->setDataRef(CDDString(temporaryPictureReference(image)));
    invalidateObject(c);
    selectionChanged();
    logImageName(image);
}

void CCDDocView::setSourceRectIsClearForObject(QRectF rect, bool clear, CFTComponent* c)
{
    auto* picture = dynamic_cast<CFTPicture*>(c);
    if (!picture)
        return;
    // Three entries are registered in the reverse of the order they run in: the undo sets the
    // crop, then the box, and repaints last, when both are in place.
    registerUndo([c](CCCoreDocView* view) { view->invalidateObject(c); });
    const double x = c->GetOriginX(), y = c->GetOriginY(), w = c->GetSizeX(), h = c->GetSizeY();
    // The box is recorded beside the crop, so that the undo returns the exact position and size
    // whatever the crop change did to them.
    registerUndo([=](CCCoreDocView* view) { view->setXYWHFixAspectRatioForObject(x, y, w, h, false, c); });
    const QRectF current = picture->picture().srcRect();
    // Without a crop the rectangle read above means nothing, so the undo is told to clear instead
    // of setting it.
    const bool none = !picture->picture().hasSrcRect();
    registerUndo([current, none, c](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->setSourceRectIsClearForObject(current, none, c);
    });
    // When clearing, rect is ignored; callers pass an empty one.
    if (clear)
        picture->clearSrcRect();
    else
        picture->setSrcRect(float(rect.x()), float(rect.y()), float(rect.width()), float(rect.height()));
}

void CCDDocView::setImageReplaceableFlagForObject(bool flag, CFTComponent* c)
{
    // An unchanged flag returns early and so leaves no undo entry behind.
    if (!c || c->isReplaceable() == flag)
        return;
    const bool old = c->isReplaceable();
    registerUndo([old, c](CCCoreDocView* view) {
        static_cast<CCDDocView*>(view)->setImageReplaceableFlagForObject(old, c);
    });
    c->setReplaceable(flag);
    invalidateObject(c);
    selectionChanged();
    setActionName("SET_REPLACE_IMAGE_FLAG");
}

void CCDDocView::setImageReplaceableFlagAction(QObject* sender)
{
    bool value = false;
    if (qobject_cast<const QAction*>(sender)) {
        // A menu item sets what its check mark does not show.
        CommandState state;
        // The same validation that sets the menu's check mark is asked for the present state: a
        // checked item turns the flag off, an unchecked one turns it on.
        validateContentCommand(QStringLiteral("setImageReplaceableFlagAction:"), state);
        value = !state.checked;
    } else {
        value = SenderValues::isOn(sender);
    }
    performSelector(&CCDDocView::setImageReplaceableFlagForObject, ftStylingSituation, value);
}

// ---- Image editor -------------------------------------------------------------------

void CCDDocView::openImageEditorDialog(QObject*)
{
    // The provider may be unset or may answer null; both end in the warning, with nothing changed.
    ImageEditing* editor = mImageEditorProvider ? mImageEditorProvider() : nullptr;
    if (!editor) {
        qWarning().noquote() << "Can't load image editor";
        return;
    }
    CFTComponent* owner = nullptr;
    for (CFTComponent* c : respondingComponentsForSituation(ftStylingSituation))
        if (c->hasImage()) {
            // With several components selected, the first that has an image is the one edited.
            owner = c;
            break;
        }
    if (!owner)
        return;
    // The edit applies to the owner's filling picture, which may be another object than the owner;
    // the owner is used again at the end for the repaint.
    CFTComponent* target = owner->GetFTFillingPicture();
    auto* picture = dynamic_cast<CFTPicture*>(target);
    if (!picture)
        return;
    const Image image = picture->picture().getData();
    // An invalid image is turned away here, before its size is used as a divisor further down.
    if (!image || !image->isValid())
        return;
    const QRectF crop = picture->picture().srcRect();
    // The editor starts with the present crop and the size of the picture on the page. A false
    // answer leaves before the first undo is registered.
    if (!editor->startEditor(
            image, picture->picture().hasSrcRect(), crop, QSizeF(target->GetSizeX(), target->GetSizeY())))
        return;
    const Image output = editor->outputImage();
    // No output means the pixels are unchanged and at most the crop differs. The replacement comes
    // before the crop is set, because it clears the crop of a picture component.
    if (output)
        replaceImageForObject(output, target);
    const QSizeF now = output ? output->size() : image->size();
    if (editor->isSelected()) {
        const QRectF kept = editor->getSelectedRect();
        // The editor's rectangle is in the input image's measure and is scaled to the output's. If
        // 400 by 300 became 200 by 150, both factors are 0.5 and a selection of (40, 20, 100, 80)
        // is stored as (20, 10, 50, 40).
        const double sx = now.width() / image->size().width();
        const double sy = now.height() / image->size().height();
        setSourceRectIsClearForObject(
            QRectF(kept.x() * sx, kept.y() * sy, kept.width() * sx, kept.height() * sy), false, target);
    } else {
        setSourceRectIsClearForObject(QRectF(), true, target);
    }
    setActionName(output ? "EDIT_IMAGE" : "CROP_IMAGE");
    // The calls above worked on the target; the owner has to be redrawn as well when it is a
    // different object.
    invalidateObject(owner);
    selectionChanged();
}

// ---- Libraries ----------------------------------------------------------------------

namespace {

// The technical reason goes to the log, while the user's alert names just the path.
void reportLibraryFailure(const QString& path, const QString& reason)
{
    qWarning().noquote() << QStringLiteral("'%1' could not be written: %2").arg(path, reason);
    Prompter::shared().alert(Localization::text("LIBRARY_NOT_WRITTEN_TITLE"),
        Localization::text("LIBRARY_NOT_WRITTEN").arg(QDir::toNativeSeparators(path)), { Localization::text("OK") });
}

} // namespace

bool CCDDocView::addSelectionToLibraryWithName(const QString& folder, const QString& name)
{
    // The name becomes a single file name inside the folder. One with a slash, such as "a/b", or a
    // bare dot name would point elsewhere and is refused before anything is created.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String("."))
        return false;
    CFTComponent* first = nullptr;
    for (CFTComponent* c : respondingComponentsForSituation(ftStylingSituation))
        if (c->getClassID() == ciPicture) {
            first = c;
            break;
        }
    // No picture in the selection makes first null and so the image null; the method then returns
    // false without an alert.
    const Image image = imageOf(first);
    if (!image)
        return false;
    // A PDF picture is stored as its PDF data, and other kinds as TIFF, with the ending to match.
    const bool pdf = image->kind() == PictureImage::Kind::Pdf;
    const QString path = QDir(folder).filePath(name + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".tif")));
    QDir().mkpath(folder);
    // QSaveFile writes to a temporary file and puts it in place at commit(). A failed write
    // therefore leaves an existing library entry of the same name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportLibraryFailure(path, file.errorString());
        return false;
    }
    file.write(pdf ? image->pdfData() : image->tiffData(false));
    // The result of write() need not be tested, because QSaveFile remembers a write error and
    // commit() then fails.
    if (!file.commit()) {
        reportLibraryFailure(path, file.errorString());
        return false;
    }
    // Posted after the commit, so that a listener that reloads at once finds the finished file.
    NotificationCenter::defaultCenter().post(
        QStringLiteral("GeneratorsNeedsReloadData Notification"), QVariant::fromValue<QObject*>(this));
    return true;
}

bool CCDDocView::addSelectionToBackgroundLibraryWithName(const QString& folder, const QString& name)
{
    if (name.isEmpty() || !m_Document || name.contains(QLatin1Char('/')) || name == QLatin1String(".."))
        return false;
    const QString path = QDir(folder).filePath(name + QStringLiteral(".tldoc"));
    QDir().mkpath(folder);
    // A null component list is passed here, so the selection is not what picks the content.
    const CCDDocument::PackageContent content = m_Document->documentPackageForComponents(nullptr, false);
    QString error;
    // Empty data stops the test before the writer is called. The error text is then still empty,
    // and the general message is reported in its place.
    if (content.documentData.isEmpty()
        || !CCDDocumentPackageWriter::writePackage(path, content.documentData, content.documentPackageContent, &error)) {
        reportLibraryFailure(path, error.isEmpty() ? Localization::text("The document could not be written") : error);
        return false;
    }
    NotificationCenter::defaultCenter().post(
        QStringLiteral("BackgroundsNeedsReloadData Notification"), QVariant::fromValue<QObject*>(this));
    return true;
}
