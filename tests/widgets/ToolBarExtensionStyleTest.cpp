// The application's style over the default one: the tool bars' extension
// images are the default style's own pixels, every other icon is the
// style's, and the images are read without the image-format plug-ins.
#include "widgets/ToolBarExtensionStyle.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// Every size of the icon, as images (the icon's sizes in order).
std::vector<QImage> imagesOf(const QIcon& icon)
{
    std::vector<QImage> images;
    for (const QSize& size : icon.availableSizes())
        images.push_back(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32));
    return images;
}

} // namespace

TEST(ToolBarExtensionStyleTest, TheExtensionImagesAreTheStylesOwnReadWithoutThePlugIns)
{
    // Reading the images loads no image-format plug-in (the JPEG one
    // stands for all: Qt's reader loads them all or none), unless an
    // earlier test of the program loaded them already.
    const auto jpegPlugInLoaded = [] { return dlopen("libqjpeg.so", RTLD_NOW | RTLD_NOLOAD) != nullptr; };
    const bool loadedBefore = jpegPlugInLoaded();
    ToolBarExtensionStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (auto icon : { QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton })
        EXPECT_FALSE(style.standardIcon(icon).isNull());
    if (!loadedBefore)
        EXPECT_FALSE(jpegPlugInLoaded());

    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    QStyleOption leftToRight;
    leftToRight.direction = Qt::LeftToRight;
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    struct Case {
        QStyle::StandardPixmap icon;
        const QStyleOption* option;
        int sizes;
    };
    for (const Case& c : { Case { QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight, 3 },
             Case { QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft, 3 },
             Case { QStyle::SP_ToolBarVerticalExtensionButton, &leftToRight, 3 },
             Case { QStyle::SP_ToolBarVerticalExtensionButton, nullptr, 3 },
             // Not an extension image: the style's own.
             Case { QStyle::SP_TitleBarCloseButton, nullptr, -1 } }) {
        SCOPED_TRACE(int(c.icon));
        SCOPED_TRACE(c.option ? int(c.option->direction) : -1);
        const QIcon own = style.standardIcon(c.icon, c.option);
        const QIcon base = fusion->standardIcon(c.icon, c.option);
        ASSERT_FALSE(own.isNull());
        if (c.sizes >= 0)
            EXPECT_EQ(own.availableSizes().size(), c.sizes);
        EXPECT_EQ(own.availableSizes(), base.availableSizes());
        EXPECT_EQ(imagesOf(own), imagesOf(base));
    }
    // The horizontal images differ by direction.
    EXPECT_NE(imagesOf(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight)),
        imagesOf(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft)));
}

TEST(ToolBarExtensionStyleTest, InstalledOnceOverTheApplicationsStyle)
{
    QStyle* before = QApplication::style();
    const QString name = before->name();
    ToolBarExtensionStyle::install();
    auto* installed = qobject_cast<ToolBarExtensionStyle*>(QApplication::style());
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->baseStyle(), before);
    ToolBarExtensionStyle::install();
    EXPECT_EQ(QApplication::style(), installed);
    EXPECT_EQ(installed->baseStyle()->name(), name);
    // The tests after this one get a plain style again.
    QApplication::setStyle(QStyleFactory::create(name));
}
