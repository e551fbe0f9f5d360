// The grouped menu of design-element kinds that adds or changes a design
// element: submenus "CD", "DVD", "Blu-Ray", "LightScribe", the Labelflash
// kinds, the labels, cards and envelopes, "VHS" and "Verav", then
// "Duplicate Design Element" (tag -3, not in a menu that changes the
// element) and "Design Element From Layout..." (tag -2). The document
// window's add pull-down and the inspector's Design Element pane build it.
#pragma once

#include <QString>

class CommandResponder;
class QMenu;

class DesignElementMenu {
public:
    static constexpr int kDuplicateTag = -3;
    static constexpr int kFromLayoutTag = -2;
    // The command that changes the current element; its menu has no
    // duplicate item.
    static const QString changeCommand; // "changePage:"

    // Appends the kinds to the menu (nothing is cleared). Each item that
    // chooses a kind carries it as its "tag" and the kind's menu name as
    // title; choosing an item sends the command with the item as sender to
    // the target, or along the command chain without one. The submenu
    // items carry no command. Items validate like the window's menu items
    // (an item nobody takes is disabled).
    static void fillPopupWithElementTypes(QMenu* menu, CommandResponder* target, const QString& command);
};
