#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CCDCustomPaperFormatController;
class CCDLabelFormat;
class CCDPaperFormat;
class CCDPaperFormats;
class CCDPaperPreview;
class CCDPrintViewDelegate;
class CFTCDDocument;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTabWidget;
class QWidget;

// The paper selection panel: one shared window-modal dialog in which the
// user finds a layout among the built-in ones (by maker, paper size,
// design-element type and search), the user's own or the recently used,
// and picks the label in the sheet preview. Callers prepare it
// (`setCurrentFormat`), run it on their window and read the choice; the
// run ends with 3 after Add, 2 after Replace or a double click in a
// selectable preview, 0 after Cancel. Questions go through the prompter.
class CCDPaperSelectionController : public QObject {
    Q_OBJECT
public:
    // Tabs by identifier, read from the selected tab's data.
    enum Tab { TabPredefined = 1, TabRecent = 2, TabCustom = 3 };
    // The run's ending codes.
    enum Ending { EndCancel = 0, EndReplace = 2, EndAdd = 3 };
    static const QString manufacturerKey; // "FTPaperManufacturer"
    static const QString paperSizeKey; // "FTPaperSize"
    static const QString elementTypeKey; // "FTPaperElementType"
    static const QString splitterPositionKey; // "FTPaperSplitterPosition"

    static CCDPaperSelectionController* sharedPaperSelectionController();

    QDialog* window() const { return _panel; }
    CCDPaperPreview* paperView() const { return _preview; }

    // Prepares the panel for the layout of the id and the design element
    // (may be null): filters, tab, selected row and preview.
    void setCurrentFormat(const QString& formatId, int documentType, const CFTCDDocument* document, bool showAll);
    // Runs the panel window-modal on the parent's window; answers the
    // ending code. The panel belongs to no window afterwards.
    int runOnWindow(QWidget* parent);

    void setSelectable(bool selectable);
    bool isSelectable() const;
    // YES shows Add and hides Replace; NO the reverse.
    void setAddElements(bool add);
    // Not owned; null for none.
    void setPrintViewDelegate(CCDPrintViewDelegate* delegate) { _printViewDelegate = delegate; }
    CCDPrintViewDelegate* printViewDelegate() const { return _printViewDelegate; }
    void selectCustomTab();
    void setCustomControlsEnabled(bool enabled);

    // The layout selected in the tab in view; null for none.
    std::shared_ptr<CCDPaperFormat> getSelectedFormat() const;
    // The same, recorded in the recent list.
    std::shared_ptr<CCDPaperFormat> getSelectedFormatAndAddItToRecent();
    std::shared_ptr<CCDLabelFormat> getSelectedLabel() const;
    int selectedLabelIndex() const;
    void selectLabelAtIndex(int index);
    bool isPaperRowSelected() const;
    // The recent ids whose layouts fit the media type (0 paper, 1 direct
    // to disc, 2 LightScribe; others none).
    QStringList recentArrayWithMediaType(int mediaType) const;
    const QStringList& recentArray() const;
    // Reloads the recent list.
    void updateRecentList();
    // The search text in force (from the field).
    void setFilter(const QString& filter);

    // Written by the preview.
    void setPaperSizeTextFiled(const QString& text);
    void setPaperNameTextFiled(const QString& text);
    void setDesignTypeTextFiled(const QString& text);

    // The endings and buttons.
    void btnAdd();
    void btnReplace();
    void btnCancel();
    void btnDelete();
    void btnClearRecent();
    void sendPaperMail();
    // The active tab's identifier.
    int selectedTabIdentifier() const;
    void selectTabWithIdentifier(int identifier);

    // The controls, for the window's own tests.
    QTabWidget* tabView() const { return _tabView; }
    QTableWidget* predefinedTableView() const { return _predefinedTableView; }
    QTableWidget* recentTableView() const { return _recentTableView; }
    CCDCustomPaperFormatController* customPage() const { return _customPaperFormatController; }
    // The panel's own page (index 0) and the custom layout editor's.
    QStackedWidget* pages() const { return _pages; }
    QLineEdit* searchTextField() const { return _searchTextField; }
    QComboBox* manufacturerPopUp() const { return _btnManufacturer; }
    QComboBox* paperSizePopUp() const { return _btnPaperSize; }
    QComboBox* elementPopUp() const { return _btnElement; }
    QPushButton* addButton() const { return _btnAdd; }
    QPushButton* replaceButton() const { return _btnReplase; }
    QPushButton* cancelButton() const { return _btnCancel; }
    QPushButton* clearAllRecentButton() const { return _btnClearAllRecent; }
    QPushButton* clearCurrentRecentButton() const { return _btnClearCurrentRecent; }
    QPushButton* sendToDeveloperButton() const { return _btnSendToDeveloper; }
    QLabel* paperNameField() const { return _paperNameTextFiled; }
    QLabel* paperSizeField() const { return _paperSizeTextFiled; }
    QLabel* designElementTypeField() const { return _designElementTypeTextFiled; }
    QPlainTextEdit* modelsTextView() const { return _modelsTextView; }
    QSplitter* splitView() const { return _paperSelectionSplitView; }
    QWidget* rightSplitView() const { return _rightSplitView; }
    // The caption labels by their member name ("_labelSearch" …).
    QLabel* caption(const char* name) const;

private:
    CCDPaperSelectionController();
    void buildWindow();
    void awakeFromNib();
    void fillManufacturers();
    void fillPaperSizes();
    void fillElements();

    void updateFilterForTab(int identifier);
    void updateTable(QObject* sender);
    void tableViewSelectionDidChange();
    void tabViewDidSelectTabViewItem();
    void reloadRecentTable();
    void windowDidUpdate();
    void setPopups();
    // The common part of the two OK endings.
    void endWithChoice(int code, bool recordWithoutDelegate);
    void setModelsTextView();
    void setSplitViewPostion();
    void splitViewDidResizeSubviews();
    void selectPredefinedRow(int row);
    int predefinedSelectedRow() const;
    int recentSelectedRow() const;

    QDialog* _panel = nullptr;
    QTabWidget* _tabView = nullptr;
    QTableWidget* _predefinedTableView = nullptr;
    QTableWidget* _recentTableView = nullptr;
    CCDPaperPreview* _preview = nullptr;
    QLineEdit* _searchTextField = nullptr;
    QLabel* _labelSearch = nullptr;
    QLabel* _labelManufacturer = nullptr;
    QLabel* _labelPaperSize = nullptr;
    QLabel* _labelElement = nullptr;
    QLabel* _labelElementType = nullptr;
    QLabel* _labelLayoutName = nullptr;
    QLabel* _labelSelect = nullptr;
    QLabel* _labelLayoutSize = nullptr;
    QPushButton* _btnClearAllRecent = nullptr;
    QPushButton* _btnClearCurrentRecent = nullptr;
    QPushButton* _btnCancel = nullptr;
    QPushButton* _btnAdd = nullptr;
    QPushButton* _btnReplase = nullptr;
    QPushButton* _btnSendToDeveloper = nullptr;
    QComboBox* _btnManufacturer = nullptr;
    QComboBox* _btnPaperSize = nullptr;
    QComboBox* _btnElement = nullptr;
    QLabel* _paperNameTextFiled = nullptr;
    QLabel* _designElementTypeTextFiled = nullptr;
    QLabel* _paperSizeTextFiled = nullptr;
    CCDPaperFormats* _formatController = nullptr;
    QList<std::shared_ptr<CCDPaperFormat>> _filteredLayouts;
    std::optional<QString> _filterString;
    CCDPrintViewDelegate* _printViewDelegate = nullptr;
    QSplitter* _paperSelectionSplitView = nullptr;
    QWidget* _leftSplitView = nullptr;
    QWidget* _rightSplitView = nullptr;
    CCDCustomPaperFormatController* _customPaperFormatController = nullptr;
    QStackedWidget* _pages = nullptr;
    QPlainTextEdit* _modelsTextView = nullptr;
    // Set while the panel fills its controls, so that their signals do not
    // act as the user's.
    bool _updating = false;
};
