// The Image pane: placing, tiling, tint, opacity and masks of pictures.
#pragma once

#include "canvas/CCDPropertiesSubView.h"

class CCDImageSubView : public CCDPropertiesSubView {
    Q_OBJECT

public:
    explicit CCDImageSubView(QWidget* parent = nullptr);

    // "Image" (localized), "PropImageToolbarItemIdentifier", "inspector_picture".
    QString displayName() const override;
    QString toolBarIdentifier() const override;
    QString toolBarImageName() const override;
};
