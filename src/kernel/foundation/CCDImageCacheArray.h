#pragma once

#include <QVariantMap>

// The process-wide dictionary of document images: made empty on first use,
// replaced by an empty one when released. Main thread only.
class CCDImageCacheArray {
public:
    static QVariantMap& documentImagesArray();
    static void releaseImagesArray();
};
