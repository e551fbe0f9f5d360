#pragma once

#include <optional>

class CCDLabelFormat;

// The size fields of the custom paper-layout editor: which page of fields
// a label kind uses, and the increment and range of every field by
// measurement unit, some of them following the label's current size (a
// hole at most two thirds of the disc, a corner radius at most half the
// shorter side). Values are in the given unit.
class CCDLabelSizeLimits {
public:
    enum Group { NoGroup, Disc, DiscHub, BusinessCard, TrayInsert, Cover };
    // The quantities a field edits.
    enum Quantity { Width, Height, InnerDiameter, CornerRadius, OuterDiameter };
    // The editor's pages of fields.
    enum Page { NoPage = -1, DiscPage = 0, BusinessCardPage = 1, TrayInsertPage = 2, CoverPage = 3 };

    struct Limit {
        double increment = 0.0;
        double minimum = 0.0;
        double maximum = 0.0;
    };

    // The group of a label kind (documentType); NoGroup for kinds without
    // size fields (1, 2, 7, 19 to 29, 40 and above).
    static Group groupOfType(int type);
    // The page of fields a group shows; NoPage for NoGroup.
    static Page pageOfGroup(Group group);
    // The limit of one quantity of the group in the unit (a cardUnits
    // number) for the label; none when the group has no field for it.
    // Centimetres take the millimetre table divided by 10, the unnamed
    // unit 3 the point table.
    static std::optional<Limit> limit(Group group, Quantity quantity, int unit, const CCDLabelFormat& label);
    // After a new width (widthChanged) or height of a tray insert or cover:
    // a corner radius above half the new shorter side becomes that half.
    static void followCornerRadius(CCDLabelFormat& label, bool widthChanged);
};
