// The Fill & Shadow pane: fill, outline and drop shadow of the selection.
#pragma once

#include "canvas/CCDPropertiesSubView.h"

class CCDGraphicSubView : public CCDPropertiesSubView {
    Q_OBJECT

public:
    explicit CCDGraphicSubView(QWidget* parent = nullptr);

    // "Fill & Shadow" (localized), "PropGraphicToolbarItemIdentifier", "inspector_graphic".
    QString displayName() const override;
    QString toolBarIdentifier() const override;
    QString toolBarImageName() const override;
};
