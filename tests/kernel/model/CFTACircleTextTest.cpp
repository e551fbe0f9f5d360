// The circle text component: direction, archive, handles and picking on
// its drawn glyphs.
#include "ArchiveRoundTrip.h"
#include "SimpleTextTestObjects.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/model/CFTACircleText.h"
#include "kernel/model/CFTComponentFactory.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

AttributedString styled(const QString& string)
{
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"), 14);
    return AttributedString(string, a);
}

// Draws the text once (its glyph records are then known).
void drawOnce(CFTACircleText& text)
{
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    CDDDrawer drawer(false);
    drawer.setPainter(&painter);
    text.Draw(&drawer, false, nullptr, false, false, false);
}

struct Frame {
    double x, y, w, h;
};
Frame frameOf(const CFTComponent& c)
{
    return { c.GetOriginX(), c.GetOriginY(), c.GetSizeX(), c.GetSizeY() };
}

} // namespace

TEST(CircleText, DirectionAndCapabilities)
{
    const auto defaults = SimpleTextTestObjects::newDefaults();
    CFTACircleText text(10, 20, defaults.get());
    EXPECT_EQ(text.getClassID(), ciCircleText);
    EXPECT_FLOAT_EQ(text.startAngle(), float(M_PI / 2));
    EXPECT_FALSE(text.isInverted());
    EXPECT_TRUE(int(text.GetAlignment()) & 0x40);
    EXPECT_TRUE(text.GetRightTextDirection());
    EXPECT_EQ(text.GetText()->getString(), QStringLiteral("Simple Circle Text"));
    EXPECT_TRUE(text.GetText()->isCircleText());
    EXPECT_FALSE(text.canFlipX());
    EXPECT_FALSE(text.canFlipY());
    EXPECT_FALSE(text.canStrok());

    text.SetAlignment(textAlignment(0x40 | 2));
    text.SetRightTextDirection(false);
    EXPECT_FLOAT_EQ(text.startAngle(), float(-M_PI / 2));
    EXPECT_TRUE(text.isInverted());
    EXPECT_EQ(int(text.GetAlignment()), 0x20 | 2);
    EXPECT_FALSE(text.GetRightTextDirection());
    text.SetRightTextDirection(true);
    EXPECT_EQ(int(text.GetAlignment()), 0x40 | 2);

    // Inverted, it is drawn under the bottom of its ellipse.
    text.SetSize(200, 200);
    text.SetOrigin(0, 0);
    text.SetRightTextDirection(false);
    drawOnce(text);
    ASSERT_FALSE(text.glyphLocations().empty());
    for (const FTAGlyphLocation& r : text.glyphLocations())
        EXPECT_GT(r.y, 100.0);

    // Its frame never follows the text, and a null text changes nothing.
    text.ExpandByText();
    text.SetAttributedString(styled(QString(300, u'W')));
    text.ExpandByText();
    EXPECT_EQ(text.GetSizeX(), 200);
    EXPECT_EQ(text.GetSizeY(), 200);
    text.SetObjectData(nullptr);
    EXPECT_EQ(text.GetText()->getString(), QString(300, u'W'));
    AttributedString other = styled(QStringLiteral("other"));
    text.SetObjectData(&other);
    EXPECT_EQ(text.GetTextData().value<AttributedString>().string(), QStringLiteral("other"));
}

TEST(CircleText, ArchiveKeysAbsentKeysAndRoundTrip)
{
    CFTACircleText text(10, 20, 200, 100, nullptr);
    text.SetAttributedString(styled(QStringLiteral("round trip")));
    text.SetRightTextDirection(false);
    text.SetFormatString(CDDString(QStringLiteral("%TN %TA")));
    text.SetDelimeterString(CDDString(QStringLiteral("\n")));
    const CDDArchive archive = storedComponent(text);
    for (const char* key : { "Text Rotation Angle", "Circle Text Is Inverted", "Format String", "Delimiter String",
             "Text Storage 2", "Horizontal Alignment", "Class ID" })
        EXPECT_TRUE(archive.GetDictionary()->count(QString::fromLatin1(key))) << key;

    std::vector<CFTComponent*> list;
    CFTComponent* made = CFTComponent::SerializeFromArchive(readerOver(archive), &list, nullptr);
    ASSERT_NE(made, nullptr);
    auto* loaded = dynamic_cast<CFTACircleText*>(made);
    ASSERT_NE(loaded, nullptr) << "the factory makes a circle text for class 4";
    // Reals keep three decimals in the archive.
    EXPECT_NEAR(loaded->startAngle(), -M_PI / 2, 1e-3);
    EXPECT_TRUE(loaded->isInverted());
    EXPECT_FALSE(loaded->GetRightTextDirection());
    EXPECT_EQ(loaded->GetFormatString().getData(), QStringLiteral("%TN %TA"));
    EXPECT_EQ(loaded->GetDelimiterString().getData(), QStringLiteral("\n"));
    EXPECT_EQ(loaded->GetText()->getString(), QStringLiteral("round trip"));
    EXPECT_EQ(loaded->GetSizeX(), 200);
    EXPECT_EQ(loaded->GetSizeY(), 100);
    delete made;

    // Without the direction keys a loaded text keeps its clockwise start.
    CDDArchive partial = storedComponent(text);
    for (const char* key : { "Text Rotation Angle", "Circle Text Is Inverted", "Format String", "Delimiter String" })
        partial.GetDictionary()->erase(QString::fromLatin1(key));
    CFTACircleText fresh(nullptr);
    fresh.Serialize(readerOver(partial), nullptr);
    EXPECT_FLOAT_EQ(fresh.startAngle(), float(M_PI / 2));
    EXPECT_FALSE(fresh.isInverted());
    EXPECT_TRUE(fresh.GetFormatString().isEmpty());
}

TEST(CircleText, HandlesResizeAboutTheCentre)
{
    struct Case {
        int dot;
        double dx, dy;
        Frame expected;
    };
    for (const Case& c : { Case { 14, 10, 0, { -10, 0, 120, 100 } }, Case { 15, 10, 0, { -10, -10, 120, 120 } } }) {
        CFTACircleText text(0, 0, 100, 100, nullptr);
        int dot = c.dot;
        text.MoveDot(dot, c.dx, c.dy, nullptr);
        const Frame f = frameOf(text);
        EXPECT_DOUBLE_EQ(f.x, c.expected.x) << c.dot;
        EXPECT_DOUBLE_EQ(f.y, c.expected.y) << c.dot;
        EXPECT_DOUBLE_EQ(f.w, c.expected.w) << c.dot;
        EXPECT_DOUBLE_EQ(f.h, c.expected.h) << c.dot;
    }

    // The top handle dragged down past the bottom turns the text over once.
    CFTACircleText text(0, 0, 100, 100, nullptr);
    int dot = 9;
    int turns = 0;
    bool clockwise = text.GetRightTextDirection();
    for (int step = 0; step < 20; ++step) {
        text.MoveDot(dot, 0, 5, nullptr);
        if (text.GetRightTextDirection() != clockwise)
            ++turns;
        clockwise = text.GetRightTextDirection();
        EXPECT_GE(text.GetSizeY(), 0.0);
    }
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(dot, 11);
    EXPECT_FALSE(text.GetRightTextDirection());
    EXPECT_TRUE(text.isInverted());

    // The left handle past the right edge does not.
    CFTACircleText sideways(0, 0, 100, 100, nullptr);
    int left = 6;
    for (int step = 0; step < 20; ++step)
        sideways.MoveDot(left, 5, 0, nullptr);
    EXPECT_EQ(left, 14);
    EXPECT_TRUE(sideways.GetRightTextDirection());
}

TEST(CircleText, ProportionalVectorsAndTurnedHandles)
{
    struct Case {
        int dot;
        double dx, dy;
        int flags;
        double ex, ey;
    };
    const Case cases[] = {
        { 15, 20, 3, 0, 20, 10 },
        { 13, 20, 3, 0, 20, -10 },
        { 5, -20, 3, 0, -20, -10 },
        { 14, 20, 3, 0, 20, 3 }, // edge handles keep the vector
        { 9, 20, 3, 0, 20, 3 },
        { 15, 20, 3, 0x20000, 20, 3 }, // so does Shift
    };
    for (const Case& c : cases) {
        CFTACircleText text(0, 0, 100, 50, nullptr);
        text.StartOperation(omPressedHandle, nullptr, 0, c.dot);
        double dx = c.dx;
        double dy = c.dy;
        text.ModifyVectorForConstrain(c.dot, &dx, &dy, c.flags);
        EXPECT_DOUBLE_EQ(dx, c.ex) << c.dot;
        EXPECT_DOUBLE_EQ(dy, c.ey) << c.dot;
    }

    // Handles are picked on the turned frame.
    CFTACircleText turned(0, 0, 100, 50, nullptr);
    turned.SetAngle(M_PI / 2);
    // The unturned right edge's middle (100, 25) lies at (50, 75) turned.
    EXPECT_EQ(turned.PickMyDot(50, 75, 3), 14);
    EXPECT_EQ(turned.PickMyDot(100, 25, 3), 0);
}

TEST(CircleText, PickedOnItsGlyphs)
{
    CFTACircleText text(0, 0, 200, 200, nullptr);
    text.SetAttributedString(styled(QStringLiteral("ABCDEF")));
    bool selected = false;
    actionType action = atNone;
    // Never drawn: hit anywhere strictly inside, and the base band test.
    EXPECT_EQ(text.PickMe(100, 100, selected, 1, action, 0), &text);
    EXPECT_EQ(text.PickMe(0, 100, selected, 1, action, 0), nullptr);
    EXPECT_EQ(text.isIntersectRect(90, 90, 110, 110), text.CFTComponent::isIntersectRect(90, 90, 110, 110));

    drawOnce(text);
    ASSERT_EQ(text.glyphLocations().size(), 6u);
    const FTAGlyphLocation& first = text.glyphLocations().front();
    // The first glyph stands right of and above its origin at the top.
    EXPECT_EQ(text.PickMe(first.x + 3, first.y - 4, selected, 1, action, 0), &text);
    EXPECT_EQ(action, atPick);
    // Between the glyphs (the middle of the ellipse): an unselected text
    // is not hit, a selected one is, on its border.
    action = atNone;
    EXPECT_EQ(text.PickMe(100, 150, selected, 1, action, 0), nullptr);
    EXPECT_EQ(action, atPick);
    selected = true;
    EXPECT_EQ(text.PickMe(100, 150, selected, 1, action, 0), &text);
    EXPECT_EQ(action, atSelectionMargin);
    // A band meets it only where it overlaps a glyph box.
    EXPECT_FALSE(text.isIntersectRect(80, 80, 120, 120));
    EXPECT_TRUE(text.isIntersectRect(first.x + 1, first.y - 5, first.x + 2, first.y - 4));
    EXPECT_TRUE(text.isIntersectRect(first.x + 2, first.y - 4, first.x + 1, first.y - 5)) << "in any corner order";
    EXPECT_TRUE(text.TestMe(100, 150, selected, 1));

    // Turned upright, a wide ellipse shows its glyphs outside the unturned
    // frame: they are hit all the same.
    CFTACircleText wide(0, 50, 200, 100, nullptr);
    wide.SetAttributedString(styled(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN")));
    wide.SetAngle(M_PI / 2);
    drawOnce(wide);
    const auto outside = std::find_if(wide.glyphLocations().begin(), wide.glyphLocations().end(),
        [](const FTAGlyphLocation& r) { return r.y < 45; });
    ASSERT_NE(outside, wide.glyphLocations().end()) << "the text runs round to the top of the turned ellipse";
    const FTAGlyphLocation& g = *outside;
    // A point inside the glyph's box, outside the unturned frame.
    double px = g.x + g.width * 0.3;
    double py = g.y + g.height * 0.3;
    rotatePoint(&px, &py, g.angle, g.x, g.y);
    ASSERT_LT(py, 50.0);
    selected = false;
    EXPECT_EQ(wide.PickMe(px, py, selected, 1, action, 0), &wide);
}
