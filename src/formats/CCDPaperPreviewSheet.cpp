// The picture of a paper layout in the paper selection panel.
#include "formats/CCDPaperPreviewSheet.h"

#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kOutlineWidth = 0.5;

// Cuts the fraction toward zero: 4.9 becomes 4 and -0.5 becomes 0.
double whole(double v)
{
    return std::trunc(v);
}

} // namespace

CCDPaperPreviewSheet::Scale CCDPaperPreviewSheet::scaleFor(NSSize paper, QSizeF drawingRect)
{
    Scale scale;
    const double W = paper.width / kPointsPerInch;
    const double H = paper.height / kPointsPerInch;
    // Written as negated comparisons so that a NaN size is rejected as well. The default Scale has
    // an empty image size, which draw() answers with a null image.
    if (!(W > 0.0) || !(H > 0.0) || drawingRect.isEmpty())
        return scale;
    // The tighter side sets the scale. Paper of 612 x 792 points is 8.5 x 11 inches; in a 170 x
    // 110 rectangle its ratio 0.77 is below 1.55, so the height decides: s = 110 / 11 = 10 and the
    // image is 85 x 110.
    scale.s = W / H > drawingRect.width() / drawingRect.height() ? drawingRect.width() / W : drawingRect.height() / H;
    scale.image = QSize(int(whole(W * scale.s)), int(whole(H * scale.s)));
    // Taken from the truncated pixel height, so labels follow the real image and not the ideal
    // scale. In the example above, 110 / 792 is about 0.139.
    scale.k = double(scale.image.height()) / double(paper.height);
    return scale;
}

CCDPaperPreviewSheet::Scale CCDPaperPreviewSheet::scaleFor(const CCDPaperFormat& format, QSizeF drawingRect)
{
    return scaleFor(CCDPaperFormat::paperSizeForPaperFormat(&format), drawingRect);
}

// The half pixel puts the left and top edges on pixel centres. With k = 0.25, x = 18 gives 4.5,
// cut to 4, then 4.5; a width of 50 gives 12.
QRectF CCDPaperPreviewSheet::labelRect(const CCDLabelFormat& label, double k)
{
    return QRectF(whole(k * label.x()) + 0.5, whole(k * label.y()) + 0.5, whole(k * label.width()),
        whole(k * label.height()));
}

// With k = 0.5, a centre at x = 300 and a shape 340 wide, the left edge is 150 - 85 = 65, then
// 65.5, and the width is 170.
QRectF CCDPaperPreviewSheet::centredRect(const CCDLabelFormat& position, const CCDLabelFormat& shape, double k)
{
    return QRectF(whole(k * position.x() - k * shape.width() / 2.0) + 0.5,
        whole(k * position.y() - k * shape.height() / 2.0) + 0.5, whole(k * shape.width()), whole(k * shape.height()));
}

std::optional<QPainterPath> CCDPaperPreviewSheet::outline(const QRectF& rect, const CCDLabelFormat& shape, double k)
{
    auto path = CCDLabelFormat::labelSurfacePathForRect(rect, &shape, k, 0.0);
    // Filling and contains() both follow this rule, so an area inside an inner contour is neither
    // painted nor hit.
    if (path)
        path->setFillRule(Qt::OddEvenFill);
    return path;
}

QImage CCDPaperPreviewSheet::draw(const CCDPaperFormat& format, const CCDLabelFormat* directLabel, int selectedIndex,
    bool selectable, QSizeF drawingRect, const QColor& selection)
{
    const Scale scale = scaleFor(format, drawingRect);
    if (scale.image.isEmpty())
        return {};
    QImage image(scale.image, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1.0));
    // One less than the image on each side, since a one-pixel pen draws the right and bottom lines
    // just beyond the rectangle's size. Antialiasing is turned on afterwards to keep this frame
    // sharp.
    painter.drawRect(QRect(0, 0, image.width() - 1, image.height() - 1));
    painter.setRenderHint(QPainter::Antialiasing);

    const auto& labels = format.labelArray();
    for (int i = 0; i < labels.size(); ++i) {
        if (!labels[i]) {
            // On direct-to-disc layouts label 0 supplies the position, so without it there is
            // nothing to draw.
            if (format.directToDisc())
                break;
            continue;
        }
        const CCDLabelFormat* shape = labels[i].get();
        QRectF rect;
        if (format.directToDisc()) {
            if (directLabel)
                shape = directLabel;
            rect = centredRect(*labels[0], *shape, scale.k);
        } else {
            rect = labelRect(*labels[i], scale.k);
        }
        if (const auto path = outline(rect, *shape, scale.k)) {
            painter.strokePath(*path, QPen(Qt::black, kOutlineWidth));
            // Filling after stroking covers the inner half of the line.
            painter.fillPath(*path, i == selectedIndex && selectable ? selection : QColor(Qt::white));
        }
        if (format.directToDisc())
            break;
    }
    return image;
}

int CCDPaperPreviewSheet::labelIndexAt(const CCDPaperFormat& format, double k, QPointF imagePoint)
{
    int found = -1;
    const auto& labels = format.labelArray();
    for (int i = 0; i < labels.size(); ++i) {
        if (!labels[i])
            continue;
        const auto path = outline(labelRect(*labels[i], k), *labels[i], k);
        if (path && path->contains(imagePoint))
            found = i;
    }
    return found;
}
