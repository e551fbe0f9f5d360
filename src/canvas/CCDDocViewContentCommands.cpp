// The canvas's commands of content into the design: their table, their
// validation, the context menu of a secondary click, the zoom buttons'
// state and the centring of objects in the panels of a folded element.
#include "canvas/CCDDocView.h"

#include "canvas/CCDDocScrollView.h"
#include "canvas/ComposedValue.h"
#include "canvas/SenderValues.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/FoldLine.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/view/CFTCDView.h"
#include "platform/Localization.h"
#include "platform/UndoScope.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QMenu>

namespace {

using Command = void (CCDDocView::*)(QObject*);

// Menu-allow bits of the components.
constexpr int kCommonMenu = 0x1;
// The menu bits combine by OR over the selection. An answer of 0x5, for instance, asks for the
// common menu and the image menu together, in that order.
constexpr int kImageMenu = 0x4;
constexpr int kLiveLinkMenu = 0x8;
// Answer bit of the kernel's secondary press: redraw its list.
constexpr int kRedrawList = 0x4;
// The zoom the menu and the buttons allow (scale factors).
constexpr double kZoomInLimit = 14.0;
// Both zoom limits are exclusive: at a scale of exactly 14.0 zooming in is disabled, and at
// exactly 0.25 zooming out is.
constexpr double kZoomOutLimit = 0.25;
// Tag of the vertical centring.
constexpr int kCentreVertically = 101;
// Kinds of design element without margins to show.
constexpr int kFirstKindWithoutMargins = 25;
constexpr int kLastKindWithoutMargins = 27;

// Maps command ids to member functions that share the signature of Command. The table is built on
// the first call and kept. An id missing here, such as "delete:", makes performContentCommand
// return false, even though validateContentCommand may still answer for it.
const QHash<QString, Command>& contentCommandTable()
{
    using V = CCDDocView;
    // An id and its method may differ in name: "alignComponentsToDocumentCenter:" runs the variant
    // that works by panel. The keys are matched exactly, with the trailing colon.
    static const QHash<QString, Command> table {
        { "copy:", &V::copy },
        { "cut:", &V::cut },
        { "paste:", &V::paste },
        { "pasteAsPlainText:", &V::pasteAsPlainText },
        { "duplicate:", &V::duplicate },
        { "createTextExt:", &V::createTextExt },
        { "createCircleText:", &V::createCircleText },
        { "createMergeText:", &V::createMergeText },
        { "insertSmartField:", &V::insertSmartField },
        { "openSmartFieldEditor:", &V::openSmartFieldEditor },
        { "insertImage:", &V::insertImage },
        { "vexmor:", &V::vexmor },
        { "editTetherItems:", &V::editTetherItems },
        { "replaceImage:", &V::replaceImage },
        { "replaceBasicShape:", &V::replaceBasicShape },
        { "replaceBasicShapeWithMenu:", &V::replaceBasicShapeWithMenu },
        { "setImageReplaceableFlagAction:", &V::setImageReplaceableFlagAction },
        { "openImageEditorDialog:", &V::openImageEditorDialog },
        { "replaceText:", &V::replaceText },
        { "changeAttributes:", &V::changeAttributes },
        { "setRightCircleTextDirectionAction:", &V::setRightCircleTextDirectionAction },
        { "rearrangeDataHolders:", &V::rearrangeDataHolders },
        { "defaultTabstopsAction:", &V::defaultTabstopsAction },
        { "adjustTabstopsAction:", &V::adjustTabstopsAction },
        { "setDefaultShadowFromMenu:", &V::setDefaultShadowFromMenu },
        { "replaceBackgroundByAction:", &V::replaceBackgroundByAction },
        { "replaceCollageByAction:", &V::replaceCollageByAction },
        { "alignComponentsToDocumentCenter:", &V::alignComponentsToDocumentCenterByPanel },
    };
    return table;
}

struct MenuItem {
    const char* title; // a localization key; null for a separator
    // The command id. It becomes the object name of the QAction, which is how menuForEvent later
    // finds the command to validate and perform.
    const char* action;
    int key; // with Ctrl, 0 for none
    Qt::KeyboardModifiers modifiers;
};

// The three menus of the secondary click.
const std::vector<MenuItem>& commonMenuItems()
{
    // The order here is the order on screen. F, B and G serve two commands apiece, told apart by
    // the extra modifier: Ctrl+Alt+F steps forward, Ctrl+Shift+F goes to the front. The title of
    // "sendToOtherLayer:" is a placeholder that validation replaces.
    static const std::vector<MenuItem> items {
        { "CUT_OBJECT", "cut:", Qt::Key_X, {} },
        { "COPY_OBJECT", "copy:", Qt::Key_C, {} },
        { "PASTE_OBJECT", "paste:", Qt::Key_V, {} },
        { "DUPLICATE_OBJECT", "duplicate:", Qt::Key_D, {} },
        { "DELETE_OBJECT", "delete:", 0, {} },
        { nullptr, nullptr, 0, {} },
        { "STEP_FRONT", "stepFront:", Qt::Key_F, Qt::AltModifier },
        { "SEND_FRONT", "orderFront:", Qt::Key_F, Qt::ShiftModifier },
        { "STEP_BACK", "stepBack:", Qt::Key_B, Qt::AltModifier },
        { "SEND_BACK", "orderBack:", Qt::Key_B, Qt::ShiftModifier },
        { "Move to Background", "sendToOtherLayer:", 0, {} },
        { nullptr, nullptr, 0, {} },
        { "Rotate Left", "rotateLeftBy90Action:", 0, {} },
        { "Rotate Right", "rotateRightBy90Action:", 0, {} },
        { nullptr, nullptr, 0, {} },
        { "GROUP_COMPONENTS", "groupSelectedComponents:", Qt::Key_G, Qt::AltModifier },
        { "UNGROUP_GROUP", "ungroupSelecedGroups:", Qt::Key_G, Qt::AltModifier | Qt::ShiftModifier },
    };
    return items;
}

const std::vector<MenuItem>& imageMenuItems()
{
    // The leading separator divides these items from the menu they are appended to.
    static const std::vector<MenuItem> items {
        { nullptr, nullptr, 0, {} },
        { "EDIT_IMAGE...", "openImageEditorDialog:", 0, {} },
        { "Original Size", "setImageOriginalSizeAction:", 0, {} },
    };
    return items;
}

const std::vector<MenuItem>& liveLinkMenuItems()
{
    static const std::vector<MenuItem> items {
        { nullptr, nullptr, 0, {} },
        { "EDIT_IMAGE...", "openImageEditorDialog:", 0, {} },
        { "EDIT_LIVE_LINK_ITEM", "editTetherItems:", 0, {} },
    };
    return items;
}

QString menuTitle(const char* key)
{
    QString k = QString::fromLatin1(key);
    // The dots are not part of the localization key. "EDIT_IMAGE..." is looked up as "EDIT_IMAGE",
    // and the dots are put back after the translation.
    if (k.endsWith(QLatin1String("...")))
        return QStringLiteral("%1...").arg(Localization::text(k.chopped(3)));
    return Localization::text(k);
}

// A menu of the items whose actions run on the canvas.
QMenu* buildMenu(const std::vector<MenuItem>& items, CCDDocView* canvas)
{
    // The canvas is the parent, but menuForEvent deletes this menu earlier, once its items are
    // copied. Deleting a QObject child also takes it off its parent's list, so it is not freed
    // twice.
    auto* menu = new QMenu(canvas);
    for (const MenuItem& item : items) {
        if (!item.title) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(menuTitle(item.title));
        action->setObjectName(QString::fromLatin1(item.action));
        // Ctrl is added to whatever modifiers the item lists, so G with Alt and Shift gives
        // Ctrl+Alt+Shift+G. A key of 0 leaves the item without a shortcut.
        if (item.key)
            action->setShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier | item.modifiers, Qt::Key(item.key))));
        action->setShortcutVisibleInContextMenu(true);
    }
    return menu;
}

} // namespace

// ---- Command table ------------------------------------------------------------------

bool CCDDocView::takesContentCommand(const QString& id) const
{
    // Answers from the table alone. Ids that are validated here but performed elsewhere, such as
    // "zoomIn:", give false.
    return contentCommandTable().contains(id);
}

// Returns whether the id belongs to this table, not whether the command succeeded. The sender is
// passed on because some commands read its tag, as createMergeText does.
bool CCDDocView::performContentCommand(const QString& id, QObject* sender)
{
    const Command command = contentCommandTable().value(id, nullptr);
    if (!command)
        return false;
    // Opened after the lookup, so an unknown id opens no scope, and outside the try block, so the
    // scope is still open while a failure is being logged.
    UndoScope scope(undoManager());
    try {
        (this->*command)(sender);
    } catch (const std::exception& e) {
        // A failure is logged and the command still counts as taken. Exceptions not derived from
        // std::exception pass through to the caller.
        qWarning().noquote() << "Command" << id << "failed:" << e.what();
    }
    return true;
}

// Returns true when the state is settled here and false when the caller has to go on with it.
// False does not mean that the state is untouched: "showMargins:" may already have been disabled.
bool CCDDocView::validateContentCommand(const QString& id, CommandState& state) const
{
    // Without a kernel view the selection is empty, which disables the commands that depend on it
    // instead of dereferencing a null view.
    const ComponentList selection = m_ftView ? m_ftView->getSelection() : ComponentList();
    static const QStringList needSelection { "copy:", "cut:", "duplicate:", "delete:", "stepBack:", "stepFront:",
        "orderBack:", "orderFront:" };
    if (needSelection.contains(id)) {
        state.enabled = !selection.empty();
        return true;
    }
    if (id == QLatin1String("zoomIn:")) {
        // The conversion of 1.0 yields the current scale, which is compared with the limit.
        state.enabled = convertToPoint(1.0f) < kZoomInLimit;
        return true;
    }
    if (id == QLatin1String("zoomOut:")) {
        state.enabled = convertToPoint(1.0f) > kZoomOutLimit;
        return true;
    }
    if (id == QLatin1String("openImageEditorDialog:")) {
        QVariantList pictures;
        for (CFTComponent* c : respondingComponentsForSituation(ftStylingSituation))
            if (c->hasImage())
                pictures << QVariant::fromValue(static_cast<void*>(c->GetFTFillingPicture()));
        const QVariant one = composedValue(pictures);
        // Both tests are needed: a valid variant can still carry a null picture pointer, and then
        // there is nothing to edit.
        state.enabled = one.isValid() && one.value<void*>();
        return true;
    }
    if (id == QLatin1String("sendToOtherLayer:")) {
        state.enabled = !selection.empty();
        // The title names the layer the objects would go to, so it depends on which layer is being
        // edited now.
        state.title = Localization::text(editBackgroundMode() ? "SEND_TO_FOREGROUND" : "SEND_TO_BACKGROUND");
        return true;
    }
    if (id == QLatin1String("showMargins:")) {
        const CFTCDDocument* element = ftDocument();
        // Without an element the kind is -1, which lies outside the range 25 to 27, so the command
        // is not disabled for that reason.
        const int kind = element ? int(element->getDocumentType()) : -1;
        // Checked and titled below, as for every element.
        if (kind >= kFirstKindWithoutMargins && kind <= kLastKindWithoutMargins)
            state.enabled = false;
        return false;
    }
    if (id == QLatin1String("setImageReplaceableFlagAction:")) {
        // Both flags start false and are joined by OR, so one component with an image enables the
        // command and one replaceable component checks it. With no responding components it stays
        // disabled and unchecked.
        state.enabled = false;
        state.checked = false;
        for (const CFTComponent* c : respondingComponentsForSituation(ftStylingSituation)) {
            state.enabled |= c->hasImage();
            state.checked |= c->isReplaceable();
        }
        return true;
    }
    if (id == QLatin1String("editTetherItems:")) {
        // The count decides the wording as well as the state: one linked picture gives the
        // singular title, two give the plural. With none, the command is disabled under the
        // singular title.
        int linked = 0;
        for (const CFTComponent* c : selection)
            if (const auto* picture = dynamic_cast<const CFTPicture*>(c); picture && picture->picture().hasLiveLinkData())
                ++linked;
        state.enabled = linked > 0;
        state.title = Localization::text(linked > 1 ? "EDIT_LIVE_LINK_ITEMS" : "EDIT_LIVE_LINK_ITEM");
        return true;
    }
    return false;
}

// ---- Context menu -------------------------------------------------------------------

QMenu* CCDDocView::concatenateMenus(QMenu* a, QMenu* b, QWidget* parent)
{
    // Joins two menus by copying their items into a new one; the sources stay with the caller.
    // Only text, object name and shortcut are copied, not the enabled state or connections, so
    // items must be validated and connected after the joining. With one menu null, the result is a
    // copy of the other.
    if (!a && !b)
        return nullptr;
    auto* menu = new QMenu(parent);
    for (QMenu* part : { a, b }) {
        if (!part)
            continue;
        for (QAction* item : part->actions()) {
            if (item->isSeparator()) {
                menu->addSeparator();
                continue;
            }
            QAction* copy = menu->addAction(item->text());
            copy->setObjectName(item->objectName());
            copy->setShortcut(item->shortcut());
            copy->setShortcutVisibleInContextMenu(true);
        }
    }
    return menu;
}

// Passes the press to the kernel first and builds the menu from the selection as it stands
// afterwards. The caller doesn't own the returned menu: mContextMenu holds it until the next call
// replaces it. Null means that there is no view or that no menu bit was set.
QMenu* CCDDocView::menuForEvent(QPointF pixel, Qt::KeyboardModifiers modifiers)
{
    if (!m_ftView)
        return nullptr;
    // The list is emptied before the press, so that it then holds what this press reported, and
    // again after the redraw, so that nothing is left over for later.
    m_ftView->clearInvalObjects();
    const FTPoint p = shiftedPoint(pixel);
    const int result = m_ftView->MouseRDown(p.x, p.y, modifierFlags(modifiers));
    if (result & kRedrawList)
        for (CFTComponent* c : m_ftView->getInvalObjects())
            invalidateObject(c);
    m_ftView->clearInvalObjects();
    selectionChanged();

    static const std::vector<MenuItem>* parts[] = { &commonMenuItems(), &imageMenuItems(), &liveLinkMenuItems() };
    int mask = 0;
    // A click on empty canvas still gets the common menu, where paste may apply; validation
    // disables the commands that need a selection.
    if (m_ftView->getSelection().empty())
        mask = kCommonMenu;
    // The bits of the selected components are united, not intersected. Answers of 0x1 and 0x5
    // together give 0x5, so one image among other objects is enough for the image items.
    for (const CFTComponent* c : m_ftView->getSelection())
        mask |= c->GetMenuAllowMask();
    // Must keep the same order and length as parts, since one index reads both arrays.
    const int bits[] = { kCommonMenu, kImageMenu, kLiveLinkMenu };
    QMenu* menu = nullptr;
    for (int i = 0; i < 3; ++i) {
        if (!(mask & bits[i]))
            continue;
        // Both sources are held by unique_ptr because concatenateMenus copies from them. previous
        // takes over the menu built so far before the pointer is overwritten; in the first round
        // it is null.
        std::unique_ptr<QMenu> part(buildMenu(*parts[i], this));
        std::unique_ptr<QMenu> previous(menu);
        menu = concatenateMenus(previous.get(), part.get(), this);
    }
    mContextMenu.reset(menu);
    if (!menu)
        return nullptr;
    for (QAction* item : menu->actions()) {
        if (item->isSeparator())
            continue;
        const QString id = item->objectName();
        CommandState state;
        state.title = item->text();
        // takesCommand is asked instead of takesContentCommand, because the menu also lists
        // commands outside this table, such as "rotateLeftBy90Action:". An item that the canvas
        // does not take is greyed out.
        if (takesCommand(id))
            validateCommand(id, state);
        else
            state.enabled = false;
        item->setEnabled(state.enabled);
        // These two titles depend on the state; the other items keep the wording of their menu
        // table.
        if (id == QLatin1String("sendToOtherLayer:") || id == QLatin1String("editTetherItems:"))
            item->setText(state.title);
        // The lambda may hold the raw item, since the connection ends when the item is destroyed.
        // The item is passed on as the command's sender.
        QPointer<CCDDocView> self(this);
        QObject::connect(item, &QAction::triggered, this, [self, id, item] {
            if (self)
                self->performCommand(id, item);
        });
    }
    return menu;
}

void CCDDocView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = nullptr;
    {
        // The scope covers the selection changes of the press and closes before the menu opens. A
        // content command chosen later opens its own scope in performContentCommand.
        UndoScope scope(undoManager());
        menu = menuForEvent(event->pos(), event->modifiers());
    }
    update();
    // popup returns at once, so the menu has to outlive this handler; mContextMenu keeps it.
    if (menu)
        menu->popup(event->globalPos());
    event->accept();
}

// ---- Toolbar ------------------------------------------------------------------------

void CCDDocView::validateToolbarItem()
{
    // The window shows the zoom buttons by the commands' state, which the
    // validation above gives; nothing is kept here.
}

// ---- Centring in panels -------------------------------------------------------------

void CCDDocView::alignComponentsToDocumentCenterByPanel(QObject* sender)
{
    // First derives panel borders (b1 to b3) and panel centres (c1 to c4) from the folds, then
    // moves each responding component to the centre of the panel that holds its own centre.
    // Without a suitable fold the target is the middle of the element.
    CFTCDDocument* element = ftDocument();
    if (!element)
        return;
    const bool vertically = SenderValues::tag(sender) == kCentreVertically;
    const double w = element->getDocumentSizeX();
    const double h = element->getDocumentSizeY();
    constexpr double mm = kPointsPerMillimetre;
    // The extra 1 matches designCentrePoint, so an unfolded element centres objects where new ones
    // are placed.
    double c1 = w / 2 + 1, c2 = c1, c3 = c1, c4 = c1;
    double b1 = 0, b2 = 0, b3 = 0;
    int k = 0;
    const bool envelope = int(element->getDocumentType()) == 40;
    for (const _foldLine& fold : element->getFoldLines()) {
        if (fold.type != 1)
            continue;
        if (fold.sizeType == 1) {
            // The fold lies at a fraction of the width, and the two centres lie half the right
            // panel's width to either side of it. With w = 600 and size 0.5, x is 300, c2 is 150
            // and c3 is 450.
            const double x = fold.size * w;
            c2 = x - (w - x) / 2;
            c3 = x + (w - x) / 2;
            b1 = x;
        } else if (fold.position == -1) {
            // A strip of width s lies in the middle, with a panel on either side. With w = 600 and
            // s = 100 the borders are 250 and 350, and the centres 125 and 475.
            const double s = fold.size * mm;
            b1 = w / 2 - s / 2;
            b2 = w / 2 + s / 2;
            c2 = b1 / 2;
            c3 = b2 + (w - b2) / 2;
        } else if (fold.position == -2) {
            c1 = w / 2;
        } else {
            const double p = fold.position;
            const double P = p * mm;
            if (envelope) {
                // An envelope takes its borders from its first two positioned folds, in list
                // order. With b1 = 100, b2 = 400 and w = 500, the body's centre is 250 and the
                // part beyond b2 has 450. c2 and c3 equal c1, so objects left of b2 all go to the
                // body's centre.
                if (k == 0) {
                    b1 = P;
                } else if (k == 1) {
                    b2 = P;
                    c1 = b1 + (b2 - b1) / 2;
                    c4 = b2 + (w - b2) / 2;
                    c2 = c3 = c1;
                }
                ++k;
            } else {
                // Each fold is counted before its tests, so that the first
                // fold sets the left panel and the second the others.
                ++k;
                if (k == 1) {
                    // The left panel ends 7 mm before the fold, while the next one is measured
                    // from the fold itself. A fold at 107 mm gives b1 = 100 mm, c2 = 50 mm and b3
                    // = 107 mm.
                    b1 = (p - 7) * mm;
                    b3 = P;
                    c2 = b1 / 2;
                } else if (k == 2) {
                    // Needs b3 from the first fold, so the folds must come in order. With b3 = 107
                    // mm, b2 = 200 mm and a width of 300 mm, c3 is 153.5 mm and c4 is 250 mm.
                    b2 = P;
                    c3 = b3 + (b2 - b3) / 2;
                    c4 = b2 + (w - b2) / 2;
                }
                const double S = fold.size * mm;
                c1 = (w - P + S) + (P - S) / 2;
            }
        }
    }
    for (CFTComponent* c : respondingComponentsForSituation(ftGeometrySituation)) {
        const double x = c->GetOriginX(), y = c->GetOriginY();
        const double ow = c->GetSizeX(), oh = c->GetSizeY();
        // Vertical centring ignores the panels. With h = 400, y = 50 and a height of 100, the
        // object moves by 200 - 100 = 100.
        if (vertically) {
            moveByDxByDyForObject(0, h / 2 - (y + oh / 2), c);
            continue;
        }
        const double cx = x + ow / 2;
        double target = c1;
        // k counts the folds given by a position, so fewer than two covers the fraction and strip
        // folds. A zero border means that it was not set: no b1 gives the middle, b1 alone splits
        // at the fold, and both split at half the width.
        if (k < 2) {
            if (b1 == 0)
                target = c1;
            else if (b2 == 0)
                target = b1 > cx ? c2 : c3;
            else
                target = w / 2 > cx ? c2 : c3;
        } else if (cx < b1 + 3.5) {
            // The border is widened by 3.5, so an object centred just past it still counts as in
            // the left panel.
            target = c2;
        } else if (cx >= b3 - 3.5 && cx <= b2) {
            target = c3;
        } else {
            target = c4;
        }
        // The shift is measured from the object's own centre and applied to each object
        // separately, so several objects in one panel end up on the same vertical axis.
        moveByDxByDyForObject(target - cx, 0, c);
    }
    setActionName("CHANGE_ALIGN_COLUMN");
    selectionChanged();
}
