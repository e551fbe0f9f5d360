// The hosted text editor as the ruler's client.
#include "canvas/CCDTextRulerClient.h"

#include "canvas/CCDDocView.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/TextContainer.h"
#include "platform/UndoScope.h"

#include <algorithm>

namespace {

// Where an indent marker's image stands against its location.
constexpr QPointF kIndentImageOrigin(5, 0);

// Translates between ruler markers and the paragraph style of the text editor hosted by the
// canvas. Going out, markersForStyle turns tab stops and indents into markers; coming back, the
// rulerViewDid methods turn a marker's addition, removal or move into an edit. Those edits pass
// through change, which wraps them in an undo scope and then refreshes the canvas and its markers.
// Without a hosted editor, measurements are 0 and edits are dropped.
CCRulerMarker indentMarker(const QString& tag, double location)
{
    CCRulerMarker marker;
    marker.location = location;
    marker.image = CCRulerView::imageForIndent(tag);
    marker.imageOrigin = kIndentImageOrigin;
    marker.representedObject = tag;
    return marker;
}

} // namespace

CCDTextRulerClient::CCDTextRulerClient(CCDDocView& canvas)
    : mCanvas(canvas)
{
}

// The x position where text lines begin: a frame at 40 with a padding of 5 gives 45.
double CCDTextRulerClient::rulerOrigin() const
{
    const CCTextView* editor = mCanvas.hostedTextView();
    if (!editor)
        return 0.0;
    const TextContainer* container = editor->textContainer();
    return editor->frame().left() + (container ? container->lineFragmentPadding() : 0.0);
}

double CCDTextRulerClient::containerWidth() const
{
    const CCTextView* editor = mCanvas.hostedTextView();
    const TextContainer* container = editor ? editor->textContainer() : nullptr;
    if (!container)
        return 0.0;
    // Padding is taken off both sides, so a container 200 wide with a padding of 5 leaves 190.
    return container->containerSize().width() - 2 * container->lineFragmentPadding();
}

QList<CCRulerMarker> CCDTextRulerClient::markersForStyle(const ParagraphStyle& style, double width)
{
    QList<CCRulerMarker> markers;
    // The tab stops within the lines; those beyond take no text.
    for (const ParagraphStyle::TextTab& tab : style.tabStops)
        if (tab.location <= width)
            markers.append(CCRulerView::tabMarker(int(tab.type), tab.location));
    markers.append(indentMarker(CCRulerMarker::firstLineHeadIndentTag, style.firstLineHeadIndent));
    markers.append(indentMarker(CCRulerMarker::headIndentTag, style.headIndent));
    // A positive tail indent is measured from the left; zero or less is measured back from the
    // right edge. With a width of 190, -20 puts the marker at 170 and 0 puts it at 190.
    const double tail = style.tailIndent > 0 ? style.tailIndent : width + style.tailIndent;
    markers.append(indentMarker(CCRulerMarker::tailIndentTag, tail));
    return markers;
}

void CCDTextRulerClient::moveMarker(
    ParagraphStyle& style, const CCRulerMarker& from, const CCRulerMarker& to, double width)
{
    const QString tag = from.representedObject.toString();
    if (from.isIndent()) {
        if (tag == CCRulerMarker::firstLineHeadIndentTag)
            style.firstLineHeadIndent = to.location;
        else if (tag == CCRulerMarker::headIndentTag)
            style.headIndent = to.location;
        else
            style.tailIndent = std::min(0.0, to.location - width);
        return;
    }
    for (ParagraphStyle::TextTab& tab : style.tabStops) {
        // Exact comparison works because markersForStyle copies the location unchanged from the
        // tab stop. The kind is compared too, to tell apart stops sharing a location, and only the
        // first match moves.
        if (tab.location == from.location && int(tab.type) == from.tabKind()) {
            tab.location = to.location;
            break;
        }
    }
    // A moved stop may have passed its neighbours, so the order by location is restored; stops at
    // equal locations keep their relative order.
    std::stable_sort(style.tabStops.begin(), style.tabStops.end(),
        [](const ParagraphStyle::TextTab& a, const ParagraphStyle::TextTab& b) { return a.location < b.location; });
}

void CCDTextRulerClient::change(const std::function<void(CCTextView&)>& edit)
{
    CCTextView* editor = mCanvas.hostedTextView();
    if (!editor)
        return;
    {
        // The inner block ends the undo scope once the edit is made, before the canvas is told and
        // the markers are rebuilt from the new style.
        UndoScope scope(mCanvas.undoManager());
        edit(*editor);
    }
    mCanvas.textDidChange();
    mCanvas.updateRulerMarkers();
    mCanvas.update();
}

// Needs a marker with a tab kind of 0 or more; the callers check this before the cast.
ParagraphStyle::TextTab CCDTextRulerClient::tabOf(const CCRulerMarker& marker)
{
    ParagraphStyle::TextTab tab;
    tab.type = ParagraphStyle::TextTab::Type(marker.tabKind());
    tab.location = marker.location;
    return tab;
}

void CCDTextRulerClient::rulerViewDidAddMarker(CCRulerView*, const CCRulerMarker& marker)
{
    if (marker.tabKind() >= 0)
        change([&](CCTextView& editor) { editor.addTabStop(tabOf(marker)); });
}

void CCDTextRulerClient::rulerViewDidRemoveMarker(CCRulerView*, const CCRulerMarker& marker)
{
    if (marker.tabKind() >= 0)
        change([&](CCTextView& editor) { editor.removeTabStop(tabOf(marker)); });
}

// Unlike adding and removing, a move applies to indents as well as tabs, so the kind is not tested
// here; moveMarker tells them apart.
void CCDTextRulerClient::rulerViewDidMoveMarker(CCRulerView*, const CCRulerMarker& from, const CCRulerMarker& to)
{
    const double width = containerWidth();
    change([&](CCTextView& editor) {
        editor.rulerDidMoveMarker([&](ParagraphStyle& style) { moveMarker(style, from, to, width); });
    });
}
