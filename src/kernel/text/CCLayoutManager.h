#pragma once

#include "kernel/text/CCCustomSelection.h"
#include "kernel/text/LayoutManager.h"

#include <memory>

// The layout manager of every rich text of the program. It remembers the
// selection of the last in-place editing and paints the runs of one data
// field ("FTTextTag") as highlighted behind the glyphs, wherever it draws.
class CCLayoutManager : public LayoutManager, public CCCustomSelection {
public:
    CCLayoutManager();

    // The storage this layout manager lays out and keeps alive (flowing
    // text: the frames of a chain share both).
    void setSharedTextStorage(std::shared_ptr<TextStorage> storage);
    const std::shared_ptr<TextStorage>& sharedTextStorage() const { return mSharedStorage; }

    Range lastSelectedRange() const;
    void setLastSelectedRange(Range range);
    int lastSelectedAffinity() const;
    void setLastSelectedAffinity(int affinity);

    bool backgroundLayoutEnabled() const;
    void setBackgroundLayoutEnabled(bool enabled);

    // The data-field tag painted as highlighted; 0 for none.
    int getHighlightedDataField() const override;
    // Nothing for the current field. From a field, the editors of the
    // containers are asked to redisplay; from none, the editor holding the
    // start of its selection collapses the selection to its start.
    void setHighlightedDataField(int tag) override;

    // The rectangles painted for the highlighted field within the range,
    // in the containers' coordinates (one per line of each field run).
    std::vector<std::pair<const TextContainer*, QRectF>> highlightRectsForGlyphRange(Range range) const;

    void drawGlyphsForGlyphRange(Range range, QPointF origin, QPainter* painter) const override;

private:
    std::shared_ptr<TextStorage> mSharedStorage;
    int _highlightedTextTag = 0;
    Range _lastSelectedRange;
    int _lastSelectionAffinity = 1;
    bool mBackgroundLayout = true;
};
