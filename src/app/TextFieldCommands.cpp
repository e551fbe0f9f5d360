// The edit commands of text fields.
#include "app/TextFieldCommands.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <type_traits>

namespace {

// The order is a contract: the index found here is the case number in runTextCommand(), so
// "selectAll:" is 3. Change both together.
const QStringList& editCommands()
{
    static const QStringList commands { QStringLiteral("cut:"), QStringLiteral("copy:"), QStringLiteral("paste:"),
        QStringLiteral("selectAll:"), QStringLiteral("delete:") };
    return commands;
}

// A spin box is answered by the line edit inside it, so its text can be handled like any other
// line. A null object gives null.
QLineEdit* lineEditOf(QObject* object)
{
    if (auto* line = qobject_cast<QLineEdit*>(object))
        return line;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(object))
        return spin->findChild<QLineEdit*>();
    return nullptr;
}

} // namespace

// One adapter serves all fields and is pointed at the latest one, so an earlier result now acts on
// the newer field. Objects of other kinds leave its target as it was.
CommandResponder* TextFieldCommands::forObject(QObject* object)
{
    if (!lineEditOf(object) && !qobject_cast<QTextEdit*>(object) && !qobject_cast<QPlainTextEdit*>(object))
        return nullptr;
    static TextFieldCommands adapter;
    adapter.mField = object;
    return &adapter;
}

// The QPointer turns null when the field is deleted; from then on no command is taken.
bool TextFieldCommands::takesCommand(const QString& id) const
{
    return mField && editCommands().contains(id);
}

namespace {

// The commands on a field of the text-edit kind (QTextEdit,
// QPlainTextEdit) or a line edit, in the order of editCommands().
template <class Field> void runTextCommand(Field* field, int command)
{
    switch (command) {
    case 0:
        field->cut();
        break;
    case 1:
        field->copy();
        break;
    case 2:
        field->paste();
        break;
    case 3:
        field->selectAll();
        break;
    // Without a selection the two kinds differ: del() removes the character after the cursor,
    // while removeSelectedText() does nothing.
    case 4:
        if constexpr (std::is_same_v<Field, QLineEdit>)
            field->del();
        else
            field->textCursor().removeSelectedText();
        break;
    }
}

} // namespace

// An unknown id gives index -1, which matches no case, so nothing happens.
void TextFieldCommands::performCommand(const QString& id, QObject*)
{
    const int command = int(editCommands().indexOf(id));
    if (QLineEdit* line = lineEditOf(mField))
        runTextCommand(line, command);
    else if (auto* text = qobject_cast<QTextEdit*>(mField))
        runTextCommand(text, command);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(mField))
        runTextCommand(plain, command);
}

// Only cut, copy and delete on a line edit are decided here; otherwise the state stays as it came
// in.
void TextFieldCommands::validateCommand(const QString& id, CommandState& state) const
{
    const QLineEdit* line = lineEditOf(mField);
    if (line && (id == QLatin1String("cut:") || id == QLatin1String("copy:") || id == QLatin1String("delete:")))
        state.enabled = line->hasSelectedText();
}
