// The page of the calibration dialog.
#include "formats/ui/CCDCalibrationView.h"

#include "document/CCDDocument.h"
#include "document/CCDPrintInfo.h"
#include "formats/CCDCalibrationOffsets.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "print/EpsonDirectPrinting.h"
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/PageRenderer.h"

#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace {

// The design shows through at half opacity.
constexpr double kDesignOpacity = 0.5;
// The design's outline: grey, dashed 5 on and 2 off, 0.5 wide.
constexpr double kOutlineWidth = 0.5;
constexpr double kDashOn = 5.0;
constexpr double kDashOff = 2.0;
// Every label's outline on screen.
constexpr double kLabelOutlineWidth = 0.5;
// The rulers' images lie at these offsets (y upward) from the middle of the
// label's right edge and of its top edge; their zero marks lie there.
constexpr QPointF kHorizontalRulerOffset(-48.0, -12.0);
constexpr QPointF kVerticalRulerOffset(-21.0, -49.0);
// The cursors over the page and while dragging.
// The room kept above a label scrolled into view: the vertical ruler.
constexpr double kRulerRoom = 60.0;
// The rulers reach a printer as bitmaps of this resolution.
constexpr double kRulerPrintResolution = 600.0;
constexpr int kOpenHandCursor = 8;
constexpr int kClosedHandCursor = 9;

const char* const kHorizontalRuler = "shkala_horiz";
const char* const kVerticalRuler = "shkala_vert";

// Answers null, after a warning, when the resource is missing or cannot be read; the page is then
// drawn without that ruler.
std::shared_ptr<PictureImage> loadRuler(const char* name)
{
    const QString path = BundleResources::pathForResource(QString::fromLatin1(name), QStringLiteral("pdf"),
        QStringLiteral("images"));
    std::shared_ptr<PictureImage> image = path.isEmpty() ? nullptr : PictureImage::fromFile(path);
    if (!image)
        qWarning().noquote() << QStringLiteral("%1.pdf not found").arg(QString::fromLatin1(name));
    return image;
}

// The ruler image's rectangle in a label's coordinates (y downward) when
// its lower-left corner lies at `offset` (y upward) from `anchor`.
QRectF rulerRect(const PictureImage& image, QPointF anchor, QPointF offset)
{
    // For a label 200 by 100 the horizontal ruler's anchor is (200, 50). An image 24 high then has
    // its left edge at 200 − 48 = 152, its top at 50 + 12 − 24 = 38 and its lower edge at 62.
    const QSizeF size = image.size();
    return QRectF(anchor.x() + offset.x(), anchor.y() - offset.y() - size.height(), size.width(), size.height());
}

// A ruler in its best form for the device: its vectors on screen, for
// print a bitmap at the print resolution (a replayed page does not reach
// the printer's page whole under the page's turned coordinates).
void drawRuler(QPainter* painter, const PictureImage& ruler, const QRectF& target)
{
    if (PictureImage::drawsToScreen(painter)) {
        ruler.draw(painter, target);
        return;
    }
    // Pixels per point: 600 / 72 is about 8.33, so a ruler 72 points long becomes 600 pixels.
    const double scale = kRulerPrintResolution / 72.0;
    painter->drawImage(target, ruler.rendered((ruler.size() * scale).toSize()));
}

} // namespace

// A replaceable step, so that printing can run without a dialog. An empty function counts as a
// cancel in print().
std::function<bool(QPrinter*, QWidget*)> CCDCalibrationView::printerChooser = [](QPrinter* printer, QWidget* parent) {
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
};

// The format and print info are shared with the caller. The document and host are plain pointers
// that are not owned and must outlive their use here, as painting and dragging read them.
CCDCalibrationView::CCDCalibrationView(std::shared_ptr<CCDPaperFormat> format, int labelIndex,
    std::shared_ptr<CCDPrintInfo> printInfo, CFTCDDocument* document, CCDCalibrationHost* host, QWidget* parent)
    : QWidget(parent)
    , _paperFormat(std::move(format))
    , _designElement(document)
    , _printInfo(std::move(printInfo))
    , _host(host)
    , _labelIndex(labelIndex)
{
    setCursor(CAEnvironment::cursorFromType(kOpenHandCursor));
    const QSizeF page = pageSize();
    // One pixel for a point until setZoom gives another scale. Rounding up keeps a fraction of a
    // point at the edge from being cut off.
    setFixedSize(int(std::ceil(page.width())), int(std::ceil(page.height())));
    createComponentsImage();
    createShkalaImages();
}

CCDCalibrationView::~CCDCalibrationView() = default;

// The size comes from the print info, whereas placeOfLabel measures from the format's own height.
// Whoever changes the format has to update the print info to match, or the labels shift vertically
// on the page.
QSizeF CCDCalibrationView::pageSize() const
{
    const NSSize size = _printInfo ? _printInfo->paperSize() : CCDPaperFormat::paperSizeForPaperFormat(nullptr);
    return QSizeF(size.width, size.height);
}

// Gives a label's top-left corner in page points with y upward, and its outline relative to that
// corner with y downward. Empty without a format or for an index out of range, so callers must
// test the result.
std::optional<CCDCalibrationView::LabelPlace> CCDCalibrationView::placeOfLabel(int index) const
{
    if (!_paperFormat || index < 0 || index >= _paperFormat->labelCount())
        return std::nullopt;
    const auto label = _paperFormat->labelAtIndex(index);
    const double P = CCDPaperFormat::paperSizeForPaperFormat(_paperFormat.get()).height;
    LabelPlace place;
    place.labelType = label->labelType();
    if (!_paperFormat->directToDisc()) {
        // A label's y is counted from the top of the paper. On paper 842 high, a label at y 36 has
        // its top edge at 842 − 36 = 806.
        place.topLeft = QPointF(label->x(), P - label->y());
        place.size = QSizeF(label->width(), label->height());
        place.outline = label->labelSurfacePathForRect(QRectF(QPointF(0, 0), place.size), 0.0);
        return place;
    }
    // On a disc tray the design's own size and outline replace those of the label, whose position
    // is all that is used.
    if (_designElement) {
        place.size = QSizeF(_designElement->getDocumentSizeX(), _designElement->getDocumentSizeY());
        place.outline = CCDDocument::documentSurfacePathForRect(
            NSMakeRect(0, 0, place.size.width(), place.size.height()), _designElement, 0.0);
    } else {
        place.size = QSizeF(label->width(), label->height());
        place.outline = label->labelSurfacePathForRect(QRectF(QPointF(0, 0), place.size), 0.0);
    }
    // Here the label's x and y are its centre. A design 340 by 340 centred at (300, 400) on paper
    // 842 high has its corner at (130, 612): 300 − 170, and 842 − 400 + 170.
    place.topLeft = QPointF(label->x() - place.size.width() / 2.0, P - label->y() + place.size.height() / 2.0);
    return place;
}

// On sheets the design appears only in a label of its own type; otherwise just the outline and
// rulers are drawn. A disc tray takes any design.
bool CCDCalibrationView::drawsDesign() const
{
    if (!_paperFormat || !_designElement)
        return false;
    if (_paperFormat->directToDisc())
        return true;
    const auto place = placeOfLabel(_labelIndex);
    return place && place->labelType == int(_designElement->getDocumentType());
}

// Renders the design once into an image that repaints reuse. It has _zoom pixels to a point, so it
// must be made again whenever _zoom grows. It stays null without a design, without a label or for
// an empty size.
void CCDCalibrationView::createComponentsImage()
{
    _componentsImage = QImage();
    const auto place = placeOfLabel(_labelIndex);
    if (!_designElement || !place)
        return;
    const double w = place->size.width();
    const double h = place->size.height();
    const QRectF bounds = place->outline ? place->outline->boundingRect() : QRectF(0, 0, w, h);
    // At _zoom 2 an outline 340 points wide gives 680 pixels.
    const QSize pixels(int(std::ceil(bounds.width() * _zoom)), int(std::ceil(bounds.height() * _zoom)));
    if (pixels.isEmpty())
        return;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(_zoom, _zoom);
    if (place->outline) {
        QPainterPath clip = *place->outline;
        // With odd-even filling, an outline made of an outer and an inner circle leaves the hole
        // between them and the centre unpainted inside the inner one.
        clip.setFillRule(Qt::OddEvenFill);
        painter.setClipPath(clip);
    }
    // A design whose orientation differs from the label's is turned a
    // quarter turn: its point (x, y) lands at (w − y, x).
    const double W = _designElement->getDocumentSizeX();
    const double H = _designElement->getDocumentSizeY();
    PageRenderer::Options options;
    options.deviceScale = _zoom;
    // A design 200 by 300 on a label 300 by 200 is turned, one on a label 200 by 300 is not. A
    // square counts as not upright, so a square design is turned on an upright label.
    options.rotateMode = (H > W) != (h > w) ? 3 : 0;
    PageRenderer::draw(&painter, PageRenderer::pageLists(*_designElement, 0), NSMakeSize(w, h), options);
    painter.end();
    _componentsImage = image;
}

// The flag is set before loading, so a missing ruler is looked for and warned about once and not
// at every repaint.
void CCDCalibrationView::createShkalaImages()
{
    if (_shkalaTried)
        return;
    _shkalaTried = true;
    _imageShkalaHor = loadRuler(kHorizontalRuler);
    _imageShkalaVert = loadRuler(kVerticalRuler);
}

// Draws the label's design, outline and rulers shifted by p, in page points with y upward. They
// move as one group, which keeps the rulers' zero marks on the design's edges.
void CCDCalibrationView::drawTopImageAtPoint(QPainter* painter, QPointF p)
{
    const auto place = placeOfLabel(_labelIndex);
    if (!place)
        return;
    const double w = place->size.width();
    const double h = place->size.height();
    painter->save();
    painter->translate(p);
    // From the label's top-left corner, y downward.
    painter->translate(place->topLeft);
    // The page's coordinates run upward; turning y back makes the outline, the image and the ruler
    // rectangles, all counted downward, come out the right way up.
    painter->scale(1.0, -1.0);

    if (drawsDesign()) {
        if (_componentsImage.isNull())
            createComponentsImage();
        if (!_componentsImage.isNull()) {
            painter->save();
            if (_printInfo && _printInfo->mirrorImage()) {
                // Mirrors about the label's vertical middle: with w 340, x 10 lands at 330. The
                // save and restore around it keep the outline and the rulers readable.
                painter->translate(w, 0.0);
                painter->scale(-1.0, 1.0);
            }
            painter->setOpacity(kDesignOpacity);
            // The image is fitted to the label's size in points, so its pixel count affects
            // sharpness and not size.
            painter->drawImage(QRectF(0, 0, w, h), _componentsImage);
            painter->restore();
        }
    }
    if (place->outline) {
        QPen pen(QColor::fromRgbF(0.5f, 0.5f, 0.5f), kOutlineWidth);
        // Dashes are counted in pen widths.
        pen.setDashPattern({ kDashOn / kOutlineWidth, kDashOff / kOutlineWidth });
        painter->strokePath(*place->outline, pen);
    }
    createShkalaImages();
    if (_imageShkalaHor)
        drawRuler(painter, *_imageShkalaHor, rulerRect(*_imageShkalaHor, QPointF(w, h / 2.0), kHorizontalRulerOffset));
    if (_imageShkalaVert)
        drawRuler(painter, *_imageShkalaVert, rulerRect(*_imageShkalaVert, QPointF(w / 2.0, 0.0), kVerticalRulerOffset));
    painter->restore();
}

// Draws the page for screen and printer alike. The offset, the page's frame and the outlines of
// all labels are for the screen; the printed page carries the chosen label at its nominal place.
void CCDCalibrationView::drawPage(QPainter* painter, bool toScreen)
{
    const QSizeF page = pageSize();
    painter->save();
    painter->fillRect(QRectF(QPointF(0, 0), page), Qt::white);
    // Plain paper shows just the white sheet. The early return needs its own restore to balance
    // the save above.
    if (_host && _host->isPlainPaper()) {
        painter->restore();
        return;
    }
    // The page's own coordinates: origin at the bottom left, y upward.
    painter->setTransform(QTransform(1, 0, 0, -1, 0, page.height()) * painter->transform());
    // Stays zero for print, so what the user measures on paper is the printer's own displacement
    // and not one already corrected.
    QPointF p;
    if (toScreen) {
        // A pen of width 0 is cosmetic: one pixel wide at every zoom.
        painter->setPen(QPen(Qt::black, 0.0));
        painter->drawRect(QRectF(QPointF(0, 0), page));
        const QPointF offset = _host ? _host->topImagePosition() : QPointF();
        // The group moves against the sign of the offset: a positive x offset puts the design to
        // the left of its label for a positive factor.
        p = -CAEnvironment::calibrationFactor * offset;
    }
    drawTopImageAtPoint(painter, p);
    if (toScreen && _paperFormat) {
        // Drawn last and without the shift, so the fixed outlines lie over the moved design and
        // the distance between them shows the offset.
        for (int i = 0; i < _paperFormat->labelCount(); ++i) {
            const auto place = placeOfLabel(i);
            if (!place || !place->outline)
                continue;
            painter->save();
            painter->translate(place->topLeft);
            painter->scale(1.0, -1.0);
            painter->strokePath(*place->outline, QPen(Qt::black, kLabelOutlineWidth));
            painter->restore();
        }
    }
    painter->restore();
}

// The direct parent inside a scroll area is its viewport, so the search goes on upward. Null when
// the page is not in a scroll area.
QScrollArea* CCDCalibrationView::scrollArea() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w))
            return area;
    return nullptr;
}

// Two scales are kept apart: _viewScale is the zoom on show, _zoom the resolution of the cached
// design image.
void CCDCalibrationView::setZoom(double z)
{
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(z > 0.0))
        return;
    if (z > _zoom) {
        // Renders with one step of zoom in reserve. From _zoom 1, a zoom of 2 renders at 3, if
        // maximumZoom allows it, and 2.5 and 3 then reuse the image. Zooming out never renders
        // again.
        _zoom = std::min(z + 1.0, maximumZoom);
        createComponentsImage();
    }
    QScrollArea* area = scrollArea();
    QPointF kept;
    // The scroll position in page points, read before the resize can change it. A position of 300
    // at scale 1.5 is kept as 200 and becomes 400 at scale 2.
    if (area)
        kept = QPointF(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()) / _viewScale;
    _viewScale = z;
    const QSizeF page = pageSize();
    // The page is resized before the scroll bars are set, since they clamp their value to the
    // range that follows from its size.
    setFixedSize(int(std::ceil(page.width() * z)), int(std::ceil(page.height() * z)));
    if (area) {
        QPointF scroll = kept * z;
        // Just the first zoom inside a scroll area goes to the label; later ones keep the user's
        // place. With paper 842 high and a label top at 806, the target is 842 − 806 − 60 = −24,
        // which the scroll bar clamps to 0.
        if (_firstTimeShowing) {
            _firstTimeShowing = false;
            // The chosen label's top-left corner in view, with the ruler
            // above its top edge.
            if (const auto place = placeOfLabel(_labelIndex))
                scroll = QPointF(place->topLeft.x(), page.height() - place->topLeft.y() - kRulerRoom) * z;
        }
        area->horizontalScrollBar()->setValue(int(scroll.x()));
        area->verticalScrollBar()->setValue(int(scroll.y()));
    }
    update();
}

void CCDCalibrationView::setUpPrinter(QPrinter* printer) const
{
    const QSizeF page = pageSize();
    // Full page and zero margins put the origin at the paper's corner instead of the printable
    // area's. A shifted origin would be measured as part of the printer's error.
    printer->setFullPage(true);
    // ExactMatch keeps the size as given instead of snapping it to a standard paper that is nearly
    // the same.
    printer->setPageLayout(QPageLayout(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    printer->setFromTo(1, 1);
}

bool CCDCalibrationView::print(QPrinter* printer)
{
    // The image is rendered again if it is too coarse for paper. The higher resolution is kept
    // afterwards and serves the screen as well.
    if (_zoom < printZoom) {
        _zoom = printZoom;
        createComponentsImage();
    }
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // Device dots per point, so that drawPage can go on working in points: 600 dpi gives about
    // 8.33.
    const double s = printer->resolution() / 72.0;
    painter.scale(s, s);
    drawPage(&painter, false);
    return painter.end();
}

bool CCDCalibrationView::print()
{
    // A copy, so that the direct printing settings made for this job do not reach the print info
    // shared with the dialog.
    CCDPrintInfo info = _printInfo ? *_printInfo : CCDPrintInfo();
    if (_paperFormat && _paperFormat->directToDisc())
        EpsonDirectPrinting::setEpsonDirectPrintingSettings(info, nullptr);
    QPrinter printer(QPrinter::HighResolution);
    if (!info.printerName().isEmpty())
        printer.setPrinterName(info.printerName());
    if (!printerChooser || !printerChooser(&printer, window()))
        return false;
    // The page is the format's paper whatever the dialog offered.
    setUpPrinter(&printer);
    return print(&printer);
}

// Takes a movement in page points, y upward. The view holds no offset itself: the host stores the
// new one and asks for the repaint.
void CCDCalibrationView::dragBy(QPointF d)
{
    if (!_host)
        return;
    const QPointF offset = _host->topImagePosition();
    _host->setTopImagePosition(QPointF(offset.x() + CCDCalibrationOffsets::dragChange(d.x()),
        offset.y() + CCDCalibrationOffsets::dragChange(d.y())));
}

void CCDCalibrationView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The zoom goes on first; drawPage sets its coordinates on top of it and keeps it.
    painter.scale(_viewScale, _viewScale);
    drawPage(&painter, true);
}

// Starts a drag with the left button; moves count only while _dragging is set.
void CCDCalibrationView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _dragging = true;
    _lastDragPoint = event->position();
    setCursor(CAEnvironment::cursorFromType(kClosedHandCursor));
}

void CCDCalibrationView::mouseMoveEvent(QMouseEvent* event)
{
    if (!_dragging)
        return;
    // Each move is the step since the last event, in points: 30 pixels at scale 2 are 15 points.
    // The last point is then moved on, so that a distance is not counted twice.
    const QPointF moved = (event->position() - _lastDragPoint) / _viewScale;
    _lastDragPoint = event->position();
    // The widget counts y downward and the page upward, hence the changed sign.
    dragBy(QPointF(moved.x(), -moved.y()));
}

void CCDCalibrationView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _dragging = false;
    setCursor(CAEnvironment::cursorFromType(kOpenHandCursor));
}
