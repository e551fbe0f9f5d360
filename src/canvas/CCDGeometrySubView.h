// The Geometry pane: position, size, aspect lock, rotation, flips, the polar placement on a disc, smart-shape curve and sides.
#pragma once

#include "canvas/CCDPropertiesSubView.h"

class CCDGeometrySubView : public CCDPropertiesSubView {
    Q_OBJECT

public:
    explicit CCDGeometrySubView(QWidget* parent = nullptr);

    // "Geometry" (localized), "PropGeometryToolbarItemIdentifier", "inspector_transform".
    QString displayName() const override;
    QString toolBarIdentifier() const override;
    QString toolBarImageName() const override;
};
