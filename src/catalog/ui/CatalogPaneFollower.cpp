// The panes' following of the main window and its canvas.
#include "catalog/ui/CatalogPaneFollower.h"

#include "canvas/CCDDocView.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

namespace {

// Focus changes, selection notifications and direct calls about the main window lead to
// setNeedsUpdate, which queues the pane's refresh on the event loop. The canvas comes from one
// lookup shared by all followers; it is asked only when a window is set, so a lookup registered
// later takes effect at the next setMainWindow.
CatalogPaneFollower::DocViewLookup& lookupSlot()
{
    static CatalogPaneFollower::DocViewLookup lookup;
    return lookup;
}

// A window that may become main: a plain top-level window.
bool canBecomeMain(QWidget* window)
{
    if (!window || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window;
}

} // namespace

void CatalogPaneFollower::setDocViewLookup(DocViewLookup lookup)
{
    lookupSlot() = std::move(lookup);
}

CCDDocView* CatalogPaneFollower::docViewOfWindow(QWidget* window)
{
    return window && lookupSlot() ? lookupSlot()(window) : nullptr;
}

CatalogPaneFollower::CatalogPaneFollower(QWidget* pane, std::function<void()> refresh)
    : mPane(pane)
    , mRefresh(std::move(refresh))
{
    mSelectionToken = NotificationCenter::defaultCenter().observe(QStringLiteral("Change Selection Notification"),
        QVariant(), [this](const Notification& n) { selectionChanged(n); });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        mFocusConnection = QObject::connect(
            app, &QGuiApplication::focusWindowChanged, mPane, [this](QWindow*) { focusWindowChanged(); });
    // _mainWindow stays null here, so the first focus change follows the window even if it is this
    // one.
    setMainWindow(QApplication::activeWindow());
}

CatalogPaneFollower::~CatalogPaneFollower()
{
    // The observer's lambda holds this follower, so it must not outlive it.
    NotificationCenter::defaultCenter().remove(mSelectionToken);
    QObject::disconnect(mFocusConnection);
}

CCDDocView* CatalogPaneFollower::inspectingDocView() const
{
    // The cast holds because setMainWindow alone fills the pointer, from a CCDDocView.
    return static_cast<CCDDocView*>(_inspectingDocView.data());
}

void CatalogPaneFollower::focusWindowChanged()
{
    QWidget* window = QApplication::activeWindow();
    // A focused panel or dialog, or no active window at all, leaves the followed canvas as it is.
    if (canBecomeMain(window))
        mainWindowChanged(window);
}

void CatalogPaneFollower::setMainWindow(QWidget* window)
{
    CCDDocView* canvas = canBecomeMain(window) ? docViewOfWindow(window) : nullptr;
    _inspectingDocView = canvas;
    setNeedsUpdate();
}

void CatalogPaneFollower::mainWindowChanged(QWidget* window)
{
    if (window != _mainWindow)
        setMainWindow(window);
    _mainWindow = window;
}

void CatalogPaneFollower::mainWindowResigned()
{
    setMainWindow(nullptr);
    _mainWindow = nullptr;
}

void CatalogPaneFollower::selectionChanged(const Notification& notification)
{
    // Without the null test, a notification carrying no object would match a missing canvas.
    if (_inspectingDocView && notification.object.value<QObject*>() == _inspectingDocView.data())
        setNeedsUpdate();
}

void CatalogPaneFollower::setNeedsUpdate()
{
    _bNeedsUpdate = true;
    // Several changes before the timer fires share one refresh.
    if (mRefreshQueued)
        return;
    mRefreshQueued = true;
    QTimer::singleShot(0, mPane, [this] {
        // Reset before the refresh, so that a change made during it can queue another. The flag is
        // tested again because clearNeedsUpdate may have run since.
        mRefreshQueued = false;
        if (_bNeedsUpdate && mRefresh)
            mRefresh();
    });
}
