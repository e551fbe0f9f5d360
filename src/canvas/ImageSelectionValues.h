#pragma once

// What the inspector's Image pane shows of the styled selection: one pass
// over the components collecting the pictures' tint, mask, opacity, tiling
// and replace flag, composed into the values the controls show (invalid
// when the pictures differ or none has the property).

#include <QVariant>

#include <memory>
#include <vector>

class CFTComponent;
class PictureImage;

struct ImageSelectionValues {
    // The tile size shown for a tile scale s: (487764 / s)^(1/3), the
    // quotient in single precision; and the scale of a typed size t.
    static double tileSizeForScale(float scale);

    // Some component has a picture: most controls are enabled.
    bool hasPicture = false;
    bool anyTinted = false;
    bool anyTiled = false;

    QVariant tinted; // bool
    QVariant tintColor; // QColor, of tinted pictures
    QVariant masked; // bool
    // The one mask of the masked pictures; null when mixed or none.
    std::shared_ptr<PictureImage> mask;
    QVariant opacity; // double 0..1
    QVariant anyOpacity; // any member, for the slider
    QVariant tiled; // bool
    QVariant tileSize; // double, of tiled pictures
    QVariant anyTileSize;
    QVariant replaceable; // bool
    // Exactly one filling picture (a picture, or a shape's picture fill):
    // the image editor can open it.
    bool singleFillingPicture = false;

    static ImageSelectionValues read(const std::vector<CFTComponent*>& components);
};
