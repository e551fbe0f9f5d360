#pragma once

#include "canvas/ImportDataSource.h"
#include "import/ImportRecordCap.h"
#include "import/ImportRecordTable.h"
#include "import/ImportSourceTag.h"
#include "import/LaunchScriptTarget.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class CCDImportDialogView;
class CCDImportRecordsTableView;
class ImportSheetDelegate;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;

// The base of every import sheet: a window-modal dialog over the document
// window (or the assistant's) that lists what its source holds, lets the
// user pick records and hands the picked ones to its delegate when it
// ends.
//
// The contract every sheet follows:
//   - made with the constructor (the source is not read yet); owned by its
//     maker (the Import pane keeps one per source, the assistant its own);
//   - `beginSheetModalForWindow` shows it: the automatic-replace check box
//     takes "FTAutomaticallyRearrangeDataHolders" (absent: off), the
//     content view comes back from an embedding, the stored size is
//     restored, the dialog opens and the source is read when it was not
//     (`readSourceIfNeeded`, usually through the import runner);
//   - it ends with Import (`btnImport`, code 1, size stored, `isLaunched`
//     from then on), Cancel (`btnOK`, code 0, size stored; also Escape) or
//     the close button (`windowShouldClose`, code 0, nothing stored), and
//     sends `directoryImportSheetDidEnd` to its delegate, which asks for
//     the results from inside that call: `getData` (empty for none),
//     `getArtWorks`, `selectedImageKeys`, `tag`;
//   - as sender of the canvas's "rearrangeDataHolders:" it answers
//     `getData` and `getArtWorks` (ImportDataSource).
//
// The standard interface (`getView`, the CCDImportDialogView): a select
// label and the search field over a split view of the sheet's left view
// (`setLeftView`) and the records table (`setUpRecordsTable`), then the
// check box and the Update, Cancel and Import buttons. A sheet with a
// records table gets the shared table behaviour here: the filter, the
// selection kept across rebuilds, sorting by a header click, the
// reordering drag and the 400 cap; it gives its gathering rule
// (`gatherRecords`) and its left view's selection.
class CCDImportDialogController : public QDialog, public ImportDataSource, public LaunchScriptTarget {
    Q_OBJECT
public:
    enum ReturnCode { cancelCode = 0, importCode = 1, importAllCode = 2 };

    explicit CCDImportDialogController(QWidget* parent = nullptr);
    ~CCDImportDialogController() override;

    // ---- The contract ----
    // Shows the sheet modal for the window, ending on the delegate (which
    // outlives the sheet's run).
    virtual void beginSheetModalForWindow(QWidget* window, ImportSheetDelegate* delegate);
    virtual ImportSourceTag tag() const { return ImportSourceTag::None; }
    // The records of the user's choice; empty for none (the base: none).
    QVariantList getData() const override { return {}; }
    // The text-file sheet: the column names then the shown rows (all) or
    // the selected rows; the base: none.
    virtual QVariantList getData(bool all) const;
    // The artwork items of the choice (music sheets); the base: none.
    QVariantList getArtWorks() const override;
    // The same as a task that may run on any thread: the choice is taken
    // now, the pictures are read when the task runs.
    virtual std::function<QVariantList()> getArtWorksTask() const;
    // The keys of the chosen pictures (photo sheets); the base: none.
    virtual QStringList selectedImageKeys() const { return {}; }
    // True once the source was read.
    virtual bool isImported() const { return _bImported; }
    bool isLaunched() const { return _wasLaunched; }
    // The text-file sheet: whether the last end was Import All.
    virtual bool isImportedAll() const { return false; }

    // ---- The automatic-replace check box ----
    bool automaticallyRearrangeDataHolders() const;
    // Turns the box on or off; the user default is not touched.
    void setAutomaticallyRearrangeDataHolders(bool on);
    // The box's action: stores its state under
    // "FTAutomaticallyRearrangeDataHolders" and writes the defaults out.
    void automaticallyRearrangeDataHoldersCheck(QObject* sender);

    // The content view with every control, for embedding (the assistant
    // takes it into its window; showing the sheet takes it back).
    CCDImportDialogView* getView() const { return _importView; }

    // Refreshes the views after a task of the runner.
    void updateControls() override;
    // The Update button: reads the source again (the base: nothing).
    virtual void updateSource(QObject* sender);
    // The search field's text: kept as the filter, the list rebuilt.
    void setFilter(const QString& text);
    // Rebuilds the shown list of the records table (nothing without one).
    virtual void updateFilteredAll();

    // ---- Ending ----
    void btnImport();
    void btnOK();
    // The close button: code 0, the size not stored; answers true.
    bool windowShouldClose();
    // Stores the size under `positionKey` (nothing without a key).
    void saveDialogPosition();
    // Takes the stored size when all four values are there.
    void restoreDialogPosition();
    // The user default the sheet keeps its size under; empty: none.
    virtual QString positionKey() const { return {}; }

    // ---- Parts ----
    QCheckBox* checkBox() const { return _checkAutomaticallyRearrangeDataHolders; }
    QPushButton* importButton() const { return _btnImport; }
    QPushButton* cancelButton() const { return _btnCancel; }
    QPushButton* updateButton() const { return _btnUpdate; }
    QLineEdit* searchField() const { return _searchTextField; }
    QSplitter* splitView() const { return _splitView; }
    QWidget* leftView() const { return mLeftView; }
    CCDImportRecordsTableView* recordsTable() const { return mTable; }

    // ---- The records table's behaviour (tests and sheets call these) ----
    // A header click: sorts by the column and rebuilds; the music-library
    // and music-folder sheets then take row drops only while reordering is
    // allowed.
    void tableViewDidClickTableColumn(int column);
    // Whether the rows may be dragged now: one left row selected and the
    // list sorted by "Playlist Track ID", in a sheet that reorders.
    bool canReorderRows() const;
    // Moves the shown rows above the drop row (the count: below the last)
    // in the sheet's source list and rebuilds; false when no shown list or
    // reordering is not allowed.
    bool tableViewAcceptDrop(const QList<int>& rows, int dropRow);

protected:
    // The sheet's own left view (playlists, folders, discs), put into the
    // split view's first pane; its selection changes rebuild the list
    // (call `updateFilteredAll`).
    void setLeftView(QWidget* view);
    // Makes the records table with the columns and rules; `reorders` lets
    // rows be dragged within it (music library and music folder).
    void setUpRecordsTable(const ImportRecordTable::Setup& setup, const QList<ImportTableColumn>& columns, bool reorders);
    // The select label's text.
    void setSelectText(const QString& text);

    // The records of the left view's selection, in gathering order.
    virtual QList<ImportGatheredRecord> gatherRecords() const { return {}; }
    // The left view's selected rows.
    virtual int leftSelectedRowCount() const { return 0; }
    bool leftViewHasSelection() const { return leftSelectedRowCount() > 0; }
    // Moves the entries at the source places to the target place of the
    // reorder list (see ImportRecordReorder); the base: nothing.
    virtual void moveSourceEntries(const QList<int>& places, int target);
    // Reads the source when it was not read yet (at every showing for the
    // audio CD); the base: nothing.
    virtual void readSourceIfNeeded() { }
    // Called while the sheet is shown, before the size is restored (the
    // music library sets its "Use AppleScript" box).
    virtual void prepareToShow() { }

    // The shared 400 cap over the records table: the chosen records, the
    // music sheets' copies with "Total Duration", and the artwork task.
    std::optional<QList<QVariantMap>> recordsOfChoice() const;
    QVariantList musicRecordsOfChoice(ImportRecordCap::TimeUnit unit) const;
    std::function<QVariantList()> artWorksTaskOfChoice(ImportRecordCap::ItemsOfRecord itemsOfRecord) const;

    bool _bImported = false;
    bool _wasLaunched = false;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void makeInterface();
    void endSheet(int code);
    // The Import button follows the shown list.
    void updateImportButton();

    QWidget* _view = nullptr;
    CCDImportDialogView* _importView = nullptr;
    QCheckBox* _checkAutomaticallyRearrangeDataHolders = nullptr;
    QLabel* _labelSelect = nullptr;
    QLabel* _labelSearch = nullptr;
    QLineEdit* _searchTextField = nullptr;
    QSplitter* _splitView = nullptr;
    QPushButton* _btnImport = nullptr;
    QPushButton* _btnCancel = nullptr;
    QPushButton* _btnUpdate = nullptr;
    QWidget* mLeftView = nullptr;
    CCDImportRecordsTableView* mTable = nullptr;
    bool mReorders = false;
    ImportSheetDelegate* mDelegate = nullptr;
    QPointer<QWidget> mWindow;
};
