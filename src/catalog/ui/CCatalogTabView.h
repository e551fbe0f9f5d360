#pragma once

// The side panel beside the canvas of every document window: three tabs,
// "import" (the import pane, made by the factory the shell registers),
// "design" (the design galleries) and "clipart" (the clip-art browser).
// Each pane is made when its tab is first selected and stays. Every
// selection of a tab, by index or by identifier, goes through
// selectTabViewItemAtIndex, which stores the tab ("FTImportMediaItemId")
// and, for "design", posts "GeneratorsNeedsValidateData Notification",
// "CollagesNeedsValidateData Notification" and "BackgroundsNeedsValidateData
// Notification" in that order (object: the tab view). The document window
// switches the tabs from its mode buttons and menu commands.

#include "catalog/ui/CatalogImportPane.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class CCDCatalogClipartController;
class CCDCatalogDesignController;
class CCDPictBrowserView;
class QStackedWidget;

class CCatalogTabView : public QWidget {
    Q_OBJECT
public:
    static const QString importIdentifier; // "import"
    static const QString designIdentifier; // "design"
    static const QString clipartIdentifier; // "clipart"
    // The panes' catalogs show this many whole columns at the panel's
    // first width, and never fewer at its least width.
    static constexpr int firstColumns = 3;
    static constexpr int leastColumns = 2;
    // The most a pane keeps its catalogs from either side of the panel
    // (the import pane's margin).
    static constexpr int paneMargin = 4;

    // The panel's width at which every pane's catalogs show that many
    // whole columns beside their scroll bars.
    static int widthShowingColumns(int columns);

    // Makes the import pane's controller; none leaves the tab empty.
    using ImportPaneFactory = std::function<std::unique_ptr<CatalogImportPane>()>;
    static void setImportPaneFactory(ImportPaneFactory factory);

    explicit CCatalogTabView(QWidget* parent = nullptr);
    ~CCatalogTabView() override;

    // Makes the tab's pane on first use (a pane that cannot be made logs
    // "<file>.nib not found" and is not tried again), posts the design
    // tab's notifications, stores the identifier, then shows the tab.
    void selectTabViewItemAtIndex(int index);
    // Selects the tab of the identifier; false for an unknown one.
    bool selectTabViewWithIdentifier(const QString& identifier);
    QString selectedIdentifier() const;
    int selectedIndex() const;
    int count() const { return int(mIdentifiers.size()); }
    QWidget* pageWithIdentifier(const QString& identifier) const;

    // Forwarded to the panes; nothing (and no identifier) for a pane never
    // loaded.
    void selectMediaSubViewWithIdentifier(const QString& identifier);
    void selectDesignSubViewWithIdentifier(const QString& identifier);
    void selectClipartSubViewWithIdentifier(const QString& identifier);
    QString mediaSubViewWithIdentifier() const;
    QString designSubViewWithIdentifier() const;
    QString clipartSubViewWithIdentifier() const;

    CatalogImportPane* importMediaController() const { return _importController.get(); }
    CCDCatalogClipartController* clipartController() const { return _clipartController.get(); }
    CCDCatalogDesignController* designController() const { return _designController.get(); }
    CCDPictBrowserView* pictBrowser() const;

signals:
    void tabSelected(const QString& identifier);

private:
    void loadPane(int index);
    void putIntoTab(int index, QWidget* pane);

    std::unique_ptr<CatalogImportPane> _importController;
    std::unique_ptr<CCDCatalogClipartController> _clipartController;
    std::unique_ptr<CCDCatalogDesignController> _designController;
    QStackedWidget* mPages = nullptr;
    QStringList mIdentifiers;
    // Whether a pane was tried (made or not), by tab.
    bool mTried[3] = { false, false, false };
};
