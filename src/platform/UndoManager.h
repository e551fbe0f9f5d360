#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The undo stack of one document. A change records its inverse with
// registerUndo before it happens; everything recorded between
// beginUndoGrouping and the matching endUndoGrouping is one step (groups may
// nest; only the outermost makes a step). A record made with no group open
// opens one that closes when control returns to the event loop, so every
// record made while one user event is handled forms one step. Event handlers
// and commands open an UndoScope instead: its step neither waits for the
// event loop nor is split by a nested one (a dialog run inside a command).
//
// Records made while a step is undone form its redo step, records made while
// redoing form a new undo step; a new change drops the redo steps. The state
// token tells the document whether it is at the state it last saved: every
// step has a token of its own, and the token is that of the step on top of
// the undo stack (0 at the bottom). Main thread only.
class UndoManager {
public:
    using Action = std::function<void()>;

    UndoManager();
    ~UndoManager();
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    // Ignored while registration is disabled.
    void registerUndo(Action inverse);
    void beginUndoGrouping();
    void endUndoGrouping();
    int groupingLevel() const { return mGroupingLevel; }
    // Names the open step (or, with none open, the step on top of the undo
    // stack); the key is a key of the program's strings. Inside a group the
    // name holds also when given before the first record; a group that
    // closes without records is dropped, name and all.
    void setActionName(const QString& key);
    // Closes a step that records opened on their own and that still waits
    // for the event loop: a new event begins a new step.
    void closePendingEventStep();
    // Expires when the manager goes, so a holder can tell it is gone.
    std::weak_ptr<void> lifetimeToken() const { return mAlive; }

    // Registration is off while the count of disables is above 0.
    void disableUndoRegistration();
    void enableUndoRegistration();
    bool isUndoRegistrationEnabled() const { return mDisableCount == 0; }

    bool canUndo() const;
    bool canRedo() const;
    // Closes an open step first; nothing when there is nothing to undo.
    void undo();
    void redo();
    bool isUndoing() const { return mMode == Mode::Undoing; }
    bool isRedoing() const { return mMode == Mode::Redoing; }
    // The keys of the steps that undo and redo would take; empty when none.
    QString undoActionName() const;
    // The number of records in the step that undo would take.
    int undoActionCount() const;
    QString redoActionName() const;
    // The translated "Undo …" and "Redo …" menu titles.
    QString undoMenuItemTitle() const;
    QString redoMenuItemTitle() const;

    void removeAllActions();
    // Steps beyond the limit are dropped from the bottom; 0 keeps all.
    void setLevelsOfUndo(int levels);

    uint64_t stateToken() const;
    // Called after every step made, undone, redone or dropped.
    void setChangeObserver(std::function<void()> observer) { mObserver = std::move(observer); }

private:
    struct Step {
        std::vector<Action> actions;
        QString name;
        uint64_t token = 0;
    };
    enum class Mode { Normal, Undoing, Redoing };

    void closeOpenStep();
    // Closes the step that records opened on their own at the event loop's
    // next turn.
    void scheduleEventClose();
    void runStep(std::vector<Step>& from, Mode mode);
    void notify();

    std::vector<Step> mUndo;
    std::vector<Step> mRedo;
    Step mOpen;
    bool mHasOpen = false;
    int mGroupingLevel = 0;
    bool mAutoGroup = false;
    int mDisableCount = 0;
    int mLevels = 0;
    Mode mMode = Mode::Normal;
    uint64_t mNextToken = 1;
    std::function<void()> mObserver;
    // Cleared when the manager goes, so a pending event-loop close is safe.
    std::shared_ptr<bool> mAlive;
};
