// The Import pane's controller for the side panel.
#include "import/ui/CCDCatalogMediaController.h"

#include "import/ui/CCDCatalogMediaView.h"

// Creates the pane's view without a parent and passes tab choices on to it by identifier. The view
// is held by a guarded pointer that turns null once the view is destroyed, so the calls that
// select or read a tab test it first.
CCDCatalogMediaController::CCDCatalogMediaController()
    : _mediaView(new CCDCatalogMediaView)
{
}

CCDCatalogMediaController::~CCDCatalogMediaController()
{
    // The side panel's tab owns the view once it took it.
    if (_mediaView && !_mediaView->parent())
        delete _mediaView;
}

QWidget* CCDCatalogMediaController::view()
{
    return _mediaView;
}

void CCDCatalogMediaController::changeMediaView(int selectedTag)
{
    // The order gives the tags their meaning; a tag outside 0 to 2 leaves the tab as it is.
    static const char* const identifiers[] = { "music", "photo", "data" };
    if (selectedTag >= 0 && selectedTag < 3)
        selectMediaViewWithItemId(QLatin1String(identifiers[selectedTag]));
}

void CCDCatalogMediaController::selectMediaViewWithItemId(const QString& identifier)
{
    if (_mediaView)
        _mediaView->selectMediaViewWithIdentifier(identifier);
}

QString CCDCatalogMediaController::mediaViewWithItemId() const
{
    return _mediaView ? _mediaView->identifierOfSelectedMediaView() : QString();
}
