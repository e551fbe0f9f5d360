#pragma once

#include <memory>

class UndoManager;

// One undo step around the handling of one user event or command: every
// record made while the scope lives falls into one group of the manager,
// whatever runs meanwhile (a dialog's event loop included). A step the
// event or command left without records is dropped, and with it any name
// it was given, so the step below keeps its own. Opening a scope first
// closes a step that earlier records opened on their own, so two events
// never share a step. Scopes nest; only the outermost makes the step. A
// null manager, or one that goes away while the scope lives, is harmless.
class UndoScope {
public:
    explicit UndoScope(UndoManager* manager);
    ~UndoScope();
    UndoScope(const UndoScope&) = delete;
    UndoScope& operator=(const UndoScope&) = delete;

private:
    UndoManager* mManager;
    std::weak_ptr<void> mAlive;
};
