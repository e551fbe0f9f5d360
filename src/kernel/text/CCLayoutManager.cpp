/*
 * Finds the stretches of text that carry one data-field tag and fills their rectangles before the
 * base class draws the glyphs, so that the fill lies behind them. The tag ties the methods
 * together: setHighlightedDataField stores it, highlightRectsForGlyphRange and
 * drawGlyphsForGlyphRange read it, and 0 switches the painting off. Tags sit on characters in the
 * text storage while rectangles belong to containers, so a run is looked up in every container and
 * the drawing then keeps those of its own. The selection, affinity and background-layout values
 * are merely kept for callers.
 */
#include "kernel/text/CCLayoutManager.h"

#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

CCLayoutManager::CCLayoutManager() = default;

void CCLayoutManager::setSharedTextStorage(std::shared_ptr<TextStorage> storage)
{
    mSharedStorage = std::move(storage);
    setTextStorage(mSharedStorage.get());
}

LayoutManager::Range CCLayoutManager::lastSelectedRange() const
{
    return _lastSelectedRange;
}

void CCLayoutManager::setLastSelectedRange(Range range)
{
    _lastSelectedRange = range;
}

int CCLayoutManager::lastSelectedAffinity() const
{
    return _lastSelectionAffinity;
}

void CCLayoutManager::setLastSelectedAffinity(int affinity)
{
    _lastSelectionAffinity = affinity;
}

bool CCLayoutManager::backgroundLayoutEnabled() const
{
    return mBackgroundLayout;
}

void CCLayoutManager::setBackgroundLayoutEnabled(bool enabled)
{
    mBackgroundLayout = enabled;
}

int CCLayoutManager::getHighlightedDataField() const
{
    return _highlightedTextTag;
}

void CCLayoutManager::setHighlightedDataField(int tag)
{
    if (tag == _highlightedTextTag)
        return;
    if (_highlightedTextTag != 0) {
        for (TextContainer* container : textContainers())
            if (CCFieldEditor* editor = container->textView())
                editor->setNeedsDisplay();
    } else {
        for (TextContainer* container : textContainers()) {
            CCFieldEditor* editor = container->textView();
            if (!editor)
                continue;
            const Range selection = editor->selectedRange();
            const Range laid = characterRangeForTextContainer(container);
            // A container takes the start when it lies in [location, end). With containers laid
            // out as 0–50 and 50–80, a selection at 50 belongs to the second. A caret at 80,
            // behind the last character, is inside neither, so the last container accepts it as
            // well.
            const bool holdsStart = selection.location >= laid.location
                && (selection.location < laid.end() || container == textContainers().back());
            if (holdsStart) {
                editor->setSelectedRange({selection.location, 0});
                break;
            }
        }
    }
    // Stored last, so the editors called above still run with the old tag in place.
    _highlightedTextTag = tag;
}

std::vector<std::pair<const TextContainer*, QRectF>> CCLayoutManager::highlightRectsForGlyphRange(Range range) const
{
    std::vector<std::pair<const TextContainer*, QRectF>> rects;
    const TextStorage* storage = textStorage();
    if (_highlightedTextTag == 0 || !storage || storage->isEmpty())
        return rects;
    qsizetype position = std::max<qsizetype>(range.location, 0);
    while (position < storage->length() && position < range.end()) {
        Range run;
        const AttributeSet& attributes = storage->attributesAt(position, &run);
        // Runs of the field attribute alone: neighbours that differ only in
        // other attributes belong to the same field.
        qsizetype end = run.end();
        while (end < storage->length() && storage->attributesAt(end).textTag == attributes.textTag) {
            Range next;
            storage->attributesAt(end, &next);
            end = next.end();
        }
        if (attributes.textTag && attributes.textTag->tag() == _highlightedTextTag) {
            // A run may continue from one frame of a chain into the next, so every container is
            // asked for its share.
            for (TextContainer* container : textContainers())
                for (const QRectF& rect : rectsForGlyphRange({position, end - position}, container))
                    rects.emplace_back(container, rect);
        }
        // Untagged text and other fields are stepped over as whole runs too, not character by
        // character.
        position = end;
    }
    return rects;
}

void CCLayoutManager::drawGlyphsForGlyphRange(Range range, QPointF origin, QPainter* painter) const
{
    if (painter && _highlightedTextTag != 0) {
        const QColor selected = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
        // The range's own container decides which rectangles lie here.
        const LineFragment* first = lineFragmentForGlyphAtIndex(range.location);
        const TextContainer* container = first ? textContainers()[size_t(first->container)] : nullptr;
        // The rectangles are in container coordinates, hence the shift by the origin. When the
        // first glyph has no line fragment the container is unknown, and no rectangle is held
        // back.
        for (const auto& [owner, rect] : highlightRectsForGlyphRange(range))
            if (!container || owner == container)
                painter->fillRect(rect.translated(origin), selected);
    }
    LayoutManager::drawGlyphsForGlyphRange(range, origin, painter);
}
