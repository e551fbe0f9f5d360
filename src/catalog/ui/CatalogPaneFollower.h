#pragma once

// How the clip-art and design panes follow the program's main window: the
// main window as last seen, the canvas of its document window (or none),
// and the flag set when either, or that canvas's selection, changed. The
// pane's refresh runs at the next turn of the event loop after the flag
// was set (the window update that follows every change).
//
// A window becomes main when it gets the focus and is a plain window (not
// a panel, dialog or pop-up); which canvas a window has is asked of the
// lookup the shell registers (none without one).

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "platform/NotificationCenter.h"

#include <functional>

class CCDDocView;

class CatalogPaneFollower {
public:
    // The canvas of a document window; null for other windows.
    using DocViewLookup = std::function<CCDDocView*(QWidget* window)>;
    static void setDocViewLookup(DocViewLookup lookup);
    static CCDDocView* docViewOfWindow(QWidget* window);

    // `refresh` runs after a change, while the flag is set (it clears it
    // through clearNeedsUpdate).
    CatalogPaneFollower(QWidget* pane, std::function<void()> refresh);
    ~CatalogPaneFollower();
    CatalogPaneFollower(const CatalogPaneFollower&) = delete;
    CatalogPaneFollower& operator=(const CatalogPaneFollower&) = delete;

    // Follows the window's canvas (none for other windows, or no window)
    // and sets the flag.
    void setMainWindow(QWidget* window);
    // A window became main: followed when it differs from the last one.
    void mainWindowChanged(QWidget* window);
    // The main window resigned: no window, no canvas.
    void mainWindowResigned();
    // "Change Selection Notification": sets the flag when the object is the
    // followed canvas.
    void selectionChanged(const Notification& notification);

    QWidget* mainWindow() const { return _mainWindow; }
    CCDDocView* inspectingDocView() const;
    bool needsUpdate() const { return _bNeedsUpdate; }
    void clearNeedsUpdate() { _bNeedsUpdate = false; }

private:
    void setNeedsUpdate();
    void focusWindowChanged();

    QWidget* mPane;
    std::function<void()> mRefresh;
    QPointer<QWidget> _mainWindow;
    QPointer<QObject> _inspectingDocView;
    bool _bNeedsUpdate = false;
    bool mRefreshQueued = false;
    NotificationCenter::Token mSelectionToken = 0;
    QMetaObject::Connection mFocusConnection;
};
