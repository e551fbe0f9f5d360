// The new-document assistant's window: the step picture, the two steps
// (design, then import for templates made for music, photos or files), and
// the buttons that end a run: Open…, the recents pop-up, New Blank, Cancel
// and the step buttons ("Next" / "Finish", "Finish" / "Prev"). It is the
// window of the shared assistant controller (installed by the shell), made
// on the first run and kept, with its choices, for the run of the program.
// In the command chain it takes "changeDesignElement:" from its page strip,
// so the strip switches the template's elements, never a document's.
#pragma once

#include "document/CCDAssistantController.h"
#include "platform/CommandResponder.h"

#include <QDialog>

#include <memory>

class CCDAssistantDesignView;
class CCDAssistantImportConroller;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;

class CCDAssistantWindow : public QDialog, public CCDAssistantController::Window, public CommandResponder {
    Q_OBJECT
public:
    // The recents pop-up's "File..." item.
    static constexpr int kFileItemTag = 100;
    // The size at first, in points.
    static constexpr int kDefaultWidth = 860;
    static constexpr int kDefaultHeight = 580;

    // The window, its cover-flow plug-in (when there is one) taken from
    // the plug-in folder.
    explicit CCDAssistantWindow(const QString& plugInsFolder, QWidget* parent = nullptr);
    ~CCDAssistantWindow() override;

    // ---- CCDAssistantController::Window ----
    int runModal(const QString& designElementID, const QString& category) override;
    void stopModalWithCode(int code) override;
    std::unique_ptr<CFTCDDocumentController> ftDocumentController() override;
    QObject* mediaController() const override;

    // ---- CommandResponder: "changeDesignElement:" ----
    bool takesCommand(const QString& id) const override;
    void performCommand(const QString& id, QObject* sender) override;

    // ---- The buttons' actions ----
    void open(); // 1
    void newBlank(); // 2
    void cancel(); // -1
    // In the design step: on to the import step; in the import step: 0.
    void next();
    // In the import step: back to the design step; in the design step: 0.
    void prev();
    // "File..." ends the run with 1, a recent document with 3.
    void recentsPopUp(QAction* item);
    // Rebuilds the recents pop-up: the recent documents (newest first, each
    // by its name without extension, with its icon), a separator, "File...".
    void fillRecentsMenu();
    // The buttons follow the step and the selected template.
    void windowDidUpdate();

    // ---- What the tests and the script side look at ----
    CCDAssistantDesignView* designView() const { return mDesignView; }
    CCDAssistantImportConroller* importController() const { return mImportController.get(); }
    QStackedWidget* tabView() const { return mTabView; }
    bool isImportStep() const;
    QPushButton* nextButton() const { return mNextButton; }
    QPushButton* prevButton() const { return mPrevButton; }
    QPushButton* newButton() const { return mNewButton; }
    QPushButton* openButton() const { return mOpenButton; }
    QPushButton* cancelButton() const { return mCancelButton; }
    QToolButton* recentsPopUpButton() const { return mRecentsPopUpButton; }
    QMenu* recentsMenu() const { return mRecentsMenu; }
    QLabel* assistantStepImageView() const { return mAssistantStepImageView; }

    // Closing the window and Escape end the run with -1.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What a step button does when clicked.
    enum class StepAction { Next, Prev };
    void perform(StepAction action);
    void selectTab(int index);
    void showStep(int step);

    QLabel* mAssistantStepImageView = nullptr;
    QLabel* mStepTitle = nullptr;
    QStackedWidget* mTabView = nullptr;
    CCDAssistantDesignView* mDesignView = nullptr;
    std::unique_ptr<CCDAssistantImportConroller> mImportController;
    QPushButton* mOpenButton = nullptr;
    QToolButton* mRecentsPopUpButton = nullptr;
    QMenu* mRecentsMenu = nullptr;
    QPushButton* mNewButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QPushButton* mPrevButton = nullptr;
    QPushButton* mNextButton = nullptr;
    StepAction mNextAction = StepAction::Next;
    StepAction mPrevAction = StepAction::Prev;
    bool mIsFilled = false;
    bool mRunning = false;
};
