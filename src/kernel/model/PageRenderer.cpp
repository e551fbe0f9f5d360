// The page renderer: lists of a page drawn through one drawing service,
// turned, scaled and clipped.
#include "kernel/model/PageRenderer.h"

#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/PostalBarcodes.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTComponent.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The FIM mark's bars end two inches from the right of the area; its base
// line lies this far down.
constexpr double kFIMRightMargin = 144.0;
constexpr double kFIMBaseLine = 45.0;
constexpr int kFIMPositions = 9;

bool positive(double v)
{
    // Refuses NaN and infinity as well as zero and negatives; draw divides by the scale it checks
    // with this.
    return std::isfinite(v) && v > 0.0;
}

// Quarter turns counter-clockwise, moved back into the W × H area.
void turn(QPainter* painter, int rotateMode, double W, double H)
{
    if (rotateMode == 0)
        return;
    // A positive angle turns clockwise in Qt, where y runs downwards, hence the minus sign.
    painter->rotate(-90.0 * rotateMode);
    switch (rotateMode) {
    case 1:
        // The rotation swings the drawing out of the area and the shift brings it back. With W 200
        // and H 100, the drawing's origin lands at (0, 100), the lower left corner.
        painter->translate(-H, 0);
        break;
    case 2:
        painter->translate(-W, -H);
        break;
    case 3:
        painter->translate(0, -W);
        break;
    default:
        break;
    }
}

void clipEvenOdd(QPainter* painter, const QPainterPath* clip)
{
    if (!clip)
        return;
    // Works on a copy, because the caller's path is const and keeps its own fill rule.
    QPainterPath evenOdd = *clip;
    evenOdd.setFillRule(Qt::OddEvenFill);
    // Intersecting keeps any clip the painter already has, so drawing cannot spill beyond it.
    painter->setClipPath(evenOdd, Qt::IntersectClip);
}

} // namespace

PageRenderer::Lists PageRenderer::pageLists(const CFTACoreDoc& element, int page)
{
    Lists lists;
    // The master lists are asked for only when the page has a master page. The result holds
    // pointers to lists, not copies, so it is usable only while those lists exist.
    if (element.doesPageHasMasterPage(page)) {
        lists.masterBack = element.GetMasterPageComponentsPtrForPage(page, true);
        lists.masterFore = element.GetMasterPageComponentsPtrForPage(page, false);
    }
    lists.back = element.GetComponentsPtr(page, true, false, 0);
    lists.fore = element.GetComponentsPtr(page, false, false, 0);
    return lists;
}

// draw does not call this itself; a caller who needs current values runs it first. The master
// page's objects are refreshed by a separate call.
void PageRenderer::refreshFieldValues(CFTACoreDoc& element, int page)
{
    element.validateObjectsValue(false);
    if (element.doesPageHasMasterPage(page))
        element.validateMasterPageObjectsValueForPage(page);
}

void PageRenderer::draw(QPainter* painter, const Lists& lists, NSSize area, const Options& options)
{
    const double s = options.contentScale;
    // Checked before save(), so that an early return leaves no unmatched painter state.
    if (!painter || !positive(s))
        return;
    const double W = area.width;
    const double H = area.height;

    painter->save();
    turn(painter, options.rotateMode, W, H);
    painter->scale(s, s);
    // Centres the scaled page; the shift is divided by s because it is measured in scaled units.
    // With W 200 and s 0.5 it is 100 units, or 50 before scaling, so the page covers 50 to 150.
    painter->translate(W * (1.0 - s) / (2.0 * s), H * (1.0 - s) / (2.0 * s));
    // Set after the transforms, so the path is taken in page coordinates and turns and scales with
    // the page.
    clipEvenOdd(painter, options.clip);

    CDDDrawer drawer(options.forScreen);
    drawer.mdScale = options.deviceScale;
    drawer.mbGlyphPaths = options.glyphPaths;
    drawer.setPainter(painter);

    if (options.whiteBackground)
        painter->fillRect(QRectF(0, 0, W, H), QColor::fromRgbF(1.0f, 1.0f, 1.0f, 1.0f));
    // The FIM mark lies between the background and the foreground.
    bool markPending = options.FIMBarcode;
    // Can be called any number of times; the flag lets the mark be drawn once at most.
    auto drawMark = [&] {
        if (!markPending)
            return;
        markPending = false;
        const double pitch = FIM_BARCODE_WIDTH + FIM_BARCODE_SPACE;
        // The start is found by going left from the right margin by nine bar positions. On a
        // narrow area that would be negative, and the mark then starts at the left edge.
        drawer.DrawFIMBarcode(std::max(0.0, W - kFIMRightMargin - kFIMPositions * pitch), kFIMBaseLine, FIM_A);
    };
    forEachInDrawingOrder(lists, [&](CFTComponent* c, Layer layer) {
        if (layer == Layer::Fore)
            drawMark();
        c->Draw(&drawer, false, options.container, false, true, false);
    });
    // Draws the mark when the page had no foreground component to trigger it.
    drawMark();
    painter->restore();
}

void PageRenderer::forEachInDrawingOrder(const Lists& lists, const std::function<void(CFTComponent*, Layer)>& visit)
{
    // Drawn from the bottom up, so both master layers, even the master foreground, lie beneath the
    // page's own background.
    const std::pair<const ComponentList*, Layer> order[] = {
        { lists.masterBack, Layer::MasterBack },
        { lists.masterFore, Layer::MasterFore },
        { lists.back, Layer::Back },
        { lists.fore, Layer::Fore },
    };
    for (const auto& [list, layer] : order) {
        // A missing list is skipped like an empty one, which is how a page without a master page
        // passes through.
        if (!list)
            continue;
        for (CFTComponent* c : *list)
            if (c)
                visit(c, layer);
    }
}
