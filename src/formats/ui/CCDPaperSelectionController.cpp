// The paper selection panel.
#include "formats/ui/CCDPaperSelectionController.h"

#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormatFilter.h"
#include "formats/CCDPaperFormatLookup.h"
#include "formats/CCDPaperFormats.h"
#include "formats/CCDPaperRecentList.h"
#include "formats/CCDPrintViewDelegate.h"
#include "formats/ui/CCDCustomPaperFormatController.h"
#include "formats/ui/CCDCustomPaperFormatEditor.h"
#include "formats/ui/CCDPaperPreview.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "platform/Localization.h"
#include "platform/Prompter.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// Builds and runs one shared modal dialog in which the user picks a paper layout and, in its
// preview, a label. The search field and three pop-ups narrow the predefined list; custom and
// recent layouts have tabs of their own. The selected row of the shown tab decides the layout:
// handlers ask getSelectedFormat anew and pass the answer to the preview, the models text, the
// divider and the buttons. Code that changes the widgets itself raises _updating so that their
// signals are ignored, then refreshes what depends on them. Callers prepare with setCurrentFormat,
// then show the panel with runOnWindow, which returns the ending's code.
const QString CCDPaperSelectionController::manufacturerKey = QStringLiteral("FTPaperManufacturer");
const QString CCDPaperSelectionController::paperSizeKey = QStringLiteral("FTPaperSize");
const QString CCDPaperSelectionController::elementTypeKey = QStringLiteral("FTPaperElementType");
// The stored number is the height of the lower pane, not the divider's distance from the top, so a
// taller panel leaves the models as they were and the preview takes the rest.
const QString CCDPaperSelectionController::splitterPositionKey = QStringLiteral("FTPaperSplitterPosition");

namespace {

QString text(const char* key)
{
    return Localization::text(key);
}

// The maker pop-up has a separator after these positions of the registry's
// maker list.
constexpr int kManufacturerBreaks[] = { 6, 8, 9 };
// The paper sizes of the size pop-up after "All", in order.
constexpr int kPaperSizeTypes[] = { pstLetter, pstA3, pstA4, pstA4Long, pstA5, pstCanonCDTray, pstHPCDTray,
    pstPrimeraCDTray, pstMicroboardsCDTray, pstDymoDiscPainterCDTray, pstCDDVDTattoo, pstTabloid };
// The element pop-up lists the types from the first to the last, with the
// plain label and the envelope right after the insert type.
constexpr int kFirstElementType = 3;
// With the insertions the pop-up order after "All" is 3 to 16, then 0 and 40, then 17 to 39.
constexpr int kLastElementType = 39;
constexpr int kElementsInsertedAfter = 16;
constexpr int kInsertedElementTypes[] = { 0, 40 };
// setCurrentFormat looks for an element title for document types up to this one; a higher type
// leaves the pop-up on "All".
constexpr int kHighestElementType = 40;
// The models pane: at least this high once the user has set it; the
// divider's own height added to what is stored.
constexpr double kMinimumModelsHeight = 20.0;
constexpr double kDividerAllowance = 2.0;
constexpr int kPanelWidth = 900;
constexpr int kPanelHeight = 620;

// Replaces the whole list, one row for each string. Clearing the contents also drops the
// selection, and the blocker keeps the table from reporting that, so callers must restore a
// selection and refresh the preview themselves. The table owns the items made here.
void fillTable(QTableWidget* table, const QStringList& rows)
{
    const QSignalBlocker blocker(table);
    table->clearContents();
    table->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        table->setItem(row, 0, new QTableWidgetItem(rows[row]));
}

// Gives -1 when nothing is selected, which callers must test before they use the row as an index.
int selectedRow(const QTableWidget* table)
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace

// The controller is made on the first call and kept until the program ends. buildWindow has to run
// before awakeFromNib, since the latter writes titles and list entries into widgets the former
// creates.
CCDPaperSelectionController* CCDPaperSelectionController::sharedPaperSelectionController()
{
    static CCDPaperSelectionController* shared = [] {
        auto* controller = new CCDPaperSelectionController;
        controller->buildWindow();
        controller->awakeFromNib();
        return controller;
    }();
    return shared;
}

CCDPaperSelectionController::CCDPaperSelectionController() = default;

// Relies on the object names set in buildWindow and on the layouts having moved the captions onto
// page 0. An unknown name gives null.
QLabel* CCDPaperSelectionController::caption(const char* name) const
{
    // The panel's own page only: the editor's page has captions of the
    // same names.
    return _pages->widget(0)->findChild<QLabel*>(QString::fromLatin1(name));
}

// Creates the widgets and connects their signals, but leaves captions, tab titles and pop-up
// entries empty; awakeFromNib supplies those.
void CCDPaperSelectionController::buildWindow()
{
    _panel = new QDialog(nullptr, Qt::Dialog);
    _panel->setObjectName(QStringLiteral("PaperSelection"));
    _panel->setWindowTitle(text("Paper Layouts"));
    _panel->resize(kPanelWidth, kPanelHeight);
    // The panel's own page and, beside it, the custom layout editor's.
    auto* dialogLayout = new QVBoxLayout(_panel);
    dialogLayout->setContentsMargins(0, 0, 0, 0);
    _pages = new QStackedWidget(_panel);
    dialogLayout->addWidget(_pages);
    auto* panelPage = new QWidget(_pages);
    _pages->addWidget(panelPage);
    auto* outer = new QVBoxLayout(panelPage);

    // Makes a caption, stores it in the given member and returns it for immediate placing. The
    // panel is just its first parent: adding the layout to a page's layout moves the caption to
    // that page, which is where caption() searches.
    auto label = [this](QLabel*& field, const char* name) {
        field = new QLabel(_panel);
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };

    // Filters above the tabs.
    auto* filters = new QGridLayout;
    _searchTextField = new QLineEdit(_panel);
    _searchTextField->setClearButtonEnabled(true);
    _btnManufacturer = new QComboBox(_panel);
    _btnPaperSize = new QComboBox(_panel);
    _btnElement = new QComboBox(_panel);
    // The element pop-up has 40 entries ("All", 37 types in sequence and two inserted ones), so
    // its open list is limited to half of them and scrolls.
    _btnElement->setMaxVisibleItems(20);
    filters->addWidget(label(_labelSearch, "_labelSearch"), 0, 0, Qt::AlignRight);
    filters->addWidget(_searchTextField, 0, 1);
    filters->addWidget(label(_labelManufacturer, "_labelManufacturer"), 0, 2, Qt::AlignRight);
    filters->addWidget(_btnManufacturer, 0, 3);
    filters->addWidget(label(_labelPaperSize, "_labelPaperSize"), 1, 0, Qt::AlignRight);
    filters->addWidget(_btnPaperSize, 1, 1);
    filters->addWidget(label(_labelElement, "_labelElement"), 1, 2, Qt::AlignRight);
    filters->addWidget(_btnElement, 1, 3);
    filters->setColumnStretch(1, 1);
    filters->setColumnStretch(3, 1);
    outer->addLayout(filters);

    auto* middle = new QHBoxLayout;
    outer->addLayout(middle, 1);

    // The three tabs: predefined, custom, recent.
    _tabView = new QTabWidget(_panel);
    _predefinedTableView = CCDCustomPaperFormatController::makeListTable(_tabView, QStringLiteral("Template"));
    _customPaperFormatController = new CCDCustomPaperFormatController(this, _tabView);
    auto* recentPage = new QWidget(_tabView);
    auto* recentLayout = new QVBoxLayout(recentPage);
    _recentTableView = CCDCustomPaperFormatController::makeListTable(recentPage, QStringLiteral("Recent"));
    recentLayout->addWidget(_recentTableView, 1);
    auto* recentButtons = new QHBoxLayout;
    _btnClearCurrentRecent = new QPushButton(recentPage);
    _btnClearAllRecent = new QPushButton(recentPage);
    recentButtons->addWidget(_btnClearCurrentRecent);
    recentButtons->addStretch(1);
    recentButtons->addWidget(_btnClearAllRecent);
    recentLayout->addLayout(recentButtons);
    _tabView->addTab(_predefinedTableView, QString());
    _tabView->addTab(_customPaperFormatController, QString());
    _tabView->addTab(recentPage, QString());
    // Same order as the addTab calls above. The identifiers travel with the tabs as strings, and
    // the rest of the code asks for these instead of relying on tab positions.
    const int identifiers[] = { TabPredefined, TabCustom, TabRecent };
    for (int i = 0; i < 3; ++i)
        _tabView->tabBar()->setTabData(i, QString::number(identifiers[i]));
    _tabView->setMinimumWidth(320);
    auto* tabSide = new QVBoxLayout;
    tabSide->addWidget(_tabView, 1);
    // The custom layouts' buttons sit below the tab widget, not on the Custom page, so changing
    // tabs does not hide them by itself; windowDidUpdate has the custom controller update its
    // controls.
    tabSide->addWidget(_customPaperFormatController->buttonBar());
    middle->addLayout(tabSide, 2);

    // The split view: the preview with its fields above, the printer
    // models below.
    _paperSelectionSplitView = new QSplitter(Qt::Vertical, _panel);
    // Lets a pane shrink to nothing, which setSplitViewPostion needs when a layout lists no
    // printer models.
    _paperSelectionSplitView->setChildrenCollapsible(true);
    _leftSplitView = new QWidget(_paperSelectionSplitView);
    _leftSplitView->setFocusPolicy(Qt::StrongFocus);
    auto* previewSide = new QVBoxLayout(_leftSplitView);
    previewSide->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QGridLayout;
    _paperNameTextFiled = new QLabel(_leftSplitView);
    _paperSizeTextFiled = new QLabel(_leftSplitView);
    _designElementTypeTextFiled = new QLabel(_leftSplitView);
    fields->addWidget(label(_labelLayoutName, "_labelLayoutName"), 0, 0, Qt::AlignRight);
    fields->addWidget(_paperNameTextFiled, 0, 1);
    fields->addWidget(label(_labelLayoutSize, "_labelLayoutSize"), 1, 0, Qt::AlignRight);
    fields->addWidget(_paperSizeTextFiled, 1, 1);
    fields->addWidget(label(_labelElementType, "_labelElementType"), 2, 0, Qt::AlignRight);
    fields->addWidget(_designElementTypeTextFiled, 2, 1);
    fields->setColumnStretch(1, 1);
    previewSide->addLayout(fields);
    previewSide->addWidget(label(_labelSelect, "_labelSelect"));
    _labelSelect->setWordWrap(true);
    _preview = new CCDPaperPreview(_leftSplitView);
    _preview->setMinimumSize(240, 240);
    previewSide->addWidget(_preview, 1);
    _rightSplitView = new QWidget(_paperSelectionSplitView);
    auto* modelsSide = new QVBoxLayout(_rightSplitView);
    modelsSide->setContentsMargins(0, 0, 0, 0);
    _modelsTextView = new QPlainTextEdit(_rightSplitView);
    _modelsTextView->setReadOnly(true);
    modelsSide->addWidget(_modelsTextView);
    _paperSelectionSplitView->addWidget(_leftSplitView);
    _paperSelectionSplitView->addWidget(_rightSplitView);
    // The panes take the heights the panel gives them, down to none.
    _leftSplitView->setMinimumHeight(1);
    _rightSplitView->setMinimumHeight(1);
    // A bigger panel gives its room to the preview; the models keep their height.
    _paperSelectionSplitView->setStretchFactor(0, 1);
    _paperSelectionSplitView->setStretchFactor(1, 0);
    middle->addWidget(_paperSelectionSplitView, 3);

    auto* buttons = new QHBoxLayout;
    _btnSendToDeveloper = new QPushButton(_panel);
    _btnCancel = new QPushButton(_panel);
    _btnAdd = new QPushButton(_panel);
    _btnReplase = new QPushButton(_panel);
    _btnAdd->setObjectName(QStringLiteral("_btnAdd"));
    _btnReplase->setObjectName(QStringLiteral("_btnReplase"));
    buttons->addWidget(_btnSendToDeveloper);
    buttons->addStretch(1);
    buttons->addWidget(_btnCancel);
    buttons->addWidget(_btnAdd);
    buttons->addWidget(_btnReplase);
    outer->addLayout(buttons);
    // The two OK buttons share one place in the row. Replace is the one shown until
    // setAddElements(true) swaps them.
    _btnAdd->hide();

    connect(_btnAdd, &QPushButton::clicked, this, [this] { btnAdd(); });
    connect(_btnReplase, &QPushButton::clicked, this, [this] { btnReplace(); });
    connect(_btnCancel, &QPushButton::clicked, this, [this] { btnCancel(); });
    connect(_btnClearCurrentRecent, &QPushButton::clicked, this, [this] { btnDelete(); });
    connect(_btnClearAllRecent, &QPushButton::clicked, this, [this] { btnClearRecent(); });
    connect(_btnSendToDeveloper, &QPushButton::clicked, this, [this] { sendPaperMail(); });
    connect(_panel, &QDialog::rejected, this, [this] {
        // Closed on the editor's page: the edit is cancelled.
        if (_customPaperFormatController->shownPageIndex() == CCDCustomPaperFormatController::EditorPage)
            _customPaperFormatController->editor()->cancelBtn();
        // Escape or the close box: as Cancel, without a second ending.
        if (!_printViewDelegate)
            _preview->setFormatForController(getSelectedFormat(), this);
    });
    // textChanged also fires when setCurrentFormat puts text into the field or clears it, so the
    // flag is needed to keep a half-prepared panel from being filtered.
    connect(_searchTextField, &QLineEdit::textChanged, this, [this](const QString& value) {
        if (!_updating)
            setFilter(value);
    });
    // activated reports choices made by the user and not setCurrentIndex calls, so no _updating
    // test is needed here.
    for (QComboBox* popUp : { _btnManufacturer, _btnPaperSize, _btnElement })
        connect(popUp, &QComboBox::activated, this, [this, popUp] { updateTable(popUp); });
    for (QTableWidget* table : { _predefinedTableView, _recentTableView })
        connect(table, &QTableWidget::itemSelectionChanged, this, [this] {
            if (!_updating)
                tableViewSelectionDidChange();
        });
    // The custom list reports through a callback, but ends in the same handler as the other two
    // tables.
    _customPaperFormatController->selectionChanged = [this] {
        if (!_updating)
            tableViewSelectionDidChange();
    };
    connect(_tabView, &QTabWidget::currentChanged, this, [this] {
        if (!_updating)
            tabViewDidSelectTabViewItem();
    });
    connect(_paperSelectionSplitView, &QSplitter::splitterMoved, this, [this] { splitViewDidResizeSubviews(); });
}

// Fills in what buildWindow left empty and brings the panel to its first state: Predefined tab, no
// search, nothing selected. The registry pointer must be set before the pop-ups are filled, and
// the pop-ups before the first filtering, which reads them.
void CCDPaperSelectionController::awakeFromNib()
{
    _btnClearAllRecent->setText(text("Clear Recent"));
    _btnClearCurrentRecent->setText(text("Delete Selected"));
    _btnCancel->setText(text("Cancel"));
    _btnAdd->setText(text("OK"));
    _btnReplase->setText(text("OK"));
    _btnSendToDeveloper->setText(text("Send layout to developer"));
    _labelSearch->setText(text("Search:"));
    _labelManufacturer->setText(text("Manufacturer:"));
    _labelPaperSize->setText(text("Size:"));
    _labelElement->setText(text("Element:"));
    _labelElementType->setText(text("Element Type") + QLatin1Char(':'));
    _labelLayoutName->setText(text("Layout Name") + QLatin1Char(':'));
    _labelSelect->setText(text("Click on the paper preview below to select a Design Element."));
    _labelLayoutSize->setText(text("Layout Size") + QLatin1Char(':'));
    _tabView->setTabText(0, text("Predefined"));
    _tabView->setTabText(1, text("Custom"));
    _tabView->setTabText(2, text("Recent"));
    // Push buttons in a dialog are auto-default unless told otherwise; without these two calls
    // Return could trigger Cancel or the sending of a layout.
    _btnCancel->setAutoDefault(false);
    _btnSendToDeveloper->setAutoDefault(false);

    _updating = true;
    updateRecentList();
    _tabView->setCurrentIndex(0);
    _filterString.reset();
    _formatController = CCDPaperFormats::getShared();
    _filteredLayouts.reserve(_formatController->paperCount());
    // Writes "All" where nothing is stored yet. setCurrentFormat keeps the filters only when both
    // the maker and the size have a stored value.
    for (const QString& key : { manufacturerKey, paperSizeKey, elementTypeKey })
        if (!UserDefaults::hasStoredValue(key))
            UserDefaults::setObject(key, text("All"));
    fillManufacturers();
    fillPaperSizes();
    fillElements();
    _updating = false;
    // Runs the first filtering. No row was selected before, so none is selected afterwards, and
    // the preview is given no layout.
    updateFilterForTab(selectedTabIdentifier());
    // A starting value; setCurrentFormat replaces it with the caller's document type.
    _preview->setDocumentType(3);
    _customPaperFormatController->awakeFromNib();
    windowDidUpdate();
}

// Separators count as items, so a pop-up index is not a maker index. Maker 6 is item 8, after
// "All", a separator and makers 0 to 5; its own separator is item 9 and maker 7 is item 10. That
// is why the filter takes the current text, with index 0 alone meaning no filter.
void CCDPaperSelectionController::fillManufacturers()
{
    _btnManufacturer->clear();
    _btnManufacturer->addItem(text("All"));
    _btnManufacturer->insertSeparator(_btnManufacturer->count());
    const QStringList& makers = _formatController->manufacturerArray();
    for (int i = 0; i < makers.size(); ++i) {
        _btnManufacturer->addItem(makers[i]);
        if (std::find(std::begin(kManufacturerBreaks), std::end(kManufacturerBreaks), i)
            != std::end(kManufacturerBreaks))
            _btnManufacturer->insertSeparator(_btnManufacturer->count());
    }
}

// The titles come from the same type-to-name function for each entry, and the filter later works
// with the title, not with the type number.
void CCDPaperSelectionController::fillPaperSizes()
{
    _btnPaperSize->clear();
    _btnPaperSize->addItem(text("All"));
    for (int type : kPaperSizeTypes)
        _btnPaperSize->addItem(CCDPaperFormat::paperSizeStringForType(type));
}

void CCDPaperSelectionController::fillElements()
{
    _btnElement->clear();
    auto add = [this](int type) {
        const QString title = CCDDesignElementFormat::designElementUserName(type, QString());
        _btnElement->addItem(title);
        // The tag goes to the first item of that title.
        const int first = _btnElement->findText(title, Qt::MatchExactly);
        // Two types may have the same title. The later one then overwrites the tag of the first
        // item with that title, and the item just added gets none.
        _btnElement->setItemData(first >= 0 ? first : _btnElement->count() - 1, type);
    };
    // "All" carries a tag of its own, so the filter can read the tag of whichever entry is current
    // without treating this one as a special case.
    _btnElement->addItem(text("All"), CCDPaperFormatFilter::kAllElements);
    for (int type = kFirstElementType; type <= kLastElementType; ++type) {
        add(type);
        if (type == kElementsInsertedAfter)
            for (int inserted : kInsertedElementTypes)
                add(inserted);
    }
}

// ---- Tabs, tables and the preview ----

int CCDPaperSelectionController::selectedTabIdentifier() const
{
    // Without a current tab the missing data turns into 0 here.
    return _tabView->tabBar()->tabData(_tabView->currentIndex()).toString().toInt();
}

// An identifier that no tab has leaves the current tab alone. A real change of tab fires
// currentChanged, which refreshes the preview unless _updating is set.
void CCDPaperSelectionController::selectTabWithIdentifier(int identifier)
{
    for (int i = 0; i < _tabView->count(); ++i)
        if (_tabView->tabBar()->tabData(i).toString().toInt() == identifier)
            _tabView->setCurrentIndex(i);
}

void CCDPaperSelectionController::selectCustomTab()
{
    selectTabWithIdentifier(TabCustom);
}

int CCDPaperSelectionController::predefinedSelectedRow() const
{
    return selectedRow(_predefinedTableView);
}

int CCDPaperSelectionController::recentSelectedRow() const
{
    return selectedRow(_recentTableView);
}

// A row outside the table, such as -1 or row 0 of an empty list, clears the selection. Selecting a
// row fires the selection handler, so callers that refresh the preview themselves raise _updating
// first.
void CCDPaperSelectionController::selectPredefinedRow(int row)
{
    if (row < 0 || row >= _predefinedTableView->rowCount()) {
        _predefinedTableView->clearSelection();
        return;
    }
    _predefinedTableView->selectRow(row);
    _predefinedTableView->scrollToItem(_predefinedTableView->item(row, 0));
}

// Filters the list anew when the Predefined tab is shown; for another tab it just refreshes the
// preview and the buttons from that tab's selection.
void CCDPaperSelectionController::updateFilterForTab(int identifier)
{
    if (identifier == TabPredefined) {
        const int row = predefinedSelectedRow();
        // Taken before the list is replaced, because the row number means nothing in the new list.
        // The shared pointer keeps the layout alive meanwhile.
        const std::shared_ptr<CCDPaperFormat> remembered = row >= 0 ? _filteredLayouts.value(row) : nullptr;
        CCDPaperFormatFilter filter;
        // Item 0 is "All" and leaves the field empty, which counts as no restriction.
        if (_btnManufacturer->currentIndex() > 0)
            filter.manufacturer = _btnManufacturer->currentText();
        if (_btnPaperSize->currentIndex() > 0)
            filter.paperSize = _btnPaperSize->currentText();
        if (_btnElement->currentIndex() >= 0)
            filter.elementTag = _btnElement->currentData().toInt();
        filter.search = _filterString;
        // The table is filled from this list in the same order, so row n stands for element n.
        // getSelectedFormat depends on that, so the two must change together.
        _filteredLayouts = filter.filter(_formatController->formatArray());
        QStringList ids;
        for (const auto& format : _filteredLayouts)
            ids << format->idString();
        // The old value is saved instead of simply cleared afterwards, because setCurrentFormat
        // calls this with the flag already raised and needs it to stay so.
        const bool wasUpdating = _updating;
        _updating = true;
        fillTable(_predefinedTableView, ids);
        // The layout selected before is looked up by pointer. If it moved from row 4 to row 1, row
        // 1 is selected; if it was filtered out, the first row is. With no earlier selection none
        // is made.
        if (remembered) {
            const int again = int(_filteredLayouts.indexOf(remembered));
            selectPredefinedRow(again >= 0 ? again : 0);
        }
        _updating = wasUpdating;
    }
    // The selection signals were held back above, so the preview has to be told here, even when
    // the same layout is selected again.
    _preview->setFormatForController(getSelectedFormat(), this);
    windowDidUpdate();
}

// The list must be filtered first: the models text and the divider both depend on the layout that
// is selected afterwards.
void CCDPaperSelectionController::setFilter(const QString& filter)
{
    _filterString = filter;
    updateFilterForTab(selectedTabIdentifier());
    setModelsTextView();
    setSplitViewPostion();
}

void CCDPaperSelectionController::updateTable(QObject* sender)
{
    // Choosing an element also changes the shape drawn on direct-to-disc layouts; "All" keeps the
    // present one. It must be set before updateFilterForTab, because setting the shape does not
    // redraw and that call shows the layout again.
    if (sender == _btnElement && _btnElement->currentIndex() != 0) {
        const auto format = CCDDesignElementFormat::designElementFormat(_btnElement->currentData().toInt());
        const auto label = CCDLabelFormat::labelFormatWithDesignElementFormat(format.get(), true);
        _preview->setFormatForDirectPrinting(label ? label->copy() : nullptr);
    }
    updateFilterForTab(selectedTabIdentifier());
    setModelsTextView();
    setSplitViewPostion();
}

// Serves all three lists. The preview, models and divider are renewed when the layout object
// differs from the one shown, while the buttons are updated in either case.
void CCDPaperSelectionController::tableViewSelectionDidChange()
{
    const std::shared_ptr<CCDPaperFormat> format = getSelectedFormat();
    if (format.get() != _preview->paperFormat()) {
        const CCDLabelFormat* direct = _preview->getFormatForDirectPrinting();
        const int type = direct ? direct->labelType() : -1;
        // A direct-to-disc layout needs a fitting shape. Label types 3, 17, 18, 33 and 34 are
        // kept; another type, say 16, or no label at all (-1) is replaced by the shape of element
        // type 3. This comes before setFormatForController so that the new shape is used in the
        // drawing.
        if (format && format->directToDisc() && type != 3 && type != 17 && type != 18 && type != 33 && type != 34) {
            const auto disc = CCDDesignElementFormat::designElementFormat(3);
            const auto label = CCDLabelFormat::labelFormatWithDesignElementFormat(disc.get(), true);
            _preview->setFormatForDirectPrinting(label ? label->copy() : nullptr);
        }
        _preview->setFormatForController(format, this);
        setModelsTextView();
        setSplitViewPostion();
    }
    windowDidUpdate();
}

// Each tab has its own selection, so another tab usually means another layout, or none if nothing
// is selected there.
void CCDPaperSelectionController::tabViewDidSelectTabViewItem()
{
    _preview->setFormatForController(getSelectedFormat(), this);
    setModelsTextView();
    setSplitViewPostion();
    windowDidUpdate();
}

// Works out the answer from the shown tab and its selection at every call and keeps no copy, so
// the result can change as soon as a table is refilled or a tab switched. Null means that nothing
// is selected.
std::shared_ptr<CCDPaperFormat> CCDPaperSelectionController::getSelectedFormat() const
{
    switch (selectedTabIdentifier()) {
    case TabPredefined: {
        const int row = predefinedSelectedRow();
        return row >= 0 ? _filteredLayouts.value(row) : nullptr;
    }
    case TabRecent: {
        const int row = recentSelectedRow();
        // The recent table shows these ids in list order, so its row is the index. The upper bound
        // guards against a list that has become shorter than the table.
        const QStringList& ids = CCDPaperRecentList::shared().ids();
        return row >= 0 && row < ids.size() ? CCDPaperRecentList::resolve(ids[row]) : nullptr;
    }
    case TabCustom:
        return _customPaperFormatController->selectedFormat();
    default:
        return nullptr;
    }
}

std::shared_ptr<CCDLabelFormat> CCDPaperSelectionController::getSelectedLabel() const
{
    return _preview->getSelectedLabel();
}

int CCDPaperSelectionController::selectedLabelIndex() const
{
    return _preview->selectedLabelIndex();
}

void CCDPaperSelectionController::selectLabelAtIndex(int index)
{
    _preview->selectLabelAtIndex(index);
}

void CCDPaperSelectionController::setSelectable(bool selectable)
{
    _preview->setSelectable(selectable);
}

bool CCDPaperSelectionController::isSelectable() const
{
    return _preview->isSelectable();
}

// Exactly one of the two OK buttons is visible, and which one decides whether the panel ends with
// EndAdd or EndReplace.
void CCDPaperSelectionController::setAddElements(bool add)
{
    _btnAdd->setVisible(add);
    _btnReplase->setVisible(!add);
}

void CCDPaperSelectionController::setCustomControlsEnabled(bool enabled)
{
    _customPaperFormatController->setCustomControlsEnabled(enabled);
}

void CCDPaperSelectionController::setPaperSizeTextFiled(const QString& value)
{
    _paperSizeTextFiled->setText(value);
}

void CCDPaperSelectionController::setPaperNameTextFiled(const QString& value)
{
    _paperNameTextFiled->setText(value);
}

void CCDPaperSelectionController::setDesignTypeTextFiled(const QString& value)
{
    _designElementTypeTextFiled->setText(value);
}

// ---- The recent list ----

const QStringList& CCDPaperSelectionController::recentArray() const
{
    return CCDPaperRecentList::shared().ids();
}

QStringList CCDPaperSelectionController::recentArrayWithMediaType(int mediaType) const
{
    return CCDPaperFormatLookup::getShared()->recentArrayWithMediaType(mediaType);
}

// The refill drops the selected row. The flag goes back to its former value because callers may
// have raised it already.
void CCDPaperSelectionController::reloadRecentTable()
{
    const bool wasUpdating = _updating;
    _updating = true;
    fillTable(_recentTableView, CCDPaperRecentList::shared().ids());
    _updating = wasUpdating;
}

// The selection handler is called directly since the refill reports nothing, so this works while
// _updating is set, as it is in awakeFromNib.
void CCDPaperSelectionController::updateRecentList()
{
    CCDPaperRecentList::shared().load();
    reloadRecentTable();
    tableViewSelectionDidChange();
}

std::shared_ptr<CCDPaperFormat> CCDPaperSelectionController::getSelectedFormatAndAddItToRecent()
{
    // Fetched before recording: on the Recent tab the layout is found by its row in the very list
    // that record changes.
    const std::shared_ptr<CCDPaperFormat> format = getSelectedFormat();
    if (!format)
        return nullptr;
    CCDPaperRecentList::shared().record(format->idString());
    const bool wasUpdating = _updating;
    _updating = true;
    reloadRecentTable();
    // The refill left no selection. Without this line the Recent tab would have no selected layout
    // once the panel has ended.
    _recentTableView->selectRow(0);
    _updating = wasUpdating;
    return format;
}

void CCDPaperSelectionController::btnDelete()
{
    // The answer is the position of the button, so 0 is Yes; any other answer leaves the list
    // unchanged.
    const int answer = Prompter::shared().alert(QString(), text("DeleteRecentPrompt"), { text("Yes"), text("No") });
    if (answer != 0)
        return;
    CCDPaperRecentList::shared().removeAt(recentSelectedRow());
    updateRecentList();
}

void CCDPaperSelectionController::btnClearRecent()
{
    const int answer = Prompter::shared().alert(QString(), text("ClearRecentPrompt"), { text("Yes"), text("No") });
    if (answer != 0)
        return;
    CCDPaperRecentList::shared().clear();
    updateRecentList();
}

// ---- Preparing ----

void CCDPaperSelectionController::setCurrentFormat(
    const QString& formatId, int documentType, const CFTCDDocument* document, bool showAll)
{
    // Raised until the widgets agree with each other. The handlers of search, tabs and tables
    // would otherwise run on intermediate states; the calls at the end do their work once.
    _updating = true;
    const QVariant storedMaker = UserDefaults::objectForKey(manufacturerKey);
    const QVariant storedSize = UserDefaults::objectForKey(paperSizeKey);

    // The shape of the element to be printed, for a direct-to-disc layout.
    std::shared_ptr<CCDLabelFormat> direct;
    // Without a document the shape stays null, and the preview's earlier one is removed.
    if (document) {
        const auto format = CCDDocument::designElementFormatOfElement(document);
        direct = CCDLabelFormat::labelFormatWithDesignElementFormat(format.get(), false);
    }
    _preview->setFormatForDirectPrinting(direct ? direct->copy() : nullptr);

    // updateFilterForTab filters only while the Predefined tab is shown, so that tab has to be
    // current before the call further down, even if the layout turns out to belong under Custom.
    _tabView->setCurrentIndex(0);
    _preview->setDocumentType(documentType);
    // Selects the stored title. A title that is no longer listed gives -1, which max turns into 0,
    // and so "All"; a missing value also ends there.
    auto selectTitle = [](QComboBox* popUp, const QVariant& stored) {
        const int index = stored.isValid() ? popUp->findText(stored.toString(), Qt::MatchExactly) : 0;
        popUp->setCurrentIndex(std::max(0, index));
    };
    selectTitle(_btnManufacturer, storedMaker);
    selectTitle(_btnPaperSize, storedSize);

    const std::shared_ptr<CCDPaperFormat> format = CCDPaperRecentList::resolve(formatId);

    // A kept search or kept filters must not hide the very layout being
    // prepared: each stays only when the layout passes it.
    if (_filterString && !_filterString->isEmpty() && format
        && CCDPaperFormatFilter::everyWordOccurs(*_filterString, *format)) {
        _searchTextField->setText(*_filterString);
    } else {
        _filterString.reset();
        _searchTextField->clear();
    }
    CCDPaperFormatFilter popUps;
    if (_btnManufacturer->currentIndex() > 0)
        popUps.manufacturer = _btnManufacturer->currentText();
    if (_btnPaperSize->currentIndex() > 0)
        popUps.paperSize = _btnPaperSize->currentText();
    // Both pop-ups stand or fall together: if the maker matches but the size is A4 and the layout
    // is Letter, both go back to "All". An id that resolves to no layout resets them too.
    const bool keep = storedMaker.isValid() && storedSize.isValid() && format
        && (popUps.manufacturer.isEmpty() || popUps.manufacturer == format->manufacturer())
        && (popUps.paperSize.isEmpty() || popUps.paperSize == format->paperSizeString());
    if (!keep) {
        _btnManufacturer->setCurrentIndex(0);
        _btnPaperSize->setCurrentIndex(0);
    }

    // The element starts at "All" and stays there when the caller wants everything shown.
    // Otherwise the document type's title is searched for; type 2, for instance, is not among the
    // listed types, so "All" remains unless another type has the same title.
    _btnElement->setCurrentIndex(0);
    if (!showAll && documentType <= kHighestElementType) {
        const int index = _btnElement->findText(
            CCDDesignElementFormat::designElementUserName(documentType, QString()), Qt::MatchExactly);
        if (index >= 0)
            _btnElement->setCurrentIndex(index);
    }

    updateFilterForTab(selectedTabIdentifier());
    // Layouts are compared by id, and the first match wins. -1 means the filtered list does not
    // contain the layout, and the Custom tab is then used.
    int found = -1;
    for (int row = 0; row < _filteredLayouts.size() && found < 0; ++row)
        if (_filteredLayouts[row]->idString() == formatId)
            found = row;
    if (found >= 0) {
        selectTabWithIdentifier(TabPredefined);
        selectPredefinedRow(found);
    } else {
        selectTabWithIdentifier(TabCustom);
        // The custom list is read again first, so that a layout added meanwhile has a row that can
        // be selected.
        _customPaperFormatController->reload();
        _customPaperFormatController->selectFormat(format.get());
    }
    // Lowered before the closing refresh. The calls below replace the handlers held back above,
    // and they need the final tab and row.
    _updating = false;
    _preview->setFormatForController(getSelectedFormat(), this);
    setModelsTextView();
    setSplitViewPostion();
    _leftSplitView->setFocus();
    windowDidUpdate();
}

int CCDPaperSelectionController::runOnWindow(QWidget* parent)
{
    // Setting a parent resets the window flags, so Qt::Dialog is passed again; without it the
    // panel would become a child widget inside the other window.
    _panel->setParent(parent ? parent->window() : nullptr, Qt::Dialog);
    // With a parent only that window is blocked; without one the whole application is.
    _panel->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    windowDidUpdate();
    // The panes get their heights once the panel has its size on screen.
    QTimer::singleShot(0, this, [this] { setSplitViewPostion(); });
    const int code = _panel->exec();
    // The shared panel outlives the window it ran on.
    _panel->setParent(nullptr, Qt::Dialog);
    return code;
}

// ---- Endings ----

void CCDPaperSelectionController::setPopups()
{
    // Titles are stored instead of indexes, so a changed maker list does not shift the choice.
    // This is reached from the Add and Replace endings; Cancel leaves the stored filters as they
    // were.
    UserDefaults::setObject(manufacturerKey, _btnManufacturer->currentText());
    UserDefaults::setObject(paperSizeKey, _btnPaperSize->currentText());
}

// The common ending of Add and Replace. With a delegate the chosen layout is recorded and handed
// over whatever the flag says; without one the flag decides whether it is recorded. With nothing
// selected the panel still ends, but nothing is recorded or handed over.
void CCDPaperSelectionController::endWithChoice(int code, bool recordWithoutDelegate)
{
    setPopups();
    _panel->hide();
    if (_printViewDelegate) {
        // Held in a local shared pointer because the delegate receives a bare pointer, which must
        // stay valid during the call.
        const std::shared_ptr<CCDPaperFormat> format = getSelectedFormatAndAddItToRecent();
        if (format)
            _printViewDelegate->setPaperFormat(format.get(), format->paperSize(), true);
    } else if (recordWithoutDelegate) {
        getSelectedFormatAndAddItToRecent();
    }
    // Comes last: the code given here is what exec, and so runOnWindow, returns.
    _panel->done(code);
}

// With a selectable preview and no delegate, the layout is not added to the recent list.
void CCDPaperSelectionController::btnAdd()
{
    endWithChoice(EndAdd, !_preview->isSelectable());
}

void CCDPaperSelectionController::btnReplace()
{
    endWithChoice(EndReplace, true);
}

// Neither the filters nor the recent list are stored. The rows stay selected, and without a
// delegate the preview is set again from the selection.
void CCDPaperSelectionController::btnCancel()
{
    _panel->hide();
    if (!_printViewDelegate)
        _preview->setFormatForController(getSelectedFormat(), this);
    _panel->done(EndCancel);
}

void CCDPaperSelectionController::sendPaperMail()
{
    const std::shared_ptr<CCDPaperFormat> format = getSelectedFormat();
    if (!format)
        return;
    // The summary lives on this stack frame, so its pointer is good for the length of the call.
    const PaperFormatSummary summary = CCDPaperFormatLookup::summaryOf(*format, true);
    CAEnvironment::sendPaperFormat(&summary);
}

// ---- Enabling, models and split ----

bool CCDPaperSelectionController::isPaperRowSelected() const
{
    // Besides answering, the Recent case enables that tab's two buttons: clearing needs at least
    // one row, deleting a selected one. They are therefore updated only while that tab is shown.
    switch (selectedTabIdentifier()) {
    case TabPredefined:
        return predefinedSelectedRow() >= 0;
    case TabRecent:
        _btnClearAllRecent->setEnabled(_recentTableView->rowCount() > 0);
        _btnClearCurrentRecent->setEnabled(recentSelectedRow() >= 0);
        return recentSelectedRow() >= 0;
    case TabCustom:
        return bool(_customPaperFormatController->selectedFormat());
    default:
        return false;
    }
}

// Has to be called after each change of tab or selection, since the buttons do not follow by
// themselves. Sending to the developer also needs the Custom tab.
void CCDPaperSelectionController::windowDidUpdate()
{
    const bool selected = isPaperRowSelected();
    _btnAdd->setEnabled(selected);
    _btnReplase->setEnabled(selected);
    _btnSendToDeveloper->setEnabled(selected && selectedTabIdentifier() == TabCustom);
    _customPaperFormatController->updateControls();
}

void CCDPaperSelectionController::setModelsTextView()
{
    QString models;
    // Each entry becomes one line, with its alternatives separated by commas: "A/B" turns into "A,
    // B". Without a layout the text is emptied.
    if (const auto format = getSelectedFormat())
        for (const QString& model : format->printersArray())
            models += model.split(QLatin1Char('/')).join(QStringLiteral(", ")) + QLatin1Char('\n');
    _modelsTextView->setPlainText(models);
}

void CCDPaperSelectionController::setSplitViewPostion()
{
    const auto format = getSelectedFormat();
    // The room both panes share. It is limited to 0 because the splitter may be lower than its
    // handle before it is laid out.
    const int total = std::max(0, _paperSelectionSplitView->height() - _paperSelectionSplitView->handleWidth());
    // Stays 0 without a layout or when the layout names no printers, which closes the models pane.
    int second = 0;
    if (format && !format->printersArray().isEmpty()) {
        // With 600 to share and nothing stored, the models get 200 and the preview 400. A stored
        // 12 is raised to 20, and a stored 900 is cut to 600 below, leaving the preview nothing.
        if (UserDefaults::hasStoredValue(splitterPositionKey))
            second = int(std::max(kMinimumModelsHeight, UserDefaults::doubleForKey(splitterPositionKey)));
        else
            second = total / 3;
    }
    second = std::min(second, total);
    // Setting the sizes moves no divider of the user's: nothing is stored.
    _paperSelectionSplitView->setSizes({ total - second, second });
    // Scrolling to the row after the selected one keeps the selection from being the last visible
    // line. The last row has no successor and needs no scrolling.
    const int row = predefinedSelectedRow();
    if (row >= 0 && row + 1 < _predefinedTableView->rowCount())
        _predefinedTableView->scrollToItem(_predefinedTableView->item(row + 1, 0));
}

void CCDPaperSelectionController::splitViewDidResizeSubviews()
{
    // Called while the user drags the divider: a models pane 198 high is stored as 200. The value
    // is written out at once, so it is kept even if the panel is then cancelled.
    UserDefaults::setObject(splitterPositionKey, float(_rightSplitView->height() + kDividerAllowance));
    UserDefaults::synchronize();
}
