// The Image pane's reading of the styled selection.
#include "canvas/ImageSelectionValues.h"

#include "canvas/CCCoreDocView.h"
#include "canvas/ComposedValue.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/model/CFTComponent.h"

#include <algorithm>
#include <cmath>
#include <set>

// Reads the image settings of a selection in one pass and reduces them to what the controls show.
// Components without an image are skipped; the others add to one list per property, and tint
// colour, mask and tile size are added only where that feature is in use. composedValue then turns
// each list into a common value or none.
double ImageSelectionValues::tileSizeForScale(float scale)
{
    const float quotient = float(CCCoreDocView::tileScaleNumerator) / scale;
    return std::cbrt(double(quotient));
}

ImageSelectionValues ImageSelectionValues::read(const std::vector<CFTComponent*>& components)
{
    ImageSelectionValues values;
    QVariantList tinted, colours, masked, opacities, tiled, sizes, replaceable;
    std::vector<std::shared_ptr<PictureImage>> masks;
    std::set<const CFTComponent*> fillings;
    for (const CFTComponent* c : components) {
        if (!c || !c->hasImage())
            continue;
        values.hasPicture = true;
        tinted << c->isTintedImage();
        if (c->isTintedImage()) {
            values.anyTinted = true;
            if (const CDDColor* colour = c->GetTintImageColor(); colour && colour->getData())
                colours << *colour->getData();
        }
        masked << c->IsMasked();
        if (c->IsMasked())
            if (const CDDPicture* mask = c->getMask(); mask && mask->getData())
                masks.push_back(mask->getData());
        opacities << double(c->GetImageOpacity());
        const bool isTiled = c->GetDataPlacing() == pmTiled;
        tiled << isTiled;
        if (isTiled) {
            values.anyTiled = true;
            sizes << tileSizeForScale(c->GetTileScale());
        }
        replaceable << c->isReplaceable();
        // The set holds distinct pointers, so two components sharing one filling picture still
        // count as one.
        if (const CFTComponent* filling = c->GetFTFillingPicture())
            fillings.insert(filling);
    }
    values.tinted = composedValue(tinted);
    values.tintColor = composedValue(colours);
    values.masked = composedValue(masked);
    // Masks are compared by pointer. The empty test has to come first, since all_of is true for an
    // empty range and front() needs an element.
    if (!masks.empty() && std::all_of(masks.begin(), masks.end(), [&](const auto& m) { return m == masks.front(); }))
        values.mask = masks.front();
    values.opacity = composedValue(opacities);
    // The first picture's value stands in when they differ: 0.3 and 0.8 leave opacity invalid but
    // set anyOpacity to 0.3.
    if (!opacities.isEmpty())
        values.anyOpacity = opacities.front();
    values.tiled = composedValue(tiled);
    values.tileSize = composedValue(sizes);
    if (!sizes.isEmpty())
        values.anyTileSize = sizes.front();
    values.replaceable = composedValue(replaceable);
    values.singleFillingPicture = fillings.size() == 1;
    return values;
}
