// Circle text: the rich text laid out on the rings of its container and
// drawn glyph by glyph along the ellipse inscribed in its frame, and the
// way to its editor sheet.
#include "kernel/text/CDDText.h"

#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/text/CCircleTextContainer.h"
#include "kernel/text/CircleTextGeometry.h"
#include "kernel/text/CircleTextSheet.h"
#include "kernel/text/TextFramePainting.h"

#include <QDebug>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

// The guide of an outline-only or edited circle text.
constexpr double kGuideWidth = 1.0;
constexpr double kGuideDashOn = 4.0;
constexpr double kGuideDashOff = 3.0;
// The baseline of inverted text lies this far inside the frame ellipse.
constexpr double kInvertedInset = 1.0;
// Below any real baseline: the first glyph always begins a line.
constexpr double kNoBaseline = -1e6;

double degrees(double radians)
{
    return radians * 180.0 / M_PI;
}

// A line or paragraph break: white space and newline, but not white space
// of a line (spaces and tabs are placed like other glyphs).
bool isBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case 0x0B:
    case 0x0C:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// Strokes the dashed guide ellipse of the radii about the centre, turned
// by the angle.
void drawOval(QPainter* painter, const QColor& color, double angle, double cx, double cy, double rx, double ry)
{
    if (!painter)
        return;
    painter->save();
    painter->translate(cx, cy);
    painter->rotate(degrees(angle));
    QPen pen(color);
    pen.setWidthF(kGuideWidth);
    // Qt counts dashes in pen widths; the width is 1.
    pen.setDashPattern({ kGuideDashOn / kGuideWidth, kGuideDashOff / kGuideWidth });
    pen.setDashOffset(0);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(QRectF(-rx, -ry, 2 * rx, 2 * ry));
    painter->restore();
}

} // namespace

// What one drawing of a circle text walks on.
struct CDDText::CircleWalk {
    double rx = 0.0; // the radii of the frame ellipse
    double ry = 0.0;
    double angle = 0.0; // the component's rotation about the centre
    QPointF centre;
    float startAngle = 0.0f;
    bool inverted = false;
    bool outlineOnly = false;
    int alignment = 0;
};

void CDDText::drawCircleText(double x, double y, double w, double h, bool, bool fillBack, const CDDColor* backColor,
    textAlignment, bool, CDDDrawer* drawer, double angle, float startAngle, bool inverted, bool outlineOnly,
    textAlignment alignment, std::vector<FTAGlyphLocation>& locations)
{
    if (!mCircleContainer)
        return;
    QPainter* painter = drawer ? drawer->painter() : nullptr;
    const QRectF frame(x, y, w, h);
    if (painter && fillBack && backColor && backColor->getData()) {
        painter->save();
        TextFramePainting::rotateAbout(painter, frame, angle);
        QPainterPath oval;
        oval.addEllipse(frame);
        painter->fillPath(oval, *backColor->getData());
        painter->restore();
    }
    CircleWalk walk;
    walk.rx = w / 2;
    walk.ry = h / 2;
    walk.angle = angle;
    walk.centre = QPointF(float(x + w / 2), float(y + h / 2));
    walk.startAngle = startAngle;
    walk.inverted = inverted;
    walk.outlineOnly = outlineOnly;
    walk.alignment = int(alignment);
    doDrawCircleText(painter, drawer && drawer->mbGlyphPaths, walk, locations);
}

void CDDText::doDrawCircleText(
    QPainter* painter, bool asOutlines, const CircleWalk& walk, std::vector<FTAGlyphLocation>& locations)
{
    if (!walk.outlineOnly)
        placeCircleGlyphs(painter, asOutlines, walk, locations);
    if (m_bIsEditing || walk.outlineOnly) {
        mLayoutManager.glyphRangeForTextContainer(mCircleContainer.get());
        const double grow = walk.inverted ? kInvertedInset : -kInvertedInset;
        drawOval(painter, CDDDrawer::knobColor(), walk.angle, walk.centre.x(), walk.centre.y(), walk.rx + grow,
            walk.ry + grow);
    }
}

void CDDText::placeCircleGlyphs(
    QPainter* painter, bool asOutlines, const CircleWalk& walk, std::vector<FTAGlyphLocation>& locations)
{
    CCircleTextContainer* container = mCircleContainer.get();
    const QSizeF size = container->containerSize();
    const QString& string = mContents->string();
    locations.clear();
    locations.reserve(size_t(string.size()) + 10);

    // A first layout on the frame ellipse tells where the first baseline
    // lies in its line; the rings are then moved in so that clockwise text
    // has the top of its first line on the frame ellipse, and inverted
    // text its first baseline just inside it.
    mLayoutManager.invalidateLayout();
    container->setRadiusX(walk.rx, walk.ry);
    Range range = mLayoutManager.glyphRangeForTextContainer(container);
    // Without glyphs nothing is placed, so no reference depth is needed.
    double referenceDepth = 0.0;
    if (range.length > 0) {
        const double g0 = mLayoutManager.locationForGlyphAtIndex(0).y();
        mLayoutManager.invalidateLayout();
        if (!walk.inverted) {
            container->setRadiusX(walk.rx - g0, walk.ry - g0);
            referenceDepth = 0.0;
        } else {
            container->setRadiusX(walk.rx - kInvertedInset, walk.ry - kInvertedInset);
            referenceDepth = g0 - kInvertedInset;
        }
        range = mLayoutManager.glyphRangeForTextContainer(container);
    }

    const CircleTextGeometry::LineAnchor anchor = CircleTextGeometry::anchorForAlignment(walk.alignment);
    double current = walk.startAngle;
    double lastBaseline = kNoBaseline;
    for (qsizetype i = range.location; i < range.end() && i < string.size(); ++i) {
        if (isBreak(string[i]))
            continue;
        const LayoutManager::LineFragment* fragment = mLayoutManager.lineFragmentForGlyphAtIndex(i);
        if (!fragment || (fragment->usedRect.width() == 0 && fragment->usedRect.height() == 0))
            break;
        const QRectF used = fragment->usedRect;
        const QPointF at = mLayoutManager.locationForGlyphAtIndex(i);
        const QRectF box = mLayoutManager.boundingRectForGlyphRange({ i, 1 }, container);
        const double baseline = at.y() + used.top();
        const double depth = baseline - referenceDepth;
        const double ringX = walk.rx - depth;
        const double ringY = walk.ry - depth;
        // A ring of no radius is never walked; deeper lines have none either.
        if (!(ringX > 0.0 && ringY > 0.0))
            break;
        if (baseline != lastBaseline) {
            current = CircleTextGeometry::calculateStartTextAngle(
                !walk.inverted, ringX, ringY, walk.startAngle, used.width(), anchor);
            lastBaseline = baseline;
        }
        const CircleTextGeometry::GlyphPlace place = CircleTextGeometry::calcAngleAndLocation(
            walk.inverted, walk.centre, ringX, ringY, box.size(), current);
        double px = place.location.x();
        double py = place.location.y();
        if (walk.angle != 0.0)
            rotatePoint(&px, &py, walk.angle, walk.centre.x(), walk.centre.y());
        const double turn = walk.angle + place.tangent;
        locations.push_back({ px, py, -box.width(), box.height(), walk.inverted ? turn + M_PI : turn });
        if (!painter)
            continue;
        painter->save();
        QTransform transform;
        transform.translate(px, py);
        transform.rotate(degrees(turn));
        if (!walk.inverted)
            transform.rotate(degrees(float(M_PI)));
        painter->setTransform(transform, true);
        const QPointF origin(-at.x(), -baseline);
        if (asOutlines) {
            painter->setPen(Qt::NoPen);
            for (const auto& [path, color] : mLayoutManager.glyphOutlinesForGlyphRange({ i, 1 }, origin))
                painter->fillPath(path, color);
        } else {
            mLayoutManager.drawGlyphsForGlyphRange({ i, 1 }, origin, painter);
        }
        painter->restore();
    }
    container->setContainerSize(size);
}

int CDDText::editCircleText(void* component, void*, void* view)
{
    if (!mCircleEditor)
        mCircleEditor = CircleTextSheet::make();
    if (!mCircleEditor) {
        qWarning("No circle text editor is installed");
        return 0;
    }
    return mCircleEditor->runSheet(component, *this, view);
}
