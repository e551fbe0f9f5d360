// The Geometry pane.
#include "canvas/CCDGeometrySubView.h"

#include "canvas/CCDDocView.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "canvas/CCValueSender.h"
#include "canvas/ComposedValue.h"
#include "canvas/InspectorFunctions.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CCAngleFormatter.h"
#include "kernel/foundation/CCMeasurementUnitsFormatter.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTComponent.h"
#include "platform/Localization.h"
#include "platform/UndoScope.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace {

// Lengths step by 5 points whatever the unit shown; angles by a degree.
constexpr double kLengthIncrement = 5.0;
constexpr double kAngleIncrement = 1.0;
// With Alt (the Option key) the angle sliders move by 45 degrees.
constexpr int kAltAngleIncrement = 45;
// In points, and shared by the offset's field, stepper and slider, so that all three stop at the
// same lower end.
constexpr double kMinimumCircularOffset = 1.0;
// The first situation supplies position, size, rotation, flips and the circular values; the second
// supplies only curve and side count.
constexpr int kGeometrySituation = 0;
constexpr int kStylingSituation = 1;

// The labels: tag, key, section header.
struct Label {
    // Ties a text to the label that buildControls places under the same number, so a tag changed
    // here must be changed there too.
    int tag;
    const char* key;
    bool header;
};
// Tens are the section headers and the numbers after them their rows. Tag 23 has no label in the
// grid: the check box carries it as a property.
constexpr Label kLabels[] = {
    { 10, "Position", true },
    { 11, "X", false },
    { 12, "Y", false },
    { 20, "Size", true },
    { 21, "Width", false },
    { 22, "Height", false },
    { 23, "Fix aspect ratio", false },
    { 30, "Rotate", true },
    { 31, "Angle", false },
    { 32, "Flip", false },
    { 40, "Circular", true },
    { 41, "Angle", false },
    { 42, "Offset", false },
    { 50, "Smart Shape", true },
    { 51, "Curve", false },
    { 52, "Side Count", false },
};

// A slider that moves by a larger step while Alt is held.
class AngleSlider : public QSlider {
public:
    AngleSlider()
        : QSlider(Qt::Horizontal)
    {
    }

protected:
    // Right and Up count as +1, Left and Down as -1, and with Alt the step is multiplied by 45.
    // setValue keeps to the slider's range, so Alt+Right at 350 stops at 359 instead of wrapping
    // round to 35. Other keys, and arrows without Alt, go to QSlider.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool alt = event->modifiers() & Qt::AltModifier;
        const int step = event->key() == Qt::Key_Right || event->key() == Qt::Key_Up ? 1
            : event->key() == Qt::Key_Left || event->key() == Qt::Key_Down        ? -1
                                                                                   : 0;
        if (alt && step != 0) {
            setValue(value() + step * kAltAngleIncrement);
            triggerAction(QAbstractSlider::SliderMove);
            return;
        }
        QSlider::keyPressEvent(event);
    }
};

CCNumberField* angleField(const char* name)
{
    auto* field = new CCNumberField;
    field->setObjectName(QString::fromLatin1(name));
    field->setFormatter(CCAngleFormatter::degreesFormatter());
    field->setAlignment(Qt::AlignRight);
    return field;
}

QSlider* slider(const char* name, bool angle)
{
    QSlider* bar = angle ? new AngleSlider : new QSlider(Qt::Horizontal);
    bar->setObjectName(QString::fromLatin1(name));
    return bar;
}

// The controls arrive without a parent; adding them to the layout makes the box their owner, and
// the grid later does the same for the box.
QWidget* row(std::initializer_list<QWidget*> widgets)
{
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    // Only sliders stretch, so they take up the width that fields and steppers leave.
    for (QWidget* widget : widgets)
        line->addWidget(widget, qobject_cast<QSlider*>(widget) ? 1 : 0);
    return box;
}

// A field with its stepper and, where there is one, its slider: the field
// and the slider are enabled for any value, the stepper for a single one.
void showValues(const QVariantList& values, CCNumberField* field, CCStepper* arrows, QSlider* bar = nullptr)
{
    // Invalid when there is no one value to show, which empties the field and disables the
    // stepper, as it would have nothing to step from.
    const QVariant single = composedValue(values);
    field->setEnabled(!values.isEmpty());
    field->setObjectValue(single);
    if (arrows) {
        arrows->setEnabled(single.isValid());
        if (single.isValid())
            arrows->setValue(single.toDouble());
    }
    if (bar) {
        bar->setEnabled(!values.isEmpty());
        // A slider cannot show a mixed state, so it stands at the first component's value, rounded
        // to its whole positions: 44.6 is shown at 45. With no values it is disabled and keeps its
        // last position.
        if (!values.isEmpty()) {
            // The sliders are bound by valueChanged, which setValue emits as well. Unblocked,
            // showing a value would send the rounded number back to the canvas as an edit.
            const QSignalBlocker quiet(bar);
            bar->setValue(int(std::lround(values.first().toDouble())));
        }
    }
}

// The button shows as pressed when at least one component is flipped, so a mixed selection looks
// flipped. setChecked does not emit clicked, the signal the buttons are bound by, so no blocker is
// needed.
void showFlip(const QVariantList& values, QToolButton* button)
{
    button->setEnabled(!values.isEmpty());
    bool on = false;
    for (const QVariant& value : values)
        on = on || value.toBool();
    button->setChecked(on);
}

// For the smart-shape sliders, which have neither field nor stepper; they too show the first value
// and need the blocker.
void showSlider(const QVariantList& values, QSlider* bar)
{
    bar->setEnabled(!values.isEmpty());
    if (!values.isEmpty()) {
        const QSignalBlocker quiet(bar);
        bar->setValue(int(std::lround(values.first().toDouble())));
    }
}

} // namespace

CCDGeometrySubView::CCDGeometrySubView(QWidget* parent)
    : CCDPropertiesSubView(parent)
{
    // The order matters: the steps after this one use the control pointers, which are null until
    // it has run. The size is fixed last, once the label texts are in and can count in the size
    // hint.
    buildControls();
    setLabels();
    connectActions();
    updateWithView(nullptr);
    setFixedSize(kPaneWidth, sizeHint().height());
}

void CCDGeometrySubView::buildControls()
{
    _positionXTextField = lengthField("positionXTextField");
    _positionXStepper = namedStepper("positionXStepper");
    _positionYTextField = lengthField("positionYTextField");
    _positionYStepper = namedStepper("positionYStepper");
    _sizeWidthTextField = lengthField("sizeWidthTextField");
    _sizeWidthStepper = namedStepper("sizeWidthStepper");
    _sizeHeightTextField = lengthField("sizeHeightTextField");
    _sizeHeightStepper = namedStepper("sizeHeightStepper");
    _fixAspectRatioButton = new QCheckBox;
    _fixAspectRatioButton->setObjectName(QStringLiteral("fixAspectRatioButton"));
    _fixAspectRatioButton->setProperty("tag", 23);
    _rotateSlider = slider("rotateSlider", true);
    _rotateTextField = angleField("rotateTextField");
    _rotateStepper = namedStepper("rotateStepper");
    _flipXButton = new QToolButton;
    _flipYButton = new QToolButton;
    _flipXButton->setObjectName(QStringLiteral("flipXButton"));
    _flipYButton->setObjectName(QStringLiteral("flipYButton"));
    _flipXButton->setText(QStringLiteral("\u2194"));
    _flipYButton->setText(QStringLiteral("\u2195"));
    // Checkable, so a click already changes the look; the refresh after the canvas action then
    // sets it from the components.
    for (QToolButton* flip : { _flipXButton, _flipYButton }) {
        flip->setCheckable(true);
        flip->setFixedSize(28, 22);
    }
    _circularAngleSlider = slider("circularAngleSlider", true);
    _circularAngleTextField = angleField("circularAngleTextField");
    _circularAngleStepper = namedStepper("circularAngleStepper");
    _circularOffsetSlider = slider("circularOffsetSlider", false);
    _circularOffsetTextField = lengthField("circularOffsetTextField");
    _circularOffsetStepper = namedStepper("circularOffsetStepper");
    _smartShapeCurveSlider = slider("smartShapeCurveSlider", false);
    _smartShapeSideCountSlider = slider("smartShapeSideCountSlider", false);

    // Field and stepper get the same limits in one call. Positions may be negative, while sizes
    // start at 0.
    setMinMaxRelatedControls(_positionXTextField, _positionXStepper, -kNoLimit, kNoLimit, kLengthIncrement);
    setMinMaxRelatedControls(_positionYTextField, _positionYStepper, -kNoLimit, kNoLimit, kLengthIncrement);
    setMinMaxRelatedControls(_sizeWidthTextField, _sizeWidthStepper, 0.0, kNoLimit, kLengthIncrement);
    setMinMaxRelatedControls(_sizeHeightTextField, _sizeHeightStepper, 0.0, kNoLimit, kLengthIncrement);
    setMinMaxRelatedControls(_circularOffsetTextField, _circularOffsetStepper, kMinimumCircularOffset, kNoLimit,
        kLengthIncrement);
    // The steppers reach 359.9 but the sliders below hold whole degrees up to 359. An angle of
    // 359.7 rounds to 360 and is held at 359 by the slider, while the field still receives 359.7.
    for (CCStepper* angle : { _rotateStepper, _circularAngleStepper }) {
        angle->setMinimum(0.0);
        angle->setMaximum(359.9);
        angle->setIncrement(kAngleIncrement);
    }
    for (QSlider* angle : { _rotateSlider, _circularAngleSlider }) {
        angle->setRange(0, 359);
        angle->setPageStep(kAltAngleIncrement);
    }
    // Only the lower end is fixed here; the upper one depends on the document's width and is set
    // in updateWithView.
    _circularOffsetSlider->setMinimum(int(kMinimumCircularOffset));
    _smartShapeCurveSlider->setRange(0, 100);
    // A value outside the range is shown at the nearest end, so a count of 25 stands at 20. The
    // display alone is affected, since the slider is filled with its signals blocked.
    _smartShapeSideCountSlider->setRange(3, 20);

    // Label column, then each row's controls.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int line = 0;
    // A header spans both columns and takes a line of its own.
    auto header = [&](int tag) { grid->addWidget(taggedLabel(tag), line++, 0, 1, 2); };
    auto add = [&](int tag, QWidget* controls) {
        // The line is not advanced here, so that the controls added next land beside their label.
        grid->addWidget(taggedLabel(tag), line, 0, Qt::AlignRight);
        grid->addWidget(controls, line++, 1);
    };
    header(10);
    add(11, row({ _positionXTextField, _positionXStepper }));
    add(12, row({ _positionYTextField, _positionYStepper }));
    header(20);
    add(21, row({ _sizeWidthTextField, _sizeWidthStepper }));
    add(22, row({ _sizeHeightTextField, _sizeHeightStepper }));
    // Placed in the controls' column with no label beside it.
    grid->addWidget(_fixAspectRatioButton, line++, 1);
    header(30);
    add(31, row({ _rotateSlider, _rotateTextField, _rotateStepper }));
    add(32, row({ _flipXButton, _flipYButton }));
    header(40);
    add(41, row({ _circularAngleSlider, _circularAngleTextField, _circularAngleStepper }));
    add(42, row({ _circularOffsetSlider, _circularOffsetTextField, _circularOffsetStepper }));
    header(50);
    add(51, _smartShapeCurveSlider);
    add(52, _smartShapeSideCountSlider);
    grid->setColumnStretch(1, 1);
    // One width for the three fields that share a row with a slider, so that the sliders end at
    // the same place.
    for (CCNumberField* field : { _rotateTextField, _circularAngleTextField, _circularOffsetTextField })
        field->setFixedWidth(64);
}

void CCDGeometrySubView::setLabels()
{
    for (const Label& text : kLabels)
        setLableWithKey(QString::fromLatin1(text.key), text.header, text.tag);
}

void CCDGeometrySubView::connectActions()
{
    // Connects a signal to an action that takes the control as its sender. The signal's own
    // arguments are dropped, because the value is read from the control; field, stepper and slider
    // can thus share one action. With the pane as context, the connections end with it.
    auto bind = [this](auto* control, auto signal, void (CCDGeometrySubView::*action)(QObject*)) {
        connect(control, signal, this, [this, control, action] { (this->*action)(control); });
    };
    bind(_positionXTextField, &CCNumberField::action, &CCDGeometrySubView::positionXAction);
    bind(_positionXStepper, &CCStepper::action, &CCDGeometrySubView::positionXAction);
    bind(_positionYTextField, &CCNumberField::action, &CCDGeometrySubView::positionYAction);
    bind(_positionYStepper, &CCStepper::action, &CCDGeometrySubView::positionYAction);
    bind(_sizeWidthTextField, &CCNumberField::action, &CCDGeometrySubView::sizeWidthAction);
    bind(_sizeWidthStepper, &CCStepper::action, &CCDGeometrySubView::sizeWidthAction);
    bind(_sizeHeightTextField, &CCNumberField::action, &CCDGeometrySubView::sizeHeightAction);
    bind(_sizeHeightStepper, &CCStepper::action, &CCDGeometrySubView::sizeHeightAction);
    // Bound by clicked, so that setChecked in updateWithView does not write the flag back to the
    // environment.
    bind(_fixAspectRatioButton, &QCheckBox::clicked, &CCDGeometrySubView::fixAspectRatioButton);
    // valueChanged also fires for changes made in code, hence the blockers wherever a slider is
    // filled.
    bind(_rotateSlider, &QSlider::valueChanged, &CCDGeometrySubView::rotateAction);
    bind(_rotateTextField, &CCNumberField::action, &CCDGeometrySubView::rotateAction);
    bind(_rotateStepper, &CCStepper::action, &CCDGeometrySubView::rotateAction);
    bind(_circularAngleSlider, &QSlider::valueChanged, &CCDGeometrySubView::circularAngleAction);
    bind(_circularAngleTextField, &CCNumberField::action, &CCDGeometrySubView::circularAngleAction);
    bind(_circularAngleStepper, &CCStepper::action, &CCDGeometrySubView::circularAngleAction);
    bind(_circularOffsetSlider, &QSlider::valueChanged, &CCDGeometrySubView::circularOffsetAction);
    bind(_circularOffsetTextField, &CCNumberField::action, &CCDGeometrySubView::circularOffsetAction);
    bind(_circularOffsetStepper, &CCStepper::action, &CCDGeometrySubView::circularOffsetAction);
    // The flips and the smart-shape sliders go to the canvas directly.
    connect(_flipXButton, &QToolButton::clicked, this,
        [this] { forward(&CCDDocView::toggleFlipXAction, _flipXButton); });
    connect(_flipYButton, &QToolButton::clicked, this,
        [this] { forward(&CCDDocView::toggleFlipYAction, _flipYButton); });
    connect(_smartShapeCurveSlider, &QSlider::valueChanged, this,
        [this] { forward(&CCDDocView::setCurveRadiusAction, _smartShapeCurveSlider); });
    connect(_smartShapeSideCountSlider, &QSlider::valueChanged, this,
        [this] { forward(&CCDDocView::setSideCountAction, _smartShapeSideCountSlider); });
}

QString CCDGeometrySubView::paneName()
{
    return Localization::text("Geometry");
}

QString CCDGeometrySubView::displayName() const
{
    return paneName();
}

QString CCDGeometrySubView::paneIdentifier()
{
    return QStringLiteral("PropGeometryToolbarItemIdentifier");
}

QString CCDGeometrySubView::toolBarIdentifier() const
{
    return paneIdentifier();
}

QString CCDGeometrySubView::paneImageName()
{
    return QStringLiteral("inspector_transform");
}

QString CCDGeometrySubView::toolBarImageName() const
{
    return paneImageName();
}

// The way to the canvas for every action but the aspect check box. The undo scope ends with the
// inner block, before the pane is refreshed. The refresh reads the components again, so the
// controls show what the canvas made of the value rather than what was entered. Without a canvas
// nothing is sent and the controls are emptied.
void CCDGeometrySubView::forward(void (CCDDocView::*action)(QObject*), QObject* sender)
{
    if (_docView) {
        // One undo step for each change made here.
        UndoScope step(_docView->undoManager());
        (_docView.data()->*action)(sender);
    }
    updateWithView(_docView);
}

void CCDGeometrySubView::positionXAction(QObject* sender)
{
    forward(&CCDDocView::setOriginXAction, sender);
}

void CCDGeometrySubView::positionYAction(QObject* sender)
{
    forward(&CCDDocView::setOriginYAction, sender);
}

void CCDGeometrySubView::sizeWidthAction(QObject* sender)
{
    forward(&CCDDocView::setWidthAction, sender);
}

void CCDGeometrySubView::sizeHeightAction(QObject* sender)
{
    forward(&CCDDocView::setHeightAction, sender);
}

void CCDGeometrySubView::fixAspectRatioButton(QObject* sender)
{
    // Changes no component, so it opens no undo step. A null sender clears the flag.
    CAEnvironment::sharedEnvironment().setFixAspectRatio(sender && sender->property("checked").toBool());
}

namespace {
// The degrees a control holds: a field's or stepper's value, a slider's
// position.
double degreesOf(QObject* sender)
{
    // Fields are asked for objectValue first; a control without a valid one is read through its
    // value property, as QSlider offers it.
    const QVariant value = sender ? sender->property("objectValue") : QVariant();
    return value.isValid() ? value.toDouble() : (sender ? sender->property("value").toDouble() : 0.0);
}
// Tells a control with nothing to read from one that holds 0. degreesOf returns 0.0 for both, so
// without this test an empty field could turn the selection to 0 degrees.
bool holdsValue(QObject* sender)
{
    return sender && (sender->property("objectValue").isValid() || sender->property("value").isValid());
}
} // namespace

void CCDGeometrySubView::rotateAction(QObject* sender)
{
    if (!holdsValue(sender))
        return;
    // Stands in for the control so that the canvas receives the converted angle: 270 on screen
    // goes out as -90 degrees in radians. It lives on the stack and is gone once this method
    // returns.
    CCValueSender angle(angleOut2In(degreesOf(sender)));
    forward(&CCDDocView::setAngleAction, &angle);
}

void CCDGeometrySubView::circularAngleAction(QObject* sender)
{
    if (!holdsValue(sender))
        return;
    // Undoes the quarter turn that updateWithView adds for display, so the two must change
    // together: 90 on screen is sent as 0, and 0 as -90 degrees in radians.
    CCValueSender angle(angleOut2In(degreesOf(sender) - 90.0));
    forward(&CCDDocView::setAngleOfComponentsCenterFromDocumentsCenterAction, &angle);
}

void CCDGeometrySubView::circularOffsetAction(QObject* sender)
{
    // Lengths need no conversion here, so the control itself is passed on.
    forward(&CCDDocView::setDistanceBetweenDocumentsCenterAndComponentCenterAction, sender);
}

// First gathers one list of values for each property, then fills the controls from the lists. A
// component adds to a list only if it has the ability, so lists may be shorter than the selection,
// and an empty one disables its controls. Without a canvas or element they all stay empty.
void CCDGeometrySubView::updateWithView(CCDDocView* view)
{
    CCDPropertiesSubView::updateWithView(view);
    QVariantList xs, ys, widths, heights, flipsX, flipsY, angles, circularAngles, offsets, curves, sides;
    CFTCDDocument* element = view ? view->ftDocument() : nullptr;
    const bool hasCanvas = view && view->ftCoreView() && element;
    if (hasCanvas) {
        const bool disc = element->HasInnerHole();
        const CCDDocView::ComponentList list = view->respondingComponentsForSituation(kGeometrySituation);
        for (CFTComponent* c : list) {
            xs << c->GetOriginX();
            ys << c->GetOriginY();
            widths << c->GetSizeX();
            heights << c->GetSizeY();
            if (c->canFlipX())
                flipsX << c->IsFlipX();
            if (c->canFlipY())
                flipsY << c->IsFlipY();
            if (c->canRotate()) {
                angles << angleIn2Out(c->GetAngle());
                // Rounded to a tenth of a point, so 52.34 becomes 52.3 and tiny differences
                // between distances do not count as mixed values. It is gathered only for
                // components that can rotate.
                if (disc)
                    offsets << std::round(view->distanceBetweenDocumentsCenterAndCenterOfComponent(c) * 10.0) / 10.0;
            }
        }
        if (disc) {
            // One angle for the whole list, not one for each component. NaN means there is no
            // angle to show, and the circular angle controls are then disabled. A polar angle of 0
            // is shown as 90.
            const double polar = view->angleOfComponentsCenterFromDocumentsCenter(list);
            if (!std::isnan(polar))
                circularAngles << angleIn2Out(polar + M_PI / 2);
        }
        // Asked for separately, since the components that respond for styling may differ from
        // those above.
        for (CFTComponent* c : view->respondingComponentsForSituation(kStylingSituation)) {
            if (c->canCurved())
                curves << c->GetCurveRadius();
            if (c->canChangeSideCount())
                sides << c->GetSideCount();
        }
    }
    showValues(xs, _positionXTextField, _positionXStepper);
    showValues(ys, _positionYTextField, _positionYStepper);
    showValues(widths, _sizeWidthTextField, _sizeWidthStepper);
    showValues(heights, _sizeHeightTextField, _sizeHeightStepper);
    showValues(angles, _rotateTextField, _rotateStepper, _rotateSlider);
    // The upper end must be set before the offset is shown, because the slider holds values to its
    // current range. Half the width is cut to whole points: 283.5 gives 141. Lowering the maximum
    // can move the slider, hence the blocker.
    if (hasCanvas) {
        const QSignalBlocker quiet(_circularOffsetSlider);
        _circularOffsetSlider->setMaximum(int(element->getDocumentSizeX() / 2.0));
    }
    showValues(circularAngles, _circularAngleTextField, _circularAngleStepper, _circularAngleSlider);
    showValues(offsets, _circularOffsetTextField, _circularOffsetStepper, _circularOffsetSlider);
    // Every responding component adds a height, so the box is enabled whenever there is one.
    _fixAspectRatioButton->setEnabled(!heights.isEmpty());
    // The flag belongs to the shared environment, not to the selection, so it is shown even while
    // the box is disabled.
    _fixAspectRatioButton->setChecked(CAEnvironment::sharedEnvironment().fixAspectRatio());
    showFlip(flipsX, _flipXButton);
    showFlip(flipsY, _flipYButton);
    showSlider(curves, _smartShapeCurveSlider);
    showSlider(sides, _smartShapeSideCountSlider);
}
