// The custom paper-layout editing without windows: the size fields'
// limits, the edge rule of moves, turning, duplicating, removing, the
// direct-to-disc switch, drops, picking, the palette's entries and names,
// and the custom elements rebuilt from the user's presets at start.
#include "FormatsTestResources.h"
#include "formats/CCDCustomPaperLayout.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDLabelPalette.h"
#include "formats/CCDLabelSizeLimits.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDSizePresets.h"
#include "formats/FormatsEnvironment.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/foundation/PropertyList.h"

#include <QMimeData>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Limits = CCDLabelSizeLimits;

// Only the kind and the frame are set, so the corner radius, hole, folds and columns stay at the
// class's defaults until a test sets them. Lengths are in points, and y counts down from the top
// of the sheet.
std::shared_ptr<CCDLabelFormat> label(int type, float x, float y, float w, float h)
{
    auto l = std::make_shared<CCDLabelFormat>();
    l->setLabelType(type);
    l->setX(x);
    l->setY(y);
    l->setWidth(w);
    l->setHeight(h);
    return l;
}

// Labels are added in argument order, so the first one is index 0. The picking test depends on
// that order.
std::shared_ptr<CCDPaperFormat> letterWith(std::initializer_list<std::shared_ptr<CCDLabelFormat>> labels)
{
    auto format = std::make_shared<CCDPaperFormat>();
    format->setPaperSize(pstLetter);
    for (const auto& l : labels)
        format->addLabel(l);
    return format;
}

} // namespace

TEST(LabelSizeLimits, GroupsFollowTheTable)
{
    // The table mixes kinds that share a group (3 and 34, 5 and 39, 0 and 38) with kinds that
    // belong to none. The kind is streamed into the failure message because the loop runs through
    // one assertion.
    const std::pair<int, Limits::Group> cases[] = { { 3, Limits::Disc }, { 34, Limits::Disc }, { 9, Limits::DiscHub },
        { 18, Limits::BusinessCard }, { 5, Limits::TrayInsert }, { 39, Limits::TrayInsert }, { 0, Limits::Cover },
        { 38, Limits::Cover }, { 7, Limits::NoGroup }, { 25, Limits::NoGroup }, { 1, Limits::NoGroup },
        { 40, Limits::NoGroup }, { 41, Limits::NoGroup } };
    for (const auto& [type, group] : cases)
        EXPECT_EQ(Limits::groupOfType(type), group) << type;
    // Discs and hubs are separate groups with different ranges, yet a hub is edited on the disc
    // page. A kind without a group gets no page.
    EXPECT_EQ(Limits::pageOfGroup(Limits::DiscHub), Limits::DiscPage);
    EXPECT_EQ(Limits::pageOfGroup(Limits::NoGroup), Limits::NoPage);
}

TEST(LabelSizeLimits, ADiscsHoleAndOuterDiameterFollowEachOther)
{
    // 120 mm with a 15 mm hole, in millimetres.
    auto disc = label(3, 0, 0, float(120 * kPointsPerMillimetreExact), float(120 * kPointsPerMillimetreExact));
    disc->setHoleDiameter(float(15 * kPointsPerMillimetreExact));
    const auto inner = Limits::limit(Limits::Disc, Limits::InnerDiameter, muMillimeters, *disc);
    const auto outer = Limits::limit(Limits::Disc, Limits::OuterDiameter, muMillimeters, *disc);
    ASSERT_TRUE(inner && outer);
    // The hole may grow to two thirds of the outer diameter: 120 mm gives 80. The outer diameter
    // may shrink to the hole plus 10 points: 15 mm + 3.53 mm = 18.53. The looser tolerances belong
    // to these derived limits, since the label's lengths went through float; the fixed ends, 10
    // and 150, are checked to 1e-9.
    EXPECT_NEAR(inner->minimum, 10, 1e-9);
    EXPECT_NEAR(inner->maximum, 80, 1e-3);
    EXPECT_NEAR(outer->minimum, 18.53, 0.005);
    EXPECT_NEAR(outer->maximum, 150, 1e-9);
    EXPECT_EQ(inner->increment, 1);
    // In inches and points.
    const auto innerIn = Limits::limit(Limits::Disc, Limits::InnerDiameter, muInches, *disc);
    // The same two-thirds rule, with the width in points divided by 72: about 4.724 inches across
    // allows a hole of about 3.15.
    EXPECT_NEAR(innerIn->maximum, 2.0 / 3.0 * disc->width() / 72, 1e-9);
    EXPECT_EQ(innerIn->increment, 0.1);
    const auto outerPt = Limits::limit(Limits::Disc, Limits::OuterDiameter, muPoints, *disc);
    EXPECT_NEAR(outerPt->minimum, disc->holeDiameter() + 10, 1e-4);
    // 150 mm would convert to about 425.2 points, so the limit in points is a round figure of its
    // own and not a conversion of the one in millimetres.
    EXPECT_EQ(outerPt->maximum, 425);
    // No width on the disc page.
    EXPECT_FALSE(Limits::limit(Limits::Disc, Limits::Width, muMillimeters, *disc));
}

TEST(LabelSizeLimits, UnitsChangeIncrementsAndRanges)
{
    // The tray's shorter side of 60 points is what caps its corner radius in the table below: half
    // of it is 30, or 30/72 in inches.
    auto tray = label(5, 0, 0, 100, 60);
    auto cover = label(4, 0, 0, 100, 60);
    auto card = label(18, 0, 0, 250, 150);
    // Holds a plain pointer to the label, so the shared pointers above must outlive the table.
    struct Case {
        Limits::Group group;
        Limits::Quantity quantity;
        int unit;
        const CCDLabelFormat* label;
        Limits::Limit expected;
    };
    // The group passed in picks the range, not the label's own kind: the hub row is given the
    // business card and still expects 84.9 to 141. Tray inserts and covers share a width range in
    // inches but step by 0.5 and 0.1.
    const Case cases[] = {
        { Limits::TrayInsert, Limits::Width, muInches, tray.get(), { 0.5, 0.039, 23.6 } },
        { Limits::Cover, Limits::Width, muInches, cover.get(), { 0.1, 0.039, 23.6 } },
        { Limits::TrayInsert, Limits::CornerRadius, muPoints, tray.get(), { 5, 0, 30 } },
        { Limits::TrayInsert, Limits::CornerRadius, muInches, tray.get(), { 0.1, 0, 30.0 / 72 } },
        { Limits::BusinessCard, Limits::CornerRadius, muPoints, card.get(), { 1, 0, 50.4 } },
        { Limits::BusinessCard, Limits::Width, muMillimeters, card.get(), { 1, 70, 100 } },
        { Limits::DiscHub, Limits::OuterDiameter, muPoints, card.get(), { 5, 84.9, 141 } },
        // Centimetres: the millimetre table divided by 10; unit 3: points.
        { Limits::BusinessCard, Limits::Width, muCentimeters, card.get(), { 0.1, 7, 10 } },
        { Limits::Cover, Limits::Height, muFieldPoints, cover.get(), { 5, 2.8, 1699 } },
    };
    for (const Case& c : cases) {
        const auto l = Limits::limit(c.group, c.quantity, c.unit, *c.label);
        // Stops here when no limit comes back, because the lines below dereference the result.
        ASSERT_TRUE(l);
        EXPECT_NEAR(l->increment, c.expected.increment, 1e-9) << int(c.group) << " " << c.unit;
        EXPECT_NEAR(l->minimum, c.expected.minimum, 1e-9) << int(c.group) << " " << c.unit;
        EXPECT_NEAR(l->maximum, c.expected.maximum, 1e-9) << int(c.group) << " " << c.unit;
    }
}

TEST(LabelSizeLimits, ANarrowerTrayInsertTakesItsCornerRadiusDown)
{
    // Half of the 40-point width is 20, so a radius of 25 no longer fits and is lowered to 20. The
    // 80 by 60 insert further down has room for 30 by the same halving, so its 25 is left alone.
    auto tray = label(5, 0, 0, 40, 60);
    tray->setCornerRadius(25);
    Limits::followCornerRadius(*tray, true);
    EXPECT_FLOAT_EQ(tray->cornerRadius(), 20);
    auto wide = label(5, 0, 0, 80, 60);
    wide->setCornerRadius(25);
    Limits::followCornerRadius(*wide, true);
    EXPECT_FLOAT_EQ(wide->cornerRadius(), 25);
}

TEST(CustomPaperLayout, MovesStopOnlyOutwardPastAnEdge)
{
    // Letter is 612 × 792.
    auto format = letterWith({ label(4, 512, 10, 100, 50) });
    // Moves edit the label in place, so this reference shows each new position without asking the
    // format again.
    CCDLabelFormat& l = *format->labelAtIndex(0);
    // The edge test looks at where the label is before the step. At x 512 the right side is
    // exactly on 612, which still counts as inside, so one more point is allowed; at 513 it is
    // past the edge and the next step is refused.
    CCDCustomPaperLayout::moveLabel(*format, 0, 1, 0);
    EXPECT_FLOAT_EQ(l.x(), 513);
    CCDCustomPaperLayout::moveLabel(*format, 0, 1, 0);
    EXPECT_FLOAT_EQ(l.x(), 513) << "past the right edge: no further";
    CCDCustomPaperLayout::moveLabel(*format, 0, -1, 0);
    EXPECT_FLOAT_EQ(l.x(), 512);
    // A label that is already outside can still be brought back. From -5 a step left is refused,
    // but a step right is taken although -4 is still off the sheet.
    l.setX(-5);
    CCDCustomPaperLayout::moveLabel(*format, 0, -1, 0);
    EXPECT_FLOAT_EQ(l.x(), -5);
    CCDCustomPaperLayout::moveLabel(*format, 0, 1, 0);
    EXPECT_FLOAT_EQ(l.x(), -4);
    l.setY(-2);
    CCDCustomPaperLayout::moveLabel(*format, 0, 0, -1);
    EXPECT_FLOAT_EQ(l.y(), -2);
    CCDCustomPaperLayout::moveLabel(*format, 0, 0, 1);
    EXPECT_FLOAT_EQ(l.y(), -1);
    // 743 + 50 = 793 is one point below the sheet's 792, so going down is refused and going up
    // works.
    l.setY(743);
    CCDCustomPaperLayout::moveLabel(*format, 0, 0, 1);
    EXPECT_FLOAT_EQ(l.y(), 743);
    CCDCustomPaperLayout::moveLabel(*format, 0, 0, -1);
    EXPECT_FLOAT_EQ(l.y(), 742);
    // A bad index changes nothing.
    CCDCustomPaperLayout::moveLabel(*format, 3, 1, 1);
    EXPECT_FLOAT_EQ(l.y(), 742);
}

TEST(CustomPaperLayout, TurnsDuplicatesAndRemoves)
{
    auto format = letterWith({ label(4, 10, 20, 100, 50) });
    // Turning swaps the sides about the label's centre. The centre is (60, 45), so the new 50 by
    // 100 frame starts at 60 - 25 = 35 and 45 - 50 = -5. The result is not pushed back onto the
    // sheet.
    CCDCustomPaperLayout::rotateLabel(*format, 0);
    const CCDLabelFormat& l = *format->labelAtIndex(0);
    EXPECT_FLOAT_EQ(l.x(), 35);
    EXPECT_FLOAT_EQ(l.y(), -5);
    EXPECT_FLOAT_EQ(l.width(), 50);
    EXPECT_FLOAT_EQ(l.height(), 100);

    auto source = format->labelAtIndex(0);
    // Fold lines and columns are set here to show that a duplicate leaves them behind, while the
    // kind and the corner radius go with it. The copy goes to the end of the list, 10 points
    // further along both axes.
    source->setFoldLines({ { 6.5, 1, 0, -2.0 } });
    source->setColumns(3);
    source->setCornerRadius(4);
    const int copy = CCDCustomPaperLayout::duplicateLabel(*format, 0);
    ASSERT_EQ(copy, 1);
    const auto c = format->labelAtIndex(1);
    EXPECT_FLOAT_EQ(c->x(), l.x() + 10);
    EXPECT_FLOAT_EQ(c->y(), l.y() + 10);
    EXPECT_FLOAT_EQ(c->cornerRadius(), 4);
    EXPECT_EQ(c->labelType(), 4);
    EXPECT_TRUE(c->getFoldLines().empty());
    EXPECT_EQ(c->getColumns(), 0);

    // The answer is an index that is valid in the shortened list: 0 while a label remains, -1 once
    // the list is empty.
    EXPECT_EQ(CCDCustomPaperLayout::removeLabel(*format, 0), 0) << "the last one left";
    EXPECT_EQ(CCDCustomPaperLayout::removeLabel(*format, 0), -1);
    EXPECT_EQ(format->labelCount(), 0);
}

TEST(CustomPaperLayout, DropsCentreLabelsAndDirectToDiscReplacesTheDisc)
{
    auto format = letterWith({});
    // The drop point in sheet points (y up): (300, 500) is 292 from the top.
    const int i = CCDCustomPaperLayout::addLabel(*format, 4, QString(), QPointF(300, 500));
    ASSERT_EQ(i, 0);
    const auto l = format->labelAtIndex(0);
    // For ordinary labels x and y are the top left corner, so half the size is added to get back
    // to the drop point.
    EXPECT_NEAR(l->x() + l->width() / 2, 300, 1e-3);
    EXPECT_NEAR(l->y() + l->height() / 2, 792 - 500, 1e-3);
    EXPECT_EQ(CCDCustomPaperLayout::addLabel(*format, 99, QString(), QPointF(1, 1)), -1) << "a kind without format";
    CCDCustomPaperLayout::addLabel(*format, 5, QString(), QPointF(100, 100));
    // Two labels, not three: the refused kind 99 added nothing.
    ASSERT_EQ(format->labelCount(), 2);

    // Direct printing: one disc, centred.
    EXPECT_EQ(CCDCustomPaperLayout::setDirectToDisc(*format, true, 1), 0);
    ASSERT_EQ(format->labelCount(), 1);
    EXPECT_EQ(format->labelAtIndex(0)->labelType(), 3);
    // With direct printing on, x and y hold the disc's centre instead of its corner: 612 / 2 and
    // 792 / 2. Code that needs the frame has to go through labelCorner and setLabelCorner, which
    // convert by half the size.
    EXPECT_FLOAT_EQ(format->labelAtIndex(0)->x(), 306);
    EXPECT_FLOAT_EQ(format->labelAtIndex(0)->y(), 396);
    // A drop replaces it, centred on the point.
    CCDCustomPaperLayout::addLabel(*format, 3, QString(), QPointF(200, 600));
    ASSERT_EQ(format->labelCount(), 1);
    EXPECT_FLOAT_EQ(format->labelAtIndex(0)->x(), 200);
    // The drop point is y up, so 600 becomes 792 - 600 = 192 from the top.
    EXPECT_FLOAT_EQ(format->labelAtIndex(0)->y(), 192);
    const QPointF corner = CCDCustomPaperLayout::labelCorner(*format, *format->labelAtIndex(0));
    EXPECT_NEAR(corner.x(), 200 - format->labelAtIndex(0)->width() / 2, 1e-3);
    // A typed corner keeps it the centre.
    CCDCustomPaperLayout::setLabelCorner(*format, 0, QPointF(10, 20));
    EXPECT_NEAR(format->labelAtIndex(0)->x(), 10 + format->labelAtIndex(0)->width() / 2, 1e-3);
    // Off: the centre becomes the corner, whether selected or not.
    CCDCustomPaperLayout::setDirectToDisc(*format, false, -1);
    EXPECT_NEAR(format->labelAtIndex(0)->x(), 10, 1e-3);
    EXPECT_NEAR(format->labelAtIndex(0)->y(), 20, 1e-3);
}

TEST(CustomPaperLayout, PicksTheLaterOfOverlappingLabelsThroughTheYUpMap)
{
    auto format = letterWith({ label(4, 100, 100, 200, 100), label(4, 150, 120, 100, 50) });
    // (200, 792 - 140) lies in both; the later wins.
    EXPECT_EQ(CCDCustomPaperLayout::labelIndexContainingPoint(*format, QPointF(200, 652)), 1);
    EXPECT_EQ(CCDCustomPaperLayout::labelIndexContainingPoint(*format, QPointF(110, 792 - 110)), 0);
    EXPECT_EQ(CCDCustomPaperLayout::labelIndexContainingPoint(*format, QPointF(50, 50)), -1);
    const QTransform map = CCDCustomPaperLayout::labelMap(*format, *format->labelAtIndex(0));
    // The label's own origin is its top left corner, which lies at 792 - 100 = 692 in sheet points
    // with y up.
    EXPECT_EQ(map.map(QPointF(0, 0)), QPointF(100, 692));
}

TEST(CustomPaperLayout, CustomAfterA4StartsFromA4)
{
    auto format = letterWith({});
    CCDCustomPaperLayout::choosePaperSize(*format, pstA4);
    // Taken before the switch to Custom, which must keep this size. Starting on Letter makes sure
    // the size comes from the last choice and not from the format's first one.
    const QSizeF a4 = CCDCustomPaperLayout::sheetSize(*format);
    CCDCustomPaperLayout::choosePaperSize(*format, pstCustom);
    EXPECT_EQ(format->paperSize(), pstCustom);
    EXPECT_EQ(CCDCustomPaperLayout::sheetSize(*format), a4);
    EXPECT_NEAR(a4.width(), 595, 1);
}

TEST(LabelPalette, NamesEntriesAndDragData)
{
    // Twenty characters are shown whole. The 24-character name is cut to its first 18 and three
    // dots.
    EXPECT_EQ(CCDLabelPalette::shownName(QStringLiteral("CD/DVD Label or Disc")), QStringLiteral("CD/DVD Label or Disc"));
    EXPECT_EQ(CCDLabelPalette::shownName(QStringLiteral("Business Card Label/Disc")), QStringLiteral("Business Card Labe..."));
    const auto direct = CCDLabelPalette::builtInEntries(true);
    // For direct printing the palette holds the disc alone, so the cell next to it is empty.
    ASSERT_EQ(direct.size(), 1);
    EXPECT_EQ(direct[0]->getDesignType(), 3);
    EXPECT_EQ(CCDLabelPalette::entryAt(true, 0, 1), nullptr);
    const int n = int(CCDDesignElementFormat::sharedDesignElementFormats().size());
    // The palette has three columns and a partly filled row counts as a row: 39 elements take 13
    // rows, 40 take 14.
    EXPECT_EQ(CCDLabelPalette::rowsBeforeLine(), (n + 2) / 3);
    const auto second = CCDLabelPalette::entryAt(false, 0, 1);
    ASSERT_TRUE(second);
    // No drag takes the data over here, so the test owns and deletes it.
    std::unique_ptr<QMimeData> data(CCDLabelPalette::dragData(*second));
    // The kind travels as decimal text and the name as UTF-8. A drop needs both, because custom
    // elements share kind 41 and differ by name.
    EXPECT_EQ(data->data(QStringLiteral("LabelTypePBoardType")), QByteArray::number(second->getDesignType()));
    EXPECT_EQ(QString::fromUtf8(data->data(QStringLiteral("LabelNamePBoardType"))), second->getID());
    EXPECT_TRUE(CCDLabelPalette::isPaletteData(data.get()));
    const QImage image = CCDLabelPalette::dragImage(*second);
    EXPECT_EQ(image.size(), QSize(152, 152));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST(CustomElementsAtStart, AreRebuiltFromTheUsersPresets)
{
    CleanUserSettings clean;
    // A stale old list, and two kind-41 presets.
    QSettings().setValue(QStringLiteral("CustomDesignElementList"),
        QVariantList { QVariantMap { { QStringLiteral("Name"), QStringLiteral("Stale") } } });
    auto coaster = std::make_shared<CCDSizePresets>();
    coaster->setName(QStringLiteral("Coaster"));
    coaster->setDesignType(41);
    coaster->setWidth(200);
    coaster->setHeight(200);
    auto tag = std::make_shared<CCDSizePresets>();
    tag->setName(QStringLiteral("Tag"));
    tag->setDesignType(41);
    tag->setWidth(100);
    tag->setHeight(40);
    CCDSizePresets::releaseSizePresets();
    ASSERT_TRUE(CCDSizePresets::saveAsUserPreset(coaster));
    ASSERT_TRUE(CCDSizePresets::saveAsUserPreset(tag));
    CCDSizePresets::releaseSizePresets();

    CCDDesignElementFormat::loadCustomDesignElementFormats();
    const auto& custom = CCDDesignElementFormat::customDesignElementFormats();
    // Two, not three: loading replaces the old stored list, so "Stale" is gone. The order is that
    // in which the presets were saved.
    ASSERT_EQ(custom.size(), 2);
    EXPECT_EQ(custom[0]->getID(), QStringLiteral("Coaster"));
    EXPECT_EQ(custom[0]->getDesignType(), 41);
    EXPECT_EQ(custom[0]->getWidth(), 200);
    EXPECT_EQ(custom[1]->getID(), QStringLiteral("Tag"));
    EXPECT_EQ(custom[1]->getHeight(), 40);
    // The palette offers them after the built-in rows, and they drop.
    const auto cell = CCDLabelPalette::entryAt(false, CCDLabelPalette::rowsBeforeLine(), 1);
    ASSERT_TRUE(cell);
    // Column 1 of the first row after the built-in ones is the second custom element.
    EXPECT_EQ(cell->getID(), QStringLiteral("Tag"));
    auto format = letterWith({});
    // Both custom elements are kind 41, so the name decides. The width of 100 shows that Tag was
    // found and not Coaster, which is 200 wide.
    ASSERT_EQ(CCDCustomPaperLayout::addLabel(*format, 41, QStringLiteral("Tag"), QPointF(300, 300)), 0);
    EXPECT_FLOAT_EQ(format->labelAtIndex(0)->width(), 100);

    // The custom formats are shared by the whole process. The settings are cleaned before the
    // reload, so that the list is rebuilt without Coaster and Tag and later tests don't see them.
    CCDSizePresets::releaseSizePresets();
    CleanUserSettings::clean();
    CCDDesignElementFormat::loadCustomDesignElementFormats();
}
