// The Alignment pane: alignment, distribution, circular arrangement and centring, enabled by how many objects are selected.
#pragma once

#include "canvas/CCDPropertiesSubView.h"

class CCDAlignmentSubView : public CCDPropertiesSubView {
    Q_OBJECT

public:
    explicit CCDAlignmentSubView(QWidget* parent = nullptr);

    // "Alignment" (localized), "inspector_alignment", "inspector_alignment".
    QString displayName() const override;
    QString toolBarIdentifier() const override;
    QString toolBarImageName() const override;
};
