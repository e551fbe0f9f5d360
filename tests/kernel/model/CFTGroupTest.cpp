/*
 * Checks a group component whose frame is worked out from its members, so that moving, resizing,
 * turning, mirroring or dragging the group comes out as changes to them. The geometry tests start
 * from the same pair of boxes, act on the group and compare its frame, or the members' frames,
 * with values worked out by hand. The storing tests write archives, pass them through XML text and
 * load them again, which also shows what becomes of unreadable members and empty groups. Boxes
 * handed to a group are not deleted by the tests.
 */
#include "kernel/model/CFTGroup.h"

#include "TestComponent.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTBoxField.h"
#include "support/TestSupport.h"

#include "../foundation/DrawerCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

CFTBoxField* box(double x, double y, double w, double h)
{
    return new CFTBoxField(x, y, w, h, nullptr);
}

void expectFrame(const CFTComponent* c, double x, double y, double w, double h, double tolerance = 1e-9)
{
    EXPECT_NEAR(c->GetOriginX(), x, tolerance);
    EXPECT_NEAR(c->GetOriginY(), y, tolerance);
    EXPECT_NEAR(c->GetSizeX(), w, tolerance);
    EXPECT_NEAR(c->GetSizeY(), h, tolerance);
}

// The group of the examples: (0, 0, 10, 10) and (20, 5, 10, 10).
struct TwoBoxes {
    CFTBoxField* a = box(0, 0, 10, 10);
    CFTBoxField* b = box(20, 5, 10, 10);
    // The boxes must stay declared above the group: members are initialised in declaration order,
    // and this initialiser reads both pointers.
    CFTGroup group { { a, b } };
};

QByteArray storedXml(CFTComponent& c)
{
    // Storing has to report success even for a group without members; such a group is refused when
    // it is read, not when it is written.
    CDDArchive out(true, ptOrdinary);
    EXPECT_TRUE(c.Serialize(out, nullptr));
    return xmlPropertyListFromArchive(*out.GetDictionary());
}

// Reads the text into a loading archive and lets the component code choose the class from the
// stored class ID. The result is null when no component could be made, so callers test it before
// use.
std::unique_ptr<CFTComponent> loadXml(const QByteArray& xml)
{
    CDDArchive in(false, ptOrdinary);
    in.Attach(archiveFromPropertyList(xml));
    std::unique_ptr<CFTComponent> loaded(CFTComponent::SerializeFromArchive(in, nullptr, nullptr));
    in.Dettach();
    return loaded;
}

// A linked text of two frames that stands, in geometry, for the frames
// selected in it.
class LinkedText : public TestComponent {
public:
    // Its own frame is 1 by 1, so a group that measured the component itself, and not the frames
    // it answers with, would come out far too small.
    LinkedText()
        : TestComponent(0, 0, 1, 1)
    {
    }
    int getClassID() const override { return 16; }
    void selectAll() override { secondSelected = true; }
    // The geometry answer depends on the selection: one frame at first, both after selectAll(). In
    // other situations the text answers for itself.
    std::vector<CFTComponent*> GetRespondingComponents(ft_situation situation) override
    {
        if (situation != ftGeometrySituation)
            return { this };
        if (secondSelected)
            return { &first, &second };
        return { &first };
    }
    TestComponent first { 0, 0, 10, 10 };
    TestComponent second { 50, 0, 10, 10 };
    // Starts unselected, so the full width of 60 can be measured only if the group sees to it that
    // the second frame is included.
    bool secondSelected = false;
};

} // namespace

TEST(Group, BoundsOfItsMembers)
{
    TwoBoxes g;
    EXPECT_EQ(g.group.getClassID(), 26);
    EXPECT_EQ(int(g.group.getType()), 0);
    // The first box spans 0 to 10 both ways, the second 20 to 30 across and 5 to 15 down, so the
    // union is 30 by 15.
    expectFrame(&g.group, 0, 0, 30, 15);
    EXPECT_FALSE(g.group.invalidateCachedBounds());

    // A turned member counts with its turned corners.
    g.a->SetAngle(kPi / 2);
    // The member was turned directly, without the group taking part, so the test drops the cached
    // bounds by hand before it measures again. A quarter turn maps a square onto itself, hence the
    // unchanged frame.
    g.group.setInvalidateCachedBounds(true);
    expectFrame(&g.group, 0, 0, 30, 15);
    g.b->SetAngle(kPi / 4);
    g.group.setInvalidateCachedBounds(true);
    // Half the diagonal of a 10 by 10 square, about 7.07. Turned by an eighth about its centre
    // (25, 10), b reaches to about 32.07 across and 17.07 down, while a still holds the left and
    // top edges at 0.
    const double half = 5 * std::sqrt(2.0);
    expectFrame(&g.group, 0, 0, 25 + half, 10 + half);

    CFTGroup empty;
    expectFrame(&empty, 0, 0, 0, 0);

    // A linked text counts with all its frames, selected or not.
    auto* text = new LinkedText;
    CFTGroup withText({ text });
    // The frames span 0 to 10 and 50 to 60 across, which gives 60; the first frame alone would
    // give 10.
    expectFrame(&withText, 0, 0, 60, 10);
}

TEST(Group, DrawsItsMembersAndItsSelectionFrame)
{
    TwoBoxes g;
    // Filled, so that the pixels sampled inside the boxes carry paint and not just their outlines.
    g.a->SetFilled(true);
    g.b->SetFilled(true);
    DrawerCanvas canvas(40, 40);
    g.group.Draw(&canvas.drawer, false, nullptr, false, false, false);
    EXPECT_GT(canvas.alpha(5, 5), 0);
    EXPECT_GT(canvas.alpha(25, 10), 0);
    EXPECT_EQ(canvas.alpha(15, 2), 0); // between the members

    // A fresh canvas keeps the members' paint out of the samples, so what is found here comes from
    // DrawSelection() alone.
    DrawerCanvas selection(40, 40);
    g.group.DrawSelection(&selection.drawer, nullptr);
    EXPECT_GT(selection.alpha(15, 0), 0); // the frame's top edge between the members
    EXPECT_GT(selection.alpha(30, 15), 0); // a handle at the far corner
}

TEST(Group, TurningKeepsTheFrameOfTheGroup)
{
    TwoBoxes g;
    // The members turn about the group's centre (15, 7.5). The quarter turn takes an offset (x, y)
    // to (-y, x), so a's centre, at (-10, -2.5) from the pivot, goes to (2.5, -10). The group
    // still reports 30 by 15 because its frame is measured in its own turned axes, not as a box on
    // the page.
    g.group.SetAngle(kPi / 2);
    EXPECT_DOUBLE_EQ(g.group.GetAngle(), kPi / 2);
    EXPECT_NEAR(g.a->GetAngle(), kPi / 2, 1e-12);
    expectFrame(&g.group, 0, 0, 30, 15, 1e-9);
    // The members turned about (15, 7.5): a's centre (5, 5) now lies at
    // (17.5, -2.5).
    EXPECT_NEAR(g.a->GetOriginX() + 5, 17.5, 1e-9);
    // Origins belong to the unturned frame of a box, so adding half the size gives the centre at
    // any angle.
    EXPECT_NEAR(g.a->GetOriginY() + 5, -2.5, 1e-9);

    // Turned back, every member is where it was.
    g.group.SetAngle(0);
    expectFrame(g.a, 0, 0, 10, 10, 1e-9);
    expectFrame(g.b, 20, 5, 10, 10, 1e-9);
    EXPECT_NEAR(g.b->GetAngle(), 0, 1e-12);
}

TEST(Group, MovingAndResizingCarryOutOnTheMembers)
{
    TwoBoxes g;
    // Both sides double, and the members scale about the group's origin: b's offset (20, 5)
    // becomes (40, 10) and its size 10 becomes 20.
    g.group.SetSize(60, 30);
    expectFrame(g.a, 0, 0, 20, 20);
    expectFrame(g.b, 40, 10, 20, 20);
    expectFrame(&g.group, 0, 0, 60, 30);

    g.group.SetOrigin(10, -5);
    expectFrame(g.a, 10, -5, 20, 20);
    expectFrame(&g.group, 10, -5, 60, 30);

    // Turned, the group moves and resizes in its own frame.
    g.group.SetAngle(0.3);
    g.group.SetOrigin(0, 0);
    // Halving the doubled size brings the members back to a width of 10. Scaling along the page's
    // axes would instead distort the turned members.
    g.group.SetSize(30, 15);
    EXPECT_NEAR(g.group.GetAngle(), 0.3, 1e-12);
    expectFrame(&g.group, 0, 0, 30, 15, 1e-9);
    EXPECT_NEAR(g.a->GetSizeX(), 10, 1e-9);
}

TEST(Group, MirroringInItsOwnFrame)
{
    TwoBoxes g;
    // Mirroring takes x to 30 - x within the frame: a's centre goes from 5 to 25 and b's from 25
    // to 5, while y stays. The call sets a state and is no toggle, or the second one would undo
    // the first.
    g.group.setFlipX(true);
    g.group.setFlipX(true); // already mirrored: nothing more
    EXPECT_TRUE(g.group.IsFlipX());
    expectFrame(&g.group, 0, 0, 30, 15, 1e-9);
    EXPECT_NEAR(g.a->GetOriginX() + g.a->GetSizeX() / 2, 25, 1e-9);
    EXPECT_NEAR(g.b->GetOriginX() + g.b->GetSizeX() / 2, 5, 1e-9);
    EXPECT_NEAR(g.b->GetOriginY() + g.b->GetSizeY() / 2, 10, 1e-9);

    // Each member is mirrored itself, not turned half round.
    EXPECT_TRUE(g.a->IsFlipX());
    EXPECT_NEAR(g.a->GetAngle(), 0, 1e-12);

    g.group.setFlipX(false);
    EXPECT_FALSE(g.a->IsFlipX());
    EXPECT_NEAR(g.a->GetOriginX() + 5, 5, 1e-9);
    EXPECT_NEAR(g.b->GetOriginX() + 5, 25, 1e-9);

    // Now y goes to 15 - y, so the centres at 5 and 10 change places.
    g.group.setFlipY(true);
    EXPECT_NEAR(g.a->GetOriginY() + 5, 10, 1e-9);
    EXPECT_NEAR(g.b->GetOriginY() + 5, 5, 1e-9);
    EXPECT_TRUE(g.b->IsFlipY());

    // A turned member comes out turned the other way; a turned group
    // mirrors in its own frame, keeps its frame and mirrors back.
    TwoBoxes t;
    t.b->SetAngle(0.3);
    // The same members in an unturned group show the plain effect first: an angle of 0.3 becomes
    // -0.3, with the flip recorded on the member.
    TwoBoxes level;
    level.b->SetAngle(0.3);
    level.group.setFlipX(true);
    EXPECT_NEAR(level.b->GetAngle(), -0.3, 1e-9);
    EXPECT_TRUE(level.b->IsFlipX());
    t.group.SetAngle(0.5);
    // Taken from the group rather than written as 30 by 15, because the turned member makes the
    // frame larger.
    const double w = t.group.GetSizeX(), h = t.group.GetSizeY();
    t.group.setFlipX(true);
    EXPECT_NEAR(t.group.GetSizeX(), w, 1e-9);
    EXPECT_NEAR(t.group.GetSizeY(), h, 1e-9);
    t.group.setFlipX(false);
    // The steps are undone in reverse order, mirror first and then angle, which leaves b with its
    // own 0.3 and its old origin.
    t.group.SetAngle(0);
    EXPECT_NEAR(t.b->GetAngle(), 0.3, 1e-9);
    EXPECT_NEAR(t.b->GetOriginX(), 20, 1e-9);
    EXPECT_NEAR(t.b->GetOriginY(), 5, 1e-9);
}

TEST(Group, CornerDragsKeepProportionsAndTheOppositeHandle)
{
    TwoBoxes g;
    // The operation stays open over the constraint cases and the one real move below, and is
    // closed before the frame is measured.
    g.group.StartOperation(omResizing, nullptr, 0, 15);
    struct Case {
        int dot;
        int flags;
        double ex, ey;
    };
    // The frame is 30 by 15, so a corner drag of 10 across takes 5 down with it. At corner 13 the
    // vertical part has the opposite sign, edge handle 14 is left unconstrained, and flag 0x20000
    // lets the vector through as it is.
    const Case cases[] = { { 15, 0, 10, 5 }, { 15, 0x20000, 10, 0 }, { 13, 0, 10, -5 }, { 14, 0, 10, 0 } };
    for (const Case& c : cases) {
        // The vector is changed in place, so each case needs a fresh one.
        double dx = 10, dy = 0;
        g.group.ModifyVectorForConstrain(c.dot, &dx, &dy, c.flags);
        EXPECT_NEAR(dx, c.ex, 1e-12) << c.dot;
        EXPECT_NEAR(dy, c.ey, 1e-12) << c.dot;
    }
    int dot = 15;
    g.group.MoveDot(dot, 30, 15, nullptr);
    g.group.EndOperation(omResizing);
    expectFrame(&g.group, 0, 0, 60, 30, 1e-9);

    // Turned, the drag runs in the group's axes and corner 5 stays put.
    TwoBoxes t;
    t.group.SetAngle(0.5);
    double x5 = 0, y5 = 0;
    t.group.GetDotCoord(5, &x5, &y5);
    // The probe is about 1.41 from the handle, well within the tolerance of 4.5.
    EXPECT_EQ(t.group.PickMyDot(x5 + 1, y5 - 1, 4.5), 5);
    double dx = 30, dy = 15;
    // MoveDot() takes page coordinates. Turning (30, 15) by the group's angle makes it a drag of
    // exactly that much along the group's own axes, which doubles 30 by 15.
    rotatePoint(&dx, &dy, 0.5, 0, 0);
    dot = 15;
    t.group.MoveDot(dot, dx, dy, nullptr);
    EXPECT_NEAR(t.group.GetSizeX(), 60, 1e-6);
    EXPECT_NEAR(t.group.GetSizeY(), 30, 1e-6);
    double nx = 0, ny = 0;
    // Growing moves the centre the group turns about, so its unturned origin has to shift as well
    // if the opposite corner is to stay in place on the page.
    t.group.GetDotCoord(5, &nx, &ny);
    EXPECT_NEAR(nx, x5, 1e-6);
    EXPECT_NEAR(ny, y5, 1e-6);
}

TEST(Group, PickingBandsSnapsAndRespondingComponents)
{
    TwoBoxes g;
    g.a->SetFilled(true);
    bool selected = false;
    actionType action = atNone;
    // A hit on a member is answered with the group itself. A point inside the group's frame that
    // misses the members, such as (15, 3), is no hit.
    EXPECT_EQ(g.group.PickMe(5, 5, selected, 4.5, action, 0), &g.group);
    EXPECT_EQ(action, atPick); // the member's action
    EXPECT_EQ(g.group.PickMe(15, 3, selected, 4.5, action, 0), nullptr); // between the members
    EXPECT_EQ(g.group.TestMe(21, 10, selected, 4.5), &g.group);
    // This rectangle lies wholly inside b; the next one lies in the gap between x 10 and x 20.
    EXPECT_TRUE(g.group.isIntersectRect(22, 7, 24, 9));
    EXPECT_FALSE(g.group.isIntersectRect(12, 0, 18, 3));

    CFTBoxField* c = box(0, 40, 5, 5);
    CFTGroup aligned({ box(0, 0, 10, 10), c });
    float values[8] = {};
    // A null array asks for the count alone. The members' edges are 0, 10 and 0, 5; the shared 0
    // is given once and the values come sorted. Down the page the edges 0, 10, 40 and 45 are all
    // different, hence four.
    ASSERT_EQ(aligned.getXSnapArrayFrom(nullptr), 3);
    ASSERT_EQ(aligned.getXSnapArrayFrom(values), 3);
    EXPECT_FLOAT_EQ(values[0], 0);
    EXPECT_FLOAT_EQ(values[1], 5);
    EXPECT_FLOAT_EQ(values[2], 10);
    EXPECT_EQ(aligned.getYSnapArrayTo(values), 4);
    EXPECT_FLOAT_EQ(aligned.getMaxSnapYFrom(), 45);

    CFTBoxField* shape = box(0, 0, 1, 1);
    CFTBoxField* t1 = box(2, 0, 1, 1);
    CFTBoxField* t2 = box(4, 0, 1, 1);
    auto* inner = new CFTGroup({ t1, t2 });
    CFTGroup outer({ shape, inner });
    // For styling, nested groups are opened down to their shapes, in member order. For geometry
    // the outer group answers alone, since its frame has to change as one.
    EXPECT_EQ(outer.GetRespondingComponents(ftStylingSituation), (std::vector<CFTComponent*> { shape, t1, t2 }));
    EXPECT_EQ(outer.GetRespondingComponents(ftGeometrySituation), (std::vector<CFTComponent*> { &outer }));
    EXPECT_TRUE(outer.GetRespondingComponents(ft_situation(2)).empty());
    EXPECT_EQ(outer.GetMenuAllowMask(), 1);
}

TEST(Group, StoresAndRestoresItsMembersThroughTheFactory)
{
    auto* inner = new CFTGroup({ box(40, 0, 5, 5), box(50, 0, 5, 5) });
    CFTBoxField* star = box(0, 0, 10, 10);
    // A type other than the box's usual one, so the check after loading shows that it was really
    // stored.
    star->setType(compType(30));
    CFTGroup group({ star, inner });
    group.SetAngle(0.25);
    group.setFlipY(true);

    const QByteArray xml = storedXml(group);
    for (const char* key : { "Group's Compoments", "Angle", "FlipX", "FlipY", "Group", "Square Field" })
        EXPECT_TRUE(xml.contains(key)) << key;
    EXPECT_FALSE(xml.contains("Bounds</key>\n\t<string>{{0")); // the group writes no frame of its own

    std::unique_ptr<CFTComponent> loaded = loadXml(xml);
    ASSERT_TRUE(loaded);
    auto* copy = dynamic_cast<CFTGroup*>(loaded.get());
    ASSERT_TRUE(copy);
    // The values have been through text, so they are compared with wider tolerances than in the
    // geometry tests.
    EXPECT_NEAR(copy->GetAngle(), 0.25, 1e-3);
    EXPECT_TRUE(copy->IsFlipY());
    EXPECT_FALSE(copy->IsFlipX());
    ASSERT_EQ(copy->getComponents().size(), 2u);
    EXPECT_EQ(int(copy->getComponents()[0]->getType()), 30);
    auto* innerCopy = dynamic_cast<CFTGroup*>(copy->getComponents()[1]);
    ASSERT_TRUE(innerCopy);
    EXPECT_EQ(innerCopy->getComponents().size(), 2u);
    EXPECT_NEAR(copy->GetSizeX(), group.GetSizeX(), 1e-2);
    EXPECT_NEAR(copy->GetSizeY(), group.GetSizeY(), 1e-2);
}

TEST(Group, AnUnreadableMemberIsLeftOutAlone)
{
    // Two shapes with a "Table" entry between them, which no reader makes.
    CDDArchive out(true, ptOrdinary);
    out.SetClassID(26);
    out.SetData("Angle", 0.0);
    out.SetData("FlipX", false);
    out.SetData("FlipY", false);
    // Values added with a null key become entries of the open array, and the array gets its name
    // only when it is closed.
    out.BeginArrayData();
    CFTBoxField first(0, 0, 10, 10, nullptr), last(20, 0, 10, 10, nullptr);
    CDDArchive a(true, ptOrdinary), table(true, ptOrdinary), b(true, ptOrdinary);
    first.Serialize(a, nullptr);
    // This entry carries a class ID and nothing else.
    table.SetClassID(21);
    last.Serialize(b, nullptr);
    for (const CDDArchive* member : { &a, &table, &b })
        out.SetData(nullptr, *member);
    out.EndArrayData("Group's Compoments");
    const QByteArray xml = xmlPropertyListFromArchive(*out.GetDictionary());

    // Capturing has to begin before the load, as the messages are written during it.
    TestSupport::LogCapture log;
    std::unique_ptr<CFTComponent> loaded = loadXml(xml);
    ASSERT_TRUE(loaded);
    auto* group = dynamic_cast<CFTGroup*>(loaded.get());
    ASSERT_EQ(group->getComponents().size(), 2u);
    expectFrame(group, 0, 0, 30, 10);
    EXPECT_TRUE(log.contains("Unknown nClassID (=21)"));
    EXPECT_TRUE(log.contains("Group member 2 of 3 could not be read and is left out"));

    // Read directly, the group reports that it is not complete.
    CDDArchive in(false, ptOrdinary);
    in.Attach(archiveFromPropertyList(xml));
    CFTGroup direct;
    // The return value tells that a member was lost, yet the two readable ones are kept. The
    // factory above still hands out such a group.
    EXPECT_FALSE(direct.Serialize(in, nullptr));
    EXPECT_EQ(direct.getComponents().size(), 2u);
    in.Dettach();
}

TEST(Group, AGroupWithoutMembersIsNeverMade)
{
    CFTGroup empty;
    const QByteArray xml = storedXml(empty);
    TestSupport::LogCapture log;
    EXPECT_EQ(loadXml(xml), nullptr);
    EXPECT_TRUE(log.contains("A group without members is left out"));

    // Nor is one whose only member is unreadable, nor one without a
    // member list.
    CDDArchive out(true, ptOrdinary);
    out.SetClassID(26);
    out.SetData("Angle", 0.0);
    out.SetData("FlipX", false);
    out.SetData("FlipY", false);
    EXPECT_EQ(loadXml(xmlPropertyListFromArchive(*out.GetDictionary())), nullptr);
    CDDArchive table(true, ptOrdinary);
    table.SetClassID(21);
    // The same archive is used again, now with a member list whose one entry cannot be read.
    out.BeginArrayData();
    out.SetData(nullptr, table);
    out.EndArrayData("Group's Compoments");
    EXPECT_EQ(loadXml(xmlPropertyListFromArchive(*out.GetDictionary())), nullptr);

    // A list of components holding an empty group and a shape comes back
    // with the shape alone.
    CDDArchive list(true, ptOrdinary);
    CFTBoxField shape(0, 0, 5, 5, nullptr);
    CDDArchive group(true, ptOrdinary), member(true, ptOrdinary);
    empty.Serialize(group, nullptr);
    shape.Serialize(member, nullptr);
    list.BeginArrayData();
    list.SetData(nullptr, group);
    list.SetData(nullptr, member);
    list.EndArrayData("Components");
    CDDArchive in(false, ptOrdinary);
    in.Attach(archiveFromPropertyList(xmlPropertyListFromArchive(*list.GetDictionary())));
    CFTACoreDoc::ComponentList loaded;
    // False reports that an entry was left out; the list still holds what could be read. The
    // components in it belong to the caller, which is why the shape is deleted below.
    EXPECT_FALSE(CFTACoreDoc::SerializeComponents(in, loaded, false));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(int(loaded[0]->getType()), 1);
    delete loaded[0];
    in.Dettach();
}
