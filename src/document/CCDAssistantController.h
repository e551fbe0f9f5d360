// The new-document assistant as the rest of the program sees it: one
// shared controller that runs the assistant's window modally and answers
// how the run ended, and afterwards what the user chose (the project built
// from the template, the import sheet, the recent document). The window
// itself belongs to the window layer, which installs it at start.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class CCDDocument;
class CFTCDDocumentController;
class QObject;

// Result codes of a run:
//    0  Finish (or a caller ended the running assistant to start it anew):
//       build a document from the chosen template
//    1  Open, or "File..." of the recents pop-up: show the open panel
//    2  New Blank: a blank document
//    3  a recent document chosen: open selectedDocumentPath
//   -1  Cancel, the window closed, or no run (another one is under way)
class CCDAssistantController {
public:
    static CCDAssistantController& sharedAssistantController();

    // The assistant's window, as the window layer makes it.
    class Window {
    public:
        virtual ~Window() = default;
        // Runs the window modally until a button, the recents pop-up or
        // stopModalWithCode ends it, and answers the code. With an element
        // id ("11" the CD disc label, "12" the CD cover, any other the disc
        // label) that element of the selected template is shown; with a
        // category title that category is chosen.
        virtual int runModal(const QString& designElementID, const QString& category) = 0;
        // Ends the running modal loop with the code.
        virtual void stopModalWithCode(int code) = 0;
        // The project of the chosen template, filled from the import step
        // when the run was finished there; null without a template.
        virtual std::unique_ptr<CFTCDDocumentController> ftDocumentController() = 0;
        // The import step's sheet when the run was finished there, else null.
        virtual QObject* mediaController() const = 0;
    };
    // The window, made on the first run that needs it (the provider keeps
    // it); null removes it.
    using WindowProvider = std::function<Window*()>;
    void setWindowProvider(WindowProvider provider);

    // A run answering without a window (tests): it gets the controller and
    // answers the code; it may set the project and the chosen path.
    using Runner = std::function<int(CCDAssistantController&)>;
    void setRunner(Runner runner) { mRunner = std::move(runner); }

    // A run with no element id and no category.
    int showDialog();
    // A run with the element id and category title (either may be empty).
    // A run asked for while one is under way answers -1 at once (end the
    // running one first, then start anew when it has returned:
    // performWhenNotRunning). Without a window or runner the answer is 2.
    int showDialogWithDesignElement(const QString& designElementID, const QString& category);
    // The parameters of the run under way, or of the last one.
    QString designElementID() const { return mDesignElementID; }
    QString categoryName() const { return mCategoryName; }
    // True between the start and the end of a modal run.
    bool isRunning() const { return mIsRunning; }
    // Ends the running modal loop with the code: the window's, or a
    // runner's through the stopper it installs; nothing when none runs.
    void stopModalWithCode(int code);
    using Stopper = std::function<void(int code)>;
    void setStopper(Stopper stopper) { mStopper = std::move(stopper); }
    // Calls the function now when no run is under way, else once the
    // running one has returned and its caller has acted on the code (on the
    // next turn of the event loop after that).
    void performWhenNotRunning(std::function<void()> function);

    // The project of the last run ended with 0 (the caller owns it): the
    // runner's, else the window's; null without a template, and for a
    // project without design elements (no template was chosen).
    std::unique_ptr<CFTCDDocumentController> takeFTDocumentController();
    void setFTDocumentController(std::unique_ptr<CFTCDDocumentController> project);
    bool hasFTDocumentController() const { return bool(mProject); }
    // The import sheet of the last run when it was finished from the import
    // step; the new document's window takes it (`initImportSources`).
    QObject* mediaController() const;
    // A new document adopting the whole project of the chosen template
    // (every design element, its paper format in the print info); null when
    // there is none. The caller owns it.
    std::unique_ptr<CCDDocument> createWizardDocument();
    // A new, plain untitled document. The caller owns it.
    std::unique_ptr<CCDDocument> createBlankDocument();

    // The full path of the recent document chosen (code 3).
    QString selectedDocumentPath() const { return mSelectedPath; }
    void setSelectedDocumentPath(const QString& path) { mSelectedPath = path; }
    int runCount() const { return mRunCount; }

private:
    Window* window();

    Runner mRunner;
    WindowProvider mWindowProvider;
    Window* mWindow = nullptr;
    Stopper mStopper;
    std::unique_ptr<CFTCDDocumentController> mProject;
    QString mSelectedPath;
    QString mDesignElementID;
    QString mCategoryName;
    int mRunCount = 0;
    bool mIsRunning = false;
};
