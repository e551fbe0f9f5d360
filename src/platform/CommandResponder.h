#pragma once

#include <QString>

class QObject;

// What a menu item or toolbar item shows for a command: enabled, checked
// and its title (left as it stands when empty).
struct CommandState {
    bool enabled = true;
    bool checked = false;
    QString title;
    // The menu item being validated, when one is (its tag and represented
    // object may decide); null otherwise.
    const QObject* item = nullptr;
};

// An object in the command chain (a focused widget, the canvas, the
// document window, the document, the application). Command ids are
// selector names such as "saveDocument:".
class CommandResponder {
public:
    virtual ~CommandResponder() = default;

    // True when this object handles the command; the chain stops at the
    // first that does, for performing and for validating alike.
    virtual bool takesCommand(const QString& id) const = 0;
    // Runs a command this object takes; the sender is the action, button
    // or field that sent it (may be null).
    virtual void performCommand(const QString& id, QObject* sender) = 0;
    // Adjusts the state of a command this object takes; the state arrives
    // enabled, with the item's check mark and title.
    virtual void validateCommand(const QString& id, CommandState& state) const
    {
        (void)id;
        (void)state;
    }
};
