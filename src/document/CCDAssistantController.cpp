/*
 * Allows one modal run at a time and keeps its outcome for the caller to collect. An installed
 * runner takes the place of the window: while one is set, the window is neither created nor asked
 * for a project or sheet. A run blocks in the runner or window until a code comes back; the caller
 * then acts on the code and may turn the chosen project into a document.
 */
#include "document/CCDAssistantController.h"

#include "document/CCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

CCDAssistantController& CCDAssistantController::sharedAssistantController()
{
    static CCDAssistantController assistant;
    return assistant;
}

void CCDAssistantController::setWindowProvider(WindowProvider provider)
{
    mWindowProvider = std::move(provider);
    // The pointer came from the former provider, so it is dropped; the next window() call asks the
    // new one.
    mWindow = nullptr;
}

CCDAssistantController::Window* CCDAssistantController::window()
{
    if (!mWindow && mWindowProvider)
        mWindow = mWindowProvider();
    return mWindow;
}

int CCDAssistantController::showDialog()
{
    return showDialogWithDesignElement(QString(), QString());
}

int CCDAssistantController::showDialogWithDesignElement(const QString& designElementID, const QString& category)
{
    if (mIsRunning) {
        qWarning().noquote() << "New-document assistant: already running; the new run is not started";
        return -1;
    }
    ++mRunCount;
    mDesignElementID = designElementID;
    mCategoryName = category;
    // Set before the blocking call below: code reached from inside the modal loop that asks for
    // another run meets the guard above and leaves the stored parameters alone.
    mIsRunning = true;
    int code = 2;
    if (mRunner) {
        code = mRunner(*this);
    } else if (Window* shown = window()) {
        code = shown->runModal(designElementID, category);
    } else {
        qInfo().noquote() << "New-document assistant: a blank document";
    }
    mIsRunning = false;
    return code;
}

void CCDAssistantController::stopModalWithCode(int code)
{
    if (!mIsRunning)
        return;
    // This only asks the loop to end. mIsRunning stays true until the runner or window has
    // returned to showDialogWithDesignElement.
    if (mStopper)
        mStopper(code);
    else if (!mRunner && mWindow)
        mWindow->stopModalWithCode(code);
}

void CCDAssistantController::performWhenNotRunning(std::function<void()> function)
{
    if (!function)
        return;
    if (!mIsRunning) {
        function();
        return;
    }
    // Asked again on the next turn: by then the running loop has returned
    // to its caller, which has acted on its code.
    QTimer::singleShot(0, QCoreApplication::instance(),
        [this, function = std::move(function)]() mutable { performWhenNotRunning(std::move(function)); });
}

std::unique_ptr<CFTCDDocumentController> CCDAssistantController::takeFTDocumentController()
{
    // The move empties mProject, so a later call cannot hand out the same project again.
    std::unique_ptr<CFTCDDocumentController> project = std::move(mProject);
    if (!project && !mRunner && mWindow)
        project = mWindow->ftDocumentController();
    // The project of a run ended without a template holds no element: it
    // counts as none, so the caller makes its plain document.
    if (project && project->getDocumentsCount() == 0)
        project.reset();
    return project;
}

void CCDAssistantController::setFTDocumentController(std::unique_ptr<CFTCDDocumentController> project)
{
    mProject = std::move(project);
}

QObject* CCDAssistantController::mediaController() const
{
    return !mRunner && mWindow ? mWindow->mediaController() : nullptr;
}

std::unique_ptr<CCDDocument> CCDAssistantController::createWizardDocument()
{
    std::unique_ptr<CFTCDDocumentController> project = takeFTDocumentController();
    if (!project)
        return nullptr;
    auto document = std::make_unique<CCDDocument>(std::move(project));
    // Has to follow the construction, because the paper size is taken from the project the
    // document has just adopted.
    document->setPrintInfoPaperSizeOfFirstElement();
    return document;
}

std::unique_ptr<CCDDocument> CCDAssistantController::createBlankDocument()
{
    return std::make_unique<CCDDocument>();
}
