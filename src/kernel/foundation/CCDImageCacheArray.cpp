/*
 * Hands out one shared map by reference, creating it on demand. releaseImagesArray destroys the
 * map, so references taken earlier must not be used afterwards.
 */
#include "kernel/foundation/CCDImageCacheArray.h"

#include <memory>

namespace {

std::unique_ptr<QVariantMap>& sharedImages()
{
    static std::unique_ptr<QVariantMap> images;
    return images;
}

} // namespace

QVariantMap& CCDImageCacheArray::documentImagesArray()
{
    if (!sharedImages())
        sharedImages() = std::make_unique<QVariantMap>();
    return *sharedImages();
}

void CCDImageCacheArray::releaseImagesArray()
{
    sharedImages().reset();
}
