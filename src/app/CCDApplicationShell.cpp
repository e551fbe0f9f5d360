// The shell of the running program.
#include "app/CCDApplicationShell.h"

#include "app/AppleScriptAdditional.h"
#include "app/CCDAboutController.h"
#include "app/CCDAssistantWindow.h"
#include "app/CCDMainWindowController.h"
#include "app/CCDPreferencesWindow.h"
#include "app/AfterFirstPaint.h"
#include "app/PanelWindows.h"
#include "app/TextFieldCommands.h"
#include "app/WorkflowProgressSheet.h"
#include "canvas/CCDDocView.h"
#include "canvas/CDDCircleTextEditor.h"
#include "canvas/CCDDocumentSubView.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "formats/ui/CCDPresetDialog.h"
#include "canvas/InspectorFunctions.h"
#include "document/CCDAssistantController.h"
#include "document/CCDDocument.h"
#include "import/ui/CCDImportDialogController.h"
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/WorkflowRunner.h"
#include "platform/CommandRouter.h"
#include "platform/Prompter.h"
#include "print/CCDLabelFlashPrinting.h"
#include "print/CCDLightScribeDiagnosticController.h"
#include "print/CCDLightScribePrinting.h"
#include "print/LSLibrary.h"
#include "print/LabelflashControllerDevice.h"
#include "print/LightScribeControllerDevice.h"
#include "print/PrintSheetDevices.h"
#include "widgets/FileIconEngine.h"
#include "widgets/IconRenditions.h"
#include "print/ui/LabelflashProgressWindow.h"
#include "print/ui/LightScribeDiagnosticWindow.h"
#include "print/ui/LightScribeProgressWindow.h"
#include "print/ui/PrintFlow.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QIcon>

namespace {

CCDMainController& controller()
{
    return CCDMainController::sharedController();
}

enum class AppCommand {
    NewDocument,
    OpenDocument,
    OpenRecent,
    Terminate,
    RunWizard,
    Preferences,
    Inspector,
    HomePage,
    UsefulResources,
    Quillane,
    Feedback,
    ValidateDocumentsView,
    About,
};

// takesCommand() and performCommand() read this same table, so the shell claims exactly the ids
// listed here. A new entry also needs its case in performCommand().
const QHash<QString, AppCommand>& appCommands()
{
    static const QHash<QString, AppCommand> table {
        { QStringLiteral("newDocument:"), AppCommand::NewDocument },
        { QStringLiteral("openDocument:"), AppCommand::OpenDocument },
        { QStringLiteral("openRecentDocument:"), AppCommand::OpenRecent },
        { QStringLiteral("terminate:"), AppCommand::Terminate },
        { QStringLiteral("runWizard:"), AppCommand::RunWizard },
        { QStringLiteral("showMainPropertiesWindow:"), AppCommand::Preferences },
        { QStringLiteral("showPropertiesWindow:"), AppCommand::Inspector },
        { QStringLiteral("manufacturerHomePage:"), AppCommand::HomePage },
        { QStringLiteral("gotoUsefulResources:"), AppCommand::UsefulResources },
        { QStringLiteral("gotoQuillane:"), AppCommand::Quillane },
        { QStringLiteral("sendFeedBack:"), AppCommand::Feedback },
        { QStringLiteral("validateDocumentsView:"), AppCommand::ValidateDocumentsView },
        { QStringLiteral("aboutWindow:"), AppCommand::About },
    };
    return table;
}

} // namespace

const QString CCDApplicationShell::applicationIconName = QStringLiteral("com.quorvanesys.Tessaline");

QIcon CCDApplicationShell::applicationIcon()
{
    return FileIconEngine::icon([] {
        return IconRenditions::read(
            BundleResources::pathForResource(applicationIconName, QStringLiteral("svg"), QStringLiteral("icons")));
    });
}

// The default quitApplication posts the quit to the event loop, so a caller such as
// windowWantsToClose() can return before the application starts to quit. Callbacks set below into
// shared objects capture this shell, so one added here needs its removal in the destructor.
CCDApplicationShell::CCDApplicationShell()
    : quitApplication([] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); })
{
    // The program's icon on every window, and its desktop entry's name. The
    // icon's file is read when a window first shows it.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(applicationIcon());
    QGuiApplication::setDesktopFileName(applicationIconName);
    controller().setWindowHost(this);
    controller().setPanelHost(&PanelWindows::shared());
    CommandRouter& router = CommandRouter::shared();
    router.setResponder(CommandRouter::Slot::Application, this);
    router.setFocusAdapter(&TextFieldCommands::forObject);
    // The inspector shows the selection of the active document window.
    setMainDocViewProvider([this]() -> CCDDocView* {
        // The active window is looked up at each call, not when the provider is set. The answer is
        // null without an active window or when its canvas is not a CCDDocView.
        return mActive ? dynamic_cast<CCDDocView*>(mActive->canvasArea().canvas()) : nullptr;
    });
    router.setUndoManagerProvider([this]() -> UndoManager* {
        return mActive && mActive->document() ? &mActive->document()->undoManager() : nullptr;
    });
    // Circle texts are edited in their sheet, which the text engine reaches
    // through this factory.
    CircleTextSheet::setFactory([] { return std::make_unique<CDDCircleTextEditor>(); });
    // Menu shortcuts fire only for enabled items: they are validated just
    // before a key is matched.
    qApp->installEventFilter(this);
    // The print command's flow: its sheet over the document's window.
    PrintFlow::install({ [this](CCDDocument* document) -> QWidget* { return windowForDocument(document); },
        [this] {
            // Text editing ends in all the document windows, not only in the active one.
            for (const auto& entry : mWindows)
                entry.second->canvasArea().endEditText();
        } });
    // The print sheet reads the Labelflash drives through the controller,
    // which shows its burns in its progress window.
    mLabelflashDevice = std::make_unique<LabelflashControllerDevice>();
    // The print sheet gets a bare pointer while the shell keeps ownership, so the destructor
    // withdraws it before deleting the device.
    PrintSheetDevices::setLabelFlash(mLabelflashDevice.get());
    mLabelflashProgress = std::make_unique<LabelflashProgressWindow>(CCDLabelFlashPrinting::sharedLableFlashController());
    // With the LightScribe host library installed, the print sheet lists
    // its drives; the burns and the diagnostic show in their windows.
    if (LSLibrary::shared().LoadLightScribeLibrary()) {
        // Without the library the three LightScribe members stay null, and the destructor tells
        // from the device member whether there is a registration to withdraw.
        mLightScribeDevice = std::make_unique<LightScribeControllerDevice>();
        PrintSheetDevices::setLightScribe(mLightScribeDevice.get());
        mLightScribeProgress
            = std::make_unique<LightScribeProgressWindow>(CCDLightScribePrinting::sharedLightScribeController());
        mLightScribeDiagnostic = std::make_unique<LightScribeDiagnosticWindow>(
            CCDLightScribeDiagnosticController::lightScribeDiagnostic());
    }

    // The new-document assistant's window, made on its first run.
    CCDAssistantController::sharedAssistantController().setWindowProvider([this] {
        // The window is made once and reused for later runs; the shell owns it and hands out a
        // bare pointer.
        if (!mAssistant)
            mAssistant = std::make_unique<CCDAssistantWindow>(CCDMainController::builtInPlugInsPath());
        return mAssistant.get();
    });

    // A workflow runs behind its progress sheet over the active window.
    WorkflowRunner::setWaiter([this](QProcess& process, const QString& workflow) {
        return WorkflowProgressSheet::waitForWorkflow(process, workflow, mActive);
    });

    mScriptCommands = std::make_unique<AppleScriptAdditional>();

    // The paper panel follows the current design element; the Design
    // Element pane names presets in the preset sheet.
    CCDDocument::setPaperSelectionFollower([](const QString& paperID, int type, const CFTCDDocument* element) {
        CCDPaperSelectionController::sharedPaperSelectionController()->setCurrentFormat(paperID, type, element, false);
    });
    CCDDocumentSubView::setPresetSheetRunner(
        [](int mode, const QString& proposed, int type, QWidget* over, QString* typed) {
            // One sheet serves all callers, so its mode, proposed name and type are set anew
            // before each run. The typed name is handed back whatever code the run ends with, and
            // typed may be null.
            CCDPresetDialog* sheet = CCDPresetDialog::sharedPresetDialog();
            sheet->setDialogType(mode, proposed, type);
            const int code = sheet->runOnWindow(over);
            if (typed)
                *typed = sheet->nameString();
            return code;
        });

    // A quit held back by disc labelling goes ahead once the labelling
    // replies that it has ended.
    controller().setTerminationReplyHandler([this](bool shouldTerminate) {
        // requestQuit() asks everything again, open documents included, so a document that refuses
        // to close here still keeps the program running.
        if (shouldTerminate && requestQuit() && quitApplication)
            quitApplication();
    });
}

// The providers and device pointers are withdrawn before the objects they lead to are deleted,
// since the shared objects holding them can outlive the shell. Keep that order when adding a
// member.
CCDApplicationShell::~CCDApplicationShell()
{
    qApp->removeEventFilter(this);
    CCDAssistantController::sharedAssistantController().setWindowProvider(nullptr);
    mAssistant.reset();
    mScriptCommands.reset();
    WorkflowRunner::setWaiter(nullptr);
    CCDDocument::setPrintFlowHook(nullptr);
    CCDDocument::setDefaultPrintHook(nullptr);
    PrintSheetDevices::setLabelFlash(nullptr);
    mLabelflashProgress.reset();
    mLabelflashDevice.reset();
    if (mLightScribeDevice)
        PrintSheetDevices::setLightScribe(nullptr);
    mLightScribeDiagnostic.reset();
    mLightScribeProgress.reset();
    mLightScribeDevice.reset();

    controller().setTerminationReplyHandler(nullptr);
    CCDDocument::setPaperSelectionFollower(nullptr);
    CCDDocumentSubView::setPresetSheetRunner(nullptr);
    CircleTextSheet::setFactory(nullptr);
    setMainDocViewProvider(nullptr);
    CommandRouter& router = CommandRouter::shared();
    router.setResponder(CommandRouter::Slot::Application, nullptr);
    router.setFocusAdapter(nullptr);
    router.setUndoManagerProvider(nullptr);
    controller().setWindowHost(nullptr);
    controller().setPanelHost(nullptr);
    // The map is emptied before the windows are deleted, so a lookup made during their destruction
    // finds nothing instead of a half-destroyed window. The documents themselves are not deleted
    // here.
    const auto windows = mWindows;
    mWindows.clear();
    for (const auto& entry : windows)
        delete entry.second;
}

// Null for a document that has no window here; updateDocView(), initImportSources() and
// documentWillClose() then do nothing.
CCDMainWindowController* CCDApplicationShell::windowForDocument(const CCDDocument* document) const
{
    const auto found = mWindows.find(document);
    return found == mWindows.end() ? nullptr : found->second;
}

// A document has at most one window. A second call changes nothing, even with display true, so it
// does not bring up a window that was made hidden.
void CCDApplicationShell::makeWindowControllers(CCDDocument* document, bool display)
{
    if (windowForDocument(document))
        return;
    auto* window = new CCDMainWindowController(document);
    window->closeDecider = [this](CCDMainWindowController* w) { return windowWantsToClose(w); };
    window->reverter = [this](CCDMainWindowController* w) { revertDocument(w); };
    connect(window, &CCDMainWindowController::activated, this, &CCDApplicationShell::activate);
    // The window is recorded before it is shown, so lookups made while it appears already find it.
    mWindows[document] = window;
    // A document opened without display keeps its window hidden (and the
    // active window stays the one the user works in).
    if (!display)
        return;
    activate(window);
    window->show();
    window->raise();
    window->activateWindow();
}

// Releases the window only; the document stays alive, which revertDocument() relies on when it
// gives the same document a new window.
void CCDApplicationShell::documentWillClose(CCDDocument* document)
{
    CCDMainWindowController* window = windowForDocument(document);
    if (!window)
        return;
    mWindows.erase(document);
    // The router's window and canvas slots lead into this window, so they are emptied with
    // mActive; otherwise commands would still go to a window about to be deleted.
    if (mActive == window) {
        mActive = nullptr;
        CommandRouter& router = CommandRouter::shared();
        router.setResponder(CommandRouter::Slot::Window, nullptr);
        router.setResponder(CommandRouter::Slot::Canvas, nullptr);
    }
    window->closeDecider = nullptr;
    window->detachDocument();
    window->hide();
    // Deletion waits for the event loop because revertDocument() comes here from a call the window
    // itself made, and the window must last until that call returns.
    window->deleteLater();
    // The successor is whichever entry the map holds first, not the window used last. activate()
    // only routes commands to it and does not raise it.
    if (!mWindows.empty())
        activate(mWindows.begin()->second);
}

void CCDApplicationShell::updateDocView(CCDDocument* document)
{
    if (CCDMainWindowController* window = windowForDocument(document))
        window->updateDocView();
}

void CCDApplicationShell::afterFirstWindowDrawn(std::function<void()> work)
{
    AfterFirstPaint::call(mActive, std::move(work));
}

void CCDApplicationShell::initImportSources(CCDDocument* document, QObject* sheet)
{
    // A sheet that is not a CCDImportDialogController reaches the window as null.
    if (CCDMainWindowController* window = windowForDocument(document))
        window->initImportSources(qobject_cast<CCDImportDialogController*>(sheet));
}

// mActive and the router's two slots change together, so the inspector, undo and the menu commands
// all follow the same window. A null window leaves the previous one active.
void CCDApplicationShell::activate(CCDMainWindowController* window)
{
    if (!window)
        return;
    mActive = window;
    CommandRouter& router = CommandRouter::shared();
    router.setResponder(CommandRouter::Slot::Window, window);
    router.setResponder(CommandRouter::Slot::Canvas, window->canvasArea().responder());
}

// Answers whether the window may close. With two windows open, closing one only asks
// closeDocument(); closing the remaining one counts as quitting and asks
// applicationShouldTerminate() first, where 1 goes ahead, 2 waits for disc labelling and other
// answers refuse.
bool CCDApplicationShell::windowWantsToClose(CCDMainWindowController* window)
{
    // requestQuit() has already decided and is closing the documents itself, so asking here would
    // repeat its questions and start a second quit.
    if (mQuitting)
        return true;
    // Counted before the document closes, since documentWillClose() takes entries out of the map.
    // Hidden windows count as well.
    const bool last = mWindows.size() == 1;
    if (last) {
        const int decision = controller().applicationShouldTerminate();
        if (decision == 2)
            qInfo().noquote() << "The application quits once the disc labelling has ended";
        // An answer of 2 keeps the window open for now; the termination reply handler later quits
        // through requestQuit().
        if (decision != 1)
            return false;
        // Closing the last window quits: the panels are kept as they are
        // now, unless the quit that closes this window kept them first.
        if (!controller().panelsKept())
            controller().keepPanelsForNextStart();
    }
    // A document that stays open ends any quit under way, so quitCancelled() is called whether or
    // not this was the last window.
    if (!controller().closeDocument(window->document())) {
        controller().quitCancelled();
        return false;
    }
    // An empty quitApplication is skipped, because calling an empty std::function throws.
    if (last && quitApplication)
        quitApplication();
    return true;
}

// The window is replaced rather than refreshed: the old one is released, the document reloads
// without a window, and a new one is built on the result. This happens after a failed revert too,
// so the document is not left without a window. The document pointer is fetched first because
// documentWillClose() detaches the window from it.
void CCDApplicationShell::revertDocument(CCDMainWindowController* window)
{
    CCDDocument* document = window->document();
    if (!document)
        return;
    documentWillClose(document);
    QString error;
    const bool reverted = document->revertDocumentToSaved(&error);
    makeWindowControllers(document, true);
    if (!reverted && !error.isEmpty())
        Prompter::shared().alert(tr("The document could not be reverted."), error, { tr("OK") });
}

// True means all documents have closed, and the caller then does the actual quitting. False covers
// both a refusal and a wait for disc labelling, which the termination reply handler takes up
// again.
bool CCDApplicationShell::requestQuit()
{
    const int decision = controller().applicationShouldTerminate();
    if (decision == 2)
        qInfo().noquote() << "The application quits once the disc labelling has ended";
    if (decision != 1)
        return false;
    // The panels are recorded before the documents close; if one of them then refuses,
    // quitCancelled() follows.
    controller().keepPanelsForNextStart();
    // The flag makes windowWantsToClose() agree at once. It is dropped whatever the outcome, so
    // windows left open by a cancelled quit ask again as usual.
    mQuitting = true;
    const bool closed = controller().closeAllDocuments();
    mQuitting = false;
    if (!closed)
        controller().quitCancelled();
    return closed;
}

bool CCDApplicationShell::takesCommand(const QString& id) const
{
    return appCommands().contains(id);
}

void CCDApplicationShell::performCommand(const QString& id, QObject* sender)
{
    // An id missing from the table would give the enum's first value, NewDocument, so callers must
    // check takesCommand() before coming here.
    switch (appCommands().value(id)) {
    case AppCommand::NewDocument:
        controller().makeUntitledDocument();
        break;
    case AppCommand::OpenDocument:
        controller().openDocument();
        break;
    case AppCommand::OpenRecent:
        // The file's path travels in the menu item's data, a map with the key "path"; a sender
        // that is not a QAction opens nothing.
        if (auto* item = qobject_cast<QAction*>(sender))
            controller().openDocumentWithContentsOfFile(item->data().toMap().value(QStringLiteral("path")).toString());
        break;
    case AppCommand::Terminate:
        if (requestQuit() && quitApplication)
            quitApplication();
        break;
    case AppCommand::RunWizard:
        controller().runWizard();
        break;
    case AppCommand::Preferences:
        CCDPreferencesWindow::shared().showWindow();
        break;
    case AppCommand::Inspector:
        PanelWindows::shared().togglePanel(CCDMainController::PanelHost::PropertiesWindow);
        break;
    case AppCommand::HomePage:
        CAEnvironment::gotoHomePage();
        break;
    case AppCommand::UsefulResources:
        CAEnvironment::gotoUsefulResources();
        break;
    case AppCommand::Quillane:
        // A sender without a "tag" property counts as tag 0, because an invalid variant converts
        // to 0. A null sender takes the other branch.
        if (sender && sender->property("tag").toInt() == 0)
            CAEnvironment::gotoQuillane();
        else
            CAEnvironment::gotoVexmor();
        break;
    case AppCommand::Feedback:
        CAEnvironment::sendFeedBack();
        break;
    case AppCommand::ValidateDocumentsView:
        for (const auto& entry : mWindows)
            entry.second->validateDocumentsView();
        break;
    case AppCommand::About: {
        CCDAboutController about;
        about.showPanel();
        break;
    }
    }
}

// The state is left as it arrives: the shell itself disables none of its commands.
void CCDApplicationShell::validateCommand(const QString&, CommandState&) const { }

// Installed on the application, this sees the events of all its objects, so the cheap type tests
// come first. It consumes nothing itself.
bool CCDApplicationShell::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride)
        CommandRouter::shared().validateActions();
    // Qt closes every window before the application quits, and the panels
    // with them: the panels' visibility is kept first, unless the quit
    // closed the documents itself and kept it then.
    if (event->type() == QEvent::Quit && watched == qApp && !controller().panelsKept())
        controller().keepPanelsForNextStart();
    return QObject::eventFilter(watched, event);
}
