// The sheet preview of the paper selection panel.
#include "formats/ui/CCDPaperPreview.h"

#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperPreviewSheet.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "platform/Localization.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Shows a picture of the chosen paper layout and tracks which of its labels is selected, reporting
// type, name and size texts to the panel's controller. Setting a layout, selecting a label,
// clicking and resizing lead to drawPaper, which renders the sheet into _image; paintEvent then
// copies that image centred into the widget. _docType remembers the selected label's type so that
// the next layout can open on a matching label.
QString notSelected()
{
    return Localization::text("Not Selected");
}

// The size text of a layout: a custom size in the user's units with two
// decimals, else the size's name.
QString sizeText(const CCDPaperFormat& format)
{
    if (format.paperSize() != pstCustom)
        return format.paperSizeString();
    const int units = int(CAEnvironment::sharedEnvironment().measurementUnits());
    const QString name = nameOfMeasurementUnit(units, 1);
    // Without a unit name the numbers would be ambiguous, so no size is shown.
    if (name.isEmpty())
        return QString();
    const double factor = convertDotToMeasurementUnits(units);
    const NSSize size = format.customPaperSize();
    // A size of 200 by 300 points with a factor of 0.5 reads "100.00*150.00 " followed by the
    // unit's name.
    return QString::asprintf("%.2f*%.2f ", size.width * factor, size.height * factor) + name;
}

} // namespace

CCDPaperPreview::CCDPaperPreview(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

CCDPaperPreview::~CCDPaperPreview() = default;

void CCDPaperPreview::setFormatForDirectPrinting(std::shared_ptr<CCDLabelFormat> label)
{
    // Nothing is redrawn here; the label appears at the next drawPaper.
    _formatForDirectPrinting = std::move(label);
}

void CCDPaperPreview::showDesignType(const CCDLabelFormat* label)
{
    if (!_controller)
        return;
    _controller->setDesignTypeTextFiled(
        label ? CCDDesignElementFormat::designElementUserName(label->labelType(), label->name())
              : CCDDesignElementFormat::designElementUserName(0, QString()));
}

void CCDPaperPreview::setFormatForController(
    std::shared_ptr<CCDPaperFormat> format, CCDPaperSelectionController* controller)
{
    // The controller has to be stored first, because showDesignType writes through it.
    _controller = controller;
    _format = std::move(format);
    if (_format && _controller) {
        // Looks for a label of the type selected last. If there is none, the first label is taken
        // and its type becomes the remembered one.
        _selectedLabelIndex = _format->labelIndexWithType(_docType);
        if (_format->labelCount() > 0) {
            if (_selectedLabelIndex < 0)
                _selectedLabelIndex = 0;
            const auto label = _format->labelAtIndex(_selectedLabelIndex);
            _docType = label->labelType();
            showDesignType(label.get());
        } else {
            // A layout without labels has no type to show, so the text is emptied.
            _controller->setDesignTypeTextFiled(QString());
        }
        _controller->setPaperNameTextFiled(_format->idString());
        _controller->setPaperSizeTextFiled(sizeText(*_format));
    } else if (_controller) {
        _controller->setDesignTypeTextFiled(notSelected());
        _controller->setPaperNameTextFiled(notSelected());
        _controller->setPaperSizeTextFiled(notSelected());
    }
    drawPaper();
}

std::shared_ptr<CCDLabelFormat> CCDPaperPreview::getSelectedLabel() const
{
    if (!_format)
        return nullptr;
    // For a direct-to-disc layout the label set for direct printing takes precedence over the
    // selected index.
    if (_format->directToDisc() && _formatForDirectPrinting)
        return _formatForDirectPrinting;
    if (_selectedLabelIndex < 0 || _selectedLabelIndex >= _format->labelCount())
        return nullptr;
    return _format->labelAtIndex(_selectedLabelIndex);
}

void CCDPaperPreview::selectLabelAtIndex(int index)
{
    // Negative indexes select the first label.
    _selectedLabelIndex = std::max(0, index);
    const auto label = _format ? _format->labelAtIndex(_selectedLabelIndex) : nullptr;
    _docType = label ? label->labelType() : 0;
    showDesignType(label.get());
    drawPaper();
}

void CCDPaperPreview::drawPaper()
{
    if (!_format) {
        // Dropping the image makes paintEvent draw nothing, which clears the old sheet.
        _image = QImage();
        update();
        return;
    }
    // The image is rendered for the current contents size, so a resize needs a new one.
    _image = CCDPaperPreviewSheet::draw(*_format, _formatForDirectPrinting.get(), _selectedLabelIndex, _selectable,
        contentsRect().size(), palette().color(QPalette::Active, QPalette::Highlight));
    repaint();
}

QPoint CCDPaperPreview::imageOrigin() const
{
    const QRect r = contentsRect();
    // A 200 pixel image in a 300 pixel wide area starts 50 pixels in. Painting and hit tests share
    // this origin and must go on doing so.
    return QPoint(r.x() + (r.width() - _image.width()) / 2, r.y() + (r.height() - _image.height()) / 2);
}

void CCDPaperPreview::mouseDown(QPoint point, int clickCount)
{
    if (!_selectable)
        return;
    if (!_format) {
        if (_controller)
            _controller->setDesignTypeTextFiled(notSelected());
        drawPaper();
        return;
    }
    // The scale is worked out from the same layout and size as the drawing, so the click is tested
    // against the labels where they appear.
    const CCDPaperPreviewSheet::Scale scale = CCDPaperPreviewSheet::scaleFor(*_format, contentsRect().size());
    const QPointF imagePoint = QPointF(point - imageOrigin());
    // Label 0 is selected when the click hits none.
    _selectedLabelIndex = 0;
    const int hit = CCDPaperPreviewSheet::labelIndexAt(*_format, scale.k, imagePoint);
    if (hit >= 0) {
        _selectedLabelIndex = hit;
        const auto label = _format->labelAtIndex(hit);
        _docType = label->labelType();
        showDesignType(label.get());
    }
    // The selection is already updated when the controller is told to replace, so it sees the
    // label just clicked.
    if (clickCount == 2 && _controller) {
        _controller->btnReplace();
        return;
    }
    drawPaper();
}

void CCDPaperPreview::paintEvent(QPaintEvent*)
{
    if (_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(imageOrigin(), _image);
}

void CCDPaperPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (_format)
        drawPaper();
}

void CCDPaperPreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mouseDown(event->position().toPoint(), 1);
}

void CCDPaperPreview::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers an ordinary press before the double click, so mouseDown has already run once
    // with a count of 1.
    if (event->button() == Qt::LeftButton)
        mouseDown(event->position().toPoint(), 2);
}
