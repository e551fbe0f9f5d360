// The design pane's controller.
#include "catalog/ui/CCDCatalogDesignController.h"

#include "catalog/ui/CCDCatalogDesignView.h"

#include <QObject>
#include <QVariant>

// Stands between its callers and a design pane that the first loadInterface builds. Before that,
// selection requests are dropped and the current view reads as an empty string. The pane is
// tracked by a QPointer, so after its parent has deleted it a further loadInterface makes a fresh
// one.
CCDCatalogDesignController::CCDCatalogDesignController() = default;

CCDCatalogDesignController::~CCDCatalogDesignController()
{
    // A pane never taken into a tab goes here.
    if (_designView && !_designView->parent())
        delete _designView.data();
}

bool CCDCatalogDesignController::loadInterface()
{
    if (!_designView)
        _designView = new CCDCatalogDesignView;
    return true;
}

void CCDCatalogDesignController::changeDesignView(QObject* sender)
{
    // The backgrounds have no tag here: tag 2, like a null sender's -1, gives the empty
    // identifier, which matches no page and leaves the shown one in place.
    const int tag = sender ? sender->property("tag").toInt() : -1;
    const QString identifier
        = tag == 0 ? QStringLiteral("generators") : tag == 1 ? QStringLiteral("collages") : QString();
    selectDesignViewWithItemId(identifier);
}

void CCDCatalogDesignController::selectDesignViewWithItemId(const QString& identifier)
{
    if (_designView)
        _designView->selectDesignViewWithIdentifier(identifier);
}

QString CCDCatalogDesignController::designViewWithItemId() const
{
    return _designView ? _designView->identifierOfSelectedDesignView() : QString();
}
