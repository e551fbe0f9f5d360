#include "app/CCDAssistantImportConroller.h"

#include "app/AssistantImportSheet.h"
#include "platform/Localization.h"

#include <QLabel>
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
    // The sheets' views belong to the container while they are shown.
    for (auto& entry : mSheets)
        if (QWidget* view = entry.second->getView())
            view->setParent(nullptr);
    mSheets.clear();
    delete mContainerView;
}

AssistantImportSheet* CCDAssistantImportConroller::mediaController()
{
    if (mMediaController < AssistantImportSheet::Music || mMediaController > AssistantImportSheet::Data)
        return nullptr;
    auto found = mSheets.find(mMediaController);
    if (found == mSheets.end()) {
        std::unique_ptr<AssistantImportSheet> sheet = AssistantImportSheet::create(mMediaController);
        if (!sheet)
            return nullptr;
        sheet->setAutomaticallyRearrangeDataHolders(true);
        found = mSheets.emplace(mMediaController, std::move(sheet)).first;
    }
    return found->second.get();
}

void CCDAssistantImportConroller::setupImportDialog(int category)
{
    mMediaController = category;
    AssistantImportSheet* sheet = mediaController();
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
        view->show();
    }
    if (category == AssistantImportSheet::Data || !sheet->isImported())
        sheet->loadData();
}

QVariantList CCDAssistantImportConroller::importedData()
{
    AssistantImportSheet* sheet = mediaController();
    return sheet ? sheet->getData() : QVariantList();
}

QVariantList CCDAssistantImportConroller::importedImages()
{
    AssistantImportSheet* sheet = mediaController();
    if (!sheet || mMediaController == AssistantImportSheet::Data)
        return {};
    return sheet->getArtWorks();
}
