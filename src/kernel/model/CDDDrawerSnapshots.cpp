// The drawing service's snapshots of single design objects: the PDF data of
// one component, path or text container, and a drag image of one component.
// They live with the model because they draw components and go through the
// off-screen rendering view.

#include "kernel/foundation/CDDDrawer.h"

#include "kernel/model/CCRenderingView.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/text/TextContainer.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// The largest drag image side, in pixels.
constexpr int kMaxDragImageSide = 16384;

} // namespace

QByteArray CDDDrawer::PDFDataForComponent(CFTComponent* component, double, double resolution)
{
    if (!component)
        return {};
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    component->GetDrawRect(&x1, &y1, &x2, &y2, false, false);
    const float W = float(x2 - x1);
    const float H = float(y2 - y1);
    const CCRenderingView::ComponentList list { component };
    CCRenderingView view(NSMakeRect(0, 0, W, H), &list, nullptr,
        { .withPrinting = true, .imageResolution = float(resolution) });
    // The view shows exactly the drawing rectangle in design coordinates.
    view.setBounds(NSMakeRect(x1, y1, W, H));
    return view.dataWithPDF();
}

QImage CDDDrawer::dragComponentImage(CFTComponent* component, double scale)
{
    if (!component || scale == 0.0 || !std::isfinite(scale))
        return {};
    const double w = component->GetSizeX();
    const double h = component->GetSizeY();
    const double iw = std::ceil((w + 2.0) * scale - 1e-6);
    const double ih = std::ceil((h + 2.0) * scale - 1e-6);
    if (!(iw >= 1.0 && ih >= 1.0 && iw <= kMaxDragImageSide && ih <= kMaxDragImageSide))
        return {};
    QImage image(int(iw), int(ih), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A margin of one design unit on every side.
    painter.scale(scale, scale);
    painter.translate(1.0, 1.0);
    CDDDrawer drawer(false);
    drawer.mdScale = scale;
    drawer.setPainter(&painter);
    component->Draw(&drawer, false, nullptr, false, false, false);
    painter.end();
    return image;
}

QByteArray CDDDrawer::PDFDataForBezierPath(NSSize size, const QPainterPath& path)
{
    CCRenderingView view(NSMakeRect(0, 0, size.width, size.height), path);
    return view.dataWithPDF();
}

QByteArray CDDDrawer::PDFDataForTextConteiner(
    const LayoutManager* layoutManager, const TextContainer* container, const QColor* fillColor)
{
    if (!layoutManager || !container)
        return {};
    const QSizeF size = container->containerSize();
    const double p = container->lineFragmentPadding();
    CCRenderingView view(NSMakeRect(0, -p, size.width(), size.height() + 2.0 * p), layoutManager, container, fillColor);
    return view.dataWithPDF();
}
