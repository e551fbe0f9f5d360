// The menu of design-element kinds.
#include "widgets/DesignElementMenu.h"

#include "formats/CCDDesignElementFormat.h"
#include "platform/CommandResponder.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <initializer_list>

const QString DesignElementMenu::changeCommand = QStringLiteral("changePage:");

namespace {

// The entries in their order: a submenu of kinds, a kind, a separator.
struct Entry {
    const char* submenu; // null for a kind of its own or a separator
    std::initializer_list<int> kinds; // empty for a separator
};

const Entry kEntries[] = {
    { "CD", { 3, 4, 5, 6, 7, 8, 17, 9, 19, 20, 21 } },
    { "DVD", { 3, 10, 11, 12, 13, 22, 23, 24 } },
    { "Blu-Ray", { 3, 14, 15, 16 } },
    { "LightScribe", { 25, 26, 27 } },
    { nullptr, { 28 } },
    { nullptr, { 29 } },
    { nullptr, {} },
    { nullptr, { 0 } },
    { nullptr, { 40 } },
    { nullptr, { 18 } },
    { "VHS", { 30, 31, 32 } },
    { "Verav", { 33, 34, 35, 36, 37, 38, 39 } },
    { nullptr, {} },
};

// The property the window's menu validation reads for a tagged item.
const char* kTaggedCommand = "taggedCommand";

void addItem(QMenu* menu, const QString& title, int tag, CommandResponder* target, const QString& command)
{
    QAction* item = menu->addAction(title);
    item->setProperty("tag", tag);
    item->setProperty(kTaggedCommand, command);
    QObject::connect(item, &QAction::triggered, item, [item, target, command] {
        if (target)
            target->performCommand(command, item);
        else
            CommandRouter::shared().perform(command, item);
    });
}

} // namespace

void DesignElementMenu::fillPopupWithElementTypes(QMenu* menu, CommandResponder* target, const QString& command)
{
    if (!menu)
        return;
    for (const Entry& entry : kEntries) {
        if (entry.kinds.size() == 0) {
            menu->addSeparator();
            continue;
        }
        QMenu* into = entry.submenu ? menu->addMenu(Localization::text(entry.submenu)) : menu;
        for (int kind : entry.kinds)
            addItem(into, CCDDesignElementFormat::designElementUserNameForMenu(kind, QString()), kind, target, command);
    }
    if (command != changeCommand)
        addItem(menu, Localization::text("Duplicate Design Element"), kDuplicateTag, target, command);
    addItem(menu, Localization::text("Design Element From Layout..."), kFromLayoutTag, target, command);
}
