// The Fill & Shadow pane.
#include "canvas/CCDGraphicSubView.h"

#include "platform/Localization.h"

CCDGraphicSubView::CCDGraphicSubView(QWidget* parent)
    : CCDPropertiesSubView(parent)
{
    setFixedSize(kPaneWidth, kEmptyPaneHeight);
}

QString CCDGraphicSubView::displayName() const
{
    return Localization::text("Fill & Shadow");
}

QString CCDGraphicSubView::toolBarIdentifier() const
{
    return QStringLiteral("PropGraphicToolbarItemIdentifier");
}

QString CCDGraphicSubView::toolBarImageName() const
{
    return QStringLiteral("inspector_graphic");
}
