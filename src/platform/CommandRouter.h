#pragma once

#include "platform/CommandResponder.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QAction;
class UndoManager;

// Routes the program's commands. Every command is a QAction whose object
// name is its id (a selector name, "saveDocument:"); triggering it sends the
// command along the chain: the focused object and its parents, then the
// registered canvas, window, document and application. The first that
// takes the command runs it, inside one undo step of the active document
// (UndoScope). Validation (enabled, checked, title) walks the same chain;
// an item that nobody takes is disabled. Qt Gui only; main thread only.
class CommandRouter {
public:
    // The fixed members of the chain, in the order they are asked.
    enum class Slot { Canvas = 0, Window = 1, Document = 2, Application = 3 };

    CommandRouter();
    ~CommandRouter();
    CommandRouter(const CommandRouter&) = delete;
    CommandRouter& operator=(const CommandRouter&) = delete;

    // The program's router.
    static CommandRouter& shared();

    // Fills a slot (null empties it); the caller keeps the object alive
    // while it is registered.
    void setResponder(Slot slot, CommandResponder* responder);
    CommandResponder* responder(Slot slot) const { return mSlots[int(slot)]; }
    // The undo manager whose step a command runs in (the active
    // document's); asked afresh for every command, null for none.
    void setUndoManagerProvider(std::function<UndoManager*()> provider) { mUndoProvider = std::move(provider); }
    // Answers for focused objects that are no responders themselves (a
    // text field's Cut, Copy, Paste): asked for each object of the focus
    // chain; null passes it by.
    void setFocusAdapter(std::function<CommandResponder*(QObject*)> adapter) { mFocusAdapter = std::move(adapter); }

    // The action of a command, made on first use with the title; it sends
    // the command when triggered. The router owns it.
    QAction* action(const QString& id, const QString& title = QString());
    // The action made for the id, or null.
    QAction* existingAction(const QString& id) const { return mActions.value(id, nullptr); }

    // The first object of the chain that takes the command, or null.
    CommandResponder* target(const QString& id) const;
    // Sends the command; false when nobody takes it.
    bool perform(const QString& id, QObject* sender = nullptr);
    // The state of the command as the chain sees it; disabled when nobody
    // takes it.
    CommandState validate(const QString& id, const CommandState& current = CommandState()) const;
    // Brings the action's enabled state, check mark and title up to date.
    void validateAction(QAction* action) const;
    // Every action the router made (before a menu shows).
    void validateActions() const;

private:
    std::array<CommandResponder*, 4> mSlots {};
    std::function<UndoManager*()> mUndoProvider;
    std::function<CommandResponder*(QObject*)> mFocusAdapter;
    QObject mOwner;
    QHash<QString, QAction*> mActions;
};
