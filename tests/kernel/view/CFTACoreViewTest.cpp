/*
 * Puts stub components on a canvas and checks what the view answers about them: the outlines a
 * line of text must wrap round, the rectangles where a resize cursor shows, and the selection
 * handles that get painted. The wrap test asks a minimal subclass of the base view built on the
 * harness's project; the cursor and handle tests use the harness's own view. In those two,
 * selecting a second object adds to the selection, which moves the answer from one object's frame
 * to the frame around both.
 */
#include "ViewTestObjects.h"
#include "kernel/text/CDDWrappingPath.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using List = std::vector<CFTComponent*>;

// The editing view's own answers where the disc view has none of its own.
class CoreView : public CFTACoreView {
public:
    using CFTACoreView::CFTACoreView;
    void FillSnapArrays(bool) override { }
    void Draw(double, double, double, double) override { }
};

// The boxes share the band from y 0 to 20, so a line at y 5 to 15 can miss one only through its x
// position.
ViewComponent* wrapping(CanvasHarness& canvas, double x, textWrap mode)
{
    auto* c = canvas.add(new ViewComponent(x, 0, 20, 20));
    c->SetWrapType(mode);
    return c;
}

} // namespace

TEST(CoreView, WrapOutlinesOfTheObjectsAboveTheLinkedText)
{
    CanvasHarness canvas;
    CoreView view(&canvas.project);
    wrapping(canvas, 0, twLeft); // below the text: never counts
    auto* linked = canvas.add(new CFTTextExt());
    // The frame lies far from the tested line because only the text's place in the stacking order
    // counts; its container tells the view which text is asking.
    addFrame(linked, 500, 500, 50, 50, false);
    void* container = linked->textBlocks()[0]->textContainer();
    ViewComponent* left = wrapping(canvas, 10, twLeft);
    wrapping(canvas, 20, twNone);
    ViewComponent* right = wrapping(canvas, 30, twRight);
    wrapping(canvas, 300, twLeft); // outside the line

    // Answers are compared by path address, so the view must return the very path objects the
    // components hold, in the same order.
    auto paths = [&](textWrap mode, double dx, void* asked) {
        std::vector<const QPainterPath*> answer;
        for (CDDWrappingPath* p : view.GetIntersectPathForRect(NSMakeRect(0, 5, 100, 10), dx, 0, 0, 0, 0, asked, mode))
            answer.push_back(&p->getPath());
        return answer;
    };
    using Paths = std::vector<const QPainterPath*>;
    const QPainterPath* leftPath = &left->GetPathForTextWrap(view.getDrawer()).front()->getPath();
    const QPainterPath* rightPath = &right->GetPathForTextWrap(view.getDrawer()).front()->getPath();
    EXPECT_EQ(paths(twLeft, 0, container), Paths { leftPath });
    // The topmost object comes first, so the later added right box precedes the left one. The box
    // with twNone is left out although it spans x 20 to 40, inside the line.
    EXPECT_EQ(paths(twAll, 0, container), (Paths { rightPath, leftPath }));
    // Moved right by 35 the line no longer meets the left outline.
    EXPECT_EQ(paths(twAll, 35, container), Paths { rightPath });
    int otherContainer = 0;
    // A container that belongs to no text on the page gives no outlines at all.
    EXPECT_TRUE(paths(twAll, 0, &otherContainer).empty());
}

TEST(CoreView, CursorRectanglesOfOneObjectOrOfTheCommonFrame)
{
    CanvasHarness canvas;
    auto* a = canvas.add(new ViewComponent(0, 0, 100, 50));
    auto* b = canvas.add(new ViewComponent(100, 0, 100, 50));
    CFTCDView& view = canvas.view;
    SRect rects[8];
    view.select(a);
    ASSERT_EQ(view.getCursorRectsByType(cuResizeH, rects, *a), 2);
    // Each rectangle is 4.5 wide and centred on an edge's midpoint: 0 - 2.25 = -2.25 across and 25
    // - 2.25 = 22.75 down.
    EXPECT_DOUBLE_EQ(rects[0].x, -2.25);
    EXPECT_DOUBLE_EQ(rects[0].y, 22.75);
    EXPECT_DOUBLE_EQ(rects[0].width, 4.5);
    EXPECT_DOUBLE_EQ(rects[1].x, 97.75);
    view.select(b);
    ASSERT_EQ(view.getCursorRectsByType(cuResizeH, rects, *a), 2);
    // The object passed is still the first one, yet the right edge is now that of the common
    // frame: 200 - 2.25 = 197.75.
    EXPECT_DOUBLE_EQ(rects[1].x, 197.75);
}

TEST(CoreView, SelectionHandlesOfOneObjectOrOfTheCommonFrame)
{
    CanvasHarness canvas;
    auto* a = canvas.add(new ViewComponent(10, 10, 10, 10));
    auto* b = canvas.add(new ViewComponent(30, 30, 10, 10));
    CFTCDView& view = canvas.view;
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.getDrawer()->setPainter(&painter);
    view.select(a);
    view.DrawSelection();
    EXPECT_EQ(a->selectionDraws, 1);
    view.select(b);
    view.DrawSelection();
    painter.end();
    // The drawer outlives this local painter, so it must not keep the pointer.
    view.getDrawer()->setPainter(nullptr);
    // The common frame's eight handles, not the objects' own.
    EXPECT_EQ(a->selectionDraws, 1);
    EXPECT_EQ(b->selectionDraws, 0);
    // The common frame runs from 10 to 40 both ways. Its corner (40, 10) touches neither object,
    // (25, 40) is the middle of its bottom edge, and the centre (25, 25) stays blank.
    EXPECT_NE(image.pixel(40, 10), QColor(Qt::white).rgb());
    EXPECT_NE(image.pixel(25, 40), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(25, 25), QColor(Qt::white).rgb());
}
