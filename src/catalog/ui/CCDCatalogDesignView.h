#pragma once

// The side panel's design pane: a pop-up choosing the gallery ("Pallomere",
// "Collages", "Backgrounds", whose items send generatorsCollection:,
// collagesCollection: and backgroundsCollection: to the document window)
// over the three gallery browsers ("generators", "collages",
// "backgrounds"). It follows the main window's canvas and, at the window
// update after a change, hands the canvas's kernel view to the browser
// shown (the pictures or the backgrounds) and none to the other.

#include "catalog/ui/CCDMinSizeView.h"
#include "catalog/ui/CatalogPaneFollower.h"

#include <memory>

class CCDBackGroundsBrowserView;
class CCDCollagesBrowserView;
class CCDGeneratorsBrowserView;
class QComboBox;
class QStackedWidget;

class CCDCatalogDesignView : public CCDMinSizeView {
    Q_OBJECT
public:
    // The pop-up's items: title, action, view.
    struct PopupItem {
        const char* title;
        const char* action;
        const char* view;
    };
    static const PopupItem popupItems[3];

    explicit CCDCatalogDesignView(QWidget* parent = nullptr);
    ~CCDCatalogDesignView() override;

    // Shows the view, loads its gallery when it never was, posts its
    // validation notification, refreshes the followed canvas's selection
    // and stores the view ("FTDesignViewItemId").
    void selectDesignViewWithIdentifier(const QString& identifier);
    QString identifierOfSelectedDesignView() const;

    CCDGeneratorsBrowserView* generatorsBrowserView() const { return _generatorsBrowserView; }
    CCDCollagesBrowserView* collagesBrowserView() const { return _collagesBrowserView; }
    CCDBackGroundsBrowserView* backgroundsBrowserView() const { return _backgroundsBrowserView; }
    QComboBox* importSourcePopup() const { return _importSourcePopup; }

    CatalogPaneFollower& follower() { return *mFollower; }
    // The window update: while the flag is set, hands the kernel view on.
    void windowDidUpdate();

protected:
    void layoutContent() override;

private:
    void rebuildPopup();

    std::unique_ptr<CatalogPaneFollower> mFollower;
    QStackedWidget* _tabView = nullptr;
    CCDGeneratorsBrowserView* _generatorsBrowserView = nullptr;
    CCDCollagesBrowserView* _collagesBrowserView = nullptr;
    CCDBackGroundsBrowserView* _backgroundsBrowserView = nullptr;
    QComboBox* _importSourcePopup = nullptr;
};
