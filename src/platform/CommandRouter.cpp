// The command chain of menus and toolbars.
#include "platform/CommandRouter.h"

#include "platform/UndoScope.h"

#include <QAction>
#include <QGuiApplication>

CommandRouter::CommandRouter() = default;

CommandRouter::~CommandRouter() = default;

CommandRouter& CommandRouter::shared()
{
    // Kept for the whole process: its actions must not outlive the
    // application object in static destruction.
    static CommandRouter* router = new CommandRouter;
    return *router;
}

void CommandRouter::setResponder(Slot slot, CommandResponder* responder)
{
    mSlots[int(slot)] = responder;
}

// The title counts only on the first request for an id; later calls return the same action with
// its text untouched. An empty title shows the id itself. The object name set here is what
// validateAction later passes on as the id.
QAction* CommandRouter::action(const QString& id, const QString& title)
{
    if (QAction* made = mActions.value(id, nullptr))
        return made;
    auto* made = new QAction(title.isEmpty() ? id : title, &mOwner);
    made->setObjectName(id);
    QObject::connect(made, &QAction::triggered, &mOwner, [this, id, made] { perform(id, made); });
    mActions.insert(id, made);
    return made;
}

CommandResponder* CommandRouter::target(const QString& id) const
{
    auto registered = [this](const CommandResponder* r) {
        for (const CommandResponder* slot : mSlots)
            if (slot && slot == r)
                return true;
        return false;
    };
    // The focused object and its parents, up to the registered members,
    // which are asked in their own order below.
    const QObject* focus
        = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::focusObject() : nullptr;
    // The walk climbs from the focused object through its parents, so the innermost taker wins
    // over its containers.
    for (QObject* o = const_cast<QObject*>(focus); o; o = o->parent()) {
        auto* r = dynamic_cast<CommandResponder*>(o);
        if (!r) {
            // A declined or missing adapter answer does not end the walk; the parent is tried
            // next.
            CommandResponder* adapted = mFocusAdapter ? mFocusAdapter(o) : nullptr;
            if (adapted && adapted->takesCommand(id))
                return adapted;
            continue;
        }
        // Stopping here keeps the slot order intact. If the focus sits inside the Window
        // responder, the walk ends there and Canvas is still asked before Window.
        if (registered(r))
            break;
        if (r->takesCommand(id))
            return r;
    }
    for (CommandResponder* r : mSlots)
        if (r && r->takesCommand(id))
            return r;
    return nullptr;
}

bool CommandRouter::perform(const QString& id, QObject* sender)
{
    CommandResponder* r = target(id);
    if (!r)
        return false;
    // Made only once a responder is found, so an untaken command opens no scope; it lasts until
    // performCommand has returned.
    UndoScope scope(mUndoProvider ? mUndoProvider() : nullptr);
    r->performCommand(id, sender);
    return true;
}

CommandState CommandRouter::validate(const QString& id, const CommandState& current) const
{
    CommandState state = current;
    CommandResponder* r = target(id);
    if (!r) {
        state.enabled = false;
        return state;
    }
    // The incoming enabled value is dropped: a responder that takes the command starts enabled and
    // must clear the flag itself.
    state.enabled = true;
    r->validateCommand(id, state);
    return state;
}

void CommandRouter::validateAction(QAction* action) const
{
    if (!action)
        return;
    CommandState current;
    current.checked = action->isChecked();
    current.title = action->text();
    const CommandState state = validate(action->objectName(), current);
    action->setEnabled(state.enabled);
    // Qt ignores setChecked on an action that is not checkable, so that comes first. setChecked
    // emits toggled but not triggered, so the command is not performed.
    if (state.checked != action->isChecked()) {
        action->setCheckable(action->isCheckable() || state.checked);
        action->setChecked(state.checked);
    }
    if (!state.title.isEmpty() && state.title != action->text())
        action->setText(state.title);
}

void CommandRouter::validateActions() const
{
    for (QAction* action : mActions)
        validateAction(action);
}
