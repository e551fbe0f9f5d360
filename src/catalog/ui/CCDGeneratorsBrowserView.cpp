// The picture library gallery.
#include "catalog/ui/CCDGeneratorsBrowserView.h"

#include "catalog/ui/CCDPictCatalog.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/view/CFTCDView.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"
#include "widgets/CCScrollViewWithText.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPushButton>
#include <QScrollBar>

// Fills a picture catalog with the picture files found under one library folder, on top of the
// shared gallery base. The constructor builds the buttons and the catalog; after that readGallery
// collects the files and hands them to the catalog, while the base keeps the returned count for
// validation. The Generate and Add buttons do no work of their own: they send a command name
// through the command router with this view as the sender. Whether Add is enabled is decided anew
// when a kernel view is handed over.
const QString CCDGeneratorsBrowserView::generateCommand = QStringLiteral("generatorsBrowserViewGenerateButton:");
const QString CCDGeneratorsBrowserView::addCommand = QStringLiteral("generatorsBrowserViewGenerateAddButton:");

namespace {

// Vector forms the picture readers take besides the bitmap readers' types.
const QStringList& otherPictureTypes()
{
    // Kept in lower case and without a dot, the form isLibraryPicture compares with.
    static const QStringList types { QStringLiteral("eps"), QStringLiteral("ps"), QStringLiteral("hpi"),
        QStringLiteral("pdf"), QStringLiteral("epsf"), QStringLiteral("epsi") };
    return types;
}

} // namespace

CCDGeneratorsBrowserView::CCDGeneratorsBrowserView(QWidget* parent)
    : CCDGalleryBrowserView(QStringLiteral("GeneratorsNeedsReloadData Notification"),
          QStringLiteral("GeneratorsNeedsValidateData Notification"), parent)
{
    setObjectName(QStringLiteral("generatorsBrowserView"));
    auto* generate = new QPushButton(Localization::text("Generate"));
    generate->setObjectName(QStringLiteral("generateButton"));
    auto* add = new QPushButton(Localization::text("Add"));
    add->setObjectName(QStringLiteral("addButton"));
    add->setEnabled(false);
    auto* folder = new QPushButton(Localization::text("Folder"));
    folder->setObjectName(QStringLiteral("rearrangeButton"));
    connect(generate, &QPushButton::clicked, this, [this] { generateButton(); });
    connect(add, &QPushButton::clicked, this, [this] { addButton(); });
    connect(folder, &QPushButton::clicked, this, [this] { rearrangeButton(); });
    setAddButton(add);
    _pictCatalog = new CCDPictCatalog;
    // No catalog is passed, because it attaches itself to the scroll view on the next line, and
    // that scroll view exists only after this call. The list order is the order of the buttons
    // from left to right.
    setUpViews(nullptr, { generate, add, folder });
    _pictCatalog->attachToScrollView(scrollView());
    // Pictures go into a design as pictures, not as catalog names.
    _pictCatalog->setLoadByReference(false);
    _pictCatalog->setAction(CCDPictCatalog::replaceImageCommand);
}

QString CCDGeneratorsBrowserView::generatorsPath()
{
    return CAEnvironment::generatorsPath();
}

bool CCDGeneratorsBrowserView::isLibraryPicture(const QString& name)
{
    // Only the part after the last dot counts: "Logo.v2.PDF" is tested as "pdf", and "README" has
    // no suffix and is refused.
    const QString extension = QFileInfo(name).suffix().toLower();
    if (extension.isEmpty())
        return false;
    if (otherPictureTypes().contains(extension))
        return true;
    // The reader's list is asked for once, at the first call that gets here, and then kept.
    static const QList<QByteArray> bitmaps = QImageReader::supportedImageFormats();
    return bitmaps.contains(extension.toLatin1());
}

int CCDGeneratorsBrowserView::readGallery()
{
    const QString folder = generatorsPath();
    std::vector<CatalogItemDescriptor> items;
    // A file "sub/cat.png" keeps that relative path as its name and gets the title "cat"; the
    // folder passed below is what the path starts from.
    for (const QString& name : filesBelow(folder, &isLibraryPicture))
        items.push_back({ name, baseName(QFileInfo(name).fileName()), nullptr });
    _pictCatalog->changeBySearch(items, folder);
    // Not the number of pictures: validation compares this value with entryCount over folders(),
    // so both must count the same folder in the same way. Three pictures in a single subfolder
    // count as 1.
    return entryCount(folder);
}

void CCDGeneratorsBrowserView::scrollToRecent()
{
    if (QScrollBar* bar = scrollView()->verticalScrollBar())
        bar->setValue(bar->maximum());
}

QStringList CCDGeneratorsBrowserView::folders() const
{
    return { generatorsPath() };
}

void CCDGeneratorsBrowserView::coreViewChanged(CFTCDView* view)
{
    bool enabled = false;
    if (view) {
        const auto& selection = view->getSelection();
        // The tests run from left to right, so an empty selection or a null first object leaves
        // the button disabled and is not dereferenced.
        enabled = !selection.empty() && selection.front() && selection.front()->getClassID() == ciPicture;
    }
    addButtonControl()->setEnabled(enabled);
}

void CCDGeneratorsBrowserView::generateButton()
{
    CommandRouter::shared().perform(generateCommand, this);
}

void CCDGeneratorsBrowserView::addButton()
{
    CommandRouter::shared().perform(addCommand, this);
}

void CCDGeneratorsBrowserView::rearrangeButton()
{
    rearrange(generatorsPath());
}
