// The icon read from its file at its first use: nothing is read while it
// is only made, set and shown on a platform without window icons, and once
// read it draws and measures as the icon the file makes.
#include "widgets/FileIconEngine.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

const QString kIconFile = QStringLiteral(TL_APPLICATION_ICON);

QImage argb(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The icon drawn into a transparent image of the size.
QImage painted(const QIcon& icon, QSize size, QRect rect)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect);
    return image;
}

} // namespace

TEST(FileIconEngine, NothingIsReadUntilTheIconIsDrawn)
{
    const auto svgLoaded = [] { return dlopen("libQt6Svg.so.6", RTLD_NOW | RTLD_NOLOAD) != nullptr; };
    const bool loadedBefore = svgLoaded();
    auto* engine = new FileIconEngine(kIconFile);
    const QIcon icon(engine);
    const QIcon before = QApplication::windowIcon();
    QApplication::setWindowIcon(icon);
    {
        QWidget window;
        window.resize(50, 40);
        window.show();
        QApplication::processEvents();
        EXPECT_FALSE(engine->isRead());
    }
    if (!loadedBefore) {
        EXPECT_FALSE(svgLoaded());
    }
    QApplication::setWindowIcon(before);
    EXPECT_FALSE(icon.pixmap(16).isNull());
    EXPECT_TRUE(engine->isRead());
}

TEST(FileIconEngine, DrawsAndMeasuresAsTheFilesOwnIcon)
{
    const QIcon own(kIconFile);
    const QIcon lazy = FileIconEngine::icon(kIconFile);
    ASSERT_FALSE(own.isNull());
    EXPECT_FALSE(lazy.isNull());
    EXPECT_EQ(lazy.availableSizes(), own.availableSizes());
    for (int side : { 16, 24, 32, 48, 64, 128, 256 }) {
        SCOPED_TRACE(side);
        const QSize size(side, side);
        EXPECT_EQ(lazy.actualSize(size), own.actualSize(size));
        EXPECT_EQ(argb(lazy.pixmap(size)), argb(own.pixmap(size)));
        EXPECT_EQ(argb(lazy.pixmap(size, QIcon::Disabled)), argb(own.pixmap(size, QIcon::Disabled)));
        const QPixmap sharp = lazy.pixmap(size, 2.0);
        EXPECT_EQ(sharp.devicePixelRatio(), own.pixmap(size, 2.0).devicePixelRatio());
        EXPECT_EQ(argb(sharp), argb(own.pixmap(size, 2.0)));
    }
    // Drawn into a rectangle wider than tall: placed the same way.
    EXPECT_EQ(painted(lazy, QSize(90, 50), QRect(5, 5, 80, 40)), painted(own, QSize(90, 50), QRect(5, 5, 80, 40)));
}

TEST(FileIconEngine, AFileThatIsNotThereIsANullIconAsBefore)
{
    const QString missing = QStringLiteral("/nonexistent/folder/icon.svg");
    EXPECT_EQ(FileIconEngine::icon(missing).isNull(), QIcon(missing).isNull());
    EXPECT_TRUE(FileIconEngine::icon(missing).pixmap(32).isNull());
}

// An icon read by a function: read once, at its first use, whichever copy
// asks first; until then setting it on a button reads nothing.
TEST(FileIconEngine, AReadingFunctionIsCalledOnceAtTheFirstUse)
{
    int reads = 0;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon icon = FileIconEngine::icon([&reads, red] {
        ++reads;
        return QIcon(red);
    });
    const QIcon copy = icon;
    {
        QToolButton button;
        button.setIcon(icon);
        EXPECT_EQ(reads, 0);
    }
    EXPECT_EQ(copy.availableSizes(), QList<QSize> { QSize(16, 16) });
    EXPECT_EQ(argb(icon.pixmap(16)), argb(red));
    EXPECT_EQ(reads, 1);
}
