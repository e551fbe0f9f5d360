#pragma once

#include <QObject>

#include <memory>

class CCDCustomElement;
class CCDCustomElementEditor;
class CCDCustomElementList;
class QButtonGroup;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QWidget;

// The dialog in which users define their own printable elements: a table
// of the custom elements, their kind (rectangle or circle), lengths in
// millimetres or inches with limits that follow each other, and a preview.
// It edits the shared custom element list in place; OK stores the list,
// rebuilds the kind-41 formats, posts "Custom Desing List Changed" (no
// object) and ends with 2; Cancel reads the list again and ends with 0.
// Every field is a spin box: its arrows are the field's stepper and its
// range the field's limits.
class CCDCustomElementController : public QObject {
    Q_OBJECT
public:
    // The one controller and its dialog, made on first use.
    static CCDCustomElementController* sharedCustomElementController();

    // Readies the dialog: adds a first element to an empty list, sets the
    // controls' enabled state and selects the element of the name (else
    // keeps the selection, else selects the first row).
    void prepareToRun(const QString& name);
    // Runs the dialog window-modal on the parent's window; answers 2 after
    // OK and 0 after Cancel. The dialog then belongs to no window again.
    int runOnWindow(QWidget* parent);

    QDialog* window() const { return _window; }
    // The selected row, or -1.
    int selectedDesignIndex() const;
    void selectRow(int row);

    // The buttons' and controls' actions.
    void btnAdd();
    void btnRemove();
    void btnOk();
    void btnCancel();
    void btnRectangularOrCircle();
    void changeDesignParameters();
    void changeUnits();

    // The controls, for the window's own tests.
    QTableWidget* tableView() const { return _tableView; }
    CCDCustomElementEditor* preview() const { return _preview; }
    QStackedWidget* tabView() const { return _tabView; }
    QRadioButton* rectangularButton() const { return _btnRectangular; }
    QRadioButton* circularButton() const { return _btnCircular; }
    QDoubleSpinBox* fieldCornerRadius() const { return _fieldCornerRadius; }
    QDoubleSpinBox* fieldWidth() const { return _fieldWidth; }
    QDoubleSpinBox* fieldHeight() const { return _fieldHeight; }
    QDoubleSpinBox* fieldHoleDiameterRect() const { return _fieldHoleDiameterRect; }
    QDoubleSpinBox* fieldOuterDiameterCirc() const { return _fieldOuterDiameterCirc; }
    QDoubleSpinBox* fieldInnerDiameter() const { return _fieldInnerDiameter; }
    QComboBox* units() const { return _units; }
    QPushButton* addButton() const { return _btnAdd; }
    QPushButton* removeButton() const { return _btnRemove; }
    QPushButton* okButton() const { return _btnOk; }
    QPushButton* cancelButton() const { return _btnCancel; }

private:
    CCDCustomElementController();
    void buildWindow();

    std::shared_ptr<CCDCustomElement> selectedElement() const;
    void storeElementAtIndex(int index);
    void extractElementAtIndex(int index);
    void rearrangeTextEditFormattersForElement(int index);
    void updatePreView();
    void updateControls();
    void reloadTable();
    void selectionChanged(int current, int previous);
    void nameEdited(int row, int column);
    QList<QDoubleSpinBox*> fields() const;

    QDialog* _window = nullptr;
    QTableWidget* _tableView = nullptr;
    QPushButton* _btnAdd = nullptr;
    QPushButton* _btnRemove = nullptr;
    CCDCustomElementEditor* _preview = nullptr;
    QStackedWidget* _tabView = nullptr;
    QButtonGroup* _designType = nullptr;
    QRadioButton* _btnRectangular = nullptr;
    QRadioButton* _btnCircular = nullptr;
    QDoubleSpinBox* _fieldCornerRadius = nullptr;
    QDoubleSpinBox* _fieldWidth = nullptr;
    QDoubleSpinBox* _fieldHeight = nullptr;
    QDoubleSpinBox* _fieldHoleDiameterRect = nullptr;
    QDoubleSpinBox* _fieldOuterDiameterCirc = nullptr;
    QDoubleSpinBox* _fieldInnerDiameter = nullptr;
    QComboBox* _units = nullptr;
    QPushButton* _btnOk = nullptr;
    QPushButton* _btnCancel = nullptr;
    CCDCustomElementList* _elementList = nullptr;
    // Set while the controls are filled from the model, so that their change
    // signals do not write back.
    bool _updating = false;
};
