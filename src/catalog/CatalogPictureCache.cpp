// The least-recently-used cache of the catalogs' own pictures.
#include "catalog/CatalogPictureCache.h"

#include "kernel/foundation/PictureImage.h"

// Keeps shared pictures in a list ordered by use, with a hash from name to list position and a
// running byte total, so that a lookup does not walk the list. Removing an entry has to update
// list, hash and total together, or trim() would work with a wrong sum or the hash would hold a
// dead iterator. One instance, built on the first call, serves the process.
CatalogPictureCache& CatalogPictureCache::shared()
{
    static CatalogPictureCache cache;
    return cache;
}

qint64 CatalogPictureCache::bytesOf(const PictureImage& picture)
{
    return picture.isBitmap() ? qint64(picture.bitmap().sizeInBytes()) : qint64(picture.pdfData().size());
}

void CatalogPictureCache::keep(const std::shared_ptr<PictureImage>& picture)
{
    if (!picture || picture->name().isEmpty())
        return;
    const QString name = picture->name();
    // Removing the old entry of this name first keeps its bytes from being counted twice. It goes
    // even when the new picture then proves too large to keep.
    if (auto it = mByName.find(name); it != mByName.end()) {
        mBytes -= it.value()->bytes;
        mEntries.erase(it.value());
        mByName.erase(it);
    }
    const qint64 bytes = bytesOf(*picture);
    if (bytes > mMaximumBytes)
        return;
    mEntries.push_front(Entry { name, picture, bytes });
    mByName.insert(name, mEntries.begin());
    mBytes += bytes;
    trim();
}

std::shared_ptr<PictureImage> CatalogPictureCache::find(const QString& name)
{
    auto it = mByName.find(name);
    if (it == mByName.end())
        return nullptr;
    // A picture renamed since it was kept no longer answers the name.
    if (it.value()->picture->name() != name) {
        mBytes -= it.value()->bytes;
        mEntries.erase(it.value());
        mByName.erase(it);
        return nullptr;
    }
    // splice moves the list node without copying it, so the iterator stored in the hash stays
    // valid.
    mEntries.splice(mEntries.begin(), mEntries, it.value());
    return mEntries.front().picture;
}

void CatalogPictureCache::setMaximumBytes(qint64 bytes)
{
    mMaximumBytes = bytes > 0 ? bytes : defaultMaximumBytes;
    trim();
}

void CatalogPictureCache::clear()
{
    mEntries.clear();
    mByName.clear();
    mBytes = 0;
}

void CatalogPictureCache::trim()
{
    while (mBytes > mMaximumBytes && !mEntries.empty()) {
        const Entry& last = mEntries.back();
        // `last` refers into the list, so its size and name must be used before pop_back destroys
        // the entry.
        mBytes -= last.bytes;
        mByName.remove(last.name);
        mEntries.pop_back();
    }
}
