#pragma once

#include <QString>

#include <functional>
#include <memory>

class CCDDocument;
class CFTCDDocumentController;

// The new-document assistant as the document controller sees it: a modal
// run that answers 0 (Finish, with a prepared project), 1 (Open), 2 (New
// Blank), 3 (a document chosen) or -1 (Cancel). Until the assistant window
// exists the run answers New Blank; tests and the window install their own.
class CCDAssistantController {
public:
    static CCDAssistantController& sharedAssistantController();

    using Runner = std::function<int(CCDAssistantController&)>;
    void setRunner(Runner runner) { mRunner = std::move(runner); }
    int showDialog();
    // A run opened on the design element of the id ("12" the CD cover,
    // "11" or any other the disc label) and on the category of the title;
    // empty ones for neither. showDialog is this with neither.
    int showDialogWithDesignElement(const QString& designElementID, const QString& category);
    // The parameters of the run under way, or of the last one.
    QString designElementID() const { return mDesignElementID; }
    QString categoryName() const { return mCategoryName; }
    // Between the start and the end of a run.
    bool isRunning() const { return mRunning; }
    // Ends the run under way with the code, through the stopper the
    // running window installs; nothing when none runs.
    void stopModalWithCode(int code);
    using Stopper = std::function<void(int code)>;
    void setStopper(Stopper stopper) { mStopper = std::move(stopper); }

    // The project prepared by a Finish; the caller takes it.
    std::unique_ptr<CFTCDDocumentController> takeFTDocumentController();
    void setFTDocumentController(std::unique_ptr<CFTCDDocumentController> project);
    bool hasFTDocumentController() const { return bool(mProject); }
    QString selectedDocumentPath() const { return mSelectedPath; }
    void setSelectedDocumentPath(const QString& path) { mSelectedPath = path; }
    int runCount() const { return mRunCount; }

    // A new blank document (one disc label); the caller owns it.
    std::unique_ptr<CCDDocument> createBlankDocument();
    // The document of the prepared project with all its elements (the
    // print info's paper from the first that names one); null when there
    // is no project or it has no element. The caller owns it.
    std::unique_ptr<CCDDocument> createWizardDocument();

private:
    Runner mRunner;
    Stopper mStopper;
    std::unique_ptr<CFTCDDocumentController> mProject;
    QString mSelectedPath;
    QString mDesignElementID;
    QString mCategoryName;
    bool mRunning = false;
    int mRunCount = 0;
};
