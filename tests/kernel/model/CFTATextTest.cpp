/*
 * Checks the simple text component: how its frame follows its characters, how handles and picking
 * answer, and how it is stored, copied, scaled and drawn. Two ways of sizing meet here. An
 * untouched text is fitted to its lines, keeping the edge its alignment anchors, while a width
 * dragged by hand marks the text as touched and holds until a line outgrows it. Typing goes
 * through one editor shared by all texts, so an editing session is started and ended around it.
 * Archive tests store a component, sometimes drop or add keys, and read the result into a new
 * object.
 */
#include "../foundation/PDFTools.h"
#include "ArchiveRoundTrip.h"
#include "SimpleTextTestObjects.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/AttributeSet.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/model/CFTAText.h"
#include "kernel/model/CFTComponentFactory.h"
#include "kernel/model/CFTTextServices.h"
#include "kernel/text/CCFieldEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace SimpleTextTestObjects;

namespace {

// Passed through textAlignment() in the typing test, where it anchors the right edge of the frame.
constexpr double kRight = 2;

// Picks with the text unselected and returns the resulting action. A miss is reported as atNone
// whatever PickMe left in the action, so callers can compare one value; the component hit is
// handed back on request.
actionType pickAction(CFTAText& text, double x, double y, CFTComponent** picked = nullptr)
{
    bool selected = false;
    actionType action = atNone;
    CFTComponent* hit = text.PickMe(x, y, selected, 3, action, 0);
    if (picked)
        *picked = hit;
    return hit ? action : atNone;
}

} // namespace

// An empty text placed at a point starts 3 wide and as high as its minimum line. The first fit
// makes it 4 wide, and being left aligned it keeps its x of 40. A merge field index of -1 means
// none is set.
TEST(SimpleText, PlacedAtAPointIsThreeWideAndOneTypingLineHighThenFourWhenFitted)
{
    const auto defaults = newDefaults();
    CFTAText text(40, 50, defaults.get(), false);
    EXPECT_DOUBLE_EQ(text.GetOriginX(), 40);
    EXPECT_DOUBLE_EQ(text.GetSizeX(), 3.0);
    EXPECT_DOUBLE_EQ(text.GetSizeY(), text.GetText()->minSizeY());
    EXPECT_GT(text.GetSizeY(), 5.0);
    EXPECT_EQ(text.getMergeFieldIndex(), -1);
    EXPECT_EQ(text.getClassID(), ciText);
    EXPECT_EQ(text.getType(), ctText);
    text.ExpandByText();
    EXPECT_DOUBLE_EQ(text.GetSizeX(), 4.0);
    EXPECT_DOUBLE_EQ(text.GetOriginX(), 40);
}

// Alignment, fill, colours and font come from the defaults object. With null defaults the text is
// unfilled and left aligned.
TEST(SimpleText, TakesItsStyleFromTheDefaults)
{
    auto defaults = newDefaults();
    const CDDColor red(1, 0, 0, 1);
    const CDDColor blue(0, 0, 1, 1);
    defaults->SetAlignment(taCenter);
    defaults->SetFilled(true);
    defaults->SetFillColor(&blue);
    defaults->SetTextColor(&red);
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPointSizeF(30);
    defaults->SetFont(&big);

    CFTAText text(0, 0, 100, 40, defaults.get(), false);
    EXPECT_EQ(text.GetAlignment(), taCenter);
    EXPECT_TRUE(text.IsFilled());
    EXPECT_EQ(*text.GetFillColor(), blue);
    EXPECT_EQ(*text.GetTextColor(), red);
    ASSERT_NE(text.GetFont(nullptr), nullptr);
    EXPECT_DOUBLE_EQ(text.GetFont(nullptr)->pointSizeF(), 30);

    CFTAText plain(0, 0, nullptr, false);
    EXPECT_FALSE(plain.IsFilled());
    EXPECT_EQ(plain.GetAlignment(), taLeft);
}

TEST(SimpleText, FittingKeepsTheEdgeTheAlignmentAnchors)
{
    struct Case {
        int alignment;
        double x, y, w, h;
    };
    // A 50 x 20 frame at (100, 100) fitted to 80 x 30.
    const Case cases[] = {
        { taLeft, 100, 100, 80, 30 },
        { taRight, 70, 100, 80, 30 },
        { taCenter, 85, 100, 80, 30 },
        { taJustified, 100, 100, 80, 30 },
        { taLeft | taBottom, 100, 90, 80, 30 },
        { taLeft | taVerticalMiddle, 100, 95, 80, 30 },
        { taRight | taBottom, 70, 90, 80, 30 },
    };
    // The frame spans x 100 to 150 and y 100 to 120. Right alignment keeps 150, so x becomes 150 -
    // 80 = 70; centred keeps the middle 125, giving 125 - 40 = 85. Bottom gives 120 - 30 = 90 and
    // vertical middle 110 - 15 = 95. Justified text anchors its left edge.
    for (const Case& c : cases) {
        CFTAText text(100, 100, 50, 20, nullptr, false);
        text.SetAlignment(textAlignment(c.alignment));
        text.ExpandBySize(80, 30);
        EXPECT_DOUBLE_EQ(text.GetOriginX(), c.x) << c.alignment;
        EXPECT_DOUBLE_EQ(text.GetOriginY(), c.y) << c.alignment;
        EXPECT_DOUBLE_EQ(text.GetSizeX(), c.w) << c.alignment;
        EXPECT_DOUBLE_EQ(text.GetSizeY(), c.h) << c.alignment;
    }
}

// Rotation is about the frame's centre, so widening a turned frame without moving it would shift
// the anchored edge on the page. The left edge's middle (100, 110), turned about (125, 110), lies
// at (125, 85). For an 80-wide frame to keep it there, the centre must move to (125, 125), which
// gives the origin (85, 115).
TEST(SimpleText, ATurnedTextKeepsItsAnchoredEdgeOnThePage)
{
    CFTAText text(100, 100, 50, 20, nullptr, false);
    text.SetAngle(std::numbers::pi / 2);
    text.ExpandBySize(80, 20);
    EXPECT_NEAR(text.GetOriginX(), 85, 1e-9);
    EXPECT_NEAR(text.GetOriginY(), 115, 1e-9);
    EXPECT_DOUBLE_EQ(text.GetSizeX(), 80);
    // The middle of the left edge, turned with the frame.
    double x = text.GetOriginX();
    double y = text.GetOriginY() + text.GetSizeY() / 2;
    // The centre of the new 80 x 20 frame is 40 across and 10 down from its origin.
    rotatePoint(&x, &y, text.GetAngle(), text.GetOriginX() + 40, text.GetOriginY() + 10);
    EXPECT_NEAR(x, 125, 1e-9);
    EXPECT_NEAR(y, 85, 1e-9);
}

TEST(SimpleText, AWidthSetByHandLastsUntilALineOutgrowsIt)
{
    CFTAText text(0, 0, 50, 20, nullptr, false);
    // Handle 14 is the middle of the right edge, so dragging it by 150 takes the width from 50 to
    // 200 and marks the text as touched.
    text.StartOperation(omResizing, nullptr, 0, 14);
    // MoveDot takes the handle by reference, so it needs a variable rather than a constant.
    int dot = 14;
    text.MoveDot(dot, 150, 0, nullptr);
    text.EndOperation(omResizing);
    ASSERT_DOUBLE_EQ(text.GetSizeX(), 200);
    EXPECT_TRUE(text.isTouched());

    // 120 fits inside the hand-set 200 and changes nothing. 230 does not fit, so the frame takes
    // it and the touched mark is cleared.
    text.ExpandBySize(120, 20);
    EXPECT_DOUBLE_EQ(text.GetSizeX(), 200);
    EXPECT_TRUE(text.isTouched());
    text.ExpandBySize(230, 20);
    EXPECT_DOUBLE_EQ(text.GetSizeX(), 230);
    EXPECT_FALSE(text.isTouched());
    // Forgotten: a shorter text narrows the frame again.
    text.ExpandBySize(120, 20);
    EXPECT_DOUBLE_EQ(text.GetSizeX(), 120);
    // A width of 1e6 or more is never applied; the height is.
    text.ExpandBySize(1e6, 44);
    EXPECT_DOUBLE_EQ(text.GetSizeX(), 120);
    EXPECT_DOUBLE_EQ(text.GetSizeY(), 44);
}

TEST(SimpleText, TheFrameFollowsTheTypedLines)
{
    const auto defaults = newDefaults();
    CFTAText text(10, 10, defaults.get(), false);
    text.SetAlignment(textAlignment(kRight));
    text.ExpandByText();
    // Measured after the first fit, because that fit changes the width. From here on the right
    // edge must stay put while the frame grows to the left.
    const double right = text.GetOriginX() + text.GetSizeX();
    EditingDriver canvas(&text);
    text.startEditText(nullptr, &canvas);
    // Text inserted into the shared editor goes to the component whose session is open, and the
    // frame is refitted as the characters arrive.
    CDDText::sharedEditor().insertText(QStringLiteral("Hello there"));
    EXPECT_GT(canvas.changes, 0);
    const double oneLine = text.GetSizeY();
    EXPECT_NEAR(text.GetSizeX(), text.GetText()->getContSizeX(), 1e-4);
    EXPECT_GT(text.GetSizeX(), 30);
    EXPECT_NEAR(text.GetOriginX() + text.GetSizeX(), right, 1e-4);
    CDDText::sharedEditor().insertText(QStringLiteral("\nand a second, longer line"));
    EXPECT_NEAR(text.GetSizeY(), 2 * oneLine, 1.0);
    EXPECT_NEAR(text.GetOriginX() + text.GetSizeX(), right, 1e-4);
    // The layout has the two lines the frame was fitted to.
    const auto& lines = text.GetText()->layoutManager().lineFragments();
    ASSERT_EQ(lines.size(), 2u);
    // The fitted width is the longer line's used width plus 1.
    EXPECT_NEAR(text.GetSizeX(), std::max(lines[0].usedRect.width(), lines[1].usedRect.width()) + 1, 1e-4);
    // The editor outlives this text, so the session has to end before the text goes out of scope.
    // The typed string stays in the component.
    text.endEditText();
    EXPECT_FALSE(text.isEditing());
    EXPECT_EQ(text.GetText()->getString(), QStringLiteral("Hello there\nand a second, longer line"));
}

TEST(SimpleText, TheLeftHandleStopsAtTheTextWidthAndComesBackAfterTheOvershoot)
{
    const auto defaults = newDefaults();
    CFTAText text(0, 0, defaults.get(), false);
    text.SetString(CDDString(QStringLiteral("Eighty points or so")));
    text.ExpandByText();
    const double tw = text.GetText()->getContSizeX();
    // Widens the frame beyond the text, so that the left handle has room to move before it reaches
    // the text width.
    text.SetSize(200, text.GetSizeY());
    ASSERT_LT(tw, 200);

    text.StartOperation(omResizing, nullptr, 0, 6);
    int dot = 6;
    // This would leave a width of tw - 30. The frame stops at tw with its right edge still at 200,
    // and the 30 it could not follow is remembered.
    text.MoveDot(dot, 200 - tw + 30, 0, nullptr);
    EXPECT_NEAR(text.GetSizeX(), tw, 1e-9);
    EXPECT_NEAR(text.GetOriginX(), 200 - tw, 1e-9);
    // Moving back by 30 just uses up the overshoot, so the frame does not change. The next 10
    // widen it to tw + 10, which keeps the handle under the pointer.
    text.MoveDot(dot, -30, 0, nullptr);
    EXPECT_NEAR(text.GetSizeX(), tw, 1e-9);
    text.MoveDot(dot, -10, 0, nullptr);
    EXPECT_NEAR(text.GetSizeX(), tw + 10, 1e-9);
    text.EndOperation(omResizing);

    // The handles sit on the middle of the two side edges.
    EXPECT_EQ(text.PickMyDot(text.GetOriginX() + 1, 3, 2), 6);
    EXPECT_EQ(text.PickMyDot(text.GetOriginX() + text.GetSizeX() - 1, 3, 2), 14);
    // 0 means no handle. The first point lies above the frame, the second 20 inside its left edge.
    EXPECT_EQ(text.PickMyDot(text.GetOriginX() + 1, -1, 2), 0);
    EXPECT_EQ(text.PickMyDot(text.GetOriginX() + 20, 3, 2), 0);
}

TEST(SimpleText, PickingAnswersTheTextOnItsGlyphsAndTheFrameElsewhere)
{
    const auto defaults = newDefaults();
    CFTAText text(0, 0, 300, 40, defaults.get(), false);
    CFTComponent* picked = nullptr;
    // Empty: anywhere strictly inside.
    EXPECT_EQ(pickAction(text, 250, 30, &picked), atPick);
    EXPECT_EQ(picked, &text);
    // A point exactly on the left edge counts as outside.
    EXPECT_EQ(pickAction(text, 0, 20, &picked), atNone);
    EXPECT_EQ(picked, nullptr);
    EXPECT_EQ(pickAction(text, 301, 20), atNone);

    // Once there are characters, an unfilled text answers atPick on them and the selection margin
    // elsewhere in its frame. A filled one answers atPick on its background too.
    text.SetString(CDDString(QStringLiteral("Hi")));
    EXPECT_EQ(pickAction(text, 4, 6), atPick);
    EXPECT_EQ(pickAction(text, 250, 30), atSelectionMargin);
    text.SetFilled(true);
    EXPECT_EQ(pickAction(text, 250, 30), atPick);

    // Turned a quarter: the frame's far corner is found where it went.
    CFTAText turned(0, 0, 100, 20, nullptr, false);
    // Turned about its centre (50, 10), the 100 x 20 frame covers x 40 to 60 and y -40 to 60. So
    // (50, 50) is now inside, and (95, 10), inside before the turn, is not.
    turned.SetAngle(std::numbers::pi / 2);
    EXPECT_EQ(pickAction(turned, 50, 50), atPick);
    EXPECT_EQ(pickAction(turned, 95, 10), atNone);
}

TEST(SimpleText, StoresItsKeysAndReadsThemBack)
{
    const auto defaults = newDefaults();
    CFTAText text(10, 20, 150, 30, defaults.get(), false);
    text.SetString(CDDString(QStringLiteral("Stored words")));
    text.SetFilled(true);
    const CDDColor back(0.2f, 0.4f, 0.6f, 1.0f);
    const CDDColor ink(0.5f, 0.0f, 0.0f, 1.0f);
    text.SetFillColor(&back);
    text.SetTextColor(&ink);
    text.SetAlignment(textAlignment(taCenter | taBottom));
    text.setMergeFieldIndex(2);
    // Starting and ending a resize is enough to mark the text as touched; no handle has to move.
    text.StartOperation(omResizing, nullptr, 0, 14);
    text.EndOperation(omResizing);

    CDDArchive archive = storedComponent(text);
    for (const char* key : { "Text Storage 2", "Fill Background", "Background Color", "Text Color",
             "Horizontal Alignment", "Dont AutoResize", "Line Number", "Class ID", "Bounds" })
        EXPECT_FALSE(archive.GetValue(key).isNone()) << key;

    CFTComponent* loaded = CFTComponent::SerializeFromArchive(readerOver(archive), nullptr, defaults.get());
    ASSERT_NE(loaded, nullptr);
    // Reading returns a raw pointer that the caller owns; holding it here frees it even if a later
    // assertion leaves the test early.
    std::unique_ptr<CFTComponent> owner(loaded);
    auto* copy = dynamic_cast<CFTAText*>(loaded);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText()->getString(), QStringLiteral("Stored words"));
    EXPECT_TRUE(copy->IsFilled());
    EXPECT_EQ(*copy->GetFillColor(), back);
    EXPECT_EQ(*copy->GetTextColor(), ink);
    EXPECT_EQ(int(copy->GetAlignment()), taCenter | taBottom);
    EXPECT_EQ(copy->getMergeFieldIndex(), 2);
    EXPECT_TRUE(copy->isTouched());
    // The touched mark is restored with the frame, so the wide frame is not fitted down to the
    // characters.
    EXPECT_DOUBLE_EQ(copy->GetSizeX(), 150);
}

TEST(SimpleText, WithoutTheLastTwoKeysLoadsUntouchedOrdinaryAndFitted)
{
    const auto defaults = newDefaults();
    CFTAText text(10, 20, 150, 30, defaults.get(), false);
    text.SetString(CDDString(QStringLiteral("Old")));
    text.setMergeFieldIndex(4);
    text.StartOperation(omResizing, nullptr, 0, 14);
    CDDArchive archive = storedComponent(text);
    // These two keys carry the touched mark and the merge field index. Without them the loaded
    // text counts as untouched with index -1, and it is fitted to "Old" instead of keeping the
    // stored width of 150.
    archive.GetDictionary()->erase(QStringLiteral("Dont AutoResize"));
    archive.GetDictionary()->erase(QStringLiteral("Line Number"));

    CFTAText loaded(nullptr, false);
    loaded.Serialize(readerOver(archive), nullptr);
    EXPECT_FALSE(loaded.isTouched());
    EXPECT_EQ(loaded.getMergeFieldIndex(), -1);
    EXPECT_NEAR(loaded.GetSizeX(), loaded.GetText()->getContSizeX(), 1e-4);
    EXPECT_LT(loaded.GetSizeX(), 60);
}

TEST(SimpleText, ALegacyLinkedTextJoinsTheListItIsReadInto)
{
    CFTAText linked(5, 5, 40, 10, nullptr, false);
    linked.SetString(CDDString(QStringLiteral("linked")));
    CDDArchive linkedArchive = storedComponent(linked);
    CFTAText text(0, 0, 40, 10, nullptr, false);
    CDDArchive archive = storedComponent(text);
    // The linked text is a whole component archive nested under one key. Reading it creates a
    // second text, which is appended to the caller's list and is then the caller's to delete.
    archive.SetData("Linked Text", linkedArchive);

    std::vector<CFTComponent*> list;
    CFTAText loaded(nullptr, false);
    loaded.Serialize(readerOver(archive), &list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front()->getClassID(), ciText);
    EXPECT_EQ(static_cast<CFTAText*>(list.front())->GetText()->getString(), QStringLiteral("linked"));
    delete list.front();
    // Without a list the recreated text is not kept (the leak checker
    // watches this run).
    CFTAText alone(nullptr, false);
    alone.Serialize(readerOver(archive), nullptr);
}

// Types 4 and 5 turn all letters into capitals, 0 and 1 leave a capital on the first letter alone.
// With apply false the type is recorded but the characters stay as they were.
TEST(SimpleText, RepresentationTypeCapitalisesOrCapitals)
{
    struct Case {
        int type;
        bool apply;
        const char* expected;
    };
    const Case cases[] = {
        { 4, true, "HELLO WORLD" },
        { 5, true, "HELLO WORLD" },
        { 1, true, "Hello world" },
        { 0, true, "Hello world" },
        { 4, false, "hELLO wORLD" },
    };
    for (const Case& c : cases) {
        CFTAText text(0, 0, nullptr, false);
        text.SetString(CDDString(QStringLiteral("hELLO wORLD")));
        text.setRepresentationType(objectRepType(c.type), c.apply);
        EXPECT_EQ(text.GetText()->getString(), QString::fromLatin1(c.expected)) << c.type << c.apply;
        EXPECT_EQ(int(text.representationType()), c.type);
    }
}

TEST(SimpleText, CopyTakesTheStyleButNotTheCharacters)
{
    const auto defaults = newDefaults();
    CFTAText source(0, 0, 100, 20, defaults.get(), false);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(22);
    source.SetString(CDDString(QStringLiteral("source")));
    source.SetFont(&font);
    source.SetFilled(true);
    source.SetAlignment(taRight);
    CFTAText target(50, 50, 10, 10, nullptr, false);
    // The copy brings over font, fill, alignment and frame position, so the target moves from x 50
    // to 0, while its own string stays empty.
    target.Copy(&source);
    EXPECT_TRUE(target.GetText()->isEmpty());
    EXPECT_TRUE(target.IsFilled());
    EXPECT_EQ(target.GetAlignment(), taRight);
    ASSERT_NE(target.GetFont(nullptr), nullptr);
    EXPECT_DOUBLE_EQ(target.GetFont(nullptr)->pointSizeF(), 22);
    EXPECT_DOUBLE_EQ(target.GetOriginX(), 0);
}

TEST(SimpleText, DrawsItsStringIntoAPdfPage)
{
    // Reading the page back needs an external tool, so the test is skipped rather than failed
    // where that is not installed.
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils missing";
    const auto defaults = newDefaults();
    CFTAText text(20, 20, defaults.get(), false);
    text.SetString(CDDString(QStringLiteral("Printed label text")));
    const QByteArray pdf = pdfOf(text, true);
    // Extracted text can carry line ends and extra spaces, which simplified() folds before the
    // comparison.
    EXPECT_EQ(PDFTools::text(pdf).simplified(), QStringLiteral("Printed label text"));
    // The pending fit ran before the drawing.
    EXPECT_FALSE(text.needsAutoExpand());
    EXPECT_GT(text.GetSizeX(), 50);
}

TEST(SimpleText, TheFactoryAndTheTextServicesMakeTheRealClass)
{
    const auto defaults = newDefaults();
    // Both class IDs produce the same class, and the object then reports ciText, so a titled text
    // does not keep its own ID.
    for (int id : { ciText, ciTitledText }) {
        std::unique_ptr<CFTComponent> made(CFTComponentFactory::create(id, defaults.get()));
        ASSERT_NE(made, nullptr);
        EXPECT_NE(dynamic_cast<CFTAText*>(made.get()), nullptr);
        EXPECT_EQ(made->getClassID(), ciText);
    }
    CFTTextServices& services = CFTTextServices::shared();
    // A text made at a point starts 3 wide, while a text box keeps the width it is given. The
    // caller owns both.
    std::unique_ptr<CFTComponent> point(services.newText(5, 6, defaults.get()));
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(point->GetSizeX(), 3.0);
    services.setMergeFieldIndex(point.get(), 3);
    EXPECT_EQ(static_cast<CFTAText*>(point.get())->getMergeFieldIndex(), 3);
    std::unique_ptr<CFTComponent> box(services.newTextBox(5, 6, 70, 30, defaults.get()));
    EXPECT_DOUBLE_EQ(box->GetSizeX(), 70);
}

TEST(SimpleText, ScalingTheDesignKeepsTheAnchoredEdgeInProportion)
{
    struct Case {
        int alignment;
        double x;
    };
    // A 40-wide text at (100, 50) in a design scaled by 2 across, 3 down.
    const Case cases[] = { { taLeft, 200 }, { taRight, 240 }, { taCenter, 220 }, { taRight | taBottom, 200 } };
    // The position scales but the width stays 40. Right aligned, the edge at 140 goes to 280 and x
    // to 280 - 40 = 240; centred, 120 goes to 240 and x to 220. With taBottom added to taRight, x
    // is scaled as for a left aligned text, giving 200.
    for (const Case& c : cases) {
        CFTAText text(100, 50, 40, 10, nullptr, false);
        text.SetAlignment(textAlignment(c.alignment));
        text.updateCoordWithKoeff(2, 3, 0, 0);
        EXPECT_DOUBLE_EQ(text.GetOriginX(), c.x) << c.alignment;
        EXPECT_DOUBLE_EQ(text.GetOriginY(), 150) << c.alignment;
        EXPECT_DOUBLE_EQ(text.GetSizeX(), 40);
    }
}
