// The backgrounds gallery.
#include "catalog/ui/CCDBackGroundsBrowserView.h"

#include "catalog/ui/CCDDocumentCatalog.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/view/CFTCDView.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"
#include "widgets/CCScrollViewWithText.h"

#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>

// Fills a gallery catalog with the documents of two background folders and wires its two buttons.
// The constructor creates the buttons and the catalog and passes the buttons to the base class;
// readGallery then lists the files of both folders and hands them to the catalog in one call.
// coreViewChanged decides from the view's selection whether the add button can be pressed. That
// button sends addCommand through the command router, while the other one rearranges the folder of
// backgroundsPath() only.
const QString CCDBackGroundsBrowserView::addCommand = QStringLiteral("backgroundsBrowserViewGenerateAddButton:");
const QString CCDBackGroundsBrowserView::documentExtension = QStringLiteral("tldoc");

CCDBackGroundsBrowserView::CCDBackGroundsBrowserView(QWidget* parent)
    : CCDGalleryBrowserView(QStringLiteral("BackgroundsNeedsReloadData Notification"),
          QStringLiteral("BackgroundsNeedsValidateData Notification"), parent)
{
    setObjectName(QStringLiteral("backgroundsBrowserView"));
    auto* add = new QPushButton(Localization::text("Add"));
    add->setObjectName(QStringLiteral("addButton"));
    // Stays disabled until coreViewChanged reports a view with selected components.
    add->setEnabled(false);
    auto* folder = new QPushButton(Localization::text("Folder"));
    folder->setObjectName(QStringLiteral("rearrangeButton"));
    connect(add, &QPushButton::clicked, this, [this] { addButton(); });
    connect(folder, &QPushButton::clicked, this, [this] { rearrangeButton(); });
    setAddButton(add);
    _pictCatalog = new CCDDocumentCatalog;
    setUpViews(nullptr, { add, folder });
    _pictCatalog->attachToScrollView(scrollView());
    _pictCatalog->setAction(QStringLiteral("replaceBackgroundByAction:"));
}

QString CCDBackGroundsBrowserView::backgroundsPath()
{
    return CAEnvironment::backgroundPath();
}

QString CCDBackGroundsBrowserView::predefinedBackgroundsPath()
{
    return CAEnvironment::predefinedBackgroundsPath();
}

bool CCDBackGroundsBrowserView::isDocument(const QString& name)
{
    // suffix() is the text after the last dot and the comparison respects case: "a.b.tldoc" is a
    // document, "a.TLDOC" is not.
    return QFileInfo(name).suffix() == documentExtension;
}

int CCDBackGroundsBrowserView::readGallery()
{
    _pictCatalog->setIsBackground(true);
    std::vector<CCDDocumentCatalog::Item> items;
    int count = 0;
    for (const QString& folder : folders()) {
        for (const QString& name : filesBelow(folder, &isDocument))
            items.push_back({ name, baseName(QFileInfo(name).fileName()), folder });
        // The answer adds up entryCount of both folders and is not taken from `items`, so it must
        // not be read as the number of documents listed.
        count += entryCount(folder);
    }
    _pictCatalog->changeBySearch(items, QString());
    return count;
}

void CCDBackGroundsBrowserView::scrollToRecent()
{
    if (QScrollBar* bar = scrollView()->verticalScrollBar())
        bar->setValue(0);
}

QStringList CCDBackGroundsBrowserView::folders() const
{
    // The order counts: readGallery adds the documents of the first folder before the predefined
    // ones.
    return { backgroundsPath(), predefinedBackgroundsPath() };
}

void CCDBackGroundsBrowserView::coreViewChanged(CFTCDView* view)
{
    // One non-empty component list of the two is enough. A null view ends the test early and
    // disables the button.
    const bool enabled
        = view && (!view->GetSelectedDocumentComponents(true).empty() || !view->GetSelectedDocumentComponents(false).empty());
    addButtonControl()->setEnabled(enabled);
}

void CCDBackGroundsBrowserView::addButton()
{
    CommandRouter::shared().perform(addCommand, this);
}

void CCDBackGroundsBrowserView::rearrangeButton()
{
    rearrange(backgroundsPath());
}
