/*
 * Owns the open documents and leads the application from start to quit. Every document, blank,
 * read from disk or made by the assistant, goes through adopt(), which numbers it, lists it,
 * registers its script object and has its windows made; closeDocument() undoes this. Beside that
 * runs the autosave: a timer writes copies of edited documents, an index shared by the running
 * instances tells which document each belongs to, and a marker file per process shows the next
 * start whether a run ended abnormally. The rest keeps recent files, panels and defaults and
 * builds menu data.
 */
#include "document/CCDMainController.h"

#include "document/CCDAssistantController.h"
#include "document/CCDDocument.h"
#include "document/CCDMainPropertiesController.h"
#include "formats/CCDDesignElementFormat.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/MainPropertySettings.h"
#include "kernel/foundation/PropertyList.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "platform/Localization.h"
#include "platform/Prompter.h"
#include "platform/QuitDeciders.h"
#include "platform/ScriptingBridge.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <set>
#include <utility>

namespace {

// The slot through which a finished project reaches the next new document. It owns the project
// while it is filled: documentWithPreparedProject() releases one into it and
// takeReadyFTDocumentController() takes it out.
CFTCDDocumentController*& preparedProject()
{
    static CFTCDDocumentController* project = nullptr;
    return project;
}

const QString kRecentDocuments = QStringLiteral("TLRecentDocuments");
// Used in three ways: as the start of a marker's file name, as the search pattern for markers, and
// by its length to cut out the process id.
const QString kRunningMarker = QStringLiteral("Tessaline is running");
const QString kAutosaveIndex = QStringLiteral("Autosaved Documents.plist");
constexpr int kMaximumRecentDocuments = 10;
// How long a change of the autosave index waits for another instance's.
constexpr int kAutosaveIndexLockWait = 10000; // ms

// The one spelling of a recent document's path (links, "." and "..", a
// trailing slash resolved): the canonical path, or the clean absolute path
// of one that no longer exists.
QString recentDocumentPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Maps the name of each copy to the path of its document, which is empty for one that was never
// saved. A failed read is not reported.
QVariantMap readAutosaveIndex()
{
    QVariantMap index;
    readPropertyListFile(QDir(CCDMainController::autosaveFolder()).filePath(kAutosaveIndex), &index);
    return index;
}

void writeAutosaveIndex(const QVariantMap& index)
{
    QDir().mkpath(CCDMainController::autosaveFolder());
    writePropertyListFile(QDir(CCDMainController::autosaveFolder()).filePath(kAutosaveIndex), index);
}

// Runs the change of the autosave index (read, change, write) while this
// process holds the index's lock file, so that running instances changing
// it at the same moment keep each other's entries. A lock whose process is
// gone is taken over; one that stays taken beyond the wait is overridden
// with a log line, rather than losing this change.
template <typename Change> void changeAutosaveIndex(Change change)
{
    const QString folder = CCDMainController::autosaveFolder();
    // The lock is released when this object goes at the end of the function, that is, after the
    // change has been written.
    QLockFile lock(QDir(folder).filePath(kAutosaveIndex + QStringLiteral(".lock")));
    bool locked = false;
    // At most 100 tries of 100 ms each, which makes the 10 seconds.
    for (int waited = 0; !locked && waited < kAutosaveIndexLockWait; waited += 100) {
        // The folder goes at the end of a run; another run may just be
        // removing it.
        QDir().mkpath(folder);
        locked = lock.tryLock(100);
    }
    if (!locked)
        qWarning().noquote() << "The autosave index stayed locked by another instance; it is changed without the lock";
    // Runs exactly once, with or without the lock. The change has to read the index itself; one
    // read before the lock was taken could be out of date.
    change();
}

QString runningMarkerName(qint64 pid)
{
    return kRunningMarker + QLatin1Char(' ') + QString::number(pid);
}

bool isProcessAlive(qint64 pid)
{
    // Signal 0 sends nothing and only tests whether the process exists. EPERM means that it does
    // but belongs to another user. Zero and negative ids are refused first, as kill() takes them
    // for groups of processes.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The process whose copy this is ("Autosave-<pid>-<n>.tldoc"); 0 when the
// name tells none.
qint64 ownerOfCopy(const QString& name)
{
    // "Autosave-4321-2.tldoc" splits into three parts, the second of which gives 4321. A name with
    // fewer parts, or with no number in that place, gives 0.
    const QStringList parts = name.split(QLatin1Char('-'));
    return parts.size() >= 3 ? parts.at(1).toLongLong() : 0;
}

void removeCopy(const QString& path)
{
    // A copy may be a package folder or a single file, and each needs its own way of removal.
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

} // namespace

CCDMainController& CCDMainController::sharedController()
{
    // Made at the first call and not deleted, so no destructor runs among the other statics at
    // exit.
    static CCDMainController* controller = new CCDMainController();
    return *controller;
}

CCDMainController::CCDMainController()
{
    // Repeats until stopped; setAutosavingDelay() starts and stops it.
    mAutosaveTimer.setSingleShot(false);
    connect(&mAutosaveTimer, &QTimer::timeout, this, [this] { autosaveDocuments(); });
}

// Only looks: the slot keeps the project and its ownership.
CFTCDDocumentController* CCDMainController::isReadyFTDocumentController()
{
    return preparedProject();
}

std::unique_ptr<CFTCDDocumentController> CCDMainController::takeReadyFTDocumentController()
{
    // Ownership goes to the caller. The slot is emptied at once, so the same project cannot be
    // handed out twice.
    std::unique_ptr<CFTCDDocumentController> project(preparedProject());
    preparedProject() = nullptr;
    return project;
}

void CCDMainController::resetForTesting()
{
    // The window host and the script bridge are told while the documents still exist; the list is
    // cleared after that. The counters for script paths and copy names run on, so neither is used
    // again within the process.
    if (mWindowHost)
        for (const auto& document : mDocuments)
            mWindowHost->documentWillClose(document.get());
    for (const auto& document : mDocuments)
        unregisterScriptObject(document.get());
    mDocuments.clear();
    mAutosaveNames.clear();
    mAutosavedTokens.clear();
    mAutosaveIndexChanged = false;
    mLaunched = false;
    mShowAutoSaveAlert = true;
    mPanelHost = nullptr;
    mWindowHost = nullptr;
    mPanelsKept = false;
    mPanelsToShow.clear();
    setAutosavingDelay(0);
    CAEnvironment::sharedEnvironment().setLoadAutoSavedFiles(true);
    CAEnvironment::sharedEnvironment().setIsAutoSavedDialogRunning(false);
}

// ---- Documents ----

CCDDocument* CCDMainController::adopt(std::unique_ptr<CCDDocument> document, bool display)
{
    // The number is chosen before the document joins the list, where its own number would count as
    // taken.
    if (document->fileName().isEmpty())
        document->setUntitledNumber(freeUntitledNumber());
    mDocuments.push_back(std::move(document));
    // Stays valid while the list grows, since the list holds owning pointers and not the documents
    // themselves.
    CCDDocument* adopted = mDocuments.back().get();
    registerScriptObject(adopted);
    if (mWindowHost)
        mWindowHost->makeWindowControllers(adopted, display);
    return adopted;
}

// The smallest number from 1 up that no open untitled document has: with 1 and 3 open it is 2.
// Documents with a file name do not count, so a number is free again once its document is saved or
// closed.
int CCDMainController::freeUntitledNumber() const
{
    std::set<int> taken;
    for (const auto& open : mDocuments)
        if (open->fileName().isEmpty())
            taken.insert(open->untitledNumber());
    int number = 1;
    while (taken.count(number))
        ++number;
    return number;
}

CCDDocument* CCDMainController::addDocument(std::unique_ptr<CCDDocument> document, bool display)
{
    return document ? adopt(std::move(document), display) : nullptr;
}

CCDDocument* CCDMainController::makeUntitledDocument(bool display)
{
    return adopt(std::make_unique<CCDDocument>(), display);
}

// ---- Script objects ----

void CCDMainController::registerScriptObject(CCDDocument* document)
{
    // Counted up and not given back, so the script path of a closed document does not come to mean
    // a newer one.
    const int number = ++mScriptCounter;
    mScriptNumbers[document] = number;
    ScriptingBridge::shared().registerObject(
        scriptObjectPath(document), ScriptingBridge::documentInterface, document->scriptCommands());
}

void CCDMainController::unregisterScriptObject(const CCDDocument* document)
{
    // Has to be looked up before the erase below, as the path is built from the number in the map.
    // A document that is not registered has an empty path, and nothing is unregistered.
    const QString path = scriptObjectPath(document);
    if (!path.isEmpty())
        ScriptingBridge::shared().unregisterObject(path);
    mScriptNumbers.erase(document);
}

QString CCDMainController::scriptObjectPath(const CCDDocument* document) const
{
    const auto found = mScriptNumbers.find(document);
    return found == mScriptNumbers.end() ? QString() : QStringLiteral("/document/%1").arg(found->second);
}

// Shows the assistant only at the first call of a run, and only if the preference asks for it;
// otherwise it makes a blank document. Whatever the answer, the user ends up with a document,
// except while the autosave question is open, when the result is null.
CCDDocument* CCDMainController::openUntitledDocument()
{
    if (CAEnvironment::sharedEnvironment().isAutoSavedDialogRunning())
        return nullptr;
    if (mLaunched || !CCDMainPropertiesController::properties().assistantStart()) {
        mLaunched = true;
        return makeUntitledDocument();
    }
    // Set before the dialog, so that a call arriving while it is shown makes a blank document and
    // does not open a second assistant.
    mLaunched = true;
    CCDAssistantController& assistant = CCDAssistantController::sharedAssistantController();
    const int answer = assistant.showDialog();
    // Answer 0 brings a finished project, 1 asks for files, 3 opens the path selected in the
    // assistant; anything else means a blank document.
    switch (answer) {
    case 0: {
        auto project = assistant.takeFTDocumentController();
        if (!project)
            return makeUntitledDocument();
        return documentWithPreparedProject(std::move(project));
    }
    case 1:
    case 3:
        if (answer == 1)
            openDocument();
        else
            openDocumentWithContentsOfFile(assistant.selectedDocumentPath());
        // The opening may have been cancelled or may have failed. The result is the first document
        // of the list, which need not be the one just opened.
        return mDocuments.empty() ? makeUntitledDocument() : mDocuments.front().get();
    default:
        return makeUntitledDocument();
    }
}

// Hands the project over through the slot, not as an argument: it is put there, a new document is
// made, and the slot is emptied again.
CCDDocument* CCDMainController::documentWithPreparedProject(std::unique_ptr<CFTCDDocumentController> project)
{
    preparedProject() = project.release();
    CCDDocument* document = makeUntitledDocument();
    // The result is dropped at once, which would delete a project still in the slot, so that a
    // later untitled document cannot pick it up.
    takeReadyFTDocumentController(); // the document has taken it; nothing is left
    document->initImportSources(CCDAssistantController::sharedAssistantController().mediaController());
    document->setPrintInfoPaperSizeOfFirstElement();
    return document;
}

// The assistant called on demand. Unlike openUntitledDocument(), it makes a blank document only
// for answer 2 and otherwise leaves things as they are when the dialog is cancelled.
void CCDMainController::runWizard()
{
    CCDAssistantController& assistant = CCDAssistantController::sharedAssistantController();
    switch (assistant.showDialog()) {
    case 0:
        if (auto project = assistant.takeFTDocumentController())
            documentWithPreparedProject(std::move(project));
        break;
    case 1:
        openDocument();
        break;
    case 2:
        makeUntitledDocument();
        break;
    case 3:
        openDocumentWithContentsOfFile(assistant.selectedDocumentPath());
        break;
    default:
        break;
    }
}

// Returns the document already open for the path if there is one, else reads a new one. Null means
// an empty path or a failed read; the reason goes to `error` if the caller passed it, and
// otherwise into an alert.
CCDDocument* CCDMainController::openDocumentWithContentsOfFile(const QString& path, bool display, QString* error)
{
    if (path.isEmpty())
        return nullptr;
    QString absolute = QFileInfo(path).absoluteFilePath();
    // The archive inside a package stands for the package.
    const QFileInfo chosen(absolute);
    // "/home/Card.tldoc/doc.thread" becomes "/home/Card.tldoc". The folder must have the package
    // extension, in upper or lower case; a "doc.thread" elsewhere is opened as it is.
    if (chosen.fileName() == QLatin1String("doc.thread")
        && QFileInfo(chosen.absolutePath()).suffix().compare(CCDDocument::packageExtension, Qt::CaseInsensitive) == 0)
        absolute = chosen.absolutePath();
    // Two documents on one file would overwrite each other's saves. The comparison comes after the
    // step above, so choosing the inner archive finds the open package too.
    for (const auto& document : mDocuments)
        if (QFileInfo(document->fileName()).absoluteFilePath() == absolute)
            return document.get();
    // Read before it is adopted: a file that fails gets no window, no script object and no place
    // among the recent documents.
    auto document = std::make_unique<CCDDocument>();
    QString why;
    if (!document->readFromPath(absolute, &why)) {
        if (error)
            *error = why;
        else
            Prompter::shared().alert(tr("The document could not be opened."), why, { tr("OK") });
        return nullptr;
    }
    noteNewRecentDocument(absolute);
    return adopt(std::move(document), display);
}

void CCDMainController::openDocument()
{
    // The panel starts in the last folder used, or in the home folder when none is stored.
    const QString folder = UserDefaults::stringForKey(QStringLiteral("FTLastRootDirectory"));
    for (const QString& path : Prompter::shared().openPaths(tr("Open"), folder.isEmpty() ? QDir::homePath() : folder))
        openDocumentWithContentsOfFile(path);
}

// Reads the autosaved copy but gives the document the path of the original, so a later save goes
// there and not into the autosave folder. With an empty path it becomes an untitled document,
// which adopt() numbers. False when the user declines or the copy cannot be read.
bool CCDMainController::reopenDocumentForURL(const QString& path, const QString& autosavedPath)
{
    if (!showAutosavedAlertSheet())
        return false;
    auto document = std::make_unique<CCDDocument>();
    QString error;
    if (!document->readFromPath(autosavedPath, &error)) {
        Prompter::shared().alert(tr("The document could not be opened."), error, { tr("OK") });
        return false;
    }
    // The copy holds changes that were never saved.
    document->setFileName(path);
    // Marked as edited, so that closing asks about the changes and the autosave goes on covering
    // them.
    document->markEdited();
    // The document keeps the copy's old name: the next autosave writes to the same place, and
    // removeAutosavedCopy() finds it on closing.
    mAutosaveNames[document.get()] = QFileInfo(autosavedPath).fileName();
    adopt(std::move(document));
    return true;
}

// Asks once per run, at the first copy; for the copies after it the stored answer is returned
// without a dialog.
bool CCDMainController::showAutosavedAlertSheet()
{
    CAEnvironment& environment = CAEnvironment::sharedEnvironment();
    if (mShowAutoSaveAlert) {
        mShowAutoSaveAlert = false;
        // While this is set, openUntitledDocument() makes nothing, so no blank document appears
        // behind the question.
        environment.setIsAutoSavedDialogRunning(true);
        const int answer = Prompter::shared().alert(Localization::text("Open AutoSave files?"),
            Localization::text("The application seems to have been terminated abnormally during the last session. "
                               "Would you like to open the automatically saved copies of the documents you were "
                               "working on?"),
            { Localization::text("Open Files"), Localization::text("New Blank") });
        // Counts as launched, so the assistant does not come up on top of the reopened documents.
        if (answer == 0)
            mLaunched = true;
        else
            environment.setLoadAutoSavedFiles(false);
        environment.setIsAutoSavedDialogRunning(false);
    }
    return environment.loadAutoSavedFiles();
}

// True only if the document was in the list and is now closed. The pointer is no longer valid
// then, as the list owned the document. Cancelling, a failed save and an unknown pointer give
// false and leave everything open.
bool CCDMainController::closeDocument(CCDDocument* document)
{
    auto it = std::find_if(mDocuments.begin(), mDocuments.end(), [&](const auto& d) { return d.get() == document; });
    if (it == mDocuments.end())
        return false;
    if (document->isDocumentEdited()) {
        // The answers follow the order of the buttons: 0 saves, 1 cancels, 2 drops the changes.
        // Any other value is treated like a cancel, so nothing is lost by it.
        const int answer = Prompter::shared().alert(
            tr("Do you want to save the changes you made in the document “%1”?").arg(document->displayName()),
            tr("Your changes will be lost if you don’t save them."), { tr("Save"), tr("Cancel"), tr("Don’t Save") });
        if (answer == 0) {
            if (!document->saveDocument())
                return false;
        } else if (answer != 2) {
            return false;
        }
    }
    // The copy, the script object and the windows go while the document still exists; the maps are
    // keyed by its address.
    removeAutosavedCopy(document);
    unregisterScriptObject(document);
    if (mWindowHost)
        mWindowHost->documentWillClose(document);
    // The host may have changed the list: look the document up again.
    it = std::find_if(mDocuments.begin(), mDocuments.end(), [&](const auto& d) { return d.get() == document; });
    if (it != mDocuments.end())
        mDocuments.erase(it);
    return true;
}

bool CCDMainController::closeAllDocuments()
{
    // Each success shortens the list, so the loop ends. It stops at the first refusal, and the
    // documents closed before that stay closed.
    while (!mDocuments.empty())
        if (!closeDocument(mDocuments.back().get()))
            return false;
    return true;
}

// ---- Recent documents ----

QStringList CCDMainController::recentDocuments() const
{
    // Two stored spellings of one file become a single entry, and the first, more recent one keeps
    // its place.
    QStringList recent;
    QSet<QString> seen;
    for (const QString& path : UserDefaults::stringListForKey(kRecentDocuments)) {
        const QString document = recentDocumentPath(path);
        if (!document.isEmpty() && !seen.contains(document)) {
            seen.insert(document);
            recent << document;
        }
    }
    return recent;
}

void CCDMainController::noteNewRecentDocument(const QString& path)
{
    const QString document = recentDocumentPath(path);
    QStringList recent = recentDocuments();
    // Removed before it is put in front, so a document opened again moves up and does not appear
    // twice. With ten others listed, a new one pushes the last out.
    recent.removeAll(document);
    recent.prepend(document);
    while (recent.size() > kMaximumRecentDocuments)
        recent.removeLast();
    CAEnvironment::setRecentDocumentArray(recent);
}

// ---- Autosave ----

QString CCDMainController::autosaveFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Autosave Information"));
}

void CCDMainController::setAutosavingDelay(double seconds)
{
    // Zero, a negative value or NaN turns the autosave off.
    mAutosavingDelay = seconds > 0 ? seconds : 0.0;
    // The timer takes milliseconds as an int, which ends near 2.147e9. The cap of 2.0e9, about 23
    // days, keeps a huge setting from overflowing.
    if (mAutosavingDelay > 0)
        mAutosaveTimer.start(int(std::min(mAutosavingDelay * 1000.0, 2.0e9)));
    else
        mAutosaveTimer.stop();
}

// Writes a copy of each edited document that has changed since its last copy, then enters all new
// copies in the index in one go, so that the lock is taken once and only when something was
// written.
void CCDMainController::autosaveDocuments()
{
    QVariantMap written;
    for (const auto& document : mDocuments) {
        if (!document->isDocumentEdited())
            continue;
        // The token stands for the state of the undo history. If it equals the one kept with the
        // last copy, that copy is still up to date.
        const auto token = document->undoManager().stateToken();
        if (mAutosavedTokens.count(document.get()) && mAutosavedTokens[document.get()] == token)
            continue;
        // A reference into the map: the name given below stays with the document, so each pass
        // replaces the same copy. The process id in it keeps instances apart, as in
        // "Autosave-4321-1.tldoc".
        QString& name = mAutosaveNames[document.get()];
        if (name.isEmpty())
            name = QStringLiteral("Autosave-%1-%2.%3")
                       .arg(QCoreApplication::applicationPid())
                       .arg(++mAutosaveCounter)
                       .arg(CCDDocument::packageExtension);
        QDir().mkpath(autosaveFolder());
        QString error;
        if (!document->writeToPath(QDir(autosaveFolder()).filePath(name), true, &error)) {
            qWarning().noquote() << QStringLiteral("Autosave of '%1' failed: %2").arg(document->displayName(), error);
            // The token is not stored after a failure, so the next pass tries again.
            continue;
        }
        written.insert(name, document->fileName());
        mAutosavedTokens[document.get()] = token;
    }
    if (written.isEmpty())
        return;
    mAutosaveIndexChanged = true;
    changeAutosaveIndex([&] {
        // Read afresh under the lock and then merged, which keeps the entries other instances have
        // added.
        QVariantMap index = readAutosaveIndex();
        index.insert(written);
        writeAutosaveIndex(index);
    });
}

void CCDMainController::removeAutosavedCopy(const CCDDocument* document)
{
    // A document that was never autosaved has no entry and returns here, without waiting for the
    // lock.
    const auto it = mAutosaveNames.find(document);
    if (it == mAutosaveNames.end())
        return;
    removeCopy(QDir(autosaveFolder()).filePath(it->second));
    mAutosaveIndexChanged = true;
    changeAutosaveIndex([&] {
        QVariantMap index = readAutosaveIndex();
        if (index.remove(it->second))
            writeAutosaveIndex(index);
    });
    // Only now, since the change above still reads the name through this iterator.
    mAutosaveNames.erase(it);
    // The maps are keyed by address. A token left behind could match a later document at the same
    // address, whose changes would then not be copied.
    mAutosavedTokens.erase(document);
}

// Looks for markers of runs that ended abnormally, offers their copies for reopening, clears up
// after them, and sets this run's own marker at the end. Without such a marker nothing is asked,
// whatever the index holds.
void CCDMainController::startAutosaveRun()
{
    const QDir folder(autosaveFolder());
    // A mark left by a process that is gone tells of an abnormal end; the
    // copies of other running instances are theirs.
    QStringList deadMarkers;
    QSet<qint64> dead;
    for (const QString& marker : folder.entryList({ kRunningMarker + QStringLiteral("*") }, QDir::Files)) {
        // The text after the fixed name, such as " 4321", gives 4321. A marker without a number
        // gives 0, which counts as a dead process.
        const qint64 pid = marker.mid(kRunningMarker.size()).trimmed().toLongLong();
        // A mark of this very process id is from a run that ended before
        // the id came round again.
        if (pid == QCoreApplication::applicationPid() || !isProcessAlive(pid)) {
            deadMarkers << marker;
            dead.insert(pid);
        }
    }
    if (!deadMarkers.isEmpty()) {
        // Read once: the questions below are not asked under the lock.
        const QVariantMap index = readAutosaveIndex();
        QStringList unwanted;
        bool reopen = true;
        for (const QString& name : index.keys()) {
            const qint64 owner = ownerOfCopy(name);
            // Leaves a copy alone if its owner is another process that still runs. A copy whose
            // name tells no owner is treated as left over.
            if (owner != 0 && owner != QCoreApplication::applicationPid() && !dead.contains(owner)
                && isProcessAlive(owner))
                continue;
            const QString copy = folder.filePath(name);
            // A reopened copy keeps its file and its index entry, since the document goes on using
            // both.
            if (QFileInfo::exists(copy) && reopen && reopenDocumentForURL(index.value(name).toString(), copy))
                continue;
            // Declined or gone: the copy is no longer wanted.
            reopen = false;
            removeCopy(copy);
            unwanted << name;
        }
        mAutosaveIndexChanged = true;
        changeAutosaveIndex([&] {
            // Read again under the lock: other instances may have changed the index while the
            // questions were on screen, and writing back the earlier one would undo that.
            QVariantMap current = readAutosaveIndex();
            for (const QString& name : unwanted)
                current.remove(name);
            writeAutosaveIndex(current);
        });
        // The markers go last. If this run ends in the middle of the steps above, they are still
        // there and the next start asks again.
        for (const QString& marker : deadMarkers)
            QFile::remove(folder.filePath(marker));
    }
    QDir().mkpath(folder.path());
    // Written after the clearing, which may have removed an old marker of the very same name.
    QFile file(folder.filePath(runningMarkerName(QCoreApplication::applicationPid())));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(QCoreApplication::applicationPid()));
}

// ---- Start and quit ----

void CCDMainController::applicationDidFinishLaunching(const QStringList& files)
{
    // Comes before the stored settings are read below, as it may still fill the user defaults.
    loadPreferencesFromVersion1();
    // Only noted here; showPanelsOfLastRun() shows them once the first window is drawn.
    mPanelsToShow.clear();
    if (CAEnvironment::colorPanelVisible())
        mPanelsToShow.push_back(PanelHost::ColorPanel);
    if (CAEnvironment::fontPanelVisible())
        mPanelsToShow.push_back(PanelHost::FontPanel);
    if (CAEnvironment::propertiesWindowVisible())
        mPanelsToShow.push_back(PanelHost::PropertiesWindow);
    UserDefaults::setObject(QStringLiteral("FTLastRunningPath"), QCoreApplication::applicationDirPath());
    launchThumbnailGenerator(builtInPlugInsPath());
    const CCDMainPropertiesController& properties = CCDMainPropertiesController::properties();
    if (properties.autosaveDelay())
        setAutosavingDelay(properties.autosaveDelayValue());
    // Goes before the files: a reopened copy carries the path of its original, so a request for
    // that file below finds the open document and does not load the saved version beside it.
    startAutosaveRun();
    for (const QString& file : files)
        openDocumentWithContentsOfFile(file);
    // A blank document or the assistant appears only if neither the copies nor the files brought a
    // document.
    if (mDocuments.empty())
        openUntitledDocument();
    if (mWindowHost)
        mWindowHost->afterFirstWindowDrawn([this] { showPanelsOfLastRun(); });
    else
        showPanelsOfLastRun();
}

void CCDMainController::showPanelsOfLastRun()
{
    // The list is emptied before it is worked through, so a second call shows nothing again.
    // Without a panel host the panels are simply forgotten.
    const std::vector<PanelHost::Panel> panels = std::exchange(mPanelsToShow, {});
    if (!mPanelHost)
        return;
    for (const PanelHost::Panel panel : panels)
        mPanelHost->showPanel(panel);
}

int CCDMainController::applicationShouldTerminate()
{
    return QuitDeciders::shared().decide();
}

void CCDMainController::replyToApplicationShouldTerminate(bool shouldTerminate)
{
    qInfo().noquote() << "Reply to the quit request:" << (shouldTerminate ? "quit now" : "keep running");
    // The handler is optional; without one the answer is only logged.
    if (mTerminationReply)
        mTerminationReply(shouldTerminate);
}

// Stores which panels are open. The flag set at the end keeps applicationWillTerminate() from
// asking again later, when the panels may already be hidden and would be stored as closed. Without
// a panel host the stored values stay as they are.
void CCDMainController::keepPanelsForNextStart()
{
    if (mPanelHost) {
        // A panel still waiting for the first drawn window is open.
        const auto open = [this](PanelHost::Panel panel) {
            // A run that quits before its first window is drawn would otherwise store the waiting
            // panels as closed.
            return mPanelHost->isPanelVisible(panel)
                || std::find(mPanelsToShow.begin(), mPanelsToShow.end(), panel) != mPanelsToShow.end();
        };
        CAEnvironment::setColorPanelVisible(open(PanelHost::ColorPanel));
        CAEnvironment::setFontPanelVisible(open(PanelHost::FontPanel));
        CAEnvironment::setPropertiesWindowVisible(open(PanelHost::PropertiesWindow));
    }
    mPanelsKept = true;
}

void CCDMainController::applicationWillTerminate()
{
    if (!mPanelsKept)
        keepPanelsForNextStart();
    // A normal end: this run's copies and its mark go.
    setAutosavingDelay(0);
    // removeAutosavedCopy() erases the entry it is given, so the loop comes to an end, and begin()
    // is fetched anew each time.
    while (!mAutosaveNames.empty())
        removeAutosavedCopy(mAutosaveNames.begin()->first);
    const QDir folder(autosaveFolder());
    QFile::remove(folder.filePath(runningMarkerName(QCoreApplication::applicationPid())));
    // The index goes once it is empty; a run that never changed it (most
    // runs: nothing was autosaved) leaves it, and its lock, alone.
    if (mAutosaveIndexChanged)
        changeAutosaveIndex([&] {
            // Checked under the lock, so an entry another instance is just adding is not lost with
            // the file.
            if (readAutosaveIndex().isEmpty())
                QFile::remove(folder.filePath(kAutosaveIndex));
        });
    // rmdir() removes only an empty folder, so the marker or the copies of another running
    // instance keep it in place.
    folder.rmdir(folder.path());
    UserDefaults::synchronize();
}

void CCDMainController::loadPreferencesFromVersion1()
{
    const QString path
        = QDir(QDir::homePath()).filePath(QStringLiteral("Library/Preferences/com.quorvanesys.Tessaline.plist"));
    // "FTVersion" marks the takeover as done, so it happens once. If the old file cannot be read,
    // the mark is not set and the next start tries again.
    if (!QFileInfo::exists(path) || UserDefaults::hasStoredValue(QStringLiteral("FTVersion")))
        return;
    QVariantMap old;
    if (!readPropertyListFile(path, &old))
        return;
    static const char* const keys[] = { "FTColorPanelVisible", "FTFontPanelVisible", "FTPropertiesWindowVisible",
        "FTCustomBleeds", "FTCustomDPI", "FTExportJPEGOptions", "FTExportOptions", kPrintResolutionSetting.key,
        "FTCalibrationDictionary", "FTMeasurementUnits", kOrderFirstNameSetting.key, "FTOpenRecursivelyFolders",
        "RecentImagesCustomFolder", "FTAutomaticallyRearrangeDataHolders", kSnapSetting.key, kVectorPrintingSetting.key,
        kShowForegroundObjectsSetting.key, kAppleScriptImportSetting.key, kAutoFillSetting.key,
        kShowCollageDialogSetting.key, "FTShowPrintingDialogAtStartUp" };
    for (const char* key : keys) {
        const QString name = QString::fromLatin1(key);
        // Only keys present in the old file are copied; they replace a value already stored, and
        // the others are left alone.
        if (old.contains(name))
            UserDefaults::setObject(name, old.value(name));
    }
    UserDefaults::setObject(QStringLiteral("FTVersion"), QStringLiteral("Version 2"));
    UserDefaults::synchronize();
}

QString CCDMainController::builtInPlugInsPath()
{
    // Relative to the program's folder and not to the working directory: a program in "/opt/x/bin"
    // looks below "/opt/x/bin/../lib".
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../lib/tessaline/plugins"));
}

void CCDMainController::launchThumbnailGenerator(const QString& plugInsFolder)
{
    const QString mark = QStringLiteral("FTIsPNGTumbnaleExists");
    // Nothing to do if the thumbnails' folder is there or the generator has been started in an
    // earlier run.
    if (QFileInfo(CAEnvironment::thumbClipArtPath()).isDir() || UserDefaults::hasStoredValue(mark))
        return;
    const QString generator = QDir(plugInsFolder).filePath(QStringLiteral("RudirudUduvuru.app"));
    const QFileInfo info(generator);
    if (!info.isFile() || !info.isExecutable())
        return;
    // Detached, so the generator runs on by itself and this process does not wait for it. The mark
    // below therefore tells that it was started, not that it finished; after a failed start it is
    // not set, and the next start tries again.
    if (!QProcess::startDetached(generator, {})) {
        qWarning().noquote() << QStringLiteral("The thumbnail generator '%1' could not be started").arg(generator);
        return;
    }
    UserDefaults::setObject(mark, QStringLiteral("PNG Was Generated"));
}

void CCDMainController::storeDefaultWindowFrames(double screenWidth)
{
    // Writes a frame only where none is stored, so the positions from earlier runs survive.
    auto storeAbsent = [](const char* key, const char* value) {
        const QString name = QString::fromLatin1(key);
        if (!UserDefaults::hasStoredValue(name))
            UserDefaults::setObject(name, QString::fromLatin1(value));
    };
    UserDefaults::setObject(QStringLiteral("AppleAntiAliasingThreshold"), QStringLiteral("5"));
    // A screen 1280 wide gets four frames; one 1024 wide gets two, with none for the colour and
    // font panels.
    if (screenWidth >= 1200) {
        storeAbsent("NSWindow Frame NSColorPanel", "924 80 201 309 0 0 1280 1002 ");
        storeAbsent("NSWindow Frame NSFontPanel", "324 23 445 270 0 0 1280 1002 ");
        storeAbsent("NSWindow Frame Document", "57 336 854 636 0 0 1280 1002 ");
        storeAbsent("NSWindow Frame PropertiesPanel", "923 440 214 546 0 0 1280 1002 ");
    } else {
        storeAbsent("NSWindow Frame Document", "2 123 760 621 0 0 1024 746 ");
        storeAbsent("NSWindow Frame PropertiesPanel", "766 196 214 546 0 0 1024 746 ");
    }
    UserDefaults::synchronize();
}

// ---- Menus as data ----

QList<CCDMainController::MenuItem> CCDMainController::designElementsMenuItems(const QString& action)
{
    // The element types in the order of the menu. Type 3 stands in three groups on purpose of the
    // layout, so a tag does not tell one single entry; the list has 41 elements in 7 groups.
    static const std::vector<std::vector<int>> groups = {
        { 3, 4, 5, 6, 7, 8, 9, 19, 20, 21 },
        { 3, 10, 11, 12, 13, 22, 23, 24 },
        { 3, 14, 15, 16 },
        { 25, 26, 27 },
        { 28, 29 },
        { 0, 40, 17, 18, 30, 31, 32 },
        { 33, 34, 35, 36, 37, 38, 39 },
    };
    QList<MenuItem> items;
    for (const auto& group : groups) {
        for (int type : group) {
            MenuItem item;
            item.title = CCDDesignElementFormat::designElementUserName(type, QString());
            item.tag = type;
            item.action = action;
            items << item;
        }
        MenuItem separator;
        separator.separator = true;
        // Follows the last group as well, which sets the layout entry apart from it.
        items << separator;
    }
    MenuItem layout;
    layout.title = Localization::text("Design Element From Layout...");
    // Negative, so it cannot be taken for one of the type numbers above.
    layout.tag = -2;
    layout.action = action;
    items << layout;
    return items;
}

QList<CCDMainController::MenuItem> CCDMainController::shapesMenuItems()
{
    QList<MenuItem> items;
    const QString folder = CAEnvironment::basicShapePath();
    // Without the shapes folder the menu is empty.
    if (!QFileInfo(folder).isDir())
        return items;
    // The bitmap types are asked for only when a shape is not a PDF: the
    // question loads every image-format plug-in.
    std::optional<QStringList> bitmaps;
    const auto readable = [&bitmaps](const QString& extension) {
        if (extension == QLatin1String("pdf"))
            return true;
        if (!bitmaps) {
            // Filled at the first shape that needs it and used for the rest of this call. The
            // names are put in lower case to match the extension, which is lowered too.
            bitmaps.emplace();
            for (const QByteArray& format : QImageReader::supportedImageFormats())
                *bitmaps << QString::fromLatin1(format).toLower();
        }
        return bitmaps->contains(extension);
    };
    // Goes through the subfolders as well. The iterator does not sort, so the order of the entries
    // is that of the file system.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString extension = info.suffix().toLower();
        // Left out in any case, even if an installed image plug-in could read them.
        if (extension == QLatin1String("eps") || extension == QLatin1String("ps") || extension == QLatin1String("hpi"))
            continue;
        if (!readable(extension))
            continue;
        MenuItem item;
        item.title = Localization::text(info.completeBaseName());
        item.action = QStringLiteral("replaceBasicShapeWithMenu:");
        // Carries the untranslated name, as the title above changes with the language.
        // "Star.v2.pdf" gives "Star.v2", since only the last extension is cut off.
        item.representedObject = { { QStringLiteral("shapeName"), info.completeBaseName() } };
        items << item;
    }
    return items;
}
