// The custom element dialog's preview and the table's element icons.
#include "formats/ui/CCDCustomElementEditor.h"

#include "formats/CCDCustomElement.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// The share of the view the outline may take, each way.
constexpr double kUsableShare = 0.75;
const QColor kShownGround = QColor::fromRgbF(0.25f, 0.25f, 0.25f);
const QColor kEmptyGround = QColor::fromRgbF(0.5f, 0.5f, 0.5f);

// Fills the outline, whose y runs upwards, into a box of the size on a
// y-down painter: scaled by 1/s, centred.
void fillFitted(QPainter& painter, const QPainterPath& path, double width, double height, double s, double boxWidth,
    double boxHeight, const QColor& colour)
{
    // Qt applies the transform set last to the points first: the outline is shrunk by s, moved by
    // the margins, flipped, then brought down by the box height. A 270 by 270 outline in a box of
    // 180 with s = 2 becomes 135 wide, with margins of 22.5.
    painter.save();
    painter.translate(0, boxHeight);
    painter.scale(1, -1);
    painter.translate((boxWidth - width / s) / 2.0, (boxHeight - height / s) / 2.0);
    painter.scale(1.0 / s, 1.0 / s);
    QPainterPath evenOdd = path;
    // Odd-even filling leaves a hole inside the outline unpainted, whichever way its path runs.
    evenOdd.setFillRule(Qt::OddEvenFill);
    painter.fillPath(evenOdd, colour);
    painter.restore();
}

} // namespace

CCDCustomElementEditor::CCDCustomElementEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomElementPreview"));
    setMinimumSize(180, 180);
}

void CCDCustomElementEditor::replaceCustomElementParameters(const CCDCustomElement* element)
{
    _isEmpty = element == nullptr;
    // Starts from a blank representation, so nothing of the element shown before stays behind.
    _representation = {};
    if (element)
        _representation.setElement(*element);
    update();
}

void CCDCustomElementEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), _isEmpty ? kEmptyGround : kShownGround);
    if (_isEmpty)
        return;
    double w = 0;
    double h = 0;
    const QPainterPath path = _representation.getElementPath(w, h);
    // The larger ratio wins, so the tighter direction decides and the proportions stay. An outline
    // without extent gives 0 and is not drawn, since fillFitted divides by s.
    const double s = std::max(w / (width() * kUsableShare), h / (height() * kUsableShare));
    if (s > 0)
        fillFitted(painter, path, w, h, s, width(), height(), Qt::white);
}

QImage CCDCustomElementEditor::elementIcon(const CCDCustomElement& element, int side, const QColor& colour)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    _CCDCustomElementRepresentation representation;
    representation.setElement(element);
    double w = 0;
    double h = 0;
    const QPainterPath path = representation.getElementPath(w, h);
    // The icon may use the whole side, without the preview's margin; what the outline leaves free
    // stays transparent.
    const double s = std::max(w / side, h / side);
    if (s > 0) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        fillFitted(painter, path, w, h, s, side, side, colour);
    }
    return image;
}
