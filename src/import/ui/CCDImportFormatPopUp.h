#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ImportFormatState;
class QComboBox;

// The Import pane's data-format pop-up: one item per offered format (a
// separator for a record without description), then "Custom...", which
// opens the custom-format editor. Choosing an item sets the pane's format
// and delimiter and stores the chosen title under the tab's user default.
class CCDImportFormatPopUp : public QObject {
    Q_OBJECT
public:
    // The tag of the "Custom..." item.
    static constexpr int customItemTag = 100;
    // The editor's return code for OK.
    static constexpr int editorOK = 1;

    // How the custom-format editor is opened: with the title to preselect;
    // it answers through `customImportFormatEditorSheetDidEnd`.
    using CustomFormatEditor = std::function<void(const QString& selectedFormat, CCDImportFormatPopUp* popUp)>;

    // Works on the pane's state and pop-up, which both outlive it.
    CCDImportFormatPopUp(ImportFormatState* state, QComboBox* popUp, QObject* parent = nullptr);

    // The editor to open for "Custom..."; without one, "Custom..." ends as
    // if the editor were cancelled.
    void setCustomFormatEditor(CustomFormatEditor editor);
    // Called after each choice (the pane's `updateControls`).
    void setControlsUpdater(std::function<void()> updater);

    // Rebuilds the formats and refills the pop-up, which then shows its
    // first item; on the music tab that item is applied at once unless it
    // is "Custom...".
    void updateFormatsMenu();
    // Fills the pop-up from the state's formats (left empty while they
    // were never built).
    void fillDataFormatsMenu(QComboBox* popUp) const;
    // The action of every item.
    void importDataFormatsPopUp(int index);
    // End of the editor: OK selects the item titled `formatName` (the first
    // when it is empty or gone) after a rebuild; any other code the item of
    // the previous format title. The selected item is then applied.
    void customImportFormatEditorSheetDidEnd(int returnCode, const QString& formatName);

    // The tag of an item (100 for "Custom...", 0 otherwise).
    int itemTag(int index) const;

private:
    void selectTitleOrFirst(const QString& title);

    ImportFormatState* mState;
    QPointer<QComboBox> mPopUp;
    CustomFormatEditor mEditor;
    std::function<void()> mUpdateControls;
};
