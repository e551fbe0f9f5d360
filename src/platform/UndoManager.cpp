// The undo stack of one document.
#include "platform/UndoManager.h"

#include "platform/Localization.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

UndoManager::UndoManager() : mAlive(std::make_shared<bool>(true)) {}

UndoManager::~UndoManager()
{
    *mAlive = false;
}

// Adds the inverse to the open step. While a step is undone or redone no automatic group is
// opened, because runStep has already opened the step that collects these records.
void UndoManager::registerUndo(Action inverse)
{
    if (!inverse || !isUndoRegistrationEnabled())
        return;
    if (mGroupingLevel == 0 && mMode == Mode::Normal) {
        beginUndoGrouping();
        mAutoGroup = true;
        scheduleEventClose();
    }
    if (!mHasOpen) {
        mOpen = Step {};
        mHasOpen = true;
    }
    mOpen.actions.push_back(std::move(inverse));
}

void UndoManager::beginUndoGrouping()
{
    // Only the outermost group starts a step. During undo or redo a step is already open and is
    // kept, so a group opened by an action does not lose the records made before it.
    if (mGroupingLevel++ == 0 && !mHasOpen) {
        mOpen = Step {};
        mHasOpen = true;
    }
}

void UndoManager::endUndoGrouping()
{
    // The level may have been reset to 0 by undo, redo or removeAllActions while a group was open;
    // its late end is then ignored.
    if (mGroupingLevel == 0)
        return;
    if (--mGroupingLevel == 0)
        closeOpenStep();
}

// Puts the open step on the undo stack, however deep the groups are. An empty step is dropped
// without touching the redo steps.
void UndoManager::closeOpenStep()
{
    mAutoGroup = false;
    mGroupingLevel = 0;
    if (!mHasOpen)
        return;
    Step step = std::move(mOpen);
    mOpen = Step {};
    mHasOpen = false;
    if (step.actions.empty() || mMode != Mode::Normal)
        return;
    step.token = mNextToken++;
    mUndo.push_back(std::move(step));
    mRedo.clear();
    // The oldest steps are at the front: with a limit of 3 and 4 steps, the first one is erased.
    if (mLevels > 0 && int(mUndo.size()) > mLevels)
        mUndo.erase(mUndo.begin(), mUndo.begin() + (int(mUndo.size()) - mLevels));
    notify();
}

void UndoManager::scheduleEventClose()
{
    // Without an application there is no event loop to wait for, so the step stays open until
    // something else closes it.
    if (!QCoreApplication::instance())
        return;
    std::weak_ptr<bool> alive = mAlive;
    QTimer::singleShot(0, QCoreApplication::instance(), [this, alive] {
        auto flag = alive.lock();
        if (!flag || !*flag || !mAutoGroup)
            return;
        // A group opened inside the event's step is still running (a
        // nested event loop): look again at the next turn.
        if (mGroupingLevel > 1)
            scheduleEventClose();
        else
            closePendingEventStep();
    });
}

void UndoManager::closePendingEventStep()
{
    if (mAutoGroup && mGroupingLevel == 1) {
        mAutoGroup = false;
        endUndoGrouping();
    }
}

void UndoManager::setActionName(const QString& key)
{
    if (mHasOpen)
        mOpen.name = key;
    else if (!mUndo.empty())
        mUndo.back().name = key;
}

void UndoManager::disableUndoRegistration()
{
    ++mDisableCount;
}

void UndoManager::enableUndoRegistration()
{
    if (mDisableCount > 0)
        --mDisableCount;
}

bool UndoManager::canUndo() const
{
    // An open step with records counts, because undo closes it first and then takes it. The same
    // records rule out redo, since closing their step clears the redo stack.
    return !mUndo.empty() || (mHasOpen && !mOpen.actions.empty());
}

bool UndoManager::canRedo() const
{
    return !mRedo.empty() && !(mHasOpen && !mOpen.actions.empty());
}

// Takes the top step of the given stack, which must not be empty, and runs it while mMode steers
// the new records into mOpen.
void UndoManager::runStep(std::vector<Step>& from, Mode mode)
{
    Step step = std::move(from.back());
    from.pop_back();
    // The records the actions make become the opposite step.
    mMode = mode;
    mOpen = Step {};
    mHasOpen = true;
    // The last change is reversed first, so each inverse finds the state it was recorded in.
    for (auto it = step.actions.rbegin(); it != step.actions.rend(); ++it)
        (*it)();
    Step opposite = std::move(mOpen);
    mOpen = Step {};
    mHasOpen = false;
    mMode = Mode::Normal;
    opposite.name = step.name;
    // The token travels with the step. With steps 1 and 2 done, undo brings stateToken to 1 and
    // redo brings it back to 2, so a document saved at 2 matches again.
    opposite.token = step.token;
    if (!opposite.actions.empty())
        (mode == Mode::Undoing ? mRedo : mUndo).push_back(std::move(opposite));
    notify();
}

void UndoManager::undo()
{
    closeOpenStep();
    if (mUndo.empty() || mMode != Mode::Normal)
        return;
    runStep(mUndo, Mode::Undoing);
}

void UndoManager::redo()
{
    closeOpenStep();
    if (mRedo.empty() || mMode != Mode::Normal)
        return;
    runStep(mRedo, Mode::Redoing);
}

QString UndoManager::undoActionName() const
{
    if (mHasOpen && !mOpen.actions.empty())
        return mOpen.name;
    return mUndo.empty() ? QString() : mUndo.back().name;
}

int UndoManager::undoActionCount() const
{
    if (mHasOpen && !mOpen.actions.empty())
        return int(mOpen.actions.size());
    return mUndo.empty() ? 0 : int(mUndo.back().actions.size());
}

QString UndoManager::redoActionName() const
{
    return mRedo.empty() ? QString() : mRedo.back().name;
}

QString UndoManager::undoMenuItemTitle() const
{
    const QString name = undoActionName();
    const QString undo = QCoreApplication::translate("UndoManager", "Undo");
    return name.isEmpty() ? undo : undo + QLatin1Char(' ') + Localization::text(name);
}

QString UndoManager::redoMenuItemTitle() const
{
    const QString name = redoActionName();
    const QString redo = QCoreApplication::translate("UndoManager", "Redo");
    return name.isEmpty() ? redo : redo + QLatin1Char(' ') + Localization::text(name);
}

// mNextToken keeps counting, so later steps never reuse the token of a dropped one.
void UndoManager::removeAllActions()
{
    mUndo.clear();
    mRedo.clear();
    mOpen = Step {};
    mHasOpen = false;
    mGroupingLevel = 0;
    mAutoGroup = false;
    notify();
}

void UndoManager::setLevelsOfUndo(int levels)
{
    // Nothing is trimmed here; the limit takes effect when the next step closes.
    mLevels = levels < 0 ? 0 : levels;
}

uint64_t UndoManager::stateToken() const
{
    if (mHasOpen && !mOpen.actions.empty() && mMode == Mode::Normal)
        return ~uint64_t(0) - mNextToken; // an unfinished step: never a saved state
    return mUndo.empty() ? 0 : mUndo.back().token;
}

void UndoManager::notify()
{
    if (mObserver)
        mObserver();
}
