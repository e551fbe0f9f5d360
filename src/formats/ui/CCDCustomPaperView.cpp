// The editable sheet of the custom paper-layout editor.
#include "formats/ui/CCDCustomPaperView.h"

#include "document/CCDPrintInfo.h"
#include "formats/CCDCustomPaperLayout.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDLabelPalette.h"
#include "formats/CCDPaperFormat.h"
#include "formats/ui/CCDCalibrationView.h"
#include "formats/ui/CCDCustomPaperFormatEditor.h"
#include "print/EpsonDirectPrinting.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/MeasurementUnits.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Draws the sheet of a paper layout and turns mouse, key and drop input into calls on the layout
// editor. Painting works in paper points with y running down, on a painter scaled by the zoom,
// while hit tests and drops use points with y running up, so their positions first go through
// sheetPoint. Edits are handed to _paperEditor; updateView must run after them so that the held
// layout pointer, the selected index and the widget size agree with the editor again. Printing
// reuses drawSheet on a painter scaled to the printer's resolution.
constexpr int kArrowCursor = 7;
constexpr int kOpenHandCursor = 8;
constexpr int kClosedHandCursor = 9;
// Where the distance texts sit beside their guides.
constexpr double kTextBackX = 10.0;
constexpr double kTextAsideY = 5.0;
constexpr double kTextDownY = 10.0;

// QScrollArea makes its widget a child of its viewport, so the area is the grandparent. The result
// is null when the view is not inside a scroll area, and setZoom then skips the scrolling.
QScrollArea* enclosingScrollArea(QWidget* view)
{
    QWidget* viewport = view->parentWidget();
    return viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
}

} // namespace

CCDCustomPaperView::CCDCustomPaperView(CCDCustomPaperFormatEditor* editor, QWidget* parent)
    : QWidget(parent)
    , _paperEditor(editor)
    , _paperFormat(editor ? editor->paperFormat() : nullptr)
{
    setObjectName(QStringLiteral("_paperView"));
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // The open hand is the resting cursor; each handler that changes it relies on a later one to
    // put it back.
    setCursor(CAEnvironment::cursorFromType(kOpenHandCursor));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CCDCustomPaperView::updateView()
{
    const auto format = _paperEditor ? _paperEditor->paperFormat() : nullptr;
    // A different layout object drops the selection even if the old index would still fit, because
    // the index would point at an unrelated label.
    if (format != _paperFormat)
        _selectedIndex = -1;
    _paperFormat = format;
    // Labels may have been removed from the same layout: with index 3 and three labels left, the
    // selection becomes -1.
    if (!_paperFormat || _selectedIndex >= _paperFormat->labelCount())
        _selectedIndex = -1;
    const QSizeF sheet = _paperFormat ? CCDCustomPaperLayout::sheetSize(*_paperFormat) : QSizeF();
    // A default QSizeF is -1 by -1, so without a layout the lower bound gives a widget of 1 by 1
    // pixel. The size includes the zoom: 600 points at zoom 1.5 make 900 pixels.
    setFixedSize(std::max(1, qRound(sheet.width() * _zoom)), std::max(1, qRound(sheet.height() * _zoom)));
    update();
}

void CCDCustomPaperView::selectLabelWithIndex(int index)
{
    const int count = _paperFormat ? _paperFormat->labelCount() : 0;
    // Without a layout the count is 0, so -1 is the one index accepted. The index is just stored;
    // no repaint is requested here.
    if (index >= -1 && index < count)
        _selectedIndex = index;
}

int CCDCustomPaperView::labelIndexContainingPoint(QPointF point) const
{
    return _paperFormat ? CCDCustomPaperLayout::labelIndexContainingPoint(*_paperFormat, point) : -1;
}

QTransform CCDCustomPaperView::sheetToView() const
{
    const double h = _paperFormat ? CCDCustomPaperLayout::sheetSize(*_paperFormat).height() : 0.0;
    // Flips y and scales. With a sheet 800 high at zoom 2, the point (0, 800) maps to pixel (0, 0)
    // and (0, 0) maps to (0, 1600).
    return QTransform(_zoom, 0, 0, -_zoom, 0, h * _zoom);
}

QPointF CCDCustomPaperView::sheetPoint(QPointF viewPoint) const
{
    // The inverse exists because setZoom refuses a zoom of zero or less.
    return sheetToView().inverted().map(viewPoint);
}

QString CCDCustomPaperView::distanceText(double points) const
{
    const int units = CAEnvironment::sharedEnvironment().measurementUnits();
    return QString::asprintf("%.2f %s", points * convertDotToMeasurementUnits(units),
        qPrintable(nameOfMeasurementUnit(units, 1)));
}

// ---- Drawing ----

void CCDCustomPaperView::drawLabel(QPainter& painter, int index, bool printing) const
{
    const CCDLabelFormat& label = *_paperFormat->labelArray()[index];
    const double h = CCDCustomPaperLayout::sheetSize(*_paperFormat).height();
    // The transform, pen and brush set below must not leak into the next label, hence the save and
    // restore.
    painter.save();
    // The label's own frame, through the y-up sheet, into the painter's.
    painter.setTransform(CCDCustomPaperLayout::labelMap(*_paperFormat, label) * QTransform(1, 0, 0, -1, 0, h)
        * painter.transform());
    QPen pen(Qt::black, 1.0);
    // A non-cosmetic pen is one point wide in the sheet and grows with the zoom and the printer's
    // resolution.
    pen.setCosmetic(false);
    // Dash lengths count in pen widths, so with the pen of 1 the printed outline is one point on
    // and five off.
    if (printing)
        pen.setDashPattern({ printedDashOn, printedDashOff });
    painter.setPen(pen);
    painter.setBrush(printing ? Qt::NoBrush : QBrush(Qt::white));
    painter.drawPath(CCDCustomPaperLayout::labelOutline(label));
    painter.restore();
}

void CCDCustomPaperView::drawSelection(QPainter& painter) const
{
    const CCDLabelFormat& label = *_paperFormat->labelArray()[_selectedIndex];
    const double h = CCDCustomPaperLayout::sheetSize(*_paperFormat).height();
    // The corner is measured from the left and top edges; the same two numbers are the distances
    // shown in the texts.
    const QPointF corner = CCDCustomPaperLayout::labelCorner(*_paperFormat, label);
    const double px = corner.x();
    const double py = corner.y();
    const double w = label.width();
    const double lh = label.height();
    const QString xText = distanceText(px);
    const QString yText = distanceText(py);

    const QTransform ySheet(1, 0, 0, -1, 0, h);
    painter.save();
    // The two flips cancel out: with h 800 and py 100, the outline's y 0 becomes 700 on the y-up
    // sheet and 100 in the painter. The outline therefore starts at the corner and runs down, and
    // the painter's own zoom is applied last.
    painter.setTransform(QTransform(1, 0, 0, -1, px, h - py) * ySheet * painter.transform());
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(palette().color(QPalette::Active, QPalette::Highlight));
    painter.drawPath(CCDCustomPaperLayout::labelOutline(label));
    painter.restore();

    // The guides, in sheet points (y up), drawn through the same flip.
    painter.save();
    painter.setPen(QPen(Qt::black, 1.0));
    const QTransform toPainter = ySheet;
    // The guide runs from the left edge to the label at half the label's height. With h 800, py 80
    // and lh 40 it lies at 700 on the y-up sheet, which is 100 from the top.
    painter.drawLine(toPainter.map(QLineF(0, h - py - lh / 2, px, h - py - lh / 2)));
    // The second guide drops from the top edge, at h, to the label's top at the middle of its
    // width.
    painter.drawLine(toPainter.map(QLineF(px + w / 2, h, px + w / 2, h - py)));
    QFont font = QGuiApplication::font();
    font.setPixelSize(qRound(distanceFontSize));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // A text's origin is its lower-left corner, as on the y-up sheet.
    auto drawAt = [&](const QString& text, QPointF sheetPoint) {
        const QPointF at = toPainter.map(sheetPoint);
        // drawText places the baseline, so the descent is taken off to make the given point the
        // bottom of the text.
        painter.drawText(QPointF(at.x(), at.y() - metrics.descent()), text);
    };
    // With px 100 the text starts at 40, ten points left of the guide's middle, and sits on the
    // line.
    drawAt(xText, QPointF(px / 2 - kTextBackX, h - py - lh / 2));
    // With py 80 and h 800 the point is 750 on the y-up sheet, 50 from the top: ten points below
    // the guide's middle and five to its right.
    drawAt(yText, QPointF(px + w / 2 + kTextAsideY, h - py / 2 - kTextDownY));
    painter.restore();
}

void CCDCustomPaperView::drawSheet(QPainter& painter, bool printing) const
{
    if (!_paperFormat)
        return;
    const QSizeF sheet = CCDCustomPaperLayout::sheetSize(*_paperFormat);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!printing) {
        painter.fillRect(QRectF(QPointF(0, 0), sheet), Qt::white);
        painter.setPen(QPen(Qt::black, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(0, 0), sheet));
    }
    // On screen the selected label is left out here and drawn last, so it and its guides lie above
    // the other labels. A print ignores the selection and draws every label alike.
    for (int i = 0; i < _paperFormat->labelCount(); ++i)
        if (printing || i != _selectedIndex)
            drawLabel(painter, i, printing);
    if (!printing && _selectedIndex >= 0 && _selectedIndex < _paperFormat->labelCount())
        drawSelection(painter);
}

void CCDCustomPaperView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // From here on one painter unit is one paper point, which drawSheet and its helpers assume.
    painter.scale(_zoom, _zoom);
    drawSheet(painter, false);
}

// ---- Printing ----

bool CCDCustomPaperView::printOutlines(QPrinter* printer) const
{
    if (!_paperFormat)
        return false;
    const NSSize page = CCDPaperFormat::paperSizeForPaperFormat(_paperFormat.get());
    // Full-page mode puts the painter's origin at the paper's corner instead of the printable
    // area's, so the outlines keep their distances from the real edges.
    printer->setFullPage(true);
    printer->setPageLayout(QPageLayout(QPageSize(QSizeF(page.width, page.height), QPageSize::Point, QString(),
                                           QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter;
    // begin fails when the printer cannot be opened; nothing has been drawn by then.
    if (!painter.begin(printer))
        return false;
    // A point is 1/72 inch, so a printer at 600 dots per inch gets a scale of about 8.33.
    const double s = printer->resolution() / 72.0;
    painter.scale(s, s);
    drawSheet(painter, true);
    // end also reports failure, so true needs the painter to have closed properly too.
    return painter.end();
}

bool CCDCustomPaperView::print()
{
    if (!_paperFormat)
        return false;
    CCDPrintInfo info;
    info.setPaperSize(CCDPaperFormat::paperSizeForPaperFormat(_paperFormat.get()));
    EpsonDirectPrinting::setEpsonDirectPrintingPageSetup(info, _paperFormat.get(), QString(), {}, false);
    QPrinter printer(QPrinter::HighResolution);
    // The name is read after the page setup call, which is handed info by that point; an empty
    // name leaves QPrinter on its default.
    if (!info.printerName().isEmpty())
        printer.setPrinterName(info.printerName());
    // With no chooser installed this gives up just as it does when the user cancels.
    if (!CCDCalibrationView::printerChooser || !CCDCalibrationView::printerChooser(&printer, window()))
        return false;
    return printOutlines(&printer);
}

// ---- Zoom ----

void CCDCustomPaperView::setZoom(double zoom)
{
    if (zoom <= 0.0)
        return;
    QScrollArea* area = enclosingScrollArea(this);
    // The sheet point at the visible top-left corner stays there.
    QPointF topLeft;
    // This must be taken before _zoom changes, since the scroll values are pixels at the old zoom.
    // A scroll of 200 at zoom 1 is point 200 and becomes 400 at zoom 2.
    if (area)
        topLeft = QPointF(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()) / _zoom;
    _zoom = zoom;
    // The widget has to be resized before the scroll bars are set, because setValue clamps to a
    // range that follows the widget's size.
    updateView();
    if (area) {
        area->horizontalScrollBar()->setValue(qRound(topLeft.x() * _zoom));
        area->verticalScrollBar()->setValue(qRound(topLeft.y() * _zoom));
    }
}

// ---- Mouse and keys ----

void CCDCustomPaperView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !_paperEditor)
        return;
    setFocus(Qt::MouseFocusReason);
    // A press beside the labels gives -1 and so clears the selection. The editor's controls are
    // updated in either case, before the early return.
    _selectedIndex = labelIndexContainingPoint(sheetPoint(event->position()));
    _paperEditor->updateControls();
    if (_selectedIndex < 0)
        return;
    setCursor(CAEnvironment::cursorFromType(kClosedHandCursor));
    _tracking = true;
    // Dragging works in steps from the last position, so the press point is the first reference.
    _previous = event->position();
}

void CCDCustomPaperView::mouseMoveEvent(QMouseEvent* event)
{
    if (!_tracking || !_paperEditor)
        return;
    // Differences in pixels are divided by the zoom to get points: 10 pixels at zoom 2 move the
    // label by 5.
    const QPointF at = event->position();
    // Widget pixels run down; the editor's dY does too.
    _paperEditor->moveSelectedLabelDX((at.x() - _previous.x()) / _zoom, (at.y() - _previous.y()) / _zoom);
    _previous = at;
}

void CCDCustomPaperView::mouseReleaseEvent(QMouseEvent*)
{
    // The cursor is reset just for a drag that a press on a label started.
    if (_tracking)
        setCursor(CAEnvironment::cursorFromType(kOpenHandCursor));
    _tracking = false;
}

void CCDCustomPaperView::keyPressEvent(QKeyEvent* event)
{
    if (!_paperEditor) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
        // Without a selection the space bar is not consumed; it reaches the base class, which lets
        // the parent widget have it.
        if (_selectedIndex >= 0) {
            _paperEditor->rotateSelectedLabel();
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // Delete and the arrow keys are consumed whether or not a label is selected; the editor
        // gets the call either way.
        _paperEditor->removeSelectedLabel();
        return;
    case Qt::Key_Left:
        // One key press moves by one paper point whatever the zoom, and y counts downwards as in
        // mouse drags.
        _paperEditor->moveSelectedLabelDX(-1.0, 0.0);
        return;
    case Qt::Key_Right:
        _paperEditor->moveSelectedLabelDX(1.0, 0.0);
        return;
    case Qt::Key_Up:
        _paperEditor->moveSelectedLabelDX(0.0, -1.0);
        return;
    case Qt::Key_Down:
        _paperEditor->moveSelectedLabelDX(0.0, 1.0);
        return;
    default:
        break;
    }
    // Not ours: it passes on.
    QWidget::keyPressEvent(event);
}

// ---- Drops from the palette ----

void CCDCustomPaperView::dragEnterEvent(QDragEnterEvent* event)
{
    // QDragEnterEvent derives from QDragMoveEvent, so one handler answers both.
    answerDrag(event);
}

void CCDCustomPaperView::dragMoveEvent(QDragMoveEvent* event)
{
    answerDrag(event);
}

void CCDCustomPaperView::answerDrag(QDragMoveEvent* event)
{
    if (CCDLabelPalette::isPaletteData(event->mimeData())) {
        // The action is set first and then accepted with accept, so the copy holds even if the
        // source proposed another action.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    // Not from the palette: refused, with the arrow cursor.
    setCursor(CAEnvironment::cursorFromType(kArrowCursor));
    event->ignore();
}

void CCDCustomPaperView::dragLeaveEvent(QDragLeaveEvent*)
{
    // Undoes the arrow cursor that a refused drag may have left.
    setCursor(CAEnvironment::cursorFromType(kOpenHandCursor));
    update();
}

void CCDCustomPaperView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    // The label type must be present as well as the palette mark, since the type decides what is
    // added. The name is not checked and is empty if absent.
    if (!CCDLabelPalette::isPaletteData(data) || !data->hasFormat(CCDLabelPalette::labelTypeMimeType) || !_paperEditor) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Text that is not a number gives type 0.
    const int type = QString::fromUtf8(data->data(CCDLabelPalette::labelTypeMimeType)).toInt();
    const QString name = QString::fromUtf8(data->data(CCDLabelPalette::labelNameMimeType));
    // The drop position is converted to y-up sheet points before it reaches the editor.
    _paperEditor->addLabelWithType(type, name, sheetPoint(event->position()));
    setCursor(CAEnvironment::cursorFromType(kOpenHandCursor));
}
