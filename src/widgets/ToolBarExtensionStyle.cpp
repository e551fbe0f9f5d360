// The application's style, with the tool bars' extension images read as PNG.
#include "widgets/ToolBarExtensionStyle.h"

#include "widgets/FileIconEngine.h"
#include "widgets/PngIcon.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>

namespace {

// Where the common style keeps its images.
const QString kImages = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

} // namespace

ToolBarExtensionStyle::ToolBarExtensionStyle(QStyle* style)
    : QProxyStyle(style)
{
}

void ToolBarExtensionStyle::install()
{
    QStyle* current = QApplication::style();
    // A second call finds this class as the current style and stops, so proxies never nest.
    if (!current || qobject_cast<ToolBarExtensionStyle*>(current))
        return;
    // The proxy's constructor becomes the parent of the current style, so setStyle, which deletes
    // an outgoing style only while the application is its parent, leaves it alive.
    QApplication::setStyle(new ToolBarExtensionStyle(current));
}

QIcon ToolBarExtensionStyle::iconFromFiles(const QString& prefix, std::initializer_list<int> sizes)
{
    QStringList paths;
    for (int size : sizes)
        paths << kImages + prefix + QString::number(size) + QStringLiteral(".png");
    return PngIcon::fromFiles(paths);
}

QIcon ToolBarExtensionStyle::standardIcon(
    StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    int kind = -1;
    if (standardIcon == SP_ToolBarVerticalExtensionButton) {
        kind = 2;
    } else if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
        // The option's own direction wins; the application's direction counts only when no option
        // is passed. Each direction has its own slot, so one never overwrites the other.
        const bool rightToLeft
            = option ? option->direction == Qt::RightToLeft : QGuiApplication::layoutDirection() == Qt::RightToLeft;
        kind = rightToLeft ? 1 : 0;
    }
    if (kind < 0)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    std::optional<QIcon>& own = mIcons[kind];
    if (!own) {
        // Read when first shown: the extension buttons are there from the
        // first tool bar on, but show only when a bar is too narrow.
        QStyleOption fallbackOption;
        fallbackOption.direction = kind == 1 ? Qt::RightToLeft : Qt::LeftToRight;
        // The icon is handed out by value and can outlive the style, hence the guarded pointer.
        // The caller's option may be gone by then too, so only its direction is kept, in a copy.
        const QPointer<const ToolBarExtensionStyle> self(this);
        own = FileIconEngine::icon([self, kind, standardIcon, fallbackOption]() -> QIcon {
            const QIcon read = kind == 2 ? iconFromFiles(QStringLiteral("toolbar-ext-v-"), { 5, 10, 20 })
                                         : iconFromFiles(kind == 1 ? QStringLiteral("toolbar-ext-h-rtl-")
                                                                   : QStringLiteral("toolbar-ext-h-"),
                                             { 8, 16, 32 });
            if (!read.isNull() || !self)
                return read;
            // The qualified call skips this class's override, which would answer with the very
            // icon being read here.
            return self->QProxyStyle::standardIcon(standardIcon, &fallbackOption, nullptr);
        });
    }
    return *own;
}
