// The dormant address panel: its identity, picking, snapping, forwarded
// text settings and the archive that dissolves it into its lines.
#include "kernel/model/CFTAAddressPanel.h"

#include "../foundation/DrawerCanvas.h"
#include "ArchiveRoundTrip.h"
#include "LinkedTextTestObjects.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CFTTextExt.h"

#include <gtest/gtest.h>

TEST(AddressPanel, DrawsNothingAndIsPickedOnItsBorder)
{
    CFTAAddressPanel panel;
    // The frame runs from 10, 10 to 90, 50; the picking and snapping numbers below follow from it.
    panel.SetOrigin(10, 10);
    panel.SetSize(80, 40);
    EXPECT_EQ(int(panel.getType()), 5);
    EXPECT_EQ(panel.getClassID(), 8);
    EXPECT_EQ(panel.getContextMenu(), 1);
    EXPECT_TRUE(panel.GetToFrom());
    EXPECT_TRUE(panel.IsPreferredAddress());
    EXPECT_EQ(int(panel.GetAddressType()), 1);

    DrawerCanvas canvas(120, 70);
    panel.Draw(&canvas.drawer, false, nullptr, false, false, false);
    panel.DrawSelection(&canvas.drawer, nullptr);
    // Neither the panel nor its selection marks leave a painted pixel.
    EXPECT_TRUE(canvas.painted().isEmpty());

    EXPECT_EQ(panel.PickMyDot(10, 10, 4.5), 0);
    EXPECT_FALSE(panel.PickText(50, 30, 4.5));
    bool selected = false;
    actionType action = atNone;
    // The point at x = 11 is 1 unit from the left edge, within the tolerance of 4.5. The one at
    // 50, 30 is the middle of the frame, 20 units from the nearest edge, and hits nothing.
    EXPECT_EQ(panel.PickMe(11, 30, selected, 4.5, action, 0), &panel);
    EXPECT_EQ(panel.PickMe(50, 30, selected, 4.5, action, 0), nullptr);

    // Snapping inside the margins (the right value is x + the margin).
    float values[4];
    EXPECT_EQ(panel.getXSnapArrayFrom(values), 0);
    EXPECT_EQ(panel.getYSnapArrayFrom(values), 0);
    // The margin of 5 moves the values inwards: 10 + 5 = 15 for the minimums and 10 + 40 - 5 = 45
    // for the largest y.
    EXPECT_EQ(panel.getMinSnapXFrom(), 15.0f);
    EXPECT_EQ(panel.getMinSnapYFrom(), 15.0f);
    EXPECT_EQ(panel.getMaxSnapYFrom(), 45.0f);
    EXPECT_EQ(panel.getMaxSnapXFrom(), 15.0f);
    EXPECT_EQ(panel.getXMargin(), 5.0f);

    // Cursor rectangles of the unturned frame, also when it is turned.
    SRect level[8], turned[8];
    // The first set has to be fetched before SetAngle, since it is the reference for the turned
    // one.
    const int n = panel.getCursorRectsByType(cuRotateNE, level, 2, prAllCorners);
    panel.SetAngle(0.7);
    // The loop reads n entries of both arrays, so a different count has to stop the test here.
    ASSERT_EQ(panel.getCursorRectsByType(cuRotateNE, turned, 2, prAllCorners), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(turned[i].x, level[i].x) << i;

    EXPECT_EQ(panel.GetTextCategory(), -1);
    EXPECT_EQ(panel.GetText(), nullptr);
    // Grouping and ungrouping both hand back the panel itself, so the caller goes on with the same
    // object.
    EXPECT_EQ(panel.UngroupObjectWithCategory(textCategory(1)), &panel);
    EXPECT_EQ(panel.GroupObject(nullptr), &panel);
    EXPECT_TRUE(panel.canUngroup());
    EXPECT_FALSE(panel.canGroup());
    EXPECT_EQ(panel.GetEditingOriginX(), 0.0);
}

TEST(AddressPanel, TextSettingsAndTheFieldsFlags)
{
    CFTAAddressPanel panel(false, nullptr, nullptr, true);
    EXPECT_FALSE(panel.GetToFrom());
    // A panel made with true as its last argument reports all fields whatever it is told, before
    // and after a true; one made with false, as below, follows the setter.
    for (bool flag : { false, true, false }) {
        panel.setShowAllFields(flag);
        EXPECT_TRUE(panel.isShowAllFields()) << flag;
    }
    CFTAAddressPanel plain(true, nullptr, nullptr, false);
    plain.setShowAllFields(true);
    EXPECT_TRUE(plain.isShowAllFields());
    plain.setShowAllFields(false);
    EXPECT_FALSE(plain.isShowAllFields());

    const CDDColor red(1, 0, 0, 1), blue(0, 0, 1, 1);
    plain.SetFillColor(&red);
    plain.SetStrokeColor(&blue);
    EXPECT_EQ(*plain.GetFillColor(), red);
    EXPECT_EQ(*plain.GetStrokeColor(), blue);
    plain.SetAlignment(taCenter);
    EXPECT_EQ(plain.GetAlignment(), taCenter);
    const QFont font(QStringLiteral("DejaVu Sans"), 17);
    plain.SetFont(&font);
    ASSERT_NE(plain.GetFont(nullptr), nullptr);
    EXPECT_EQ(plain.GetFont(nullptr)->pointSizeF(), 17);

    // A panel made with defaults takes their font attributes.
    CFTAAddressPanel styled(true, nullptr, &plain, false);
    // The size 17 was set on the panel passed as defaults, so finding it here shows that its font
    // was taken over.
    ASSERT_NE(styled.GetFont(nullptr), nullptr);
    EXPECT_EQ(styled.GetFont(nullptr)->pointSizeF(), 17);
}

TEST(AddressPanel, AStoredPanelDissolvesIntoItsNonEmptyLines)
{
    CFTAAddressPanel panel;
    CDDArchive archive = storedComponent(panel);
    // The lines are added by hand to the archive of an empty panel. Elements go in without a key
    // between the begin and the end call, and the array gets its name only when it is closed.
    archive.BeginArrayData();
    // The middle line has no words and must vanish on loading, which leaves two components from
    // three elements.
    for (int words : { 2, 0, 3 }) {
        CFTTextExt line;
        LinkedTextTestObjects::firstFrame(line, 0, 0, 200, 40);
        AttributedString content = LinkedTextTestObjects::words(words);
        if (words == 0)
            content = AttributedString();
        line.SetObjectData(&content);
        CDDArchive element = storedComponent(line);
        archive.SetData(nullptr, element);
    }
    archive.EndArrayData("Components");

    CFTAAddressPanel loaded;
    std::vector<CFTComponent*> list;
    CDDArchive reader = readerOver(archive);
    EXPECT_TRUE(loaded.Serialize(reader, &list));
    reader.Dettach();
    ASSERT_EQ(list.size(), 2u);
    // The list holds plain pointers that now belong to the caller, who has to delete them. Their
    // class id is 16, not the panel's 8: the lines arrive, without a panel around them.
    for (CFTComponent* c : list) {
        EXPECT_EQ(c->getClassID(), 16);
        delete c;
    }
    // Without a list every line is deleted (the sanitizer build reports a
    // leak otherwise).
    CDDArchive again = readerOver(archive);
    EXPECT_TRUE(loaded.Serialize(again, nullptr));
    again.Dettach();
}
