#pragma once

// What the Fill & Shadow pane shows of a selection: the values of the
// styled components gathered into one set per control, each from the
// components capable of it. A control shows composedValue of its set (one
// value when all agree, none when they differ or nothing answered) and is
// enabled by its capability set holding a yes.

#include <QVariantList>

#include <memory>
#include <set>
#include <vector>

class CFTComponent;
class PictureImage;

struct FillShadowSelection {
    // Tab identifiers of the fill kinds: colour, picture, gradient.
    static constexpr int kColorTab = 0;
    static constexpr int kPictureTab = 1;
    static constexpr int kGradientTab = 100;
    // The scale style of a tiled picture: no item of the scale pop-up.
    static constexpr int kTiledScaleStyle = -1;

    // Gathers the sets over the components (the styling situation's list).
    static FillShadowSelection collect(const std::vector<CFTComponent*>& components);

    // The tab that shows a fill type (100 for both gradients).
    static int tabForFillType(int fillType);

    // ---- Fill ----
    QVariantList canFill; // bool, every component
    QVariantList filled; // bool, the capable ones
    std::set<int> supportedTypes; // of the filled ones (the pop-up's items)
    QVariantList fillTypes; // int, the kinds they are filled with
    std::set<int> kinds; // the same as a set
    std::set<int> tabs;
    std::set<int> gradientTypes; // 2 and 3
    QVariantList opacity; // double, colour fills
    QVariantList fillColor; // QColor
    std::vector<std::shared_ptr<PictureImage>> pictures; // picture fills
    QVariantList scaleStyle; // int, kTiledScaleStyle for a tiled one
    QVariantList gradientAngle; // degrees
    QVariantList gradientCentre;
    QVariantList gradientBlend; // linear
    QVariantList gradientRadius; // radial
    QVariantList firstGradientColor;
    QVariantList secondGradientColor;

    // ---- Outline ----
    QVariantList canStroke;
    QVariantList stroked;
    QVariantList strokeColor;
    QVariantList strokeWidth; // points
    QVariantList lineStyle;

    // ---- Shadow ----
    QVariantList canShadow;
    QVariantList hasShadow;
    QVariantList shadowColor;
    QVariantList shadowDistance;
    QVariantList shadowAngle; // degrees shown
    QVariantList shadowBlur;

    // Some component is filled with the kind.
    bool hasType(int fillType) const { return kinds.count(fillType) > 0; }
    // A yes in a capability set.
    static bool anyYes(const QVariantList& flags);
    // The one picture of the picture fills; null when they differ or
    // there are none.
    std::shared_ptr<PictureImage> singlePicture() const;
};
