// The design pane.
#include "catalog/ui/CCDCatalogDesignView.h"

#include "canvas/CCDDocView.h"
#include "catalog/ui/CCDBackGroundsBrowserView.h"
#include "catalog/ui/CCDCollagesBrowserView.h"
#include "catalog/ui/CCDGeneratorsBrowserView.h"
#include "kernel/foundation/CAEnvironment.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QVBoxLayout>

// Shows one of three gallery browsers in a stack, chosen through a pop-up. A single index ties the
// parts together: this table, kValidateNames, the stack's pages, the pop-up's entries and the
// browsers array share one order, so a change to one must be made in all. A pop-up choice only
// sends a command; the page changes when selectDesignViewWithIdentifier is called. Canvas changes
// come in through the follower's callback, windowDidUpdate, which hands the kernel view to the
// generators or the backgrounds, whichever is shown.
const CCDCatalogDesignView::PopupItem CCDCatalogDesignView::popupItems[3] = {
    { "Pallomere", "generatorsCollection:", "generators" },
    { "Collages", "collagesCollection:", "collages" },
    { "Backgrounds", "backgroundsCollection:", "backgrounds" },
};

namespace {

const char* const kValidateNames[3] = { "GeneratorsNeedsValidateData Notification",
    "CollagesNeedsValidateData Notification", "BackgroundsNeedsValidateData Notification" };

} // namespace

CCDCatalogDesignView::CCDCatalogDesignView(QWidget* parent)
    : CCDMinSizeView(parent)
{
    setObjectName(QStringLiteral("designPane"));
    _tabView = new QStackedWidget(this);
    _tabView->setObjectName(QStringLiteral("designTabView"));
    _generatorsBrowserView = new CCDGeneratorsBrowserView;
    _collagesBrowserView = new CCDCollagesBrowserView;
    _backgroundsBrowserView = new CCDBackGroundsBrowserView;
    _tabView->addWidget(_generatorsBrowserView);
    _tabView->addWidget(_collagesBrowserView);
    _tabView->addWidget(_backgroundsBrowserView);

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("popupsBox"));
    box->move(0, 0);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 6, 0, 0);
    _importSourcePopup = new QComboBox(box);
    _importSourcePopup->setObjectName(QStringLiteral("importSourcePopup"));
    column->addWidget(_importSourcePopup);
    column->addStretch(1);
    // The items' actions go along the command chain to the document window.
    connect(_importSourcePopup, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index >= 0 && index < 3)
            CommandRouter::shared().perform(QString::fromLatin1(popupItems[index].action), _importSourcePopup);
    });
    rebuildPopup();
    setPopupsBox(box);

    mFollower = std::make_unique<CatalogPaneFollower>(this, [this] { windowDidUpdate(); });
    // Comes last because the selection uses the stack, the pop-up, the browsers and the follower.
    // A stored view that matches no entry leaves the stack on its first page, the generators.
    selectDesignViewWithIdentifier(CAEnvironment::designViewItemId());
}

CCDCatalogDesignView::~CCDCatalogDesignView() = default;

void CCDCatalogDesignView::rebuildPopup()
{
    // Clearing also drops the current choice, and the first item added becomes current, so a
    // different view has to be selected again afterwards, as the constructor does.
    _importSourcePopup->clear();
    for (const PopupItem& item : popupItems)
        _importSourcePopup->addItem(Localization::text(item.title), QString::fromLatin1(item.view));
}

void CCDCatalogDesignView::layoutContent()
{
    if (_tabView)
        _tabView->setGeometry(contentArea());
}

void CCDCatalogDesignView::selectDesignViewWithIdentifier(const QString& identifier)
{
    CCDGalleryBrowserView* const browsers[3]
        = { _generatorsBrowserView, _collagesBrowserView, _backgroundsBrowserView };
    for (int i = 0; i < 3; ++i) {
        if (identifier != QLatin1String(popupItems[i].view))
            continue;
        _tabView->setCurrentIndex(i);
        // Setting the index from code does not emit activated, so no command is sent back through
        // the router.
        _importSourcePopup->setCurrentIndex(i);
        // The gallery is read when its page is first chosen, not when the pane is built. It comes
        // before the notification so that there is a loaded gallery to validate.
        if (!browsers[i]->isLoaded())
            browsers[i]->loadPictures(true, false);
        // Posted at each matching selection, also when the page was already showing, so choosing a
        // view again validates it again.
        NotificationCenter::defaultCenter().post(
            QString::fromLatin1(kValidateNames[i]), QVariant::fromValue<QObject*>(this));
    }
    if (CCDDocView* canvas = mFollower ? mFollower->inspectingDocView() : nullptr)
        canvas->selectionChanged();
    CAEnvironment::setDesignViewItemId(identifier);
}

QString CCDCatalogDesignView::identifierOfSelectedDesignView() const
{
    // An empty stack reports -1, which the range check turns into an empty string.
    const int index = _tabView->currentIndex();
    return index >= 0 && index < 3 ? QString::fromLatin1(popupItems[index].view) : QString();
}

void CCDCatalogDesignView::windowDidUpdate()
{
    // Window updates that follow no flagged change end here, so the browsers are not handed the
    // same view over and over.
    if (!mFollower->needsUpdate())
        return;
    CCDDocView* canvas = mFollower->inspectingDocView();
    CFTCDView* view = canvas ? canvas->ftView() : nullptr;
    const QString shown = identifierOfSelectedDesignView();
    if (!canvas) {
        _generatorsBrowserView->updateWithCoreView(nullptr);
    } else if (shown == QLatin1String("generators")) {
        _generatorsBrowserView->updateWithCoreView(view);
        _backgroundsBrowserView->updateWithCoreView(nullptr);
    } else if (shown == QLatin1String("backgrounds")) {
        _backgroundsBrowserView->updateWithCoreView(view);
        _generatorsBrowserView->updateWithCoreView(nullptr);
    } else {
        // The collages take no kernel view, so while they are shown both other browsers are given
        // none.
        _generatorsBrowserView->updateWithCoreView(nullptr);
        _backgroundsBrowserView->updateWithCoreView(nullptr);
    }
    mFollower->clearNeedsUpdate();
}
