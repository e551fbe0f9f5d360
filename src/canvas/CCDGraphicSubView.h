// The inspector's Fill & Shadow pane: whether and how the selected objects
// are filled (a colour with its opacity, a linear or radial gradient, a
// picture scaled one of three ways), their outline (colour, width,
// pattern) and their drop shadow (colour, distance, angle, blur). It reads
// the selection in the styling situation (a group answers with its
// members) and sends every change to the canvas as one of its actions.
#pragma once

#include "canvas/CCDPropertiesSubView.h"

#include <QString>

class CCColorWell;
class CCDImageView;
class CCNumberField;
class CCStepper;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;
class QSlider;
class QTabWidget;
struct FillShadowSelection;

class CCDGraphicSubView : public CCDPropertiesSubView {
    Q_OBJECT

public:
    explicit CCDGraphicSubView(QWidget* parent = nullptr);
    ~CCDGraphicSubView() override;

    // "Fill & Shadow" (localized), "PropGraphicToolbarItemIdentifier",
    // "inspector_graphic".
    QString displayName() const override;
    QString toolBarIdentifier() const override;
    QString toolBarImageName() const override;
    // The same three without a pane, for the panel's toolbar and menus
    // before the pane is made.
    static QString paneName();
    static QString paneIdentifier();
    static QString paneImageName();
    // One of the fill, outline, shadow or two gradient wells is active.
    bool colorActive() const override;
    // One of the fill, outline or shadow wells is active.
    bool notGradientColorActive() const override;
    // Rebuilds every control from the canvas's styled selection. Nothing
    // selected or no canvas: every control disabled, fields empty, wells
    // white.
    void updateWithView(CCDDocView* view) override;

    // ---- Control actions: each sends the control (or its value) to one
    // canvas action; those of fields, sliders, steppers and the fill-type
    // pop-up then rebuild the pane. ----
    void fillCheckBoxAction();
    void fillStylePopupAction();
    void fillOpacityAction(QObject* sender);
    void scaleStylePopupAction();
    // The picture well's action: its picture becomes the fill picture.
    void maskContainerAction();
    // Degrees; the canvas stores degrees / 360.
    void gradientAngleAction(QObject* sender);
    void gradientOffsetSliderAction();
    void gradientSwapAction();
    void gradientColorWidthAction(QObject* sender);
    void gradientRadiusAction(QObject* sender);
    void lineCheckBoxAction();
    // The width in points.
    void lineWidthAction(QObject* sender);
    // Slider position n sends 2^(n − 1) × 0.25 points.
    void lineWidthSliderAction();
    void lineStylePopup();
    void shadowEnableAction();
    void shadowOffsetAction(QObject* sender);
    // Degrees d; the canvas stores π/2 − d · π/180.
    void shadowAngleAction(QObject* sender);
    void shadowBlurRadiusAction(QObject* sender);
    // Asks the prompter for a picture file (starting at the last one when
    // it still exists, else in the home folder) and makes it the fill
    // picture: the image registered as "PREFIX_FILE" + path, else the file
    // read and registered so. A file that cannot be read changes nothing.
    void browseButtonPopupAction();

    // The file last chosen with "Browse...".
    const QString& lastPath() const { return _lastPath; }

private:
    // A row of a value: its label, slider, field and stepper.
    struct ValueRow {
        QSlider* slider = nullptr;
        CCNumberField* field = nullptr;
        CCStepper* stepper = nullptr;
    };

    void buildFillSection(QGridLayout* grid, int& row);
    QWidget* buildColorTab();
    QWidget* buildPictureTab();
    QWidget* buildGradientTab();
    void buildLineSection(QGridLayout* grid, int& row);
    void buildShadowSection(QGridLayout* grid, int& row);
    ValueRow addValueRow(QGridLayout* grid, int row, int labelTag, int sliderMinimum, int sliderMaximum);
    void setFormatters();
    void setLabels();
    void connectActions();

    void showFill(const FillShadowSelection& s);
    void showFillTab(const FillShadowSelection& s);
    void showColorFill(const FillShadowSelection& s);
    void showPictureFill(const FillShadowSelection& s);
    void showGradientFill(const FillShadowSelection& s);
    void showLine(const FillShadowSelection& s);
    void showShadow(const FillShadowSelection& s);
    // The field and stepper take the single value of the set (the field
    // empties when there is none); the slider any member, at its scale;
    // all enabled by `enabled`, the stepper only for a single value.
    static void showValueRow(const ValueRow& row, const QVariantList& values, bool enabled, double sliderScale);
    // Sends a slider's value, divided by the scale, to a pane action.
    void sendSliderValue(QSlider* slider, double scale, void (CCDGraphicSubView::*action)(QObject*));
    void rebuild();

    // Fill.
    QCheckBox* _fillCheckBox = nullptr;
    QComboBox* _fillStylePopup = nullptr;
    QTabWidget* _fillStyleTabView = nullptr;
    CCColorWell* _fillColorWell = nullptr;
    ValueRow _fillOpacity;
    CCDImageView* _imageContainer = nullptr;
    QString _lastPath;
    QComboBox* _scaleStyle = nullptr;
    QPushButton* _browseButton = nullptr;
    CCColorWell* _gradientFillFirstColorWell = nullptr;
    CCColorWell* _gradientFillSecondColorWell = nullptr;
    QPushButton* _gradientSwapColors = nullptr;
    QWidget* _gradientSpecificView = nullptr;
    QWidget* _gradientRadialSpecificView = nullptr;
    QWidget* _gradientLinerSpecificView = nullptr;
    ValueRow _gradientAngle;
    QSlider* _gradientOffsetSlider = nullptr;
    ValueRow _gradientColorWidth;
    ValueRow _gradientRadius;
    // Outline.
    QCheckBox* _lineCheckBox = nullptr;
    CCColorWell* _lineColorWell = nullptr;
    ValueRow _lineWidth;
    QComboBox* _lineStylePopup = nullptr;
    // Shadow.
    QCheckBox* _enableShadow = nullptr;
    CCColorWell* _shadowColorWell = nullptr;
    ValueRow _offset;
    ValueRow _angle;
    ValueRow _blurRadius;
};
