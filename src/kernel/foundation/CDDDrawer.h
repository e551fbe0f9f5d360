#pragma once

#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDPen.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/foundation/NSGeometry.h"
#include "kernel/foundation/PostalBarcodes.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <memory>

class CFTComponent;
class DrawingMemo;
class LayoutManager;
class ParagraphStyle;
class QByteArray;
class QImage;
class QPainter;
class TextContainer;

// The drawing service every component draws through. It draws into the
// painter its owner hands it (the current graphics context) and knows how
// many device pixels one design unit covers, so that hairlines, handles and
// frames come out a fixed number of device pixels wide and sit on pixel
// boundaries at any zoom. Design units are points; the drawing surfaces are
// y-down.
//
// Outline builders (Path*) only build: they return a new path, unrotated and
// unmirrored, and use no state of the drawer, so they are class-level.
// Rotation about the frame's centre and mirroring are applied when the
// outline is drawn or hit-tested.
//
// Without a painter nothing is drawn. A scale that is not a positive finite
// number is taken as 1.
class CDDDrawer {
public:
    // CDDDrawer::axis, the direction of peAxisLine.
    enum axis : int {
        axisX = 0, // a horizontal line
        axisY = 1 // a vertical line
    };

    explicit CDDDrawer(bool screen);
    virtual ~CDDDrawer();
    CDDDrawer(const CDDDrawer&) = delete;
    CDDDrawer& operator=(const CDDDrawer&) = delete;

    // The current graphics context; not owned. May be null.
    void setPainter(QPainter* painter);
    QPainter* painter() const;

    // --- Snapping and adjustment ---
    // Snaps a point or a rectangle to device pixels; any pointer may be null.
    void SnapRect(double* x, double* y, double* w, double* h) const;
    void SnapRect(float* x, float* y, float* w, float* h) const;
    // Places a line of the given width on the pixel grid.
    void adjustPositionAndWidth(float& position, float& width) const;
    // The rectangle for a crisp one-pixel frame; logs for an empty one.
    NSRect peAdjusting(NSRect r) const;

    // --- Figures (frame x, y, w, h; angle in radians about its centre) ---
    // With a memo, a redraw of the same figure onto the same pixels writes
    // what the last drawing through the memo left there (the same pixels).
    void StrokeAndFillFigure(QPainterPath* path, double x, double y, double w, double h, double angle,
        const CDDColor* strokeColor, const CDDPen* pen, const CDDColor* fillColor, bool flipX, bool flipY,
        DrawingMemo* memo = nullptr);
    void DrawFigure(QPainterPath* path, double x, double y, double w, double h, double angle, const CDDColor* color,
        const CDDPen* pen, bool flipX, bool flipY);
    // The path is mirrored in place by the flips before the test.
    bool IsPointInPath(QPainterPath* path, double px, double py, double x, double y, double w, double h, bool flipX,
        bool flipY) const;
    void DrawSeparator(double x, double y, double w, double h, double angle, int kind, const CDDColor* color,
        const CDDPen* pen, bool flipX, bool flipY);

    // --- Lines and rectangles ---
    void StrokeLine(
        double x1, double y1, double x2, double y2, const CDDColor* color, const CDDPen* pen, double angle);
    void StrokeVerticalLine(double x, double y1, double y2, const CDDColor* color, const CDDPen* pen);
    void StrokeHorizontalLine(double x1, double x2, double y, const CDDColor* color, const CDDPen* pen);
    void StrokeRect(double x, double y, double w, double h, const CDDColor* color, const CDDPen* pen);
    void drawLine(NSPoint from, NSPoint to, float width, const CDDColor* color) const;
    void peAxisLine(axis a, float p1, float w1, float k1, float p2, float w2, float k2, float position, float width,
        const CDDColor* color) const;
    void peStrokRect(NSRect r, float width, const CDDColor* color) const;

    // --- Placeholder and hint ---
    // The shared image of the localized "Loading..."; null when it cannot be
    // made. Built on first use and kept for the process.
    static const QImage* loadingImage();
    static NSSize loadingImageSize();
    void DrawLoadingText(double x, double y, double w, double h);
    void DrawHintBox(double x, double y, const CDDString& text) const;

    // --- Gradient fills ---
    // A, B, C (or R) are the component's gradient numbers. Both colours must
    // be given or nothing is filled; the figure variants still stroke.
    void StrokeAndFillGradientLinearFigure(QPainterPath* path, double x, double y, double w, double h, double angle,
        const CDDColor* strokeColor, const CDDPen* pen, bool flipX, bool flipY, double A, double B, double C,
        const CDDColor* c1, const CDDColor* c2);
    void StrokeAndFillGradientRadialFigure(QPainterPath* path, double x, double y, double w, double h, double angle,
        const CDDColor* strokeColor, const CDDPen* pen, bool flipX, bool flipY, double A, double B, double R,
        const CDDColor* c1, const CDDColor* c2);
    // Paint the gradient over what is already drawn (source-atop): it shows
    // only where the destination is opaque. The path's points are mirrored
    // in place; mirrorAlways mirrors vertically whatever flipY says.
    void FillGradientLinearFigureInImage(QPainterPath* path, double x, double y, double w, double h, double angle,
        bool flipX, bool flipY, double A, double B, double C, const CDDColor* c1, const CDDColor* c2,
        signed char mirrorAlways);
    void FillGradientRadialFigureInImage(QPainterPath* path, double x, double y, double w, double h, double angle,
        bool flipX, bool flipY, double A, double B, double R, const CDDColor* c1, const CDDColor* c2,
        signed char mirrorAlways);

    // The private data of a gradient's colour function: the start and end
    // colours in calibrated RGB.
    struct GradientColours {
        QColor start;
        QColor end;
    };
    // Evaluates the colour function at t = in[0]: out[k] = (1 - t) start[k]
    // + t end[k] for red, green, blue and alpha. Nothing is written for null
    // data.
    static void Interpolate(void* info, const float* in, float* out);
    // Releases GradientColours data made with new; nothing for null.
    static void ReleaseInfo(void* info);

    // --- Selection, handle, snap-line and guide decorations ---
    void DrawSnapLine(double x1, double y1, double x2, double y2);
    void DrawGuideLine(double x1, double y1, double x2, double y2);
    void DrawSelectionDropLine(double x1, double y1, double x2, double y2, double a);
    void DrawSelectionBox(double x, double y, double w, double h, double angle);
    void DrawSelectionDropBox(double x, double y, double w, double h, double angle);
    void DrawSelectTextRect(double x, double y, double w, double h, double angle);
    void FrameTextRect(double x, double y, double w, double h);
    void DrawNamedRect(double x, double y, double w, double h);
    void DrawSelectionBox2(double x, double y, double w, double h, double r);
    void DrawHighlightBox(double x, double y, double w, double h, double r);
    void DrawFilledBox(double x, double y, double w, double h, double r, const CDDColor* color);
    void DrawColorDot(double x, double y, double w, double h, const CDDColor& color);
    void DrawDot(double x, double y, double w, double h);
    void DrawCropDot(double x, double y, double w, double h);
    void DrawSpecialDot(double x, double y, double cx, double cy, double angle, int kind);
    void DrawPlus(double x, double y, double w, double h);
    void DrawGuidelineArea(double x, double y, double w, double h, bool recipient, bool withLabel, bool);

    // The decoration colours.
    static QColor knobColor(); // the system colour of control knobs
    static QColor shadowColor(); // the system colour of dark control shadows
    static QColor focusRingColor();
    static QColor guideColor();
    static QColor frameBlueGreyColor();
    static QColor handleGreyColor();
    static QColor cropRedColor();

    // --- Shape outlines (frame x, y, w, h) ---
    // Ratios are limited to 0..1 and side counts to whole numbers 3..1000
    // when the outline is built; a ratio that is not a number counts as 0.5,
    // a side count as 5.
    static QPainterPath PathLine(double x, double y, double w, double h);
    static QPainterPath PathRect(double x, double y, double w, double h);
    static QPainterPath PathCircle(double x, double y, double w, double h, double ratio);
    static QPainterPath PathRoundedRectangle(double x, double y, double w, double h, double ratio);
    static QPainterPath PathPolygon(double x, double y, double w, double h, double ratio, double n);
    static QPainterPath PathTriangle(double x, double y, double w, double h, int direction, bool rightAngled);
    static QPainterPath PathOctagon(double x, double y, double w, double h);
    static QPainterPath PathHexagon(double x, double y, double w, double h);
    static QPainterPath PathCross(double x, double y, double w, double h);
    static QPainterPath PathArrow(double x, double y, double w, double h);
    static QPainterPath PathTwoWayArrow(double x, double y, double w, double h);
    static QPainterPath PathTrapezoid(double x, double y, double w, double h, double ratio);
    static QPainterPath PathMoon(double x, double y, double w, double h, double ratio);
    static QPainterPath PathStar(double x, double y, double w, double h, double ratio, double n);
    static QPainterPath PathCloud(double x, double y, double w, double h);
    static QPainterPath PathCallout(double x, double y, double w, double h);
    static QPainterPath PathWave(double x, double y, double w, double h);
    static QPainterPath PathArcWithCentre(
        double cx, double cy, double w, double h, double radius, bool left, bool, NSRect rect);
    static QPainterPath PathJustArcWithCentre(double cx, double cy, double w, double h, double radius, bool left, bool);
    static QPainterPath PathArcWithPoints(double x, double y, double w, double h, double r, int corner);

    // --- Postal barcodes and box labels ---
    // (x, y) is the centre of the first bar on the code's base line; bars
    // rise toward smaller y. Each answers the number of bar positions; the
    // count is answered without a painter too.
    // POSTNET of the digits of the text (other characters are skipped),
    // with frame bars and the check digit: 5 digits + 7, or 0.
    int DrawBarcode(double x, double y, const CDDString& zip);
    // The facing identification mark: nine positions; answers 9, or 0 for
    // a type outside FIMType (nothing drawn).
    int DrawFIMBarcode(double x, double y, FIMType type);
    // RM4SCC of the digits and letters (lower case taken as upper case),
    // with start bar, check character and stop bar: 4 characters + 6, or 0.
    int Draw_RM4SCC_Barcode(double x, double y, const CDDString& code);
    // Canada Post 4-state bars from given states (0 full, 1 ascender,
    // 2 descender, 3 tracker); count -1 takes the bytes up to the first 0.
    // The text is not used. A null array draws nothing and answers 0.
    int Draw_CPC_Barcode(double x, double y, const CDDString& text, const char* bars, int count);
    static void addBarToPath(double x, double y, bool full, QPainterPath* path);
    static void addBar_RM4SCC_ToPath(double x, double y, char state, QPainterPath* path);
    // The four bars of one RM4SCC_charMap byte; answers 4.
    static int addTypeCharacter_RM4SCC_ToPath(double x, double y, int code, QPainterPath* path);
    // The "TO" or "FROM" tab of an address box whose upper left corner is
    // (x, y), with the given text at its right end; the height is not used.
    void DrawBoxLabel(double x, double y, double width, double height, double r, bool isTo, const CDDString& text);
    // -1 outside the tab, 0 on its label part, 1 on its value part.
    static int regionIndexForBoxLabel(double px, double py, double x, double y, double width, double height, double r,
        bool isTo, const CDDString& text);

    // --- Component snapshots (made by the off-screen rendering view) ---
    // Defined with the design model (src/kernel/model), which owns the
    // components and the rendering view. Every failure answers null data
    // or a null image.
    // One PDF page showing the component's drawing rectangle; the second
    // argument is not used.
    static QByteArray PDFDataForComponent(CFTComponent* component, double, double resolution);
    // The component drawn at the scale with a margin of one design unit on
    // every side: ((w + 2) scale) x ((h + 2) scale) pixels.
    static QImage dragComponentImage(CFTComponent* component, double scale);
    // A page of the size with the path filled black.
    static QByteArray PDFDataForBezierPath(NSSize size, const QPainterPath& path);
    // The text the layout manager laid into the container, as filled glyph
    // outlines over the fill colour (none: nothing under the text).
    static QByteArray PDFDataForTextConteiner(
        const LayoutManager* layoutManager, const TextContainer* container, const QColor* fillColor);

    // --- State read and set by the views, renderers and components ---
    double mdScale = 1.0; // device pixels per design unit
    double mdShadowScaleLimit = 2.0; // highest resolution factor of a shadow image
    bool mbScreen = false; // the drawing goes to a screen
    bool mbShadowPass = false; // a drop shadow is rendering its component
    bool mbGlyphPaths = false; // text is drawn as glyph outlines
    // The paragraph style of box labels: left aligned, truncated at the tail.
    std::unique_ptr<ParagraphStyle> mParagraphStyle;

private:
    // mdScale, or 1 when it is not a positive finite number.
    double deviceScale() const;
    // Rotation by angle about the frame's centre (none for exactly 0), then
    // the mirroring about the frame's centre lines.
    static QTransform figureTransform(double x, double y, double w, double h, double angle, bool flipX, bool flipY);
    // Only the mirroring part of the figure transform.
    static QTransform mirrorTransform(double x, double y, double w, double h, bool flipX, bool flipY);
    // A stroking pen in the painter's current colour: the pen's width and
    // dash when given, else width 1; flat caps and mitred joins.
    QPen strokePen(const CDDPen* pen, double miterLimit) const;
    // The outline pen in the given colour: the pen's width and dashes, flat
    // caps and miter joins cut off at the platform's miter limit.
    static QPen strokePen(const CDDPen* pen, double miterLimit, const QColor& colour);
    void strokePath(const QPainterPath& path, const QPen& pen) const;
    // Fills with the painter's current fill colour.
    void fillPath(const QPainterPath& path) const;
    // Strokes the path with the platform's focus-ring glow.
    void strokeFocusRing(const QPainterPath& path) const;
    void fillGradient(const QPainterPath& clip, bool linear, double x, double y, double w, double h, double A,
        double B, double CorR, const CDDColor& c1, const CDDColor& c2) const;

    QPainter* mPainter = nullptr;
};
