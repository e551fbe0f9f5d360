// The smart-field editor: its two tabs, their format lists and previews,
// and the run of the sheet.
#include "kernel/text/ui/CSmartFieldEditor.h"

#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTSmartField.h"
#include "kernel/text/CalendarFormat.h"
#include "kernel/text/CDDVariant.h"
#include "kernel/text/ui/CSmartFieldEditorDelegate.h"
#include "platform/Localization.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The preview numbers of the page formats when the description has none.
constexpr int kPreviewPageNumber = 1;
constexpr int kPreviewPageCount = 3;
// Put into a date field that has no format when no recent format is stored either.
const char kDefaultDateTimeFormat[] = "#d";

} // namespace

// Ask for the editor at each use instead of keeping the reference: startSmartFieldEditor makes it
// a child of the window, and Qt deletes children with their parent, which resets the QPointer.
CSmartFieldEditor& CSmartFieldEditor::sharedSmartFieldEditor()
{
    // Made once and reused; made again only when the window it ran on
    // took it along when it closed.
    static QPointer<CSmartFieldEditor> editor;
    if (!editor)
        editor = new CSmartFieldEditor();
    return *editor;
}

CSmartFieldEditor::CSmartFieldEditor()
{
    setObjectName(QStringLiteral("SmartFieldEditor"));
    setWindowTitle(Localization::text("Smart Field"));
    // Must come before buildTab, which fills its table from these lists at once.
    buildFormatLists();

    _tabView = new QTabWidget(this);
    // The pages are added in the order of the Tab values, since currentIndex() is compared with
    // DateTab and PageTab elsewhere.
    _tabView->addTab(buildTab(DateTab), Localization::text("Date and Time"));
    _tabView->addTab(buildTab(PageTab), Localization::text("Page"));

    _btnImport = new QPushButton(Localization::text("OK"), this);
    _btnCancel = new QPushButton(Localization::text("Cancel"), this);
    _btnImport->setDefault(true);
    connect(_btnImport, &QPushButton::clicked, this, [this] { closeDialog(Accepted); });
    connect(_btnCancel, &QPushButton::clicked, this, [this] { closeDialog(Cancelled); });
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(_btnCancel, QDialogButtonBox::RejectRole);
    buttons->addButton(_btnImport, QDialogButtonBox::AcceptRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_tabView);
    layout->addWidget(buttons);
    // done() emits finished whichever way the dialog is closed, so the delegate is told from this
    // one place.
    connect(this, &QDialog::finished, this, &CSmartFieldEditor::sheetDidEnd);
    // Room for the six page formats without scrolling.
    resize(460, 390);
}

// Appends without clearing, so a second call on the same editor would double the rows; the
// constructor calls it once.
void CSmartFieldEditor::buildFormatLists()
{
    // The long date has no format of its own in the locale: no row.
    const std::pair<const char*, QString> dates[] = {
        { "Short Data Format", CalendarFormat::dateFormat() },
        { "Date/Time Format", CalendarFormat::dateTimeFormat() },
        { "Time Format", CalendarFormat::timeFormat() },
    };
    for (const auto& [description, format] : dates)
        if (!format.isEmpty())
            _dateTimeFormats.push_back({ Localization::text(description), format });
    _dateTimeFormats.push_back({ Localization::text("Full Date Format"), QStringLiteral("%x") });
    _dateTimeFormats.push_back({ Localization::text("Full Time Format"), QStringLiteral("%X") });

    const std::pair<const char*, const char*> pages[] = {
        { "Full Page Number", "#P of #C" },
        { "Short Page Number", "#P/#C" },
        { "Page Number", "#P" },
        { "Page Count", "#C" },
        { "Small Alphabet Page", "#a" },
        { "Alphabet Page", "#A" },
    };
    for (const auto& [description, format] : pages)
        _pageFormats.push_back({ Localization::text(description), QString::fromLatin1(format) });
}

QWidget* CSmartFieldEditor::buildTab(Tab tab)
{
    auto* page = new QWidget(this);
    auto* table = new QTableWidget(0, 2, page);
    table->setObjectName(tab == DateTab ? QStringLiteral("dateTimeFormats") : QStringLiteral("pagesFormats"));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setHorizontalHeaderLabels({ Localization::text("Description"), Localization::text("Preview") });
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* field = new QLineEdit(page);
    field->setObjectName(tab == DateTab ? QStringLiteral("dateTimeDataFormat") : QStringLiteral("pagesDataFormat"));
    (tab == DateTab ? _dateTimeFormatsTableView : _pagesFormatsTableView) = table;
    (tab == DateTab ? _dateTimeDataFormatTextField : _pagesDataFormatTextField) = field;
    connect(table, &QTableWidget::itemSelectionChanged, this, [this, tab] { tableViewSelectionDidChange(tab); });
    // A double click in either table acts as OK.
    connect(table, &QTableWidget::cellDoubleClicked, this, [this] { closeDialog(Accepted); });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(table);
    auto* label = new QLabel(Localization::text("Format") + QLatin1Char(':'), page);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    reloadTable(tab);
    return page;
}

QTableWidget* CSmartFieldEditor::formatsTable(Tab tab) const
{
    return tab == DateTab ? _dateTimeFormatsTableView : _pagesFormatsTableView;
}

QLineEdit* CSmartFieldEditor::formatField(Tab tab) const
{
    return tab == DateTab ? _dateTimeDataFormatTextField : _pagesDataFormatTextField;
}

QString CSmartFieldEditor::previewFor(Tab tab, const QString& format) const
{
    if (tab == DateTab) {
        // A missing or unreadable date gives an invalid QDateTime, and the preview then shows the
        // current time.
        const QDateTime shown = _initDesc.value(QStringLiteral("DateTime")).toDateTime();
        return CalendarFormat::format(shown.isValid() ? shown : QDateTime::currentDateTime(), format);
    }
    CDDVariant value(0);
    value.SetIntValues(_initDesc.value(QStringLiteral("PageNumber"), kPreviewPageNumber).toInt(),
        _initDesc.value(QStringLiteral("PageCount"), kPreviewPageCount).toInt());
    return FormatValue(value, CDDString(format)).getData();
}

// Runs again at each start, since the previews depend on the description handed over; setItem
// replaces the old cells and the table deletes them.
void CSmartFieldEditor::reloadTable(Tab tab)
{
    QTableWidget* table = formatsTable(tab);
    const QVector<Format>& formats = tab == DateTab ? _dateTimeFormats : _pageFormats;
    // Keeps the refill from reaching tableViewSelectionDidChange, which could write over the
    // format field.
    const QSignalBlocker quiet(table);
    table->setRowCount(int(formats.size()));
    for (int row = 0; row < int(formats.size()); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(formats[row].description));
        table->setItem(row, 1, new QTableWidgetItem(previewFor(tab, formats[row].fieldFormat)));
    }
}

// Returns as soon as the dialog is open; the outcome comes later through the delegate. A null
// field returns false before anything is stored, so a run already under way keeps its values.
bool CSmartFieldEditor::startSmartFieldEditor(
    CFTSmartField* field, QWidget* window, CSmartFieldEditorDelegate* delegate, const QVariantMap& initDesc)
{
    if (!field)
        return false;
    _operObject = field;
    _delegate = delegate;
    _initDesc = initDesc;
    _newField = initDesc.value(QStringLiteral("CreateNewField")).toBool();
    const int category = int(field->GetTextCategory());
    // Relies on the order of the category values: those from tcPageNumber to tcDocumentCategory
    // open the page tab, the rest the date tab. The tab has to be chosen before updateControls,
    // which reads it.
    _tabView->setCurrentIndex(category >= tcPageNumber && category <= tcDocumentCategory ? PageTab : DateTab);
    reloadTable(DateTab);
    reloadTable(PageTab);
    updateControls();
    // setParent resets the window flags, so Qt::Dialog is passed to keep the editor a window of
    // its own.
    if (window && parentWidget() != window)
        setParent(window, Qt::Dialog);
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    open();
    return true;
}

void CSmartFieldEditor::updateControls()
{
    if (!_operObject)
        return;
    if (_tabView->currentIndex() == PageTab) {
        _pagesDataFormatTextField->setText(_operObject->GetDataFormat().getData());
        return;
    }
    // An empty format is filled in on the field itself, not just in the text box: the recent
    // format if there is one, otherwise #d.
    if (_operObject->GetDataFormat().isEmpty()) {
        const QString recent = UserDefaults::stringForKey(QLatin1String(recentDateTimeFormatKey));
        _operObject->SetDataFormat(CDDString(recent.isEmpty() ? QString::fromLatin1(kDefaultDateTimeFormat) : recent));
    }
    const QString format = _operObject->GetDataFormat().getData();
    _dateTimeDataFormatTextField->setText(format);
    // Selecting a row here must not come back through tableViewSelectionDidChange, as the text is
    // already set.
    const QSignalBlocker quiet(_dateTimeFormatsTableView);
    _dateTimeFormatsTableView->clearSelection();
    // The first row with the same format is selected; a format typed by hand may match none and
    // leaves the table unselected.
    for (int row = 0; row < int(_dateTimeFormats.size()); ++row)
        if (_dateTimeFormats[row].fieldFormat == format) {
            _dateTimeFormatsTableView->selectRow(row);
            break;
        }
    _dateTimeDataFormatTextField->setFocus();
}

void CSmartFieldEditor::tableViewSelectionDidChange(Tab tab)
{
    const QVector<Format>& formats = tab == DateTab ? _dateTimeFormats : _pageFormats;
    const QList<QTableWidgetSelectionRange> ranges = formatsTable(tab)->selectedRanges();
    // Clearing the selection keeps the text, so a typed format is not lost.
    if (ranges.isEmpty())
        return;
    const int row = ranges.front().topRow();
    if (row >= 0 && row < int(formats.size()))
        formatField(tab)->setText(formats[row].fieldFormat);
}

// The text may have been edited after a row was picked, so it is read from the box of the tab in
// front, not from the lists.
QString CSmartFieldEditor::dataFormat() const
{
    switch (_tabView->currentIndex()) {
    case DateTab:
        return _dateTimeDataFormatTextField->text();
    case PageTab:
        return _pagesDataFormatTextField->text();
    default:
        return {};
    }
}

void CSmartFieldEditor::closeDialog(int tag)
{
    // Tag 0 ends with Accepted and any other tag with Cancelled, so done() gets only these two
    // codes.
    done(tag != 0 ? Cancelled : Accepted);
}

void CSmartFieldEditor::accept()
{
    closeDialog(Accepted);
}

// Qt calls this for Escape and for the window's close button, which therefore count as Cancel.
void CSmartFieldEditor::reject()
{
    closeDialog(Cancelled);
}

void CSmartFieldEditor::sheetDidEnd(int code)
{
    // Taken and cleared before the call, so the delegate may start the editor again from inside it
    // without its new delegate being wiped.
    CSmartFieldEditorDelegate* delegate = _delegate;
    _delegate = nullptr;
    // The field goes along only when the description asked for a new one (CreateNewField);
    // otherwise the delegate gets null, whichever way the dialog closed.
    if (delegate)
        delegate->smartFieldEditorSheetDidEnd(this, code, _newField ? _operObject : nullptr);
}
