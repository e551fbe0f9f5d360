// The Geometry and Alignment panes over a real document in its canvas:
// values read from the selection, the units and angles shown, what a typed
// value sends to the canvas, and which controls are enabled.
#include "../DocViewTestSupport.h"

#include "canvas/CCDAlignmentSubView.h"
#include "canvas/CCDGeometrySubView.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "kernel/foundation/CAEnvironment.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {

// Runs the two panes on boxes placed in a document and compares the numbers shown with the points
// and radians kept by the shapes. A test adds boxes to the selection, calls updateWithView, then
// reads the pane's fields or types into them and looks at the shape or the canvas. Measurement
// units and the aspect lock live in one shared environment object, so a test that changes them has
// to put them back. The panes are updated by hand after a change of selection or units.
class GeometryPaneTest : public DocViewTest {
protected:
    // Saves the units before changing them, then fixes the locale and points so that expected
    // texts such as "10.0 pt" do not depend on the machine's settings.
    void SetUp() override
    {
        savedUnits = CAEnvironment::sharedEnvironment().measurementUnits();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        CAEnvironment::sharedEnvironment().setMeasurementUnits(muPoints);
        bind();
    }
    void TearDown() override { CAEnvironment::sharedEnvironment().setMeasurementUnits(savedUnits); }

    // Adds the new box to the selection without clearing it, so two calls leave two boxes
    // selected. The tests with several objects rely on this.
    CFTFilledBasicShape* selected(double x, double y, double w, double h)
    {
        CFTFilledBasicShape* shape = box(x, y, w, h);
        view().select(shape);
        return shape;
    }
    // Types the text into the field and presses Return.
    static void type(CCNumberField* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    CCDGeometrySubView pane;
    cardUnits savedUnits = muPoints;
};

// Shows how each value is merged over the selection on its own. Both boxes have x 10 and width 20,
// so those are shown; y (10 and 50) and height (20 and 30) differ. A differing value empties the
// field but leaves it enabled, while its stepper is off, having no single value to start from.
TEST_F(GeometryPaneTest, SameXDifferentYShowsXWithItsStepperAndLeavesYEmpty)
{
    selected(10, 10, 20, 20);
    selected(10, 50, 20, 30);
    pane.updateWithView(canvas);
    EXPECT_EQ(pane.positionXTextField()->text(), "10.0 pt");
    EXPECT_TRUE(pane.positionXTextField()->isEnabled());
    EXPECT_TRUE(pane.positionXStepper()->isEnabled());
    EXPECT_EQ(pane.positionYTextField()->text(), "");
    EXPECT_TRUE(pane.positionYTextField()->isEnabled());
    EXPECT_FALSE(pane.positionYStepper()->isEnabled());
    EXPECT_EQ(pane.sizeWidthTextField()->text(), "20.0 pt");
    EXPECT_FALSE(pane.sizeHeightStepper()->isEnabled());
    EXPECT_TRUE(pane.fixAspectRatioCheckBox()->isEnabled());
}

// The shape keeps points throughout; the unit affects only what is shown and how typed numbers are
// read. 72 pt is one inch, so it shows as 25.4 mm, and 77 pt is 77 / 72 × 25.4 = 27.16, shown as
// 27.2 mm.
TEST_F(GeometryPaneTest, LengthsInTheUserUnitAndStepsOfFivePoints)
{
    CFTFilledBasicShape* shape = selected(72, 10, 20, 20);
    CAEnvironment::sharedEnvironment().setMeasurementUnits(muMillimeters);
    pane.updateWithView(canvas);
    EXPECT_EQ(pane.positionXTextField()->text(), "25.4 mm");
    // The stepper moves 5 points, shown as 1.8 mm more.
    QTest::mouseClick(pane.positionXStepper()->upButton(), Qt::LeftButton);
    EXPECT_NEAR(shape->GetOriginX(), 77.0, 1e-4);
    EXPECT_EQ(pane.positionXTextField()->text(), "27.2 mm");
    // 10 typed in millimetres.
    type(pane.positionXTextField(), "10");
    // 10 mm is 10 / 25.4 × 72 = 28.3465 pt.
    EXPECT_NEAR(shape->GetOriginX(), 28.3465, 1e-3);
    EXPECT_TRUE(undo().canUndo());
    // A refused width stays in the field and changes nothing.
    type(pane.sizeWidthTextField(), "-3");
    EXPECT_DOUBLE_EQ(shape->GetSizeX(), 20.0);
    EXPECT_EQ(pane.sizeWidthTextField()->text(), "-3");
    // The units switch redraws the same points.
    CAEnvironment::sharedEnvironment().setMeasurementUnits(muInches);
    // This update also replaces the refused "-3" with the real width: 20 / 72 is shown as 0.278
    // in, with three decimals where millimetres and points have one.
    pane.updateWithView(canvas);
    EXPECT_EQ(pane.sizeWidthTextField()->text(), QLocale().toString(20.0 / 72.0, 'f', 3) + " in");
}

// Angles above 180° are stored as negative ones: 270 becomes -90°, that is -π/2. On the way back a
// full turn is added, so field and slider again show 270.
TEST_F(GeometryPaneTest, RotationTypedInDegreesReachesTheCanvasInRadians)
{
    CFTFilledBasicShape* shape = selected(20, 20, 30, 30);
    pane.updateWithView(canvas);
    type(pane.rotateTextField(), "270");
    EXPECT_NEAR(shape->GetAngle(), -M_PI / 2, 1e-9);
    EXPECT_EQ(pane.rotateTextField()->text(), QString("270.0") + QChar(0x00B0));
    EXPECT_EQ(pane.rotateSlider()->value(), 270);
    EXPECT_TRUE(pane.rotateStepper()->isEnabled());
}

// The pane shows the canvas's polar angle plus 90°, so straight up from the centre reads 0 and
// straight right reads 90.
TEST_F(GeometryPaneTest, PolarAngleOnADiscIsShownTurnedByNinetyDegrees)
{
    // A box right of the centre (60, 60): canvas polar angle 0.
    selected(90, 55, 10, 10);
    pane.updateWithView(canvas);
    const QString degree(QChar(0x00B0));
    EXPECT_DOUBLE_EQ(canvas->angleOfComponentsCenterFromDocumentsCenter(
                         canvas->respondingComponentsForSituation(0)),
        0.0);
    EXPECT_EQ(pane.circularAngleTextField()->text(), "90.0" + degree);
    EXPECT_TRUE(pane.circularAngleTextField()->isEnabled());
    // The box's centre is at (95, 60), 35 points from the document's centre at (60, 60).
    EXPECT_EQ(pane.circularOffsetTextField()->text(), "35.0 pt");
    // The offset slider ends at half the element's width.
    EXPECT_EQ(pane.circularOffsetSlider()->maximum(), 60);
    // Typing 0 sends −π/2: the box goes above the centre.
    type(pane.circularAngleTextField(), "0");
    EXPECT_NEAR(canvas->angleOfComponentsCenterFromDocumentsCenter(canvas->respondingComponentsForSituation(0)),
        -M_PI / 2, 1e-6);
    EXPECT_EQ(pane.circularAngleTextField()->text(), "0.0" + degree);
}

// An inner diameter of 0 makes the element count as rectangular. The box is the one used on the
// disc above, so the element's shape is what turns the circular controls off; rotation does not
// depend on it and stays enabled.
TEST_F(GeometryPaneTest, RectangularElementLeavesTheCircularControlsEmptyAndDisabled)
{
    element()->setInnerDiameter(0);
    selected(90, 55, 10, 10);
    pane.updateWithView(canvas);
    for (CCNumberField* field : { pane.circularAngleTextField(), pane.circularOffsetTextField() }) {
        EXPECT_EQ(field->text(), "");
        EXPECT_FALSE(field->isEnabled());
    }
    EXPECT_FALSE(pane.circularAngleSlider()->isEnabled());
    EXPECT_FALSE(pane.circularOffsetStepper()->isEnabled());
    EXPECT_TRUE(pane.rotateTextField()->isEnabled());
}

// The lock is read from and written to the shared environment, not the shape, so the click leaves
// the undo stack empty.
TEST_F(GeometryPaneTest, AspectLockIsTheEnvironmentsFlag)
{
    CAEnvironment& environment = CAEnvironment::sharedEnvironment();
    const bool saved = environment.fixAspectRatio();
    selected(10, 10, 20, 20);
    environment.setFixAspectRatio(true);
    pane.updateWithView(canvas);
    EXPECT_TRUE(pane.fixAspectRatioCheckBox()->isChecked());
    // On the box itself.
    QCheckBox* lock = pane.fixAspectRatioCheckBox();
    // Without a position mouseClick aims at the middle of the widget, which can lie outside the
    // part of a wide check box that reacts to clicks.
    QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(8, lock->height() / 2));
    EXPECT_FALSE(environment.fixAspectRatio());
    // Nothing of the lock goes into the document.
    EXPECT_FALSE(undo().canUndo());
    // TearDown restores the units but not this flag. The checks above are EXPECTs, which do not
    // end the test, so a failed one still lets this line run; an ASSERT would skip it.
    environment.setFixAspectRatio(saved);
}

TEST_F(GeometryPaneTest, NothingSelectedOrNoCanvasDisablesEverything)
{
    // The cast gives both list elements the same pointer type, without which the loop's type could
    // not be deduced. The first pass has a canvas with no selection, the second has no canvas.
    for (CCDDocView* shown : { canvas, static_cast<CCDDocView*>(nullptr) }) {
        pane.updateWithView(shown);
        for (CCNumberField* field : { pane.positionXTextField(), pane.positionYTextField(), pane.sizeWidthTextField(),
                 pane.sizeHeightTextField(), pane.rotateTextField(), pane.circularAngleTextField(),
                 pane.circularOffsetTextField() }) {
            EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
            EXPECT_EQ(field->text(), "");
        }
        EXPECT_FALSE(pane.positionXStepper()->isEnabled());
        EXPECT_FALSE(pane.rotateSlider()->isEnabled());
        EXPECT_FALSE(pane.flipXButton()->isEnabled());
        EXPECT_FALSE(pane.fixAspectRatioCheckBox()->isEnabled());
        EXPECT_FALSE(pane.smartShapeCurveSlider()->isEnabled());
    }
}

// Counts enabled buttons as the selection grows: 0 for none, 2 for one object, 10 for two and 14
// for three. Moving to the centre works with a single object, circular spacing needs two, and
// distributing needs a third between the outer ones.
TEST_F(GeometryPaneTest, AlignmentButtonsFollowTheNumberOfSelectedObjects)
{
    CCDAlignmentSubView alignment;
    // Counts afresh at each call, from 0 up to ButtonCount, so it has to be called after the
    // pane's update.
    auto enabled = [&] {
        int count = 0;
        for (int i = 0; i < CCDAlignmentSubView::ButtonCount; ++i)
            count += alignment.button(CCDAlignmentSubView::Button(i))->isEnabled();
        return count;
    };
    alignment.updateWithView(canvas);
    EXPECT_EQ(enabled(), 0);
    selected(10, 10, 10, 10);
    alignment.updateWithView(canvas);
    EXPECT_EQ(enabled(), 2);
    EXPECT_TRUE(alignment.button(CCDAlignmentSubView::MoveToCenterVertical)->isEnabled());
    selected(40, 30, 10, 10);
    alignment.updateWithView(canvas);
    EXPECT_EQ(enabled(), 10);
    EXPECT_TRUE(alignment.button(CCDAlignmentSubView::CircleSpacing)->isEnabled());
    EXPECT_FALSE(alignment.button(CCDAlignmentSubView::DistributeCentersVertically)->isEnabled());
    CFTFilledBasicShape* third = selected(80, 60, 10, 10);
    alignment.updateWithView(canvas);
    EXPECT_EQ(enabled(), 14);
    // A button sends its command: left edges align at 10.
    QTest::mouseClick(alignment.button(CCDAlignmentSubView::AlignLeft), Qt::LeftButton);
    // The third box started at x 80; the leftmost of the three, at 10, sets the edge.
    EXPECT_DOUBLE_EQ(third->GetOriginX(), 10.0);
    alignment.updateWithView(nullptr);
    EXPECT_EQ(enabled(), 0);
}

} // namespace
