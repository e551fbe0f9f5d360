#include "document/CCDAssistantController.h"

#include "kernel/model/CFTCDDocumentController.h"

#include <QDebug>

CCDAssistantController& CCDAssistantController::sharedAssistantController()
{
    static CCDAssistantController assistant;
    return assistant;
}

int CCDAssistantController::showDialog()
{
    ++mRunCount;
    if (mRunner)
        return mRunner(*this);
    qInfo().noquote() << "New-document assistant: a blank document";
    return 2;
}

std::unique_ptr<CFTCDDocumentController> CCDAssistantController::takeFTDocumentController()
{
    return std::move(mProject);
}

void CCDAssistantController::setFTDocumentController(std::unique_ptr<CFTCDDocumentController> project)
{
    mProject = std::move(project);
}
