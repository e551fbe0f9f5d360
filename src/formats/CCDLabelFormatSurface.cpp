// The surface outline of one label of a paper layout, turned where its kind
// asks for it.
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "kernel/foundation/KernelTypes.h"

#include <QTransform>

namespace {

// The format a label's outline is shaped after: the built-in format of its
// kind with the label's own size, hole, corners and fold lines.
std::shared_ptr<CCDDesignElementFormat> formatForLabel(const CCDLabelFormat& label)
{
    std::shared_ptr<CCDDesignElementFormat> designElementTemplate
        = CCDDesignElementFormat::designElementFormat(label.labelType());
    // A kind without a built-in format (a custom element) has no indents,
    // skews or folds of its own: a blank template leaves the shape to the
    // label, instead of no format, which would make every such label a disc.
    if (!designElementTemplate)
        designElementTemplate = std::make_shared<CCDDesignElementFormat>();
    return CCDDesignElementFormat::designElementFormatWithLabelFormat(&label, designElementTemplate.get());
}

} // namespace

bool CCDLabelFormat::isBuiltTurned(const CCDLabelFormat* label)
{
    if (!label)
        return false;
    switch (label->labelType()) {
    case dtMireltorSlimCaseInsert:
    case dtMireltorBusinessCard:
    case dtMireltorSJBoxInsideInsert:
    case dtMireltorSJBoxOutsideInsert:
    case dtCDDVDEnvelope:
        return label->height() > label->width();
    case dtMireltorDVDSJBoxInsideInsert:
    case dtMireltorDVDSJBoxOutsideInsert:
        return label->width() > label->height();
    default:
        return false;
    }
}

std::optional<QPainterPath> CCDLabelFormat::labelSurfacePathForRect(
    QRectF rect, const CCDLabelFormat* label, double koeff, double innerBleed)
{
    if (!label)
        return std::nullopt;
    if (!isBuiltTurned(label)) {
        const auto format = formatForLabel(*label);
        return CCDDesignElementFormat::designSurfacePathForRect(rect, format.get(), label, koeff, innerBleed);
    }
    // Built in the turned label's own orientation, then turned back a
    // quarter about the origin and moved into the rectangle.
    const std::shared_ptr<CCDLabelFormat> turned = label->copy();
    turned->rotate();
    const double ht = turned->height();
    const auto format = formatForLabel(*turned);
    const QRectF turnedRect(rect.y(), ht - rect.x() - rect.width(), rect.height(), rect.width());
    std::optional<QPainterPath> path
        = CCDDesignElementFormat::designSurfacePathForRect(turnedRect, format.get(), turned.get(), koeff, innerBleed);
    if (!path)
        return std::nullopt;
    QTransform back;
    back.translate(ht, 0);
    back.rotate(90);
    return back.map(*path);
}

std::optional<QPainterPath> CCDLabelFormat::labelSurfacePathForRect(QRectF rect, double innerBleed) const
{
    return labelSurfacePathForRect(rect, this, 1.0, innerBleed);
}
