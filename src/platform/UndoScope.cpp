// The undo step of one user event or command.
#include "platform/UndoScope.h"

#include "platform/UndoManager.h"

UndoScope::UndoScope(UndoManager* manager)
    : mManager(manager)
{
    if (!mManager)
        return;
    mAlive = mManager->lifetimeToken();
    if (mManager->groupingLevel() == 1)
        mManager->closePendingEventStep();
    mManager->beginUndoGrouping();
}

UndoScope::~UndoScope()
{
    if (mManager && !mAlive.expired())
        mManager->endUndoGrouping();
}
