#include "document/CCDAssistantController.h"

#include "document/CCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"

#include <QDebug>

CCDAssistantController& CCDAssistantController::sharedAssistantController()
{
    static CCDAssistantController assistant;
    return assistant;
}

int CCDAssistantController::showDialog()
{
    return showDialogWithDesignElement(QString(), QString());
}

int CCDAssistantController::showDialogWithDesignElement(const QString& designElementID, const QString& category)
{
    ++mRunCount;
    mDesignElementID = designElementID;
    mCategoryName = category;
    if (!mRunner) {
        qInfo().noquote() << "New-document assistant: a blank document";
        return 2;
    }
    mRunning = true;
    const int code = mRunner(*this);
    mRunning = false;
    return code;
}

void CCDAssistantController::stopModalWithCode(int code)
{
    if (mRunning && mStopper)
        mStopper(code);
}

std::unique_ptr<CFTCDDocumentController> CCDAssistantController::takeFTDocumentController()
{
    return std::move(mProject);
}

void CCDAssistantController::setFTDocumentController(std::unique_ptr<CFTCDDocumentController> project)
{
    mProject = std::move(project);
}

std::unique_ptr<CCDDocument> CCDAssistantController::createBlankDocument()
{
    return std::make_unique<CCDDocument>();
}

std::unique_ptr<CCDDocument> CCDAssistantController::createWizardDocument()
{
    std::unique_ptr<CFTCDDocumentController> project = takeFTDocumentController();
    if (!project || project->getDocumentsCount() == 0)
        return nullptr;
    auto document = std::make_unique<CCDDocument>(std::move(project));
    document->setPrintInfoPaperSizeOfFirstElement();
    return document;
}
