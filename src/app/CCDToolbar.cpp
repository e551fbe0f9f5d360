// The document window's toolbar.
#include "app/CCDToolbar.h"

#include "app/CCDMainWindowController.h"
#include "canvas/CRadioMode.h"
#include "catalog/ui/CCDMediaMode.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"
#include "widgets/CCDZoomMode.h"
#include "widgets/WidgetImages.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <climits>

// Builds the window's toolbar from a list of item identifiers and keeps its items in step with the
// window. setItemIdentifiers is the hub: it drops the old items, makes a separator, spacer,
// command button or borrowed window view for what is allowed, stores the resulting list and ends
// with validateVisibleItems. The actions for commands and views go into mActions, which validation
// walks, and view items also into mTextForms, which pairs them with a menu for the text-only
// style. These strings are saved in the user defaults, so changing one makes saved configurations
// lose that item.
const QString CCDToolbar::kIdentifier = QStringLiteral("Main Window Toolbar Identifier");
const QString CCDToolbar::kCollapseClipart = QStringLiteral("Collapse Clipart Item Identifier");
const QString CCDToolbar::kMediaMode = QStringLiteral("MediaMode Item Identifier");
const QString CCDToolbar::kRadioMode = QStringLiteral("RadioMode Item Identifier");
const QString CCDToolbar::kZoomMode = QStringLiteral("ZoomMode Item Identifier");
const QString CCDToolbar::kInfo = QStringLiteral("Info Item Identifier");
const QString CCDToolbar::kInsertPict = QStringLiteral("Insert Picture Item Identifier");
const QString CCDToolbar::kPrint = QStringLiteral("Print cards Item Identifier");
const QString CCDToolbar::kShowColors = QStringLiteral("Show Colors Item Identifier");
const QString CCDToolbar::kShowFonts = QStringLiteral("Show Fonts Item Identifier");
const QString CCDToolbar::kVexmor = QStringLiteral("Vexmor Item Identifier");
const QString CCDToolbar::kSeparator = QStringLiteral("NSToolbarSeparatorItem");
const QString CCDToolbar::kSpace = QStringLiteral("NSToolbarSpaceItem");
const QString CCDToolbar::kFlexibleSpace = QStringLiteral("NSToolbarFlexibleSpaceItem");
const QString CCDToolbar::kCustomize = QStringLiteral("NSToolbarCustomizeToolbarItem");

QString CCDToolbar::configurationKey()
{
    return QStringLiteral("TLToolbar Configuration ") + kIdentifier;
}

QStringList CCDToolbar::defaultItemIdentifiers()
{
    return { kCollapseClipart, kSeparator, kMediaMode, kSpace, kRadioMode, kSeparator, kZoomMode, kSeparator,
        kShowColors, kShowFonts, kInfo, kSeparator, kVexmor, kSeparator, kPrint, kFlexibleSpace };
}

QStringList CCDToolbar::allowedItemIdentifiers()
{
    return { kCollapseClipart, kMediaMode, kRadioMode, kZoomMode, kInfo, kInsertPict, kPrint, kShowColors, kShowFonts,
        kVexmor, kCustomize, kFlexibleSpace, kSpace, kSeparator };
}

CCDToolbar::CCDToolbar(CCDMainWindowController* controller)
    : QToolBar(controller)
    , mWinController(controller)
{
    setObjectName(kIdentifier);
    setWindowTitle(Localization::text("Toolbar"));
    setMovable(false);
    // Icons only.
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(32, 32));
    // The two forms of a view item swap places when the style changes: the key is the view's
    // action, the value its menu's. Exactly one of the pair is visible. The handler covers items
    // already on the toolbar, while setItemIdentifiers sets the starting state of new ones.
    connect(this, &QToolBar::toolButtonStyleChanged, this, [this](Qt::ToolButtonStyle style) {
        for (auto it = mTextForms.begin(); it != mTextForms.end(); ++it) {
            it.key()->setVisible(style != Qt::ToolButtonTextOnly);
            it.value()->setVisible(style == Qt::ToolButtonTextOnly);
        }
    });
}

QStringList CCDToolbar::storedItemIdentifiers() const
{
    // An empty stored list counts as no configuration, so a toolbar saved without items comes back
    // with the default set.
    const QStringList stored = UserDefaults::stringListForKey(configurationKey());
    return stored.isEmpty() ? defaultItemIdentifiers() : stored;
}

namespace {

// One row for an item that is a plain command button. The identifier is a pointer to the class
// constant, so matching has to compare the string it points to. Label and tool tip are looked up
// through Localization when the button is made.
struct ButtonItem {
    const QString* identifier;
    const char* label;
    const char* toolTip;
    const char* image;
    const char* command;
};

const QList<ButtonItem>& buttonItems()
{
    // Filled on the first call and shared afterwards. An allowed identifier that is neither a
    // spacer, a separator, the customize item nor a view needs a row here, or setItemIdentifiers
    // lists it without making a button.
    static const QList<ButtonItem> items {
        { &CCDToolbar::kCollapseClipart, "Hide Panel", "Show or Hide the Source Panel", "clipart_hide",
            "collapseClipartPanel:" },
        { &CCDToolbar::kInfo, "Inspector", "Inspector", "inspector", "showProperties:" },
        { &CCDToolbar::kInsertPict, "Insert Picture", "Insert Picture", "picture", "insertImage:" },
        { &CCDToolbar::kPrint, "Print", "Print", "print", "printDocument:" },
        { &CCDToolbar::kShowColors, "Colors", "Colors", "spectrum", "orderFrontColorPanel:" },
        { &CCDToolbar::kShowFonts, "Fonts", "Fonts", "fonts", "orderFrontFontPanel:" },
        { &CCDToolbar::kVexmor, "Vexmor", "Insert Vexmor", "vexmor", "vexmor:" },
    };
    return items;
}

// One line of a text menu. The title is still the lookup text, which textMenu passes through
// Localization.
struct MenuEntry {
    const char* title;
    const char* command;
};

// The menu that stands for a view item in a text-only toolbar.
QMenu* textMenu(QWidget* parent, const QString& label, const QList<MenuEntry>& entries)
{
    auto* menu = new QMenu(label, parent);
    for (const MenuEntry& entry : entries) {
        QAction* item = menu->addAction(Localization::text(entry.title));
        const QString command = QString::fromLatin1(entry.command);
        // The command is captured by value because the entries list is gone by the time the menu
        // is used. With the item as context object, the connection ends when the item is deleted.
        QObject::connect(
            item, &QAction::triggered, item, [command, item] { CommandRouter::shared().perform(command, item); });
    }
    return menu;
}

} // namespace

void CCDToolbar::setItemIdentifiers(const QStringList& identifiers)
{
    // The views belong to the window: they stay when their items go.
    for (QWidget* view :
        { static_cast<QWidget*>(mWinController->mediaMatrix()), static_cast<QWidget*>(mWinController->zoomMatrix()),
            static_cast<QWidget*>(mWinController->toolPalette()) }) {
        view->hide();
        view->setParent(mWinController);
    }
    clear();
    // clear() empties the toolbar but not these containers. Left filled, they would have
    // validation and the style handler work on actions that are no longer shown.
    mActions.clear();
    mTextForms.clear();
    mItems.clear();
    const QStringList allowed = allowedItemIdentifiers();
    for (const QString& id : identifiers) {
        // Skipping happens before mItems grows, so the list stored at the end holds allowed
        // identifiers only, in the order given.
        if (!allowed.contains(id))
            continue;
        mItems << id;
        if (id == kSeparator) {
            addSeparator();
            continue;
        }
        if (id == kSpace || id == kFlexibleSpace) {
            auto* space = new QWidget;
            space->setFixedWidth(id == kSpace ? 12 : 0);
            if (id == kFlexibleSpace)
                space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            addWidget(space);
            continue;
        }
        if (id == kCustomize) {
            QAction* customize = CommandRouter::shared().action(
                QStringLiteral("runToolbarCustomizationPalette:"), Localization::text("Customize Toolbar…"));
            addAction(customize);
            mActions.insert(id, customize);
            continue;
        }
        // What stays null here is not a view item and falls through to the button table below.
        QWidget* view = nullptr;
        QString label;
        QList<MenuEntry> entries;
        if (id == kMediaMode) {
            view = mWinController->mediaMatrix();
            label = Localization::text("Source Panel");
            entries = { { "Import", "importCollection:" }, { "Gallery", "designCollection:" },
                { "Clipart", "clipartCollection:" } };
        } else if (id == kZoomMode) {
            view = mWinController->zoomMatrix();
            label = Localization::text("Zoom");
            entries = { { "Zoom In", "zoomIn:" }, { "Zoom Out", "zoomOut:" } };
        } else if (id == kRadioMode) {
            view = mWinController->toolPalette();
            label = Localization::text("Editing Tools");
            entries = { { "Selection", "selectMode:" }, { "Extended Text", "textExtMode:" },
                { "Circle Text", "circleTextMode:" }, { "Rectangle", "fieldMode:" }, { "Circle", "circleMode:" },
                { "Line", "separatorMode:" } };
        }
        if (view) {
            // addWidget returns the action that stands for the view on the toolbar. Its visibility
            // has to be switched through this action, since Qt does not support showing or hiding
            // the widget itself there.
            QAction* item = addWidget(view);
            view->show();
            // A text-only toolbar shows the item as a menu of its commands.
            auto* menuForm = new QToolButton;
            menuForm->setText(label);
            menuForm->setPopupMode(QToolButton::InstantPopup);
            menuForm->setToolButtonStyle(Qt::ToolButtonTextOnly);
            // The button is the menu's parent, so the menu goes away with it.
            menuForm->setMenu(textMenu(menuForm, label, entries));
            QAction* menuItem = addWidget(menuForm);
            // The style signal fires on a change only, so a toolbar rebuilt while already
            // text-only must pick the right form here.
            menuItem->setVisible(toolButtonStyle() == Qt::ToolButtonTextOnly);
            item->setVisible(toolButtonStyle() != Qt::ToolButtonTextOnly);
            mTextForms.insert(item, menuItem);
            mActions.insert(id, item);
            continue;
        }
        for (const ButtonItem& button : buttonItems()) {
            if (*button.identifier != id)
                continue;
            QAction* item
                = CommandRouter::shared().action(QString::fromLatin1(button.command), Localization::text(button.label));
            item->setIcon(WidgetImages::icon(QString::fromLatin1(button.image)));
            item->setToolTip(Localization::text(button.toolTip));
            // A tool button takes its caption from the action's icon text, while menus use the
            // text passed to action().
            item->setIconText(Localization::text(button.label));
            addAction(item);
            mActions.insert(id, item);
        }
    }
    UserDefaults::setObject(configurationKey(), mItems);
    // New actions would otherwise keep their initial state, and the palette and panel label
    // theirs, until the next validation.
    validateVisibleItems();
}

void CCDToolbar::validateVisibleItems()
{
    // The actions addWidget made for the view items have no object name, so they are passed over;
    // the palette and the zoom pair are handled separately below.
    for (QAction* item : std::as_const(mActions))
        if (!item->objectName().isEmpty())
            CommandRouter::shared().validateAction(item);
    CRadioMode* palette = mWinController->toolPalette();
    if (mActions.contains(kRadioMode)) {
        const int tool = mWinController->canvasArea().toolMode();
        // Tool 3 is represented by the cell tag -1; other tools have their own number as tag. With
        // tool 3 active and the -1 cell on, both sides match and the palette is left alone.
        const int tag = tool == 3 ? -1 : tool;
        // INT_MIN stands for no cell being on. It differs from the tag of a real tool, so a
        // palette without a selection gets one.
        int selected = INT_MIN;
        bool pressed = false;
        for (int column = 0; column < CRadioMode::cellCount; ++column) {
            if (palette->cell(column).state() == 1)
                selected = palette->cell(column).tag();
            pressed |= palette->cell(column).isHighlighted();
        }
        // A highlighted cell is one being pressed, and reselecting then would disturb the user's
        // click. Skipping it is harmless, as a later validation compares again.
        if (selected != tag && !pressed) {
            palette->selectCellForTool(tool);
            palette->update();
        }
    }
    if (mActions.contains(kZoomMode)) {
        mWinController->zoomMatrix()->deselectAllCells();
        // The zoom buttons follow the canvas's limits, as the menu does.
        for (int tag : { 0, -1 })
            if (QToolButton* cell = mWinController->zoomMatrix()->cellWithTag(tag))
                cell->setEnabled(CommandRouter::shared().validate(cell->objectName()).enabled);
    }
    // The lookup gives null when the item is not on the toolbar. Both texts are set so that the
    // button's caption and a menu showing the action agree.
    if (QAction* collapse = mActions.value(kCollapseClipart)) {
        const QString label = Localization::text(mWinController->isSplitViewCollapsed() ? "Show Panel" : "Hide Panel");
        collapse->setIconText(label);
        collapse->setText(label);
    }
}
