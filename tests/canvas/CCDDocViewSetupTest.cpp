// The canvas view's set-up and geometry: where the element lies, how a
// press reaches the kernel, new object sizes, the document binding, and
// zoom with fitting.
#include "DocViewTestSupport.h"

#include "CanvasTestSupport.h"
#include "../kernel/view/ViewTestObjects.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest/QTest>
#include <iostream>

namespace {

// A Qt message handler is a plain function pointer that carries no state, so captureLog needs a
// file-wide list. It is not emptied by itself: a test clears it before installing the handler.
QStringList gLog;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    gLog << message;
}

} // namespace

TEST_F(DocViewTest, TheElementLiesCentredAtAHalfPixelOrTwentyPixelsFromTheEdge)
{
    // An element that starts at 240 in a 600-pixel view is 120 wide, since 600 - 2 * 240 = 120.
    // The extra half is the half-pixel shift.
    bind(QSize(600, 600));
    EXPECT_EQ(canvas->docOrigin(), QPointF(240.5, 240.5));
    EXPECT_DOUBLE_EQ(canvas->zoomPercent(), 100.0);

    // At 130 pixels, centring a 120-wide element would leave only 5 on each side. The 20-pixel
    // minimum margin takes over, and the half pixel is still added: 20.5.
    scroll->resize(130, 600);
    // The resize reaches the canvas through the event loop, so the origin is read only after the
    // events have run.
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(canvas->docOrigin().x(), 20.5);
}

TEST_F(DocViewTest, APressReachesTheKernelInDesignUnitsShiftedByHalfAPixel)
{
    bind(QSize(600, 600));
    // The origin lies at 240.5, so pixel 251 is 10.5 to the right of it. Taking off the half pixel
    // leaves exactly the 10.0 expected below.
    const QPointF pixel = canvas->mapFrom(viewport(), QPoint(251, 251));
    press(pixel);
    EXPECT_DOUBLE_EQ(view().getPressX(), 10.0);
    EXPECT_DOUBLE_EQ(view().getPressY(), 10.0);
    release(pixel);
}

TEST_F(DocViewTest, AnObjectDraggedToNegativeCoordinatesMakesTheCanvasGrowAndScroll)
{
    // Snapping could pull the dropped object off the exact position checked below.
    Setting snap("FTSnap", false);
    bind(QSize(600, 600));
    CFTFilledBasicShape* shape = box(10, 10, 40, 40);
    const QSize before = canvas->size();
    // To (-500, -500): far beyond the visible area's left and top.
    drag(QPointF(30, 30), QPointF(-480, -480), 2);
    // The object is grabbed at 30 and let go at -480, a shift of -510, so its origin goes from 10
    // to -500.
    ASSERT_NEAR(shape->GetOriginX(), -500, 1e-6);
    EXPECT_GT(canvas->width(), before.width());
    EXPECT_GT(canvas->height(), before.height());
    // The object's area is inside the canvas, which scrolled.
    EXPECT_GE(at(-500, -500).x(), 0.0);
    // A negative pixel would lie outside the widget, where it could not be reached by scrolling.
    EXPECT_GE(at(-500, -500).y(), 0.0);
    EXPECT_GT(scroll->visibleOrigin().x(), 0.0);
    EXPECT_GT(scroll->visibleOrigin().y(), 0.0);
}

TEST_F(DocViewTest, NewObjectsTakeTheirSizesFromTheElement)
{
    bind(QSize(600, 600), 120, 120);
    // On a 120-point element this kind gets a third of the side, 120 / 3 = 40. Kind 23 keeps that
    // height but is 4/3 as wide, 53.33, and kind 40 comes out at 90, three quarters of the
    // element.
    EXPECT_DOUBLE_EQ(canvas->prepareShapeSize(1).width, 40.0);
    EXPECT_DOUBLE_EQ(canvas->prepareShapeSize(1).height, 40.0);
    EXPECT_NEAR(canvas->prepareShapeSize(23).width, 53.333333, 1e-5);
    EXPECT_DOUBLE_EQ(canvas->prepareShapeSize(23).height, 40.0);
    EXPECT_DOUBLE_EQ(canvas->prepareShapeSize(40).width, 90.0);
    // A picture larger than the element is scaled down in proportion: the width asks for 120 / 400
    // = 0.3, which turns 200 into 60. The 50 by 20 picture below already fits and is not enlarged.
    const NSSize picture = canvas->prepareImageSize(NSMakeSize(400, 200));
    EXPECT_NEAR(picture.width, 120.0, 1e-9);
    EXPECT_NEAR(picture.height, 60.0, 1e-9);
    const NSSize small = canvas->prepareImageSize(NSMakeSize(50, 20));
    EXPECT_DOUBLE_EQ(small.width, 50.0);
}

TEST_F(DocViewTest, BindingPostsPageCountChangedAndANullDocumentIsLoggedNotThrown)
{
    // The log has to exist before bind(), or it would miss the post made during binding.
    NotificationLog log(QStringLiteral("Page Count Changed"));
    bind();
    ASSERT_EQ(log.names.size(), 1);

    gLog.clear();
    // The handler is process-wide. It is put back right after the call under test, so that
    // messages from elsewhere do not end up in gLog.
    const QtMessageHandler old = qInstallMessageHandler(captureLog);
    CCDDocView unbound;
    unbound.setDocument(nullptr);
    qInstallMessageHandler(old);
    EXPECT_TRUE(gLog.contains(QStringLiteral("m_Document is nil")));
    EXPECT_EQ(unbound.document(), nullptr);
    EXPECT_EQ(unbound.ftView(), nullptr);

    // A bound canvas given null is unbound: the document may go.
    qInstallMessageHandler(captureLog);
    // The order matters: the canvas lets go of the document first, and only then is the document
    // destroyed. The press, release and painting that follow must manage without a kernel view.
    canvas->setDocument(nullptr);
    qInstallMessageHandler(old);
    EXPECT_EQ(canvas->document(), nullptr);
    EXPECT_EQ(canvas->ftView(), nullptr);
    document.reset();
    press(QPointF(300, 300));
    release(QPointF(300, 300));
    EXPECT_FALSE(canvas->grab().isNull());
}

namespace {

// An object showing a web picture.
class WebPicture : public ViewComponent {
public:
    using ViewComponent::ViewComponent;
    // This address is compared with the one posted with the notification, so the two strings in
    // the test must match it or differ from it on purpose.
    const char* getURL() const override { return "http://example.invalid/a.png"; }
};

} // namespace

TEST_F(DocViewTest, APictureArrivingFromTheWebRedrawsTheObjectsWithItsAddress)
{
    bind();
    element()->AddObject(new WebPicture(10, 10, 20, 20), 0, false, false, 0, nullptr);
    element()->AddObject(new ViewComponent(40, 10, 20, 20), 0, false, false, 0, nullptr);
    // Created after both objects are added, so that only posts caused by an arriving picture are
    // counted.
    NotificationLog log(QStringLiteral("Change Selection Notification"));
    NotificationCenter::defaultCenter().post(
        QStringLiteral("ImageHasLoadedFromInternet"), QStringLiteral("http://example.invalid/b.png"));
    // No object shows b.png, so its arrival changes nothing. For a.png one post follows, although
    // the element holds two objects.
    EXPECT_TRUE(log.names.isEmpty());
    NotificationCenter::defaultCenter().post(
        QStringLiteral("ImageHasLoadedFromInternet"), QStringLiteral("http://example.invalid/a.png"));
    EXPECT_EQ(log.names.size(), 1);
}

// ---- Zoom ---------------------------------------------------------------------------

TEST_F(DocViewTest, FitPageStopsAtThreeHundredAndFiftyPercent)
{
    // A 20-point element would need some 3000 % to fill 600 pixels, so the upper limit of 300
    // decides. The 4000-point size below would need less than 15 % and stops at the lower limit of
    // 50.
    bind(QSize(600, 600), 20, 20);
    command("zoomFit:", &Sender().with("tag", 7));
    EXPECT_DOUBLE_EQ(canvas->zoomPercent(), 300.0);
    EXPECT_EQ(canvas->fitSizeMode(), 0);

    element()->setDocumentSize(4000, 4000);
    canvas->adobtZoomToDocumentSize(0);
    EXPECT_DOUBLE_EQ(canvas->zoomPercent(), 50.0);
}

TEST_F(DocViewTest, FitWidthTwiceFitsAndThenSwitchesFittingOffKeepingTheScale)
{
    // The expected scales correspond to nine tenths of the view's width: 800 * 0.9 / 360 = 2.0,
    // and after the resize 480 * 0.9 / 360 = 1.2. The height of 100 plays no part in this mode.
    bind(QSize(800, 600), 360, 100);
    Sender width;
    width.with("tag", 1);
    command("zoomFit:", &width);
    EXPECT_NEAR(canvas->zoomPercent(), 200.0, 1e-4);
    EXPECT_EQ(canvas->fitSizeMode(), 1);
    // While fitting, a resize refits.
    scroll->resize(480, 600);
    QApplication::processEvents();
    EXPECT_NEAR(canvas->zoomPercent(), 120.0, 1e-4);

    // The same command again acts as a switch: the mode becomes -1 and the scale stays. Were
    // fitting still on, widening back to 800 would return to 200 %.
    command("zoomFit:", &width);
    EXPECT_EQ(canvas->fitSizeMode(), -1);
    EXPECT_NEAR(canvas->zoomPercent(), 120.0, 1e-4);
    scroll->resize(800, 600);
    QApplication::processEvents();
    EXPECT_NEAR(canvas->zoomPercent(), 120.0, 1e-4);
}

TEST_F(DocViewTest, ZoomStepsCompareWholePercentsAndSwitchFittingOff)
{
    bind();
    struct Case {
        float from;
        bool up;
        float to;
    };
    // The cases fit a percent cut to a whole number and a step up that lies more than one above
    // it. 99.6 counts as 99, so 100 is too near and 125 is taken; 124 skips 125 in the same way,
    // while 123.9 counts as 123 and still stops there. Downwards a distance of one is enough: 26
    // goes to 25. The scale stays put at 25 and at 1400.
    const Case cases[] = { { 100, true, 125 }, { 99.6f, true, 125 }, { 124, true, 150 }, { 123.9f, true, 125 },
        { 100, false, 75 }, { 25, false, 25 }, { 1400, true, 1400 }, { 26, false, 25 } };
    for (const Case& c : cases) {
        canvas->setZoomByValue(c.from);
        command("zoomFit:", &Sender().with("tag", 7));
        ASSERT_NE(canvas->fitSizeMode(), -1);
        // Fitting has just changed the scale, so the starting value is set a second time.
        canvas->setZoomByValue(c.from);
        command(c.up ? "zoomIn:" : "zoomOut:");
        EXPECT_NEAR(canvas->zoomPercent(), c.to, 1e-3) << c.from << (c.up ? " in" : " out");
        EXPECT_EQ(canvas->fitSizeMode(), -1);
    }
}

TEST_F(DocViewTest, ThePopUpTitleGivesThePercentWithinLimits)
{
    bind();
    const struct {
        const char* title;
        double percent;
    } cases[] = { { "90%", 100 }, { "10%", 20 }, { "120%", 120 }, { "150%", 150 } };
    for (const auto& c : cases) {
        Sender item;
        // With tag 0 the percent is read from the item's text; tag 2 further down chooses a
        // fitting mode and needs no text.
        item.with("tag", 0).with("text", QString::fromLatin1(c.title));
        command("setZoom:", &item);
        EXPECT_NEAR(canvas->zoomPercent(), c.percent, 1e-4) << c.title;
    }
    command("setZoom:", &Sender().with("tag", 2));
    EXPECT_EQ(canvas->fitSizeMode(), 2);
    command("setZoom100:");
    EXPECT_EQ(canvas->fitSizeMode(), -1);
    EXPECT_DOUBLE_EQ(canvas->zoomPercent(), 100.0);
}

TEST_F(DocViewTest, TheWindowsControlsStandInTheScrollBarsRowAndTheSearchBarUnderTheViewport)
{
    bind();
    auto* zoom = new QWidget;
    zoom->setFixedSize(60, 15);
    auto* first = new QWidget;
    first->setFixedSize(20, 15);
    auto* second = new QWidget;
    second->setFixedSize(25, 15);
    scroll->setZoomControl(zoom);
    scroll->setLeftControls(first, second);
    auto* bar = new QWidget;
    bar->setMinimumHeight(24);
    scroll->setSearchBar(bar);
    QApplication::processEvents();
    const QRect bars = scroll->horizontalScrollBar()->geometry();
    // The widgets may have different parents, so positions are mapped to the scroll view before
    // they are compared.
    const QPoint zoomAt = zoom->mapTo(scroll.get(), QPoint(0, 0));
    const QPoint firstAt = first->mapTo(scroll.get(), QPoint(0, 0));
    const QPoint secondAt = second->mapTo(scroll.get(), QPoint(0, 0));
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_GE(zoomAt.x(), scroll->horizontalScrollBar()->mapTo(scroll.get(), QPoint(bars.width(), 0)).x() - 1);
    EXPECT_LT(firstAt.x(), secondAt.x());
    // 25 is the fixed width of the second control, so the sum is its right edge. One pixel of play
    // is allowed at both ends of the scroll bar.
    EXPECT_LE(secondAt.x() + 25, scroll->horizontalScrollBar()->mapTo(scroll.get(), QPoint(0, 0)).x() + 1);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so a
    // bar directly below the viewport passes.
    EXPECT_GE(bar->geometry().top(), viewport()->geometry().bottom());
    EXPECT_EQ(bar->width(), viewport()->width());
}

TEST_F(DocViewTest, HoldingThePointerOutsideKeepsScrollingAndDragging)
{
    Setting snap("FTSnap", false);
    // The element is much larger than the view, which leaves room to scroll for the whole wait.
    bind(QSize(300, 300), 1000, 1000);
    CFTFilledBasicShape* shape = box(10, 10, 20, 20);
    const QPointF grab = at(20, 20);
    press(grab);
    move(grab);
    // Past the viewport's lower-right corner; then the pointer rests.
    const QPointF outside = canvas->mapFrom(viewport(), QPoint(320, 320));
    move(outside);
    // Taken after the move, which may itself scroll. Whatever is gained from here on comes from
    // the wait, during which no mouse event is sent.
    const QPointF scrolled = scroll->visibleOrigin();
    const double x = shape->GetOriginX();
    QTest::qWait(10 * CCDDocView::autoscrollInterval);
    EXPECT_GT(scroll->visibleOrigin().x(), scrolled.x());
    EXPECT_GT(scroll->visibleOrigin().y(), scrolled.y());
    EXPECT_GT(shape->GetOriginX(), x);
    // The canvas has scrolled under the resting pointer, so the same viewport point is mapped to a
    // canvas pixel again.
    release(canvas->mapFrom(viewport(), QPoint(320, 320)));
    const QPointF stopped = scroll->visibleOrigin();
    // Several intervals pass after the release; a timer still running would shift the origin.
    QTest::qWait(4 * CCDDocView::autoscrollInterval);
    EXPECT_EQ(scroll->visibleOrigin(), stopped);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("MOVE_OBJECT"));
}
