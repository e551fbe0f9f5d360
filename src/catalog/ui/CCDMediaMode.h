#pragma once

// The document window's mode buttons above the side panel: one row of three
// cells, 33 × 32 each, that choose the shown pane. The window keeps the cell
// that is on in step with the shown tab.
//
//   column  image           tag  action               tool tip
//   0       "import_audio"   0   importCollection:    "Import"
//   1       "import_movie"   1   designCollection:    "Gallery"
//   2       "clipart"       -1   clipartCollection:   "Clipart"

#include "catalog/ui/CCDModeCellMatrix.h"

class CCDMediaMode : public CCDModeCellMatrix {
    Q_OBJECT
public:
    static constexpr int cellWidth = 33;
    static constexpr int cellHeight = 32;

    explicit CCDMediaMode(QWidget* parent = nullptr);

    // The tag of the cell of a tab ("import" 0, "design" 1, "clipart" -1);
    // noTag for other identifiers.
    static int tagOfTab(const QString& identifier);
};
