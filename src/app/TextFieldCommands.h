// The edit commands of a focused text field (line edits, text edits, spin
// boxes): Cut, Copy, Paste, Select All and Delete act on the field, so that
// Copy with a side-panel field focused copies the field's text, not the
// canvas's selection. Given to the command router as its focus adapter.
#pragma once

#include "platform/CommandResponder.h"

#include <QPointer>

class QObject;

class TextFieldCommands : public CommandResponder {
public:
    // The responder for a text field, or null for any other object.
    static CommandResponder* forObject(QObject* object);

    bool takesCommand(const QString& id) const override;
    void performCommand(const QString& id, QObject* sender) override;
    void validateCommand(const QString& id, CommandState& state) const override;

private:
    QPointer<QObject> mField;
};
