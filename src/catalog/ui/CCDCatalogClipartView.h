#pragma once

// The side panel's clip-art pane: the clip-art browser in the first item of
// its own tab view, with the "Search:" label, following the main window's
// canvas so that choosing a view refreshes that canvas's selection.

#include "catalog/ui/CCDMinSizeView.h"
#include "catalog/ui/CatalogPaneFollower.h"

#include <memory>

class CCDPictBrowserView;
class QLabel;
class QStackedWidget;

class CCDCatalogClipartView : public CCDMinSizeView {
    Q_OBJECT
public:
    explicit CCDCatalogClipartView(QWidget* parent = nullptr);
    ~CCDCatalogClipartView() override;

    // The browser's category choice ("smart shapes" or "clipart"), then the
    // followed canvas's selectionChanged.
    void selectClipartViewWithIdentifier(const QString& identifier);
    QString identifierOfSelectedClipartView() const;
    CCDPictBrowserView* pictBrowser() const { return _pictBrowserView; }
    QLabel* labelSearch() const { return _labelSearch; }

    CatalogPaneFollower& follower() { return *mFollower; }
    // The window update: only clears the flag.
    void windowDidUpdate();

protected:
    void layoutContent() override;

private:
    std::unique_ptr<CatalogPaneFollower> mFollower;
    QStackedWidget* _tabView = nullptr;
    QLabel* _labelSearch = nullptr;
    CCDPictBrowserView* _pictBrowserView = nullptr;
};
