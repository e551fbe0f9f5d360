#pragma once

#include "formats/CCDPageSizeFormat.h"
#include "kernel/foundation/NSGeometry.h"

#include <QList>
#include <QString>

// The page sizes of the paper-size types, read once from the bundle
// resource "TL_PageSizes". Without a table every page is 612 × 792 points.
class CCDPageSizeFormats {
public:
    // The entries; null while the table cannot be read (the next request
    // tries again).
    static const QList<CCDPageSizeFormat>* sharedPageSizeFormats();
    // Drops the table, so that the next request reads it anew.
    static void releaseSharedPageSizeFormats();

    // The type of a paper-size keyword; 0 (custom) for anything else.
    static int getPaperSizeTypeForXmlString(const QString& keyword);
    // The size of the first entry of the type; 612 × 792 when there is none.
    static NSSize getSizeByPaperSize(int type);
    // The size of the first entry with exactly this id; 612 × 792 otherwise.
    static NSSize getSizeById(const QString& id);
};
