// Drawing of a rich text in its component's frame.
#include "kernel/text/CDDText.h"

#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/CDDPen.h"
#include "kernel/foundation/NSGeometry.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/TextFramePainting.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

using TextFramePainting::rotateAbout;

// Fills and strokes the frame first, then takes one of two paths. While the text is edited, it
// only moves the shared field editor onto the inset frame and returns, so no glyphs are painted
// here. Otherwise it sizes the container, turns the painter about the frame and paints the
// laid-out glyphs, as filled outlines or as text.
void CDDText::draw(double x, double y, double w, double h, bool focusRing, bool fillBack, const CDDColor* backColor,
    textAlignment, bool, CDDDrawer* drawer, double angle, const CDDShadow*, const CDDColor* strokeColor,
    const CDDPen* pen, bool asOutlines, bool asNotEditing, bool clipLastLine)
{
    QPainter* painter = drawer ? drawer->painter() : nullptr;
    if (!painter)
        return;
    const bool editing = m_bIsEditing && !asNotEditing;
    const QRectF r {float(x), float(y), float(w), float(h)};
    const double scale = std::isfinite(drawer->mdScale) && drawer->mdScale > 0 ? drawer->mdScale : 1.0;

    TextFramePainting::fillAndStroke(
        painter, r, r, angle, fillBack ? backColor : nullptr, pen ? strokeColor : nullptr, pen);

    if (editing) {
        TextFramePainting::strokeKnobRect(painter, r, r, angle, scale);
        const QRectF e = editingRect(x, y, w, h);
        if (!_editorWithScrolling) {
            sharedEditor().setFrame(e);
        } else {
            const NSRect snapped = drawer->peAdjusting(NSMakeRect(e.x(), e.y(), e.width(), e.height()));
            sharedEditor().setFrame(toQRectF(snapped));
        }
        return;
    }
    if (isEmpty())
        return;

    painter->save();
    QRectF e = editingRect(x, y, w, h);
    QPointF origin = e.topLeft();
    mContainer.setContainerSize(e.size());
    if (clipLastLine && mLayoutManager.firstUnlaidCharacterIndex() < mContents->length()) {
        // Read before the container is opened up, since more height would leave no unlaid
        // character to find.
        const qsizetype first = mLayoutManager.firstUnlaidCharacterIndex();
        mContainer.setContainerSize(QSizeF(e.width(), 3.4e38));
        if (const LayoutManager::LineFragment* line = mLayoutManager.lineFragmentForGlyphAtIndex(first)) {
            const QRectF bounds = mLayoutManager.boundingRectForGlyphRange({0, line->characters.end()}, &mContainer);
            mContainer.setContainerSize(QSizeF(e.width(), bounds.bottom()));
        }
        const NSRect snapped = drawer->peAdjusting(NSMakeRect(e.x(), e.y(), e.width(), e.height()));
        e = toQRectF(snapped);
        // The origin follows the snapped rectangle, so glyphs and clip shift together.
        origin = e.topLeft();
        rotateAbout(painter, r, angle);
        // Set after the rotation, so that the clip turns with the text.
        painter->setClipRect(e, Qt::IntersectClip);
    } else {
        rotateAbout(painter, r, angle);
    }
    const Range glyphs = mLayoutManager.glyphRangeForTextContainer(&mContainer);
    if (glyphs.length > 0) {
        if (asOutlines) {
            painter->setPen(Qt::NoPen);
            for (const auto& [path, color] : mLayoutManager.glyphOutlinesForGlyphRange(glyphs, origin))
                painter->fillPath(path, color);
        } else {
            mLayoutManager.drawGlyphsForGlyphRange(glyphs, origin, painter);
        }
    }
    painter->restore();
}
