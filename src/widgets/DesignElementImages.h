// The pictures of design-element kinds and of the page controls, drawn in
// code by name: the page strip's small page pictures ("page_disc",
// "page_cover" … "page_custom"), the inspector's preview pictures
// ("preview_disc" … "preview_custom"), the strip's arrows
// ("left_scr_arrow", "right_scr_arrow"), the add pull-down's face and the
// remove button ("page_add", "page_remove") and the layer tab
// ("tab_foreground", "tab_background"). A kind's pictures are the outline
// of its built-in format, white on a soft shadow.
#pragma once

#include <QImage>
#include <QString>

class DesignElementImages {
public:
    // The page strip's picture name of a kind; empty (with the log line
    // "Unregistered Document Type") for a kind without one (1, 2, negative,
    // above 41).
    static QString pageImageName(int documentType);
    // The inspector's preview picture name of a kind: "preview_custom" for
    // every kind without one of its own.
    static QString previewImageName(int documentType);
    // The picture of the name; a null image for an unknown name.
    static QImage image(const QString& name);

    // The sizes the pictures are drawn at.
    static constexpr int kPageImageSide = 24;
    static constexpr int kPreviewImageSide = 96;
};
