#pragma once

#include "canvas/ImportDataSource.h"
#include "catalog/ui/CCDMinSizeView.h"
#include "import/ImportFormatState.h"
#include "import/ImportSourceTag.h"
#include "import/LaunchScriptTarget.h"
#include "import/ui/ImportSheetDelegate.h"

#include <QHash>
#include <QPointer>
#include <QVariant>

class CCDImportDataView;
class CCDImportDialogController;
class CCDImportFormatPopUp;
class CCDImportMusicView;
class CCDImportTabView;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// The Import pane, the side panel's page for imported data: a source
// pop-up listing every import source under the headers "Music", "Pictures
// and Video" and "Text Data", the Import button, three tabs ("music",
// "photo", "data") showing the records, and the data-format pop-up.
//
// Choosing a source shows its import sheet over the document window the
// first time (or whenever Import is pressed), and shows the records it
// gave before otherwise. When a sheet ends with records the pane keeps
// them, rebuilds the offered formats (keeping the chosen one where it
// still stands at the same place), lays them out in the tab of their kind
// and, when "FTAutomaticallyRearrangeDataHolders" is on and the sheet has
// just run, sends "rearrangeDataHolders:" through the command router with
// the sheet as sender. A music import's artwork is read on the import
// runner's worker, then handed to the music tab, whose cover search starts.
// A header sends its command ("musicButton:", "photoButton:",
// "filesButton:") through the router: the document window shows the tab.
// A source whose sheet is not built yet says "This import source is not
// available." and the pop-up returns to the source chosen before.
class CCDCatalogMediaView : public CCDMinSizeView,
                            public ImportSheetDelegate,
                            public ImportDataSource,
                            public LaunchScriptTarget {
    Q_OBJECT
public:
    // The source pop-up's items.
    enum SourceItem {
        musicHeaderItem = 0,
        iTunesItem = 1,
        musicFilesItem = 2,
        audioCDItem = 3,
        parvixItem = 4,
        photoHeaderItem = 5,
        iPhotoItem = 6,
        apertureItem = 7,
        photoFolderItem = 8,
        iDVDItem = 9,
        textDataHeaderItem = 10,
        folderItem = 11,
        textFileItem = 12,
        discoItem = 13,
    };
    static constexpr int sourceItemCount = 14;
    // The tags of the tabs' items; headers carry −1, −2, −3.
    static constexpr int musicTab = 0;
    static constexpr int photoTab = 1;
    static constexpr int dataTab = 2;

    // User defaults of the pane.
    static const QString selectedItemKey; // "FTImportSelectedItem"
    static const QString musicSelectedItemKey; // "FTImportMusicSelectedItem"
    static const QString photoSelectedItemKey; // "FTImportPhotoSelectedItem"
    static const QString finderSelectedItemKey; // "FTImportFinderSelectedItem"
    static const QString notAvailableMessage; // "This import source is not available."

    explicit CCDCatalogMediaView(QWidget* parent = nullptr);
    ~CCDCatalogMediaView() override;

    // ---- Tabs ----
    CCDImportMusicView* importMusicView() const { return _musicView; }
    CCDImportDataView* importPhotoView() const { return _photoView; }
    CCDImportDataView* importDataView() const { return _dataView; }
    // "music", "photo" or "data".
    QString identifierOfSelectedMediaView() const;
    // Shows the tab with its last source (the stored choice); no source
    // action runs, so the tab keeps its records.
    void selectMediaViewWithIdentifier(const QString& identifier);
    // Shows the tab with its first source before the new-document assistant
    // hands over a finished sheet.
    void selectMediaViewWithIdentifierFromAssistant(const QString& identifier);

    // ---- The source pop-up ----
    void fillSourcePopup();
    QComboBox* importSourcePopup() const { return _importSourcePopup; }
    // Chooses the item as the user does: its source action, or for a
    // header its command.
    void chooseSourceItem(int index);
    // The item's tag (its tab; negative for the headers) and indent.
    int tagOfSourceItem(int index) const;
    int indentOfSourceItem(int index) const;
    // The sheet source of an item; None for the headers and the sources
    // without a sheet.
    static ImportSourceTag sheetSourceOfItem(int index);

    void updateTabView();
    void updateControls() override;
    void saveImportFromValue();

    // ---- Sources ----
    // The Import button: the selected source's sheet shows even when it
    // holds data already.
    void importButton();
    // The source actions of the sheet sources.
    void iTunesButton() { sheetSourceAction(ImportSourceTag::iTunes); }
    void mp3Button() { sheetSourceAction(ImportSourceTag::mp3Files); }
    void CDDiscButton() { sheetSourceAction(ImportSourceTag::CDDB); }
    void iPhotoButton() { sheetSourceAction(ImportSourceTag::iPhoto); }
    void apertureButton() { sheetSourceAction(ImportSourceTag::Aperture); }
    void finderButton() { sheetSourceAction(ImportSourceTag::Finder); }
    void textFileButton() { sheetSourceAction(ImportSourceTag::TextFile); }
    void discoButton() { sheetSourceAction(ImportSourceTag::Disco); }
    // The sheet the pane keeps for the source (made on its first use).
    CCDImportDialogController* sheetForSource(ImportSourceTag source) const;

    // Takes over a finished import (window null for the assistant's sheet).
    void directoryImportSheetDidEnd(QWidget* sheetWindow, int returnCode, CCDImportDialogController* sheet) override;
    // Reads the sheet's artwork on the import runner's worker, then hands
    // it to the music tab and starts its cover search.
    void importImages(CCDImportDialogController* sheet);

    // ---- Records ----
    // The current record list (invalid until an import; a video-disc
    // project's plain texts otherwise a list of records).
    const QVariant& importedList() const { return _importedList; }
    QVariantList getData() const override;
    // The picture folder's artwork (the photo tab); none yet.
    QVariantList getArtWorks() const override { return {}; }

    // ---- Formats ----
    ImportFormatState& formatState() { return mFormats; }
    CCDImportFormatPopUp* formatPopUp() const { return mFormatPopUp; }
    QComboBox* importDataFormatsPopUp() const { return _importDataFormatsPopUp; }
    // The records text of the current list with the current format.
    AttributedString importData() const;
    // Rebuilds the formats and the menu, selecting the one chosen before
    // when the new list holds the same format at the same place (never the
    // first, which falls back with delimiter "\n").
    void applyKeptFormatRule();

    QPushButton* btnImport() const { return _btnImport; }

private:
    void makeInterface();
    void selectSourceItemWithoutAction(int index);
    void sheetSourceAction(ImportSourceTag source);
    void sourceNotAvailable();
    // The tab and source the formats are offered for, from the pop-up.
    void updateFormatSource();
    CCDImportTabView* selectedTabView() const;
    int selectedSourceIndex() const;

    QStackedWidget* _tabView = nullptr;
    CCDImportMusicView* _musicView = nullptr;
    // The photo tab shows the records text until its own view comes.
    CCDImportDataView* _photoView = nullptr;
    CCDImportDataView* _dataView = nullptr;
    QPushButton* _btnImport = nullptr;
    QLabel* _labelFormat = nullptr;
    QComboBox* _importSourcePopup = nullptr;
    QComboBox* _importDataFormatsPopUp = nullptr;
    CCDImportFormatPopUp* mFormatPopUp = nullptr;
    ImportFormatState mFormats;
    QVariant _importedList;
    QHash<int, QPointer<CCDImportDialogController>> mSheets;
    QString _currentProject;
    int _lastSelectedSource = 1;
    bool _importButton = false;
    bool _importResult = true;
};
