// The clip-art pane.
#include "catalog/ui/CCDCatalogClipartView.h"

#include "canvas/CCDDocView.h"
#include "catalog/ui/CCDPictBrowserView.h"
#include "platform/Localization.h"

#include <QLabel>
#include <QStackedWidget>

// Hosts the clip-art browser as the one page of a stacked widget and keeps that stack sized to the
// content area. Category choices go straight to the browser, which also answers what is chosen, so
// the pane stores no choice of its own. The follower supplies the canvas whose selection is
// refreshed after a choice.
CCDCatalogClipartView::CCDCatalogClipartView(QWidget* parent)
    : CCDMinSizeView(parent)
{
    setObjectName(QStringLiteral("clipartPane"));
    _tabView = new QStackedWidget(this);
    _tabView->setObjectName(QStringLiteral("clipartTabView"));
    _pictBrowserView = new CCDPictBrowserView;
    _pictBrowserView->setObjectName(QStringLiteral("pictBrowserView"));
    _tabView->addWidget(_pictBrowserView);
    // The browser lays out its own search field, so the label is not shown.
    _labelSearch = new QLabel(Localization::text("Search:"), this);
    _labelSearch->setObjectName(QStringLiteral("labelSearch"));
    _labelSearch->hide();
    // The callback captures this; the pane owns the follower, so the callback goes away with it.
    mFollower = std::make_unique<CatalogPaneFollower>(this, [this] { windowDidUpdate(); });
    layoutContent();
}

CCDCatalogClipartView::~CCDCatalogClipartView() = default;

void CCDCatalogClipartView::layoutContent()
{
    if (_tabView)
        _tabView->setGeometry(contentArea());
}

void CCDCatalogClipartView::selectClipartViewWithIdentifier(const QString& identifier)
{
    // The browser changes first, so the canvas refreshes with the new category in place. Without a
    // followed canvas the choice still takes effect.
    _pictBrowserView->selectCategoryPopupWithIdentifier(identifier);
    if (CCDDocView* canvas = mFollower->inspectingDocView())
        canvas->selectionChanged();
}

QString CCDCatalogClipartView::identifierOfSelectedClipartView() const
{
    return _pictBrowserView->identifierOfCategoryPopup();
}

void CCDCatalogClipartView::windowDidUpdate()
{
    mFollower->clearNeedsUpdate();
}
