// The paper selection panel's list of the user's layouts.
#include "formats/ui/CCDCustomPaperFormatList.h"

#include "formats/CCDPaperFormats.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

// Shows the shared custom formats as a one-column table in which row N stands for entry N of the
// shared list. Selections are turned into formats through that index, so the rows must keep the
// list's order. Changes in the list reach the table through reload(), which updateControls() calls
// when the counts differ.
QTableWidget* CCDCustomPaperFormatList::makeListTable(QWidget* parent, const QString& identifier)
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

CCDCustomPaperFormatList::CCDCustomPaperFormatList(QWidget* parent)
    : QWidget(parent)
    , _table(makeListTable(this, QStringLiteral("Custom")))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_table);
    connect(_table, &QTableWidget::itemSelectionChanged, this, [this] {
        // The callback is optional; an empty std::function would throw if called.
        if (selectionChanged)
            selectionChanged();
    });
}

void CCDCustomPaperFormatList::reload()
{
    const auto kept = selectedFormat();
    // Clearing and refilling would otherwise report selection changes to the owner while the table
    // is half built.
    const QSignalBlocker blocker(_table);
    const auto& formats = CCDPaperFormats::sharedCustomFormats();
    _table->clearContents();
    _table->setRowCount(int(formats.size()));
    for (int row = 0; row < formats.size(); ++row)
        _table->setItem(row, 0, new QTableWidgetItem(formats[row]->idString()));
    selectFormat(kept.get());
}

void CCDCustomPaperFormatList::selectFormat(const CCDPaperFormat* format)
{
    const auto& formats = CCDPaperFormats::sharedCustomFormats();
    for (int row = 0; row < formats.size(); ++row) {
        // Matches by identity, not by name; null or an unlisted format falls through to clearing
        // the selection.
        if (format && formats[row].get() == format) {
            _table->selectRow(row);
            return;
        }
    }
    _table->clearSelection();
    _table->setCurrentIndex(QModelIndex());
}

std::shared_ptr<CCDPaperFormat> CCDCustomPaperFormatList::selectedFormat() const
{
    const QModelIndexList rows = _table->selectionModel()->selectedRows();
    const auto& formats = CCDPaperFormats::sharedCustomFormats();
    // The table can lag behind the list: with row 2 selected and two formats left, 2 >= 2 gives
    // null.
    if (rows.isEmpty() || rows.first().row() >= formats.size())
        return nullptr;
    return formats[rows.first().row()];
}

void CCDCustomPaperFormatList::updateControls()
{
    // Compares counts only, so a renamed format needs a direct reload().
    if (_table->rowCount() != CCDPaperFormats::sharedCustomFormats().size())
        reload();
}

void CCDCustomPaperFormatList::setCustomControlsEnabled(bool enabled)
{
    _table->setEnabled(enabled);
}
