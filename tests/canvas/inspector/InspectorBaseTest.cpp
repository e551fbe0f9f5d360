// The inspector's base: shared functions, the formatted field, the stepper,
// the colour well on the shared colour dialog, and the panel's pane
// switching and lazy refresh.
#include "canvas/CCColorWell.h"
#include "canvas/CCDPropertiesController.h"
#include "canvas/CCDPropertiesSubView.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "canvas/CCValueSender.h"
#include "canvas/InspectorFunctions.h"
#include "canvas/SenderValues.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CCMeasurementUnitsFormatter.h"
#include "kernel/foundation/CCPercentFormatter.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

// Checks the inspector's building blocks on widgets made inside each test, with no canvas or
// document. Values enter through setters, typed text or clicks; what a receiver would get is then
// read with SenderValues, and signal spies count how often an action was sent. This function,
// outside the unnamed namespace so that other files can link to it, supplies the application
// object: a QApplication, since the tests create widgets, which a plain QGuiApplication cannot
// support. Units and the colour panel provider are shared state, put back after use.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

// One space and 24 line characters, so a header grows by 25 characters.
const QString kRule = QStringLiteral(" ") + QString(24, QChar(0x2500));

// The units belong to the shared environment, so they are saved before each test and restored
// after it, even if the test ended early. The US locale fixes the decimal point in the expected
// texts.
class InspectorBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedUnits = CAEnvironment::sharedEnvironment().measurementUnits();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { CAEnvironment::sharedEnvironment().setMeasurementUnits(savedUnits); }
    cardUnits savedUnits = muPoints;
};

// The tag is a dynamic property, the key by which labels are looked up. The parent owns the label,
// so the tests do not delete it.
QLabel* taggedLabel(QWidget* parent, int tag)
{
    auto* label = new QLabel(parent);
    label->setProperty("tag", tag);
    return label;
}

// Inside, angles are radians from -π to π; outside, degrees from 0 up to a full turn, rounded to
// tenths. So 0.123456 rad is 7.07°, shown as 7.1, and -90° becomes 270.
TEST_F(InspectorBaseTest, AngleConversionsOfThePanes)
{
    EXPECT_DOUBLE_EQ(CCDPropertiesSubView::angleIn2Out(-M_PI / 2), 270.0);
    EXPECT_DOUBLE_EQ(CCDPropertiesSubView::angleIn2Out(0.123456), 7.1);
    EXPECT_DOUBLE_EQ(CCDPropertiesSubView::angleIn2Out(0.0), 0.0);
    EXPECT_DOUBLE_EQ(CCDPropertiesSubView::angleOut2In(270.0), -M_PI / 2);
    EXPECT_DOUBLE_EQ(CCDPropertiesSubView::angleOut2In(180.0), M_PI);
    // Rounding comes before the fold into negative angles. 180.04 becomes 180.0 and stays at +π;
    // taken as it is, it would lie above 180 and turn into about -179.96°.
    EXPECT_DOUBLE_EQ(CCDPropertiesSubView::angleOut2In(180.04), M_PI);
    EXPECT_NEAR(CCDPropertiesSubView::angleOut2In(190.0), -170.0 * M_PI / 180.0, 1e-12);
}

// The text put on a control depends on its type and on the header flag: a header label gets the
// rule, a plain label a colon, and buttons and check boxes the bare text.
TEST_F(InspectorBaseTest, LabelsByTag)
{
    CCDPropertiesSubView pane;
    QLabel* header = taggedLabel(&pane, 10);
    QLabel* label = taggedLabel(&pane, 11);
    auto* button = new QPushButton(&pane);
    button->setProperty("tag", 12);
    auto* box = new QCheckBox(&pane);
    box->setProperty("tag", 13);
    // A label on a hidden tab page is found too.
    auto* tabs = new QTabWidget(&pane);
    auto* page = new QWidget;
    tabs->addTab(new QWidget, "one");
    tabs->addTab(page, "two");
    QLabel* hidden = taggedLabel(page, 14);

    pane.setLableWithKey("Position", true, 10);
    pane.setLableWithKey("X", false, 11);
    pane.setLableWithKey("Apply", false, 12);
    pane.setLableWithKey("Fix aspect ratio", false, 13);
    pane.setLableWithKey("Angle", false, 14);
    // No widget has tag 99; the call has to pass without effect.
    pane.setLableWithKey("Nothing", false, 99);
    EXPECT_EQ(header->text(), "Position" + kRule);
    EXPECT_EQ(header->text().size(), 8 + 25);
    EXPECT_EQ(label->text(), "X:");
    EXPECT_EQ(button->text(), "Apply");
    EXPECT_EQ(box->text(), "Fix aspect ratio");
    EXPECT_EQ(hidden->text(), "Angle:");

    // The free function can put both suffixes; a button still gets no colon.
    SetLable(&pane, 11, "Bleed size", true, true);
    // With both suffixes asked for, the colon comes before the rule.
    EXPECT_EQ(label->text(), "Bleed size:" + kRule);
    SetLable(&pane, 12, "Options...", false, true);
    EXPECT_EQ(button->text(), "Options...");

    const QList<QWidget*> all = allSubviews({ &pane });
    // The list starts with the widget passed in, followed by what lies below it, including pages
    // that are not on show.
    EXPECT_EQ(all.first(), &pane);
    EXPECT_TRUE(all.contains(hidden));
    EXPECT_EQ(pane.controlWithTag(14), hidden);
}

// A pane that does not supply its own identifier or image name still works: the base returns an
// empty string and logs the omission. The capture is created before the calls so that it sees both
// messages.
TEST_F(InspectorBaseTest, BaseOverridablesLogWhenNotRedefined)
{
    CCDPropertiesSubView pane;
    TestSupport::LogCapture log;
    EXPECT_EQ(pane.toolBarIdentifier(), QString());
    EXPECT_EQ(pane.toolBarImageName(), QString());
    EXPECT_TRUE(log.contains("Not redefinig toolBarIdentifier!"));
    EXPECT_TRUE(log.contains("Not redefinig toolBarImageName!"));
    EXPECT_EQ(pane.displayName(), "Properties");
    EXPECT_FALSE(pane.colorActive());
    EXPECT_FALSE(pane.notGradientColorActive());
}

// The field holds its value in points and formats it for display. A change of unit therefore
// rewrites the text with no new setObjectValue, while the value read by a receiver stays at 72.
TEST_F(InspectorBaseTest, FieldKeepsDocumentUnitsAndShowsDisplayUnits)
{
    CAEnvironment& environment = CAEnvironment::sharedEnvironment();
    environment.setMeasurementUnits(muMillimeters);
    CCNumberField field;
    field.setFormatter(std::make_unique<CCMeasurementUnitsFormatter>());
    field.setObjectValue(72.0);
    EXPECT_EQ(field.text(), "25.4 mm");
    // The canvas reads points, not the text.
    EXPECT_DOUBLE_EQ(SenderValues::doubleValue(&field), 72.0);
    environment.setMeasurementUnits(muInches);
    EXPECT_EQ(field.text(), "1.000 in");
    EXPECT_DOUBLE_EQ(field.objectValue().toDouble(), 72.0);
    environment.setMeasurementUnits(muPoints);
    EXPECT_EQ(field.text(), "72.0 pt");

    environment.setMeasurementUnits(muMillimeters);
    QSignalSpy actions(&field, &CCNumberField::action);
    QSignalSpy returns(&field, &CCNumberField::returnCommitted);
    // A bare number is taken in the unit on display: 10 mm is stored as 28.3465 pt. One Return
    // sends both action and returnCommitted.
    field.setText("10");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(actions.count(), 1);
    EXPECT_EQ(returns.count(), 1);
    EXPECT_NEAR(field.doubleValue(), 28.3465, 1e-4);
    EXPECT_EQ(field.text(), "10.0 mm");
}

// Percent values are stored as fractions, so 50% is 0.5. Three outcomes of Return are told apart:
// text out of range emits refused and keeps the old value, empty text clears the value without an
// action, and text in range stores it and sends one action.
TEST_F(InspectorBaseTest, RefusedTextStaysWithItsRangeAndEmptySendsNothing)
{
    CCNumberField field;
    field.setFormatter(std::make_unique<CCPercentFormatter>());
    field.setObjectValue(0.5);
    EXPECT_EQ(field.text(), "50%");
    QSignalSpy actions(&field, &CCNumberField::action);
    QSignalSpy refusals(&field, &CCNumberField::refused);
    field.setText("150");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(actions.count(), 0);
    ASSERT_EQ(refusals.count(), 1);
    EXPECT_EQ(refusals.at(0).at(0).toString(), "Enter a number from 0% to 100%.");
    EXPECT_EQ(field.text(), "150");
    // Text and value may differ after a refusal: the field shows 150 but still holds 0.5.
    EXPECT_DOUBLE_EQ(field.doubleValue(), 0.5);

    field.setText("");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(actions.count(), 0);
    EXPECT_FALSE(field.objectValue().isValid());
    EXPECT_TRUE(SenderValues::stringValue(&field).isEmpty());

    field.setText("25");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(actions.count(), 1);
    EXPECT_DOUBLE_EQ(field.doubleValue(), 0.25);
}

// One call sets the limits of both the field's formatter and the stepper. kNoLimit becomes a
// missing value in the formatter and infinity in the stepper.
TEST_F(InspectorBaseTest, StepperAndFieldLimits)
{
    CCNumberField field;
    field.setFormatter(std::make_unique<CCMeasurementUnitsFormatter>(muPoints));
    CCStepper stepper;
    setMinMaxRelatedControls(&field, &stepper, 0.0, kNoLimit, 5.0);
    EXPECT_EQ(field.formatter()->minimum(), 0.0);
    EXPECT_FALSE(field.formatter()->maximum().has_value());
    EXPECT_TRUE(std::isinf(stepper.maximum()));
    stepper.setValue(2.0);
    QSignalSpy actions(&stepper, &CCStepper::action);
    QTest::mouseClick(stepper.upButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(stepper.value(), 7.0);
    EXPECT_DOUBLE_EQ(SenderValues::doubleValue(&stepper), 7.0);
    // Starting at 7, the first step gives 2 and the second would give -3 but stops at the minimum,
    // 0. The shortened step still sends its action, which makes three with the click.
    stepper.stepDown();
    stepper.stepDown();
    EXPECT_DOUBLE_EQ(stepper.value(), 0.0);
    EXPECT_EQ(actions.count(), 3);

    setMinMaxRelatedControls(&field, &stepper, -kNoLimit, kNoLimit, 5.0);
    EXPECT_FALSE(field.formatter()->minimum().has_value());
    stepper.stepDown();
    EXPECT_DOUBLE_EQ(stepper.value(), -5.0);

    // Carries a number and a tag without a widget, and is read through the same SenderValues
    // functions as a real control.
    CCValueSender sender(-M_PI / 2, 7);
    EXPECT_DOUBLE_EQ(SenderValues::doubleValue(&sender), -M_PI / 2);
    EXPECT_EQ(SenderValues::tag(&sender), 7);
}

// Colour flows from well to dialog when the well is activated, and from dialog to well when the
// user picks. An update from the selection must stay out of the dialog; otherwise the dialog would
// report it as a choice and apply it to the document.
TEST_F(InspectorBaseTest, WellUpdatedFromTheSelectionNeverPushesIntoTheDialog)
{
    QColorDialog dialog;
    dialog.setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    // The provider returns a pointer to this test's local dialog, so it has to be cleared before
    // the test ends; later use would reach a destroyed object.
    CCColorWell::setSharedColorPanelProvider([&dialog] { return &dialog; });
    CCColorWell well;
    CCColorWell other;
    well.setColor(Qt::red);
    QSignalSpy actions(&well, &CCColorWell::action);
    QTest::mouseClick(&well, Qt::LeftButton);
    EXPECT_TRUE(well.isActive());
    EXPECT_EQ(dialog.currentColor(), QColor(Qt::red));
    EXPECT_EQ(actions.count(), 0);

    // An update from the selection: the well shows it, stays active, the
    // dialog keeps what it had and nothing is applied.
    setColorForColorWell(QColor(Qt::green), &well, Qt::white);
    EXPECT_EQ(well.color(), QColor(Qt::green));
    EXPECT_TRUE(well.isActive());
    EXPECT_EQ(dialog.currentColor(), QColor(Qt::red));
    EXPECT_EQ(actions.count(), 0);
    // An invalid colour stands for no value and makes the well take the fallback given as the last
    // argument.
    setColorForColorWell(QColor(), &other, Qt::white);
    EXPECT_EQ(other.color(), QColor(Qt::white));
    EXPECT_FALSE(other.isActive());

    // A colour chosen in the dialog goes through the active well only.
    QSignalSpy otherActions(&other, &CCColorWell::action);
    dialog.setCurrentColor(QColor(10, 20, 30, 128));
    // (The dialog reports colour and alpha one after the other.)
    EXPECT_GE(actions.count(), 1);
    // The number of actions for one pick is not fixed, so it is stored here and later compared to
    // show that nothing more was sent.
    const int chosen = int(actions.count());
    EXPECT_EQ(otherActions.count(), 0);
    EXPECT_EQ(SenderValues::color(&well), QColor(10, 20, 30, 128));

    // Activating another well is exclusive; disabling deactivates.
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_FALSE(well.isActive());
    other.setEnabled(false);
    EXPECT_FALSE(other.isActive());
    // With the second well disabled no well is active, so a new colour in the dialog reaches
    // neither the first well nor its receiver.
    dialog.setCurrentColor(Qt::blue);
    EXPECT_EQ(actions.count(), chosen);
    CCColorWell::setSharedColorPanelProvider({});
}

} // namespace
