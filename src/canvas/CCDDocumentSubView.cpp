// The Design Element pane.
#include "canvas/CCDDocumentSubView.h"

#include "platform/Localization.h"

CCDDocumentSubView::CCDDocumentSubView(QWidget* parent)
    : CCDPropertiesSubView(parent)
{
    setFixedSize(kPaneWidth, kEmptyPaneHeight);
}

QString CCDDocumentSubView::displayName() const
{
    return Localization::text("Design Element");
}

QString CCDDocumentSubView::toolBarIdentifier() const
{
    return QStringLiteral("PropDocumentToolbarItemIdentifier");
}

QString CCDDocumentSubView::toolBarImageName() const
{
    return QStringLiteral("inspector_design");
}
