// The toolbar customisation dialog.
#include "app/ToolbarCustomizeDialog.h"

#include "app/CCDToolbar.h"
#include "platform/Localization.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The name the dialog shows for an item.
QString itemName(const QString& identifier)
{
    // The stripped rest serves as the key for the localised text: "Print Item Identifier" would be
    // looked up as "Print". The four special items are compared by their full identifier, not by
    // the shortened name.
    QString name = identifier;
    name.remove(QStringLiteral(" Item Identifier"));
    if (identifier == CCDToolbar::kSeparator)
        return Localization::text("Separator");
    if (identifier == CCDToolbar::kSpace)
        return Localization::text("Space");
    if (identifier == CCDToolbar::kFlexibleSpace)
        return Localization::text("Flexible Space");
    if (identifier == CCDToolbar::kCustomize)
        return Localization::text("Customize");
    return Localization::text(name.toUtf8().constData());
}

// The identifier travels in the item's user data, so apply() never has to read it back from the
// translated text. The item belongs to no list yet; the list it is added to takes it over.
QListWidgetItem* makeItem(const QString& identifier)
{
    auto* item = new QListWidgetItem(itemName(identifier));
    item->setData(Qt::UserRole, identifier);
    return item;
}

} // namespace

// The toolbar is held as a plain pointer and must outlive the dialog. The lists and the combo box
// start without a parent and become the dialog's children when the grid takes them in.
ToolbarCustomizeDialog::ToolbarCustomizeDialog(CCDToolbar* toolbar, QWidget* parent)
    : QDialog(parent)
    , mToolbar(toolbar)
    , mUsed(new QListWidget)
    , mAllowed(new QListWidget)
    , mDisplay(new QComboBox)
{
    setWindowTitle(Localization::text("Customize Toolbar"));
    setWindowModality(Qt::WindowModal);
    mUsed->setObjectName(QStringLiteral("usedItems"));
    // Lets the user reorder by dragging inside this list; the row order is what apply() hands on.
    mUsed->setDragDropMode(QAbstractItemView::InternalMove);
    mAllowed->setObjectName(QStringLiteral("allowedItems"));
    for (const QString& id : CCDToolbar::allowedItemIdentifiers())
        mAllowed->addItem(makeItem(id));
    fill(toolbar->itemIdentifiers());

    auto* add = new QPushButton(Localization::text("Add →"));
    auto* remove = new QPushButton(Localization::text("← Remove"));
    auto* defaults = new QPushButton(Localization::text("Use Default Set"));
    // Puts a new item after the current row and leaves the allowed list as it is, so an item can
    // be added more than once. With row 2 current it lands in row 3; with none current, -1 + 1
    // puts it at the top.
    connect(add, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* chosen = mAllowed->currentItem())
            mUsed->insertItem(mUsed->currentRow() + 1, makeItem(chosen->data(Qt::UserRole).toString()));
    });
    // takeItem() gives up ownership, hence the delete. With no current row it returns null, and
    // deleting null does nothing.
    connect(remove, &QPushButton::clicked, this, [this] { delete mUsed->takeItem(mUsed->currentRow()); });
    // Replaces only the list in the dialog; the toolbar stays as it is until apply(), and the
    // display choice is not reset.
    connect(defaults, &QPushButton::clicked, this, [this] { fill(CCDToolbar::defaultItemIdentifiers()); });
    mDisplay->addItem(Localization::text("Icon Only"), int(Qt::ToolButtonIconOnly));
    mDisplay->addItem(Localization::text("Text Only"), int(Qt::ToolButtonTextOnly));
    mDisplay->addItem(Localization::text("Icon & Text"), int(Qt::ToolButtonTextUnderIcon));
    // The style is looked up as an int because the entries above store it as an int.
    mDisplay->setCurrentIndex(mDisplay->findData(int(toolbar->toolButtonStyle())));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The toolbar is changed only on this path, before the dialog closes; Cancel leaves it
    // untouched.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(Localization::text("Allowed items:")), 0, 0);
    grid->addWidget(new QLabel(Localization::text("In the toolbar:")), 0, 2);
    // Both lists span rows 1 to 3, with Add and Remove between them in rows 1 and 2.
    grid->addWidget(mAllowed, 1, 0, 3, 1);
    grid->addWidget(add, 1, 1);
    grid->addWidget(remove, 2, 1);
    grid->addWidget(mUsed, 1, 2, 3, 1);
    grid->addWidget(defaults, 4, 0);
    grid->addWidget(new QLabel(Localization::text("Show:")), 4, 1, Qt::AlignRight);
    grid->addWidget(mDisplay, 4, 2);
    grid->addWidget(buttons, 5, 0, 1, 3);
}

// clear() deletes the old items, so pointers to them must not be kept across a call.
void ToolbarCustomizeDialog::fill(const QStringList& identifiers)
{
    mUsed->clear();
    for (const QString& id : identifiers)
        mUsed->addItem(makeItem(id));
}

// Reads the rows from top to bottom, so the list's order becomes the toolbar's order. It can be
// called without closing the dialog.
void ToolbarCustomizeDialog::apply()
{
    QStringList identifiers;
    for (int i = 0; i < mUsed->count(); ++i)
        identifiers << mUsed->item(i)->data(Qt::UserRole).toString();
    mToolbar->setToolButtonStyle(Qt::ToolButtonStyle(mDisplay->currentData().toInt()));
    mToolbar->setItemIdentifiers(identifiers);
}
