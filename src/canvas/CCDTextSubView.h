#pragma once

// The inspector's Text pane (pane 4): the text formatting of the styled
// selection's texts: alignment, colour, font size, character, line and
// paragraph spacing, the inset of text frames, the direction of circle
// texts, the list style, the column arrangement of merge texts and the
// data fields of the first text that has any. Every change goes to the
// canvas as one undoable action; the pane keeps no document state.
//
// Controls carry their label's tag as a "tag" property on the label and an
// object name of their own (the field's name) for tests and the panel.

#include "canvas/CCDPropertiesSubView.h"

#include <QList>
#include <QStringList>

class CCColorWell;
class CCNumberField;
class CCStepper;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;
class QTableWidget;
class QToolButton;

class CCDTextSubView : public CCDPropertiesSubView {
    Q_OBJECT

public:
    // List styles of the pop-up, in item order: title key and the kernel's
    // list type.
    struct ListStyle {
        const char* key;
        int type;
    };
    static const ListStyle listStyles[5];
    // The alignment cells' tags: left, centre, right, justified.
    static constexpr int alignmentTags[4] = { 0, 1, 2, 4 };

    explicit CCDTextSubView(QWidget* parent = nullptr);
    ~CCDTextSubView() override;

    QString displayName() const override;
    QString toolBarIdentifier() const override;
    QString toolBarImageName() const override;
    // The same three without a pane, for the panel's toolbar and menus
    // before the pane is made.
    static QString paneName();
    static QString paneIdentifier();
    static QString paneImageName();
    // Whether the text colour well is active (both answers).
    bool colorActive() const override;
    bool notGradientColorActive() const override;
    void updateWithView(CCDDocView* view) override;

    // The data-field tags listed in the table (copied; the table reloads
    // unless the same list is given).
    const QStringList& importDataFields() const { return _importDataFields; }
    void setImportDataFields(const QStringList& fields);

    // ---- Control actions (each takes the control as sender) ----
    void alignRadio(QAbstractButton* cell);
    void textSizeAction(QObject* sender);
    void increaseFontSize();
    void decreaseFontSize();
    void showFontsButton();
    void spacingCharacterAction(QObject* sender);
    void spacingLineAction(QObject* sender);
    void spacingBeforeParagraphAction(QObject* sender);
    void spacingAfterParagraphAction(QObject* sender);
    void insetMarginAction(QObject* sender);
    void circleTextDirection();
    void listsPopUpButton();
    void columnsArrangement();
    void defaultArrangement();
    void textColorAction();
    // The table's selection changed: the row's field highlighted in its
    // text, in-place editing started when the text is not edited.
    void tableViewSelectionDidChange();

    // ---- The controls, for the panel and tests ----
    QAbstractButton* alignmentCell(int tag) const;
    CCColorWell* textColorWell() const { return _textColorWell; }
    QComboBox* listsPopUpButtonControl() const { return _listsPopUpButton; }
    QCheckBox* circleTextDirectionBox() const { return _btnCircleTextDirection; }
    QSlider* textSizeSlider() const { return _textSizeSlider; }
    CCNumberField* textSizeTextField() const { return _textSizeTextField; }
    QToolButton* incrementFontSizeButton() const { return _incrementFontSizeButton; }
    QToolButton* decrementFontSizeButton() const { return _decrementFontSizeButton; }
    QPushButton* fontsButton() const { return _fontsButton; }
    CCNumberField* spacingCharacterTextField() const { return _spacingCharacterTextField; }
    CCStepper* spacingCharacterStepper() const { return _spacingCharacterStepper; }
    CCNumberField* spacingLineTextField() const { return _spacingLineTextField; }
    CCStepper* spacingLineStepper() const { return _spacingLineStepper; }
    CCNumberField* spacingBeforeParagraphTextField() const { return _spacingBeforeParagraphTextField; }
    CCStepper* spacingBeforeParagraphStepper() const { return _spacingBeforeParagraphStepper; }
    CCNumberField* spacingAfterParagraphTextField() const { return _spacingAfterParagraphTextField; }
    CCStepper* spacingAfterParagraphStepper() const { return _spacingAfterParagraphStepper; }
    CCNumberField* insetMarginTextField() const { return _insetMarginTextField; }
    CCStepper* insetMarginStepper() const { return _insetMarginStepper; }
    QPushButton* columnsButton() const { return _columnsButton; }
    QPushButton* defaultButton() const { return _defaultButton; }
    QTableWidget* dataFieldsTableView() const { return _dataFieldsTableView; }

private:
    void buildControls();
    void setLabels();
    // Sends the command to the stored canvas as one undo step; false
    // without a canvas that takes it.
    bool sendToCanvas(const char* command, QObject* sender);
    void rebuild();
    void reloadDataFields();

    QList<QAbstractButton*> _alignmentMatrix;
    CCColorWell* _textColorWell = nullptr;
    QComboBox* _listsPopUpButton = nullptr;
    QCheckBox* _btnCircleTextDirection = nullptr;
    QSlider* _textSizeSlider = nullptr;
    CCNumberField* _textSizeTextField = nullptr;
    QToolButton* _incrementFontSizeButton = nullptr;
    QToolButton* _decrementFontSizeButton = nullptr;
    QPushButton* _fontsButton = nullptr;
    CCNumberField* _spacingCharacterTextField = nullptr;
    CCStepper* _spacingCharacterStepper = nullptr;
    CCNumberField* _spacingLineTextField = nullptr;
    CCStepper* _spacingLineStepper = nullptr;
    CCNumberField* _spacingBeforeParagraphTextField = nullptr;
    CCStepper* _spacingBeforeParagraphStepper = nullptr;
    CCNumberField* _spacingAfterParagraphTextField = nullptr;
    CCStepper* _spacingAfterParagraphStepper = nullptr;
    CCNumberField* _insetMarginTextField = nullptr;
    CCStepper* _insetMarginStepper = nullptr;
    QPushButton* _columnsButton = nullptr;
    QPushButton* _defaultButton = nullptr;
    QTableWidget* _dataFieldsTableView = nullptr;
    QStringList _importDataFields;
    // The table is being filled by the pane: its selection signals are no
    // user's choice.
    bool mFillingTable = false;
};
