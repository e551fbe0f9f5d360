// The edit commands of text fields.
#include "app/TextFieldCommands.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

const QStringList& editCommands()
{
    static const QStringList commands { QStringLiteral("cut:"), QStringLiteral("copy:"), QStringLiteral("paste:"),
        QStringLiteral("selectAll:"), QStringLiteral("delete:") };
    return commands;
}

QLineEdit* lineEditOf(QObject* object)
{
    if (auto* line = qobject_cast<QLineEdit*>(object))
        return line;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(object))
        return spin->findChild<QLineEdit*>();
    return nullptr;
}

} // namespace

CommandResponder* TextFieldCommands::forObject(QObject* object)
{
    if (!lineEditOf(object) && !qobject_cast<QTextEdit*>(object) && !qobject_cast<QPlainTextEdit*>(object))
        return nullptr;
    static TextFieldCommands adapter;
    adapter.mField = object;
    return &adapter;
}

bool TextFieldCommands::takesCommand(const QString& id) const
{
    return mField && editCommands().contains(id);
}

void TextFieldCommands::performCommand(const QString& id, QObject*)
{
    const int command = int(editCommands().indexOf(id));
    if (QLineEdit* line = lineEditOf(mField)) {
        switch (command) {
        case 0:
            line->cut();
            break;
        case 1:
            line->copy();
            break;
        case 2:
            line->paste();
            break;
        case 3:
            line->selectAll();
            break;
        case 4:
            line->del();
            break;
        }
    } else if (auto* text = qobject_cast<QTextEdit*>(mField)) {
        switch (command) {
        case 0:
            text->cut();
            break;
        case 1:
            text->copy();
            break;
        case 2:
            text->paste();
            break;
        case 3:
            text->selectAll();
            break;
        case 4:
            text->textCursor().removeSelectedText();
            break;
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(mField)) {
        switch (command) {
        case 0:
            plain->cut();
            break;
        case 1:
            plain->copy();
            break;
        case 2:
            plain->paste();
            break;
        case 3:
            plain->selectAll();
            break;
        case 4:
            plain->textCursor().removeSelectedText();
            break;
        }
    }
}

void TextFieldCommands::validateCommand(const QString& id, CommandState& state) const
{
    const QLineEdit* line = lineEditOf(mField);
    if (line && (id == QLatin1String("cut:") || id == QLatin1String("copy:") || id == QLatin1String("delete:")))
        state.enabled = line->hasSelectedText();
}
