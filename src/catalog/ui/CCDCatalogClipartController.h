#pragma once

// The clip-art pane's controller: makes the pane when the side panel's
// "clipart" tab is first selected and forwards the view choices to it.

#include "catalog/ui/CCDCatalogClipartView.h"

#include <QPointer>
#include <QString>

class CCDPictBrowserView;
class QObject;
class QWidget;

class CCDCatalogClipartController {
public:
    CCDCatalogClipartController();
    ~CCDCatalogClipartController();
    CCDCatalogClipartController(const CCDCatalogClipartController&) = delete;
    CCDCatalogClipartController& operator=(const CCDCatalogClipartController&) = delete;

    // Makes the pane; false when it could not be made.
    bool loadInterface();
    CCDCatalogClipartView* view() const { return _clipartView; }
    CCDPictBrowserView* pictBrowser() const;

    // The sender's "tag": 0 picks "clipart", 1 "smart shapes", any other
    // none.
    void changeClipartView(QObject* sender);
    void selectClipartViewWithItemId(const QString& identifier);
    QString clipartViewWithItemId() const;

private:
    // The tab owns the pane once it took it.
    QPointer<CCDCatalogClipartView> _clipartView;
};
