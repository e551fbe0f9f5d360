// The five-button mode row.
#include "catalog/ui/CCDCatalogRadioMode.h"

namespace {

// The cells before this column send actions nobody answers.
constexpr int kFirstAnsweredColumn = 4;

} // namespace

// The cells are addressed by column, not by tag: the loop disables columns 0 to 3 and leaves
// column 4, "clipart" with tag -1, as it was made. Reordering the entries means adjusting
// kFirstAnsweredColumn too, or the answered button would be switched off.
CCDCatalogRadioMode::CCDCatalogRadioMode(QWidget* parent)
    : CCDModeCellMatrix({ { "import_audio", 0, "importMusic:", "Music" },
                            { "import_photo", 1, "importPhoto:", "Pictures and Video" },
                            { "import_data", 2, "importData:", "Data and Files" },
                            { "import_movie", 3, "importVideo:", "Video" },
                            { "clipart", -1, "designCollection:", "Clipart" } },
          QSize(cellSide, cellSide), parent)
{
    setObjectName(QStringLiteral("catalogRadioMode"));
    for (int column = 0; column < kFirstAnsweredColumn; ++column)
        cell(column).setEnabled(false);
}
