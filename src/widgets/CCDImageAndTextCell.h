// A cell that draws an icon at the left of its text with a 3-point margin:
// the geometry of the icon, the editing frame and the cell size, and the
// drawing of both (used by menus and lists of the side panels).
#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

class CCDImageAndTextCell {
public:
    static constexpr double kMargin = 3.0;

    void setImage(const QImage& image) { mImage = image; }
    QImage image() const { return mImage; }

    // With an icon: its frame, left in the cell and centred up and down
    // (rounded up); without one the null rectangle.
    QRectF imageFrameForCellFrame(const QRectF& frame) const;
    // The frame left to the text: the cell minus the icon and its margin.
    QRectF textFrameForCellFrame(const QRectF& frame) const;
    // The text's size widened by the icon and the margin (3 points without
    // an icon).
    QSizeF cellSize(const QSizeF& textSize) const;
    // Where the icon's bottom-left corner is composited: y + ceil((h +
    // icon h) / 2) in a flipped view, y + ceil((h - icon h) / 2) in an
    // unflipped one.
    QPointF imageCompositePoint(const QRectF& frame, bool flipped) const;
    // Draws the icon, then the text in the rest (top-down painter
    // coordinates).
    void draw(QPainter& painter, const QRectF& frame, const QString& text, const QColor& background = {}) const;

private:
    double sliceWidth() const { return mImage.isNull() ? 0.0 : mImage.width() + kMargin; }
    QImage mImage;
};
