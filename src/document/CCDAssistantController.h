#pragma once

#include <QString>

#include <functional>
#include <memory>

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

    // The project prepared by a Finish; the caller takes it.
    std::unique_ptr<CFTCDDocumentController> takeFTDocumentController();
    void setFTDocumentController(std::unique_ptr<CFTCDDocumentController> project);
    bool hasFTDocumentController() const { return bool(mProject); }
    QString selectedDocumentPath() const { return mSelectedPath; }
    void setSelectedDocumentPath(const QString& path) { mSelectedPath = path; }
    int runCount() const { return mRunCount; }

private:
    Runner mRunner;
    std::unique_ptr<CFTCDDocumentController> mProject;
    QString mSelectedPath;
    int mRunCount = 0;
};
