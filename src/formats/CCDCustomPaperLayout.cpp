// Editing a user's paper layout, and the geometry of its sheet.
#include "formats/CCDCustomPaperLayout.h"

#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/PaperSizeType.h"
#include "kernel/foundation/KernelTypes.h"

namespace {

// The disc the direct-to-disc layouts print.
constexpr int kDiscType = 3;

// The format of a kind, a custom element's by its id.
std::shared_ptr<CCDDesignElementFormat> elementFormat(int type, const QString& name)
{
    // All custom elements share one type and the built-in lookup ignores the name, so they have to
    // be found by id. A built-in format comes back as a copy, a custom one as the object held in
    // the shared list, which must not be altered here.
    if (type != dtCustomElement)
        return CCDDesignElementFormat::designElementFormat(type, name);
    for (const auto& custom : CCDDesignElementFormat::customDesignElementFormats())
        if (custom->getID() == name)
            return custom;
    return nullptr;
}

CCDPaperFormat::Label newLabel(int type, const QString& name)
{
    const auto element = elementFormat(type, name);
    return element ? CCDLabelFormat::labelFormatWithDesignElementFormat(element.get(), false) : nullptr;
}

// One coordinate of the edge rule: `extent` is the label's width (height)
// and `side` the sheet's.
float stepWithin(float position, double delta, float extent, double side, bool centred)
{
    // How far the label reaches to either side of its stored position: half its extent both ways
    // for a centre, nothing before and all of it after for a corner.
    const double before = centred ? extent * 0.5 : 0.0;
    const double after = centred ? extent * 0.5 : extent;
    // The position before the step is tested, not the result. A corner at 2 moved by -10 therefore
    // lands on -8, and only the next outward step is refused; a step back inward still passes. A
    // delta of zero returns the position unchanged.
    if (position - before < 0.0 && delta < 0.0)
        return position;
    if (position > side - after && delta > 0.0)
        return position;
    return float(position + delta);
}

} // namespace

QSizeF CCDCustomPaperLayout::sheetSize(const CCDPaperFormat& format)
{
    const NSSize size = CCDPaperFormat::paperSizeForCustomPaperFormat(&format);
    return QSizeF(size.width, size.height);
}

QTransform CCDCustomPaperLayout::labelMap(const CCDPaperFormat& format, const CCDLabelFormat& label)
{
    const double h = sheetSize(format).height();
    double ox = label.x();
    // Stored y runs down and sheet points run up, so the label's top edge lies at h - y. With h
    // 800, y 100 and a height of 50, v = 0 maps to 700 and v = 50 to 650. For a disc the same y is
    // the centre, and adding 25 puts the top at 725 and the middle at 700.
    double oy = h - label.y();
    if (format.directToDisc()) {
        ox -= label.width() * 0.5;
        oy += label.height() * 0.5;
    }
    return QTransform(1, 0, 0, -1, ox, oy);
}

QPainterPath CCDCustomPaperLayout::labelOutline(const CCDLabelFormat& label)
{
    const QRectF frame(0, 0, label.width(), label.height());
    QPainterPath path = label.labelSurfacePathForRect(frame, 0.0).value_or(QPainterPath());
    // Covers both a missing outline and an empty one, so drawing and picking have a shape to work
    // with.
    if (path.isEmpty())
        path.addRect(frame);
    // The fill rule also governs contains(), so a point in a disc's hole is outside the label and
    // can pick one lying beneath it.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

int CCDCustomPaperLayout::labelIndexContainingPoint(const CCDPaperFormat& format, QPointF point)
{
    // Runs backwards so that, where labels overlap, the one added last is found first.
    for (int i = format.labelCount() - 1; i >= 0; --i) {
        const CCDLabelFormat& label = *format.labelArray()[i];
        bool invertible = false;
        // The point is taken back into the label's own frame, where the outline is built, instead
        // of mapping each outline onto the sheet.
        const QTransform back = labelMap(format, label).inverted(&invertible);
        if (invertible && labelOutline(label).contains(back.map(point)))
            return i;
    }
    return -1;
}

QPointF CCDCustomPaperLayout::labelCorner(const CCDPaperFormat& format, const CCDLabelFormat& label)
{
    if (format.directToDisc())
        return QPointF(label.x() - label.width() * 0.5, label.y() - label.height() * 0.5);
    return QPointF(label.x(), label.y());
}

int CCDCustomPaperLayout::addLabel(CCDPaperFormat& format, int type, const QString& name, QPointF point)
{
    // Made before the layout is touched, so that an unknown kind leaves the present disc in place.
    const CCDPaperFormat::Label label = newLabel(type, name);
    if (!label)
        return -1;
    const double h = sheetSize(format).height();
    if (format.directToDisc()) {
        // A disc stores its centre, so the point needs only its y turned downward.
        label->setX(float(point.x()));
        label->setY(float(h - point.y()));
        if (format.labelCount() > 0)
            format.removeLabelAtIndex(0);
    } else {
        label->setX(float(point.x() - label->width() * 0.5));
        // With h 800, a point at y 500 and a label 100 high, the centre lies 300 below the top
        // edge and the stored corner at 250.
        label->setY(float((h - point.y()) - label->height() * 0.5));
    }
    format.addLabel(label);
    const int index = format.labelCount() - 1;
    moveLabel(format, index, 0.0, 0.0);
    return index;
}

void CCDCustomPaperLayout::moveLabel(CCDPaperFormat& format, int index, double dx, double dy)
{
    if (index < 0 || index >= format.labelCount())
        return;
    CCDLabelFormat& label = *format.labelArray()[index];
    const QSizeF sheet = sheetSize(format);
    const bool centred = format.directToDisc();
    // Each axis is judged on its own: a label held at the left edge can still move up or down in
    // the same call.
    const float x = stepWithin(label.x(), dx, label.width(), sheet.width(), centred);
    const float y = stepWithin(label.y(), dy, label.height(), sheet.height(), centred);
    label.setX(x);
    label.setY(y);
}

void CCDCustomPaperLayout::setLabelCorner(CCDPaperFormat& format, int index, QPointF corner)
{
    if (index < 0 || index >= format.labelCount())
        return;
    CCDLabelFormat& label = *format.labelArray()[index];
    double x = corner.x();
    double y = corner.y();
    // The reverse of labelCorner: the given corner becomes the stored centre.
    if (format.directToDisc()) {
        x += label.width() * 0.5;
        y += label.height() * 0.5;
    }
    label.setX(float(x));
    label.setY(float(y));
    moveLabel(format, index, 0.0, 0.0);
}

void CCDCustomPaperLayout::rotateLabel(CCDPaperFormat& format, int index)
{
    if (index < 0 || index >= format.labelCount())
        return;
    format.labelArray()[index]->rotate();
    moveLabel(format, index, 0.0, 0.0);
}

int CCDCustomPaperLayout::duplicateLabel(CCDPaperFormat& format, int index)
{
    if (index < 0 || index >= format.labelCount())
        return -1;
    const CCDLabelFormat& source = *format.labelArray()[index];
    auto copy = std::make_shared<CCDLabelFormat>();
    copy->setLabelType(source.labelType());
    // Both meanings of the stored position, corner or centre, run right and down, so the same
    // offset serves either layout. The edge rule is not applied to the copy.
    copy->setX(float(source.x() + duplicateOffset));
    copy->setY(float(source.y() + duplicateOffset));
    copy->setWidth(source.width());
    copy->setHeight(source.height());
    copy->setHoleDiameter(source.holeDiameter());
    copy->setCornerRadius(source.cornerRadius());
    copy->setEllipse(source.isEllipse());
    copy->setName(source.name());
    copy->setDescription(source.description());
    format.addLabel(copy);
    return format.labelCount() - 1;
}

int CCDCustomPaperLayout::removeLabel(CCDPaperFormat& format, int index)
{
    if (index >= 0 && index < format.labelCount())
        format.removeLabelAtIndex(index);
    // Removing index 0 of three labels answers 1. A bad index removes nothing but still answers
    // the last label.
    return format.labelCount() - 1;
}

int CCDCustomPaperLayout::setDirectToDisc(CCDPaperFormat& format, bool on, int selected)
{
    // Needed for more than speed: switching off twice would take half the size from positions that
    // are already corners, and switching on twice would discard the disc's position.
    if (on == format.directToDisc())
        return selected;
    format.setDirectToDisc(on);
    if (!on) {
        // The stored positions were centres; the whole layout now keeps
        // corners, so every label is converted, not only a selected one.
        for (const auto& label : format.labelArray()) {
            // A centre at 300 with a width of 100 becomes a corner at 250, so the label stays
            // where it was on the sheet.
            label->setX(label->x() - label->width() * 0.5f);
            label->setY(label->y() - label->height() * 0.5f);
        }
        return selected;
    }
    // Happens before the disc is looked up, so an answer of -1 leaves an empty layout with the
    // switch already on.
    format.removeAll();
    const CCDPaperFormat::Label disc = newLabel(kDiscType, QString());
    if (!disc)
        return -1;
    const QSizeF sheet = sheetSize(format);
    // The sheet's middle is stored as it is, without taking off half the disc, because positions
    // are centres from here on.
    disc->setX(float(sheet.width() * 0.5));
    disc->setY(float(sheet.height() * 0.5));
    format.addLabel(disc);
    return 0;
}

void CCDCustomPaperLayout::choosePaperSize(CCDPaperFormat& format, int type)
{
    // Must be read before the type changes, since the size in force depends on the type. The
    // custom size then starts from what the user last saw.
    const NSSize before = CCDPaperFormat::paperSizeForCustomPaperFormat(&format);
    format.setPaperSize(type);
    if (type == pstCustom)
        format.setCustomPaperSize(before);
}
