/*
 * Checks how recorded inverses are gathered into steps and played back. A change registers its
 * inverse; the records of one group, opened by hand or by the first record of an event, form one
 * step. Undoing a step runs its inverses, which register their own inverses in turn and so make
 * the redo step. The tests also cover the limit on steps, switching registration off, and the
 * token that identifies a state.
 */
#include "platform/UndoManager.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

namespace {

// A value whose every change records its inverse, as the design edits do.
struct UndoableValue {
    UndoManager& undo;
    int value = 0;
    void set(int v)
    {
        const int old = value;
        // The inverse calls set() again, so undoing registers the way back as well. The old value
        // is captured before the assignment below replaces it.
        undo.registerUndo([this, old] { set(old); });
        value = v;
    }
    // One user step that sets the value.
    void step(int v)
    {
        undo.beginUndoGrouping();
        set(v);
        undo.endUndoGrouping();
    }
};

} // namespace

TEST(UndoManagerTest, OneGroupIsOneStepAndRedoRestoresIt)
{
    UndoManager undo;
    UndoableValue a {undo};
    undo.beginUndoGrouping();
    a.set(1);
    a.set(2);
    undo.setActionName(QStringLiteral("MOVE_OBJECT"));
    undo.endUndoGrouping();
    EXPECT_TRUE(undo.canUndo());
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("MOVE_OBJECT"));
    EXPECT_EQ(undo.undoMenuItemTitle(), QStringLiteral("Undo Move Object"));

    undo.undo();
    // The records hold 0 and 1 and run last first: 2 goes to 1, then to 0.
    EXPECT_EQ(a.value, 0);
    EXPECT_FALSE(undo.canUndo());
    ASSERT_TRUE(undo.canRedo());
    EXPECT_EQ(undo.redoActionName(), QStringLiteral("MOVE_OBJECT"));
    undo.redo();
    EXPECT_EQ(a.value, 2);
    undo.undo();
    undo.redo();
    EXPECT_EQ(a.value, 2);
    EXPECT_FALSE(undo.canRedo());
}

TEST(UndoManagerTest, RecordsOfOneEventFormOneStepClosedByTheEventLoop)
{
    UndoManager undo;
    UndoableValue a {undo};
    a.set(5);
    a.set(6);
    // No group was opened by hand: the first record opened it and the second joined it.
    EXPECT_EQ(undo.groupingLevel(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(undo.groupingLevel(), 0);
    a.set(7);
    QCoreApplication::processEvents();
    // The steps are 0 to 6 and 6 to 7, so one undo gives 6 and the next 0.
    undo.undo();
    EXPECT_EQ(a.value, 6);
    undo.undo();
    EXPECT_EQ(a.value, 0);
}

TEST(UndoManagerTest, NewChangeDropsRedoAndDisabledRegistrationRecordsNothing)
{
    UndoManager undo;
    UndoableValue a {undo};
    a.step(1);
    undo.undo();
    a.step(3);
    EXPECT_FALSE(undo.canRedo());

    undo.disableUndoRegistration();
    // Switching off is counted: after two calls, one enable is not enough, and the change to 10
    // goes unrecorded too.
    undo.disableUndoRegistration();
    a.set(9);
    undo.enableUndoRegistration();
    EXPECT_FALSE(undo.isUndoRegistrationEnabled());
    a.set(10);
    undo.enableUndoRegistration();
    undo.undo();
    // The step to 3 recorded 0 as its old value, so undo goes from 10 straight to 0.
    EXPECT_EQ(a.value, 0);
    EXPECT_FALSE(undo.canUndo());
}

TEST(UndoManagerTest, StateTokenTellsTheSavedStateApart)
{
    UndoManager undo;
    UndoableValue a {undo};
    const auto empty = undo.stateToken();
    auto step = [&](int v) { a.step(v); };
    step(1);
    const auto saved = undo.stateToken();
    EXPECT_NE(saved, empty);
    step(2);
    EXPECT_NE(undo.stateToken(), saved);
    undo.undo();
    EXPECT_EQ(undo.stateToken(), saved);
    undo.undo();
    EXPECT_EQ(undo.stateToken(), empty);
    undo.redo();
    EXPECT_EQ(undo.stateToken(), saved);
    // Undo below the saved state and change again: never the saved state.
    undo.undo();
    step(1);
    // The value is 1 again, as when saved, but the token follows the step and not the value.
    EXPECT_NE(undo.stateToken(), saved);
    // An open step is no saved state either.
    a.set(4);
    EXPECT_NE(undo.stateToken(), saved);
}

TEST(UndoManagerTest, LevelsLimitAndRemoveAll)
{
    UndoManager undo;
    UndoableValue a {undo};
    int changes = 0;
    undo.setChangeObserver([&] { ++changes; });
    undo.setLevelsOfUndo(2);
    for (int v = 1; v <= 4; ++v)
        a.step(v);
    // One call for each step, not one for its opening and another for its end.
    EXPECT_EQ(changes, 4);
    undo.undo();
    undo.undo();
    // Of the four steps the last two are kept: 4 goes back to 3, then to 2, and there it ends.
    EXPECT_EQ(a.value, 2);
    EXPECT_FALSE(undo.canUndo());
    // Both undone steps could still be redone here; this drops them as well.
    undo.removeAllActions();
    EXPECT_FALSE(undo.canRedo());
}
