// The split view widget: panes placed by the layout, the saved state in
// the user defaults, dragging through the mouse and a grip, and the timed
// collapse animation.
#include "kernel/foundation/UserDefaults.h"
#include "widgets/CCDSplitView.h"
#include "widgets/CCDVerticalSplitHandler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

// Widgets need a QApplication, which a plain QGuiApplication can't stand in for. argc is passed on
// by reference because Qt keeps referring to it while the application lives.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

// One pixel, so the divider is one point thick. That is the extra 1 in the widths and heights used
// by these tests.
QImage dividerImage()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    return image;
}

// A vertical split view of two panes, shown.
struct TwoPanes {
    // Declared before the view, which is made as its child: members are initialised in this order,
    // and the window deletes the view with it.
    QWidget window;
    CCDSplitView* view = new CCDSplitView(&window);
    CCDSplitSubview* left = nullptr;
    CCDSplitSubview* right = nullptr;

    // The contents get their sizes before they are added, and the view is then made just wide
    // enough for both and the divider, so the panes start at exactly the widths asked for.
    TwoPanes(int leftWidth, int rightWidth)
    {
        view->setDivider(dividerImage());
        auto* a = new QWidget;
        a->resize(leftWidth, 100);
        auto* b = new QWidget;
        b->resize(rightWidth, 100);
        left = view->addSubview(a);
        right = view->addSubview(b);
        view->setGeometry(0, 0, leftWidth + rightWidth + 1, 100);
        window.resize(view->size());
        window.show();
        view->adjustSubviews();
    }
};

// At 601 there are 600 points to share, and the panes keep their proportion of 200 to 300: the
// left one gets 240 and the right one 360.
TEST(SplitViewTest, PanesArePlacedSideBySideWithTheirContent)
{
    TwoPanes p(200, 300);
    EXPECT_EQ(p.left->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(p.right->geometry(), QRect(201, 0, 300, 100));
    EXPECT_EQ(p.right->content()->size(), QSize(300, 100));
    EXPECT_EQ(p.view->dividerRect(0), QRectF(200, 0, 1, 100));
    p.view->resize(601, 100);
    EXPECT_EQ(p.left->width() + p.right->width(), 600);
    EXPECT_EQ(p.left->width(), 240);
}

TEST(SplitViewTest, TheStateIsSavedUnderItsNameAndNestedNames)
{
    // User defaults can outlive a test, and a state left under this name would break the checks
    // that nothing is stored yet.
    UserDefaults::removeObject(QStringLiteral("CCDSplitView V Main"));
    QWidget window;
    auto* outer = new CCDSplitView(&window);
    outer->setDivider(dividerImage());
    auto* a = new QWidget;
    a->resize(180, 200);
    outer->addSubview(a);
    auto* inner = new CCDSplitView;
    inner->resize(520, 200);
    auto* top = new QWidget;
    top->resize(520, 80);
    auto* bottom = new QWidget;
    bottom->resize(520, 119);
    inner->addSubview(top);
    inner->addSubview(bottom);
    outer->addSubview(inner);
    outer->setGeometry(0, 0, 701, 200);
    // The nested view gets its name from here, as the outer name with its pane's index. Its key
    // has H where the outer one has V, after the direction of the split.
    outer->setAutosaveName(QStringLiteral("Main"), true);
    EXPECT_TRUE(inner->isHorizontal());
    EXPECT_EQ(inner->autosaveName(), "Main[1]");
    // Nothing is saved before the first restore.
    outer->adjustSubviews();
    EXPECT_FALSE(UserDefaults::hasStoredValue(QStringLiteral("CCDSplitView V Main")));
    // There is nothing to restore, hence false, but the attempt still counts as the first restore:
    // the next adjustSubviews() saves.
    EXPECT_FALSE(outer->restoreState(true));
    inner->restoreState(false);
    outer->adjustSubviews();
    inner->adjustSubviews();
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("CCDSplitView V Main")), "2 180 520");
    EXPECT_TRUE(UserDefaults::hasStoredValue(QStringLiteral("CCDSplitView H Main[1]")));

    // Another split view of the same name opens as this one was left.
    UserDefaults::setObject(QStringLiteral("CCDSplitView V Main"), QStringLiteral("2 -180 700"));
    QWidget second;
    auto* again = new CCDSplitView(&second);
    again->setDivider(dividerImage());
    auto* c = new QWidget;
    c->resize(100, 100);
    auto* d = new QWidget;
    d->resize(100, 100);
    // Both panes start at 100, so the 180 and 700 found after the restore can only come from the
    // stored string.
    again->addSubview(c)->setCanCollapse(true);
    again->addSubview(d);
    again->setGeometry(0, 0, 701, 100);
    again->setAutosaveName(QStringLiteral("Main"), false);
    EXPECT_TRUE(again->restoreState(false));
    again->adjustSubviews();
    EXPECT_TRUE(again->subviewAtPosition(0)->isCollapsed());
    EXPECT_DOUBLE_EQ(again->subviewAtPosition(0)->dimension(), 180);
    EXPECT_EQ(again->subviewAtPosition(1)->width(), 700);
    EXPECT_EQ(again->stringWithSavedState(), "2 -180 700");
    // Renaming discards what the old name saved.
    again->setAutosaveName(QStringLiteral("Other"), false);
    EXPECT_FALSE(UserDefaults::hasStoredValue(QStringLiteral("CCDSplitView V Main")));
}

// The divider covers the single column at x = 200, so the press must hit it exactly. After the
// drag it is at 150, where the double click shuts the left pane, the smaller of 150 and 350.
TEST(SplitViewTest, TheMouseDragsAndDoubleClicksTheDivider)
{
    TwoPanes p(200, 300);
    p.left->setCanCollapse(true);
    p.right->setCanCollapse(true);
    QTest::mousePress(p.view, Qt::LeftButton, {}, QPoint(200, 50));
    QTest::mouseMove(p.view, QPoint(150, 50));
    QTest::mouseRelease(p.view, Qt::LeftButton, {}, QPoint(150, 50));
    EXPECT_EQ(p.left->width(), 150);
    EXPECT_EQ(p.right->width(), 350);
    QTest::mouseDClick(p.view, Qt::LeftButton, {}, QPoint(150, 50));
    EXPECT_TRUE(p.left->isCollapsed());
    EXPECT_EQ(p.right->width(), 500);
}

class Delegate : public CCDSplitViewDelegate {
public:
    // Offers divider 0 for points in the chosen pane, which is what lets a grip inside that pane
    // drag it.
    int splitViewDividerForPoint(CCDSplitView*, QPointF, CCDSplitSubview* pane) override
    {
        return pane == handlePane ? 0 : CCDSplitSubview::kNotFound;
    }
    // Single presses pass, so dragging still works; double clicks are turned down.
    bool splitViewShouldHandleEvent(CCDSplitView*, int clicks, int, CCDSplitSubview*, CCDSplitSubview*) override
    {
        return clicks < 2;
    }
    // The duration in seconds: 0.2 for 150 points, in proportion for other sizes, times the
    // slowdown.
    std::optional<double> splitViewWillAnimateSubview(CCDSplitView*, CCDSplitSubview*, double dimension) override
    {
        return dimension * 0.2 / 150 * slowdown;
    }
    CCDSplitSubview* handlePane = nullptr;
    double slowdown = 1.0;
};

TEST(SplitViewTest, AGripInAPaneDragsTheDividerAndADoubleClickOnItDoesNothing)
{
    TwoPanes p(200, 300);
    p.left->setCanCollapse(true);
    Delegate delegate;
    delegate.handlePane = p.right;
    p.view->setDelegate(&delegate);
    auto* grip = new CCDVerticalSplitHandler(p.right->content());
    grip->move(0, 40);
    grip->show();
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(5, 5));
    // 40 points to the right of the press, so the left pane grows from 200 to 240.
    QTest::mouseMove(grip, QPoint(45, 5));
    // The grip moved with its pane: the pointer is over its old spot.
    QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(p.left->width(), 240);
    QTest::mouseDClick(grip, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(p.left->width(), 240);
    // Double clicks on the divider itself are refused by the delegate.
    QTest::mouseDClick(p.view, Qt::LeftButton, {}, QPoint(240, 50));
    EXPECT_FALSE(p.left->isCollapsed());
    EXPECT_EQ(p.left->width(), 240);
}

TEST(SplitViewTest, CollapseAnimationsTakeTheirTimeAndOneRunsAtATime)
{
    TwoPanes p(150, 300);
    p.left->setCanCollapse(true);
    p.right->setCanCollapse(true);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(p.left->collapseWithAnimation(true, false));
    EXPECT_EQ(p.left->status(), -1);
    EXPECT_TRUE(CCDSplitSubview::animating());
    // A second animation acts at once.
    EXPECT_FALSE(p.right->collapseWithAnimation(true, true));
    EXPECT_FALSE(p.right->isCollapsed()) << "the last pane standing cannot go";
    // qWait() runs the event loop, without which the animation would not advance. The time limit
    // lets a stuck animation fail the checks below instead of hanging the test.
    while (CCDSplitSubview::animating() && clock.elapsed() < 3000)
        QTest::qWait(5);
    const qint64 took = clock.elapsed();
    EXPECT_GE(took, 180);
    EXPECT_LT(took, 1500);
    EXPECT_TRUE(p.left->isCollapsed());
    EXPECT_EQ(p.right->width(), 450);
    // It reopens at the size it had, animated too.
    ASSERT_TRUE(p.left->expandWithAnimation());
    // The clock was not restarted, so this limit counts from the start of the collapse.
    while (CCDSplitSubview::animating() && clock.elapsed() < 6000)
        QTest::qWait(5);
    EXPECT_EQ(p.left->width(), 150);
}

TEST(SplitViewTest, ShortAnimationsActAtOnceAndTheDelegateCanSlowThem)
{
    TwoPanes small(12, 300);
    small.left->setCanCollapse(true);
    // False because nothing was animated: 12 points are too few, and the pane is already shut when
    // the call returns.
    EXPECT_FALSE(small.left->collapseWithAnimation());
    EXPECT_TRUE(small.left->isCollapsed());

    TwoPanes p(150, 300);
    p.left->setCanCollapse(true);
    Delegate delegate;
    delegate.slowdown = 5.0;
    p.view->setDelegate(&delegate);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(p.left->collapseWithAnimation());
    while (CCDSplitSubview::animating() && clock.elapsed() < 5000)
        QTest::qWait(10);
    // 150 points at a slowdown of 5 take 0.2 * 5 = 1 second; the bound leaves 50 milliseconds for
    // timer tolerance.
    EXPECT_GE(clock.elapsed(), 950);
    EXPECT_TRUE(p.left->isCollapsed());
}

} // namespace
