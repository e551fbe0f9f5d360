/*
 * Keeps one import sheet per template category and swaps their views inside a single container
 * widget. setupImportDialog records the category, and the sheet and data getters answer for that
 * category until the next call. The factory makes a sheet on first demand and a map holds it for
 * the life of the controller. While a view sits in the container it is the container's child, so
 * the destructor has to hand it back first.
 */
#include "app/CCDAssistantImportConroller.h"

#include "import/ui/CCDImportDialogController.h"
#include "import/ui/CCDImportDialogView.h"
#include "import/ui/CCDImportSheetFactory.h"
#include "platform/Localization.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

CCDAssistantImportConroller::CCDAssistantImportConroller(QObject* parent)
    : QObject(parent)
    , mContainerView(new QWidget)
{
    mContainerView->setObjectName(QStringLiteral("importView"));
    auto* layout = new QVBoxLayout(mContainerView);
    layout->setContentsMargins(0, 0, 0, 0);
    mNoSheetLabel = new QLabel(Localization::text("There is nothing to import for this template."), mContainerView);
    mNoSheetLabel->setObjectName(QStringLiteral("noSheetLabel"));
    mNoSheetLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(mNoSheetLabel);
}

CCDAssistantImportConroller::~CCDAssistantImportConroller()
{
    // A sheet's view goes back to its sheet, which deletes it.
    for (auto& entry : mSheets)
        if (QWidget* view = entry.second->getView(); view && view->parentWidget() == mContainerView)
            view->setParent(entry.second.get());
    mSheets.clear();
    // The container may have a parent by now, since the assistant window puts it in its stacked
    // widget. This controller has to go before that parent does: a deleted widget leaves its
    // parent's child list, while the reverse order would delete it twice.
    delete mContainerView;
}

ImportSourceTag CCDAssistantImportConroller::sourceForCategory(int category)
{
    switch (category) {
    case Music:
        return ImportSourceTag::iTunes;
    case Photo:
        return ImportSourceTag::iPhoto;
    case Data:
        return ImportSourceTag::Finder;
    default:
        return ImportSourceTag::None;
    }
}

CCDImportDialogController* CCDAssistantImportConroller::mediaController()
{
    // mMediaController holds the category number, not a controller, and is also the key into
    // mSheets.
    const ImportSourceTag source = sourceForCategory(mMediaController);
    if (source == ImportSourceTag::None)
        return nullptr;
    auto found = mSheets.find(mMediaController);
    if (found == mSheets.end()) {
        std::unique_ptr<CCDImportDialogController> sheet = CCDImportSheetFactory::makeSheet(source);
        // A missing sheet is not entered in the map, so the next call asks the factory again.
        if (!sheet)
            return nullptr;
        sheet->setAutomaticallyRearrangeDataHolders(true);
        found = mSheets.emplace(mMediaController, std::move(sheet)).first;
    }
    return found->second.get();
}

void CCDAssistantImportConroller::setupImportDialog(int category)
{
    // Set before the lookup, because mediaController reads the category from this field.
    mMediaController = category;
    CCDImportDialogController* sheet = mediaController();
    QLayout* layout = mContainerView->layout();
    for (auto& entry : mSheets)
        if (QWidget* view = entry.second->getView(); view && entry.second.get() != sheet) {
            layout->removeWidget(view);
            view->hide();
        }
    mNoSheetLabel->setVisible(!sheet);
    if (!sheet)
        return;
    if (QWidget* view = sheet->getView()) {
        if (view->parentWidget() != mContainerView) {
            view->setParent(mContainerView);
            layout->addWidget(view);
        }
        sheet->importButton()->hide();
        sheet->cancelButton()->hide();
        view->show();
    }
    // The files sheet reads its folder again each time; the others once.
    if (category == Data || !sheet->isImported())
        sheet->updateSource(nullptr);
}

QVariantList CCDAssistantImportConroller::importedData()
{
    CCDImportDialogController* sheet = mediaController();
    return sheet ? sheet->getData() : QVariantList();
}

QVariantList CCDAssistantImportConroller::importedImages()
{
    CCDImportDialogController* sheet = mediaController();
    if (!sheet || mMediaController == Data)
        return {};
    return sheet->getArtWorks();
}
