/*
 * Runs the disc view through snapping, layered drawing, text creation, in-place editing and text
 * wrap, mostly on a harness holding one design element. Components record what the view asked of
 * them, and the tests read those records after an event or a drawing pass. Snap values are
 * collected in static arrays of the view class, so they are shared between views and must be read
 * before another fill. Tests that need no element, or a special one, build their own project and
 * view instead of using the harness.
 */
#include "ViewTestObjects.h"

#include <QImage>
#include <QPainter>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using List = std::vector<CFTComponent*>;

// Draws the view into an image through a painter of its drawer.
void drawView(CFTCDView& view)
{
    // The image is declared before the painter so that it is destroyed after it. The drawer is
    // given the painter only for the one call, since it would otherwise point at a dead local.
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view.getDrawer()->setPainter(&painter);
    view.Draw(0, 0, 50, 50);
    view.getDrawer()->setPainter(nullptr);
}

} // namespace

TEST(DiscView, DiscShapedElementsOfferNoSnapLinesOfTheirOwn)
{
    struct Case {
        documentType type;
        int values;
    };
    const Case cases[] = {
        { dtMireltorDisc, 0 },
        { dtMireltorMiniDisc, 0 },
        { dtLightScribeFull, 0 },
        { dtLightScribeContent, 0 },
        { dtLightScribeTitle, 0 },
        { dtMireltorCover, 2 },
        { dtMireltorBusinessCard, 2 },
    };
    for (const Case& c : cases) {
        CanvasHarness canvas;
        canvas.element->setDocumentType(c.type);
        canvas.view.FillSnapArrays(false);
        // The counts are static, so each round reads what its own fill has just left; a disc type
        // must bring them back to 0 rather than add nothing to old values.
        EXPECT_EQ(CFTACoreView::xFilledCountTo, c.values) << c.type;
        EXPECT_EQ(CFTACoreView::yFilledCountTo, c.values) << c.type;
    }

    // On a cover a moved rectangle snaps to the element's edge at x = 120.
    CanvasHarness cover;
    cover.element->setDocumentType(dtMireltorCover);
    auto* moved = cover.add(new ViewComponent(10, 10, 20, 20));
    cover.press(20, 20);
    cover.drag(20, 20);
    // The pointer moves by 88, which would put the left edge at 98 and the right edge at 118. That
    // is 2 short of 120, so the object is pushed on to 100, and the answer differs from the 0x1 of
    // the free move below.
    EXPECT_EQ(cover.drag(108, 20), 0x41);
    EXPECT_DOUBLE_EQ(moved->GetOriginX(), 100);
    // On a disc label the same move does not snap.
    CanvasHarness disc;
    auto* free = disc.add(new ViewComponent(10, 10, 20, 20));
    disc.press(20, 20);
    disc.drag(20, 20);
    EXPECT_EQ(disc.drag(108, 20), 0x1);
    EXPECT_DOUBLE_EQ(free->GetOriginX(), 98);
}

TEST(DiscView, FramesOfALinkedTextSnapToItsOtherFrames)
{
    CanvasHarness canvas;
    auto* linked = canvas.add(new CFTTextExt());
    CFTTextBlock* a = addFrame(linked, 0, 0, 10, 10, true);
    CFTTextBlock* b = addFrame(linked, 50, 0, 10, 10, false);
    // The last frame made is the current one.
    addFrame(linked, 80, 0, 10, 10, false);
    canvas.view.select(linked);
    canvas.view.FillSnapArrays(false);
    // A is the source; B is a target; the frame being operated on is not.
    EXPECT_EQ(CFTACoreView::xFilledCountFrom, 2);
    EXPECT_EQ(CFTACoreView::xObjectSnapsFrom[0].object, static_cast<CFTSnapObject*>(a));
    EXPECT_EQ(CFTACoreView::xFilledCountTo, 2);
    EXPECT_EQ(CFTACoreView::xObjectSnapsTo[0].object, static_cast<CFTSnapObject*>(b));

    // Moving A by 38 brings its right edge 2 short of B's left edge.
    canvas.press(5, 5);
    canvas.drag(5, 5);
    EXPECT_EQ(canvas.drag(43, 5), 0x41);
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 40);
    EXPECT_DOUBLE_EQ(b->GetOriginX(), 50);
}

TEST(DiscView, BackgroundEditingDrawsTheForegroundOnlyWhenAsked)
{
    CanvasHarness canvas;
    auto* back = canvas.add(new ViewComponent(0, 0, 10, 10), true);
    auto* front = canvas.add(new ViewComponent(0, 0, 10, 10));
    // A scale other than 1 shows that drawing hands the view's scale on to the drawer, which is
    // checked after the first pass.
    canvas.view.setScale(3.0);

    canvas.view.setIsBack(true);
    EXPECT_FALSE(CCDMainProperties::properties().showForegroundObjects());
    drawView(canvas.view);
    EXPECT_EQ(back->draws, 1);
    EXPECT_DOUBLE_EQ(back->lastOpacity, 1.0);
    EXPECT_EQ(front->draws, 0);
    EXPECT_DOUBLE_EQ(canvas.view.getDrawer()->mdScale, 3.0);

    {
        // The setting lasts until the end of this block, so the later pass runs with the default
        // again.
        Setting show("FTShowForegroundObjects", true);
        drawView(canvas.view);
        EXPECT_EQ(front->draws, 1);
        // Opacity is read from the painter at the moment of drawing. The foreground is faded to
        // one half, and the fading must not reach the background.
        EXPECT_DOUBLE_EQ(front->lastOpacity, 0.5);
        EXPECT_DOUBLE_EQ(back->lastOpacity, 1.0);
    }

    // Editing the foreground draws the background at full strength.
    canvas.view.setIsBack(false);
    drawView(canvas.view);
    // The background took part in all three passes; the foreground missed the first, when it was
    // not asked for.
    EXPECT_EQ(back->draws, 3);
    EXPECT_EQ(front->draws, 2);
    EXPECT_DOUBLE_EQ(front->lastOpacity, 1.0);
}

TEST(DiscView, ObjectBordersShowTheFramesOfUnselectedPlainTexts)
{
    CanvasHarness canvas;
    auto* text = canvas.add(new ViewComponent(0, 0, 10, 10, 3, ctText));
    auto* selectedText = canvas.add(new ViewComponent(20, 0, 10, 10, 3, ctText));
    auto* shape = canvas.add(new ViewComponent(40, 0, 10, 10));
    canvas.view.select(selectedText);
    canvas.project.setShowObjectBorders(true);
    drawView(canvas.view);
    // Only the unselected text gets its frame from this pass. The shape is not a text, so it is
    // merely told through the draw flag that borders are on.
    EXPECT_EQ(text->selectionDraws, 1);
    EXPECT_EQ(selectedText->selectionDraws, 0);
    EXPECT_EQ(shape->selectionDraws, 0);
    EXPECT_TRUE(shape->lastDrawFlag);
    canvas.project.setShowObjectBorders(false);
    drawView(canvas.view);
    // The count stays at 1 from the earlier pass, because with borders off no frame is drawn.
    EXPECT_EQ(text->selectionDraws, 1);
    EXPECT_FALSE(shape->lastDrawFlag);
}

TEST(DiscView, Preferences)
{
    const CCDMainProperties& properties = CCDMainProperties::properties();
    // These two expectations hold only while neither key has been stored, which is why a test must
    // change defaults through a scoped setting that removes its key again.
    EXPECT_TRUE(properties.snap());
    EXPECT_FALSE(properties.showForegroundObjects());
    Setting snapOff("FTSnap", false);
    EXPECT_FALSE(properties.snap());
}

TEST(DiscView, DocumentIndexOfAComponent)
{
    CanvasHarness canvas;
    auto* second = new CFTCDDocument();
    canvas.project.AddDocument(second);
    auto* onSecond = new ViewComponent(0, 0, 1, 1);
    // This one goes on the background layer, so the search has to cover both layers as well as
    // every document.
    second->AddObject(onSecond, 0, true, false, 0, nullptr);
    auto* onFirst = canvas.add(new ViewComponent(0, 0, 1, 1));
    ViewComponent nowhere(0, 0, 1, 1);
    EXPECT_EQ(canvas.view.getDocumentIndexForComponent(onFirst), 0);
    EXPECT_EQ(canvas.view.getDocumentIndexForComponent(onSecond), 1);
    // A component that was never added and a null pointer both give -1.
    EXPECT_EQ(canvas.view.getDocumentIndexForComponent(&nowhere), -1);
    EXPECT_EQ(canvas.view.getDocumentIndexForComponent(nullptr), -1);
}

TEST(DiscView, TextsOverGivenRectangles)
{
    // Declared first so that it stays installed as the shared text service until the canvas is
    // gone.
    TextServicesDouble texts;
    CanvasHarness canvas;
    CFTCDView& view = canvas.view;
    // Held by reference, so the list shows the texts created further down.
    const List& page = canvas.element->GetComponents(0, false, false, 0);

    CFTComponent* merge = view.CreateMergeTextWithBounds(5, 6, 70, 999, 2);
    ASSERT_NE(merge, nullptr);
    // The index counts from 0 but the visible name from 1, so index 2 reads as field 3. The width
    // asked for is used, while the height of 999 is ignored in favour of the text's own 17.
    EXPECT_EQ(static_cast<ViewComponent*>(merge)->text, QStringLiteral("Merge Field 3"));
    EXPECT_EQ(texts.lastMergeIndex, 2);
    EXPECT_DOUBLE_EQ(merge->GetSizeX(), 70);
    EXPECT_DOUBLE_EQ(merge->GetSizeY(), 17);

    CFTComponent* circle = view.CreateCircleTextWithBounds(1, 2, 30, 40);
    // Unlike the merge text, a circle text takes the given height: the stub is made 17 high and
    // ends at 40.
    EXPECT_DOUBLE_EQ(circle->GetSizeY(), 40);
    auto* linked = dynamic_cast<CFTTextExt*>(view.CreateTextExtBoxWithBounds(1, 2, 30, 40));
    ASSERT_NE(linked, nullptr);
    ASSERT_EQ(linked->textBlocks().size(), 1u);
    // For a linked text the given size goes to its single first frame.
    EXPECT_DOUBLE_EQ(linked->textBlocks()[0]->GetSizeX(), 30);
    EXPECT_EQ(page, (List { merge, circle, linked }));

    // On the background layer while it is edited.
    view.setIsBack(true);
    CFTComponent* back = view.CreateCircleTextWithBounds(1, 2, 3, 4);
    EXPECT_EQ(canvas.element->GetComponents(0, true, false, 0), List { back });
}

TEST(DiscView, InPlaceEditingStartsAndEnds)
{
    CanvasHarness canvas;
    auto* a = canvas.add(new ViewComponent(0, 0, 10, 10));
    auto* b = canvas.add(new ViewComponent(20, 0, 10, 10));
    CFTCDView& view = canvas.view;
    // Only the address matters: the view passes it through to the component as an opaque editor
    // handle.
    int editor = 0;
    view.startEditText(&editor, nullptr, a);
    EXPECT_EQ(view.getOperMode(), omTextEditing);
    EXPECT_TRUE(a->editing);
    EXPECT_EQ(a->lastEditor, &editor);
    EXPECT_EQ(view.getInvalObjects(), List { a });

    // Set behind the view's back, to show that ending looks for every component being edited and
    // not just the one the view started. Both then land in the invalidate list, which is emptied
    // first so that it holds nothing from the start.
    b->editing = true;
    view.clearInvalObjects();
    EXPECT_EQ(view.endEditText(), nullptr);
    EXPECT_FALSE(a->editing);
    EXPECT_FALSE(b->editing);
    EXPECT_EQ(view.getInvalObjects(), (List { a, b }));

    // Deselecting ends the editing too.
    view.select(a);
    a->editing = true;
    view.deselect(a);
    EXPECT_FALSE(a->editing);
}

TEST(DiscView, WithoutAnElementNothingHappens)
{
    // A project without documents. Mouse events still give fixed answers that depend on the tool,
    // and the queries give an empty list or null.
    CFTCDDocumentController empty;
    CFTCDView view(&empty);
    EXPECT_EQ(view.MouseLDown(10, 10, 0), 0);
    EXPECT_EQ(view.MouseMove(20, 20, 0), 8);
    EXPECT_EQ(view.MouseUp(20, 20, 0), 0x48);
    view.setToolMode(tmRectangle);
    view.MouseLDown(10, 10, 0);
    EXPECT_EQ(view.MouseMove(20, 20, 0), 0);
    view.Draw(0, 0, 1, 1);
    EXPECT_TRUE(view.GetIntersectPathForRect(NSMakeRect(0, 0, 10, 10), 0, 0, 0, 0, 0, nullptr, twAll).empty());
    EXPECT_EQ(view.CreateLayoutGuidelineWithMouse(gtVertical), nullptr);
}

TEST(DiscView, TextWrapsAroundTheElementsOwnOutlines)
{
    CanvasHarness canvas;
    CDDDrawer* drawer = canvas.view.getDrawer();
    const auto viaView = canvas.view.GetIntersectPathForRect(NSMakeRect(0, 50, 120, 10), 0, 0, 0, 0, 0, nullptr, twAll);
    EXPECT_FALSE(viaView.empty());
    // With no container named and no turn, the view hands the rectangle to the element unchanged.
    EXPECT_EQ(viaView, canvas.element->GetPathsForTextWrap(drawer, NSMakeRect(0, 50, 120, 10), true, twAll));
    // A line turned by a quarter about its centre asks for its upright box.
    const auto turned
        = canvas.view.GetIntersectPathForRect(NSMakeRect(0, 50, 120, 10), 0, 0, 60, 55, M_PI / 2, nullptr, twAll);
    // The line is 120 by 10 around the centre (60, 55). Turned by a quarter it is 10 by 120 around
    // the same point, so it starts at 60 - 5 = 55 and 55 - 60 = -5.
    EXPECT_EQ(turned, canvas.element->GetPathsForTextWrap(drawer, NSMakeRect(55, -5, 10, 120), true, twAll));
}

namespace {

// An element whose first page lies over a master page.
class ElementOverAMasterPage : public CFTCDDocument {
public:
    // The element owns the master page through its list, and the page refers to it only by a plain
    // pointer, so the entry must stay in the list as long as the page uses it.
    ElementOverAMasterPage()
    {
        mMasterPages.push_back(std::make_unique<ftSide>());
        mPages[0]->mpMasterPage = mMasterPages[0].get();
    }
};

// Notes its name in the shared list each time it is drawn, with the mark
// it was drawn with.
class OrderedComponent : public ViewComponent {
public:
    OrderedComponent(const char* name, std::vector<std::pair<std::string, bool>>* drawn)
        : ViewComponent(0, 0, 10, 10)
        , mName(name)
        , mDrawn(drawn)
    {
    }
    void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool final,
        bool glyphs) override
    {
        // The base call keeps the usual drawing records; the name is added to a list that the test
        // owns and that must outlive any drawing.
        ViewComponent::Draw(drawer, flag, container, highlighted, final, glyphs);
        mDrawn->emplace_back(mName, flag);
    }

private:
    std::string mName;
    std::vector<std::pair<std::string, bool>>* mDrawn;
};

} // namespace

TEST(DiscView, ThePageIsDrawnOverItsMasterPageWhoseObjectsAreNeverMarked)
{
    CFTCDDocumentController project;
    // The harness would create a plain element, so the project and view are put together by hand
    // around this one.
    auto* element = new ElementOverAMasterPage();
    project.AddDocument(element);
    CFTCDView view(&project);
    view.setScale(1.0);
    std::vector<std::pair<std::string, bool>> drawn;
    auto* masterBack = new OrderedComponent("master back", &drawn);
    auto* masterFore = new OrderedComponent("master fore", &drawn);
    auto* back = new OrderedComponent("back", &drawn);
    auto* fore = new OrderedComponent("fore", &drawn);
    // The fourth argument chooses the master page, the third the background layer.
    element->AddObject(masterBack, 0, true, true, 0, nullptr);
    element->AddObject(masterFore, 0, false, true, 0, nullptr);
    element->AddObject(back, 0, true, false, 0, nullptr);
    element->AddObject(fore, 0, false, false, 0, nullptr);
    project.setShowObjectBorders(true);
    // One object on each page is selected, so a mark on the master object could not be missed for
    // lack of a selection.
    view.select(masterBack);
    view.select(back);

    drawView(view);
    // The whole master page comes before the page itself, background before foreground in each.
    // With borders on, both page objects are marked, selected or not, while the master objects
    // stay unmarked.
    const std::vector<std::pair<std::string, bool>> expected {
        { "master back", false }, { "master fore", false }, { "back", true }, { "fore", true } };
    EXPECT_EQ(drawn, expected);
}
