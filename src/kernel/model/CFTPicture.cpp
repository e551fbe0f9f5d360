/*
 * Shows an image inside a component's frame, with crop, mask, tint, opacity, tiling and an
 * optional gradient behind it. The image and its crop live in mPicture, the frame in the
 * component's own fields, and much of the code keeps the two in step: cropping resizes the frame
 * so that the image keeps its scale, while new image data reshapes it to the new proportions. Code
 * that already has the right frame, such as copying and loading, sets the crop on mPicture
 * directly to avoid that resizing. Drawing passes the current settings to mPicture, and setters
 * that alter the look refresh its cache, the shadow or both.
 */
#include "kernel/model/CFTPicture.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/ImageConversions.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

// One query shared by all pictures, created on first use. It is answered by reference so that
// setCropHandlesQuery() can assign to it; until then it is empty, which MoveDot() tests before
// calling it.
CFTPicture::CropHandlesQuery& cropHandlesQuery()
{
    static CFTPicture::CropHandlesQuery query;
    return query;
}

} // namespace

CFTPicture::CFTPicture()
    : CFTComponent(0, 0, 0, 0)
{
    mColor = CDDColor(0, 0, 1, 0.5f);
    // The kinds a picture supports are the two gradients. Serialize() relies on this when it takes
    // a solid fill type for the mark of an older document.
    m_fillType = fiLinearGradient;
    m_firstGradientColor = CDDColor(0, 0, 0, 1);
    m_secondGradientColor = CDDColor(1, 1, 1, 1);
}

// The frame stays 0 by 0, and SetObjectData() would not enlarge it, since it keeps the area. The
// caller has to set a size.
CFTPicture::CFTPicture(const CDDPicture& picture)
    : CFTPicture()
{
    mPicture = picture;
}

CFTPicture::~CFTPicture() = default;

void CFTPicture::setCropHandlesQuery(CropHandlesQuery query)
{
    cropHandlesQuery() = std::move(query);
}

// The pointer must come from a PictureImage already held by a shared_ptr: the cast from void
// cannot check the type, and shared_from_this() needs an existing owner. Null gives an empty
// pointer.
std::shared_ptr<PictureImage> CFTPicture::sharedImage(void* object)
{
    auto* image = static_cast<PictureImage*>(object);
    return image ? image->shared_from_this() : nullptr;
}

void CFTPicture::pictureChanged()
{
    mPicture.updateCash();
    invalidateShadow();
}

// ---- Crop and image ------------------------------------------------------

void CFTPicture::setSrcRect(float x, float y, float width, float height)
{
    if (mPlacingMode != pmTiled) {
        const double iw = mPicture.getImageSizeX();
        const double ih = mPicture.getImageSizeY();
        if (!mPicture.hasSrcRect()) {
            if (iw > 0 && ih > 0) {
                // Image 200 by 100 in a frame at (0, 0) of 400 by 200, cropped to x 50, y 0, 100
                // by 50: the origin moves to (100, 100) and the size becomes 200 by 100, so each
                // pixel still covers 2 units. The origin is computed first because it needs the
                // old size.
                mdOriginX += x / iw * mdSizeX;
                mdOriginY += (ih - (double(y) + height)) / ih * mdSizeY;
                mdSizeX = width * mdSizeX / iw;
                mdSizeY = height * mdSizeY / ih;
            }
        } else {
            const double sx = mPicture.getSrcRectX();
            const double sy = mPicture.getSrcRectY();
            const double sw = mPicture.getSrcRectWidth();
            const double sh = mPicture.getSrcRectHeight();
            if (sw > 0 && sh > 0) {
                // A picture already cropped is measured against its present crop. Narrowing it
                // from x 50, width 100 to x 60, width 80 in a frame 200 wide moves the origin by
                // 10 / 100 * 200 = 20 and leaves a width of 160.
                mdOriginX += (x - sx) / sw * mdSizeX;
                // The sum is the movement of the crop's upper edge. Taking 10 off the top of a
                // crop 50 high in a frame 100 high gives -10 / 50 * 100 = -20, so the origin goes
                // down by 20.
                mdOriginY -= ((y - sy) + (height - sh)) / sh * mdSizeY;
                mdSizeX = width * mdSizeX / sw;
                mdSizeY = height * mdSizeY / sh;
            }
        }
        invalidateCaches();
    }
    mPicture.setSrcRect(x, y, width, height);
    invalidateShadow();
}

void CFTPicture::clearSrcRect()
{
    // Widening the crop to the whole image first lets the frame grow back from the old crop; that
    // needs the crop flag still set, so it is cleared afterwards.
    setSrcRect(0, 0, float(mPicture.getImageSizeX()), float(mPicture.getImageSizeY()));
    mPicture.clearSrcRectFlag();
    invalidateShadow();
}

void CFTPicture::setDataWithoutChangingBounds(PictureImage* image, bool crop)
{
    // Read before the image is exchanged, because SetObjectData() and setSrcRect() both reshape
    // the frame. It is put back at the end, after the crop.
    const double x = GetOriginX();
    const double y = GetOriginY();
    const double w = GetSizeX();
    const double h = GetSizeY();
    SetObjectData(image);
    const double iw = mPicture.getImageSizeX();
    const double ih = mPicture.getImageSizeY();
    if (crop && w > 0 && h > 0 && iw > 0 && ih > 0) {
        // The crop takes the largest centred part with the frame's proportions. A 100 by 100 frame
        // and a 300 by 200 image use the full height: s = 100 * 200 / 100 = 200, starting at x =
        // 50.
        if (w / h <= iw / ih) {
            const double s = w * ih / h;
            setSrcRect(float((iw - s) / 2), 0, float(s), float(ih));
        } else {
            // The frame is wider in proportion than the image: 200 by 100 with an image of 100 by
            // 100 keeps the full width and t = 100 * 100 / 200 = 50 rows, starting at y = 25.
            const double t = h * iw / w;
            setSrcRect(0, float((ih - t) / 2), float(iw), float(t));
        }
    }
    SetOrigin(x, y);
    SetSize(w, h);
    mPicture.setLiveLinkData({});
}

// Gives the frame the image's proportions while keeping its centre and area. A 100 by 100 frame
// with a 400 by 100 image has r = 0.25, so the width is sqrt(10000 / 0.25) = 200 and the height
// 50. Tiled pictures and images without a size leave the frame as it is.
void CFTPicture::SetObjectData(void* object)
{
    mPicture.setData(sharedImage(object));
    const double iw = mPicture.getImageSizeX();
    const double ih = mPicture.getImageSizeY();
    if (mPlacingMode != pmTiled && iw > 0 && ih > 0) {
        const double cx = mdOriginX + mdSizeX / 2;
        const double cy = mdOriginY + mdSizeY / 2;
        const double r = ih / iw;
        const double width = std::sqrt(mdSizeX * mdSizeY / r);
        const double height = r * width;
        SetSize(width, height);
        SetOrigin(cx - width / 2, cy - height / 2);
    }
    invalidateShadow();
}

void* CFTPicture::GetObjectData() const
{
    return mPicture.image();
}

// ---- Copy ------------------------------------------------------------------

void CFTPicture::Copy(const CFTComponent* other)
{
    if (!other)
        return;
    CFTComponent::Copy(other);
    SetFilled(other->IsFilled());
    if (const CDDColor* tint = other->GetTintImageColor())
        mColor = *tint;
    SetDataPlacing(other->GetDataPlacing());
    SetTileScale(other->GetTileScale());
    SetImageOpacity(other->GetImageOpacity());
    setDataRef(other->getDataRef());
    setFlipX(other->IsFlipX());
    setFlipY(other->IsFlipY());
    // The frame of the source stays: the image goes in as it is.
    const NSRect frame = GetNSBoundRect();
    // The image itself is shared with the source, not duplicated.
    mPicture.setData(sharedImage(other->GetObjectData()));
    SetNSBoundRect(frame);
    setReplaceable(other->isReplaceable());
    if (const auto* source = dynamic_cast<const CFTPicture*>(other); source && source->mPicture.hasSrcRect())
        mPicture.setSrcRect(source->getSrcRectX(), source->getSrcRectY(), source->getSrcRectWidth(),
            source->getSrcRectHeight());
    SetMasked(other->IsMasked());
    // Without a mask image in the source, the present mask stays.
    if (const CDDPicture* mask = other->getMask(); mask && mask->image())
        setMask(CDDPicture(mask->getData()));
}

// ---- Archive -----------------------------------------------------------------

QString CFTPicture::packageReference(const CDDArchive& archive, const char* key)
{
    CDDString stored;
    archive.GetData(key, stored);
    const QString name = stored.getData();
    if (name.isEmpty())
        return {};
    if (!isSinglePathComponent(name)) {
        qWarning().noquote() << QStringLiteral("Picture reference '%1' is no file name of the document; ignored.")
                                    .arg(name);
        return {};
    }
    return name;
}

// When the picture cannot prefetch its data itself, its file is copied and the reference turned to
// the copy. If no temporary name is found or copying fails, the reference keeps pointing at the
// original file.
void CFTPicture::prefetchIntoTempFolder(CDDPicture& picture, const CDDString* maskName)
{
    if (picture.prefetchData(maskName))
        return;
    const QString source = picture.getDataRef().getData();
    if (!QFileInfo(source).isAbsolute()) // a catalog name: nothing of its own to copy
        return;
    const QString copy = CAEnvironment::nextTempFileGUID(QFileInfo(source).fileName(), CAEnvironment::tempPath());
    if (!copy.isEmpty() && CAEnvironment::copyFilePathToTempFilePath(source, copy))
        picture.setDataRef(CDDString(copy));
}

bool CFTPicture::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    CFTComponent::Serialize(archive, list);
    if (archive.IsStoring()) {
        archive.SetData("Opacity", mdImageOpacity);
        archive.SetData("Mask", mbMasked);
        archive.SetData("Tint", mbTinted);
        archive.SetData("Fill Background", mbFilled);
        // Storing the picture may change its reference. The reference found afterwards is what the
        // archive records, so the order of the two SetData calls matters; then the picture in
        // memory gets its own one back.
        const CDDString ownReference = mPicture.getDataRef();
        archive.SetData("Picture", mPicture);
        archive.SetData("Data Ref", mPicture.getDataRef());
        mPicture.setDataRef(ownReference);
        archive.SetData("Picture Mask", mMask);
        archive.SetData("Mask Data Ref", mMask.getDataRef());
        archive.SetData("Place Mode", int(mPlacingMode));
        archive.SetData("Tile Scale", mfTileScale);
        archive.SetData("Has SrcRect", mPicture.hasSrcRect());
        if (mPicture.hasSrcRect()) {
            archive.SetData("SrcRectX", mPicture.getSrcRectX());
            archive.SetData("SrcRectY", mPicture.getSrcRectY());
            archive.SetData("SrcRectWidth", mPicture.getSrcRectWidth());
            archive.SetData("SrcRectHeight", mPicture.getSrcRectHeight());
        }
        archive.SetData("Replaceable", mbReplaceable);
        return true;
    }

    const bool package = archive.GetPackageType() == ptPackage;
    const QString folder = archive.GetArchivePath().getData();
    archive.GetData("Opacity", &mdImageOpacity);
    archive.GetData("Mask", &mbMasked);
    archive.GetData("Tint", &mbTinted);
    archive.GetData("Fill Background", &mbFilled);

    const QString d = packageReference(archive, "Data Ref");
    // Set before the picture is read, so that the reference is in place while its data is fetched
    // from the archive.
    if (!d.isEmpty())
        mPicture.setDataRef(CDDString(folder + QLatin1Char('/') + d));
    archive.GetData("Picture", mPicture);
    // Without a stored reference, the name of the image just read takes its place.
    if (d.isEmpty() && mPicture.image() && !mPicture.image()->name().isEmpty())
        mPicture.setDataRef(CDDString(PictureNames::withoutFullSizePrefix(mPicture.image()->name())));
    if (!mPicture.getDataRef().isEmpty() && package)
        prefetchIntoTempFolder(mPicture, nullptr);

    const QString m = packageReference(archive, "Mask Data Ref");
    if (!m.isEmpty())
        mMask.setDataRef(CDDString(folder + QLatin1Char('/') + m));
    // A mask entry counts as read only when it yields an image; otherwise the file behind the
    // reference is tried.
    const bool maskRead = archive.GetData("Picture Mask", mMask) && mMask.image();
    if (!maskRead && !mMask.getDataRef().isEmpty()) {
        // Registered under its whole path: masks of other documents may
        // have files of the same name.
        const QString registered = PictureNames::maskPrefix + mMask.getDataRef().getData();
        std::shared_ptr<PictureImage> image = PictureImage::imageNamed(registered);
        if (!image) {
            image = CDDPicture::getDataFromRef(mMask.getDataRef());
            if (image) {
                // Converted before it is registered, so an image found under this name is already
                // converted and must not be converted again.
                convertMaskImage(image.get());
                image->setName(registered);
            }
        }
        if (image)
            mMask.setData(image);
    }
    // Warns just when the document shows some sign of a mask: a file reference, an entry or the
    // flag. A picture that never had one passes silently.
    if (!mMask.image() && (!m.isEmpty() || !archive.GetValue("Picture Mask").isNone() || mbMasked)) {
        // The picture stays usable without its mask: the rest is read.
        qWarning("Corrupted Picture Mask: mask data not found. Will be ignored.");
        mbMasked = false;
    }
    if (m.isEmpty() && mMask.image() && !mMask.image()->name().isEmpty())
        mMask.setDataRef(CDDString(PictureNames::withoutFullSizePrefix(mMask.image()->name())));
    if (!mMask.getDataRef().isEmpty() && package && mMask.image()) {
        const CDDString maskName(m);
        prefetchIntoTempFolder(mMask, &maskName);
    }

    int placing = int(mPlacingMode);
    if (archive.GetData("Place Mode", &placing))
        mPlacingMode = placingMode(placing);
    if (!archive.GetData("Tile Scale", &mfTileScale))
        mfTileScale = float(std::max(1.0, mPicture.getImageSizeX() * mPicture.getImageSizeY()));
    bool hasSrcRect = false;
    archive.GetData("Has SrcRect", &hasSrcRect);
    if (hasSrcRect) {
        float x = 0, y = 0, w = 0, h = 0;
        archive.GetData("SrcRectX", &x);
        archive.GetData("SrcRectY", &y);
        archive.GetData("SrcRectWidth", &w);
        archive.GetData("SrcRectHeight", &h);
        // The loaded frame already fits the cropped picture, so the crop goes to mPicture
        // directly, without resizing.
        mPicture.setSrcRect(x, y, w, h);
    }
    archive.GetData("Replaceable", &mbReplaceable);
    // Older documents: fill type 0 and a fill flag that meant the tint.
    if (m_fillType == fiSolid) {
        m_fillType = fiLinearGradient;
        // The old flag is moved rather than copied: a filled picture becomes a tinted one without
        // a background. When the flag was off, the tint stays as read.
        if (mbFilled) {
            mbFilled = false;
            mbTinted = true;
        }
    }
    // The fields above were written without their setters, so the refresh is done once here, after
    // the last of them.
    pictureChanged();
    return true;
}

compType CFTPicture::getType() const
{
    return ctPicture;
}

int CFTPicture::getClassID() const
{
    return ciPicture;
}

// ---- Drawing -------------------------------------------------------------------

void CFTPicture::drawPicture(CDDDrawer* drawer, double x, double y, double width, double height,
    placingMode placing, bool inPlace, bool tinted, bool withGradient, bool withOutline, float tileScale)
{
    const bool linear = m_fillType == fiLinearGradient;
    mPicture.draw(x, y, width, height, mbMasked, &mMask, tinted, &mColor, mdImageOpacity, drawer, placing, mdAngle,
        _flipX, _flipY, inPlace, tileScale, nullptr, 0.0, fmStretch, compType(0),
        withOutline && mbHasOutline ? &mOutlineColor : nullptr, withOutline && mbHasOutline ? &mOutlinePen : nullptr,
        withGradient && mbFilled, withGradient ? (linear ? m_gradientAngle : m_gradientRadialAngle) : 0.0,
        withGradient ? (linear ? m_gradientOffset : m_gradientRadialOffset) : 0.0,
        withGradient ? GetGradientRadius() : 0.0, withGradient ? m_gradientWidth : 0.0,
        withGradient ? &m_firstGradientColor : nullptr, withGradient ? &m_secondGradientColor : nullptr,
        withGradient ? m_fillType : fiSolid);
}

void CFTPicture::Draw(CDDDrawer* drawer, bool, const CFTComponentsInterface* container, bool, bool, bool)
{
    if (!drawer)
        return;
    // The shadow comes first to lie beneath the picture, the drop marking last to lie on top.
    DrawShadow(drawer, container);
    drawPicture(drawer, mdOriginX, mdOriginY, mdSizeX, mdSizeY, mPlacingMode, false, mbTinted, true, true,
        mfTileScale);
    if (mbDropDestination)
        drawer->DrawSelectionDropBox(mdOriginX, mdOriginY, mdSizeX, mdSizeY, mdAngle);
}

void CFTPicture::DrawWithBleeds(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, double bleed,
    double x, double y, double width, double height, bool highlighted, bool flag5, bool flag6)
{
    // The frame is altered for this one drawing. It is saved before MakeBleedCompatible() and
    // restored after Draw(), so a return added in between would leave the picture at its bleed
    // size.
    const double ox = mdOriginX, oy = mdOriginY, w = mdSizeX, h = mdSizeY;
    MakeBleedCompatible(bleed, x, y, width, height);
    Draw(drawer, flag, container, highlighted, flag5, flag6);
    SetOrigin(ox, oy);
    SetSize(w, h);
}

// ---- Picking and handles ---------------------------------------------------------

CFTComponent* CFTPicture::PickMe(
    double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags)
{
    // Turning the point back about the centre lets a plain upright rectangle test serve a turned
    // picture. Points exactly on the edge are not inside.
    rotatePoint(&x, &y, -mdAngle, mdOriginX + mdSizeX / 2, mdOriginY + mdSizeY / 2);
    if (mdOriginX < x && x < mdOriginX + mdSizeX && mdOriginY < y && y < mdOriginY + mdSizeY) {
        action = atPick;
        return this;
    }
    if (!selected)
        return nullptr;
    // Only a selected picture goes on to the base test. The base receives the point already turned
    // back.
    return CFTComponent::PickMe(x, y, selected, tolerance, action, modifierFlags);
}

void CFTPicture::MarkAsDropDestination(bool flag)
{
    mbDropDestination = flag;
}

bool CFTPicture::IsDropDestination() const
{
    return mbDropDestination;
}

int CFTPicture::PickMyDot(double x, double y, double tolerance)
{
    rotatePoint(&x, &y, -mdAngle, mdOriginX + mdSizeX / 2, mdOriginY + mdSizeY / 2);
    return CFTComponent::PickMyDot(x, y, tolerance);
}

void CFTPicture::ModifyVectorForConstrain(int dot, double* dx, double* dy, int modifierFlags)
{
    if (!dx || !dy || (modifierFlags & 0x20000))
        return;
    if (dot != 5 && dot != 7 && dot != 13 && dot != 15)
        return;
    const double w0 = mdLastSizeX;
    const double h0 = mdLastSizeY;
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!(w0 > 0) || !(h0 > 0))
        return;
    rotatePoint(dx, dy, -mdAngle, 0.0, 0.0);
    // From a last size of 300 by 200, dx = 30 at handle 5 gives dy = 200 * 30 / 300 = 20; at
    // handle 7 it is -20. The rule holds in the picture's own axes, hence the turn before and
    // after.
    const bool opposite = dot == 7 || dot == 13;
    if (w0 < h0)
        *dx = (opposite ? -1 : 1) * w0 * *dy / h0;
    else
        *dy = (opposite ? -1 : 1) * h0 * *dx / w0;
    rotatePoint(dx, dy, mdAngle, 0.0, 0.0);
}

void CFTPicture::MoveDot(int& dot, double dx, double dy, const CFTACoreView* view)
{
    rotatePoint(&dx, &dy, -mdAngle, 0.0, 0.0);
    // The old centre is needed at the end to place a turned picture, so it is kept before the
    // frame changes.
    const double oldCx = mdOriginX + mdSizeX / 2;
    const double oldCy = mdOriginY + mdSizeY / 2;
    // In crop mode the crop is dragged along with the frame, so the image keeps its scale.
    if (cropHandlesQuery() && cropHandlesQuery()(view) && mdSizeX > 0 && mdSizeY > 0) {
        double sx = 0, sy = 0, sw = mPicture.getImageSizeX(), sh = mPicture.getImageSizeY();
        if (mPicture.hasSrcRect()) {
            sx = mPicture.getSrcRectX();
            sy = mPicture.getSrcRectY();
            sw = mPicture.getSrcRectWidth();
            sh = mPicture.getSrcRectHeight();
        }
        // The picture's y grows upward: top and bottom handles swap.
        int sourceDot = (dot & 1) ? (dot ^ 2) : dot;
        // Image pixels per frame unit: a crop 400 wide in a frame of 200 gives 2, so a drag of 10
        // moves the crop edge by 20. Both factors must be taken before the base resizes the frame.
        const double kx = sw / mdSizeX;
        const double ky = sh / mdSizeY;
        ChangeBoundWithDot(sourceDot, dx * kx, -dy * ky, sx, sy, sw, sh, true);
        mPicture.setSrcRect(float(sx), float(sy), float(sw), float(sh));
    }
    const int before = dot;
    CFTComponent::MoveDot(dot, dx, dy, view);
    if (dot != before) {
        // The base may hand back another handle number. A change in bit 8, as from 5 to 13,
        // mirrors horizontally; one in bit 2, as from 5 to 7, vertically; from 5 to 15 both
        // happen.
        if ((dot ^ before) & 8)
            setFlipX(!IsFlipX());
        if ((dot ^ before) & 2)
            setFlipY(!IsFlipY());
    }
    // The base moved the centre along the page axes. That shift is turned into the picture's axes,
    // or the side opposite the handle would drift on a turned picture.
    if (mdAngle != 0.0) {
        double ncx = mdOriginX + mdSizeX / 2 - oldCx;
        double ncy = mdOriginY + mdSizeY / 2 - oldCy;
        rotatePoint(&ncx, &ncy, mdAngle, 0.0, 0.0);
        SetOrigin(oldCx + ncx - mdSizeX / 2, oldCy + ncy - mdSizeY / 2);
    }
    pictureChanged();
}

// ---- Fill and gradient --------------------------------------------------------------

bool CFTPicture::canFill() const
{
    return true;
}

bool CFTPicture::IsFilled() const
{
    return mbFilled;
}

void CFTPicture::SetFilled(bool flag)
{
    mbFilled = flag;
    invalidateShadow();
}

void CFTPicture::SetFillingType(fillType type)
{
    m_fillType = type;
    pictureChanged();
}

std::set<fillType> CFTPicture::supportedFillingType() const
{
    return { fiLinearGradient, fiRadialGradient };
}

// A picture has no plain fill colour: null is answered and the setter ignores its argument. The
// tint colour has its own getter.
const CDDColor* CFTPicture::GetFillColor() const
{
    return nullptr;
}

void CFTPicture::SetFillColor(const CDDColor*) { }

float CFTPicture::GetOpacity() const
{
    // NaN says that this opacity does not apply here, so callers must test with isnan, as NaN
    // equals nothing. The picture's opacity is GetImageOpacity().
    return std::numeric_limits<float>::quiet_NaN();
}

void CFTPicture::SetOpacity(float) { }

void CFTPicture::SetTileScale(float scale)
{
    mfTileScale = scale;
    pictureChanged();
}

float CFTPicture::GetTileScale() const
{
    return mfTileScale;
}

// The base stores the value first, then mPicture is told to refresh. The other gradient setters
// below keep this order.
void CFTPicture::SetFirstGradientFillColor(const CDDColor* color)
{
    CFTComponent::SetFirstGradientFillColor(color);
    mPicture.updateCash();
}

void CFTPicture::SetSecondGradientFillColor(const CDDColor* color)
{
    CFTComponent::SetSecondGradientFillColor(color);
    mPicture.updateCash();
}

void CFTPicture::SetGradientAngle(double angle)
{
    CFTComponent::SetGradientAngle(angle);
    mPicture.updateCash();
}

void CFTPicture::SetGradientRadialAngle(double angle)
{
    CFTComponent::SetGradientRadialAngle(angle);
    mPicture.updateCash();
}

void CFTPicture::SetGradientOffset(double offset)
{
    CFTComponent::SetGradientOffset(offset);
    mPicture.updateCash();
}

void CFTPicture::SetGradientRadialOffset(double offset)
{
    CFTComponent::SetGradientRadialOffset(offset);
    mPicture.updateCash();
}

void CFTPicture::SetGradientWidth(double width)
{
    CFTComponent::SetGradientWidth(width);
    mPicture.updateCash();
}

void CFTPicture::SetGradientRadius(double radius)
{
    CFTComponent::SetGradientRadius(radius);
    mPicture.updateCash();
}

// ---- Picture settings ---------------------------------------------------------------

bool CFTPicture::canSetImage() const
{
    return true;
}

// True for the kind of component, even while no image is set; GetObjectData() tells whether there
// is one.
bool CFTPicture::hasImage() const
{
    return true;
}

bool CFTPicture::isTintedImage() const
{
    return mbTinted;
}

void CFTPicture::setTintedImage(bool flag)
{
    mbTinted = flag;
}

// Points at the picture's own field, so it is never null and ends with the picture.
const CDDColor* CFTPicture::GetTintImageColor() const
{
    return &mColor;
}

void CFTPicture::SetTintImageColor(const CDDColor* color)
{
    if (color)
        mColor = *color;
}

bool CFTPicture::IsMasked() const
{
    return mbMasked;
}

void CFTPicture::SetMasked(bool flag)
{
    mbMasked = flag;
    invalidateShadow();
}

const CDDPicture* CFTPicture::getMask() const
{
    return &mMask;
}

// Does not switch masking on: drawing passes both the mask and the mbMasked flag, which
// SetMasked() controls.
void CFTPicture::setMask(const CDDPicture& mask)
{
    mMask = mask;
    invalidateShadow();
}

float CFTPicture::GetImageOpacity() const
{
    return mdImageOpacity;
}

void CFTPicture::SetImageOpacity(float opacity)
{
    mdImageOpacity = opacity;
    invalidateShadow();
}

bool CFTPicture::hasImageOriginalSize() const
{
    return true;
}

float CFTPicture::getSrcRectX() const
{
    return mPicture.getSrcRectX();
}

float CFTPicture::getSrcRectY() const
{
    return mPicture.getSrcRectY();
}

float CFTPicture::getSrcRectWidth() const
{
    return mPicture.getSrcRectWidth();
}

float CFTPicture::getSrcRectHeight() const
{
    return mPicture.getSrcRectHeight();
}

bool CFTPicture::isReplaceable() const
{
    return mbReplaceable;
}

void CFTPicture::setReplaceable(bool flag)
{
    mbReplaceable = flag;
}

const char* CFTPicture::getURL() const
{
    return mPicture.getURL();
}

const char* CFTPicture::getWebSiteURL() const
{
    return mPicture.getWebSiteURL();
}

int CFTPicture::getContextMenu() const
{
    return mPicture.hasLiveLinkData() ? 4 : 3;
}

int CFTPicture::GetMenuAllowMask() const
{
    return mPicture.hasLiveLinkData() ? 9 : 5;
}

void CFTPicture::onDelete()
{
    mPicture.onDelete();
}

// Changes no geometry. The mode does decide whether later calls of setSrcRect() and
// SetObjectData() adjust the frame, so it should be set before them.
void CFTPicture::SetDataPlacing(placingMode mode)
{
    mPlacingMode = mode;
    pictureChanged();
}

placingMode CFTPicture::GetDataPlacing() const
{
    return mPlacingMode;
}

// A picture serves as its own filling picture. The caller gets no ownership and must not delete
// the result.
CFTComponent* CFTPicture::GetFTFillingPicture() const
{
    return const_cast<CFTPicture*>(this);
}

// Changes the reference alone: neither the frame nor the shadow is touched.
bool CFTPicture::setDataRef(const CDDString& reference)
{
    mPicture.setDataRef(reference);
    return true;
}

CDDString CFTPicture::getDataRef() const
{
    return mPicture.getDataRef();
}

// Gives direct access to the picture's data, which stays owned here. Changes made through it
// bypass pictureChanged() and the fitting of the frame.
CDDPicture* CFTPicture::getData()
{
    return &mPicture;
}
