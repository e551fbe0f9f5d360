#include "catalog/CatalogPictureCache.h"
#include "kernel/foundation/PictureImage.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A named 100 × 100 picture of 40,000 bytes.
std::shared_ptr<PictureImage> named(const QString& name)
{
    QImage bitmap(100, 100, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::blue);
    std::shared_ptr<PictureImage> picture = PictureImage::fromBitmap(bitmap);
    picture->setName(name);
    return picture;
}

} // namespace

TEST(CatalogPictureCache, KeepsPicturesFindableByNameAndLetsTheLeastRecentlyUsedGo)
{
    CatalogPictureCache cache;
    cache.setMaximumBytes(3 * 40000);
    cache.keep(named(QStringLiteral("a")));
    cache.keep(named(QStringLiteral("b")));
    cache.keep(named(QStringLiteral("c")));
    // Only the cache holds them, and the registry still finds them.
    EXPECT_NE(PictureImage::imageNamed(QStringLiteral("a")), nullptr);
    EXPECT_EQ(cache.bytesHeld(), 3 * 40000);

    // "a" used again: "b" is the least recently used and goes first.
    EXPECT_NE(cache.find(QStringLiteral("a")), nullptr);
    cache.keep(named(QStringLiteral("d")));
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.find(QStringLiteral("b")), nullptr);
    EXPECT_EQ(PictureImage::imageNamed(QStringLiteral("b")), nullptr);
    EXPECT_NE(cache.find(QStringLiteral("a")), nullptr);
    EXPECT_NE(cache.find(QStringLiteral("c")), nullptr);
    EXPECT_LE(cache.bytesHeld(), cache.maximumBytes());

    // Keeping a name again replaces the picture without counting it twice.
    cache.keep(named(QStringLiteral("c")));
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.bytesHeld(), 3 * 40000);

    // A picture larger than the whole cache, and one without a name, are
    // not kept; a smaller limit lets pictures go at once.
    cache.setMaximumBytes(30000);
    EXPECT_EQ(cache.count(), 0);
    cache.keep(named(QStringLiteral("e")));
    std::shared_ptr<PictureImage> unnamed = named(QString());
    cache.keep(unnamed);
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.bytesHeld(), 0);
}

TEST(CatalogPictureCache, ARenamedPictureNoLongerAnswersItsOldName)
{
    CatalogPictureCache cache;
    std::shared_ptr<PictureImage> picture = named(QStringLiteral("old"));
    cache.keep(picture);
    picture->setName(QStringLiteral("new"));
    EXPECT_EQ(cache.find(QStringLiteral("old")), nullptr);
    EXPECT_EQ(cache.bytesHeld(), 0);
}
