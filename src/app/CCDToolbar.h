// The document window's toolbar "Main Window Toolbar Identifier": its item
// identifiers, the default and allowed sets, the items built by the window
// controller, the configuration kept in the user defaults, and the walk
// over the visible items that keeps tool palette, zoom pair and panel
// label in step with the window.
#pragma once

#include <QHash>
#include <QStringList>
#include <QToolBar>

#include <functional>

class CCDMainWindowController;

class CCDToolbar : public QToolBar {
    Q_OBJECT
public:
    static const QString kIdentifier;
    static const QString kCollapseClipart;
    static const QString kMediaMode;
    static const QString kRadioMode;
    static const QString kZoomMode;
    static const QString kInfo;
    static const QString kInsertPict;
    static const QString kPrint;
    static const QString kShowColors;
    static const QString kShowFonts;
    static const QString kVexmor;
    static const QString kSeparator;
    static const QString kSpace;
    static const QString kFlexibleSpace;
    static const QString kCustomize;
    // Where the configuration is kept.
    static QString configurationKey();

    static QStringList defaultItemIdentifiers();
    static QStringList allowedItemIdentifiers();

    explicit CCDToolbar(CCDMainWindowController* controller);

    // The stored configuration, else the default set.
    QStringList storedItemIdentifiers() const;
    QStringList itemIdentifiers() const { return mItems; }
    // Rebuilds the toolbar from identifiers (unknown and not allowed ones
    // left out) and stores the configuration.
    void setItemIdentifiers(const QStringList& identifiers);
    // The action standing for an item on the toolbar, or null.
    QAction* itemAction(const QString& identifier) const { return mActions.value(identifier); }

    // Validates the items' commands, then brings the palette, the zoom pair
    // and the panel label in line with the window.
    void validateVisibleItems();

private:
    CCDMainWindowController* mWinController;
    QStringList mItems;
    QHash<QString, QAction*> mActions;
    // The menu form of each view item, shown in a text-only toolbar.
    QHash<QAction*, QAction*> mTextForms;
};
