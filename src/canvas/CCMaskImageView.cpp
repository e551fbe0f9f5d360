// The picture wells: the custom mask well and the fill-picture well.
#include "canvas/CCMaskImageView.h"

#include "canvas/CCDDocView.h"
#include "canvas/CCDMaskCatalog.h"
#include "canvas/SenderValues.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/ImageConversions.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>

namespace {

using namespace PictureNames;

// The picture of a named-image reference, and whether the reference was
// one of a web picture (whose absence clears the well).
std::shared_ptr<PictureImage> imageForReference(const QString& name, const QString& prefix, bool* web)
{
    *web = false;
    // The registered picture is looked up by its whole name, prefix included.
    if (name.startsWith(fullSizePrefix))
        return PictureImage::imageNamed(name);
    if (name.startsWith(filePrefix)) {
        const QString path = name.mid(filePrefix.size());
        std::shared_ptr<PictureImage> image = PictureImage::fromFile(path);
        // The picture is named with the calling well's prefix, not the reference's own, so a file
        // dropped on the mask well gets the mask prefix that setMaskImage looks for.
        if (image)
            image->setName(prefix + path);
        return image;
    }
    if (name.startsWith(urlPrefix)) {
        *web = true;
        const std::shared_ptr<PictureImage> registered = PictureImage::imageNamed(name);
        // The well gets a copy of the registered picture. With none registered the result is null
        // while web is true, which tells the caller to clear the well.
        return registered ? copyOfImage(*registered) : nullptr;
    }
    return CAEnvironment::loadFullSizedImage(name);
}

// A picture of the pasteboard's own data: PDF, TIFF, then any image.
std::shared_ptr<PictureImage> imageFromData(const QMimeData* pasteboard)
{
    // The order is the preference, and a format that is offered but cannot be decoded falls
    // through to the next one.
    for (const QString& type : { QStringLiteral("application/pdf"), QStringLiteral("image/tiff"),
             QStringLiteral("image/png"), QStringLiteral("image/jpeg") })
        if (pasteboard->hasFormat(type))
            if (auto image = PictureImage::fromData(pasteboard->data(type)))
                return image;
    if (pasteboard->hasImage()) {
        const QImage bitmap = qvariant_cast<QImage>(pasteboard->imageData());
        if (!bitmap.isNull())
            return PictureImage::fromBitmap(bitmap);
    }
    return nullptr;
}

} // namespace

CCMaskImageView::CCMaskImageView(QWidget* parent)
    : CCMaskCell(parent)
{
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // The mark is set before the action goes out, so the action already finds the well on.
    setClickHandler([this](CCMaskCell*) {
        setState(true);
        sendAction();
    });
}

CCMaskImageView::~CCMaskImageView() = default;

QString CCMaskImageView::namePrefix() const
{
    return maskPrefix;
}

void CCMaskImageView::keep(Image image)
{
    _maskImage = std::move(image);
    // The property must follow the member, since the canvas reads the property; every change of
    // the kept picture therefore goes through here.
    setProperty("maskImage", QVariant::fromValue(_maskImage));
}

void CCMaskImageView::setMaskImage(const Image& image)
{
    if (!image) {
        keep(nullptr);
        return;
    }
    Image mask = image;
    if (image->isBitmap()) {
        // The image is shared with whoever passed it, so the conversion works on a copy and leaves
        // the caller's picture as it was.
        Image copy = copyOfImage(*image);
        convertMaskImage(copy.get());
        // A picture that is a mask already is kept itself, with its name;
        // a converted copy takes the name only of a mask file of its own.
        if (copy && copy->bitmap() != image->bitmap()) {
            if (image->name().startsWith(maskPrefix))
                copy->setName(image->name());
            mask = copy;
        }
    }
    keep(mask);
}

bool CCMaskImageView::setImageFromPasteboard(const QMimeData* pasteboard)
{
    if (!pasteboard)
        return false;
    // A named reference takes precedence over image data: when it cannot be resolved the answer is
    // false, and the data is not tried.
    if (pasteboard->hasFormat(CCDDocView::namedImageMimeType)) {
        const QString name = QString::fromUtf8(pasteboard->data(CCDDocView::namedImageMimeType));
        bool web = false;
        Image image = imageForReference(name, namePrefix(), &web);
        // For a web picture not found, this keeps null and the method still returns false, so
        // paste and dropEvent neither change the picture in view nor send the action.
        if (image || web)
            setMaskImage(image);
        return bool(image);
    }
    Image image = imageFromData(pasteboard);
    if (!image)
        return false;
    if (pasteboard->hasFormat(CCDDocView::dataReferenceMimeType)) {
        const QString reference = QString::fromUtf8(pasteboard->data(CCDDocView::dataReferenceMimeType));
        if (!reference.isEmpty())
            image->setName(namePrefix() + reference);
    }
    // The name has to be set before this call, because the mask conversion carries a name over to
    // the converted copy only if it starts with the mask prefix.
    setMaskImage(image);
    return true;
}

bool CCMaskImageView::selectCellByImage(const Image& image)
{
    // Pictures are compared by pointer, so an equal picture held in another object replaces the
    // kept one.
    if (image && image != _maskImage) {
        keep(image);
        setImage(image);
    }
    setState(bool(image));
    return bool(image);
}

void CCMaskImageView::sendAction()
{
    if (mAction)
        mAction();
}

void CCMaskImageView::paste()
{
    const QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard || !setImageFromPasteboard(clipboard->mimeData()))
        return;
    // The kept picture is shown, not the pasted one, so the mask well displays the converted mask.
    setImage(_maskImage);
    sendAction();
}

bool CCMaskImageView::takesCommand(const QString& id) const
{
    return id == QLatin1String("paste:") && isEnabled();
}

void CCMaskImageView::performCommand(const QString& id, QObject*)
{
    if (id == QLatin1String("paste:"))
        paste();
}

void CCMaskImageView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // Only the offered formats are tested here; whether a picture can really be read shows in
    // dropEvent.
    if (isEnabled() && data
        && (data->hasFormat(CCDDocView::namedImageMimeType) || data->hasImage()
            || data->hasFormat(QStringLiteral("application/pdf")) || data->hasFormat(QStringLiteral("image/tiff"))))
        event->acceptProposedAction();
}

void CCMaskImageView::dropEvent(QDropEvent* event)
{
    if (!setImageFromPasteboard(event->mimeData()))
        return;
    event->acceptProposedAction();
    setImage(_maskImage);
    sendAction();
}

CCDImageView::CCDImageView(QWidget* parent)
    : CCMaskImageView(parent)
{
}

void CCDImageView::setMaskImage(const Image& image)
{
    // The pasteboard reading of the base class ends in this override, so a pasted or dropped
    // picture is kept unconverted. Null also empties the view here, whereas the base class leaves
    // the shown picture alone.
    keep(image);
    setImage(image);
}

QString CCDImageView::namePrefix() const
{
    return filePrefix;
}
