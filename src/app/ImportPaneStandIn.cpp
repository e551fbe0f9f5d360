// The stand-in import pane.
#include "app/ImportPaneStandIn.h"

#include "catalog/ui/CCDMinSizeView.h"
#include "kernel/foundation/CAEnvironment.h"
#include "platform/Localization.h"
#include "widgets/CCScrollViewWithText.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a pane with one exclusive button per import source above an empty catalog view. The
// source table drives it all: an entry's index is also its button id, and its identifier is what
// gets stored and reported. User clicks and outside calls both go through
// selectMediaViewWithItemId, which updates the shown source, the checked button and the saved
// setting together.
struct Source {
    const char* identifier;
    const char* title;
};
const Source kSources[] = { { "music", "Music" }, { "photo", "Photos" }, { "data", "Files" } };

} // namespace

ImportPaneStandIn::ImportPaneStandIn()
{
    auto* pane = new CCDMinSizeView;
    pane->setObjectName(QStringLiteral("importPane"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(6, 6, 6, 6);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // The group belongs to the pane and is destroyed with it.
    mButtons = new QButtonGroup(pane);
    mButtons->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton;
        button->setText(Localization::text(kSources[i].title));
        button->setCheckable(true);
        button->setObjectName(QString::fromLatin1(kSources[i].identifier));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        mButtons->addButton(button, i);
        row->addWidget(button);
    }
    QObject::connect(mButtons, &QButtonGroup::idClicked, pane,
        [this](int i) { selectMediaViewWithItemId(QString::fromLatin1(kSources[i].identifier)); });
    // The row had no parent until now; joining the column makes its buttons children of the pane.
    column->addLayout(row);
    auto* catalog = new CCScrollViewWithText;
    catalog->setObjectName(QStringLiteral("importCatalog"));
    column->addWidget(catalog, 1);
    mView = pane;
    // Restores the saved source, and must come after the buttons exist because it checks one of
    // them.
    selectMediaViewWithItemId(CAEnvironment::mediaViewItemId());
}

// The guarded pointer turns null if the pane was already destroyed, so it is not deleted twice.
ImportPaneStandIn::~ImportPaneStandIn()
{
    // The side panel's tab owns the view once it took it.
    if (mView && !mView->parent())
        delete mView;
}

void ImportPaneStandIn::selectMediaViewWithItemId(const QString& identifier)
{
    // An identifier outside the table changes nothing, so an unmatched saved value leaves no
    // button checked and the shown source empty. "photo" checks button 1.
    for (int i = 0; i < 3; ++i) {
        if (identifier != QLatin1String(kSources[i].identifier))
            continue;
        mShown = identifier;
        // Checking from code does not emit idClicked, so this does not call itself again.
        mButtons->button(i)->setChecked(true);
        CAEnvironment::setMediaViewItemId(identifier);
    }
}
