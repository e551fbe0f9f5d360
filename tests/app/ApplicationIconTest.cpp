// The program's icon: its windows show the PNG renditions, which are the
// SVG icon as Qt draws it at each of their sizes (made from it by
// tl_icon_renditions, and made again whenever it changes), read without
// the SVG library.
#include "app/CCDApplicationShell.h"
#include "kernel/foundation/BundleResources.h"
#include "widgets/IconRenditions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

namespace {

QImage argb(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The largest difference of one channel of one pixel; -1 when the sizes
// differ.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({ largest, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x])) });
        }
    }
    return largest;
}

QString scalableIcon()
{
    return BundleResources::pathForResource(
        CCDApplicationShell::applicationIconName, QStringLiteral("svg"), QStringLiteral("icons"));
}

} // namespace

// First in this file: nothing here has drawn the SVG file yet.
TEST(ApplicationIcon, ComesInTheRenditionSizesWithoutTheSvgLibrary)
{
    const auto svgLoaded = [] { return dlopen("libQt6Svg.so.6", RTLD_NOW | RTLD_NOLOAD) != nullptr; };
    const bool loadedBefore = svgLoaded();
    const QIcon icon = CCDApplicationShell::applicationIcon();
    QList<QSize> sizes;
    for (int side : IconRenditions::sizes())
        sizes << QSize(side, side);
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (const QSize& size : sizes)
        EXPECT_EQ(icon.pixmap(size).size(), size);
    if (!loadedBefore) {
        EXPECT_FALSE(svgLoaded());
    }
}

TEST(ApplicationIcon, TheRenditionsAreTheSvgIconDrawnAtTheirSizes)
{
    const QIcon scalable(scalableIcon());
    const QIcon shown = CCDApplicationShell::applicationIcon();
    ASSERT_FALSE(scalable.isNull());
    for (int side : IconRenditions::sizes()) {
        SCOPED_TRACE(side);
        const QSize size(side, side);
        const int difference = largestDifference(argb(shown.pixmap(size)), argb(scalable.pixmap(size)));
        // Another build of the rasteriser may round an edge pixel apart.
        EXPECT_TRUE(difference >= 0 && difference <= 2)
            << difference << ": draw the renditions again, tl_icon_renditions " << scalableIcon().toStdString();
    }
}

// With one rendition gone the icon is the SVG file's, not a partial set.
TEST(ApplicationIcon, AMissingRenditionLeavesTheSvgIcon)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString svg = folder.filePath(QStringLiteral("icon.svg"));
    ASSERT_TRUE(QFile::copy(scalableIcon(), svg));
    const QList<int> sizes = IconRenditions::sizes();
    for (int side : sizes.mid(1))
        ASSERT_TRUE(QFile::copy(IconRenditions::path(scalableIcon(), side), IconRenditions::path(svg, side)));
    EXPECT_EQ(IconRenditions::path(svg, 32), folder.filePath(QStringLiteral("icon-32.png")));

    const QIcon read = IconRenditions::read(svg);
    const QIcon own(svg);
    EXPECT_EQ(read.availableSizes(), own.availableSizes());
    EXPECT_EQ(argb(read.pixmap(sizes.first())), argb(own.pixmap(sizes.first())));
}
