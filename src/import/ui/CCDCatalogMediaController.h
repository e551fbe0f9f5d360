#pragma once

#include "catalog/ui/CatalogImportPane.h"

#include <QPointer>

class CCDCatalogMediaView;
class QObject;

// The thin controller that owns the Import pane for the side panel: the
// shell registers a maker of it as the side panel's "import" pane
// (CCatalogTabView::setImportPaneFactory).
class CCDCatalogMediaController : public CatalogImportPane {
public:
    CCDCatalogMediaController();
    ~CCDCatalogMediaController() override;

    QWidget* view() override;
    CCDCatalogMediaView* mediaView() const { return _mediaView; }
    // The sender's selected tag: 0 "music", 1 "photo", 2 "data".
    void changeMediaView(int selectedTag);
    void selectMediaViewWithItemId(const QString& identifier) override;
    QString mediaViewWithItemId() const override;

private:
    QPointer<CCDCatalogMediaView> _mediaView;
};
