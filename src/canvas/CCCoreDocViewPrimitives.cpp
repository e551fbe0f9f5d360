// The canvas's styling primitives: one attribute of one component each,
// recording its inverse first.
#include "canvas/CCCoreDocView.h"

#include "canvas/CCDFontManager.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/CDDShadow.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/view/CFTACoreView.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A null pointer and a CDDColor without data both come back as an invalid QColor, so callers test
// for a missing colour with isValid() alone. kernelColor maps the other way, which lets an undo
// step that recorded no colour put that state back.
QColor colorOf(const CDDColor* color)
{
    return color && color->getData() ? *color->getData() : QColor();
}

// The kernel form of a colour; none for an invalid one.
CDDColor kernelColor(const QColor& color)
{
    return color.isValid() ? CDDColor(color) : CDDColor();
}

// A component without a current colour always counts as changed.
bool sameColor(const QColor& current, const QColor& value)
{
    // QColor equality also compares the colour spec, so one shade given as RGB and then as HSV
    // counts as a change and gets an undo step.
    return current.isValid() && current == value;
}

bool isGradient(const CFTComponent* c)
{
    return c->GetFillingType() == fiLinearGradient || c->GetFillingType() == fiRadialGradient;
}

// The setters for one kind of fill use this as their guard. A component that is unfilled, or
// filled in another way, ignores them, so the fill has to be switched on and its type chosen
// before its details are set.
bool fillsWith(const CFTComponent* c, fillType kind)
{
    return c->canFill() && c->IsFilled() && c->GetFillingType() == kind;
}

bool fillsWithGradient(const CFTComponent* c)
{
    return c->canFill() && c->IsFilled() && isGradient(c);
}

// The caller must pass a pointer that really refers to a PictureImage, as the cast from void is
// unchecked. shared_from_this also needs the image to be owned by a shared_ptr already. The result
// shares that ownership, so an undo step holding it keeps the old picture alive after the
// component has moved on to another.
CCCoreDocView::Image sharedImageOf(const void* data)
{
    auto* image = static_cast<PictureImage*>(const_cast<void*>(data));
    return image ? image->shared_from_this() : nullptr;
}

} // namespace

QString CCCoreDocView::temporaryPictureReference(const Image& image)
{
    // A null image is passed on as an empty name rather than dereferenced, so setters that clear a
    // picture can call this too.
    return CAEnvironment::temporaryPictureReference(image ? image->name() : QString());
}

// Undo works by calling the same primitive again with the value read before the change. That call
// passes through the primitive's own guards and records an inverse in its turn. The guards make
// order matter: a colour recorded while a fill was on is only restored if the fill is on again
// when the step runs. The step holds c as a plain pointer, so the component has to outlive it.
template <typename V>
void CCCoreDocView::recordAndApply(void (CCCoreDocView::*primitive)(V, CFTComponent*), V current, CFTComponent* c,
    const std::function<void()>& apply, const char* key, bool outlineChanges)
{
    registerUndo([primitive, current, c](CCCoreDocView* view) { (view->*primitive)(current, c); });
    // When the change alters the component's shape, the area it covers now must be marked for
    // repainting before apply() runs. Afterwards only the new area could be worked out, and
    // remains of the old shape could stay on screen.
    if (outlineChanges)
        invalidateObject(c);
    // apply runs here, before this method returns, and is not stored in the undo step. Callers can
    // therefore hand over a lambda that passes the address of its own captured copy of a colour or
    // font.
    apply();
    invalidateObject(c);
    selectionChanged();
    setActionName(key);
}

// ---- Fill ---------------------------------------------------------------------

void CCCoreDocView::setFilledForObject(bool value, CFTComponent* c)
{
    // Leaving early when the value is unchanged keeps empty steps off the undo stack. The
    // primitives below follow the same pattern.
    if (!c || !c->canFill() || c->IsFilled() == value)
        return;
    // The defaults are not part of the undo step; they change again only if defaultsElement()
    // returns a document when the inverse runs. The default box has to keep a fill or an outline:
    // switching the fill off while it has no outline gives false || !false, which is true, so it
    // stays filled. The component itself takes the value as given.
    if (CFTACoreDoc* element = defaultsElement()) {
        if (ftCoreView()->getToolMode() == tmSimpleText)
            element->getDefComponentText()->SetFilled(value);
        else
            element->getDefComponentBox()->SetFilled(value || !element->getDefComponentBox()->IsStroked());
    }
    recordAndApply(&CCCoreDocView::setFilledForObject, c->IsFilled(), c, [=] { c->SetFilled(value); }, "SET_FILL");
}

void CCCoreDocView::setFillingTypeForObject(int value, CFTComponent* c)
{
    // The integer is checked against the component's supported types before it is used as a
    // fillType. An unfilled component keeps its type, so the fill must be switched on first.
    if (!c || !c->canFill() || !c->supportedFillingType().count(fillType(value)) || !c->IsFilled()
        || c->GetFillingType() == value)
        return;
    // A picture fill is not carried over to the default box; only the component receives it.
    if (CFTACoreDoc* element = defaultsElement(); element && value != fiPicture)
        element->getDefComponentBox()->SetFillingType(fillType(value));
    recordAndApply(&CCCoreDocView::setFillingTypeForObject, int(c->GetFillingType()), c,
        [=] { c->SetFillingType(fillType(value)); }, "CHAGE_FILLING_STYLE");
}

void CCCoreDocView::setFillColorOpacityForObject(double value, CFTComponent* c)
{
    // The value is narrowed to float because that is the precision SetOpacity receives. The double
    // 0.1 differs from the float 0.1, so comparing without the cast would see a change each time
    // the same opacity was set.
    if (!c || !fillsWith(c, fiSolid) || c->GetOpacity() == float(value))
        return;
    if (CFTACoreDoc* element = defaultsElement())
        element->getDefComponentBox()->SetOpacity(float(value));
    recordAndApply(&CCCoreDocView::setFillColorOpacityForObject, double(c->GetOpacity()), c,
        [=] { c->SetOpacity(float(value)); }, "CHANGE_OPACITY");
}

void CCCoreDocView::setFillColorForObject(QColor value, CFTComponent* c)
{
    // An invalid value is let through and clears the colour. Undo depends on this when the
    // component had no colour before.
    if (!c || !fillsWith(c, fiSolid) || sameColor(colorOf(c->GetFillColor()), value))
        return;
    const CDDColor color = kernelColor(value);
    // The colour goes to both the text and the box defaults whatever the tool mode, whereas
    // setFilledForObject picks one of them.
    if (CFTACoreDoc* element = defaultsElement()) {
        element->getDefComponentText()->SetFillColor(&color);
        element->getDefComponentBox()->SetFillColor(&color);
    }
    recordAndApply(&CCCoreDocView::setFillColorForObject, colorOf(c->GetFillColor()), c,
        [=] { c->SetFillColor(&color); }, "CHANGE_BACKCOLOR");
}

void CCCoreDocView::setFillImageForObject(Image value, CFTComponent* c)
{
    if (!c || !fillsWith(c, fiPicture))
        return;
    // Pictures are compared by identity, not content: the same image loaded twice is two objects
    // and counts as a change.
    const Image current = sharedImageOf(c->GetFillingPicture());
    if (current == value)
        return;
    setActionName("SET_FILLING_IMAGE");
    recordAndApply(&CCCoreDocView::setFillImageForObject, current, c, [=] {
        // A null value clears the picture: the component then receives a null pointer together
        // with the reference made from an empty name.
        const QString reference = temporaryPictureReference(value);
        c->SetFillingPicture(value.get(), CDDString(reference));
    }, "SET_FILLING_IMAGE");
}

void CCCoreDocView::setFillImageStyleForObject(int value, CFTComponent* c)
{
    if (!c || !fillsWith(c, fiPicture))
        return;
    // This comes before the style comparison, so choosing the current style again still ends
    // tiling. It must also be recorded before the style. Undone in reverse, the old style comes
    // back first, while the placing is still pmFitted and this call does nothing, and the tiled
    // placing follows. Recorded the other way round, restoring the style would reset the placing
    // to pmFitted again.
    setTileForObject(false, c);
    if (c->GetFillingStyle() == value)
        return;
    recordAndApply(&CCCoreDocView::setFillImageStyleForObject, int(c->GetFillingStyle()), c,
        [=] { c->SetFillingStyle(fillingMode(value)); }, "CHAGE_SCALE_STYLE");
}

// ---- Gradient -------------------------------------------------------------------

void CCCoreDocView::setFirstGradientColorForObject(QColor value, CFTComponent* c)
{
    if (!c || !fillsWithGradient(c) || sameColor(colorOf(c->GetFirstGradientFillColor()), value))
        return;
    const CDDColor color = kernelColor(value);
    if (CFTACoreDoc* element = defaultsElement())
        element->getDefComponentBox()->SetFirstGradientFillColor(&color);
    recordAndApply(&CCCoreDocView::setFirstGradientColorForObject, colorOf(c->GetFirstGradientFillColor()), c,
        [=] { c->SetFirstGradientFillColor(&color); }, "CHANGE_GRADIENT_COLOR");
}

void CCCoreDocView::setSecondGradientColorForObject(QColor value, CFTComponent* c)
{
    if (!c || !fillsWithGradient(c) || sameColor(colorOf(c->GetSecondGradientFillColor()), value))
        return;
    const CDDColor color = kernelColor(value);
    if (CFTACoreDoc* element = defaultsElement())
        element->getDefComponentBox()->SetSecondGradientFillColor(&color);
    recordAndApply(&CCCoreDocView::setSecondGradientColorForObject, colorOf(c->GetSecondGradientFillColor()), c,
        [=] { c->SetSecondGradientFillColor(&color); }, "CHANGE_GRADIENT_COLOR");
}

// Does not go through recordAndApply, because two attributes change together and each needs its
// own inverse. The document defaults are not touched by the swap itself.
void CCCoreDocView::swapGradientColorForObject(CFTComponent* c)
{
    if (!c || !fillsWithGradient(c))
        return;
    // Both colours are copied before either is written; otherwise the second write would read a
    // colour that had already been replaced.
    const QColor first = colorOf(c->GetFirstGradientFillColor());
    const QColor second = colorOf(c->GetSecondGradientFillColor());
    // A swap needs two real colours, and two equal ones would leave an undo step with no visible
    // effect.
    if (!first.isValid() || !second.isValid() || first == second)
        return;
    // Each step restores its colour to a fixed place instead of swapping again, so the two do not
    // depend on each other's order.
    registerUndo([first, c](CCCoreDocView* view) { view->setFirstGradientColorForObject(first, c); });
    registerUndo([second, c](CCCoreDocView* view) { view->setSecondGradientColorForObject(second, c); });
    // Both colours are known to be valid here, so they can be built directly without kernelColor.
    const CDDColor newSecond(first);
    const CDDColor newFirst(second);
    c->SetSecondGradientFillColor(&newSecond);
    c->SetFirstGradientFillColor(&newFirst);
    invalidateObject(c);
    selectionChanged();
    setActionName("CHANGE_GRADIENT_COLOR");
}

void CCCoreDocView::setGradientOffsetForObject(double value, CFTComponent* c)
{
    if (!c || !fillsWithGradient(c))
        return;
    // Linear and radial gradients store separate offsets, and the current filling type decides
    // which one is meant. Undo decides again when it runs. If an offset is set on a radial
    // gradient that is then made linear, the type has to be undone first so that the old offset
    // lands in the radial field.
    const bool linear = c->GetFillingType() == fiLinearGradient;
    const double current = linear ? c->GetGradientOffset() : c->GetGradientRadialOffset();
    if (current == value)
        return;
    recordAndApply(&CCCoreDocView::setGradientOffsetForObject, current, c, [=] {
        linear ? c->SetGradientOffset(value) : c->SetGradientRadialOffset(value);
    }, "CHANGE_GRADIENT_OFFSET");
}

void CCCoreDocView::setGradientAngleForObject(double value, CFTComponent* c)
{
    if (!c || !fillsWithGradient(c))
        return;
    // The angle is stored per gradient type as well, and is chosen in the same way as the offset.
    const bool linear = c->GetFillingType() == fiLinearGradient;
    const double current = linear ? c->GetGradientAngle() : c->GetGradientRadialAngle();
    if (current == value)
        return;
    recordAndApply(&CCCoreDocView::setGradientAngleForObject, current, c, [=] {
        linear ? c->SetGradientAngle(value) : c->SetGradientRadialAngle(value);
    }, "CHANGE_GRADIENT_ANGLE");
}

void CCCoreDocView::setGradientRadiusForObject(double value, CFTComponent* c)
{
    // Only a radial gradient has a radius to set here; its linear counterpart is the width in the
    // next method.
    if (!c || !fillsWith(c, fiRadialGradient) || c->GetGradientRadius() == value)
        return;
    recordAndApply(&CCCoreDocView::setGradientRadiusForObject, c->GetGradientRadius(), c,
        [=] { c->SetGradientRadius(value); }, "GHANGE_GRADIENT_RADIUS");
}

void CCCoreDocView::setGradientWidthForObject(double value, CFTComponent* c)
{
    if (!c || !fillsWith(c, fiLinearGradient) || c->GetGradientWidth() == value)
        return;
    recordAndApply(&CCCoreDocView::setGradientWidthForObject, c->GetGradientWidth(), c,
        [=] { c->SetGradientWidth(value); }, "GHANGE_GRADIENT_COLOR");
}

// ---- Outline ------------------------------------------------------------------

void CCCoreDocView::setStrokedForObject(bool value, CFTComponent* c)
{
    if (!c || !c->canStrok() || c->IsStroked() == value)
        return;
    // Mirror of the rule in setFilledForObject: switching the outline off on a default box without
    // a fill leaves its outline on, so the box does not become invisible.
    if (CFTACoreDoc* element = defaultsElement()) {
        if (ftCoreView()->getToolMode() == tmSimpleText)
            element->getDefComponentText()->SetStroked(value);
        else
            element->getDefComponentBox()->SetStroked(value || !element->getDefComponentBox()->IsFilled());
    }
    recordAndApply(&CCCoreDocView::setStrokedForObject, c->IsStroked(), c, [=] { c->SetStroked(value); }, "SET_STROKE");
}

void CCCoreDocView::setStrokeWidthForObject(double value, CFTComponent* c)
{
    // The width is compared as float, like the opacity, so that a repeated value such as 0.1 is
    // recognised as unchanged.
    if (!c || !c->canStrok() || !c->IsStroked() || c->GetStrokeWidth() == float(value))
        return;
    if (CFTACoreDoc* element = defaultsElement())
        element->getDefComponentBox()->SetLineWidth(value);
    recordAndApply(&CCCoreDocView::setStrokeWidthForObject, double(c->GetStrokeWidth()), c,
        [=] { c->SetLineWidth(value); }, "CHANGE_LINEWIDTH");
}

void CCCoreDocView::setStrokeStyleForObject(int value, CFTComponent* c)
{
    if (!c || !c->canStrok() || !c->IsStroked() || c->GetLineStyle() == value)
        return;
    if (CFTACoreDoc* element = defaultsElement())
        element->getDefComponentBox()->SetLineStyle(lineStyle(value));
    recordAndApply(&CCCoreDocView::setStrokeStyleForObject, int(c->GetLineStyle()), c,
        [=] { c->SetLineStyle(lineStyle(value)); }, "CHANGE_LINESTYLE");
}

void CCCoreDocView::setStrokeColorForObject(QColor value, CFTComponent* c)
{
    if (!c || !c->canStrok() || !c->IsStroked() || sameColor(colorOf(c->GetStrokeColor()), value))
        return;
    const CDDColor color = kernelColor(value);
    if (CFTACoreDoc* element = defaultsElement()) {
        element->getDefComponentText()->SetStrokeColor(&color);
        element->getDefComponentBox()->SetStrokeColor(&color);
    }
    recordAndApply(&CCCoreDocView::setStrokeColorForObject, colorOf(c->GetStrokeColor()), c,
        [=] { c->SetStrokeColor(&color); }, "CHANGE_FORECOLOR");
}

// ---- Shadow -------------------------------------------------------------------

void CCCoreDocView::setShadowForObject(bool value, CFTComponent* c)
{
    if (!c || !c->CanHaveShadow() || c->HasShadow() == value)
        return;
    recordAndApply(&CCCoreDocView::setShadowForObject, c->HasShadow(), c, [=] { c->SetHasShadow(value); }, "SET_SHADOW");
}

void CCCoreDocView::setShadowOffsetDistanceForObject(double value, CFTComponent* c)
{
    // The shadow's details are ignored while the shadow is off, here and in the three setters that
    // follow.
    if (!c || !c->CanHaveShadow() || !c->HasShadow() || c->GetShadowOffsetDistance() == value)
        return;
    recordAndApply(&CCCoreDocView::setShadowOffsetDistanceForObject, c->GetShadowOffsetDistance(), c,
        [=] { c->SetShadowOffsetDistance(value); }, "CHANGE_SHADOW");
}

void CCCoreDocView::setShadowOffsetAngleForObject(double value, CFTComponent* c)
{
    if (!c || !c->CanHaveShadow() || !c->HasShadow() || c->GetShadowOffsetAngle() == value)
        return;
    recordAndApply(&CCCoreDocView::setShadowOffsetAngleForObject, c->GetShadowOffsetAngle(), c,
        [=] { c->SetShadowOffsetAngle(value); }, "CHANGE_SHADOW");
}

void CCCoreDocView::setShadowBlurRadiusForObject(double value, CFTComponent* c)
{
    if (!c || !c->CanHaveShadow() || !c->HasShadow() || c->GetShadowBlurRadius() == value)
        return;
    recordAndApply(&CCCoreDocView::setShadowBlurRadiusForObject, c->GetShadowBlurRadius(), c,
        [=] { c->SetShadowBlurRadius(value); }, "CHANGE_SHADOW");
}

void CCCoreDocView::setShadowColorForObject(QColor value, CFTComponent* c)
{
    if (!c || !c->CanHaveShadow() || !c->HasShadow() || sameColor(colorOf(c->GetShadowColor()), value))
        return;
    const CDDColor color = kernelColor(value);
    recordAndApply(&CCCoreDocView::setShadowColorForObject, colorOf(c->GetShadowColor()), c,
        [=] { c->SetShadowColor(&color); }, "CHANGE_SHADOWCOLOR");
}

// The flag is ignored; the shadow is switched on either way. Each attribute goes through its own
// primitive, so values that already match add no undo step.
void CCCoreDocView::setDefaultShadowForObject(bool, CFTComponent* c)
{
    // A default-constructed CDDShadow supplies the angle, distance, blur and colour.
    const CDDShadow shadow;
    const QColor color = colorOf(shadow.getShadowColor());
    // Has to come first, as the setters below return early on a component without a shadow. In
    // reverse order, undo restores the details while the shadow is still on and switches it off
    // last.
    setShadowForObject(true, c);
    setShadowOffsetAngleForObject(shadow.getAngle(), c);
    setShadowOffsetDistanceForObject(shadow.getDistance(), c);
    // Grey stands in when the default shadow carries no colour; an invalid colour would clear the
    // component's shadow colour instead.
    setShadowColorForObject(color.isValid() ? color : QColor(Qt::gray), c);
    setShadowBlurRadiusForObject(shadow.getShadowBlurRadius(), c);
    // The primitives above leave names such as CHANGE_SHADOW behind, so the name for the whole
    // action is set last.
    setActionName("SET_SHADOW");
}

// ---- Pictures -----------------------------------------------------------------

void CCCoreDocView::setTintedImageForObject(bool value, CFTComponent* c)
{
    if (!c || !c->hasImage() || c->isTintedImage() == value)
        return;
    recordAndApply(&CCCoreDocView::setTintedImageForObject, c->isTintedImage(), c, [=] { c->setTintedImage(value); },
        "SET_TINT");
}

void CCCoreDocView::setTintImageColorForObject(QColor value, CFTComponent* c)
{
    // The colour can only be set while tinting is on, so setTintedImageForObject has to come
    // first.
    if (!c || !c->hasImage() || !c->isTintedImage() || sameColor(colorOf(c->GetTintImageColor()), value))
        return;
    const CDDColor color = kernelColor(value);
    recordAndApply(&CCCoreDocView::setTintImageColorForObject, colorOf(c->GetTintImageColor()), c,
        [=] { c->SetTintImageColor(&color); }, "CHANGE_TINT_COLOR");
}

void CCCoreDocView::setMaskedForObject(bool value, CFTComponent* c)
{
    if (!c || !c->hasImage() || c->IsMasked() == value)
        return;
    recordAndApply(&CCCoreDocView::setMaskedForObject, c->IsMasked(), c, [=] { c->SetMasked(value); }, "SET_MASK");
}

void CCCoreDocView::setMaskForObject(Image value, CFTComponent* c)
{
    if (!c || !c->hasImage() || !c->IsMasked())
        return;
    // A component can be masked without having a mask picture yet. That reads as a null image,
    // which undo then restores.
    const CDDPicture* mask = c->getMask();
    const Image current = mask ? mask->getData() : nullptr;
    if (current == value)
        return;
    recordAndApply(&CCCoreDocView::setMaskForObject, current, c, [=] {
        const QString reference = temporaryPictureReference(value);
        CDDPicture picture(value);
        // An empty reference is not written, so the picture keeps the one it was constructed with.
        if (!reference.isEmpty())
            picture.setDataRef(CDDString(reference));
        c->setMask(picture);
    }, "CHANGE_MASK");
}

void CCCoreDocView::setImageOpacityForObject(float value, CFTComponent* c)
{
    if (!c || c->GetImageOpacity() == value)
        return;
    recordAndApply(&CCCoreDocView::setImageOpacityForObject, c->GetImageOpacity(), c,
        [=] { c->SetImageOpacity(value); }, "SET_FILLING_IMAGE_OPACITY");
}

void CCCoreDocView::setTileForObject(bool value, CFTComponent* c)
{
    if (!c)
        return;
    // Placing has values besides tiled and fitted. Passing false moves any of them to pmFitted,
    // not just pmTiled.
    const int placing = c->GetDataPlacing();
    if ((value && placing == pmTiled) || (!value && placing == pmFitted))
        return;
    // setPlacingForObject records the exact old placing. A bool could not bring back a placing
    // that was neither tiled nor fitted.
    setPlacingForObject(value ? pmTiled : pmFitted, c);
}

void CCCoreDocView::setPlacingForObject(int placing, CFTComponent* c)
{
    if (!c || c->GetDataPlacing() == placing)
        return;
    recordAndApply(&CCCoreDocView::setPlacingForObject, int(c->GetDataPlacing()), c,
        [=] { c->SetDataPlacing(placingMode(placing)); }, "SET_TILE");
}

void CCCoreDocView::setTileScaleForObject(float value, CFTComponent* c)
{
    // The scale counts only while the picture is tiled, so undo must restore it before it takes
    // the tiled placing away.
    if (!c || c->GetDataPlacing() != pmTiled || c->GetTileScale() == value)
        return;
    recordAndApply(&CCCoreDocView::setTileScaleForObject, c->GetTileScale(), c, [=] { c->SetTileScale(value); },
        "SET_TILE_SCALE");
}

// ---- Shapes -------------------------------------------------------------------

void CCCoreDocView::setSideCountForObject(double value, CFTComponent* c)
{
    if (!c || c->GetSideCount() == value)
        return;
    // The last argument asks for a repaint of the old shape as well, since another side count
    // changes the area drawn.
    recordAndApply(&CCCoreDocView::setSideCountForObject, c->GetSideCount(), c, [=] { c->SetSideCount(value); },
        "SET_SIDECOUNT", true);
}

void CCCoreDocView::setCurveRadiusForObject(double value, CFTComponent* c)
{
    if (!c || c->GetCurveRadius() == value)
        return;
    // A new curve radius also changes the outline, hence the same extra repaint.
    recordAndApply(&CCCoreDocView::setCurveRadiusForObject, c->GetCurveRadius(), c, [=] { c->SetCurveRadius(value); },
        "SET_CURVERADIUS", true);
}

// ---- Text -----------------------------------------------------------------------

void CCCoreDocView::setTextColorForObject(QColor value, CFTComponent* c)
{
    if (!c || sameColor(colorOf(c->GetTextColor()), value))
        return;
    const CDDColor color = kernelColor(value);
    if (CFTACoreDoc* element = defaultsElement())
        element->getDefComponentText()->SetTextColor(&color);
    recordAndApply(&CCCoreDocView::setTextColorForObject, colorOf(c->GetTextColor()), c,
        [=] { c->SetTextColor(&color); }, "CHANGE_TEXTCOLOR");
}

void CCCoreDocView::setAlignmentForObject(int value, CFTComponent* c)
{
    if (!c || c->GetAlignment() == value)
        return;
    if (CFTACoreDoc* element = defaultsElement())
        element->getDefComponentText()->SetAlignment(textAlignment(value));
    recordAndApply(&CCCoreDocView::setAlignmentForObject, int(c->GetAlignment()), c,
        [=] { c->SetAlignment(textAlignment(value)); }, "CHANGE_ALIGNMENT");
    // The low bits are tested in the order 2, 1, 4, and anything else is left. For 0x21, bit 2 is
    // clear and bit 1 is set, so the name is the centred one. Higher bits have no influence: going
    // from 0x10 to 0x20 posts the left name.
    const char* name = (value & 2) ? "CircleTextRightAlignment"
        : (value & 1)              ? "CircleTextCenterAlignment"
        : (value & 4)              ? "CircleTextJustifiedAlignment"
                                   : "CircleTextLeftAlignment";
    // Undo runs this method too, so listeners also hear about the alignment that comes back.
    postCircleTextNotification(c, name);
}

void CCCoreDocView::setHorizontalAlignmentForObject(int value, CFTComponent* c)
{
    if (!c)
        return;
    // Replaces the low four bits and keeps the next four. With a current alignment of 0x21 and a
    // value of 2, the result is 2 | 0x20 = 0x22. The value should stay within the low four bits,
    // or it would mix with the part being kept.
    setAlignmentForObject(value | (int(c->GetAlignment()) & 0xF0), c);
}

void CCCoreDocView::setFontForObject(QFont value, CFTComponent* c)
{
    if (!c)
        return;
    const QFont* current = c->GetFont(nullptr);
    if (current && *current == value)
        return;
    if (CFTACoreDoc* element = defaultsElement())
        element->getDefComponentText()->SetFont(&value);
    // The old font is copied before the change, since current points at a font the setter may
    // replace. If there was none, undo sets a default-constructed QFont, which is the
    // application's default font.
    recordAndApply(&CCCoreDocView::setFontForObject, current ? *current : QFont(), c, [=] { c->SetFont(&value); },
        "CHANGE_FONT");
}

void CCCoreDocView::setFontFromManagerForObject(const FontManager* manager, CFTComponent* c)
{
    if (!c || !manager)
        return;
    // The manager derives the new font from the present one, so a component without a font has
    // nothing to convert and is left alone.
    const QFont* current = c->GetFont(nullptr);
    if (!current)
        return;
    setFontForObject(manager->convertFont(*current), c);
}

void CCCoreDocView::setFontSizeForObject(float value, CFTComponent* c)
{
    if (!c)
        return;
    const QFont* current = c->GetFont(nullptr);
    // Without a font the size reads as 0, but the check below needs a real font to skip the
    // change, so setting 0 is then still carried out.
    const float currentSize = current ? float(current->pointSizeF()) : 0.0f;
    if (current && currentSize == value)
        return;
    // Held as a pointer so that the lambda's by-value capture copies the pointer. Capturing a
    // reference this way would copy the manager itself.
    FontManager* manager = &FontManager::sharedFontManager();
    if (CFTACoreDoc* element = defaultsElement())
        element->getDefComponentText()->SetFontSize(manager, value);
    recordAndApply(&CCCoreDocView::setFontSizeForObject, currentSize, c, [=] { c->SetFontSize(manager, value); },
        "CHANGE_FONT");
}

void CCCoreDocView::changeFontSizeForObject(float delta, CFTComponent* c)
{
    if (!c)
        return;
    FontManager* manager = &FontManager::sharedFontManager();
    if (CFTACoreDoc* element = defaultsElement())
        element->getDefComponentText()->ChangeFontSize(manager, delta);
    // The inverse is the opposite step, not the old size: growing by 2 records a change of -2.
    // There is no check for an unchanged value, so a delta of 0 still adds an undo step.
    recordAndApply(&CCCoreDocView::changeFontSizeForObject, -delta, c, [=] { c->ChangeFontSize(manager, delta); },
        "CHANGE_FONT");
}

void CCCoreDocView::changeFontForObject(const FontManager* manager, CFTComponent* c)
{
    // The cast gives null for a plain FontManager and for a null one. Both go to
    // setFontFromManagerForObject, which ignores null. Otherwise getFontSize() is read as a target
    // size or as a difference, depending on getIsAbsoluteSize().
    const auto* sizing = dynamic_cast<const CCDFontManager*>(manager);
    if (!sizing || !sizing->getConvertSize())
        setFontFromManagerForObject(manager, c);
    else if (sizing->getIsAbsoluteSize())
        setFontSizeForObject(sizing->getFontSize(), c);
    else
        changeFontSizeForObject(sizing->getFontSize(), c);
}

void CCCoreDocView::setSpacingCharacterForObject(float value, CFTComponent* c)
{
    if (!c || c->GetSpacingCharacter() == value)
        return;
    recordAndApply(&CCCoreDocView::setSpacingCharacterForObject, c->GetSpacingCharacter(), c,
        [=] { c->SetSpacingCharacter(value); }, "SET_SPACING_CHARACTER");
    // Sent only after a real change, because the early return above skips it. Line spacing does
    // the same, while the paragraph spacings below post nothing.
    postCircleTextNotification(c, "CircleTextCharacterSpacing");
}

void CCCoreDocView::setSpacingLineForObject(float value, CFTComponent* c)
{
    if (!c || c->GetSpacingLine() == value)
        return;
    recordAndApply(&CCCoreDocView::setSpacingLineForObject, c->GetSpacingLine(), c, [=] { c->SetSpacingLine(value); },
        "SET_SPACING_LINE");
    postCircleTextNotification(c, "CircleTextLineSpacing");
}

void CCCoreDocView::setSpacingBeforeParagraphForObject(float value, CFTComponent* c)
{
    if (!c || c->GetSpacingBeforeParagraph() == value)
        return;
    recordAndApply(&CCCoreDocView::setSpacingBeforeParagraphForObject, c->GetSpacingBeforeParagraph(), c,
        [=] { c->SetSpacingBeforeParagraph(value); }, "SET_SPACING_BEFORE_PARAGRAPH");
}

void CCCoreDocView::setSpacingAfterParagraphForObject(float value, CFTComponent* c)
{
    if (!c || c->GetSpacingAfterParagraph() == value)
        return;
    recordAndApply(&CCCoreDocView::setSpacingAfterParagraphForObject, c->GetSpacingAfterParagraph(), c,
        [=] { c->SetSpacingAfterParagraph(value); }, "SET_SPACING_AFTER_PARAGRAPH");
}

void CCCoreDocView::setInsetMarginForObject(double value, CFTComponent* c)
{
    if (!c || c->GetInsetOffset() == value)
        return;
    recordAndApply(&CCCoreDocView::setInsetMarginForObject, c->GetInsetOffset(), c,
        [=] { c->SetInsetOffset(value); }, "SET_INSET_MARGIN");
}

void CCCoreDocView::setListForObject(int value, CFTComponent* c)
{
    if (!c || c->GetListType() == value)
        return;
    recordAndApply(&CCCoreDocView::setListForObject, int(c->GetListType()), c,
        [=] { c->SetListType(listType(value)); }, "CHANGE_LIST");
}

// Raising and lowering name each other as inverse. Undoing a raise calls lowerBaselineForObject,
// which records a raise in turn, so the pair can be undone and redone without storing a baseline
// value. This relies on one lowering cancelling one raising.
void CCCoreDocView::raiseBaselineForObject(CFTComponent* c)
{
    textOperation(c, &CFTComponent::raiseBaseline, &CCCoreDocView::lowerBaselineForObject, "RAISE_BASELINE");
}

void CCCoreDocView::lowerBaselineForObject(CFTComponent* c)
{
    textOperation(c, &CFTComponent::lowerBaseline, &CCCoreDocView::raiseBaselineForObject, "LOWER_BASELINE");
}

// Kerning is paired in the same way: loosening undoes tightening and the reverse.
void CCCoreDocView::loosenKerningForObject(CFTComponent* c)
{
    textOperation(c, &CFTComponent::loosenKerning, &CCCoreDocView::tightenKerningForObject, "LOOSEN_KERNING");
}

void CCCoreDocView::tightenKerningForObject(CFTComponent* c)
{
    textOperation(c, &CFTComponent::tightenKerning, &CCCoreDocView::loosenKerningForObject, "TIGHTEN_KERNING");
}

// Names itself as its inverse, which relies on a second call to the component's outline()
// reversing the first. underlineForObject does the same.
void CCCoreDocView::outlineForObject(CFTComponent* c)
{
    textOperation(c, &CFTComponent::outline, &CCCoreDocView::outlineForObject, "OUTLINE");
}

void CCCoreDocView::underlineForObject(CFTComponent* c)
{
    textOperation(c, &CFTComponent::underline, &CCCoreDocView::underlineForObject, "UNDERLINE");
}

// Serves operations that take no value. No earlier state is saved, so the inverse passed in has to
// undo the operation exactly.
void CCCoreDocView::textOperation(CFTComponent* c, void (CFTComponent::*operation)(),
    void (CCCoreDocView::*inverse)(CFTComponent*), const char* key)
{
    if (!c)
        return;
    (c->*operation)();
    registerUndo([c, inverse](CCCoreDocView* view) { (view->*inverse)(c); });
    invalidateObject(c);
    selectionChanged();
    setActionName(key);
}

void CCCoreDocView::hyphenationForObject(CFTComponent* c)
{
    if (!c)
        return;
    // The step holds no value, because flipping the flag a second time restores it. It must
    // therefore run against the state this call leaves behind.
    registerUndo([c](CCCoreDocView* view) { view->hyphenationForObject(c); });
    c->SetHyphenation(!c->IsHyphenation());
    invalidateObject(c);
    selectionChanged();
    setActionName("HYPHENATION");
}
