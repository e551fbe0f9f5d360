// Command menus.
#include "app/CommandMenus.h"

#include "platform/CommandRouter.h"

#include <QAction>
#include <QMenu>

namespace {

// Connects menu items to the command router in two ways. A plain command shares the router's
// action, while a tagged one gets its own action carrying its command id in a property. Validation
// reads that property to tell the two kinds apart.
const char* kTaggedCommand = "taggedCommand";

} // namespace

QAction* CommandMenus::addCommand(QMenu* menu, const char* id, const QString& title, const QKeySequence& keys)
{
    QAction* action = CommandRouter::shared().action(QString::fromLatin1(id), title);
    // The action is shared, so an empty sequence leaves a shortcut set earlier in place.
    if (!keys.isEmpty())
        action->setShortcut(keys);
    menu->addAction(action);
    return action;
}

QAction* CommandMenus::addTaggedCommand(
    QMenu* menu, const QString& id, const QString& title, int tag, const QVariantMap& representedObject)
{
    QAction* item = menu->addAction(title);
    item->setProperty("tag", tag);
    item->setProperty(kTaggedCommand, id);
    if (!representedObject.isEmpty())
        item->setData(representedObject);
    QObject::connect(item, &QAction::triggered, item, [id, item] { CommandRouter::shared().perform(id, item); });
    return item;
}

void CommandMenus::validate(QAction* item)
{
    const QString tagged = item->property(kTaggedCommand).toString();
    if (tagged.isEmpty()) {
        // Without a command id this is a router action, known by its object name; an unnamed item
        // is left as it is.
        if (!item->objectName().isEmpty())
            CommandRouter::shared().validateAction(item);
        return;
    }
    CommandState current;
    // The present check mark goes in with the query as the starting state.
    current.checked = item->isChecked();
    current.item = item;
    const CommandState state = CommandRouter::shared().validate(tagged, current);
    item->setEnabled(state.enabled);
    if (item->isCheckable())
        item->setChecked(state.checked);
}

void CommandMenus::validateOnShow(QMenu* menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        // Submenu titles are skipped here; a submenu needs its own validateOnShow call.
        for (QAction* item : menu->actions())
            if (!item->isSeparator() && !item->menu())
                validate(item);
    });
}
