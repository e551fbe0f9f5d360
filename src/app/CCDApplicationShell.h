// The shell of the running program: a document window per open document
// (the document controller's window host), the floating panels, the
// application's own commands (new, open, quit, Preferences, the web pages,
// the refresh after the Preferences), the command chain kept on the active
// window, and quitting when the last window closes, through the quit
// decision.
#pragma once

#include "app/CCDMainWindowController.h"
#include "document/CCDMainController.h"
#include "platform/CommandResponder.h"

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class AppleScriptAdditional;
class CCDAssistantWindow;
class LabelflashControllerDevice;
class LabelflashProgressWindow;
class LightScribeControllerDevice;
class LightScribeDiagnosticWindow;
class LightScribeProgressWindow;

class CCDApplicationShell : public QObject, public CommandResponder, public CCDMainController::WindowHost {
    Q_OBJECT
public:
    // The name of the program's icon and desktop entry
    // ("com.quorvanesys.Tessaline").
    static const QString applicationIconName;

    // The program's icon, read when it is first shown or measured: the PNG
    // renditions of its SVG file (IconRenditions), so that no window's
    // first showing loads the SVG library or draws the file at each size
    // the window system asks for.
    static QIcon applicationIcon();

    // Installs itself: window host, panel host, application responder,
    // focus adapter and the undo manager of the active window's document.
    CCDApplicationShell();
    ~CCDApplicationShell() override;

    // The window of the document, or null.
    CCDMainWindowController* windowForDocument(const CCDDocument* document) const;
    // The active document window (the last one activated).
    CCDMainWindowController* activeWindow() const { return mActive; }
    // Asks the quit decision and to save changes; true when the program may
    // end now (every document closed).
    bool requestQuit();
    // Closing a window: the last one first asks the quit decision; then the
    // document closes (asking to save changes). False keeps it open.
    bool windowWantsToClose(CCDMainWindowController* window);
    // Reverts the window's document: its window goes before the project is
    // replaced and a new one comes up over the saved version.
    void revertDocument(CCDMainWindowController* window);
    // Ends the program once the last window has closed (tests count it
    // instead).
    std::function<void()> quitApplication;
    // The application's script commands (its object on the session bus).
    AppleScriptAdditional& scriptCommands() const { return *mScriptCommands; }

    // ---- WindowHost ----
    void makeWindowControllers(CCDDocument* document, bool display) override;
    void documentWillClose(CCDDocument* document) override;
    void updateDocView(CCDDocument* document) override;
    // After the active document window's first paint.
    void afterFirstWindowDrawn(std::function<void()> work) override;
    void initImportSources(CCDDocument* document, QObject* sheet) override;

    // The new-document assistant's window, once a run has made it.
    CCDAssistantWindow* assistantWindow() const { return mAssistant.get(); }

    // ---- Commands ----
    bool takesCommand(const QString& id) const override;
    void performCommand(const QString& id, QObject* sender) override;
    void validateCommand(const QString& id, CommandState& state) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activate(CCDMainWindowController* window);

    std::map<const CCDDocument*, CCDMainWindowController*> mWindows;
    QPointer<CCDMainWindowController> mActive;
    bool mQuitting = false;
    // The Labelflash drives as the print sheet sees them, and the burn's
    // progress window, both over the shared Labelflash controller.
    std::unique_ptr<LabelflashControllerDevice> mLabelflashDevice;
    std::unique_ptr<LabelflashProgressWindow> mLabelflashProgress;
    std::unique_ptr<CCDAssistantWindow> mAssistant;
    // Once the LightScribe host library is loaded: its drives as the print
    // sheet sees them, the burn's progress window and the diagnostic window.
    std::unique_ptr<LightScribeControllerDevice> mLightScribeDevice;
    std::unique_ptr<LightScribeProgressWindow> mLightScribeProgress;
    std::unique_ptr<LightScribeDiagnosticWindow> mLightScribeDiagnostic;
    std::unique_ptr<AppleScriptAdditional> mScriptCommands;
};
