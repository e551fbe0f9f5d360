#pragma once

#include "kernel/foundation/NSGeometry.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <optional>

class CCDLabelFormat;
class CCDPaperFormat;

// The picture of a paper layout in the paper selection panel, headless: a
// white sheet with a one-pixel black frame and every label's outline
// (stroked black 0.5 wide, then filled white or, selected and selectable,
// with the selection colour), scaled to fit a drawing rectangle; on a
// direct-to-disc layout one shape only, centred on label 0's position.
// Image pixels, y downward. The widget that shows it is CCDPaperPreview
// (formats/ui).
class CCDPaperPreviewSheet {
public:
    struct Scale {
        // Pixels per inch.
        double s = 0.0;
        // trunc(W·s) × trunc(H·s) for the paper of W × H inches.
        QSize image;
        // Pixels per point: the image's height over the paper's height.
        double k = 0.0;
    };

    // The scale at which a paper of the size (points) fits the rectangle.
    static Scale scaleFor(NSSize paper, QSizeF drawingRect);
    // The scale of a layout's paper (`paperSizeForPaperFormat`).
    static Scale scaleFor(const CCDPaperFormat& format, QSizeF drawingRect);

    // (trunc(k·x) + 0.5, trunc(k·y) + 0.5, trunc(k·width), trunc(k·height)).
    static QRectF labelRect(const CCDLabelFormat& label, double k);
    // The shape's size centred on the label's position (a direct-to-disc
    // label's x and y are its centre).
    static QRectF centredRect(const CCDLabelFormat& position, const CCDLabelFormat& shape, double k);
    // The shape's outline in the rectangle at the scale, even-odd.
    static std::optional<QPainterPath> outline(const QRectF& rect, const CCDLabelFormat& shape, double k);

    // The picture of the layout. `directLabel` is the shape drawn on a
    // direct-to-disc layout (label 0's own when null); the label at
    // `selectedIndex` takes the selection colour only when `selectable`.
    static QImage draw(const CCDPaperFormat& format, const CCDLabelFormat* directLabel, int selectedIndex,
        bool selectable, QSizeF drawingRect, const QColor& selection);

    // The last label, in label order, whose outline (at its own stored
    // position, on direct-to-disc layouts too) holds the image point; -1
    // when none does.
    static int labelIndexAt(const CCDPaperFormat& format, double k, QPointF imagePoint);
};
