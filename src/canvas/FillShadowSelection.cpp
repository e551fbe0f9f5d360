// Gathering the fill, outline and shadow values of a selection.
#include "canvas/FillShadowSelection.h"

#include "canvas/FillShadowValues.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTComponent.h"

#include <QColor>

namespace {

// Walks the components once and sorts their styling into one set per control. The fill, outline
// and shadow gatherers run independently and share one pattern: record the capability, stop
// without it, record whether the style is on, stop if it is off, then record the values. Value
// sets therefore hold answers only from components that use the style. Repeated values stay in the
// lists, so reading a common value means reducing them afterwards.
void addColor(QVariantList& set, const CDDColor* colour)
{
    if (colour && colour->getData())
        set << QVariant::fromValue(*colour->getData());
}

bool isGradient(int type)
{
    return type == fiLinearGradient || type == fiRadialGradient;
}

void collectFill(FillShadowSelection& s, const CFTComponent* c)
{
    const bool capable = c->canFill();
    s.canFill << capable;
    if (!capable)
        return;
    s.filled << c->IsFilled();
    if (!c->IsFilled())
        return;
    // This builds a union: a type that one filled component supports is listed even if another
    // does not support it.
    for (fillType t : c->supportedFillingType())
        s.supportedTypes.insert(int(t));
    const int type = int(c->GetFillingType());
    s.fillTypes << type;
    s.kinds.insert(type);
    s.tabs.insert(FillShadowSelection::tabForFillType(type));
    if (isGradient(type))
        s.gradientTypes.insert(type);
    switch (type) {
    case fiSolid:
        s.opacity << double(c->GetOpacity());
        addColor(s.fillColor, c->GetFillColor());
        break;
    case fiPicture:
        // The cast is unchecked and relies on a picture fill holding a PictureImage.
        // shared_from_this needs the picture to be owned by a shared_ptr already; the stored
        // pointer then keeps it alive as long as the selection.
        if (auto* picture = static_cast<PictureImage*>(c->GetFillingPicture()))
            s.pictures.push_back(picture->shared_from_this());
        // A tiled picture contributes the marker instead of its own style, so a tiled and a scaled
        // picture together yield no common scale style.
        s.scaleStyle << (c->GetDataPlacing() == pmTiled ? FillShadowSelection::kTiledScaleStyle
                                                         : int(c->GetFillingStyle()));
        break;
    case fiLinearGradient:
        s.gradientAngle << FillShadowValues::gradientAngleShown(c->GetGradientAngle());
        s.gradientCentre << c->GetGradientOffset();
        s.gradientBlend << c->GetGradientWidth();
        break;
    case fiRadialGradient:
        // Radial fills keep their angle and centre behind separate getters but add to the same
        // sets as linear ones, so a mixed selection still shows an angle when both agree.
        s.gradientAngle << FillShadowValues::gradientAngleShown(c->GetGradientRadialAngle());
        s.gradientCentre << c->GetGradientRadialOffset();
        s.gradientRadius << c->GetGradientRadius();
        break;
    default:
        break;
    }
    if (isGradient(type)) {
        addColor(s.firstGradientColor, c->GetFirstGradientFillColor());
        addColor(s.secondGradientColor, c->GetSecondGradientFillColor());
    }
}

void collectOutline(FillShadowSelection& s, const CFTComponent* c)
{
    const bool capable = c->canStrok();
    s.canStroke << capable;
    if (!capable)
        return;
    s.stroked << c->IsStroked();
    if (!c->IsStroked())
        return;
    addColor(s.strokeColor, c->GetStrokeColor());
    s.strokeWidth << double(c->GetStrokeWidth());
    s.lineStyle << int(c->GetLineStyle());
}

void collectShadow(FillShadowSelection& s, const CFTComponent* c)
{
    const bool capable = c->CanHaveShadow();
    s.canShadow << capable;
    if (!capable)
        return;
    s.hasShadow << c->HasShadow();
    if (!c->HasShadow())
        return;
    addColor(s.shadowColor, c->GetShadowColor());
    s.shadowDistance << c->GetShadowOffsetDistance();
    // The angle is converted before it is stored, so agreement between components is judged on the
    // degrees shown.
    s.shadowAngle << FillShadowValues::shadowAngleShown(c->GetShadowOffsetAngle());
    s.shadowBlur << c->GetShadowBlurRadius();
}

} // namespace

FillShadowSelection FillShadowSelection::collect(const std::vector<CFTComponent*>& components)
{
    FillShadowSelection s;
    for (const CFTComponent* c : components) {
        // A null entry leaves no trace, not even a "no" in the capability sets.
        if (!c)
            continue;
        collectFill(s, c);
        collectOutline(s, c);
        collectShadow(s, c);
    }
    return s;
}

int FillShadowSelection::tabForFillType(int fillType)
{
    // Other types pass through unchanged, so their enum values double as tab identifiers.
    return isGradient(fillType) ? kGradientTab : fillType;
}

bool FillShadowSelection::anyYes(const QVariantList& flags)
{
    for (const QVariant& flag : flags)
        if (flag.toBool())
            return true;
    return false;
}

std::shared_ptr<PictureImage> FillShadowSelection::singlePicture() const
{
    if (pictures.empty())
        return nullptr;
    // Pictures are compared by pointer, so two separately loaded copies of one image count as
    // different.
    for (const auto& picture : pictures)
        if (picture != pictures.front())
            return nullptr;
    return pictures.front();
}
