// The application's style with the images of the tool bars' extension
// buttons (the "»" of a tool bar too narrow for its items) read as the PNG
// files they are. The style itself asks Qt's image reader to guess their
// format, which loads every image-format plug-in on the system the first
// time any tool bar is made; with the format named, the plug-ins load only
// when a picture of another format is first read. Everything else is the
// style's own.
#pragma once

#include <QIcon>
#include <QProxyStyle>

#include <optional>

class ToolBarExtensionStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the style given (owned from here on).
    explicit ToolBarExtensionStyle(QStyle* style);

    // Puts the style over the application's current one (once; nothing
    // without an application style).
    static void install();

    // The extension buttons' images from the same files the style reads
    // (each kind read when first shown or measured, not when the button is
    // made); every other icon, and these when a file cannot be read, from
    // the style.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;

private:
    // The icon of the files "<prefix><size>.png" of the common style's
    // images; null when one of them cannot be read.
    static QIcon iconFromFiles(const QString& prefix, std::initializer_list<int> sizes);

    // The three kinds: horizontal, horizontal right to left, vertical.
    mutable std::optional<QIcon> mIcons[3];
};
