// The paper selection panel's custom tab and its page switch.
#include "formats/ui/CCDCustomPaperFormatController.h"

#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "formats/ui/CCDCustomPaperFormatEditor.h"
#include "formats/ui/CCDPaperPreview.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "kernel/foundation/StringHelpers.h"
#include "platform/Localization.h"
#include "platform/Prompter.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString text(const char* key)
{
    return Localization::text(key);
}

const char* const kCustomManufacturer = "Custom";
const char* const kCopySuffix = " copy";

} // namespace

QTableWidget* CCDCustomPaperFormatController::makeListTable(QWidget* parent, const QString& identifier)
{
    auto* table = new QTableWidget(0, 1, parent);
    table->setObjectName(identifier);
    table->setHorizontalHeaderItem(0, new QTableWidgetItem(identifier));
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return table;
}

CCDCustomPaperFormatController::CCDCustomPaperFormatController(CCDPaperSelectionController* panel, QWidget* parent)
    : QWidget(parent)
    , _paperSelectionController(panel)
    , _tableView(makeListTable(this, QStringLiteral("Custom")))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_tableView);
    connect(_tableView, &QTableWidget::itemSelectionChanged, this, [this] { notifySelection(); });

    // Made without a parent, so it is not part of this tab's own layout; the four buttons belong
    // to it and go wherever it is placed.
    _buttonBar = new QWidget;
    auto* buttons = new QHBoxLayout(_buttonBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    _createBtn = new QPushButton(_buttonBar);
    _editBtn = new QPushButton(_buttonBar);
    _deleteBtn = new QPushButton(_buttonBar);
    _customizeBtn = new QPushButton(_buttonBar);
    for (QPushButton* b : { _createBtn, _editBtn, _deleteBtn, _customizeBtn }) {
        // Return pressed elsewhere in the dialog must not click one of these.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    connect(_createBtn, &QPushButton::clicked, this, [this] { createFormat(); });
    connect(_editBtn, &QPushButton::clicked, this, [this] { editFormat(); });
    connect(_deleteBtn, &QPushButton::clicked, this, [this] { deleteFormat(); });
    connect(_customizeBtn, &QPushButton::clicked, this, [this] { customizeFormat(); });
}

// Runs once the panel has its page stack. Until then _paperEditor is null, so none of the commands
// that start editing may be called before it.
void CCDCustomPaperFormatController::awakeFromNib()
{
    _paperEditor = new CCDCustomPaperFormatEditor(this);
    _paperSelectionController->pages()->addWidget(_paperEditor);
    updateControls();
}

void CCDCustomPaperFormatController::notifySelection()
{
    if (selectionChanged)
        selectionChanged();
}

// ---- The list ----

void CCDCustomPaperFormatController::reload()
{
    // The selected row is looked up in the registry as it stands now, and the shared pointer keeps
    // that layout alive while the rows are rebuilt.
    const auto kept = selectedFormat();
    // Clearing and selecting again would otherwise call selectionChanged in the middle of the
    // rebuild. The callers that need it, deleteFormat and editorPageDidEndWithReturnCode, call
    // notifySelection themselves afterwards.
    const QSignalBlocker blocker(_tableView);
    const auto& formats = CCDPaperFormats::sharedCustomFormats();
    _tableView->clearContents();
    _tableView->setRowCount(int(formats.size()));
    for (int row = 0; row < formats.size(); ++row) {
        auto* item = new QTableWidgetItem(formats[row]->idString());
        item->setToolTip(formats[row]->idString());
        _tableView->setItem(row, 0, item);
    }
    selectFormat(kept.get());
}

void CCDCustomPaperFormatController::selectFormat(const CCDPaperFormat* format)
{
    const auto& formats = CCDPaperFormats::sharedCustomFormats();
    for (int row = 0; row < formats.size(); ++row) {
        if (format && formats[row].get() == format) {
            _tableView->selectRow(row);
            _tableView->scrollToItem(_tableView->item(row, 0));
            return;
        }
    }
    // Clearing the selection leaves the current cell in place, so that is dropped separately.
    _tableView->clearSelection();
    _tableView->setCurrentIndex(QModelIndex());
}

std::shared_ptr<CCDPaperFormat> CCDCustomPaperFormatController::selectedFormat() const
{
    const QModelIndexList rows = _tableView->selectionModel()->selectedRows();
    const auto& formats = CCDPaperFormats::sharedCustomFormats();
    // The table can be longer than the registry for a moment, after a removal and before reload; a
    // row past the end then counts as no selection.
    if (rows.isEmpty() || rows.first().row() >= formats.size())
        return nullptr;
    return formats[rows.first().row()];
}

void CCDCustomPaperFormatController::updateControls()
{
    _createBtn->setText(text("Create..."));
    _editBtn->setText(text("Edit..."));
    _deleteBtn->setText(text("Delete"));
    _customizeBtn->setText(text("Customize..."));
    // The table follows the registry: its rows, and their ids, which an
    // edit may have changed.
    const auto& formats = CCDPaperFormats::sharedCustomFormats();
    // The row count is compared first, then the ids up to the first difference; a row without an
    // item counts as different. An unchanged table is left alone and keeps its scroll position.
    bool same = _tableView->rowCount() == formats.size();
    for (int row = 0; same && row < formats.size(); ++row)
        same = _tableView->item(row, 0) && _tableView->item(row, 0)->text() == formats[row]->idString();
    if (!same)
        reload();
    // Edit and Delete are enabled as soon as the list has a layout, even with no row selected;
    // their methods then return without doing anything.
    const bool any = !formats.isEmpty() && _enabled;
    _createBtn->setEnabled(_enabled);
    _editBtn->setEnabled(any);
    _deleteBtn->setEnabled(any);
    _customizeBtn->setEnabled(_enabled && bool(_paperSelectionController->getSelectedFormat()));
}

void CCDCustomPaperFormatController::setCustomControlsEnabled(bool enabled)
{
    _enabled = enabled;
    updateControls();
}

// ---- The commands ----

void CCDCustomPaperFormatController::unifyFormatName(CCDPaperFormat& format) const
{
    // Collects the ids already taken. The layout itself is left out by address, so a stored layout
    // that was edited does not clash with its own id.
    QStringList names;
    for (const auto& builtIn : CCDPaperFormats::getShared()->formatArray())
        names << builtIn->idString();
    for (const auto& custom : CCDPaperFormats::sharedCustomFormats())
        if (custom.get() != &format)
            names << custom->idString();
    format.setId(uniqueName(format.idString(), &names));
}

void CCDCustomPaperFormatController::startEditing(const std::shared_ptr<CCDPaperFormat>& format)
{
    _paperEditor->startEditorSheetWithPaperFormat(format);
}

void CCDCustomPaperFormatController::createFormat()
{
    // The new layout is not in the registry while it is edited; it is added when the editor ends
    // with OK.
    auto format = std::make_shared<CCDPaperFormat>();
    format->setPaperSize(pstLetter);
    format->setManufacturer(QString::fromLatin1(kCustomManufacturer));
    format->setId(text("Custom Paper"));
    unifyFormatName(*format);
    startEditing(format);
}

void CCDCustomPaperFormatController::editFormat()
{
    const auto format = selectedFormat();
    if (!format)
        return;
    // Read from the panel before the editor opens and applied after startEditing, because the
    // editor must hold the layout before one of its labels can be selected.
    const int label = _paperSelectionController->selectedLabelIndex();
    // The registry's own object is edited, not a copy, so each change reaches it at once. That is
    // why Cancel has to load the stored list again.
    startEditing(format);
    _paperEditor->selectLabelAtIndex(label);
}

void CCDCustomPaperFormatController::customizeFormat()
{
    const auto source = _paperSelectionController->getSelectedFormat();
    if (!source)
        return;
    const int label = _paperSelectionController->selectedLabelIndex();
    // The editor gets the copy, not the selected layout, so built-in layouts can be customized
    // too.
    const auto copy = source->copy();
    copy->removePrintersArray();
    copy->setManufacturer(QString::fromLatin1(kCustomManufacturer));
    copy->setId(source->idString() + QString::fromLatin1(kCopySuffix));
    // Must follow setId, as it starts from the id the layout has at that point.
    unifyFormatName(*copy);
    startEditing(copy);
    _paperEditor->selectLabelAtIndex(label);
}

void CCDCustomPaperFormatController::deleteFormat()
{
    const auto format = selectedFormat();
    if (!format)
        return;
    const int answer = Prompter::shared().alert(text("PaperPrompt"), QString(), { text("Yes"), text("No") });
    // The answer is the index of the button in the list, so 0 is Yes and anything else keeps the
    // layout.
    if (answer != 0)
        return;
    reportSave(CCDPaperFormats::removeCustomPaperFormat(format.get()));
    // reload looks up the selected row in the shortened list, so the layout that moved up becomes
    // selected. Deleting B from A, B, C selects C; deleting C leaves no row selected.
    reload();
    updateControls();
    notifySelection();
}

void CCDCustomPaperFormatController::reportSave(bool saved) const
{
    if (!saved)
        Prompter::shared().alert(text("The custom paper layouts could not be saved."), QString(), { text("OK") });
}

void CCDCustomPaperFormatController::editorPageDidEndWithReturnCode(
    int code, const std::shared_ptr<CCDPaperFormat>& format)
{
    if (code != 0 && format) {
        // The name can have been typed freely in the editor, so it is made unique before anything
        // is stored.
        unifyFormatName(*format);
        const auto& formats = CCDPaperFormats::sharedCustomFormats();
        // A layout already in the registry was edited in place and just needs saving. One that is
        // not there comes from createFormat or customizeFormat and has to be added.
        const bool held = std::any_of(formats.begin(), formats.end(), [&](const auto& f) { return f == format; });
        if (held) {
            reportSave(CCDPaperFormats::saveCustomFormats());
        } else {
            reportSave(CCDPaperFormats::addCustomPaperFormat(format));
            _paperSelectionController->selectCustomTab();
        }
    } else {
        // Every change to an edited layout is thrown away; a new one is
        // simply dropped.
        CCDPaperFormats::loadCustomFormats();
    }
    reload();
    updateControls();
    // Needs the rows reload has just built. After a cancelled new layout no row matches, and the
    // selection is cleared.
    selectFormat(format.get());
    notifySelection();
    _paperSelectionController->paperView()->setFormatForController(
        _paperSelectionController->getSelectedFormat(), _paperSelectionController);
    // The label last selected in the editor is selected in the preview as well, after the preview
    // has been given the layout.
    _paperSelectionController->selectLabelAtIndex(_paperEditor->indexOfSelectedLabel());
    _paperSelectionController->updateRecentList();
}

// ---- Pages ----

int CCDCustomPaperFormatController::shownPageIndex() const
{
    return _paperSelectionController->pages()->currentWidget() == _paperEditor ? EditorPage : PanelPage;
}

void CCDCustomPaperFormatController::showPageWithIndex(int index)
{
    QDialog* window = _paperSelectionController->window();
    QStackedWidget* pages = _paperSelectionController->pages();
    // Any index other than PanelPage means the editor.
    const int target = index == PanelPage ? PanelPage : EditorPage;
    // Without this return, showing the editor twice would store the editor's fixed size as the
    // panel's size.
    if (target == shownPageIndex())
        return;
    const QRect old = window->geometry();
    QSize size;
    if (target == EditorPage) {
        _panelSize = window->size();
        _panelMinimum = window->minimumSize();
        _panelMaximum = window->maximumSize();
        pages->setCurrentWidget(_paperEditor);
        // Asked after the page switch, so the hint is taken with the editor as the current page.
        size = window->layout() ? window->layout()->totalSizeHint() : _paperEditor->sizeHint();
        size = size.expandedTo(_paperEditor->minimumSizeHint());
        // Equal minimum and maximum fix the window's size while the editor shows.
        window->setMinimumSize(size);
        window->setMaximumSize(size);
    } else {
        // The panel's own page is at 0 in the stack, although its PageIndex is 1.
        pages->setCurrentIndex(0);
        size = _panelSize.isValid() ? _panelSize : window->size();
        // The limits go back before setGeometry; with the editor's fixed size still in force the
        // window could not return to its old size.
        window->setMinimumSize(_panelMinimum);
        window->setMaximumSize(_panelMaximum.isValid() ? _panelMaximum : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
    // The window keeps its top edge and horizontal centre.
    const int dW = old.width() - size.width();
    window->setGeometry(QRect(QPoint(old.x() + dW / 2, old.y()), size));
}
