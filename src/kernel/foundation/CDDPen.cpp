/*
 * Turns a line width and a style number into the width and dashes of a Qt pen. dashPattern finds
 * the style in a fixed table and scales its factors by mWidth; set calls it and divides by the
 * width again, so the table's factors come back apart from float rounding. Neither method changes
 * the CDDPen itself.
 */
#include "kernel/foundation/CDDPen.h"

#include <QPen>

#include <array>
#include <cmath>

namespace {

// Dash patterns of styles 1 to 23 in multiples of the pen width.
struct DashStyle {
    // How many entries of lengths are used; the rest are zero. It is even in each row, because Qt
    // expects dashes and gaps in pairs.
    int count;
    std::array<double, 6> lengths;
};

// Rows are found by position (style minus 1), so inserting or moving one changes what existing
// style numbers draw.
constexpr std::array<DashStyle, 23> kDashStyles = {{
    {2, {4, 2}},                 // 1
    {2, {1, 4}},                 // 2
    {4, {7, 3, 1, 3}},           // 3
    {2, {7, 3}},                 // 4
    {2, {1, 2}},                 // 5
    {4, {4, 6, 1, 3}},           // 6
    {6, {4, 6, 1, 3, 1, 3}},     // 7
    {6, {7, 3, 7, 3, 1, 3}},     // 8
    {4, {16, 3, 4, 3}},          // 9
    {6, {16, 3, 4, 3, 4, 3}},    // 10
    {4, {4, 2, 1, 2}},           // 11
    {6, {4, 2, 1, 2, 1, 2}},     // 12
    {6, {4, 2, 4, 2, 1, 2}},     // 13
    {4, {11, 2, 1, 2}},          // 14
    {6, {11, 2, 1, 2, 1, 2}},    // 15
    {2, {14, 6}},                // 16
    {2, {1, 8}},                 // 17
    {4, {14, 6, 1, 6}},          // 18
    {6, {14, 6, 1, 6, 1, 6}},    // 19
    {6, {14, 6, 14, 6, 1, 6}},   // 20
    {4, {33, 6, 6, 6}},          // 21
    {6, {33, 6, 6, 6, 6, 6}},    // 22
    {2, {2, 1}},                 // 23
}};

} // namespace

CDDPen::CDDPen() = default;

CDDPen::~CDDPen() = default;

CDDPen::CDDPen(const CDDPen& other) = default;

CDDPen& CDDPen::operator=(const CDDPen& other) = default;

QVector<qreal> CDDPen::dashPattern() const
{
    QVector<qreal> pattern;
    if (mStyle < 1 || mStyle > int(kDashStyles.size()))
        return pattern;
    const DashStyle& style = kDashStyles[size_t(mStyle - 1)];
    // Style 3 at width 2 gives 14, 6, 2, 6.
    for (int i = 0; i < style.count; ++i)
        pattern << qreal(float(style.lengths[size_t(i)] * mWidth));
    return pattern;
}

void CDDPen::set(QPen& pen) const
{
    // A width that is not a positive finite float is a hairline.
    const float asFloat = float(mWidth);
    // The test is made on the float, so a double too small for a float also becomes 0 and never
    // reaches the division below.
    const float width = std::isfinite(asFloat) && asFloat > 0.0f ? asFloat : 0.0f;
    pen.setWidthF(width);
    const QVector<qreal> pattern = dashPattern();
    if (pattern.isEmpty() || width <= 0.0f) {
        // Set explicitly, since the caller's pen may still carry dashes from earlier use.
        pen.setStyle(Qt::SolidLine);
        return;
    }
    QVector<qreal> relative;
    relative.reserve(pattern.size());
    for (qreal length : pattern)
        relative << length / width;
    // This call also switches the pen to Qt::CustomDashLine, so no setStyle is needed here.
    pen.setDashPattern(relative);
    pen.setDashOffset(0.0);
}
