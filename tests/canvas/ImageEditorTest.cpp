// The image editor driven under the offscreen platform: the opening zoom,
// zoom commands, slider, wheel and right click, drags that make, move and
// resize the selection, Set, Cancel and closing, the drawing read back in
// pixels, the cursors, and the image-filter plug-in in the window's place.
#include "canvas/CCImageEditorController.h"
#include "canvas/CCImageEditorView.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/CommandRouter.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The pixel checks depend on this colour: a veil of gray 0.3 at half strength turns its red 0 into
// 38 and its green 160 into 118, so changing it means reworking those numbers.
const QColor kGreen(0, 160, 0);

std::shared_ptr<PictureImage> picture(int width, int height, const QColor& colour = kGreen)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return PictureImage::fromBitmap(image);
}

// Gives the editor's scroll area exactly that content size.
void sizeContent(CCImageEditorController& editor, QSize content)
{
    // The content size can't be set directly, so the window first takes a trial size and the space
    // left for the content is measured there.
    editor.resize(1000, 800);
    // Forces the layout to run now. The window isn't shown yet and no event loop is running, so
    // the scroll area could otherwise still have its old geometry when it is measured.
    editor.layout()->invalidate();
    editor.layout()->activate();
    const QSizeF now = CCImageEditorView::contentSizeOf(editor.scrollView());
    // Corrects the trial size by the measured difference, taking the space around the content to
    // be constant. If 1000 × 800 left a content of 980 × 700, a wanted 600 × 400 would give a
    // window of 620 × 500.
    editor.resize(1000 + content.width() - int(now.width()), 800 + content.height() - int(now.height()));
    editor.layout()->invalidate();
    editor.layout()->activate();
}

// Runs the editor on the picture; `during` acts while it is up and ends it.
bool run(CCImageEditorController& editor, const std::shared_ptr<PictureImage>& image, std::function<void()> during,
    bool useSelection = false, QRectF rect = {})
{
    // Queued before startEditor, which doesn't return until the run ends, so `during` fires from
    // the event loop inside that call. Checks on the open window therefore belong in `during`, and
    // those on the answer after run.
    QTimer::singleShot(0, &editor, [&editor, during] {
        during();
        // If `during` has already ended the run, for example by clicking Set, the window is hidden
        // and must not be closed again. Otherwise this close lets startEditor return.
        if (editor.isVisible())
            editor.onCloseEditor(0);
    });
    return editor.startEditor(image, useSelection, rect, QSizeF(120, 60));
}

// Hands one mouse event straight to the widget, at a position in widget coordinates. The handler
// has finished when this returns, so its effect can be checked at once.
void send(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    // Qt reports the buttons as they are after the event: a release no longer counts its own
    // button, and a move has no causing button but still reports the held one. A move sent without
    // a press before it thus also says that the button is down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// A drag with the left button between two picture points, in steps.
void drag(CCImageEditorView* view, QPointF from, QPointF to, bool release = true)
{
    // Read once before the press, so the whole drag uses one mapping from picture points to widget
    // positions.
    const QTransform onWidget = view->pictureToWidget();
    send(view, QEvent::MouseButtonPress, onWidget.map(from));
    // The last move already lands on the end point: from 100 to 500 the moves go to 200, 300, 400
    // and 500. When both points are equal, the four moves stay at the press point.
    for (int step = 1; step <= 4; ++step)
        send(view, QEvent::MouseMove, onWidget.map(from + (to - from) * step / 4.0));
    // Without the release the button stays down, so a caller can look at the selection in
    // mid-drag; it must then send the release itself.
    if (release)
        send(view, QEvent::MouseButtonRelease, onWidget.map(to));
}

// The mapping is read again for the release, so both events fall on the same picture point even if
// the press has already changed the zoom.
void rightClick(CCImageEditorView* view, QPointF at)
{
    send(view, QEvent::MouseButtonPress, view->pictureToWidget().map(at), Qt::RightButton);
    send(view, QEvent::MouseButtonRelease, view->pictureToWidget().map(at), Qt::RightButton);
}

// Compares position and size separately and keeps their signs, so a stored selection with negative
// width differs from its normalized form. The tolerance absorbs rounding from scales such as 0.24.
void expectRect(const QRectF& actual, const QRectF& expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

// Clears the plug-in factory before and after a test. A usable plug-in would show its dialog in
// place of the window these tests drive, and a factory left behind would reach the next test.
class ImageEditor : public ::testing::Test {
protected:
    void SetUp() override { CAEnvironment::setCIFPlugInFactory({}); }
    void TearDown() override { CAEnvironment::setCIFPlugInFactory({}); }
};

} // namespace

// Sizes the content to 600 × 400 before the run, because the opening zoom is worked out from that
// size. The later zoom checks first set a known scale and then step from it.
TEST_F(ImageEditor, OpensFittingThePictureAndZoomsByWholeFactors)
{
    CCImageEditorController editor;
    sizeContent(editor, QSize(600, 400));
    CCImageEditorView* view = editor.pictureView();
    run(editor, picture(2000, 1000), [&] {
        // The smaller of 600 / 2000 × 0.8 and 400 / 1000 × 0.8.
        EXPECT_DOUBLE_EQ(view->getScaleFactor(), 0.24);
        // Below scale 1 the slider counts down 8 units for each whole step of 1 / scale: 0.5 is
        // -8, 1/3 is -16, and 0.24 gives (4.1667 - 1) × -8, about -25.33.
        EXPECT_NEAR(editor.sliderValue(), (1 / 0.24 - 1) * -8, 0.01);
        EXPECT_EQ(QSizeF(editor.scrollView()->viewport()->size()), QSizeF(600, 400))
            << "the content size the zoom fits is the one the window shows";
        // The picture sits in the middle of the larger view.
        expectRect(view->pictureToWidget().mapRect(QRectF(0, 0, 2000, 1000)), QRectF(60, 80, 480, 240));

        // The menus' commands reach the editor while it is the active window.
        editor.activateWindow();
        // Activation may arrive only after some events have been processed, and the commands below
        // depend on the window being active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        view->setFocus();
        // Slider value 0 is scale 1, the common start for the steps in and the steps out.
        editor.setSliderValue(0);
        editor.onScaleSlider();
        EXPECT_DOUBLE_EQ(view->getScaleFactor(), 1.0);
        for (double expected : { 2.0, 3.0 }) {
            EXPECT_TRUE(CommandRouter::shared().perform(QStringLiteral("zoomIn:")));
            EXPECT_DOUBLE_EQ(view->getScaleFactor(), expected);
        }
        editor.setSliderValue(0);
        editor.onScaleSlider();
        // Zooming out runs through the reciprocals of whole numbers, 1/2 and then 1/3, mirroring
        // the 2 and 3 of zooming in.
        for (double expected : { 0.5, 1.0 / 3.0 }) {
            EXPECT_TRUE(CommandRouter::shared().perform(QStringLiteral("zoomOut:")));
            EXPECT_DOUBLE_EQ(view->getScaleFactor(), expected);
        }
        // Clamped at both ends, from the slider and from the view.
        editor.setSliderValue(10000);
        // Zooming on from a slider value far beyond the range must stop at the limit, 80 at the
        // top and 0.02 at the bottom.
        editor.zoomIn();
        EXPECT_DOUBLE_EQ(view->getScaleFactor(), 80.0);
        editor.setSliderValue(-10000);
        editor.zoomOut();
        EXPECT_DOUBLE_EQ(view->getScaleFactor(), 0.02);
        view->setScaleFactor(1000);
        EXPECT_DOUBLE_EQ(view->getScaleFactor(), 80.0);
        view->setScaleFactor(0.0001);
        EXPECT_DOUBLE_EQ(view->getScaleFactor(), 0.02);
        // At 0.02 the picture takes just 40 × 20 pixels, yet the view keeps the size of the
        // visible area.
        EXPECT_EQ(view->size(), QSize(600, 400)) << "a small picture's view fills the visible area";

        // The wheel: 0.025 a notch up to 1, 0.2 above; the slider follows.
        view->setScaleFactor(1.0);
        const QPointF middle(300, 200);
        // The scale before the notch picks the step. From exactly 1 the small step leads to 1.025,
        // then 0.2 is added and taken off again. Since 1.025 is still above 1, the next notch
        // takes another 0.2, down to 0.825, and the last takes 0.025.
        for (const auto& [delta, expected] : { std::pair { 120, 1.025 }, std::pair { 120, 1.225 },
                 std::pair { -120, 1.025 }, std::pair { -120, 0.825 }, std::pair { -120, 0.8 } }) {
            QWheelEvent wheel(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view, &wheel);
            EXPECT_NEAR(view->getScaleFactor(), expected, 1e-9);
            EXPECT_NEAR(CCImageEditorController::scaleForSliderValue(editor.sliderValue()), expected, 1e-3);
        }
    });
    EXPECT_FALSE(CommandRouter::shared().target(QStringLiteral("zoomIn:")) == &editor)
        << "the editor takes the zoom commands only while it is up";
}

// The right click toggles: with a selection it zooms in to fit it, and the next one brings back
// the scale from before. The isFitSelectionScale flag tells the two states apart.
TEST_F(ImageEditor, ARightClickFitsTheSelectionAndTheNextReturns)
{
    CCImageEditorController editor;
    sizeContent(editor, QSize(600, 400));
    CCImageEditorView* view = editor.pictureView();
    run(
        editor, picture(2000, 1000),
        [&] {
            rightClick(view, QPointF(1000, 500));
            EXPECT_DOUBLE_EQ(view->getScaleFactor(), 0.24) << "no selection: no fitting";
            view->setSelection(QRectF(1500, 200, 250, 100));
            rightClick(view, QPointF(1600, 250));
            // The smaller of 600 / (250 × 1.2) and 400 / (100 × 1.2).
            EXPECT_DOUBLE_EQ(view->getScaleFactor(), 2.0);
            EXPECT_TRUE(view->isFitSelectionScale());
            // Above 1 the slider also has 8 units per whole factor, so scale 2 is 8.
            EXPECT_NEAR(editor.sliderValue(), 8.0, 1e-9);
            // The selection's centre sits in the middle of the visible area.
            const QPointF centre = view->pictureToWidget().map(QPointF(1625, 250));
            const QScrollArea* area = editor.scrollView();
            // Taking off the scroll offset turns a place in the view into one in the visible area,
            // whose middle is half of 600 × 400. Scroll bars hold whole pixels, hence the
            // tolerance of 1.
            EXPECT_NEAR(centre.x() - area->horizontalScrollBar()->value(), 300, 1);
            EXPECT_NEAR(centre.y() - area->verticalScrollBar()->value(), 200, 1);
            rightClick(view, QPointF(1600, 250));
            EXPECT_DOUBLE_EQ(view->getScaleFactor(), 0.24);
            EXPECT_FALSE(view->isFitSelectionScale());
            // A new selection forgets the fitted state.
            rightClick(view, QPointF(1600, 250));
            // The right click just before has set the flag again; this call alone has to clear it.
            view->setTouched(false);
            EXPECT_FALSE(view->isFitSelectionScale());
        },
        false);
}

// Each drag starts from the selection the one before left, so the order matters. The scale stays
// 0.24, where a handle of 6 screen points covers 25 picture points; grabbing 5 points beside an
// edge therefore still catches it.
TEST_F(ImageEditor, DragsMakeMoveAndResizeTheSelection)
{
    CCImageEditorController editor;
    sizeContent(editor, QSize(600, 400));
    CCImageEditorView* view = editor.pictureView();
    const bool set = run(editor, picture(2000, 1000), [&] {
        // Right to left and top to bottom (y grows upward): negative size.
        drag(view, QPointF(1500, 800), QPointF(1000, 300));
        EXPECT_TRUE(view->isSelected());
        EXPECT_TRUE(view->isSelectionHFlipped());
        EXPECT_TRUE(view->isSelectionVFlipped());
        // The stored form runs from the press point to the end point and keeps the signs, 1000 -
        // 1500 = -500, while getSelection gives the same area with positive size.
        expectRect(view->storedSelection(), QRectF(1500, 800, -500, -500));
        expectRect(view->getSelection(), QRectF(1000, 300, 500, 500));

        // Its left edge (the stored right side) is grabbed and moved.
        drag(view, QPointF(1005, 550), QPointF(800, 560));
        expectRect(view->getSelection(), QRectF(795, 300, 705, 500));
        // Corners: upper right outside the corner takes right and top.
        drag(view, QPointF(1505, 805), QPointF(1600, 900));
        expectRect(view->getSelection(), QRectF(795, 300, 800, 595));

        // Moved past the picture's edge: outside while dragged, back inside
        // with the same size at the release.
        drag(view, QPointF(1200, 600), QPointF(1990, 990), false);
        // The pointer travels by (790, 390), which takes the right edge from 1595 to 2385 while
        // the button is still down.
        EXPECT_GT(view->storedSelection().right(), 2000);
        // The release brings the selection back inside: x becomes 2000 - 800 = 1200 and y becomes
        // 1000 - 595 = 405.
        send(view, QEvent::MouseButtonRelease, view->pictureToWidget().map(QPointF(1990, 990)));
        expectRect(view->storedSelection(), QRectF(1200, 405, 800, 595));

        // A click outside without dragging leaves no selection; so does a
        // drag that encloses no area.
        drag(view, QPointF(100, 100), QPointF(100, 100));
        EXPECT_FALSE(view->isSelected());
        // A drag straight up is 500 high but has no width, so it encloses nothing.
        drag(view, QPointF(100, 100), QPointF(100, 600));
        EXPECT_FALSE(view->isSelected());

        // Points outside the picture are clamped.
        drag(view, QPointF(300, 300), QPointF(-500, 5000));
        expectRect(view->getSelection(), QRectF(0, 300, 300, 700));
        // Closing with 1 accepts the selection, which makes startEditor answer true.
        editor.onCloseEditor(1);
    });
    EXPECT_TRUE(set);
    EXPECT_TRUE(editor.isSelected());
    expectRect(editor.getSelectedRect(), QRectF(0, 300, 300, 700));
    // The built-in editor gives back a selection but no new picture; an output picture comes from
    // the plug-in.
    EXPECT_EQ(editor.outputImage(), nullptr);
}

TEST_F(ImageEditor, SetAnswersYesCancelAndClosingNo)
{
    CCImageEditorController editor;
    const auto image = picture(400, 300);
    const struct {
        const char* name;
        std::function<void()> end;
        bool answer;
    } ends[] = {
        { "Set", [&] { editor.setButton()->click(); }, true },
        { "Cancel", [&] { editor.cancelButton()->click(); }, false },
        { "close", [&] { editor.close(); }, false },
    };
    // One editor serves the three runs in turn, which also shows that it can be started again
    // after each way of ending.
    for (const auto& end : ends) {
        EXPECT_EQ(run(editor, image, end.end, true, QRectF(10, 20, 30, 40)), end.answer) << end.name;
        EXPECT_FALSE(editor.isVisible()) << end.name;
        EXPECT_EQ(editor.pictureView()->picture(), nullptr) << "the view lets go of the picture";
    }
    // The kept selection is the one inside the picture, read before the
    // view let go of the picture: a selection handed in past the corner is
    // moved inside, size kept.
    EXPECT_TRUE(run(editor, image, [&] { editor.onCloseEditor(1); }, true, QRectF(350, 280, 100, 50)));
    // 350 + 100 is 50 past the width of 400 and 280 + 50 is 30 past the height of 300, so the
    // origin moves to (300, 250).
    EXPECT_TRUE(editor.isSelected());
    expectRect(editor.getSelectedRect(), QRectF(300, 250, 100, 50));
    // Without a selection handed in the run starts with none.
    EXPECT_TRUE(run(editor, image, [&] { editor.onCloseEditor(1); }));
    // The run before kept a selection in this same editor, so this also shows that it isn't
    // carried over.
    EXPECT_FALSE(editor.isSelected());
}

TEST_F(ImageEditor, TheWindowIsSharedAndKeepsItsFrameUnderItsName)
{
    CCImageEditorController* shared = CCImageEditorController::sharedImageEditor();
    EXPECT_EQ(CCImageEditorController::sharedImageEditor(), shared);
    // Drops a frame stored earlier, so that the one read below must come from this run.
    UserDefaults::removeObject(QStringLiteral("NSWindow Frame ImageEditor"));
    run(*shared, picture(100, 100), [&] { shared->resize(640, 520); });
    const QStringList frame
        = UserDefaults::stringForKey(QStringLiteral("NSWindow Frame ImageEditor")).split(' ', Qt::SkipEmptyParts);
    // Must stop the test on failure, because the entries for width and height are read by index
    // next.
    ASSERT_EQ(frame.size(), 8);
    EXPECT_EQ(frame[2], QStringLiteral("640"));
    EXPECT_EQ(frame[3], QStringLiteral("520"));
    // A new editor takes the stored frame.
    CCImageEditorController other;
    // The size is already there after construction, without starting the editor.
    EXPECT_EQ(other.size(), QSize(640, 520));
}

// Takes one grab without and one with a selection for each case, so what belongs to the picture
// and its frame can be told from what the selection adds.
TEST_F(ImageEditor, DrawsTheVeilOutlineAndFrameAtAnyZoom)
{
    const QColor background = QApplication::palette().window().color();
    // Picture size, selection, scale; the picture's and the selection's
    // place in the view follow.
    const struct {
        QSize size;
        QRectF selection;
        double scale;
        // The picture is centred in 600 × 400: 2000 × 0.24 = 480 leaves 60 on either side, and
        // 1000 × 0.24 = 240 leaves 80 above and below.
        QRect onView;
        // The selection scaled and shifted by the picture's place: 500 × 0.24 + 60 = 180 in the
        // first case, 50 × 2 + 100 = 200 in the second.
        QRect selected;
    } cases[] = {
        { QSize(2000, 1000), QRectF(500, 250, 1000, 500), 0.24, QRect(60, 80, 480, 240), QRect(180, 140, 240, 120) },
        { QSize(200, 100), QRectF(50, 25, 100, 50), 2.0, QRect(100, 100, 400, 200), QRect(200, 150, 200, 100) },
    };
    for (const auto& c : cases) {
        CCImageEditorController editor;
        sizeContent(editor, QSize(600, 400));
        CCImageEditorView* view = editor.pictureView();
        run(editor, picture(c.size.width(), c.size.height()), [&] {
            view->setScaleFactor(c.scale);
            expectRect(view->pictureToWidget().mapRect(QRectF(QPointF(), QSizeF(c.size))), QRectF(c.onView));
            const QImage plain = view->grab().toImage();
            view->setSelection(c.selection);
            const QImage selected = view->grab().toImage();
            // QRect's right() and bottom() name the last pixel inside, 60 + 480 - 1 = 539 for the
            // first case, so adding 1 gives the first pixel outside.
            const QRect p = c.onView, s = c.selected;
            // The frame: one black pixel just outside the picture, all round.
            for (const QPoint& at : { QPoint(p.left() - 1, p.center().y()), QPoint(p.right() + 1, p.center().y()),
                     QPoint(p.center().x(), p.top() - 1), QPoint(p.center().x(), p.bottom() + 1) }) {
                EXPECT_EQ(plain.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();
                EXPECT_EQ(selected.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();
            }
            // Background two pixels out and picture colour on the edge pixel together pin the
            // frame to a width of one pixel.
            EXPECT_EQ(plain.pixelColor(p.left() - 2, p.center().y()), background);
            EXPECT_EQ(plain.pixelColor(p.left(), p.center().y()), kGreen);
            // The veil: gray 0.3 at half over the picture outside the
            // selection, nothing inside it nor around the picture.
            const QColor veiled = selected.pixelColor(p.left() + 5, p.top() + 5);
            // Gray 0.3 is 76.5 of 255. Mixed half and half with the picture this gives 38 for red
            // and blue and (160 + 76.5) / 2, about 118, for green.
            EXPECT_NEAR(veiled.red(), 38, 2);
            EXPECT_NEAR(veiled.green(), 118, 2);
            EXPECT_NEAR(veiled.blue(), 38, 2);
            EXPECT_EQ(selected.pixelColor(s.center()), kGreen);
            EXPECT_EQ(selected.pixelColor(p.left() - 2, p.center().y()), background);
            // The outline: 1.5 pixels of white at 0.9 just inside the
            // selection: the edge pixel fully, the next half.
            const QColor edge = selected.pixelColor(s.left(), s.center().y());
            // White at 0.9 over the picture: 0.9 × 255 is about 230 for red, and the remaining
            // tenth of 160 lifts green to about 246.
            EXPECT_NEAR(edge.red(), 230, 3);
            EXPECT_NEAR(edge.green(), 246, 3);
            const QColor half = selected.pixelColor(s.left() + 1, s.center().y());
            // The outline covers half of this pixel, so its strength is 0.45 and red comes to
            // about 115. The wider tolerance allows for differences in antialiasing.
            EXPECT_NEAR(half.red(), 115, 8);
            EXPECT_EQ(selected.pixelColor(s.left() + 3, s.center().y()), kGreen);
            EXPECT_EQ(selected.pixelColor(s.center().x(), s.top()), edge);
        });
    }
}

TEST_F(ImageEditor, CursorsShowWhatADragWillDo)
{
    CCImageEditorController editor;
    sizeContent(editor, QSize(600, 400));
    CCImageEditorView* view = editor.pictureView();
    run(editor, picture(200, 100), [&] {
        view->setScaleFactor(2.0);
        EXPECT_EQ(view->cursorTypeAt(QPointF(100, 50)), cuBox) << "no selection";
        view->setSelection(QRectF(50, 25, 100, 50));
        // Handles are 6 screen points: 3 picture points at scale 2.
        const struct {
            // In picture points, with y growing upward. The selection spans 50 to 150 across and
            // 25 to 75 up, so (48, 76) is just outside the upper left corner and shares its
            // diagonal cursor with the lower right one at (151, 24).
            QPointF at;
            int type;
        } cases[] = {
            { QPointF(10, 10), cuBox }, { QPointF(100, 50), cuOpenHand }, { QPointF(51, 50), cuResizeH },
            { QPointF(149, 50), cuResizeH }, { QPointF(100, 74), cuResizeV }, { QPointF(100, 26), cuResizeV },
            { QPointF(48, 76), cuResizeD1 }, { QPointF(151, 24), cuResizeD1 }, { QPointF(151, 76), cuResizeD2 },
            { QPointF(48, 24), cuResizeD2 },
        };
        for (const auto& c : cases)
            EXPECT_EQ(view->cursorTypeAt(c.at), c.type) << c.at.x() << "," << c.at.y();
        // A move over the view shows that cursor.
        send(view, QEvent::MouseMove, view->pictureToWidget().map(QPointF(100, 50)));
        // Equal cache keys mean that both cursors share one pixmap, so this relies on
        // cursorFromType handing out the same pixmap for the same type.
        EXPECT_EQ(view->cursor().pixmap().cacheKey(), CAEnvironment::cursorFromType(cuOpenHand).pixmap().cacheKey());
    });
}

// ---- The image-filter plug-in ----

namespace {

// Gives a test its own plug-in folder and a factory that loads from it. The folder is a member, so
// it is deleted after TearDown has cleared the factory that refers to it.
class ImageEditorPlugIn : public ImageEditor {
public:
    // Installs the built plug-in as the plug-in folder's filter and the
    // factory that loads it from there.
    void install(const char* built)
    {
        // A failed ASSERT leaves just this function and the calling test goes on, which is why the
        // tests check the plug-in for null before using it.
        ASSERT_TRUE(mFolder.isValid());
        // QFile::copy doesn't overwrite, so a second install into the same folder needs the first
        // bundle removed.
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(built), QDir(mFolder.path()).filePath("CoreImageFilter.bundle")));
        const QString folder = mFolder.path();
        CAEnvironment::setCIFPlugInFactory([folder] { return CAEnvironment::createCIFPlugInInstance(folder); });
    }
    void TearDown() override
    {
        // The stored path outlives the fixture, so it is removed here even when a test stops
        // early.
        UserDefaults::removeObject(QStringLiteral("CIFPlugInPath"));
        ImageEditor::TearDown();
    }

protected:
    QTemporaryDir mFolder;
};

} // namespace

// The plug-in is steered and observed through its Qt properties: selected, selection, output and
// answer set what it returns, and the others record what the editor passed to it.
TEST_F(ImageEditorPlugIn, ThePlugInsDialogTakesTheWindowsPlace)
{
    install(TL_IMAGE_FILTER_FULL);
    // The editor uses this same shared instance, so properties set here take effect in its run.
    QObject* plugIn = CAEnvironment::sharedCIFInstance();
    ASSERT_NE(plugIn, nullptr);
    plugIn->setProperty("selected", true);
    plugIn->setProperty("selection", QRectF(1, 2, 3, 4));
    plugIn->setProperty("output", QSize(80, 40));
    CCImageEditorController editor;
    // Called without the run helper, because the plug-in answers by itself and no window has to be
    // closed.
    EXPECT_TRUE(editor.startEditor(picture(40, 20), true, QRectF(5, 6, 7, 8), QSizeF(120, 60)));
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(plugIn->property("calls").toStringList(), QStringList { "CIFShowDialog+size" });
    EXPECT_EQ(plugIn->property("sourceSize").toSizeF(), QSizeF(120, 60));
    EXPECT_EQ(plugIn->property("imageSize").toSize(), QSize(40, 20));
    EXPECT_TRUE(plugIn->property("useSelection").toBool());
    EXPECT_EQ(plugIn->property("rect").toRectF(), QRectF(5, 6, 7, 8));
    EXPECT_TRUE(editor.isSelected());
    // The selection is the plug-in's, not the (5, 6, 7, 8) handed in.
    EXPECT_EQ(editor.getSelectedRect(), QRectF(1, 2, 3, 4));
    ASSERT_NE(editor.outputImage(), nullptr);
    EXPECT_EQ(editor.outputImage()->size(), QSizeF(80, 40));

    plugIn->setProperty("answer", false);
    // An invalid QVariant removes a dynamic property, so the plug-in has no picture to give back.
    // The null output below also shows that the earlier run's picture is forgotten.
    plugIn->setProperty("output", QVariant());
    EXPECT_FALSE(editor.startEditor(picture(40, 20), false, {}, QSizeF(120, 60)));
    EXPECT_EQ(editor.outputImage(), nullptr);
}

TEST_F(ImageEditorPlugIn, APlugInWithoutTheSizedDialogIsNotGivenTheFrameSize)
{
    install(TL_IMAGE_FILTER_SHORT);
    QObject* plugIn = CAEnvironment::sharedCIFInstance();
    ASSERT_NE(plugIn, nullptr);
    CCImageEditorController editor;
    EXPECT_TRUE(editor.startEditor(picture(40, 20), false, {}, QSizeF(120, 60)));
    EXPECT_EQ(plugIn->property("calls").toStringList(), QStringList { "CIFShowDialog" });
    // An invalid property was never set, so the frame size didn't reach the plug-in.
    EXPECT_FALSE(plugIn->property("sourceSize").isValid());
}

// Each case prepares a plug-in that must be refused, then checks that the reason is logged and the
// editor's own window opens instead.
TEST_F(ImageEditorPlugIn, AnUnusablePlugInLeavesTheBuiltInEditor)
{
    const struct {
        const char* name;
        std::function<void(ImageEditorPlugIn*)> prepare;
        const char* logged;
    } cases[] = {
        { "foreign interface", [](ImageEditorPlugIn* t) { t->install(TL_IMAGE_FILTER_FOREIGN); },
            "does not offer the interface" },
        { "outside the folder",
            [](ImageEditorPlugIn* t) {
                // A good copy lies in the folder, but the stored path names the built file
                // elsewhere, so the refusal comes from the location alone.
                t->install(TL_IMAGE_FILTER_FULL);
                UserDefaults::setObject(QStringLiteral("CIFPlugInPath"), QStringLiteral(TL_IMAGE_FILTER_FULL));
            },
            "lies outside the plug-in folder" },
    };
    for (const auto& c : cases) {
        c.prepare(this);
        // Set up before the editor exists, so that a message logged while the plug-in is being
        // refused is caught.
        TestSupport::LogCapture log;
        CCImageEditorController editor;
        bool shown = false;
        EXPECT_TRUE(run(editor, picture(40, 20), [&] {
            // Has to be read during the run, since the window is hidden again once it ends.
            shown = editor.isVisible();
            editor.onCloseEditor(1);
        }));
        EXPECT_TRUE(shown) << c.name;
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.logged))) << c.name << log.lines().join('\n').toStdString();
        EXPECT_EQ(editor.outputImage(), nullptr) << c.name;
        // Undoes the case for the next one: a stored path would redirect it, and a leftover bundle
        // would make its copy fail.
        UserDefaults::removeObject(QStringLiteral("CIFPlugInPath"));
        QFile::remove(QDir(mFolder.path()).filePath("CoreImageFilter.bundle"));
    }
}
