// The Alignment pane.
#include "canvas/CCDAlignmentSubView.h"

#include "platform/Localization.h"

CCDAlignmentSubView::CCDAlignmentSubView(QWidget* parent)
    : CCDPropertiesSubView(parent)
{
    setFixedSize(kPaneWidth, kEmptyPaneHeight);
}

QString CCDAlignmentSubView::displayName() const
{
    return Localization::text("Alignment");
}

QString CCDAlignmentSubView::toolBarIdentifier() const
{
    return QStringLiteral("inspector_alignment");
}

QString CCDAlignmentSubView::toolBarImageName() const
{
    return QStringLiteral("inspector_alignment");
}
