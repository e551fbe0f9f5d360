// The Geometry pane.
#include "canvas/CCDGeometrySubView.h"

#include "platform/Localization.h"

CCDGeometrySubView::CCDGeometrySubView(QWidget* parent)
    : CCDPropertiesSubView(parent)
{
    setFixedSize(kPaneWidth, kEmptyPaneHeight);
}

QString CCDGeometrySubView::displayName() const
{
    return Localization::text("Geometry");
}

QString CCDGeometrySubView::toolBarIdentifier() const
{
    return QStringLiteral("PropGeometryToolbarItemIdentifier");
}

QString CCDGeometrySubView::toolBarImageName() const
{
    return QStringLiteral("inspector_transform");
}
