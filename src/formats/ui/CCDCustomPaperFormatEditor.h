#pragma once

#include "formats/CCDLabelSizeLimits.h"

#include <QPointF>
#include <QWidget>

#include <array>
#include <memory>

class CCDCustomPaperFormatController;
class CCDCustomPaperView;
class CCDLabelMatrix;
class CCDPaperFormat;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QStackedWidget;

// The custom paper-layout editor page: the layout's name, its paper size
// (a standard size, a printer's CD tray, or a free width and height),
// direct-to-disc printing, the shape palette, the editable sheet and the
// selected label's position and size fields. Every change goes straight
// into the edited layout, after which every control is brought up to date
// from it (`updateControls`). OK and Cancel hand the layout back to the
// custom formats page. Lengths are shown in the user's measurement unit.
class CCDCustomPaperFormatEditor : public QWidget {
    Q_OBJECT
public:
    // The tag of the unit captions.
    static constexpr int unitCaptionTag = 901;
    // The zoom slider's range.
    static constexpr double minimumZoom = 0.5;
    static constexpr double maximumZoom = 4.0;
    static constexpr double zoomStep = 1.5;

    // One size row: a field with its stepper, the quantity it edits and
    // the page it lies on.
    struct SizeField {
        QDoubleSpinBox* box = nullptr;
        QLabel* unit = nullptr;
        CCDLabelSizeLimits::Quantity quantity = CCDLabelSizeLimits::Width;
        CCDLabelSizeLimits::Page page = CCDLabelSizeLimits::DiscPage;
    };
    static constexpr int sizeFieldCount = 12;

    explicit CCDCustomPaperFormatEditor(CCDCustomPaperFormatController* controller, QWidget* parent = nullptr);

    // Edits the layout (held, not copied): the zoom at its minimum, the
    // editor page shown, the palette for its mode, the controls filled.
    void startEditorSheetWithPaperFormat(std::shared_ptr<CCDPaperFormat> format);
    std::shared_ptr<CCDPaperFormat> paperFormat() const { return _paperFormat; }
    void updateControls();

    // The labels (the sheet view sends these itself). The point is in
    // sheet points, y up from the bottom edge; moves are points, y down.
    void addLabelWithType(int type, const QString& name, QPointF point);
    void removeSelectedLabel();
    void rotateSelectedLabel();
    void duplicateSelectedLabel();
    void moveSelectedLabelDX(double dx, double dy);
    void selectLabelAtIndex(int index);
    int indexOfSelectedLabel() const;

    // The actions of the controls.
    void okBtn();
    void cancelBtn();
    void paperSizePopUp();
    void customPaperSizeChange();
    void labelPositionChange();
    void directPrintingBtn();
    void zoomSlider();
    void zoomIn();
    void zoomOut();
    void printOutlinesBtn();
    void sendPaperMail();
    void editElementList();
    // A size field's new value (in the unit) from the field at the index.
    void sizeFieldChanged(int index);

    // The controls, for the page and the tests.
    QLineEdit* nameField() const { return _nameField; }
    QComboBox* paperSizePopUpButton() const { return _paperSizePopUp; }
    QDoubleSpinBox* paperWidthField() const { return _paperWidthField; }
    QDoubleSpinBox* paperHeightField() const { return _paperHeightField; }
    QLabel* labelNameField() const { return _labelName; }
    QDoubleSpinBox* labelXField() const { return _labelXField; }
    QDoubleSpinBox* labelYField() const { return _labelYField; }
    CCDCustomPaperView* paperView() const { return _paperView; }
    QScrollArea* paperScrollView() const { return _paperScrollView; }
    CCDLabelMatrix* labelMatrix() const { return _labelMatrix; }
    QSlider* zoomSliderControl() const { return _zoomSlider; }
    QStackedWidget* sizesTabView() const { return _sizesTabView; }
    const std::array<SizeField, sizeFieldCount>& sizeFields() const { return _sizeFields; }
    QCheckBox* directPrintingButton() const { return _directPrintingBtn; }
    QPushButton* okButton() const { return _okBtn; }
    QPushButton* cancelButton() const { return _cancelBtn; }
    QPushButton* rotateButton() const { return _rotateBtn; }
    QPushButton* removeButton() const { return _removeBtn; }
    QPushButton* duplicateButton() const { return _duplicateBtn; }
    QPushButton* printOutlinesButton() const { return _printOutlinesBtn; }
    QPushButton* editElementsButton() const { return _editElementsBtn; }
    QPushButton* zoomInButton() const { return _zoomInBtn; }
    QPushButton* zoomOutButton() const { return _zoomOutBtn; }
    // A caption by its member name ("_labelPaperTraySize" …).
    QLabel* caption(const char* name) const;

private:
    void buildPage();
    void setCaptions();
    void fillPaperSizePopUp();
    void updateLabelControls(double k);
    void updatePaperControls(double k);
    void updateMeasurementControls();
    void setMinMaxControls();
    void fillComboBoxes();
    void setSizeFieldsEnabled(bool enabled);
    double zoomValue() const;
    void setZoomValue(double zoom);
    std::shared_ptr<class CCDLabelFormat> selectedLabel() const;
    static double unitsPerPoint();

    CCDCustomPaperFormatController* _paperController = nullptr;
    std::shared_ptr<CCDPaperFormat> _paperFormat;
    QLineEdit* _nameField = nullptr;
    QComboBox* _paperSizePopUp = nullptr;
    QDoubleSpinBox* _paperWidthField = nullptr;
    QDoubleSpinBox* _paperHeightField = nullptr;
    CCDLabelMatrix* _labelMatrix = nullptr;
    QLabel* _labelName = nullptr;
    QDoubleSpinBox* _labelXField = nullptr;
    QDoubleSpinBox* _labelYField = nullptr;
    QScrollArea* _paperScrollView = nullptr;
    QSlider* _zoomSlider = nullptr;
    QPushButton* _zoomInBtn = nullptr;
    QPushButton* _zoomOutBtn = nullptr;
    CCDCustomPaperView* _paperView = nullptr;
    QStackedWidget* _sizesTabView = nullptr;
    std::array<SizeField, sizeFieldCount> _sizeFields {};
    QCheckBox* _directPrintingBtn = nullptr;
    QPushButton* _okBtn = nullptr;
    QPushButton* _cancelBtn = nullptr;
    QPushButton* _rotateBtn = nullptr;
    QPushButton* _removeBtn = nullptr;
    QPushButton* _duplicateBtn = nullptr;
    QPushButton* _printOutlinesBtn = nullptr;
    QPushButton* _editElementsBtn = nullptr;
    // Set while the controls are filled, so that their signals do not act
    // as the user's.
    bool _updating = false;
};
