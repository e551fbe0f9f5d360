#pragma once

#include "document/CCDDocument.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CFTCDDocumentController;

// The application's document controller and delegate: which documents are
// open, the first untitled document of a run (the assistant), opening,
// closing with the "save changes?" question, recent documents, autosave
// with the offer to reopen the copies after an abnormal end, the one-time
// take-over of the previous version's preferences, the Design Elements and
// Shapes menus as data, the floating panels across runs and the quit
// decision of the disc-labelling controllers. Windows are the window
// layer's business; every question goes through the prompter.
class CCDMainController : public QObject {
    Q_OBJECT
public:
    static CCDMainController& sharedController();

    // ---- The project the assistant prepared ----
    static CFTCDDocumentController* isReadyFTDocumentController();
    static std::unique_ptr<CFTCDDocumentController> takeReadyFTDocumentController();
    bool isLaunched() const { return mLaunched; }
    void setLaunched(bool launched) { mLaunched = launched; }

    // ---- Documents ----
    const std::vector<std::unique_ptr<CCDDocument>>& documents() const { return mDocuments; }
    // A plain untitled document (one disc-label element), now open; its
    // windows are shown unless `display` is false.
    CCDDocument* makeUntitledDocument(bool display = true);
    // Adds the document to the open ones and makes its windows.
    CCDDocument* addDocument(std::unique_ptr<CCDDocument> document, bool display = true);
    // The path of the document's script object on the session bus
    // ("/document/N", N counting the documents of the run from 1); empty
    // for a document that is not open.
    QString scriptObjectPath(const CCDDocument* document) const;
    // The first untitled document of a run shows the assistant (when the
    // Preferences say so); later ones are plain. Null while the autosave
    // alert is up.
    CCDDocument* openUntitledDocument();
    // The assistant from the menu: acts on its answer without the
    // fall-backs of the first untitled document.
    void runWizard();
    // Opens the file (or answers the document that has it open already);
    // a failure answers null and is reported through the prompter, or,
    // when `error` is given, told there instead. The windows of a document
    // opened now are shown unless `display` is false.
    CCDDocument* openDocumentWithContentsOfFile(const QString& path, bool display = true, QString* error = nullptr);
    // Asks for files to open.
    void openDocument();
    // Reopens an autosaved copy of the document at `path` (empty for an
    // untitled one): false when the user declined the autosaved copies.
    bool reopenDocumentForURL(const QString& path, const QString& autosavedPath);
    // The offer to reopen the autosaved copies, once per run.
    bool showAutosavedAlertSheet();
    // Closes the document, first asking to save changes; false when the
    // user cancelled or the save failed (the document then stays open).
    bool closeDocument(CCDDocument* document);
    bool closeAllDocuments();

    // ---- Recent documents ----
    // The stored list, newest first, each document once however its path
    // was spelled (links, "." and "..", a trailing slash).
    QStringList recentDocuments() const;
    // Puts the document first, stored under its one spelling.
    void noteNewRecentDocument(const QString& path);

    // ---- Autosave ----
    void setAutosavingDelay(double seconds);
    double autosavingDelay() const { return mAutosavingDelay; }
    // Writes a copy of every edited document into the autosave folder.
    void autosaveDocuments();
    static QString autosaveFolder();

    // ---- Start and quit ----
    // Start-up: preferences take-over, autosave recovery, then the given
    // files, else an untitled document; the panels left open by the last
    // run come once the first document window has been drawn (the window
    // host says when), so the window shows without waiting for them.
    void applicationDidFinishLaunching(const QStringList& files = {});
    // 1 quit now, 0 cancel, 2 quit later: the registered quit deciders
    // decide (`QuitDeciders`).
    int applicationShouldTerminate();
    // Stores the panels' visibility (unless a quit kept it already) and
    // ends the run's autosave.
    void applicationWillTerminate();
    // A quit that closes the documents first keeps the panels' visibility
    // as the user left it, before closing the last window hides them;
    // `quitCancelled` drops what was kept when a document stays open.
    void keepPanelsForNextStart();
    void quitCancelled() { mPanelsKept = false; }
    bool panelsKept() const { return mPanelsKept; }
    // ---- The late reply to a quit (disc labelling) ----
    // After `applicationShouldTerminate` answered 2, the work that held the
    // quit back replies once it has ended: true lets the application quit
    // now, false keeps it running. The window layer sets what a reply does
    // (without one the reply is only logged).
    void replyToApplicationShouldTerminate(bool shouldTerminate);
    void setTerminationReplyHandler(std::function<void(bool)> handler) { mTerminationReply = std::move(handler); }
    // ---- end of the late reply ----
    static void loadPreferencesFromVersion1();
    // The program's own plug-in folder: lib/tessaline/plugins beside the
    // folder of the executable.
    static QString builtInPlugInsPath();
    // When the clip-art thumbnails are missing and the thumbnail generator
    // in the plug-in folder has never been started, starts it once (the
    // mark "FTIsPNGTumbnaleExists" is stored only after a start).
    static void launchThumbnailGenerator(const QString& plugInsFolder);
    // Window frames and display settings that depend on the screen, stored
    // only where no value exists yet.
    static void storeDefaultWindowFrames(double screenWidth);

    // The floating panels (colour, font, inspector) as the window layer
    // shows them; without a host the stored flags are kept as they are.
    class PanelHost {
    public:
        enum Panel { ColorPanel, FontPanel, PropertiesWindow };
        virtual ~PanelHost() = default;
        virtual void showPanel(Panel panel) = 0;
        virtual bool isPanelVisible(Panel panel) const = 0;
    };
    void setPanelHost(PanelHost* host) { mPanelHost = host; }

    // The windows of the documents, as the window layer makes them: every
    // document opened or made gets its windows; a document about to close
    // loses them. Without a host documents have no windows.
    class WindowHost {
    public:
        virtual ~WindowHost() = default;
        // The windows are shown unless `display` is false.
        virtual void makeWindowControllers(CCDDocument* document, bool display) = 0;
        virtual void documentWillClose(CCDDocument* document) = 0;
        // The canvas of the document's window follows its visible area.
        virtual void updateDocView(CCDDocument* document) { (void)document; }
        // Runs `work` once the first document window has been drawn (or
        // at once when there is none to wait for).
        virtual void afterFirstWindowDrawn(std::function<void()> work) { work(); }
        // The import sheet of the assistant goes to the document's window.
        virtual void initImportSources(CCDDocument* document, QObject* sheet)
        {
            (void)document;
            (void)sheet;
        }
    };
    void setWindowHost(WindowHost* host) { mWindowHost = host; }
    WindowHost* windowHost() const { return mWindowHost; }

    // ---- Menus as data ----
    struct MenuItem {
        QString title;
        int tag = 0;
        bool separator = false;
        QString action;
        QVariantMap representedObject;
    };
    // The Design Elements submenu (351 with "addPage:", 352 with
    // "changePage:").
    static QList<MenuItem> designElementsMenuItems(const QString& action);
    // The Shapes submenu from the basic-shapes folder.
    static QList<MenuItem> shapesMenuItems();

    // Forgets the run's state (for tests).
    void resetForTesting();

private:
    CCDMainController();
    CCDDocument* adopt(std::unique_ptr<CCDDocument> document, bool display = true);
    // The smallest number no open untitled document has.
    int freeUntitledNumber() const;
    // The untitled document that adopts the assistant's project.
    CCDDocument* documentWithPreparedProject(std::unique_ptr<CFTCDDocumentController> project);
    void removeAutosavedCopy(const CCDDocument* document);
    // The document's script object on the bus, from opening to closing.
    void registerScriptObject(CCDDocument* document);
    void unregisterScriptObject(const CCDDocument* document);
    void startAutosaveRun();

    std::vector<std::unique_ptr<CCDDocument>> mDocuments;
    bool mLaunched = false;
    bool mShowAutoSaveAlert = true;
    double mAutosavingDelay = 0.0;
    QTimer mAutosaveTimer;
    PanelHost* mPanelHost = nullptr;
    // The panels' visibility is stored for this quit already.
    bool mPanelsKept = false;
    // The panels the start shows once the first window is drawn, until
    // then: they count as shown when a quit comes first.
    std::vector<PanelHost::Panel> mPanelsToShow;
    void showPanelsOfLastRun();
    WindowHost* mWindowHost = nullptr;
    std::function<void(bool)> mTerminationReply;
    int mAutosaveCounter = 0;
    // The number of each open document's script object, and the last
    // number given.
    std::map<const CCDDocument*, int> mScriptNumbers;
    int mScriptCounter = 0;
    // The name of each document's autosaved copy, and the state it holds.
    std::map<const CCDDocument*, QString> mAutosaveNames;
    std::map<const CCDDocument*, uint64_t> mAutosavedTokens;
    // This run has changed the autosave index (written a copy's entry,
    // removed one, cleaned up after a run that is gone).
    bool mAutosaveIndexChanged = false;
};
