/*
 * Moves, turns and scales several components as one body, and measures their common bounds and
 * centre. Each component is read as an unrotated frame with an angle and expanded to four corner
 * points; the corners are transformed and turned back into a frame with an angle. The results are
 * collected as placements and written to the components only after the whole list has been
 * computed. Rotation and translation share one template, while scaling has its own loop because it
 * must check limits and may have to rebuild a rectangle.
 */
#include "kernel/model/FTComponentsGeometry.h"

#include "kernel/foundation/PolygonGeometry.h"
#include "kernel/model/CFTComponent.h"

#include <QDebug>

#include <cmath>
#include <limits>
#include <utility>

namespace {

FTOldObjectsGeometry geometryOf(const CFTComponent* component)
{
    return { FTBoundsOfComponent(component), component->GetAngle() };
}

// Applies f to each of the four corners in place.
template <typename F> void forEachCorner(FTNewObjectsGeometry& n, F f)
{
    // Goes over the addresses of the corners, so that each result is written back into n.
    for (FTPoint* p : { &n.p0, &n.p1, &n.p2, &n.p3 })
        *p = f(*p);
}

using Placements = std::vector<std::pair<CFTComponent*, FTOldObjectsGeometry>>;

// The only place where the group operations change components; it has to come after all computing
// is done.
void applyPlacements(const Placements& placements)
{
    for (const auto& [component, g] : placements)
        FTSetGeomForComp(g, component);
}

// Transforms the corners of every component and turns them back into
// frames; applies them all only when every frame could be computed. The
// geometry layer reports degenerate corners by throwing: that must not leave
// some components moved and others not, nor escape to the caller.
template <typename CornerTransform>
bool transformComponents(const std::vector<CFTComponent*>& list, CornerTransform transformCorner)
{
    Placements placements;
    placements.reserve(list.size());
    try {
        for (CFTComponent* component : list) {
            if (!component)
                continue;
            // Only a local copy of the geometry changes in this loop, so leaving it early needs no
            // undoing.
            FTNewObjectsGeometry n = FTNewFromOldObjectsGeometry(geometryOf(component));
            forEachCorner(n, transformCorner);
            placements.emplace_back(component, FTOldFromNewObjectsGeometry(n));
        }
    } catch (...) {
        return false;
    }
    applyPlacements(placements);
    return true;
}

} // namespace

FTRect FTBoundsOfComponent(const CFTComponent* component)
{
    return FTMakeRect(component->GetOriginX(), component->GetOriginY(), component->GetSizeX(), component->GetSizeY());
}

void FTSetGeomForComp(const FTOldObjectsGeometry& g, CFTComponent* component)
{
    if (!component)
        return;
    // The setters are called only on a real difference, so a pure move does not set the angle
    // again.
    if (!rectsEqual(FTBoundsOfComponent(component), g.rect)) {
        component->SetOrigin(g.rect.x, g.rect.y);
        component->SetSize(g.rect.width, g.rect.height);
    }
    if (!anglesEqual(component->GetAngle(), g.angle))
        component->SetAngle(g.angle);
}

FTRect FTBoundsOfComponents(const std::vector<CFTComponent*>& list)
{
    // The limits start inverted so that the first component replaces all four. The upper ones need
    // -max(), since min() of a double is its smallest positive normal value, not the lowest.
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double maxX = -std::numeric_limits<double>::max();
    double maxY = -std::numeric_limits<double>::max();
    for (const CFTComponent* component : list) {
        if (!component)
            continue;
        // Measures the turned corners: a 100 by 20 frame at 90 degrees counts as 20 wide and 100
        // high.
        const FTRect b = FTOutliningRect(FTNewFromOldObjectsGeometry(geometryOf(component)));
        minX = std::min(minX, b.x);
        minY = std::min(minY, b.y);
        maxX = std::max(maxX, b.x + b.width);
        maxY = std::max(maxY, b.y + b.height);
    }
    return FTMakeRect(minX, minY, maxX - minX, maxY - minY);
}

// Every corner turns about the same centre, so the components change place as well as angle and
// keep their arrangement.
bool FTRotatePointsOfComponents(const std::vector<CFTComponent*>& list, double angle, const FTPoint& centre)
{
    return transformComponents(list, [&](const FTPoint& p) { return FTRotatePoint(p, angle, centre); });
}

bool FTTranslatePointsOfComponents(const std::vector<CFTComponent*>& list, double dx, double dy)
{
    return transformComponents(list, [&](const FTPoint& p) { return FTTranslatePoint(p, dx, dy); });
}

bool FTScalePointsOfComponents(const std::vector<CFTComponent*>& list, double sx, double sy, const FTPoint& centre)
{
    // First pass: every component's new frame, or a refusal before anything
    // changed.
    Placements placements;
    placements.reserve(list.size());
    try {
        for (CFTComponent* component : list) {
            if (!component)
                continue;
            const FTOldObjectsGeometry g = geometryOf(component);
            // The unscaled corners are kept because the schema further down is taken from them.
            const FTNewObjectsGeometry unscaled = FTNewFromOldObjectsGeometry(g);
            FTNewObjectsGeometry n = unscaled;
            forEachCorner(n, [&](const FTPoint& p) { return FTScalePoint(p, sx, sy, centre); });

            // A frame with no width or no height, such as a flat line, skips the limits; a 200 by
            // 0 frame would otherwise fail the 0.01 test at any scale.
            if (!doublesEqual(g.rect.width, 0.0) && !doublesEqual(g.rect.height, 0.0)) {
                const FTRect outline = FTOutliningRect(n);
                const double w = outline.width;
                const double h = outline.height;
                // The sizes are tested first, so neither division has a zero divisor. An outline
                // of 300 by 0.02 passes them but is refused by its ratio, about 0.00007.
                if (w < 0.01 || h < 0.01 || std::abs(w / h) < 0.0001 || std::abs(h / w) < 0.0001)
                    return false;
            }
            // Returning here drops the placements gathered so far, so earlier components of the
            // list stay unchanged too.
            if (!isParallelogram(n)) {
                qWarning("Not isParallelogram(n)");
                return false;
            }
            // A square standing on its corner and stretched to twice its width becomes a rhombus:
            // still a parallelogram, but no frame with one angle can describe it.
            if (!isRectangle(n)) {
                // A rotated frame scaled unevenly: lay a rectangle into the
                // scaled bounding box the way the frame sat in its own.
                const std::vector<double> schema = FTSchemaOfLayoutRect(unscaled);
                if (schema.size() != 5) {
                    qWarning("schema.size() != 5");
                    return false;
                }
                const std::vector<FTPoint> points = FTApplySchemaToObject(schema, n);
                // The four points are indexed just below, so any other count has to end here.
                if (points.size() != 4) {
                    qWarning("points.size() == 4");
                    return false;
                }
                n = { points[0], points[1], points[2], points[3] };
            }
            placements.emplace_back(component, FTOldFromNewObjectsGeometry(n));
        }
    } catch (...) {
        return false;
    }
    // Second pass: every component could be scaled.
    applyPlacements(placements);
    return true;
}

// The hull counts, not the single frames: two unrotated 10 by 10 squares at x 0 and x 20, both at
// y 0, give a hull of 30 by 10 and the centre (15, 5).
bool FTCenterOfGravity(const std::vector<CFTComponent*>& list, FTPoint& out)
{
    std::vector<Vector2d> points;
    points.reserve(list.size() * 4);
    for (const CFTComponent* component : list) {
        if (!component)
            continue;
        const FTNewObjectsGeometry n = FTNewFromOldObjectsGeometry(geometryOf(component));
        for (const FTPoint& p : { n.p0, n.p1, n.p2, n.p3 })
            points.emplace_back(p.x, p.y);
    }
    Vector2d centre(0.0, 0.0);
    bool found = false;
    if (!points.empty()) {
        // convexMN works on the array itself, and its result tells centerPlg how many points from
        // the front belong to the hull.
        const unsigned int hull = convexMN(unsigned(points.size()), points.data());
        found = centerPlg(hull, points.data(), centre);
    }
    // out is written in either case, so callers have to look at the answer before using the point.
    out = FTMakePoint(centre.x, centre.y);
    return found;
}
