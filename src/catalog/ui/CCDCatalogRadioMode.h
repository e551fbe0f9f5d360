#pragma once

// The five-button variant of the mode buttons: one row of five cells,
// 32 × 32 each. Nothing in the program answers the first four actions
// (importMusic:, importPhoto:, importData:, importVideo:), so those cells
// are disabled; the fifth shows the design pane.
//
//   column  image           tag  action              tool tip
//   0       "import_audio"   0   importMusic:        "Music"
//   1       "import_photo"   1   importPhoto:        "Pictures and Video"
//   2       "import_data"    2   importData:         "Data and Files"
//   3       "import_movie"   3   importVideo:        "Video"
//   4       "clipart"       -1   designCollection:   "Clipart"

#include "catalog/ui/CCDModeCellMatrix.h"

class CCDCatalogRadioMode : public CCDModeCellMatrix {
    Q_OBJECT
public:
    static constexpr int cellSide = 32;

    explicit CCDCatalogRadioMode(QWidget* parent = nullptr);
};
