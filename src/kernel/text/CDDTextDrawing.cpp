// Drawing of a rich text in its component's frame.
#include "CDDText.h"

#include "CCFieldEditor.h"
#include "CDDDrawer.h"
#include "CDDPen.h"
#include "NSGeometry.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

namespace {

// Turns the painter by the angle (radians) about the rectangle's centre.
void rotateAbout(QPainter* painter, const QRectF& r, double angle)
{
    if (angle == 0)
        return;
    const QPointF centre = r.center();
    painter->translate(centre);
    painter->rotate(angle * 180.0 / std::numbers::pi);
    painter->translate(-centre);
}

} // namespace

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

    if ((fillBack && backColor) || strokeColor) {
        painter->save();
        rotateAbout(painter, r, angle);
        if (fillBack && backColor && backColor->getData())
            painter->fillRect(r, *backColor->getData());
        if (strokeColor && pen) {
            QPen stroke(strokeColor->getData() ? *strokeColor->getData() : QColor(Qt::black));
            pen->set(stroke);
            painter->setPen(stroke);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(r);
        }
        painter->restore();
    }

    if (editing) {
        painter->save();
        rotateAbout(painter, r, angle);
        QPen knob(CDDDrawer::knobColor());
        knob.setWidthF(1.0 / scale);
        painter->setPen(knob);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r);
        painter->restore();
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
        const qsizetype first = mLayoutManager.firstUnlaidCharacterIndex();
        mContainer.setContainerSize(QSizeF(e.width(), 3.4e38));
        if (const LayoutManager::LineFragment* line = mLayoutManager.lineFragmentForGlyphAtIndex(first)) {
            const QRectF bounds = mLayoutManager.boundingRectForGlyphRange({0, line->characters.end()}, &mContainer);
            mContainer.setContainerSize(QSizeF(e.width(), bounds.bottom()));
        }
        const NSRect snapped = drawer->peAdjusting(NSMakeRect(e.x(), e.y(), e.width(), e.height()));
        e = toQRectF(snapped);
        origin = e.topLeft();
        rotateAbout(painter, r, angle);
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
