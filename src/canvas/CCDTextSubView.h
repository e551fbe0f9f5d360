// The Text pane: alignment, spacing, lists, circle texts and data fields of texts.
#pragma once

#include "canvas/CCDPropertiesSubView.h"

class CCDTextSubView : public CCDPropertiesSubView {
    Q_OBJECT

public:
    explicit CCDTextSubView(QWidget* parent = nullptr);

    // "Text" (localized), "PropTextToolbarItemIdentifier", "inspector_txt".
    QString displayName() const override;
    QString toolBarIdentifier() const override;
    QString toolBarImageName() const override;
};
