// The canvas seam over the canvas view in its scroll view.
#include "app/CanvasArea.h"

#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocView.h"
#include "canvas/CCDDocViewWindowLink.h"
#include "canvas/CCRulerView.h"
#include "kernel/view/CFTCDView.h"

#include <QEvent>
#include <QMenu>

namespace {

// The window's side of the canvas's questions.
class WindowLink : public CCDDocViewWindowLink {
public:
    // Like the other overrides here, this passes the canvas's call on to a function the window
    // supplied. An unset hook is skipped, so the canvas may call before setWindowHooks has run.
    void updateCatalogMatrix() override
    {
        if (hooks.updateCatalogMatrix)
            hooks.updateCatalogMatrix();
    }
    void setBindMode() override
    {
        if (hooks.setBindMode)
            hooks.setBindMode();
    }
    void updateInternet() override
    {
        if (hooks.updateInternet)
            hooks.updateInternet();
    }
    void hideInternet() override
    {
        if (hooks.hideInternet)
            hooks.hideInternet();
    }
    void setForeground(bool editBackground) override
    {
        if (hooks.setForeground)
            hooks.setForeground(editBackground);
    }
    CanvasArea::WindowHooks hooks;
};

// Tells the window of every change of the canvas's size (which a zoom
// makes).
class ResizeWatcher : public QObject {
public:
    // Empty until setZoomChanged fills it; resizes before that go unreported.
    std::function<void()> changed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && changed)
            changed();
        // The base class returns false, so the canvas still receives its own resize event after
        // the window has been told.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The scroll view and the menu are held by QPointer because others may delete them; the pointers
// then turn null. The link and the watcher are plain members, and the canvas keeps their
// addresses, so it must be detached before this struct is deleted.
struct CanvasArea::Parts {
    QPointer<CCDDocScrollView> scroll;
    WindowLink link;
    ResizeWatcher watcher;
    QPointer<QMenu> rulerMenu;
};

CanvasArea::CanvasArea(QWidget* parent)
    : d(new Parts)
{
    d->scroll = new CCDDocScrollView(parent);
    // The window's controls live in the scroll-bar row: it always shows.
    d->scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    d->scroll->docView()->setMainWindowController(&d->link);
    d->scroll->docView()->installEventFilter(&d->watcher);
}

// Deletes the canvas ahead of this object. From then on the methods below find a null scroll view
// and return their neutral value or do nothing.
void CanvasArea::releaseCanvas()
{
    delete d->scroll;
    d->scroll = nullptr;
}

CanvasArea::~CanvasArea()
{
    // The scroll view belongs to its parent widget and may outlive this object. Clearing the link
    // keeps the canvas from calling into the freed Parts; if the scroll view is already gone,
    // there is nothing to detach.
    if (d->scroll) {
        d->scroll->docView()->removeEventFilter(&d->watcher);
        d->scroll->docView()->setMainWindowController(nullptr);
    }
    delete d;
}

QWidget* CanvasArea::scrollView() const
{
    if (!d->scroll)
        return {};
    return d->scroll;
}

QWidget* CanvasArea::canvas() const
{
    if (!d->scroll)
        return {};
    return d->scroll->docView();
}

CommandResponder* CanvasArea::responder() const
{
    if (!d->scroll)
        return {};
    return d->scroll->docView();
}

void CanvasArea::setDocument(CCDDocument* document)
{
    if (!d->scroll)
        return;
    // A null document is ignored, so the canvas keeps the one it has.
    if (document)
        d->scroll->docView()->setDocument(document);
}

void CanvasArea::setWindowHooks(WindowHooks hooks)
{
    // Replaces the whole set, so a hook left empty in the new one is switched off. This works
    // without a canvas too, as the link is part of Parts.
    d->link.hooks = std::move(hooks);
}

void CanvasArea::setZoomControl(QWidget* control)
{
    if (!d->scroll)
        return;
    d->scroll->setZoomControl(control);
}

void CanvasArea::setLeftControls(QWidget* first, QWidget* second)
{
    if (!d->scroll)
        return;
    d->scroll->setLeftControls(first, second);
}

void CanvasArea::setSearchBar(QWidget* bar)
{
    if (!d->scroll)
        return;
    d->scroll->setSearchBar(bar);
}

QWidget* CanvasArea::searchBar() const
{
    if (!d->scroll)
        return {};
    return d->scroll->searchBar();
}

bool CanvasArea::rulersVisible() const
{
    if (!d->scroll)
        return false;
    return d->scroll->rulersVisible();
}

void CanvasArea::setRulersVisible(bool visible)
{
    if (!d->scroll)
        return;
    d->scroll->setRulersVisible(visible);
}

void CanvasArea::setRulerUnits(int units)
{
    if (!d->scroll)
        return;
    static const char* names[] = { "Centimeters", "Inches", "Points" };
    // The number is an index into names: 1 gives "Inches", while -1 or 3 leaves the units
    // unchanged.
    if (units < 0 || units >= 3)
        return;
    d->scroll->horizontalRuler()->setMeasurementUnits(QString::fromLatin1(names[units]));
}

QString CanvasArea::rulerUnitName() const
{
    if (!d->scroll)
        return {};
    return d->scroll->horizontalRuler()->measurementUnits();
}

void CanvasArea::setRulerMenu(QMenu* menu)
{
    // Remembered even when there is no ruler to give it to. The pointer does not own the menu.
    d->rulerMenu = menu;
    if (d->scroll)
        d->scroll->horizontalRuler()->setContextMenu(menu);
}

QWidget* CanvasArea::horizontalRuler() const
{
    if (!d->scroll)
        return {};
    return d->scroll->horizontalRuler();
}

void CanvasArea::fitToDocument()
{
    if (!d->scroll)
        return;
    // Any mode but width (1) and height (2) fits the page.
    d->scroll->docView()->adobtZoomToDocumentSize(3);
}

double CanvasArea::zoomPercent() const
{
    // Without a canvas the zoom reads as 100 percent rather than 0, so callers get an ordinary
    // scale.
    if (!d->scroll)
        return 100.0;
    return d->scroll->docView()->zoomPercent();
}

void CanvasArea::setZoomChanged(std::function<void()> changed)
{
    d->watcher.changed = std::move(changed);
}

int CanvasArea::toolMode() const
{
    if (!d->scroll)
        return 0;
    // The canvas can exist without an inner view, which also gives tool 0.
    const CFTCDView* view = d->scroll->docView()->ftView();
    return view ? int(view->getToolMode()) : 0;
}

bool CanvasArea::editBackgroundMode() const
{
    if (!d->scroll)
        return false;
    return d->scroll->docView()->editBackgroundMode();
}

void CanvasArea::setEditBackgroundMode(bool on)
{
    if (!d->scroll)
        return;
    d->scroll->docView()->setEditBackgroundMode(on);
}

void CanvasArea::endEditText()
{
    if (d->scroll)
        d->scroll->docView()->endEditText();
}

void CanvasArea::selectionChanged()
{
    if (!d->scroll)
        return;
    d->scroll->docView()->selectionChanged();
}

void CanvasArea::updateDocView()
{
    if (!d->scroll)
        return;
    CCDDocView* view = d->scroll->docView();
    // The viewport's size is the area left inside the scroll bars and rulers. Position and
    // document size are both adapted to this one value, and the repaint comes last so that it
    // shows the finished geometry.
    const QSizeF visible = d->scroll->viewport()->size();
    view->adobtPositionToViewSize(visible);
    view->adobtSizeToDocumentSize(visible);
    view->update();
}
