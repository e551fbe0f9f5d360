// The Text pane.
#include "canvas/CCDTextSubView.h"

#include "platform/Localization.h"

CCDTextSubView::CCDTextSubView(QWidget* parent)
    : CCDPropertiesSubView(parent)
{
    setFixedSize(kPaneWidth, kEmptyPaneHeight);
}

QString CCDTextSubView::displayName() const
{
    return Localization::text("Text");
}

QString CCDTextSubView::toolBarIdentifier() const
{
    return QStringLiteral("PropTextToolbarItemIdentifier");
}

QString CCDTextSubView::toolBarImageName() const
{
    return QStringLiteral("inspector_txt");
}
