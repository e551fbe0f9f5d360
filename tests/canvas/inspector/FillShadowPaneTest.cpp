// The Fill & Shadow pane over a real canvas in its window: what it shows of
// the styled selection and what its controls send.
#include "canvas/CCColorWell.h"
#include "canvas/CCDGraphicSubView.h"
#include "canvas/CCMaskImageView.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "canvas/ContentTestSupport.h"
#include "canvas/FillShadowValues.h"
#include "kernel/foundation/PictureNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives the pane's real widgets against shapes on a canvas and checks both directions of the
// traffic. Shapes are changed through their own setters, select() then sets the selection and
// calls updateWithView, and the tests read the widgets; the other way, a click, a typed value or a
// moved slider goes through the pane into the shape, whose getters are checked. A shape changed
// directly does not reach the widgets until the next update, so such a change is followed by
// select(). Widgets are looked up by object name, and tabs by their "identifier" property.
class FillShadowPaneTest : public ContentTest {
protected:
    FillShadowPaneTest()
    {
        bind();
        pane.show();
    }

    // Finds a child by both type and object name, so a renamed or retyped widget fails here with
    // its name in the message. It uses EXPECT because ASSERT cannot be used in a function that
    // returns a value; after a failed lookup the null pointer still goes back to the caller, and
    // most callers use it at once.
    template <typename W>
    W* control(const char* name) const
    {
        W* widget = pane.findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    CCNumberField* field(const char* name) const { return control<CCNumberField>(name); }
    CCStepper* stepper(const char* name) const { return control<CCStepper>(name); }
    QSlider* slider(const char* name) const { return control<QSlider>(name); }
    QComboBox* popUp(const char* name) const { return control<QComboBox>(name); }
    CCColorWell* well(const char* name) const { return control<CCColorWell>(name); }

    // Selects the components and rebuilds the pane as the panel does.
    void select(std::initializer_list<CFTComponent*> components)
    {
        view().deselectAll();
        for (CFTComponent* c : components)
            view().select(c);
        pane.updateWithView(canvas);
    }
    // Types into a field and presses Return, as the user does.
    void type(const char* name, const QString& text)
    {
        CCNumberField* f = field(name);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Return);
    }
    // Makes a red-to-yellow gradient box of the given kind. Repeated calls put the boxes at the
    // same place, which does no harm because the tests select by pointer and not by position.
    CFTFilledBasicShape* gradientBox(int kind)
    {
        CFTFilledBasicShape* shape = box(60, 10, 30, 30);
        shape->SetFillingType(fillType(kind));
        const CDDColor a(QColor(Qt::red)), b(QColor(Qt::yellow));
        shape->SetFirstGradientFillColor(&a);
        shape->SetSecondGradientFillColor(&b);
        return shape;
    }
    // Reports the tab by its identifier, so the expectations do not depend on tab order. In these
    // tests "0" is the colour tab, "1" the picture tab and "100" the gradient tab.
    QString tabShown() const
    {
        auto* tabs = control<QTabWidget>("_fillStyleTabView");
        return tabs->currentWidget()->property("identifier").toString();
    }
    // Switches the tab the way a user would between two updates. An identifier that no page
    // carries leaves the current tab as it is.
    void showTab(int identifier)
    {
        auto* tabs = control<QTabWidget>("_fillStyleTabView");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->property("identifier").toInt() == identifier)
                tabs->setCurrentIndex(i);
    }

    CCDGraphicSubView pane;
};

// Selects a red box first so that the pane holds real values; the empty selection then has to
// clear them, not just leave a fresh pane untouched.
TEST_F(FillShadowPaneTest, NothingSelectedDisablesEveryControlWithEmptyFieldsAndWhiteWells)
{
    CFTFilledBasicShape* shape = box(10, 10, 30, 30, Qt::red);
    select({ shape });
    select({});
    for (QWidget* w : pane.findChildren<QWidget*>()) {
        // This local bool hides the fixture's control() inside the loop. Labels and plain
        // containers fall outside the list, so they may stay enabled.
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)
            || qobject_cast<QSlider*>(w) || qobject_cast<CCNumberField*>(w) || qobject_cast<CCStepper*>(w)
            || dynamic_cast<CCMaskImageView*>(w);
        // The tab bar's own buttons and the steppers' arrows follow their
        // owners.
        if (control && !qobject_cast<QTabBar*>(w->parentWidget()) && !qobject_cast<CCStepper*>(w->parentWidget()))
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    for (CCNumberField* f : pane.findChildren<CCNumberField*>())
        EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
    for (CCColorWell* w : pane.findChildren<CCColorWell*>())
        EXPECT_EQ(w->color(), QColor(Qt::white)) << w->objectName().toStdString();

    // A null canvas must give the same result as an empty selection; one check box and one field
    // stand for the rest.
    pane.updateWithView(nullptr);
    EXPECT_FALSE(control<QCheckBox>("_fillCheckBox")->isEnabled());
    EXPECT_TRUE(field("_lineWidthTextField")->text().isEmpty());
}

// When the selected shapes differ in fill kind, the pop-up shows no entry, but the controls of
// both kinds stay usable. The tab depends on what was shown before: it is kept while it suits at
// least one selected shape, and replaced otherwise.
TEST_F(FillShadowPaneTest, AColourAndAGradientFillSelectNoKindAndEnableBothControlSets)
{
    CFTFilledBasicShape* colour = box(10, 10, 30, 30, Qt::red);
    CFTFilledBasicShape* gradient = gradientBox(fiLinearGradient);

    select({ colour });
    EXPECT_EQ(popUp("_fillStylePopup")->currentData().toInt(), int(fiSolid));
    EXPECT_EQ(well("_fillColorWell")->color(), QColor(Qt::red));
    EXPECT_TRUE(field("_fillOpacityTextField")->isEnabled());
    EXPECT_FALSE(well("_gradientFillFirstColorWell")->isEnabled());
    EXPECT_EQ(tabShown(), "0");

    // The colour tab belongs to the selection: it stays.
    select({ colour, gradient });
    // Index -1 is how a combo box shows no current item, so the pop-up claims neither solid nor
    // gradient for the mixed selection.
    EXPECT_EQ(popUp("_fillStylePopup")->currentIndex(), -1);
    EXPECT_TRUE(field("_fillOpacityTextField")->isEnabled());
    EXPECT_TRUE(well("_fillColorWell")->isEnabled());
    EXPECT_TRUE(well("_gradientFillFirstColorWell")->isEnabled());
    EXPECT_TRUE(field("_gradientAngle")->isEnabled());
    EXPECT_EQ(tabShown(), "0");
    // The gradient tab suits the second shape, so choosing it by hand has to survive the next
    // update, just as the colour tab did.
    showTab(100);
    select({ colour, gradient });
    EXPECT_EQ(tabShown(), "100");
    // The picture tab belongs to neither: the pane shows one that does.
    showTab(1);
    select({ colour, gradient });
    EXPECT_NE(tabShown(), "1");

    // Every kind a basic shape supports is offered; a picture supports
    // only the gradients.
    auto* model = qobject_cast<QStandardItemModel*>(popUp("_fillStylePopup")->model());
    // The enabled state of single entries is read from the items of a QStandardItemModel, so
    // another model type must stop the test before the loop uses the pointer.
    ASSERT_TRUE(model);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(model->item(i)->isEnabled()) << i;
}

// Goes from a solid red box to a radial gradient through the pop-up alone. The test makes no
// further update call, so the new tab, the visible sub-view and the enabled fields must follow
// from the action itself.
TEST_F(FillShadowPaneTest, ChoosingAFillKindInThePopUpChangesTheShapeAndTheTab)
{
    CFTFilledBasicShape* shape = box(10, 10, 30, 30, Qt::red);
    select({ shape });
    QComboBox* kinds = popUp("_fillStylePopup");
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // test therefore sets the index first and then emits the signal itself, so the pane sees the
    // new entry as current.
    kinds->setCurrentIndex(kinds->findData(int(fiRadialGradient)));
    emit kinds->activated(kinds->currentIndex());
    EXPECT_EQ(shape->GetFillingType(), fiRadialGradient);
    EXPECT_EQ(tabShown(), "100");
    // isHidden reads the widget's own flag, so the result does not depend on whether the
    // surrounding tab page is on screen.
    EXPECT_FALSE(control<QWidget>("_gradientRadialSpecificView")->isHidden());
    EXPECT_TRUE(control<QWidget>("_gradientLinerSpecificView")->isHidden());
    EXPECT_TRUE(field("_gradientRadiusTextField")->isEnabled());
    // The colour width, or blend, belongs to linear gradients and the radius to radial ones, so
    // one field is off while the other is on.
    EXPECT_FALSE(field("_gradientColorWidthTextField")->isEnabled());
    // No radius was set on the shape, so this is the value it has when it becomes radial.
    EXPECT_EQ(field("_gradientRadiusTextField")->text(), "50%");
    EXPECT_TRUE(undo().canUndo());
}

// The same mixed selection gives two different results here, depending on what was selected before
// it. With no single kind to show, the update leaves the specific view alone: radial stays after a
// radial shape, linear after a linear one. The order of the select() calls is therefore the point
// of the test.
TEST_F(FillShadowPaneTest, MixedGradientKindsKeepTheViewShown)
{
    CFTFilledBasicShape* linear = gradientBox(fiLinearGradient);
    CFTFilledBasicShape* radial = gradientBox(fiRadialGradient);
    auto* radialView = control<QWidget>("_gradientRadialSpecificView");
    select({ radial });
    EXPECT_FALSE(radialView->isHidden());
    select({ linear, radial });
    EXPECT_FALSE(radialView->isHidden());
    select({ linear });
    EXPECT_TRUE(radialView->isHidden());
    select({ linear, radial });
    EXPECT_TRUE(radialView->isHidden());
    // Both kinds: blend and radius both enabled, the angle single.
    EXPECT_TRUE(field("_gradientColorWidthTextField")->isEnabled());
    EXPECT_TRUE(field("_gradientRadiusTextField")->isEnabled());
}

// Each slider position doubles the width of the one before: position p stands for 2^(p-3) points,
// so 1 gives 0.25, 3 gives 1 and 4 gives 2.
TEST_F(FillShadowPaneTest, WidthSliderPositionsSendQuarterPointPowersAndAWidthOfThreeSitsAtFive)
{
    CFTFilledBasicShape* shape = box(10, 10, 30, 30);
    shape->SetStroked(true);
    select({ shape });
    QSlider* width = slider("_lineWidthSlider");
    const double widths[] = { 0.25, 0.5, 1.0, 2.0 };
    // Each pass moves the slider to a different position from the last, since QSlider emits
    // valueChanged only when the value changes. Counting down also leaves 0.25 pt as the final
    // width, which the check after the loop expects.
    for (int position = 4; position >= 1; --position) {
        width->setValue(position);
        EXPECT_FLOAT_EQ(shape->GetStrokeWidth(), float(widths[position - 1])) << position;
        // Sending the width must not move the slider away from the position just chosen.
        EXPECT_EQ(width->value(), position);
    }
    EXPECT_EQ(field("_lineWidthTextField")->text(), "0.25 pt");

    // A width between two positions goes to the nearest one: log2(3) + 3 is about 4.58, so the
    // slider sits at 5. The field still reads 3.00 pt, which shows that placing the slider does
    // not write a rounded width back.
    shape->SetLineWidth(3.0);
    select({ shape });
    EXPECT_EQ(width->value(), 5);
    EXPECT_EQ(field("_lineWidthTextField")->text(), "3.00 pt");
}

// Checks both sides of each limit. A refused entry has to leave the shape's value alone and set
// the field's lastError.
TEST_F(FillShadowPaneTest, WidthZeroIsRefusedAndBlendTakesMinusToPlusHundred)
{
    CFTFilledBasicShape* shape = gradientBox(fiLinearGradient);
    shape->SetStroked(true);
    shape->SetLineWidth(2.0);
    select({ shape });
    type("_lineWidthTextField", "0");
    EXPECT_FLOAT_EQ(shape->GetStrokeWidth(), 2.0f);
    EXPECT_FALSE(field("_lineWidthTextField")->lastError().isEmpty());
    // The limit is on zero itself, not on small widths: a hundredth of a point is accepted and
    // stored unrounded.
    type("_lineWidthTextField", "0.01");
    EXPECT_FLOAT_EQ(shape->GetStrokeWidth(), 0.01f);

    // The shape stores the blend as a percentage, -100 to 100, and not as a fraction as it does
    // opacity. The order matters: the loop ends at 100, the value that the refused 101 below must
    // leave in place.
    for (const char* blend : { "-100", "100" }) {
        type("_gradientColorWidthTextField", QString::fromLatin1(blend));
        EXPECT_DOUBLE_EQ(shape->GetGradientWidth(), QString::fromLatin1(blend).toDouble());
    }
    EXPECT_EQ(field("_gradientColorWidthTextField")->text(), "100%");
    type("_gradientColorWidthTextField", "101");
    EXPECT_DOUBLE_EQ(shape->GetGradientWidth(), 100.0);
    EXPECT_FALSE(field("_gradientColorWidthTextField")->lastError().isEmpty());
}

// The two angles are stored differently. The shadow angle is in radians and shown as 90° minus the
// stored angle, brought into a full turn: π gives 90 - 180 = -90, shown as 270.0°. The gradient
// angle is a fraction of a turn: 0.25 × 360 = 90°, and 45° typed is stored as 0.125.
TEST_F(FillShadowPaneTest, ShadowAnglesCountFromTheRightAndGradientAnglesInTurns)
{
    CFTFilledBasicShape* shape = gradientBox(fiLinearGradient);
    shape->SetHasShadow(true);
    struct Shown {
        double stored;
        const char* text;
    };
    for (const Shown s : { Shown { 0.0, "90.0°" }, Shown { M_PI / 2, "0.0°" }, Shown { M_PI, "270.0°" } }) {
        shape->SetShadowOffsetAngle(s.stored);
        select({ shape });
        EXPECT_EQ(field("_angle")->text(), QString::fromUtf8(s.text)) << s.stored;
    }
    type("_angle", "90");
    // The shadow angle is converted to radians on the way in, so it is compared with a tolerance;
    // the gradient angle below is exact because 45 / 360 is a binary fraction.
    EXPECT_NEAR(shape->GetShadowOffsetAngle(), 0.0, 1e-12);
    EXPECT_EQ(field("_angle")->text(), QString::fromUtf8("90.0°"));

    shape->SetGradientAngle(0.25);
    select({ shape });
    EXPECT_EQ(field("_gradientAngle")->text(), QString::fromUtf8("90.0°"));
    EXPECT_EQ(slider("_gradientAngleSlider")->value(), 90);
    type("_gradientAngle", "45");
    EXPECT_DOUBLE_EQ(shape->GetGradientAngle(), 0.125);
}

// Field, slider and stepper show one opacity, stored as a fraction from which the slider takes
// whole percents. After a change through one of them the others are checked without another
// update, so the pane has to bring them into line itself.
TEST_F(FillShadowPaneTest, StepperAndSliderOfOneValueSendThroughTheSameAction)
{
    CFTFilledBasicShape* shape = box(10, 10, 30, 30);
    shape->SetOpacity(0.5f);
    select({ shape });
    EXPECT_EQ(field("_fillOpacityTextField")->text(), "50%");
    EXPECT_EQ(slider("_fillOpacitySlider")->value(), 50);
    EXPECT_TRUE(stepper("_fillOpacityStepper")->isEnabled());
    // One step is one percent: 0.50 becomes 0.51. The tolerance covers the opacity being held as a
    // float.
    stepper("_fillOpacityStepper")->stepUp();
    EXPECT_NEAR(shape->GetOpacity(), 0.51, 1e-4);
    EXPECT_EQ(field("_fillOpacityTextField")->text(), "51%");
    slider("_fillOpacitySlider")->setValue(20);
    EXPECT_NEAR(shape->GetOpacity(), 0.2, 1e-4);
    EXPECT_EQ(field("_fillOpacityTextField")->text(), "20%");

    // Two opacities: the field empties, the stepper stops.
    CFTFilledBasicShape* other = box(50, 10, 30, 30);
    other->SetOpacity(0.8f);
    // Opacities of 0.5 and 0.8 give no common value to show and none for the stepper to start
    // from. The field stays enabled even so.
    select({ shape, other });
    EXPECT_TRUE(field("_fillOpacityTextField")->text().isEmpty());
    EXPECT_TRUE(field("_fillOpacityTextField")->isEnabled());
    EXPECT_FALSE(stepper("_fillOpacityStepper")->isEnabled());
}

// Tiling and scaling are separate properties of the shape, yet the pop-up covers only scaling.
// While the picture is tiled it shows no entry, although the filling style is still stretch;
// choosing fit has to set the style and also end the tiling.
TEST_F(FillShadowPaneTest, ATiledPictureShowsNoScaleItemAndChoosingFitScalesIt)
{
    CFTFilledBasicShape* shape = box(10, 10, 30, 30);
    shape->SetFillingType(fiPicture);
    const auto image = bitmap();
    shape->SetFillingPicture(image.get(), CDDString(QStringLiteral("p.png")));
    shape->SetFillingStyle(fmStretch);
    select({ shape });
    QComboBox* scale = popUp("_scaleStyle");
    EXPECT_EQ(scale->currentData().toInt(), int(fmStretch));
    // The image is kept in a local so that this compares the preview with the very picture given
    // to the shape.
    EXPECT_EQ(control<CCDImageView>("_imageContainer")->maskImage(), image);
    EXPECT_EQ(tabShown(), "1");

    shape->SetDataPlacing(pmTiled);
    select({ shape });
    EXPECT_EQ(scale->currentIndex(), -1);
    scale->setCurrentIndex(scale->findData(int(fmFit)));
    emit scale->activated(scale->currentIndex());
    EXPECT_EQ(shape->GetFillingStyle(), fmFit);
    EXPECT_NE(shape->GetDataPlacing(), pmTiled);
}

// The prompter's openAnswer takes the place of a file the user would pick, so it has to be set
// before the click. A good file changes both the fill and the pane's last path; an unreadable one
// changes neither.
TEST_F(FillShadowPaneTest, BrowseFillsWithTheFileNamedByItsPath)
{
    CFTFilledBasicShape* shape = box(10, 10, 30, 30);
    shape->SetFillingType(fiPicture);
    select({ shape });
    const QString path = pictureFile(QStringLiteral("fill.png"));
    prompter.openAnswer = QStringList { path };
    control<QPushButton>("_browseButton")->click();
    // static_cast does not check the type; the assertion after it only rules out a shape that has
    // no picture.
    auto* picture = static_cast<PictureImage*>(shape->GetFillingPicture());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name(), PictureNames::filePrefix + path);
    EXPECT_EQ(pane.lastPath(), path);

    // A file that does not read leaves the fill alone.
    prompter.openAnswer = QStringList { dir.filePath(QStringLiteral("none.png")) };
    control<QPushButton>("_browseButton")->click();
    // Compares pointers: the earlier picture object must still be in place, not an equal one
    // loaded again.
    EXPECT_EQ(shape->GetFillingPicture(), picture);
    EXPECT_EQ(pane.lastPath(), path);
}

// An entry's index and its data are the same number, and its look comes from the icon alone, as
// the text is empty. That is why choosing index 7 can be checked directly against line style 7.
TEST_F(FillShadowPaneTest, PatternPopUpHoldsTheTwentyFourSamples)
{
    QComboBox* patterns = popUp("_lineStylePopup");
    ASSERT_EQ(patterns->count(), FillShadowValues::kLineStyleCount);
    for (int i = 0; i < patterns->count(); ++i) {
        EXPECT_EQ(patterns->itemData(i).toInt(), i);
        EXPECT_TRUE(patterns->itemText(i).isEmpty());
        EXPECT_FALSE(patterns->itemIcon(i).isNull());
    }
    CFTFilledBasicShape* shape = box(10, 10, 30, 30);
    shape->SetStroked(true);
    select({ shape });
    patterns->setCurrentIndex(7);
    emit patterns->activated(7);
    EXPECT_EQ(int(shape->GetLineStyle()), 7);
}

// Section headers end in a rule of one space and 24 line characters (U+2500), plain labels in a
// colon, and push buttons in neither.
TEST_F(FillShadowPaneTest, LabelsAndHeadersByTag)
{
    const QString rule = QStringLiteral(" ") + QString(24, QChar(0x2500));
    EXPECT_EQ(control<QCheckBox>("_fillCheckBox")->text(), "Fill" + rule);
    EXPECT_EQ(control<QCheckBox>("_enableShadow")->text(), "Shadow" + rule);
    EXPECT_EQ(control<QPushButton>("_browseButton")->text(), "Browse...");
    EXPECT_EQ(qobject_cast<QLabel*>(pane.controlWithTag(22))->text(), "Thickness:");
}

// A new box starts filled and without an outline, so the width field starts disabled. Each click
// flips a state that was off.
TEST_F(FillShadowPaneTest, CheckBoxesSwitchFillOutlineAndShadow)
{
    CFTFilledBasicShape* shape = box(10, 10, 30, 30);
    select({ shape });
    EXPECT_TRUE(control<QCheckBox>("_fillCheckBox")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("_lineCheckBox")->isChecked());
    EXPECT_FALSE(field("_lineWidthTextField")->isEnabled());
    control<QCheckBox>("_lineCheckBox")->click();
    control<QCheckBox>("_enableShadow")->click();
    EXPECT_TRUE(shape->IsStroked());
    EXPECT_TRUE(shape->HasShadow());
    // The selection is unchanged, so an update is enough here. It comes before the enabled states
    // are read, so they are checked against the shape's new flags.
    pane.updateWithView(canvas);
    EXPECT_TRUE(field("_lineWidthTextField")->isEnabled());
    EXPECT_TRUE(field("_offset")->isEnabled());
}

} // namespace
