// The canvas view: binding to a document, the kernel view, the geometry
// that keeps the element centred and the canvas large enough, zoom and
// fitting.
#include "canvas/CCDDocView.h"

#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocViewContentLinks.h"
#include "canvas/CCDDocViewWindowLink.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/view/CFTCDView.h"

#include <QDebug>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Space kept around the element, in viewport pixels.
constexpr double kElementMargin = 20.0;
// Limits of the fitted zoom (scale factors before the display factor).
constexpr double kMinimumFit = 0.5;
// The two limits apply only to fitting; setZoomByValue accepts percentages beyond them. Because of
// them a very large element may still not fit, and a small one stops growing at three times its
// size.
constexpr double kMaximumFit = 3.0;

} // namespace

const QString CCDDocView::productDocumentMimeType = QStringLiteral("application/x-tessaline-ProductDocumentType");
const QString CCDDocView::pdfMimeType = QStringLiteral("application/pdf");
const QString CCDDocView::tiffMimeType = QStringLiteral("image/tiff");
const QString CCDDocView::dragStartXMimeType = QStringLiteral("application/x-tessaline-DragAndDropStartX");
const QString CCDDocView::dragStartYMimeType = QStringLiteral("application/x-tessaline-DragAndDropStartY");

CCDDocView::CCDDocView(QWidget* parent)
    : CCCoreDocView(parent)
    , m_selectColor(QColor::fromRgbF(0.2f, 0.4f, 0.9f, 0.2f))
{
    // Qt no longer clears the background before painting, so painting must cover the whole exposed
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    installContentHooks();
    mAutoscrollTimer.setInterval(autoscrollInterval);
    QObject::connect(&mAutoscrollTimer, &QTimer::timeout, this, [this] { autoscrollStep(); });
    // The observer holds a guarded pointer, so a notification delivered after the canvas is gone
    // does nothing.
    QPointer<CCDDocView> self(this);
    mImageObserver = NotificationCenter::defaultCenter().observe(
        QStringLiteral("ImageHasLoadedFromInternet"), QVariant(), [self](const Notification& n) {
            if (self)
                self->updateImage(n.object.toString());
        });
}

CCDDocView::~CCDDocView()
{
    NotificationCenter::defaultCenter().remove(mImageObserver);
    // Text editing ends while the kernel view still exists.
    if (m_ftView)
        m_ftView->endEditText();
    // Destroying a thread that is still joinable would terminate the program.
    if (mShadowThread.joinable())
        mShadowThread.join();
}

// ---- Binding ----------------------------------------------------------------

void CCDDocView::setDocument(CCDDocument* document)
{
    if (!document) {
        // An exception may not cross the event loop: the canvas says so
        // and is left unbound.
        qWarning().noquote() << "m_Document is nil";
        // Tracking and text editing end first, as the kernel view is destroyed a few lines below.
        endTracking();
        if (m_ftView)
            m_ftView->endEditText();
        mEditor = nullptr;
        m_ftView.reset();
        // Takes the links back, so the old document is no longer tied to this canvas.
        if (m_Document)
            m_Document->setDocView({});
        m_Document = nullptr;
        update();
        return;
    }
    // Binding the same document again skips this step but still gets a new kernel view from
    // setupView.
    if (m_Document && m_Document != document)
        m_Document->setDocView({});
    // Set before setupView, which reaches the document's controller through it.
    m_Document = document;
    document->setDocView(mContentLinks);
    setupView();
    NotificationCenter::defaultCenter().post(
        QStringLiteral("Page Count Changed"), QVariant::fromValue(document));
}

CFTCDDocumentController* CCDDocView::ftDocumentController() const
{
    return m_Document ? m_Document->ftDocumentController() : nullptr;
}

CFTCDDocument* CCDDocView::ftDocument() const
{
    return m_Document ? m_Document->ftDocument() : nullptr;
}

CFTACoreView* CCDDocView::ftCoreView() const
{
    return m_ftView.get();
}

CFTACoreDoc* CCDDocView::ftCoreDoc() const
{
    return ftDocument();
}

UndoManager* CCDDocView::undoManager() const
{
    return m_Document ? &m_Document->undoManager() : nullptr;
}

int CCDDocView::currentDesignElementIndex() const
{
    return m_Document ? m_Document->currentDesignElementIndex() : 0;
}

// The canvas's parent is the viewport, and the viewport's parent is the scroll view. Answers null
// when the canvas sits anywhere else; the geometry code then uses the parent's size and skips
// scrolling.
CCDDocScrollView* CCDDocView::scrollView() const
{
    QWidget* clip = parentWidget();
    return clip ? dynamic_cast<CCDDocScrollView*>(clip->parentWidget()) : nullptr;
}

CFTComponent* CCDDocView::getDefComponent() const
{
    CFTCDDocument* element = ftDocument();
    return m_ftView && element ? element->getDefComponentBox() : nullptr;
}

double CCDDocView::resolution()
{
    return 72.0;
}

// Replaces the kernel view and starts again at scale 1 with the element centred. The order at the
// end matters: adobtPositionToViewSize stores the centred origin from which
// adobtSizeToDocumentSize computes the canvas size.
void CCDDocView::setupView()
{
    if (!m_Document)
        return;
    if (m_ftView)
        m_ftView->endEditText();
    mEditor = nullptr;
    endTracking();
    m_ftView = std::make_unique<CFTCDView>(ftDocumentController());
    setScale(resolution() / 72.0);
    m_DocOriginX = m_DocOriginY = 0.0;
    const QSizeF visible = superviewSize();
    resize(visible.toSize());
    update();
    adobtPositionToViewSize(visible);
    adobtSizeToDocumentSize(visible);
}

void CCDDocView::updateComponents()
{
    update();
}

bool CCDDocView::editBackgroundMode() const
{
    return m_ftView && m_ftView->isBack();
}

void CCDDocView::setEditBackgroundMode(bool on)
{
    selectMode(nullptr);
    if (!m_ftView)
        return;
    m_ftView->deselectAll();
    m_ftView->setIsBack(on);
    if (CFTCDDocument* element = ftDocument())
        element->rearrangeWrappingPath();
    // With the selection dropped, objects that had stretched the canvas no longer count, so its
    // size is worked out again.
    adobtSizeToDocumentSize(superviewSize());
    update();
    selectionChanged();
}

void CCDDocView::selectAll()
{
    if (!m_ftView)
        return;
    m_ftView->selectAll();
    for (CFTComponent* c : m_ftView->getSelection())
        invalidateObject(c);
}

void CCDDocView::deselectAll()
{
    if (!m_ftView)
        return;
    // Invalidates before deselecting, since the selection is the list of what to redraw; selectAll
    // does it the other way round for the same reason.
    for (CFTComponent* c : m_ftView->getSelection())
        invalidateObject(c);
    m_ftView->deselectAll();
}

// Redraws each current component whose URL equals the loaded one, so several objects sharing an
// image are all refreshed. Components without a URL are skipped.
void CCDDocView::updateImage(const QString& url)
{
    if (!m_ftView || url.isEmpty())
        return;
    for (CFTComponent* c : m_ftView->GetCurrentComponents()) {
        const char* address = c ? c->getURL() : nullptr;
        if (address && QString::fromUtf8(address) == url) {
            invalidateObject(c);
            selectionChanged();
        }
    }
}

// ---- Sizes for new objects --------------------------------------------------

NSSize CCDDocView::elementSize() const
{
    const CFTCDDocument* element = ftDocument();
    return element ? NSMakeSize(element->getDocumentSizeX(), element->getDocumentSizeY()) : NSMakeSize(0, 0);
}

// Sizes follow the element. For one of 600 by 900 the base is 300: type 23 gets 400 by 300,
// extended text 450 by 675, and other types a square of 300.
NSSize CCDDocView::prepareShapeSize(int compType) const
{
    const NSSize element = elementSize();
    const double base = element.height / 3.0;
    if (compType == 23)
        return NSMakeSize(base + base / 3.0, base);
    if (compType == ctExtendedText)
        return NSMakeSize(0.75 * element.width, 0.75 * element.height);
    return NSMakeSize(base, base);
}

// An image with a larger area than the element is reduced to half the element's area, keeping its
// proportions. For an element of 800 by 400, an image of 1600 by 400 has q = 4, so the height is
// sqrt(160000 / 4) = 200 and the width 800. A height that is not positive is returned unchanged,
// which avoids dividing by it.
NSSize CCDDocView::prepareImageSize(NSSize size) const
{
    const NSSize element = elementSize();
    if (size.width * size.height <= element.width * element.height || !(size.height > 0))
        return size;
    const double q = size.width / size.height;
    const double height = std::sqrt(element.width * element.height * 0.5 / q);
    return NSMakeSize(q * height, height);
}

// ---- Geometry ---------------------------------------------------------------

QSizeF CCDDocView::superviewSize() const
{
    return parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF(size());
}

QPointF CCDDocView::canvasPointFromDesign(QPointF point) const
{
    const double s = convertToPoint(1.0f);
    return QPointF(m_DocOriginX + point.x() * s, m_DocOriginY + point.y() * s);
}

// The inverse of canvasPointFromDesign: with origin 20.5 and scale 2, design 10 is pixel 40.5, and
// pixel 40.5 is design 10 again.
QPointF CCDDocView::designPointFromCanvas(QPointF pixel) const
{
    const double s = convertToPoint(1.0f);
    return QPointF((pixel.x() - m_DocOriginX) / s, (pixel.y() - m_DocOriginY) / s);
}

FTPoint CCDDocView::convertFromWindow(QPointF point) const
{
    const QPointF p = designPointFromCanvas(point);
    return FTMakePoint(p.x(), p.y());
}

// Rounds to a whole pixel and adds a half: 20 gives 20.5 and 20.7 gives 21.5. Applying it twice
// shifts the value, as 20.5 gives 21.5.
double CCDDocView::halfPixel(double value)
{
    return double(float(std::floor(value + 0.5) + 0.5));
}

void CCDDocView::setScale(double scale)
{
    // The negated comparison also rejects NaN. A rejected scale leaves the current one in force.
    if (!m_ftView || !(scale > 0) || !std::isfinite(scale))
        return;
    m_ftView->setScale(scale);
    // The drag threshold reads the drawer's scale, also before a drawing.
    if (CDDDrawer* drawer = m_ftView->getDrawer())
        drawer->mdScale = scale;
}

// Centres the element on each axis where it fits with room to spare, and otherwise puts it at the
// margin. In a width of 800, an element of 600 at scale 1 gets 100.5; at scale 2 it is 1200 wide
// and gets 20.5. The result is also kept in m_currOrigin, which adobtSizeToDocumentSize takes as
// its starting point.
void CCDDocView::adobtPositionToViewSize(QSizeF visible)
{
    if (!ftDocument())
        return;
    const double s = convertToPoint(1.0f);
    const NSSize element = elementSize();
    const double ew = element.width * s;
    const double eh = element.height * s;
    double mx = kElementMargin;
    double my = kElementMargin;
    if (visible.width() > ew + kElementMargin * s)
        mx = (visible.width() - ew) * 0.5;
    if (visible.height() > eh + kElementMargin * s)
        my = (visible.height() - eh) * 0.5;
    m_DocOriginX = m_currOriginX = halfPixel(mx);
    m_DocOriginY = m_currOriginY = halfPixel(my);
    update();
}

// Makes the canvas large enough for the element and the selected objects, and moves the origin
// when the selection sticks out to the left or above. Expects m_currOrigin to match the current
// scale and viewport, so adobtPositionToViewSize has to run first after either changes.
void CCDDocView::adobtSizeToDocumentSize(QSizeF visible)
{
    if (!ftDocument() || !m_ftView)
        return;
    const double s = convertToPoint(1.0f);
    const NSSize element = elementSize();
    const double minW = element.width * s + kElementMargin;
    const double minH = element.height * s + kElementMargin;

    double left = 0, top = 0, right = 0, bottom = 0;
    const ComponentList selection = respondingComponentsForSituation(ftGeometrySituation);
    if (!selection.empty())
        CFTACoreDoc::GetBoundForComponents(&left, &top, &right, &bottom, selection);
    // Stretches the box to include the design's origin. Without a selection it stays empty at
    // zero, and the element alone decides the size.
    left = std::min(left, 0.0);
    top = std::min(top, 0.0);
    right = std::max(right, 0.0);
    bottom = std::max(bottom, 0.0);

    // The box in canvas pixels, relative to the canvas's own corner.
    const double a = m_DocOriginX + left * s - kElementMargin;
    const double b = m_DocOriginY + top * s - kElementMargin;
    const double bw = (right - left) * s;
    const double bh = (bottom - top) * s;
    // With origin 20.5, scale 1, an element 600 wide and a selection reaching to 700, a is 0.5 and
    // minW 620, so needW is 740.5 - 0.5 = 740. A viewport 600 wide is below 20.5 - 40 + 740, so W
    // becomes 760.5.
    const double needW = std::max(minW, std::max(minW, bw + 2 * kElementMargin + a) - a);
    const double needH = std::max(minH, std::max(minH, bh + 2 * kElementMargin + b) - b);
    double W = visible.width();
    double H = visible.height();
    if (W < m_currOriginX - 2 * kElementMargin + needW)
        W = needW + m_currOriginX;
    if (H < m_currOriginY - 2 * kElementMargin + needH)
        H = needH + m_currOriginY;

    double x = m_currOriginX;
    double y = m_currOriginY;
    bool moved = false;
    // Tests whether the selection starts left of the canvas's edge. With origin 20.5 and scale 1,
    // a left of -100 does, so x becomes 120 and the origin 120.5.
    if (left < -(m_currOriginX / s)) {
        x = s * -left + kElementMargin;
        moved = true;
    }
    if (top < -(m_currOriginY / s)) {
        y = s * -top + kElementMargin;
        moved = true;
    }
    CCDDocScrollView* scroll = scrollView();
    // The design point at the visible corner stays there.
    const QPointF corner = scroll ? scroll->visibleOrigin() + QPointF(1, 1) : QPointF(1, 1);
    // Computed with the old origin, so it must stay ahead of the assignments below.
    const QPointF kept = designPointFromCanvas(corner);
    // The centred origin is at a half pixel already: aligning it again
    // would move the element a pixel.
    m_DocOriginX = x == m_currOriginX ? x : halfPixel(x);
    m_DocOriginY = y == m_currOriginY ? y : halfPixel(y);
    // The canvas never shrinks below what shows the element at its origin.
    W = std::max(W, m_DocOriginX + element.width * s + kElementMargin);
    H = std::max(H, m_DocOriginY + element.height * s + kElementMargin);
    // Rounded up so that the last fraction of a pixel is not cut off.
    resize(int(std::ceil(W)), int(std::ceil(H)));
    if (scroll) {
        // The ranges must grow before scrolling, or the new position would be clamped to the old
        // range.
        scroll->updateScrollRanges();
        if (moved)
            scroll->scrollToCanvasPoint(canvasPointFromDesign(kept) - QPointF(1, 1));
    }
    update();
}

// Fits the width for mode 1, the height for mode 2, and otherwise whichever side is tighter. An
// element of 400 by 300 counts as 440 by 340 with margins; in a viewport of 880 by 510 the height
// decides, giving 510 / 340 = 1.5.
void CCDDocView::adobtZoomToDocumentSize(int mode)
{
    if (!ftDocument())
        return;
    // Remembered so that later viewport resizes fit again; the zoom commands set it to -1 to stop
    // that.
    _fitSizeMode = mode;
    const NSSize element = elementSize();
    CCDDocScrollView* scroll = scrollView();
    const QSizeF content = scroll ? QSizeF(scroll->viewport()->size()) : superviewSize();
    const double w = element.width + 2 * kElementMargin;
    const double h = element.height + 2 * kElementMargin;
    double f = 1.0;
    if (mode == 1)
        f = content.width() / w;
    else if (mode == 2)
        f = content.height() / h;
    else if (w / h > content.width() / content.height())
        f = content.width() / w;
    else
        f = content.height() / h;
    f = std::clamp(f, kMinimumFit, kMaximumFit);
    // Zooming can make scroll bars come or go and so resize the viewport. The flag keeps
    // resizeWithOldSuperviewSize from starting another fit inside this one.
    mFitting = true;
    // Divided by the display factor because setZoomByValue multiplies by it.
    setZoomByValue(float(f * 100.0 / displayModeFactor()));
    mFitting = false;
    // A window being shown fits its canvas before drawing it.
    if (isVisibleTo(window()) && window()->isVisible())
        startSurfaceShadow();
}

// The old size is not used: everything is worked out from the present viewport. Position comes
// before size, and a remembered fit then replaces both with its own zoom.
void CCDDocView::resizeWithOldSuperviewSize(QSizeF)
{
    const QSizeF visible = superviewSize();
    adobtPositionToViewSize(visible);
    adobtSizeToDocumentSize(visible);
    if (_fitSizeMode != -1 && !mFitting)
        adobtZoomToDocumentSize(_fitSizeMode);
}

// ---- Zoom ---------------------------------------------------------------------

double CCDDocView::zoomPercent() const
{
    return convertToPoint(1.0f) * 100.0 / displayModeFactor();
}

// Finds the next zoom step in the given direction and gives up any remembered fit. A step must be
// at least 2 away, so from 99 stepping up gives 125, not 100, and stepping down gives 75. Beyond
// the ends of the table the result stays at 1400 or 25.
float CCDDocView::zoomValueBoundaryTo(float percent, bool stepUp)
{
    static constexpr int kSteps[] = { 25, 50, 75, 100, 125, 150, 200, 300, 400, 600, 800, 1000, 1400 };
    _fitSizeMode = -1;
    const int p = int(percent / displayModeFactor());
    if (stepUp) {
        for (int step : kSteps)
            if (step >= p + 2)
                return float(step);
        return 1400.0f;
    }
    for (auto it = std::rbegin(kSteps); it != std::rend(kSteps); ++it)
        if (*it <= p - 2)
            return float(*it);
    return 25.0f;
}

void CCDDocView::zoomIn(QObject*)
{
    // Passes the scale with the display factor still in it, since zoomValueBoundaryTo divides it
    // out; zoomPercent would have it divided twice.
    setZoomByValue(zoomValueBoundaryTo(convertToPoint(1.0f) * 100.0f, true));
}

void CCDDocView::zoomOut(QObject*)
{
    setZoomByValue(zoomValueBoundaryTo(convertToPoint(1.0f) * 100.0f, false));
}

// Takes a percentage without the display factor and lays the canvas out again around the centred
// element. It leaves _fitSizeMode alone, so a caller that wants the zoom to survive a resize has
// to clear the mode itself.
void CCDDocView::setZoomByValue(float percent)
{
    setScale(displayModeFactor() * double(percent) / 100.0);
    CCDDocScrollView* scroll = scrollView();
    const QSizeF visible = scroll ? QSizeF(scroll->viewport()->size()) : superviewSize();
    adobtPositionToViewSize(visible);
    adobtSizeToDocumentSize(visible);
    update();
}

void CCDDocView::setZoom100(QObject*)
{
    // Cleared before zooming, so that a viewport resize caused by the zoom does not fit the
    // element again.
    _fitSizeMode = -1;
    setZoomByValue(100.0f);
}
