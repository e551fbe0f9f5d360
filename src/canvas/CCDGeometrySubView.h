// The Geometry pane (index 1): position, size, the aspect-ratio lock,
// rotation, flips, the polar placement of the selection around the centre
// of a disc, and the curve radius and side count of smart shapes. Lengths
// are points inside and the user's unit on screen; angles radians inside,
// degrees on screen (a typed angle above 180 degrees is sent negative).
// Steppers move lengths by 5 points whatever the unit.
#pragma once

#include "canvas/CCDPropertiesSubView.h"

class CCNumberField;
class CCStepper;
class QCheckBox;
class QSlider;
class QToolButton;

class CCDGeometrySubView : public CCDPropertiesSubView {
    Q_OBJECT

public:
    explicit CCDGeometrySubView(QWidget* parent = nullptr);

    // "Geometry" (localized), "PropGeometryToolbarItemIdentifier",
    // "inspector_transform".
    QString displayName() const override;
    QString toolBarIdentifier() const override;
    QString toolBarImageName() const override;
    // The same three without a pane, for the panel's toolbar and menus
    // before the pane is made.
    static QString paneName();
    static QString paneIdentifier();
    static QString paneImageName();

    // Fills the controls from the selection: geometry values of the
    // components responding in the geometry situation (a group for
    // itself), curve and side count of those responding in the styling
    // situation; the circular controls only on a design element with an
    // inner hole. A field shows a single value (empty when mixed) and is
    // enabled when any component has the value; its stepper only for a
    // single value.
    void updateWithView(CCDDocView* view) override;

    // The control actions; each forwards to the stored canvas and then
    // rebuilds the pane (the aspect check box only sets the environment's
    // flag).
    void positionXAction(QObject* sender);
    void positionYAction(QObject* sender);
    void sizeWidthAction(QObject* sender);
    void sizeHeightAction(QObject* sender);
    void fixAspectRatioButton(QObject* sender);
    // Sends angleOut2In of the degrees (radians, above 180 negative).
    void rotateAction(QObject* sender);
    // Sends angleOut2In of (degrees shown − 90): the angle shown is the
    // canvas's polar angle turned by 90 degrees.
    void circularAngleAction(QObject* sender);
    void circularOffsetAction(QObject* sender);

    // The controls, for the panel's tests and the benchmark.
    CCNumberField* positionXTextField() const { return _positionXTextField; }
    CCStepper* positionXStepper() const { return _positionXStepper; }
    CCNumberField* positionYTextField() const { return _positionYTextField; }
    CCStepper* positionYStepper() const { return _positionYStepper; }
    CCNumberField* sizeWidthTextField() const { return _sizeWidthTextField; }
    CCStepper* sizeWidthStepper() const { return _sizeWidthStepper; }
    CCNumberField* sizeHeightTextField() const { return _sizeHeightTextField; }
    CCStepper* sizeHeightStepper() const { return _sizeHeightStepper; }
    QCheckBox* fixAspectRatioCheckBox() const { return _fixAspectRatioButton; }
    QSlider* rotateSlider() const { return _rotateSlider; }
    CCNumberField* rotateTextField() const { return _rotateTextField; }
    CCStepper* rotateStepper() const { return _rotateStepper; }
    QToolButton* flipXButton() const { return _flipXButton; }
    QToolButton* flipYButton() const { return _flipYButton; }
    QSlider* circularAngleSlider() const { return _circularAngleSlider; }
    CCNumberField* circularAngleTextField() const { return _circularAngleTextField; }
    CCStepper* circularAngleStepper() const { return _circularAngleStepper; }
    QSlider* circularOffsetSlider() const { return _circularOffsetSlider; }
    CCNumberField* circularOffsetTextField() const { return _circularOffsetTextField; }
    CCStepper* circularOffsetStepper() const { return _circularOffsetStepper; }
    QSlider* smartShapeCurveSlider() const { return _smartShapeCurveSlider; }
    QSlider* smartShapeSideCountSlider() const { return _smartShapeSideCountSlider; }

private:
    void buildControls();
    void setLabels();
    void connectActions();
    // Sends one canvas action with the sender, then rebuilds the pane.
    void forward(void (CCDDocView::*action)(QObject*), QObject* sender);

    CCNumberField* _positionXTextField = nullptr;
    CCStepper* _positionXStepper = nullptr;
    CCNumberField* _positionYTextField = nullptr;
    CCStepper* _positionYStepper = nullptr;
    CCNumberField* _sizeWidthTextField = nullptr;
    CCStepper* _sizeWidthStepper = nullptr;
    CCNumberField* _sizeHeightTextField = nullptr;
    CCStepper* _sizeHeightStepper = nullptr;
    QCheckBox* _fixAspectRatioButton = nullptr;
    QSlider* _rotateSlider = nullptr;
    CCNumberField* _rotateTextField = nullptr;
    CCStepper* _rotateStepper = nullptr;
    QToolButton* _flipXButton = nullptr;
    QToolButton* _flipYButton = nullptr;
    QSlider* _circularAngleSlider = nullptr;
    CCNumberField* _circularAngleTextField = nullptr;
    CCStepper* _circularAngleStepper = nullptr;
    QSlider* _circularOffsetSlider = nullptr;
    CCNumberField* _circularOffsetTextField = nullptr;
    CCStepper* _circularOffsetStepper = nullptr;
    QSlider* _smartShapeCurveSlider = nullptr;
    QSlider* _smartShapeSideCountSlider = nullptr;
};
