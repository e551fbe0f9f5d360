#pragma once

// What the side panel needs of its "import" pane, whose controller lives
// with the imports' widgets: the panel only asks the shell's registered
// factory for one (CCatalogTabView::setImportPaneFactory) and forwards to
// it.

#include <QString>

class QWidget;

class CatalogImportPane {
public:
    virtual ~CatalogImportPane() = default;
    // The pane's view; the controller owns it until the panel takes it
    // into its tab.
    virtual QWidget* view() = 0;
    // Shows the pane's "music", "photo" or "data" tab.
    virtual void selectMediaViewWithItemId(const QString& identifier) = 0;
    virtual QString mediaViewWithItemId() const = 0;
};
