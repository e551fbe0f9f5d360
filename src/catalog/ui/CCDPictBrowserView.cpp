// The clip-art browser's first form: an empty view that answers the side
// panel's questions, until the browser itself is built.
#include "catalog/ui/CCDPictBrowserView.h"

CCDPictBrowserView::CCDPictBrowserView(QWidget* parent)
    : QWidget(parent)
{
}

CCDPictBrowserView::~CCDPictBrowserView() = default;

void CCDPictBrowserView::selectCategoryPopupWithIdentifier(const QString&)
{
}

QString CCDPictBrowserView::identifierOfCategoryPopup() const
{
    return QStringLiteral("clipart");
}

CCSearchField* CCDPictBrowserView::searchField() const
{
    return nullptr;
}

void CCDPictBrowserView::searchInternetWithText(const QString&)
{
}
