// The surface outline builder of the design-element formats.
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/foundation/PathArcs.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

bool nearZero(double v)
{
    return std::fabs(v) < 0.001;
}

// Single precision, as every coordinate handed to the path.
double sp(double v)
{
    return double(float(v));
}

QPointF spPoint(double x, double y)
{
    return QPointF(sp(x), sp(y));
}

// A format length in the caller's units: cut to its whole part when the
// factor is not exactly 1.
double scaled(double value, double k)
{
    // Cuts toward zero: 10.7 at factor 0.5 is 5.35 and becomes 5, while at factor 1 it stays 10.7.
    const double v = sp(value * k);
    return k == 1.0 ? v : std::trunc(v);
}

// Needs at least one point, because the first is read again after the loop to draw the closing
// edge.
void appendPolygon(QPainterPath& path, std::initializer_list<QPointF> points)
{
    bool first = true;
    for (const QPointF& p : points) {
        const QPointF q = spPoint(p.x(), p.y());
        if (first)
            path.moveTo(q);
        else
            path.lineTo(q);
        first = false;
    }
    path.lineTo(spPoint(points.begin()->x(), points.begin()->y()));
    path.closeSubpath();
}

} // namespace

// The first matching shape wins: ellipse, rounded rectangle, disc, then the outline built from
// folds. The label supplies corners, width and hole, all 0 for a null label; the design element
// supplies folds, indents and skews, and a null one leads to the disc. The factor k applies to
// these stored lengths but not to rect, which must arrive already scaled. The result is nullopt
// only when a folded shape fits none of the layouts below.
std::optional<QPainterPath> CCDDesignElementFormat::designSurfacePathForRect(
    QRectF rect, const CCDDesignElementFormat* D, const CCDLabelFormat* L, double k, double b)
{
    const double X = sp(rect.x());
    const double Y = sp(rect.y());
    const double W = sp(rect.width());
    const double H = sp(rect.height());
    const double cx = X + W / 2.0;
    const double cy = Y + H / 2.0;

    const double r = L ? scaled(L->cornerRadius(), k) : 0.0;
    const double lw = L ? scaled(L->width(), k) : 0.0;
    const double hd = L ? scaled(L->holeDiameter(), k) : 0.0;

    QPainterPath path;
    // An ellipse returns before the hole is added, so the label's hole diameter has no effect on
    // it.
    if (L && L->isEllipse()) {
        path.addEllipse(QRectF(X, Y, W, H));
        path.closeSubpath();
        return path;
    }

    if (r > 0.001) {
        path.moveTo(spPoint(X, Y + r));
        appendTangentArc(path, spPoint(X, Y + H), spPoint(X + W + r, Y + H), r);
        appendTangentArc(path, spPoint(X + W, Y + H), spPoint(X + W, Y + H - r), r);
        appendTangentArc(path, spPoint(X + W, Y), spPoint(X + W - r, Y), r);
        appendTangentArc(path, spPoint(X, Y), spPoint(X, Y + r), r);
        path.closeSubpath();
    } else if (!(D && D->isRectangular())) {
        const double m = std::min(W, H);
        // A label wider than the short side gives a circle cut flat at top and bottom. With W 240,
        // H 170 and label width 240, rho is 120 and alpha is asin(85 / 120), about 45 degrees;
        // when all three are equal, alpha is 90 and the two arcs make a full circle.
        const double rho = std::max(m / 2.0, lw / 2.0);
        if (rho > 0.0) {
            const double alpha = std::asin(std::clamp((m / 2.0) / rho, -1.0, 1.0)) * 180.0 / std::numbers::pi;
            // Rising angles on the y-down page: the right arc from above the
            // centre line to below it, the left one back up.
            appendArc(path, cx, cy, rho, -alpha, alpha, true);
            appendArc(path, cx, cy, rho, 180.0 - alpha, 180.0 + alpha, true);
            path.closeSubpath();
        }
    } else {
        double F1 = 0, F2 = 0, G1 = 0, G2 = 0, Gx = 0;
        // F1 and F2 are x positions of vertical folds, G1 and G2 y positions of horizontal ones. A
        // later line of the same direction overwrites what an earlier one set.
        for (const _foldLine& line : D->getFoldLines()) {
            // A size of type 1 is a fraction of the side, which is already
            // scaled: it is taken as it is, never scaled or cut.
            const double s = line.sizeType == 1 ? line.size : scaled(line.size, k);
            // Position -1 means a band s millimetres wide about the centre, -2 one fold s
            // millimetres in from each of the two opposite edges. A size of type 1 ignores the
            // position and sets only the first fold.
            const double p = line.position;
            const bool vertical = line.type == 1;
            if (line.sizeType == 1) {
                if (vertical) {
                    F1 = X + s * W;
                } else {
                    G1 = Y + s * H;
                    Gx = X;
                }
            } else if (p == -1) {
                if (vertical) {
                    F1 = cx - s * kPointsPerMillimetre / 2;
                    F2 = cx + s * kPointsPerMillimetre / 2;
                } else {
                    G1 = cy - s * kPointsPerMillimetre / 2;
                    G2 = cy + s * kPointsPerMillimetre / 2;
                    Gx = X;
                }
            } else if (p == -2) {
                if (vertical) {
                    F1 = X + s * kPointsPerMillimetre;
                    F2 = (X + W) - s * kPointsPerMillimetre;
                } else {
                    G1 = Y + s * kPointsPerMillimetre;
                    G2 = (Y + H) - s * kPointsPerMillimetre;
                    Gx = X;
                }
            } else {
                const double pk = scaled(p, k);
                if (vertical) {
                    // Other positions count from the far edge: with W equal to 273 mm, position
                    // 143 and size 13 at factor 1, F1 lies 130 mm and F2 143 mm from the left.
                    F1 = (W - pk * kPointsPerMillimetre) + X;
                    F2 = F1 + s * kPointsPerMillimetre;
                } else {
                    G1 = (H - pk * kPointsPerMillimetre) + Y;
                    G2 = G1 + s * kPointsPerMillimetre;
                    Gx = X;
                }
            }
        }
        const double li = scaled(D->getLeftIndent(), k);
        const double lhi = scaled(D->getLeftHeightIndent(), k);
        const double ri = scaled(D->getRightIndent(), k);
        const double rhi = scaled(D->getRightHeightIndent(), k);
        const double sh = scaled(D->getSkewHeight(), k);
        const double sl = scaled(D->getSkewLength(), k);
        const int kind = D->getDesignType();

        // Gx and G1 stay 0 without a horizontal fold, so vertical folds alone give a plain
        // rectangle, to which b is not applied.
        if (nearZero(sh) && nearZero(sl) && nearZero(Gx) && nearZero(G1)) {
            path.addRect(QRectF(X, Y, W, H));
        } else if (nearZero(Gx) && nearZero(G1)) {
            // The body is rhi tall and narrows left of F1 to an edge sh tall. With Y 0, H 100, rhi
            // 80, sh 60 and b 0, the body spans 10 to 90 and the left edge 20 to 80.
            const double top = Y + (H - rhi) / 2 - b;
            const double bottom = Y + H - (H - rhi) / 2 + b;
            appendPolygon(path,
                { { X + W, Y + H }, { X + W, Y }, { X + W - ri - b, Y }, { F1 + sl - b, top }, { F1 - b, top },
                    { X, Y + (H - rhi) / 2 + (rhi - sh) / 2 - b / 2 },
                    { X, Y + H - (H - rhi) / 2 - (rhi - sh) / 2 + b / 2 }, { F1 - b, bottom }, { F1 + sl - b, bottom },
                    { X + W - ri - b, Y + H } });
        } else if (std::fabs(li) > 0.001 && std::fabs(lhi) > 0.001 && kind != dtCDDVDEnvelope) {
            // The left side of the full-height panel, which is li + 2b wide and ends sl short of
            // the right edge. With X 0, W 300, li 120, sl 20 and b 2 it runs from 156 to 280.
            const double e = X + W - li - sl - 2 * b;
            appendPolygon(path,
                { { X, Y + (H - lhi) / 2 - b }, { e, Y + (H - lhi) / 2 - b }, { e, Y }, { X + W - sl, Y },
                    { X + W - sl, G1 }, { F2, G1 }, { F2, Y + (H - sh) / 2 - b }, { X + W, Y + (H - sh) / 2 - b },
                    { X + W, Y + H - (H - sh) / 2 + b }, { F2, Y + H - (H - sh) / 2 + b }, { F2, G2 },
                    { X + W - sl, G2 }, { X + W - sl, Y + H }, { e, Y + H }, { e, Y + H - (H - lhi) / 2 + b },
                    { X, Y + H - (H - lhi) / 2 + b } });
        } else if (std::fabs(ri) > 0.001 && std::fabs(rhi) > 0.001 && kind == dtCDDVDEnvelope) {
            // The upper and lower flaps taper by li at each side and the left flap by lhi at each
            // end; the right panel keeps straight edges.
            const double top = Y + (H - rhi) / 2 - b;
            const double bottom = Y + H - (H - rhi) / 2 + b;
            appendPolygon(path,
                { { X + sl + li, Y }, { X + sl + ri - li + 2 * b, Y }, { X + sl + ri + 2 * b, top }, { X + W, top },
                    { X + W, bottom }, { X + sl + ri + 2 * b, bottom }, { X + sl + ri - li + 2 * b, Y + H },
                    { X + sl + li, Y + H }, { X + sl, bottom }, { X, bottom - lhi }, { X, top + lhi },
                    { X + sl, top } });
        } else if (std::fabs(ri) > 0.001 && std::fabs(rhi) > 0.001) {
            // The previous cross layout mirrored: the full-height panel now starts sl in from the
            // left, and the flap sh tall lies left of F1.
            const double e = X + sl + ri + 2 * b;
            appendPolygon(path,
                { { X + sl, Y }, { e, Y }, { e, Y + (H - rhi) / 2 - b }, { X + W, Y + (H - rhi) / 2 - b },
                    { X + W, Y + H - (H - rhi) / 2 + b }, { e, Y + H - (H - rhi) / 2 + b }, { e, Y + H },
                    { X + sl, Y + H }, { X + sl, G2 }, { F1, G2 }, { F1, Y + H - (H - sh) / 2 + b },
                    { X, Y + H - (H - sh) / 2 + b }, { X, Y + (H - sh) / 2 - b }, { F1, Y + (H - sh) / 2 - b },
                    { F1, G1 }, { X + sl, G1 } });
        } else {
            return std::nullopt;
        }
    }

    // The bleed shrinks the hole: diameter 40 with b 3 gives radius 17, and a bleed of half the
    // diameter or more leaves no hole.
    const double rh = sp(hd / 2.0 - b);
    if (rh > 0.001) {
        path.addEllipse(QRectF(cx - rh, cy - rh, 2 * rh, 2 * rh));
        path.closeSubpath();
    }
    return path;
}
