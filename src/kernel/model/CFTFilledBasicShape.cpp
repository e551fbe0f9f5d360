/*
 * Draws a box shape whose inside is a solid colour, a gradient or a picture, and archives the
 * picture with it. The picture object is created by Init whatever the fill type; pictureFill hands
 * it out only while the type is fiPicture, and most picture getters and setters go through it,
 * falling back to a default or doing nothing otherwise. Draw first gives the picture the shape's
 * frame, then paints shadow, picture, outline or other fill, and drop box in that order. Setters
 * that change the look call invalidateShadow so that the shadow follows.
 */
#include "kernel/model/CFTFilledBasicShape.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTComponentFactory.h"
#include "kernel/model/CFTPicture.h"

#include <QDebug>

CFTFilledBasicShape::CFTFilledBasicShape(CFTComponent* source)
    : CFTBoxField(nullptr)
{
    Init(source);
}

CFTFilledBasicShape::CFTFilledBasicShape(double x, double y, double width, double height, CFTComponent* source)
    : CFTBoxField(x, y, width, height, source)
{
    Init(source);
}

CFTFilledBasicShape::~CFTFilledBasicShape() = default;

bool CFTFilledBasicShape::Init(CFTComponent* source)
{
    // Any earlier fill picture is destroyed here, so pointers to it end with this call.
    mpFillPicture = std::make_unique<CFTPicture>();
    if (source) {
        m_fillType = source->GetFillingType();
        // The fill picture is copied, never shared. GetFTFillingPicture as defined in this class
        // gives null unless the source is filled with a picture, so Copy receives null from a
        // shape with a solid or gradient fill.
        mpFillPicture->Copy(source->GetFTFillingPicture());
        mFillingMode = source->GetFillingStyle();
        mbImageRotate = source->IsImageRotate();
    } else {
        m_fillType = fiSolid;
        mFillingMode = fmCover;
        mbImageRotate = true;
    }
    return true;
}

CFTPicture* CFTFilledBasicShape::pictureFill() const
{
    // The picture survives a change of fill type: switching from picture to solid makes this null,
    // and switching back gives the same picture again.
    return mpFillPicture && m_fillType == fiPicture ? mpFillPicture.get() : nullptr;
}

int CFTFilledBasicShape::getClassID() const
{
    return ciFilledSquareField;
}

// ---- Archive ---------------------------------------------------------------

bool CFTFilledBasicShape::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    CFTBoxField::Serialize(archive, list);
    if (archive.IsStoring()) {
        archive.SetData("Filling Mode", int(mFillingMode));
        archive.SetData("Image Rotate", mbImageRotate);
        if (mpFillPicture) {
            // The picture writes its keys to an archive of its own, so they cannot collide with
            // the shape's keys. It gets the same package type and path as the outer one, and must
            // be filled before it is stored under "FT Picture".
            CDDArchive nested(true, archive.GetPackageType());
            nested.SetArchivePath(archive.GetArchivePath());
            mpFillPicture->Serialize(nested, nullptr);
            archive.SetData("FT Picture", nested);
        }
        return true;
    }
    int mode = int(mFillingMode);
    if (archive.GetData("Filling Mode", &mode))
        mFillingMode = fillingMode(mode);
    archive.GetData("Image Rotate", &mbImageRotate);
    CDDArchive nested(false, archive.GetPackageType());
    nested.SetArchivePath(archive.GetArchivePath());
    // The value -1 means that no class was found, and then the current fill picture stays. A
    // stored class other than the two picture classes, such as 15 for a file field, is refused
    // before any object is built.
    int storedClass = -1;
    if (archive.GetData("FT Picture", nested) && nested.GetClassID(&storedClass) && storedClass != ciPicture
        && storedClass != ciBackgroundPicture) {
        qWarning("The picture fill of a shape holds no picture (class %d); ignored.", storedClass);
    } else if (storedClass != -1) {
        // The object made belongs to this method: it is either handed to mpFillPicture or deleted.
        // A null result changes nothing.
        CFTComponent* made = CFTComponent::SerializeFromArchive(nested, nullptr, nullptr);
        // Only a picture can fill a shape; anything else stored there is
        // dropped and the default fill picture stays.
        if (auto* picture = dynamic_cast<CFTPicture*>(made)) {
            mpFillPicture.reset(picture);
        } else if (made) {
            qWarning("The picture fill of a shape holds no picture (class %d); ignored.", made->getClassID());
            delete made;
        }
    }
    return true;
}

// ---- Drawing ---------------------------------------------------------------

bool CFTFilledBasicShape::drawsPicture(const QPainterPath& outline) const
{
    // Lines have no inside and an empty outline leaves no area to fill, so neither gets a picture.
    return pictureFill() && IsFilled() && !isLine() && !outline.isEmpty();
}

void CFTFilledBasicShape::Draw(CDDDrawer* drawer, bool, const CFTComponentsInterface* container, bool, bool, bool)
{
    if (!drawer)
        return;
    const double x = GetOriginX();
    const double y = GetOriginY();
    const double w = GetSizeX();
    const double h = GetSizeY();
    QPainterPath outline = isLine() ? QPainterPath() : GetPath(drawer);
    const bool picture = drawsPicture(outline);
    if (picture) {
        // The picture follows the shape at draw time, so moving or resizing the shape need not
        // touch it. This comes before the shadow is drawn; a shadow pass updates the frame but
        // leaves the picture's angle and flips as they were.
        mpFillPicture->SetOrigin(x, y);
        mpFillPicture->SetSize(w, h);
        if (!drawer->mbShadowPass) {
            mpFillPicture->SetAngle(mdAngle);
            mpFillPicture->setFlipX(_flipX);
            mpFillPicture->setFlipY(_flipY);
        }
    }
    // Testing mbShadowPass keeps a shape from drawing a shadow of its own while a shadow is being
    // made.
    if (mbHasShadow && !drawer->mbShadowPass)
        mShadow.draw(this, drawer, container);
    if (picture) {
        CFTPicture& fill = *mpFillPicture;
        CDDPicture* value = fill.getData();
        // The outline is passed along to bound the picture. The angle after it depends on
        // mbImageRotate: outside a shadow pass, a shape with mdAngle 30 passes 0 when the flag is
        // on and 30 when it is off, as the fill took the shape's angle above.
        value->draw(x, y, w, h, fill.IsMasked(), fill.getMask(), fill.isTintedImage(), fill.GetTintImageColor(),
            fill.GetImageOpacity(), drawer, fill.GetDataPlacing(), mdAngle, fill.IsFlipX(), fill.IsFlipY(), false,
            fill.GetTileScale(), &outline, mbImageRotate ? 0.0 : fill.GetAngle(), mFillingMode, mType, nullptr,
            nullptr, false, 0, 0, 0, 0, nullptr, nullptr, fiSolid);
    }

    const bool stroked = IsStroked();
    // An outline that is off is passed on as a null colour and a null pen.
    const CDDColor* stroke = stroked ? &mOutlineColor : nullptr;
    const CDDPen* pen = stroked ? &mOutlinePen : nullptr;
    if (isLine()) {
        // DrawSeparator counts line types from zero, so type 36 is passed as 0 and 38 as 2. A line
        // whose stroke is off draws nothing here, whatever its fill.
        if (stroked)
            drawer->DrawSeparator(x, y, w, h, mdAngle, int(mType) - 36, &mOutlineColor, &mOutlinePen, _flipX, _flipY);
    } else if (!outline.isEmpty()) {
        const bool filled = IsFilled();
        switch (m_fillType) {
        case fiSolid:
        case fiPicture:
            // For a picture fill the colour is null, so this call adds the outline without
            // covering the picture painted above. The figure memo is withheld in a shadow pass,
            // which keeps it for the normal drawing.
            drawer->StrokeAndFillFigure(&outline, x, y, w, h, mdAngle, stroke, pen,
                filled && m_fillType == fiSolid ? &mColor : nullptr, _flipX, _flipY,
                drawer->mbShadowPass ? nullptr : &mFigureMemo);
            break;
        case fiLinearGradient:
        case fiRadialGradient:
            if (drawer->mbShadowPass) {
                // A shadow pass replaces either gradient with a flat fill in its first colour.
                drawer->StrokeAndFillFigure(&outline, x, y, w, h, mdAngle, stroke, pen,
                    filled ? &m_firstGradientColor : nullptr, _flipX, _flipY);
            } else if (m_fillType == fiLinearGradient) {
                // When the fill is off both colours are null, leaving the outline alone.
                drawer->StrokeAndFillGradientLinearFigure(&outline, x, y, w, h, mdAngle, stroke, pen, _flipX, _flipY,
                    m_gradientAngle, m_gradientOffset, m_gradientWidth, filled ? &m_firstGradientColor : nullptr,
                    filled ? &m_secondGradientColor : nullptr);
            } else {
                drawer->StrokeAndFillGradientRadialFigure(&outline, x, y, w, h, mdAngle, stroke, pen, _flipX, _flipY,
                    m_gradientRadialAngle, m_gradientRadialOffset, GetGradientRadius(),
                    filled ? &m_firstGradientColor : nullptr, filled ? &m_secondGradientColor : nullptr);
            }
            break;
        default:
            break;
        }
    }
    // Drawn last so that the marker lies over the fill and outline.
    if (IsDropDestination())
        drawer->DrawSelectionDropBox(x, y, w, h, mdAngle);
}

// ---- Drop target and picture fill -----------------------------------------

void CFTFilledBasicShape::MarkAsDropDestination(bool flag)
{
    // The drop state is kept in the picture itself whatever the fill type, so a solid shape can be
    // marked as a target too.
    if (mpFillPicture)
        mpFillPicture->MarkAsDropDestination(flag);
}

bool CFTFilledBasicShape::IsDropDestination() const
{
    return mpFillPicture && mpFillPicture->IsDropDestination();
}

void* CFTFilledBasicShape::GetFillingPicture() const
{
    return mpFillPicture ? mpFillPicture->GetObjectData() : nullptr;
}

bool CFTFilledBasicShape::SetFillingPicture(void* data, const CDDString& name)
{
    if (!mpFillPicture)
        mpFillPicture = std::make_unique<CFTPicture>();
    // The fill type is not changed here: on a solid shape the new image is kept but stays undrawn
    // until the type becomes fiPicture. The answer is that of setDataRef, not whether the image
    // was taken.
    mpFillPicture->SetObjectData(data);
    invalidateShadow();
    return mpFillPicture->setDataRef(name);
}

void CFTFilledBasicShape::SetFillingStyle(fillingMode mode)
{
    invalidateShadow();
    mFillingMode = mode;
}

fillingMode CFTFilledBasicShape::GetFillingStyle() const
{
    return mFillingMode;
}

CFTComponent* CFTFilledBasicShape::GetFTFillingPicture() const
{
    // Stricter than pictureFill, as the shape must also be filled. The shape still owns the
    // picture.
    return IsFilled() && m_fillType == fiPicture ? mpFillPicture.get() : nullptr;
}

void CFTFilledBasicShape::SetFTFillingPicture(void* picture)
{
    mpFillPicture = std::make_unique<CFTPicture>();
    // The pointer must have been a CFTComponent pointer before it became void, since the cast
    // checks nothing. It must not be this shape's own fill picture, which the line above has just
    // destroyed.
    mpFillPicture->Copy(static_cast<const CFTComponent*>(picture));
    invalidateShadow();
}

// ---- Picture settings, forwarded while the fill is a picture ----------------

void CFTFilledBasicShape::SetTileScale(float scale)
{
    // With any other fill type the scale is dropped, not remembered for a later picture fill; the
    // other setters built on pictureFill act alike.
    if (CFTPicture* fill = pictureFill())
        fill->SetTileScale(scale);
    invalidateShadow();
}

float CFTFilledBasicShape::GetTileScale() const
{
    const CFTPicture* fill = pictureFill();
    return fill ? fill->GetTileScale() : CFTPicture::defaultTileScale;
}

void CFTFilledBasicShape::SetDataPlacing(placingMode mode)
{
    if (CFTPicture* fill = pictureFill())
        fill->SetDataPlacing(mode);
    invalidateShadow();
}

placingMode CFTFilledBasicShape::GetDataPlacing() const
{
    const CFTPicture* fill = pictureFill();
    return fill ? fill->GetDataPlacing() : pmFitted;
}

bool CFTFilledBasicShape::canSetImage() const
{
    return true;
}

bool CFTFilledBasicShape::hasImage() const
{
    return GetFillingType() == fiPicture;
}

bool CFTFilledBasicShape::isTintedImage() const
{
    const CFTPicture* fill = pictureFill();
    return fill && fill->isTintedImage();
}

void CFTFilledBasicShape::setTintedImage(bool flag)
{
    if (CFTPicture* fill = pictureFill())
        fill->setTintedImage(flag);
    invalidateShadow();
}

const CDDColor* CFTFilledBasicShape::GetTintImageColor() const
{
    const CFTPicture* fill = pictureFill();
    // Callers must expect null whenever the fill is not a picture.
    return fill ? fill->GetTintImageColor() : nullptr;
}

void CFTFilledBasicShape::SetTintImageColor(const CDDColor* color)
{
    if (CFTPicture* fill = pictureFill())
        fill->SetTintImageColor(color);
    invalidateShadow();
}

bool CFTFilledBasicShape::IsMasked() const
{
    const CFTPicture* fill = pictureFill();
    return fill && fill->IsMasked();
}

void CFTFilledBasicShape::SetMasked(bool flag)
{
    if (CFTPicture* fill = pictureFill())
        fill->SetMasked(flag);
    invalidateShadow();
}

const CDDPicture* CFTFilledBasicShape::getMask() const
{
    const CFTPicture* fill = pictureFill();
    return fill ? fill->getMask() : nullptr;
}

void CFTFilledBasicShape::setMask(const CDDPicture& mask)
{
    if (CFTPicture* fill = pictureFill())
        fill->setMask(mask);
    invalidateShadow();
}

float CFTFilledBasicShape::GetImageOpacity() const
{
    // Opacity goes to the picture directly instead of through pictureFill, so it can be read and
    // set under a solid or gradient fill and is still there when the type becomes fiPicture.
    return mpFillPicture ? mpFillPicture->GetImageOpacity() : 1.0f;
}

void CFTFilledBasicShape::SetImageOpacity(float opacity)
{
    if (mpFillPicture)
        mpFillPicture->SetImageOpacity(opacity);
    invalidateShadow();
}

bool CFTFilledBasicShape::isReplaceable() const
{
    const CFTPicture* fill = pictureFill();
    return fill && fill->isReplaceable();
}

void CFTFilledBasicShape::setReplaceable(bool flag)
{
    if (CFTPicture* fill = pictureFill())
        fill->setReplaceable(flag);
}

void CFTFilledBasicShape::SetCurveRadius(double radius)
{
    CFTBoxField::SetCurveRadius(radius);
    // The picture is drawn within the outline, which the radius helps to shape, so its cache is
    // renewed after the base class has taken the new value.
    if (CFTPicture* fill = pictureFill())
        fill->getData()->updateCash();
}

void CFTFilledBasicShape::SetSideCount(double count)
{
    CFTBoxField::SetSideCount(count);
    // As with the radius, the base must hold the new side count before the picture's cache is
    // renewed.
    if (CFTPicture* fill = pictureFill())
        fill->getData()->updateCash();
}

int CFTFilledBasicShape::getContextMenu() const
{
    return GetFillingType() == fiPicture ? 3 : 0;
}

bool CFTFilledBasicShape::IsImageRotate() const
{
    return mbImageRotate;
}

void CFTFilledBasicShape::SetImageRotate(bool flag)
{
    invalidateShadow();
    mbImageRotate = flag;
}
