#pragma once

// The design pane's controller: makes the pane when the side panel's
// "design" tab is first selected and forwards the view choices to it.

#include "catalog/ui/CCDCatalogDesignView.h"

#include <QPointer>
#include <QString>

class QObject;

class CCDCatalogDesignController {
public:
    CCDCatalogDesignController();
    ~CCDCatalogDesignController();
    CCDCatalogDesignController(const CCDCatalogDesignController&) = delete;
    CCDCatalogDesignController& operator=(const CCDCatalogDesignController&) = delete;

    // Makes the pane; false when it could not be made.
    bool loadInterface();
    CCDCatalogDesignView* view() const { return _designView; }

    // The sender's "tag": 0 picks "generators", 1 "collages", any other
    // none.
    void changeDesignView(QObject* sender);
    void selectDesignViewWithItemId(const QString& identifier);
    QString designViewWithItemId() const;

private:
    // The tab owns the pane once it took it.
    QPointer<CCDCatalogDesignView> _designView;
};
