// The inspector panel.
#include "canvas/CCDPropertiesController.h"

#include "canvas/CCDAlignmentSubView.h"
#include "canvas/CCDDocView.h"
#include "canvas/CCDDocumentSubView.h"
#include "canvas/CCDGeometrySubView.h"
#include "canvas/CCDGraphicSubView.h"
#include "canvas/CCDImageSubView.h"
#include "canvas/CCDTextSubView.h"
#include "canvas/CCNumberField.h"
#include "canvas/InspectorFunctions.h"
#include "canvas/InspectorImages.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/CommandRouter.h"
#include "platform/NotificationCenter.h"
#include "widgets/WindowFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QToolBar>
#include <QWindow>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

// Runs a floating panel that shows one of six panes at a time, each made on first demand and then
// kept. Tool bar clicks and outside senders reach setActiveSubView through a pane index; it alone
// swaps the pane in the layout, checks the matching item and stores the index. Window focus
// changes, selection notices and the panel's own Show event set a stale flag and queue one call to
// windowDidUpdate, which rebuilds the active pane if the panel is visible. The window and tool bar
// must exist before a pane is activated, since activation uses both.
const QString kSelectedSheetKey = QStringLiteral("FTPropertiesSelectedSheet");
const QString kPanelName = QStringLiteral("PropertiesPanel");
const QString kSelectionChanged = QStringLiteral("Change Selection Notification");

// A function-local static, so the pointer is null until sharedPropertiesController fills it.
// Asking for it makes nothing, which lets exists() look without building the panel.
CCDPropertiesController*& instance()
{
    static CCDPropertiesController* controller = nullptr;
    return controller;
}

bool isPaneIndex(int index)
{
    return index >= 0 && index < CCDPropertiesController::kPaneCount;
}

// What the panel knows of each pane before it is made, by index.
struct PaneKind {
    QString (*name)();
    QString (*identifier)();
    QString (*imageName)();
    CCDPropertiesSubView* (*make)();
};

// Collects a pane class's static functions and a factory into plain function pointers, so names
// and icons can be read without making a pane. The class must offer paneName, paneIdentifier and
// paneImageName as static functions and have a default constructor.
template <typename Pane> constexpr PaneKind paneKind()
{
    return { &Pane::paneName, &Pane::paneIdentifier, &Pane::paneImageName,
        []() -> CCDPropertiesSubView* { return new Pane; } };
}

// The order must follow PaneIndex: the position here is also the slot in mPanes and mItems, the
// item's tag and the stored number.
constexpr PaneKind kPaneKinds[CCDPropertiesController::kPaneCount] = {
    paneKind<CCDDocumentSubView>(),
    paneKind<CCDGeometrySubView>(),
    paneKind<CCDGraphicSubView>(),
    paneKind<CCDImageSubView>(),
    paneKind<CCDTextSubView>(),
    paneKind<CCDAlignmentSubView>(),
};

} // namespace

// The pointer is set only once the constructor has returned, so exists() is still false while the
// first pane is being built.
CCDPropertiesController& CCDPropertiesController::sharedPropertiesController()
{
    if (!instance())
        instance() = new CCDPropertiesController;
    return *instance();
}

bool CCDPropertiesController::exists()
{
    return instance() != nullptr;
}

// With nothing stored, nothing is written. A stored 9 becomes 0, while 3 is left as it is.
void CCDPropertiesController::validateStoredPane()
{
    const QVariant stored = UserDefaults::objectForKey(kSelectedSheetKey);
    if (stored.isValid() && !isPaneIndex(stored.toInt()))
        UserDefaults::setObject(kSelectedSheetKey, 0);
}

CCDPropertiesController::CCDPropertiesController()
{
    validateStoredPane();
    mSelectionObserver = NotificationCenter::defaultCenter().observe(
        kSelectionChanged, QVariant(), [this](const Notification&) { selectionChanged(); });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { mainWindowChanged(); });
    // The provider asks exists() first, so a query made during construction gets false instead of
    // reaching through a null pointer.
    CCDDocView::setColorActiveProvider(
        [] { return CCDPropertiesController::exists() && instance()->colorActive(); });
    buildWindow();
    const int stored = UserDefaults::hasStoredValue(kSelectedSheetKey) ? UserDefaults::integerForKey(kSelectedSheetKey) : 0;
    setActiveSubView(subView(isPaneIndex(stored) ? stored : 0));
}

// The observer's callback holds this object, so it is removed first. Deleting the window then
// takes the tool bar and the panes made so far with it, as they are its children.
CCDPropertiesController::~CCDPropertiesController()
{
    NotificationCenter::defaultCenter().remove(mSelectionObserver);
    delete mWindow;
}

void CCDPropertiesController::buildWindow()
{
    mWindow = new QWidget(nullptr, Qt::Tool);
    mWindow->setObjectName(kPanelName);
    mWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    mWindow->installEventFilter(this);
    mColumn = new QVBoxLayout(mWindow);
    mColumn->setContentsMargins(0, 0, 0, 0);
    mColumn->setSpacing(0);
    // The layout fixes the window to its size hint, so the panel follows the pane it holds and
    // can't be resized by hand.
    mColumn->setSizeConstraint(QLayout::SetFixedSize);

    buildToolBar();
    mColumn->addWidget(mToolBar);

    // Undo and Redo act on the document while the panel is key.
    for (const auto& [id, keys] : { std::pair { "undo:", QKeySequence::Undo }, std::pair { "redo:", QKeySequence::Redo } }) {
        auto* action = new QAction(mWindow);
        // Given a standard key, setShortcuts binds all of the platform's key sequences for that
        // command, not just the first.
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // Each handler captures its own copy of the command name, since the loop variable is gone
        // by the time the key is typed.
        const QString command = QString::fromLatin1(id);
        connect(action, &QAction::triggered, this, [command] { CommandRouter::shared().perform(command); });
        mWindow->addAction(action);
    }
    WindowFrame::keep(mWindow, kPanelName);
}

void CCDPropertiesController::buildToolBar()
{
    mToolBar = new QToolBar;
    mToolBar->setObjectName(QStringLiteral("Properties toolbar"));
    mToolBar->setMovable(false);
    mToolBar->setFloatable(false);
    mToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    mToolBar->setIconSize(QSize(24, 24));
    auto* group = new QActionGroup(mToolBar);
    // In an exclusive group a click on the checked item leaves it checked. It still triggers, and
    // setActiveSubView then returns early because that pane is already active.
    group->setExclusive(true);
    for (int index = 0; index < kPaneCount; ++index) {
        const PaneKind& pane = kPaneKinds[index];
        auto* item = new QAction(InspectorImages::icon(pane.imageName()), pane.name(), group);
        item->setObjectName(pane.identifier());
        item->setToolTip(pane.name());
        item->setCheckable(true);
        item->setProperty("tag", index);
        // The handler listens to triggered, which setChecked does not emit, so checking an item
        // from setActiveSubView can't start another switch.
        connect(item, &QAction::triggered, this, [this, item] { propertiesTabChange(item); });
        mToolBar->addAction(item);
        mItems[index] = item;
    }
}

// Runs once, when the pane is made, so it reaches the number fields that exist by the end of the
// pane's constructor. A field added later would not give the keyboard back on Return.
void CCDPropertiesController::connectReturnKeys(CCDPropertiesSubView* pane)
{
    for (QWidget* widget : allSubviews({ pane }))
        if (auto* field = qobject_cast<CCNumberField*>(widget))
            connect(field, &CCNumberField::returnCommitted, this, &CCDPropertiesController::fieldReturned);
}

QAction* CCDPropertiesController::toolBarItem(int index) const
{
    return isPaneIndex(index) ? mItems[index] : nullptr;
}

// Showing a hidden panel delivers its Show event at once, which marks it stale, so the direct
// update rebuilds the pane without waiting for the event loop. The queued update then finds the
// flag cleared and does nothing. If the panel was already visible, the pane is rebuilt only if it
// was stale.
void CCDPropertiesController::showWindow()
{
    mWindow->show();
    mWindow->raise();
    windowDidUpdate();
}

void CCDPropertiesController::performClose()
{
    mWindow->close();
}

bool CCDPropertiesController::isVisible() const
{
    return mWindow && mWindow->isVisible();
}

QString CCDPropertiesController::paneName(int index)
{
    return isPaneIndex(index) ? kPaneKinds[index].name() : QString();
}

// Expects a valid index whose slot is still empty; subView checks both.
CCDPropertiesSubView* CCDPropertiesController::makePane(int index)
{
    CCDPropertiesSubView* pane = kPaneKinds[index].make();
    pane->setParent(mWindow);
    // An explicit hide keeps the pane hidden when its parent window is shown; otherwise Qt would
    // show it along with the window.
    pane->hide();
    connectReturnKeys(pane);
    mPanes[index] = pane;
    return pane;
}

CCDPropertiesSubView* CCDPropertiesController::subView(int index)
{
    if (!isPaneIndex(index))
        return nullptr;
    return mPanes[index] ? mPanes[index] : makePane(index);
}

QList<CCDPropertiesSubView*> CCDPropertiesController::subViews()
{
    QList<CCDPropertiesSubView*> panes;
    for (int index = 0; index < kPaneCount; ++index)
        panes << subView(index);
    return panes;
}

bool CCDPropertiesController::isPaneMade(int index) const
{
    return isPaneIndex(index) && mPanes[index];
}

int CCDPropertiesController::activeSubViewTag() const
{
    if (!_activeSubView)
        return -1;
    const auto found = std::find(mPanes.begin(), mPanes.end(), _activeSubView);
    return found == mPanes.end() ? -1 : int(found - mPanes.begin());
}

// Takes only a pane held in mPanes, so activeSubViewTag below can't be -1 when it indexes mItems.
// The rebuild here is not counted in mRebuilds and leaves the stale flag as it was.
void CCDPropertiesController::setActiveSubView(CCDPropertiesSubView* pane)
{
    if (!pane || pane == _activeSubView || std::find(mPanes.begin(), mPanes.end(), pane) == mPanes.end())
        return;
    const QPoint topLeft = mWindow->pos();
    // The pane is filled while still hidden, so it never appears with the values of an earlier
    // selection.
    pane->updateWithView(mainDocView());
    if (_activeSubView) {
        _activeSubView->hide();
        // Removing the pane from the layout does not delete it. It stays a child of the window,
        // ready for the next switch.
        mColumn->removeWidget(_activeSubView);
    }
    _activeSubView = pane;
    mColumn->addWidget(pane);
    pane->show();
    // The layout is activated first so that adjustSize measures the new pane; the move then puts
    // the top-left corner back where it was before the swap.
    mColumn->activate();
    mWindow->adjustSize();
    mWindow->move(topLeft);
    const int index = activeSubViewTag();
    mItems[index]->setChecked(true);
    mWindow->setWindowTitle(pane->displayName());
    if (mWindow->isActiveWindow())
        pane->setFocus();
    UserDefaults::setObject(kSelectedSheetKey, index);
}

void CCDPropertiesController::propertiesTabChange(QObject* sender)
{
    const QVariant tag = sender ? sender->property("tag") : QVariant();
    if (tag.isValid())
        propertiesTabChange(tag.toInt());
}

// An index out of range keeps the pane and checks its item again, so the tool bar goes on matching
// what is shown.
void CCDPropertiesController::propertiesTabChange(int tag)
{
    if (isPaneIndex(tag))
        setActiveSubView(subView(tag));
    else if (_activeSubView)
        mItems[activeSubViewTag()]->setChecked(true);
}

bool CCDPropertiesController::colorActive() const
{
    return isVisible() && _activeSubView && _activeSubView->colorActive();
}

bool CCDPropertiesController::notGradientColorActive() const
{
    return isVisible() && _activeSubView && _activeSubView->notGradientColorActive();
}

bool CCDPropertiesController::shadowColorActive() const
{
    return activeSubViewTag() == GraphicPane && colorActive();
}

bool CCDPropertiesController::textColorActive() const
{
    return activeSubViewTag() == TextPane && colorActive();
}

// Runs on each change of the application's focus window, including when the panel itself gains or
// loses focus.
void CCDPropertiesController::mainWindowChanged()
{
    _bNeedsUpdate = true;
    scheduleUpdate();
}

void CCDPropertiesController::selectionChanged()
{
    _bNeedsUpdate = true;
    scheduleUpdate();
}

// Joins a burst of changes into one update: three selection notices handled before control returns
// to the event loop queue a single call.
void CCDPropertiesController::scheduleUpdate()
{
    if (mUpdateQueued)
        return;
    mUpdateQueued = true;
    QMetaObject::invokeMethod(this, &CCDPropertiesController::windowDidUpdate, Qt::QueuedConnection);
}

void CCDPropertiesController::windowDidUpdate()
{
    // Cleared before the early return, so a change that comes while the panel is hidden can queue
    // again later. The stale flag itself survives until a rebuild happens.
    mUpdateQueued = false;
    if (!_bNeedsUpdate || !isVisible() || !_activeSubView)
        return;
    _activeSubView->updateWithView(mainDocView());
    ++mRebuilds;
    // Cleared after the rebuild, so a stale mark set while the pane updates itself does not lead
    // to another round.
    _bNeedsUpdate = false;
}

void CCDPropertiesController::fieldReturned()
{
    CCDDocView* canvas = mainDocView();
    if (!canvas)
        return;
    QWidget* document = canvas->window();
    document->raise();
    document->activateWindow();
}

// Only marks the panel stale; the event is passed on, so the window still handles its own showing.
bool CCDPropertiesController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mWindow && event->type() == QEvent::Show) {
        _bNeedsUpdate = true;
        scheduleUpdate();
    }
    return QObject::eventFilter(watched, event);
}
