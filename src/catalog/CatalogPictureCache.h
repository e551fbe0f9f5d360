#pragma once

// The process-wide cache of the pictures catalogs make for themselves (the
// custom thumbnails of user-folder files): each is kept under its name in
// the picture registry while the cache holds it, so that a refill of the
// same folder finds it again without reading the file. The cache holds at
// most maximumBytes of pictures; the least recently used go first. Main
// thread only.

#include <QHash>
#include <QString>

#include <cstdint>
#include <list>
#include <memory>

class PictureImage;

class CatalogPictureCache {
public:
    static constexpr qint64 defaultMaximumBytes = qint64(64) * 1024 * 1024;

    static CatalogPictureCache& shared();

    // Keeps the picture under its registered name (a picture without a name
    // is not kept), as the most recently used; older pictures go while the
    // cache holds more than its limit. A picture larger than the limit
    // alone is not kept.
    void keep(const std::shared_ptr<PictureImage>& picture);
    // The kept picture of the name, now the most recently used; null when
    // the cache does not hold it.
    std::shared_ptr<PictureImage> find(const QString& name);

    // The memory the kept pictures take (their pixels, or their PDF data).
    qint64 bytesHeld() const { return mBytes; }
    int count() const { return int(mEntries.size()); }
    qint64 maximumBytes() const { return mMaximumBytes; }
    // A new limit (0: the default); pictures beyond it go at once.
    void setMaximumBytes(qint64 bytes);
    void clear();

    // The memory a picture takes.
    static qint64 bytesOf(const PictureImage& picture);

private:
    struct Entry {
        QString name;
        std::shared_ptr<PictureImage> picture;
        qint64 bytes = 0;
    };
    void trim();

    std::list<Entry> mEntries; // most recently used first
    QHash<QString, std::list<Entry>::iterator> mByName;
    qint64 mBytes = 0;
    qint64 mMaximumBytes = defaultMaximumBytes;
};
