// The size fields' groups and limits.
#include "formats/CCDLabelSizeLimits.h"

#include "formats/CCDLabelFormat.h"
#include "kernel/foundation/MeasurementUnits.h"

#include <algorithm>

namespace {

using Limit = CCDLabelSizeLimits::Limit;

// One row of the tables: the limit in millimetres, inches and points. A
// maximum (or minimum) that follows the label is given in points by
// `derivedMaximum` / `derivedMinimum` and converted to the unit.
struct Row {
    // Each Limit is filled in the order increment, minimum, maximum.
    Limit mm;
    Limit in;
    Limit pt;
};

// The points of a length in the unit of a table column.
double pointsToColumn(double points, int column)
{
    switch (column) {
    case muMillimeters:
        return points * kMillimetresPerPoint;
    case muInches:
        return points / kPointsPerInch;
    default:
        return points;
    }
}

// The column is a unit number already reduced by columnOfUnit, not an index. Anything but
// millimetres or inches reads the points, the same fallback as in pointsToColumn, so the fixed and
// derived values of one limit stay in one unit.
Limit pick(const Row& row, int column)
{
    switch (column) {
    case muMillimeters:
        return row.mm;
    case muInches:
        return row.in;
    default:
        return row.pt;
    }
}

// The table column a unit reads and the divisor applied to it.
int columnOfUnit(int unit, double* divisor)
{
    *divisor = 1.0;
    switch (unit) {
    case muMillimeters:
    case muInches:
    case muPoints:
        return unit;
    // Centimetres have no column of their own: the hub's hole, 10 to 29 mm in steps of 1, becomes
    // 1.0 to 2.9 cm in steps of 0.1 once limit() has divided.
    case muCentimeters:
        *divisor = 10.0;
        return muMillimeters;
    default:
        return muPoints;
    }
}

// The three columns hold separately rounded figures, not exact conversions of one another, so a
// changed limit has to be entered in each of them.
constexpr Row kHubInner { { 1, 10, 29 }, { 0.1, 0.39, 1.14 }, { 5, 28, 82 } };
constexpr Row kHubOuter { { 1, 30, 50 }, { 0.1, 1.18, 1.96 }, { 5, 84.9, 141 } };
constexpr Row kCardWidth { { 1, 70, 100 }, { 0.1, 2.7, 3.9 }, { 5, 194, 280 } };
constexpr Row kCardHeight { { 1, 30, 70 }, { 0.1, 1.18, 2.7 }, { 5, 84, 194 } };
constexpr Row kCardInner { { 1, 10, 29 }, { 0.1, 0.39, 1.14 }, { 5, 28, 82 } };
constexpr Row kCardCorner { { 1, 0, 20 }, { 0.1, 0, 0.7 }, { 1, 0, 50.4 } };
constexpr Row kTraySide { { 1, 1, 600 }, { 0.5, 0.039, 23.6 }, { 5, 2.8, 1699 } };
// Differs from kTraySide only in the inch increment, 0.1 against 0.5.
constexpr Row kCoverSide { { 1, 1, 600 }, { 0.1, 0.039, 23.6 }, { 5, 2.8, 1699 } };
// The corner radius of tray inserts and covers: its maximum is half the
// shorter side.
constexpr Row kSheetCorner { { 0.5, 0, 0 }, { 0.1, 0, 0 }, { 5, 0, 0 } };
// The disc's diameters: the hole's maximum is two thirds of the disc, the
// disc's minimum the hole and 10 points more.
constexpr Row kDiscInner { { 1, 10, 0 }, { 0.1, 0.39, 0 }, { 5, 28, 0 } };
constexpr Row kDiscOuter { { 1, 0, 150 }, { 0.1, 0, 5.9 }, { 5, 0, 425 } };
// In points, so it has to be added before the conversion to the column's unit.
constexpr double kDiscMargin = 10.0;

std::optional<Limit> tableLimit(CCDLabelSizeLimits::Group group, CCDLabelSizeLimits::Quantity quantity,
    int column, const CCDLabelFormat& label)
{
    using G = CCDLabelSizeLimits;
    const double shorter = std::min(label.width(), label.height());
    switch (group) {
    case G::Disc:
        if (quantity == G::InnerDiameter) {
            Limit l = pick(kDiscInner, column);
            // The label's width serves as the disc's diameter: 300 points allow a hole of up to
            // 200 points. The result replaces the zero in the row.
            l.maximum = pointsToColumn(2.0 / 3.0 * label.width(), column);
            return l;
        }
        if (quantity == G::OuterDiameter) {
            Limit l = pick(kDiscOuter, column);
            // A hole of 60 points gives a smallest disc of 70 points, whichever unit is asked for.
            l.minimum = pointsToColumn(label.holeDiameter() + kDiscMargin, column);
            return l;
        }
        // Width, height and corner radius have no limit on a disc; the empty optional tells the
        // caller so, where a range of zeros would look like a real limit.
        return std::nullopt;
    case G::DiscHub:
        if (quantity == G::InnerDiameter)
            return pick(kHubInner, column);
        if (quantity == G::OuterDiameter)
            return pick(kHubOuter, column);
        return std::nullopt;
    case G::BusinessCard:
        switch (quantity) {
        case G::Width:
            return pick(kCardWidth, column);
        case G::Height:
            return pick(kCardHeight, column);
        case G::InnerDiameter:
            return pick(kCardInner, column);
        case G::CornerRadius:
            return pick(kCardCorner, column);
        default:
            return std::nullopt;
        }
    case G::TrayInsert:
    case G::Cover:
        if (quantity == G::Width || quantity == G::Height)
            return pick(group == G::TrayInsert ? kTraySide : kCoverSide, column);
        if (quantity == G::CornerRadius) {
            Limit l = pick(kSheetCorner, column);
            // A label of 200 × 300 points allows a radius of up to 100 points. The row's zero
            // minimum is a real limit and stays, so square corners are allowed.
            l.maximum = pointsToColumn(shorter * 0.5, column);
            return l;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// A kind that falls to NoGroup gets neither a page nor a limit from the other methods, so a new
// kind with size fields has to be listed here.
CCDLabelSizeLimits::Group CCDLabelSizeLimits::groupOfType(int type)
{
    switch (type) {
    case 3:
    case 17:
    case 33:
    case 34:
        return Disc;
    case 9:
        return DiscHub;
    case 18:
        return BusinessCard;
    case 5:
    case 10:
    case 13:
    case 14:
    case 30:
    case 36:
    case 39:
        return TrayInsert;
    case 0:
    case 4:
    case 6:
    case 8:
    case 11:
    case 12:
    case 15:
    case 16:
    case 31:
    case 32:
    case 35:
    case 37:
    case 38:
        return Cover;
    default:
        return NoGroup;
    }
}

CCDLabelSizeLimits::Page CCDLabelSizeLimits::pageOfGroup(Group group)
{
    switch (group) {
    case Disc:
    case DiscHub:
        return DiscPage;
    case BusinessCard:
        return BusinessCardPage;
    case TrayInsert:
        return TrayInsertPage;
    case Cover:
        return CoverPage;
    default:
        return NoPage;
    }
}

std::optional<CCDLabelSizeLimits::Limit> CCDLabelSizeLimits::limit(
    Group group, Quantity quantity, int unit, const CCDLabelFormat& label)
{
    double divisor = 1.0;
    const int column = columnOfUnit(unit, &divisor);
    std::optional<Limit> l = tableLimit(group, quantity, column, label);
    // The optional holds its own copy of the row, so dividing leaves the tables as they are.
    // Derived bounds are already in millimetres here, so one division suits them and the fixed
    // values alike.
    if (l && divisor != 1.0) {
        l->increment /= divisor;
        l->minimum /= divisor;
        l->maximum /= divisor;
    }
    return l;
}

// Reads the sizes back from the label, so the new width or height must be stored before the call.
void CCDLabelSizeLimits::followCornerRadius(CCDLabelFormat& label, bool widthChanged)
{
    const float changed = widthChanged ? label.width() : label.height();
    const float other = widthChanged ? label.height() : label.width();
    // The edited side sets the bound only when it is the shorter one: a new width of 100 beside a
    // height of 200 lowers a radius of 60 to 50. The radius is never raised here, so widening the
    // label again does not bring the old one back.
    if (other > changed && label.cornerRadius() > changed * 0.5f)
        label.setCornerRadius(changed * 0.5f);
}
