// The side panel: tabs, the panes made on first selection, forwarding.
#include "catalog/ui/CCatalogTabView.h"

#include "catalog/ui/CCDCatalogClipartController.h"
#include "catalog/ui/CCDCatalogClipartView.h"
#include "catalog/ui/CCDCatalogDesignController.h"
#include "catalog/ui/CCDCatalogDesignView.h"
#include "catalog/ui/CatalogMatrix.h"
#include "kernel/foundation/CAEnvironment.h"
#include "platform/NotificationCenter.h"

#include <QDebug>
#include <QStackedWidget>
#include <QVBoxLayout>

// Builds a stack with one empty page per identifier and fills a page with its pane when the tab is
// first selected. Selecting by identifier is turned into an index, and the index then serves for
// the page, the pane and the tried flag alike. The controllers made on the way are kept here, and
// the sub-view methods pass their calls on to them. Those methods load nothing themselves, so a
// tab has to be selected before its sub-view can be.
const QString CCatalogTabView::importIdentifier = QStringLiteral("import");
const QString CCatalogTabView::designIdentifier = QStringLiteral("design");
const QString CCatalogTabView::clipartIdentifier = QStringLiteral("clipart");

namespace {

// These values must follow the order of mIdentifiers, since the same index picks the identifier,
// the page in the stack and the entry in mTried.
enum Tab { kImportTab = 0, kDesignTab = 1, kClipartTab = 2 };

CCatalogTabView::ImportPaneFactory& factorySlot()
{
    // Being local to the function, the factory exists from the first call on, whatever the order
    // in which other static objects are set up.
    static CCatalogTabView::ImportPaneFactory factory;
    return factory;
}

} // namespace

void CCatalogTabView::setImportPaneFactory(ImportPaneFactory factory)
{
    // Takes effect for import tabs not tried yet; a panel that has already tried its import pane
    // keeps the result.
    factorySlot() = std::move(factory);
}

int CCatalogTabView::widthShowingColumns(int columns)
{
    // The clip-art and design panes lay their catalogs' scroll views over
    // their whole width; the import pane keeps its margin.
    return CatalogMatrix::scrollViewWidthForColumns(columns) + 2 * paneMargin;
}

CCatalogTabView::CCatalogTabView(QWidget* parent)
    : QWidget(parent)
    , mIdentifiers { importIdentifier, designIdentifier, clipartIdentifier }
{
    setObjectName(QStringLiteral("catalogTabView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    mPages = new QStackedWidget;
    // Pages are added in identifier order, which makes the stack's index equal to the
    // identifier's.
    for (const QString& identifier : std::as_const(mIdentifiers)) {
        auto* page = new QWidget;
        page->setObjectName(identifier + QStringLiteral("Tab"));
        auto* inside = new QVBoxLayout(page);
        inside->setContentsMargins(0, 0, 0, 0);
        mPages->addWidget(page);
    }
    column->addWidget(mPages);
}

// Left to the base class, the pages would be deleted after the members, when the controllers
// behind their panes are already gone.
CCatalogTabView::~CCatalogTabView()
{
    // The panes go with their tabs, before their controllers.
    delete mPages;
    mPages = nullptr;
}

void CCatalogTabView::putIntoTab(int index, QWidget* pane)
{
    QWidget* page = mPages->widget(index);
    // From here on the page owns the pane and deletes it with itself.
    pane->setParent(page);
    page->layout()->addWidget(pane);
}

void CCatalogTabView::loadPane(int index)
{
    if (mTried[index])
        return;
    // Set before the attempt, so a failure counts as tried and its warning is logged once for this
    // panel.
    mTried[index] = true;
    QWidget* pane = nullptr;
    switch (index) {
    case kImportTab:
        if (factorySlot())
            _importController = factorySlot()();
        pane = _importController ? _importController->view() : nullptr;
        if (!pane)
            qWarning().noquote() << "ImportMedia.nib not found";
        break;
    case kDesignTab:
        _designController = std::make_unique<CCDCatalogDesignController>();
        // The controller is kept even if its interface fails to load, so the sub-view methods
        // still reach it while the tab stays empty.
        if (_designController->loadInterface())
            pane = _designController->view();
        else
            qWarning().noquote() << "ImportDesign.nib not found";
        break;
    case kClipartTab:
        _clipartController = std::make_unique<CCDCatalogClipartController>();
        if (_clipartController->loadInterface())
            pane = _clipartController->view();
        else
            qWarning().noquote() << "ImportClipart.nib not found";
        break;
    default:
        break;
    }
    if (pane)
        putIntoTab(index, pane);
}

void CCatalogTabView::selectTabViewItemAtIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    // Loading comes first so that the design pane, if it can be made, already exists when the
    // notifications go out, and the page is filled before it is shown.
    loadPane(index);
    if (index == kDesignTab) {
        NotificationCenter& center = NotificationCenter::defaultCenter();
        // The variant holds a plain QObject pointer, so a receiver has to read it as that type and
        // not as the panel's class.
        const QVariant object = QVariant::fromValue<QObject*>(this);
        center.post(QStringLiteral("GeneratorsNeedsValidateData Notification"), object);
        center.post(QStringLiteral("CollagesNeedsValidateData Notification"), object);
        center.post(QStringLiteral("BackgroundsNeedsValidateData Notification"), object);
    }
    CAEnvironment::setCatalogDesignItemId(mIdentifiers[index]);
    mPages->setCurrentIndex(index);
    // Also emitted when the tab was already the current one; the index is not compared with the
    // old one.
    emit tabSelected(mIdentifiers[index]);
}

bool CCatalogTabView::selectTabViewWithIdentifier(const QString& identifier)
{
    const int index = int(mIdentifiers.indexOf(identifier));
    if (index < 0)
        return false;
    selectTabViewItemAtIndex(index);
    return true;
}

QString CCatalogTabView::selectedIdentifier() const
{
    // An index outside the list, such as -1 for an empty stack, gives an empty string.
    return mIdentifiers.value(mPages->currentIndex());
}

int CCatalogTabView::selectedIndex() const
{
    return mPages->currentIndex();
}

QWidget* CCatalogTabView::pageWithIdentifier(const QString& identifier) const
{
    const int index = int(mIdentifiers.indexOf(identifier));
    return index < 0 ? nullptr : mPages->widget(index);
}

void CCatalogTabView::selectMediaSubViewWithIdentifier(const QString& identifier)
{
    // Has no effect until the import tab has been selected and its factory has delivered a
    // controller.
    if (_importController)
        _importController->selectMediaViewWithItemId(identifier);
}

void CCatalogTabView::selectDesignSubViewWithIdentifier(const QString& identifier)
{
    if (_designController)
        _designController->selectDesignViewWithItemId(identifier);
}

void CCatalogTabView::selectClipartSubViewWithIdentifier(const QString& identifier)
{
    if (_clipartController)
        _clipartController->selectClipartViewWithItemId(identifier);
}

QString CCatalogTabView::mediaSubViewWithIdentifier() const
{
    return _importController ? _importController->mediaViewWithItemId() : QString();
}

QString CCatalogTabView::designSubViewWithIdentifier() const
{
    return _designController ? _designController->designViewWithItemId() : QString();
}

QString CCatalogTabView::clipartSubViewWithIdentifier() const
{
    return _clipartController ? _clipartController->clipartViewWithItemId() : QString();
}

CCDPictBrowserView* CCatalogTabView::pictBrowser() const
{
    return _clipartController ? _clipartController->pictBrowser() : nullptr;
}
