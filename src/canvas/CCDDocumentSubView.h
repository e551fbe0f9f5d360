// The Design Element pane: the design element's kind, size and pages (empty for now).
#pragma once

#include "canvas/CCDPropertiesSubView.h"

class CCDDocumentSubView : public CCDPropertiesSubView {
    Q_OBJECT

public:
    explicit CCDDocumentSubView(QWidget* parent = nullptr);

    // "Design Element" (localized), "PropDocumentToolbarItemIdentifier", "inspector_design".
    QString displayName() const override;
    QString toolBarIdentifier() const override;
    QString toolBarImageName() const override;
};
