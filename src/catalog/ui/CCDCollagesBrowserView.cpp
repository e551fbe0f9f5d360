// The collages gallery.
#include "catalog/ui/CCDCollagesBrowserView.h"

#include "catalog/ui/CCDBackGroundsBrowserView.h"
#include "catalog/ui/CCDDocumentCatalog.h"
#include "kernel/foundation/CAEnvironment.h"
#include "widgets/CCScrollViewWithText.h"

#include <QFileInfo>
#include <QScrollBar>

// Fills a document grid with the saved collages found below one folder. The base class receives
// the reload and validation notification names, while the overrides supply what is particular to
// this gallery: its folder, how it is read and where it scrolls. Clicks leave through the
// catalog's own action.
CCDCollagesBrowserView::CCDCollagesBrowserView(QWidget* parent)
    : CCDGalleryBrowserView(QStringLiteral("CollagesNeedsReloadData Notification"),
          QStringLiteral("CollagesNeedsValidateData Notification"), parent)
{
    setObjectName(QStringLiteral("collagesBrowserView"));
    _pictCatalog = new CCDDocumentCatalog;
    setUpViews(nullptr, {});
    _pictCatalog->attachToScrollView(scrollView());
    _pictCatalog->setAction(QStringLiteral("replaceCollageByAction:"));
}

QString CCDCollagesBrowserView::collagesPath()
{
    return CAEnvironment::collagesPath();
}

int CCDCollagesBrowserView::readGallery()
{
    const QString folder = collagesPath();
    std::vector<CCDDocumentCatalog::Item> items;
    // The name stays relative because the catalog joins it to the folder; the caption uses its
    // file part, so a subfolder does not show. The root stays empty, as all items share one
    // folder.
    for (const QString& name : filesBelow(folder, &CCDBackGroundsBrowserView::isDocument))
        items.push_back({ name, baseName(QFileInfo(name).fileName()), QString() });
    _pictCatalog->changeBySearch(items, folder);
    // This is the count entryCount takes of the folder, not the number of cells filled.
    return entryCount(folder);
}

void CCDCollagesBrowserView::scrollToRecent()
{
    // The maximum depends on the grid's height, so this reaches the last row only once the grid
    // has been filled and sized.
    if (QScrollBar* bar = scrollView()->verticalScrollBar())
        bar->setValue(bar->maximum());
}

QStringList CCDCollagesBrowserView::folders() const
{
    return { collagesPath() };
}
