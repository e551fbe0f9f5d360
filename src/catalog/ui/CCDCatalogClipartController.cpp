// The clip-art pane's controller.
#include "catalog/ui/CCDCatalogClipartController.h"

#include "catalog/ui/CCDCatalogClipartView.h"

#include <QObject>
#include <QVariant>

// Builds the clip-art pane on demand and passes view choices through to it. Until loadInterface
// has run, a choice is dropped rather than remembered, and the getters return null or an empty
// string. The pane is held by a QPointer, so it reads as null again once its parent widget has
// deleted it, and the next loadInterface builds a new one.
CCDCatalogClipartController::CCDCatalogClipartController() = default;

CCDCatalogClipartController::~CCDCatalogClipartController()
{
    // A pane never taken into a tab goes here.
    if (_clipartView && !_clipartView->parent())
        delete _clipartView.data();
}

bool CCDCatalogClipartController::loadInterface()
{
    if (!_clipartView)
        _clipartView = new CCDCatalogClipartView;
    return true;
}

CCDPictBrowserView* CCDCatalogClipartController::pictBrowser() const
{
    return _clipartView ? _clipartView->pictBrowser() : nullptr;
}

void CCDCatalogClipartController::changeClipartView(QObject* sender)
{
    // A sender without a "tag" property reads as 0 and so picks "clipart"; a null sender becomes
    // -1 and gives the empty identifier.
    const int tag = sender ? sender->property("tag").toInt() : -1;
    const QString identifier
        = tag == 0 ? QStringLiteral("clipart") : tag == 1 ? QStringLiteral("smart shapes") : QString();
    selectClipartViewWithItemId(identifier);
}

void CCDCatalogClipartController::selectClipartViewWithItemId(const QString& identifier)
{
    if (_clipartView)
        _clipartView->selectClipartViewWithIdentifier(identifier);
}

QString CCDCatalogClipartController::clipartViewWithItemId() const
{
    return _clipartView ? _clipartView->identifierOfSelectedClipartView() : QString();
}
