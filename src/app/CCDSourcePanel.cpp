// The side panel of content sources.
#include "app/CCDSourcePanel.h"

#include "kernel/foundation/CAEnvironment.h"
#include "platform/Localization.h"
#include "widgets/CCScrollViewWithText.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a tabbed panel whose pages hold a row of exclusive sub-view buttons above a catalog.
// makePage registers a page's button group and sub-view names in two maps, and selectSubView later
// finds the button to check through them, so a page has to be made before a sub-view on it can be
// chosen. A click and a call from code both end in selectSubView, which records the choice in the
// panel and in CAEnvironment, from which the constructor restores it.
const QString kImport = QStringLiteral("import");
const QString kDesign = QStringLiteral("design");
const QString kClipart = QStringLiteral("clipart");

} // namespace

CCDSourcePanel::CCDSourcePanel(QWidget* parent)
    : CCDTabViewWithCustomTabs(parent)
{
    setObjectName(QStringLiteral("catalogTabView"));
    addTab(makePage(kImport, { QStringLiteral("music"), QStringLiteral("photo"), QStringLiteral("data") },
               { Localization::text("Music"), Localization::text("Photos"), Localization::text("Files") }),
        kImport, Localization::text("Import"));
    addTab(
        makePage(kDesign, { QStringLiteral("generators"), QStringLiteral("collages"), QStringLiteral("backgrounds") },
            { Localization::text("Generators"), Localization::text("Collages"), Localization::text("Backgrounds") }),
        kDesign, Localization::text("Gallery"));
    addTab(makePage(kClipart, { QStringLiteral("clipart"), QStringLiteral("smart shapes") },
               { Localization::text("Clipart"), Localization::text("Smart Shapes") }),
        kClipart, Localization::text("Clipart"));
    // The pages must exist by now, because selectSubView looks the names up in the maps that
    // makePage fills. A remembered name that the tab does not have leaves its row with no button
    // checked.
    selectMediaSubViewWithIdentifier(CAEnvironment::mediaViewItemId());
    selectDesignSubViewWithIdentifier(CAEnvironment::designViewItemId());
    selectClipartSubViewWithIdentifier(CAEnvironment::clipartViewItemId());
}

// The two lists run in parallel: titles[i] labels the button for subViews[i], so titles needs at
// least as many entries.
QWidget* CCDSourcePanel::makePage(const QString& tab, const QStringList& subViews, const QStringList& titles)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* group = new QButtonGroup(page);
    group->setExclusive(true);
    for (int i = 0; i < subViews.size(); ++i) {
        auto* button = new QToolButton;
        button->setText(titles[i]);
        button->setCheckable(true);
        button->setObjectName(subViews[i]);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The button's id is its index in subViews, which lets the click handler and selectSubView
        // translate between button and name.
        group->addButton(button, i);
        row->addWidget(button);
    }
    // idClicked comes from a user's click and not from setChecked, so the setChecked in
    // selectSubView does not call back into this handler.
    connect(
        group, &QButtonGroup::idClicked, this, [this, tab, subViews](int i) { selectSubView(tab, subViews.value(i)); });
    mSubViewButtons.insert(tab, group);
    mSubViewIds.insert(tab, subViews);
    column->addLayout(row);
    if (tab == kClipart) {
        mSearchField = new QLineEdit;
        mSearchField->setObjectName(QStringLiteral("searchField"));
        mSearchField->setPlaceholderText(Localization::text("Search"));
        mSearchField->setClearButtonEnabled(true);
        column->addWidget(mSearchField);
    }
    auto* catalog = new CCScrollViewWithText;
    catalog->setObjectName(tab + QStringLiteral("Catalog"));
    column->addWidget(catalog, 1);
    return page;
}

bool CCDSourcePanel::selectTab(const QString& identifier)
{
    if (!selectTabViewWithIdentifier(identifier))
        return false;
    CAEnvironment::setCatalogDesignItemId(identifier);
    return true;
}

void CCDSourcePanel::selectSubView(const QString& tab, const QString& subView)
{
    // An unknown tab yields an empty list and an unknown sub-view is not found, so both give -1
    // and change nothing. For "design" and "collages" the index is 1, and the button with id 1
    // gets checked.
    const int index = int(mSubViewIds.value(tab).indexOf(subView));
    if (index < 0)
        return;
    mSubViews.insert(tab, subView);
    if (QAbstractButton* button = mSubViewButtons.value(tab)->button(index))
        button->setChecked(true);
    if (tab == kImport)
        CAEnvironment::setMediaViewItemId(subView);
    else if (tab == kDesign)
        CAEnvironment::setDesignViewItemId(subView);
    else
        CAEnvironment::setClipartViewItemId(subView);
}

void CCDSourcePanel::selectMediaSubViewWithIdentifier(const QString& identifier)
{
    selectSubView(kImport, identifier);
}

void CCDSourcePanel::selectDesignSubViewWithIdentifier(const QString& identifier)
{
    selectSubView(kDesign, identifier);
}

void CCDSourcePanel::selectClipartSubViewWithIdentifier(const QString& identifier)
{
    selectSubView(kClipart, identifier);
}
