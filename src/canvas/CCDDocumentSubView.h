// The Design Element pane (index 0): the kind and paper of the design
// element the main window's canvas shows, with its preview picture, the
// menu that changes its kind and the "Change Layout..." button; its
// outline sizes on one of four size tabs (disc, business card, tray
// insert, cover); its printable margins on discs with the text-wrap box;
// and the size presets. Every change goes to the canvas as one of its
// design-element commands, one undo step each; the pane then reads the
// element again. Lengths are points inside and the user's unit on screen;
// fold-line sizes, millimetres in the element, show as lengths too.
#pragma once

#include "canvas/CCDPropertiesSubView.h"

#include <functional>

class CCNumberField;
class CCStepper;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The preview picture name of a kind ("preview_disc" …, "preview_custom"
// for kinds without one of their own).
QString designElementImageNameForDocType(int documentType);

class CCDDocumentSubView : public CCDPropertiesSubView {
    Q_OBJECT

public:
    // The size tabs.
    enum SizesTab { DiscTab = 0, BusinessCardTab = 1, TrayInsertTab = 2, CoverTab = 3 };
    // The preset pop-up's item tags.
    enum PresetTag { Standard = 0, BuiltIn = 1, UserPreset = 2, Save = 3, SaveAs = 4, Rename = 5, Delete = 6 };
    // Between the two margins of a disc at least this much stays (points).
    static constexpr double MIN_BETWEEN_MARGINES = 15.0;

    // The preset-name sheet (save as: mode 0, rename: mode 1) over the
    // widget, with the proposed name and the kind: its end code (above 0
    // for OK) and, in `typed`, the name typed. The application installs
    // the sheet; without one every sheet ends as cancelled.
    using PresetSheetRunner
        = std::function<int(int mode, const QString& proposedName, int documentType, QWidget* over, QString* typed)>;
    static void setPresetSheetRunner(PresetSheetRunner runner);

    explicit CCDDocumentSubView(QWidget* parent = nullptr);
    ~CCDDocumentSubView() override;

    // "Design Element" (localized), "PropDocumentToolbarItemIdentifier",
    // "inspector_design".
    QString displayName() const override;
    QString toolBarIdentifier() const override;
    QString toolBarImageName() const override;
    // The same three without a pane, for the panel's toolbar and menus
    // before the pane is made.
    static QString paneName();
    static QString paneIdentifier();
    static QString paneImageName();

    // Rebuilds every control from the canvas's current element (none: the
    // disabled state).
    void updateWithView(CCDDocView* view) override;
    // The kind menu anew: "Change Element", then the kinds sending
    // "changePage:" along the command chain.
    void updateCustomDesignList();
    // Enables or disables every control directly inside the view.
    static void setEnabledForSubControlsOnView(bool enabled, QWidget* view);
    // The preset pop-up for the element's kind (only "Standard" without).
    void fillPresetPopup();

    // ---- Actions (each ends by reading the element again) ----
    void discOuterAction(QObject* sender);
    void discInnerAction(QObject* sender);
    void BCInnerAction(QObject* sender);
    void BCWidthAction(QObject* sender);
    void BCHeightAction(QObject* sender);
    void BCCornerAction(QObject* sender);
    void trayInsertFoldLineAction(QObject* sender);
    void trayInsertWidthAction(QObject* sender);
    void trayInsertHeightAction(QObject* sender);
    void trayInsertCornerRadiusAction(QObject* sender);
    void coverWidthAction(QObject* sender);
    void coverHeightAction(QObject* sender);
    void coverCornerRadiusAction(QObject* sender);
    void marginInnerDiameterAction(QObject* sender);
    void marginOuterDiameterAction(QObject* sender);
    // No refresh: the check box shows the state already.
    void marginCauseTextWrapAction(QObject* sender);
    // The preset pop-up's item chosen (by its tag).
    void changePreset(int index);
    // The preset sheet's end: a positive code renames (mode 1) or stores
    // a new preset of the element's sizes under the name, which the
    // element then carries.
    void presetSheetDidEnd(int returnCode, int dialogType, const QString& name);

    // ---- The controls, for the panel's tests and the benchmark ----
    QLabel* paperPreview() const { return _paperPreview; }
    QToolButton* designElemPopup() const { return _designElemPopup; }
    QLabel* designElemenTypeAndPaperName() const { return _designElemenTypeAndPaperName; }
    QPushButton* changeLayoutButton() const { return _changeLayoutButton; }
    QComboBox* sizePresetsPopup() const { return _sizePresetsPopup; }
    QStackedWidget* sizesTabView() const { return _sizesTabView; }
    CCNumberField* discOuterTextFiled() const { return _discOuterTextFiled; }
    CCStepper* discOuterStepper() const { return _discOuterStepper; }
    CCNumberField* discInnerTextField() const { return _discInnerTextField; }
    CCStepper* discInnerStepper() const { return _discInnerStepper; }
    CCNumberField* BCInnerTextFiled() const { return _BCInnerTextFiled; }
    CCNumberField* BCWidthTextFiled() const { return _BCWidthTextFiled; }
    CCNumberField* BCHeightTextFiled() const { return _BCHeightTextFiled; }
    CCNumberField* BCCornerTextFiled() const { return _BCCornerTextFiled; }
    CCNumberField* trayInsertFoldLineTextField() const { return _trayInsertFoldLineTextField; }
    CCStepper* trayInsertFoldLineStepper() const { return _trayInsertFoldLineStepper; }
    CCNumberField* trayInsertWidthTextField() const { return _trayInsertWidthTextField; }
    CCNumberField* trayInsertHeightTextField() const { return _trayInsertHeightTextField; }
    CCNumberField* trayInsertCornerRadiusTextField() const { return _trayInsertCornerRadiusTextField; }
    CCNumberField* coverWidthTextField() const { return _coverWidthTextField; }
    CCNumberField* coverHeightTextField() const { return _coverHeightTextField; }
    CCNumberField* coverCornerRadiusTextField() const { return _coverCornerRadiusTextField; }
    CCStepper* coverCornerRadiusStepper() const { return _coverCornerRadiusStepper; }
    CCNumberField* marginInnerDiameterTextField() const { return _marginInnerDiameterTextField; }
    CCStepper* marginInnerDiameterStepper() const { return _marginInnerDiameterStepper; }
    CCNumberField* marginOuterDiameterTextField() const { return _marginOuterDiameterTextField; }
    CCStepper* marginOuterDiameterStepper() const { return _marginOuterDiameterStepper; }
    QCheckBox* marginCauseTextWrapCheckBox() const { return _marginCauseTextWrap; }

private:
    void buildControls();
    QWidget* buildSizeTabs();
    void setLabels();
    void connectActions();
    // The update's parts.
    void showKindAndPaper(const CFTCDDocument* element, int kind);
    void showSizes(const CFTCDDocument* element, int kind);
    void showPresets(const CFTCDDocument* element, int kind);
    void showMargins(const CFTCDDocument* element, int kind);
    // One size change: the commands inside one undo step named
    // "CHANGE_DOCUMENT_SIZE", then the pane read again.
    void sizeChange(const std::function<void(CCDDocView*)>& commands);
    // The preset pop-up's parts.
    void addPresetItem(const QString& title, int tag, int index);
    void selectPresetTitled(const QString& title);
    // Applies a preset's sizes, name and fold lines as one step.
    void applyPreset(double width, double height, double corner, double inner, double outer, const QString& name,
        const std::vector<_foldLine>& foldLines);
    void savePreset(bool asNew, const QString& name);
    void runPresetSheet(int mode, const QString& proposedName);

    QLabel* _paperPreview = nullptr;
    QToolButton* _designElemPopup = nullptr;
    QLabel* _designElemenTypeAndPaperName = nullptr;
    QPushButton* _changeLayoutButton = nullptr;
    QComboBox* _sizePresetsPopup = nullptr;
    QStackedWidget* _sizesTabView = nullptr;
    CCNumberField* _discOuterTextFiled = nullptr;
    CCStepper* _discOuterStepper = nullptr;
    CCNumberField* _discInnerTextField = nullptr;
    CCStepper* _discInnerStepper = nullptr;
    CCNumberField* _BCInnerTextFiled = nullptr;
    CCStepper* _BCInnerStepper = nullptr;
    CCNumberField* _BCWidthTextFiled = nullptr;
    CCStepper* _BCWidthStepper = nullptr;
    CCNumberField* _BCHeightTextFiled = nullptr;
    CCStepper* _BCHeightStepper = nullptr;
    CCNumberField* _BCCornerTextFiled = nullptr;
    CCStepper* _BCCornerStepper = nullptr;
    CCNumberField* _trayInsertFoldLineTextField = nullptr;
    CCStepper* _trayInsertFoldLineStepper = nullptr;
    CCNumberField* _trayInsertWidthTextField = nullptr;
    CCStepper* _trayInsertWidthStepper = nullptr;
    CCNumberField* _trayInsertHeightTextField = nullptr;
    CCStepper* _trayInsertHeightStepper = nullptr;
    CCNumberField* _trayInsertCornerRadiusTextField = nullptr;
    CCStepper* _trayInsertCornerRadiusStepper = nullptr;
    CCNumberField* _coverWidthTextField = nullptr;
    CCStepper* _coverWidthStepper = nullptr;
    CCNumberField* _coverHeightTextField = nullptr;
    CCStepper* _coverHeightStepper = nullptr;
    CCNumberField* _coverCornerRadiusTextField = nullptr;
    CCStepper* _coverCornerRadiusStepper = nullptr;
    CCNumberField* _marginInnerDiameterTextField = nullptr;
    CCStepper* _marginInnerDiameterStepper = nullptr;
    CCNumberField* _marginOuterDiameterTextField = nullptr;
    CCStepper* _marginOuterDiameterStepper = nullptr;
    QCheckBox* _marginCauseTextWrap = nullptr;
    quint64 mCustomListObserver = 0;
};
