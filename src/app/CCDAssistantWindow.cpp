/*
 * Runs the assistant as a modal dialog over a stack of two pages, design and import. runModal goes
 * back to the design page and blocks in exec; the buttons, the recents menu, Escape and closing
 * end the run through stopModalWithCode, whose number runModal returns. The page in front is the
 * one record of the current step. ftDocumentController reads it to decide whether imported data
 * goes into the project, so it has to be called before another run resets the page.
 * windowDidUpdate brings the buttons in line after a change of step or design.
 */
#include "app/CCDAssistantWindow.h"

#include "app/CCDAssistantDesignView.h"
#include "app/CCDAssistantImportConroller.h"
#include "document/CCDAssistantDesignConroller.h"
#include "document/CCDMainController.h"
#include "import/DataHolderFill.h"
#include "import/ui/CCDImportDialogController.h"
#include "kernel/foundation/BundleResources.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "platform/Localization.h"
#include "widgets/CCDPagesRadioMode.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Page numbers in the stack; they follow the order in which the constructor adds the two pages.
// showStep counts from 1 instead, so page 0 is step 1.
constexpr int kDesignTab = 0;
constexpr int kImportTab = 1;
constexpr int kRecentIconSide = 16;

QString text(const char* key)
{
    return Localization::text(key);
}

// Step 2 loads wizard_2.png from the images folder. Without the file the pixmap is null and the
// picture label stays blank.
QPixmap stepImage(int step)
{
    const QString path
        = BundleResources::pathForResource(QStringLiteral("wizard_%1").arg(step), QStringLiteral("png"), QStringLiteral("images"));
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

} // namespace

CCDAssistantWindow::CCDAssistantWindow(const QString& plugInsFolder, QWidget* parent)
    : QDialog(parent)
    , mImportController(std::make_unique<CCDAssistantImportConroller>())
{
    setObjectName(QStringLiteral("wizard"));
    setWindowTitle(text("New Document Assistant"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);

    auto* banner = new QHBoxLayout;
    mAssistantStepImageView = new QLabel(this);
    mAssistantStepImageView->setObjectName(QStringLiteral("assistantStepImageView"));
    banner->addWidget(mAssistantStepImageView);
    mStepTitle = new QLabel(this);
    mStepTitle->setObjectName(QStringLiteral("stepTitle"));
    QFont titleFont = mStepTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    mStepTitle->setFont(titleFont);
    banner->addWidget(mStepTitle);
    banner->addStretch(1);
    layout->addLayout(banner);

    mTabView = new QStackedWidget(this);
    mTabView->setObjectName(QStringLiteral("tabView"));
    mDesignView = new CCDAssistantDesignView(plugInsFolder, mTabView);
    mTabView->addWidget(mDesignView);
    mTabView->addWidget(mImportController->containerView());
    layout->addWidget(mTabView, 1);

    auto* buttons = new QHBoxLayout;
    mOpenButton = new QPushButton(text("Open…"), this);
    mOpenButton->setObjectName(QStringLiteral("open:"));
    mRecentsPopUpButton = new QToolButton(this);
    mRecentsPopUpButton->setObjectName(QStringLiteral("recentsPopUp:"));
    mRecentsPopUpButton->setText(text("Open Recent"));
    mRecentsPopUpButton->setPopupMode(QToolButton::InstantPopup);
    mRecentsPopUpButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    mRecentsMenu = new QMenu(mRecentsPopUpButton);
    mRecentsPopUpButton->setMenu(mRecentsMenu);
    mNewButton = new QPushButton(text("New Blank"), this);
    mNewButton->setObjectName(QStringLiteral("newBlank:"));
    mCancelButton = new QPushButton(text("Cancel"), this);
    mCancelButton->setObjectName(QStringLiteral("cancel:"));
    mPrevButton = new QPushButton(this);
    mPrevButton->setObjectName(QStringLiteral("prevButton"));
    mNextButton = new QPushButton(this);
    mNextButton->setObjectName(QStringLiteral("nextButton"));
    mNextButton->setDefault(true);
    // Push buttons in a dialog are auto-default, so one with the focus would take the Return key.
    // Turning that off here leaves Return with the Next button.
    for (QPushButton* button : { mOpenButton, mNewButton, mCancelButton, mPrevButton })
        button->setAutoDefault(false);
    buttons->addWidget(mOpenButton);
    buttons->addWidget(mRecentsPopUpButton);
    buttons->addWidget(mNewButton);
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mPrevButton);
    buttons->addWidget(mNextButton);
    layout->addLayout(buttons);

    connect(mOpenButton, &QPushButton::clicked, this, &CCDAssistantWindow::open);
    connect(mNewButton, &QPushButton::clicked, this, &CCDAssistantWindow::newBlank);
    connect(mCancelButton, &QPushButton::clicked, this, &CCDAssistantWindow::cancel);
    // The lambdas read the action at the moment of the click, because windowDidUpdate can give
    // either button another one later.
    connect(mNextButton, &QPushButton::clicked, this, [this] { perform(mNextAction); });
    connect(mPrevButton, &QPushButton::clicked, this, [this] { perform(mPrevAction); });
    connect(mRecentsMenu, &QMenu::triggered, this, &CCDAssistantWindow::recentsPopUp);
    connect(mDesignView, &CCDAssistantDesignView::designStateChanged, this, &CCDAssistantWindow::windowDidUpdate);

    // A stored size is raised to the minimum size hint in both directions, so a small one cannot
    // cut off the contents.
    const std::optional<QSize> stored = CCDAssistantDesignConroller::storedDialogSize();
    resize(stored ? stored->expandedTo(minimumSizeHint()) : QSize(kDefaultWidth, kDefaultHeight));
    // Comes after the connections and the recents menu, so that a design change signalled from
    // here on finds windowDidUpdate with all it uses in place.
    mDesignView->awakeFromNib();
    showStep(1);
}

// Defined here, where the import controller's type is complete, as its unique_ptr needs. Members
// are destroyed before the base class deletes the child widgets, so the controller removes its
// container from the stack while the stack still exists.
CCDAssistantWindow::~CCDAssistantWindow() = default;

// ---- A run ----

int CCDAssistantWindow::runModal(const QString& designElementID, const QString& category)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    selectTab(kDesignTab);
    mNextButton->setText(text("Next"));
    mPrevButton->setText(text("Finish"));
    mNewButton->setText(text("New Blank"));
    showStep(1);
    CCDAssistantDesignConroller& design = mDesignView->design();
    if (!designElementID.isEmpty()) {
        // The ID "12" selects document type 4 and other IDs the disc label. A negative index, for
        // a type that has no design element, becomes 0, the first one.
        const int type = designElementID == QLatin1String("12") ? 4 : CCDAssistantDesignConroller::kDiscLabelType;
        design.setDesignElementWithIndex(std::max(0, design.designIndexForDocumentType(type)));
    }
    if (!category.isEmpty())
        design.setCategoryName(category);
    // Every run lists the recent documents as they are now.
    mIsFilled = false;
    windowDidUpdate();
    // Set before exec, which handles events until the run ends; without it stopModalWithCode would
    // ignore the buttons.
    mRunning = true;
    const int code = exec();
    mRunning = false;
    return code;
}

void CCDAssistantWindow::stopModalWithCode(int code)
{
    // Outside a run the call does nothing, so closing or cancelling an idle window leaves no
    // result code behind.
    if (mRunning)
        done(code);
}

std::unique_ptr<CFTCDDocumentController> CCDAssistantWindow::ftDocumentController()
{
    std::unique_ptr<CFTCDDocumentController> project = mDesignView->design().createFTDocumentController();
    // The page still shows where the user finished. A project finished in the design step gets no
    // imported data, even if a sheet was filled earlier in the run.
    if (project && isImportStep()) {
        DataHolderFill::fillDocumentControllerWithData(project.get(), mImportController->importedData());
        DataHolderFill::fillDocumentControllerWithImages(project.get(), mImportController->importedImages());
    }
    return project;
}

bool CCDAssistantWindow::takesCommand(const QString& id) const
{
    return id == CCDPagesRadioMode::changeCommand;
}

void CCDAssistantWindow::performCommand(const QString& id, QObject* sender)
{
    if (id == CCDPagesRadioMode::changeCommand)
        mDesignView->changeDesignElement(sender);
}

QObject* CCDAssistantWindow::mediaController() const
{
    return isImportStep() ? mImportController->mediaController() : nullptr;
}

bool CCDAssistantWindow::isImportStep() const
{
    return mTabView->currentIndex() == kImportTab;
}

// ---- Buttons ----

void CCDAssistantWindow::open()
{
    stopModalWithCode(1);
}

void CCDAssistantWindow::newBlank()
{
    stopModalWithCode(2);
}

void CCDAssistantWindow::cancel()
{
    stopModalWithCode(-1);
}

// QDialog's own reject would end the run with 0, which here means Finish. Going through cancel
// turns Escape into -1.
void CCDAssistantWindow::reject()
{
    cancel();
}

void CCDAssistantWindow::closeEvent(QCloseEvent* event)
{
    cancel();
    event->accept();
}

void CCDAssistantWindow::perform(StepAction action)
{
    if (action == StepAction::Next)
        next();
    else
        prev();
}

void CCDAssistantWindow::next()
{
    if (isImportStep()) {
        stopModalWithCode(0);
        return;
    }
    // Switching the page also loads the import sheet for the chosen template's category. The
    // button texts are set here because windowDidUpdate leaves them alone in the import step.
    selectTab(kImportTab);
    mNextButton->setText(text("Finish"));
    mPrevButton->setText(text("Prev"));
    showStep(2);
    windowDidUpdate();
}

void CCDAssistantWindow::prev()
{
    // In the design step this button reads "Finish", so going back from there ends the run with 0.
    if (!isImportStep()) {
        stopModalWithCode(0);
        return;
    }
    mNextButton->setText(text("Next"));
    mPrevButton->setText(text("Finish"));
    selectTab(kDesignTab);
    showStep(1);
    windowDidUpdate();
}

void CCDAssistantWindow::selectTab(int index)
{
    // Asking for the page already in front does nothing: the import sheet is not set up again and
    // the design is not reloaded.
    if (mTabView->currentIndex() == index)
        return;
    mTabView->setCurrentIndex(index);
    CCDAssistantDesignConroller& design = mDesignView->design();
    if (index == kImportTab)
        mImportController->setupImportDialog(design.getTemplateCategory());
    else
        design.reloadDesign();
}

void CCDAssistantWindow::showStep(int step)
{
    mAssistantStepImageView->setPixmap(stepImage(step));
    mStepTitle->setText(step == 1 ? text("Choose a design") : text("Import data for the design"));
}

void CCDAssistantWindow::recentsPopUp(QAction* item)
{
    if (!item)
        return;
    // Recent documents carry no tag, so the missing property reads as 0 and they fall through to
    // the path below.
    if (item->property("tag").toInt() == kFileItemTag) {
        stopModalWithCode(1);
        return;
    }
    // The path is stored before the run ends, so that it is in place when runModal returns 3.
    CCDAssistantController::sharedAssistantController().setSelectedDocumentPath(item->data().toString());
    stopModalWithCode(3);
}

void CCDAssistantWindow::fillRecentsMenu()
{
    // windowDidUpdate calls this at each change, but the list is built once per run; runModal
    // clears the flag.
    if (mIsFilled)
        return;
    mRecentsMenu->clear();
    const QFileIconProvider icons;
    for (const QString& path : CCDMainController::sharedController().recentDocuments()) {
        const QFileInfo info(path);
        // Only the last extension is dropped: "party.v2.doc" is listed as "party.v2". The full
        // path goes into the item's data and tooltip.
        QAction* item = mRecentsMenu->addAction(info.completeBaseName());
        item->setData(path);
        item->setToolTip(path);
        item->setIcon(icons.icon(info).pixmap(kRecentIconSide, kRecentIconSide));
    }
    mRecentsMenu->addSeparator();
    QAction* file = mRecentsMenu->addAction(text("File..."));
    file->setProperty("tag", kFileItemTag);
    mIsFilled = true;
}

void CCDAssistantWindow::windowDidUpdate()
{
    mNewButton->setText(text("New Blank"));
    fillRecentsMenu();
    const CCDAssistantDesignConroller& design = mDesignView->design();
    const bool designStep = !isImportStep();
    // Without a selected design neither step button can be used. Their actions, texts and
    // visibility stay as they were until one is selected.
    if (!design.isDesignSelect()) {
        mNextButton->setEnabled(false);
        mPrevButton->setEnabled(false);
    } else {
        mNextButton->setEnabled(true);
        mPrevButton->setEnabled(true);
        if (!design.showNextButton()) {
            // One button remains: "Finish".
            mNextAction = StepAction::Prev;
            // The Next button is the one kept because it is the dialog's default button. With the
            // Prev action it runs prev, which ends the run with 0 in the design step.
            mNextButton->show();
            mPrevAction = StepAction::Prev;
            mPrevButton->hide();
            if (designStep) {
                mNextButton->setText(text("Finish"));
                mPrevButton->setText(text("Finish"));
            }
        } else {
            mNextAction = StepAction::Next;
            mPrevAction = StepAction::Prev;
            mNextButton->show();
            mPrevButton->show();
            // In the import step the texts set by next ("Finish" and "Prev") are left standing.
            if (designStep) {
                mNextButton->setText(text("Next"));
                mPrevButton->setText(text("Finish"));
            }
        }
    }
}

void CCDAssistantWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Sizes set while the window is hidden, such as the constructor's, are not stored.
    if (!isVisible())
        return;
    CCDAssistantDesignConroller::saveDialogPosition(size());
}
