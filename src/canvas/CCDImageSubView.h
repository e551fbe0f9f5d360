#pragma once

// The inspector's Image pane (pane 3): the pictures of the styled
// selection: tint colour, mask (a cell of the mask catalog or the custom
// well's own picture), opacity, tiling with its tile size, and whether the
// picture is replaced at import; it enables "Edit..." for exactly one
// picture and "Generate..." while there is a canvas. Every change goes to
// the canvas as one undoable action.

#include "canvas/CCDPropertiesSubView.h"

class CCColorWell;
class CCDMaskCatalog;
class CCMaskImageView;
class CCNumberField;
class CCStepper;
class QCheckBox;
class QPushButton;
class QScrollArea;
class QSlider;

class CCDImageSubView : public CCDPropertiesSubView {
    Q_OBJECT

public:
    explicit CCDImageSubView(QWidget* parent = nullptr);
    ~CCDImageSubView() override;

    QString displayName() const override;
    QString toolBarIdentifier() const override;
    QString toolBarImageName() const override;
    // The same three without a pane, for the panel's toolbar and menus
    // before the pane is made.
    static QString paneName();
    static QString paneIdentifier();
    static QString paneImageName();
    // Whether the tint well is active; never for gradients.
    bool colorActive() const override;
    bool notGradientColorActive() const override;
    void updateWithView(CCDDocView* view) override;

    // ---- Control actions ----
    void tintCheckboxAction();
    void tintColorAction();
    void maskCheckboxAction();
    // The chosen catalog cell's full-size mask, masking on, onto the
    // selection in one step; nothing when the mask does not load.
    void maskImageMatrixAction();
    // The custom well's picture, masking on, onto the selection.
    void maskImageCustomAction();
    // "Browse...": a picture file chosen through the prompter becomes the
    // custom well's mask ("PREFIX_MASK" + its path) and is applied; a file
    // that does not load changes nothing.
    void openMaskImage();
    void imageOpacityAction(QObject* sender);
    void tileImage();
    // The tile size typed or stepped (at least 1).
    void tileAction(QObject* sender);
    void replaceImageCheckboxAction();
    void editImage();
    void generateImage();

    // ---- The controls, for the panel and tests ----
    QCheckBox* tintCheckbox() const { return _tintCheckbox; }
    CCColorWell* tintColorWell() const { return _tintColorWell; }
    QCheckBox* maskCheckbox() const { return _maskCheckbox; }
    CCDMaskCatalog* maskImageMatrix() const { return _maskImageMatrix; }
    CCMaskImageView* customMaskImageView() const { return _customMaskImageView; }
    QPushButton* browseButton() const { return _browseButton; }
    QSlider* opacitySlider() const { return _opacitySlider; }
    CCNumberField* opacityTextField() const { return _opacityTextField; }
    CCStepper* opacityStepper() const { return _opacityStepper; }
    QCheckBox* tileCheckbox() const { return _tileCheckbox; }
    QSlider* tileSlider() const { return _tileSlider; }
    CCNumberField* tileTextField() const { return _tileTextField; }
    CCStepper* tileStepper() const { return _tileStepper; }
    QCheckBox* replaceImageCheckbox() const { return _replaceImageCheckbox; }
    QPushButton* cropButton() const { return _cropButton; }
    QPushButton* generateButton() const { return _generateButton; }

    // The slider positions of the tile size: hundredths from 1 to 10.
    static constexpr int tileSliderScale = 100;
    static constexpr double largestSliderTileSize = 10.0;

private:
    void buildControls();
    void setLabels();
    bool sendToCanvas(const char* command, QObject* sender);
    // Masking on, then the mask of the sender, in one undo step.
    void applyMask(QObject* maskSender);
    void rebuild();

    QCheckBox* _tintCheckbox = nullptr;
    CCColorWell* _tintColorWell = nullptr;
    QCheckBox* _maskCheckbox = nullptr;
    CCDMaskCatalog* _maskImageMatrix = nullptr;
    QScrollArea* mCatalogScroll = nullptr;
    CCMaskImageView* _customMaskImageView = nullptr;
    QPushButton* _browseButton = nullptr;
    QSlider* _opacitySlider = nullptr;
    CCNumberField* _opacityTextField = nullptr;
    CCStepper* _opacityStepper = nullptr;
    QCheckBox* _tileCheckbox = nullptr;
    QSlider* _tileSlider = nullptr;
    CCNumberField* _tileTextField = nullptr;
    CCStepper* _tileStepper = nullptr;
    QCheckBox* _replaceImageCheckbox = nullptr;
    QPushButton* _cropButton = nullptr;
    QPushButton* _generateButton = nullptr;
};
