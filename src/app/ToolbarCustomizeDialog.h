// The dialog that customises the document window's toolbar: the items in
// use, in order, chosen from the allowed ones, the default set at a click,
// and how items show (icon only, text only, both).
#pragma once

#include <QDialog>

class CCDToolbar;
class QComboBox;
class QListWidget;

class ToolbarCustomizeDialog : public QDialog {
    Q_OBJECT
public:
    ToolbarCustomizeDialog(CCDToolbar* toolbar, QWidget* parent = nullptr);

    QListWidget* usedItems() const { return mUsed; }
    QListWidget* allowedItems() const { return mAllowed; }
    // Applies the list in use to the toolbar.
    void apply();

private:
    void fill(const QStringList& identifiers);

    CCDToolbar* mToolbar;
    QListWidget* mUsed;
    QListWidget* mAllowed;
    QComboBox* mDisplay;
};
