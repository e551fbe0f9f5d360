// Sending a pane's action to the canvas.
#include "canvas/PaneCommands.h"

#include "canvas/CCDDocView.h"
#include "platform/UndoScope.h"

// Asks the canvas whether it takes the command before opening the undo scope, so a refused command
// opens none.
bool sendPaneCommand(CCDDocView* canvas, const char* command, QObject* sender)
{
    const QString id = QString::fromLatin1(command);
    if (!canvas || !canvas->takesCommand(id))
        return false;
    UndoScope scope(canvas->undoManager());
    canvas->performCommand(id, sender);
    return true;
}
