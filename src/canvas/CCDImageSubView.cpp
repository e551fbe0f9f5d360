// The Image pane.
#include "canvas/CCDImageSubView.h"

#include "platform/Localization.h"

CCDImageSubView::CCDImageSubView(QWidget* parent)
    : CCDPropertiesSubView(parent)
{
    setFixedSize(kPaneWidth, kEmptyPaneHeight);
}

QString CCDImageSubView::displayName() const
{
    return Localization::text("Image");
}

QString CCDImageSubView::toolBarIdentifier() const
{
    return QStringLiteral("PropImageToolbarItemIdentifier");
}

QString CCDImageSubView::toolBarImageName() const
{
    return QStringLiteral("inspector_picture");
}
