// The undo step of one event or command, and the command chain.
#include "platform/CommandRouter.h"
#include "platform/UndoManager.h"
#include "platform/UndoScope.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each change registers its inverse through set() itself, so undo and redo both pass through the
// same method. The manager is held by reference and has to outlive the records' use.
struct Value {
    UndoManager& undo;
    int value = 0;
    void set(int v)
    {
        const int old = value;
        undo.registerUndo([this, old] { set(old); });
        value = v;
    }
};

// Runs the event loop for a moment, as a dialog inside a command would.
void nestedEventLoop()
{
    // The loop really runs until the timer ends it after 5 ms, so whatever the undo manager has
    // left for the event loop gets its turn in the middle of a command.
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
}

// A chain member that takes a fixed set of commands and keeps a log.
class Responder : public CommandResponder {
public:
    Responder(QString name, QStringList takes)
        : name(std::move(name))
        , takes(std::move(takes))
    {
    }
    bool takesCommand(const QString& id) const override { return takes.contains(id); }
    void performCommand(const QString& id, QObject*) override
    {
        // The id is logged before the hook runs, and a responder without a hook only keeps the
        // log.
        performed << id;
        if (run)
            run();
    }
    void validateCommand(const QString& id, CommandState& state) const override
    {
        state.checked = checked;
        // Without a title of its own the responder leaves the one already in the state.
        if (!title.isEmpty())
            state.title = title;
        state.enabled = enabled;
    }
    QString name;
    QStringList takes;
    QStringList performed;
    std::function<void()> run;
    bool checked = false;
    bool enabled = true;
    QString title;
};

} // namespace

TEST(UndoScopeTest, NameBeforeTheFirstRecordAndEmptyStepsDropped)
{
    UndoManager undo;
    Value a {undo};
    {
        // The scope opens the group here and closes it at the brace, so the name set inside goes
        // to this step.
        UndoScope scope(&undo);
        a.set(1);
        undo.setActionName(QStringLiteral("MOVE_OBJECT"));
    }
    {
        // Named first, as the delete command does, then recorded.
        UndoScope scope(&undo);
        undo.setActionName(QStringLiteral("CHANGE_BOUND"));
        a.set(2);
        a.set(3);
    }
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("CHANGE_BOUND"));
    {
        // A step without records: dropped, the name below stays.
        UndoScope scope(&undo);
        undo.setActionName(QStringLiteral("CREATE_OBJECT"));
    }
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("CHANGE_BOUND"));
    // The records hold 1 and 2, so the step goes from 3 to 2 and on to 1, where the first step
    // ended.
    undo.undo();
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("MOVE_OBJECT"));
    EXPECT_EQ(undo.undoMenuItemTitle(), QStringLiteral("Undo Move Object"));
    EXPECT_EQ(undo.redoActionName(), QStringLiteral("CHANGE_BOUND"));
}

TEST(UndoScopeTest, NestedEventLoopDoesNotSplitTheStep)
{
    UndoManager undo;
    Value a {undo};
    {
        UndoScope scope(&undo);
        a.set(1);
        // The event loop closes groups that records opened on their own, but it has to leave alone
        // the one this scope holds open.
        nestedEventLoop();
        {
            // The inner scope joins the outer step; its end must not close that step, or the
            // change to 3 would become a second one.
            UndoScope inner(&undo);
            a.set(2);
        }
        nestedEventLoop();
        a.set(3);
    }
    // All three changes, made around two event loops, go back at once: 3, 2, 1, 0.
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_FALSE(undo.canUndo());
}

TEST(UndoScopeTest, ScopeClosesTheStepOfAnEarlierEventAndSurvivesItsManager)
{
    UndoManager undo;
    Value a {undo};
    a.set(1); // opened its own step, waiting for the event loop
    {
        // The step left open by the change to 1 is closed before this one begins. If they were
        // joined, the undo below would give 0 and not 1.
        UndoScope scope(&undo);
        a.set(2);
    }
    undo.undo();
    EXPECT_EQ(a.value, 1);
    // The event loop gets its turn although the step it was to close is already closed.
    QCoreApplication::processEvents();

    auto gone = std::make_unique<UndoManager>();
    {
        UndoScope scope(gone.get());
        // The manager goes first, so the scope's end has to notice that there is no group left to
        // close.
        gone.reset();
    }
    // A null manager is allowed: such a scope has nothing to open or close.
    UndoScope none(nullptr);
}

TEST(UndoScopeTest, RecordsOpenedOnTheirOwnStayOneStepAcrossANestedLoopInAGroup)
{
    UndoManager undo;
    Value a {undo};
    a.set(1);
    // This group opens inside the one that the change to 1 began. The event loop below must close
    // neither; the outer one is closed by processEvents() after the inner has ended, which leaves
    // one step.
    undo.beginUndoGrouping();
    nestedEventLoop();
    a.set(2);
    undo.endUndoGrouping();
    QCoreApplication::processEvents();
    undo.undo();
    EXPECT_EQ(a.value, 0);
}

TEST(CommandRouterTest, ChainOrderValidationAndOneStepPerCommand)
{
    CommandRouter router;
    UndoManager undo;
    Value a {undo};
    // Both canvas and window take "saveDocument:", so the target shows which of them is asked
    // first.
    Responder canvas(QStringLiteral("canvas"), {QStringLiteral("delete:"), QStringLiteral("saveDocument:")});
    Responder window(QStringLiteral("window"), {QStringLiteral("saveDocument:"), QStringLiteral("close:")});
    Responder app(QStringLiteral("app"), {QStringLiteral("about:")});
    router.setResponder(CommandRouter::Slot::Canvas, &canvas);
    router.setResponder(CommandRouter::Slot::Window, &window);
    router.setResponder(CommandRouter::Slot::Application, &app);
    // The router asks for the manager through this function and puts a command's records into one
    // step of it.
    router.setUndoManagerProvider([&undo] { return &undo; });

    EXPECT_EQ(router.target(QStringLiteral("saveDocument:")), &canvas);
    EXPECT_EQ(router.target(QStringLiteral("close:")), &window);
    EXPECT_EQ(router.target(QStringLiteral("about:")), &app);
    EXPECT_EQ(router.target(QStringLiteral("nobody:")), nullptr);
    EXPECT_FALSE(router.perform(QStringLiteral("nobody:")));

    // A command with a dialog inside: one step, named before its records.
    canvas.run = [&] {
        undo.setActionName(QStringLiteral("MOVE_OBJECT"));
        a.set(1);
        nestedEventLoop();
        a.set(2);
    };
    QAction* del = router.action(QStringLiteral("delete:"), QStringLiteral("Delete"));
    // Actions are kept by their id: asking again, even without a text, gives the same object.
    EXPECT_EQ(router.action(QStringLiteral("delete:")), del);
    EXPECT_EQ(del->objectName(), QStringLiteral("delete:"));
    // The trigger goes through the router to the canvas, whose performCommand logs the id and then
    // runs the hook above.
    del->trigger();
    EXPECT_EQ(canvas.performed, QStringList {QStringLiteral("delete:")});
    EXPECT_EQ(undo.undoMenuItemTitle(), QStringLiteral("Undo Move Object"));
    undo.undo();
    EXPECT_EQ(a.value, 0);

    // Validation walks the same chain; nobody taking it disables the item.
    QAction* nobody = router.action(QStringLiteral("nobody:"), QStringLiteral("Nobody"));
    canvas.checked = true;
    canvas.title = QStringLiteral("Delete All");
    // The router asks each action's target for its state and copies it to the action; "nobody:"
    // has no target and is switched off.
    router.validateActions();
    EXPECT_TRUE(del->isEnabled());
    EXPECT_TRUE(del->isChecked());
    EXPECT_EQ(del->text(), QStringLiteral("Delete All"));
    EXPECT_FALSE(nobody->isEnabled());
    canvas.enabled = false;
    // Refreshes this one action; the canvas still takes the command, but now reports it as
    // disabled.
    router.validateAction(del);
    EXPECT_FALSE(del->isEnabled());
    // An emptied slot is passed over, so the command falls to the next member that takes it.
    router.setResponder(CommandRouter::Slot::Canvas, nullptr);
    EXPECT_EQ(router.target(QStringLiteral("saveDocument:")), &window);
}
