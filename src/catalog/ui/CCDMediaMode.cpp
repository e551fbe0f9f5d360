// The side panel's three mode buttons.
#include "catalog/ui/CCDMediaMode.h"

// Gives the three-cell row its images, tags, commands and tool tips, and maps tab names to those
// same tags, so that tagOfTab's result fits selectCellWithTag.
CCDMediaMode::CCDMediaMode(QWidget* parent)
    : CCDModeCellMatrix({ { "import_audio", 0, "importCollection:", "Import" },
                            { "import_movie", 1, "designCollection:", "Gallery" },
                            { "clipart", -1, "clipartCollection:", "Clipart" } },
          QSize(cellWidth, cellHeight), parent)
{
    setObjectName(QStringLiteral("mediaMode"));
}

int CCDMediaMode::tagOfTab(const QString& identifier)
{
    if (identifier == QLatin1String("import"))
        return 0;
    if (identifier == QLatin1String("design"))
        return 1;
    if (identifier == QLatin1String("clipart"))
        return -1;
    // Here -1 is a real tag, so it cannot stand for an unknown tab.
    return noTag;
}
