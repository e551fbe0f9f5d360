// Menus whose items are commands of the command chain: a shared action of
// the router per command, or an item of its own for commands that several
// items send with different tags (the Design Elements and Shapes menus,
// the web pages). Before a menu shows, the chain validates its items; an
// item that nobody takes is disabled.
#pragma once

#include <QKeySequence>
#include <QString>
#include <QVariantMap>

class QAction;
class QMenu;
class QWidget;

namespace CommandMenus {

// The router's action of the command, with its title and shortcut, added
// to the menu.
QAction* addCommand(QMenu* menu, const char* id, const QString& title, const QKeySequence& keys = {});
// An item of its own sending the command with its tag (and represented
// object, when given).
QAction* addTaggedCommand(
    QMenu* menu, const QString& id, const QString& title, int tag, const QVariantMap& representedObject = {});
// Validates every item of the menu each time it is about to show.
void validateOnShow(QMenu* menu);
// Brings the enabled state, check mark and title of one item up to date.
void validate(QAction* item);

} // namespace CommandMenus
