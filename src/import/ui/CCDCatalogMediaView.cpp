// The Import pane: its parts, the source pop-up, the tabs and the stored
// choice. The sources and the take-over of a finished import are in
// CCDCatalogMediaViewSources.cpp.
#include "import/ui/CCDCatalogMediaView.h"

#include "catalog/ui/CCatalogTabView.h"
#include "import/DataFormatExpansion.h"
#include "import/ImportKeys.h"
#include "import/ui/CCDImportDataView.h"
#include "import/ui/CCDImportFormatPopUp.h"
#include "import/ui/CCDImportMusicView.h"
#include "import/ui/CCDLaunchScriptSheet.h"
#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

// Builds the Import pane and keeps its source, tab, formats and stored choice in step. The
// selected row of the source pop-up leads: its tag names the tab, its index picks the format
// source, and both decide what is written to the user defaults. A user's choice runs a header's
// command or a source's sheet action, while selecting a tab from code moves the pop-up without any
// action. After a change of source the tab is set first, then the formats, then the text.
const QString CCDCatalogMediaView::selectedItemKey = QStringLiteral("FTImportSelectedItem");
const QString CCDCatalogMediaView::musicSelectedItemKey = QStringLiteral("FTImportMusicSelectedItem");
const QString CCDCatalogMediaView::photoSelectedItemKey = QStringLiteral("FTImportPhotoSelectedItem");
const QString CCDCatalogMediaView::finderSelectedItemKey = QStringLiteral("FTImportFinderSelectedItem");
const QString CCDCatalogMediaView::notAvailableMessage = QStringLiteral("This import source is not available.");

namespace {

// Each pop-up item carries its tab number and its indent under these roles, so both can be read
// back from the row index alone.
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kIndentRole = Qt::UserRole + 2;
constexpr int kIndentWidth = 12;
// The side panel leaves room for this margin beside the covers.
constexpr int kMargin = CCatalogTabView::paneMargin;

// These identifiers name the tabs to callers and in the environment's stored choice, and also
// serve as the object names of the three views. CCDCatalogMediaController passes the same
// spellings, so a changed one would no longer match there.
const QString kMusic = QStringLiteral("music");
const QString kPhoto = QStringLiteral("photo");
const QString kData = QStringLiteral("data");

// One row of the source pop-up. A row's position is the source index that the defaults store and
// sheetSourceOfItem() switches on, so inserting or moving rows changes what stored values mean.
struct SourceEntry {
    const char* title;
    // From 0 up this is the tab's page number; a negative tag marks a header, which belongs to no
    // tab.
    int tag;
    int indent;
    const char* image; // none for a header
    const char* command; // a header's command to the responder chain
};

// The source pop-up's items in order.
const SourceEntry kSources[CCDCatalogMediaView::sourceItemCount] = {
    { "Music", -1, 0, nullptr, "musicButton:" },
    { "iTunes", 0, 1, "iTunes", nullptr },
    { "Music Files", 0, 1, "iTunes-database", nullptr },
    { "Audio CD", 0, 1, "page_audioCD", nullptr },
    { "Parvix Deluxe", 0, 1, "parvixer", nullptr },
    { "Pictures and Video", -2, 0, nullptr, "photoButton:" },
    { "iPhoto", 1, 1, "iPhoto", nullptr },
    { "Aperture", 1, 1, "aperture", nullptr },
    { "Photo Folder", 1, 1, "photoFolder", nullptr },
    { "iDVD", 1, 1, "iDvd", nullptr },
    { "Text Data", -3, 0, nullptr, "filesButton:" },
    { "Folder", 2, 1, "folder", nullptr },
    { "Text File", 2, 1, "text_file", nullptr },
    { "Disco", 2, 1, "disco", nullptr },
};

// The pop-up's list indents the sources under their headers.
class SourceItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        // Only the left edge moves, so a source with indent 1 starts 12 pixels to the right of its
        // header.
        indented.rect.adjust(index.data(kIndentRole).toInt() * kIndentWidth, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The width grows by the same amount that paint() takes away, otherwise the longest
        // indented title could be cut off.
        size.rwidth() += index.data(kIndentRole).toInt() * kIndentWidth;
        return size;
    }
};

// A missing or unreadable picture is logged and gives an empty icon, so the source still appears
// in the list with its title.
QIcon sourceIcon(const char* name)
{
    const QString path = BundleResources::pathForResource(QLatin1String(name), QStringLiteral("tif"), QStringLiteral("images"));
    if (path.isEmpty()) {
        qWarning().noquote() << QStringLiteral("%1.tif not found").arg(QLatin1String(name));
        return QIcon();
    }
    // Read as one picture: an icon made from the file would look for
    // further pictures in it, which the TIFF reader reports as faults.
    const QImage picture(path);
    if (picture.isNull()) {
        qWarning().noquote() << QStringLiteral("%1.tif could not be read").arg(QLatin1String(name));
        return QIcon();
    }
    return QIcon(QPixmap::fromImage(picture));
}

ImportTab tabOfTag(int tag)
{
    switch (tag) {
    case CCDCatalogMediaView::musicTab:
        return ImportTab::Music;
    case CCDCatalogMediaView::photoTab:
        return ImportTab::Photo;
    case CCDCatalogMediaView::dataTab:
        return ImportTab::Data;
    default:
        return ImportTab::Other;
    }
}

} // namespace

CCDCatalogMediaView::CCDCatalogMediaView(QWidget* parent)
    : CCDMinSizeView(parent)
{
    // Creation: a fresh custom field list and no previous format.
    DataFormatExpansion::setCustomFields({});
    // The custom fields and the previous format title are static state shared beyond this object,
    // so values left from an earlier pane are cleared before any format is chosen.
    ImportFormatState::setPreviousFormatTitle(QString());
    CCDLaunchScriptSheet::install();
    makeInterface();
    // The pop-up must be filled before a tab is selected: selectSourceItemWithoutAction() ignores
    // an index beyond the row count, so with an empty list the source would not be selected.
    fillSourcePopup();
    selectMediaViewWithIdentifier(CAEnvironment::mediaViewItemId());
    mFormats.validateTextTagAttributes();
    updateControls();
}

CCDCatalogMediaView::~CCDCatalogMediaView()
{
    // The static state outlives the pane, so it is reset here as well as at creation.
    DataFormatExpansion::setCustomFields({});
    ImportFormatState::setPreviousFormatTitle(QString());
}

void CCDCatalogMediaView::makeInterface()
{
    setObjectName(QStringLiteral("importPane"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kMargin);

    auto* top = new QHBoxLayout;
    top->setSpacing(kMargin);
    _importSourcePopup = new QComboBox(this);
    _importSourcePopup->setObjectName(QStringLiteral("importSourcePopup"));
    // The combo box does not take ownership of a delegate, so the delegate gets the pop-up as its
    // parent to be deleted with it.
    _importSourcePopup->setItemDelegate(new SourceItemDelegate(_importSourcePopup));
    _importSourcePopup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _importSourcePopup->setMinimumContentsLength(6);
    // The width follows the minimum length of six characters instead of the longest title, so long
    // or translated titles cannot force the side panel wider.
    _importSourcePopup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The activated signal comes from a user's choice only, not from setCurrentIndex(). Connecting
    // currentIndexChanged instead would start a source's action whenever code moves the selection.
    connect(_importSourcePopup, QOverload<int>::of(&QComboBox::activated), this, &CCDCatalogMediaView::chooseSourceItem);
    top->addWidget(_importSourcePopup, 1);
    _btnImport = new QPushButton(Localization::text("Import"), this);
    _btnImport->setObjectName(QStringLiteral("btnImport"));
    connect(_btnImport, &QPushButton::clicked, this, &CCDCatalogMediaView::importButton);
    top->addWidget(_btnImport);
    column->addLayout(top);

    _tabView = new QStackedWidget(this);
    _tabView->setObjectName(QStringLiteral("mediaTabView"));
    _musicView = new CCDImportMusicView;
    _photoView = new CCDImportDataView;
    _dataView = new CCDImportDataView;
    _musicView->setObjectName(kMusic);
    _photoView->setObjectName(kPhoto);
    _dataView->setObjectName(kData);
    // The pages must be added in the order music, photo, data, because the tab numbers and the
    // tags in kSources are used directly as page indexes.
    _tabView->addWidget(_musicView);
    _tabView->addWidget(_photoView);
    _tabView->addWidget(_dataView);
    column->addWidget(_tabView, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(kMargin);
    _labelFormat = new QLabel(Localization::text("Format") + QLatin1Char(':'), this);
    bottom->addWidget(_labelFormat);
    _importDataFormatsPopUp = new QComboBox(this);
    _importDataFormatsPopUp->setObjectName(QStringLiteral("importDataFormatsPopUp"));
    _importDataFormatsPopUp->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _importDataFormatsPopUp->setMinimumContentsLength(6);
    _importDataFormatsPopUp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bottom->addWidget(_importDataFormatsPopUp, 1);
    column->addLayout(bottom);
    // Made last, since it works on the format pop-up created just above.
    mFormatPopUp = new CCDImportFormatPopUp(&mFormats, _importDataFormatsPopUp, this);
    // The callback captures this pane, so it must not be called once the pane is gone.
    mFormatPopUp->setControlsUpdater([this] { updateControls(); });
}

// ---- The source pop-up ----

void CCDCatalogMediaView::fillSourcePopup()
{
    auto* model = new QStandardItemModel(_importSourcePopup);
    for (const SourceEntry& entry : kSources) {
        auto* item = new QStandardItem(Localization::text(entry.title));
        item->setData(entry.tag, kTagRole);
        item->setData(entry.indent, kIndentRole);
        if (entry.image)
            item->setIcon(sourceIcon(entry.image));
        // Headers are set in bold but stay enabled, because choosing one performs its command.
        if (entry.tag < 0) {
            QFont bold = _importSourcePopup->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        model->appendRow(item);
    }
    // The combo box deletes the model it made itself.
    _importSourcePopup->setModel(model);
}

// An index outside the list answers -1, which is negative like a header's tag, so callers treat
// both as having no tab.
int CCDCatalogMediaView::tagOfSourceItem(int index) const
{
    return index >= 0 && index < _importSourcePopup->count() ? _importSourcePopup->itemData(index, kTagRole).toInt() : -1;
}

int CCDCatalogMediaView::indentOfSourceItem(int index) const
{
    return index >= 0 && index < _importSourcePopup->count() ? _importSourcePopup->itemData(index, kIndentRole).toInt() : 0;
}

// Headers and the sources without an import sheet, such as "Photo Folder" and "iDVD", answer None;
// chooseSourceItem() then reports the source as not available.
ImportSourceTag CCDCatalogMediaView::sheetSourceOfItem(int index)
{
    switch (index) {
    case iTunesItem:
        return ImportSourceTag::iTunes;
    case musicFilesItem:
        return ImportSourceTag::mp3Files;
    case audioCDItem:
        return ImportSourceTag::CDDB;
    case iPhotoItem:
        return ImportSourceTag::iPhoto;
    case apertureItem:
        return ImportSourceTag::Aperture;
    case folderItem:
        return ImportSourceTag::Finder;
    case textFileItem:
        return ImportSourceTag::TextFile;
    case discoItem:
        return ImportSourceTag::Disco;
    default:
        return ImportSourceTag::None;
    }
}

int CCDCatalogMediaView::selectedSourceIndex() const
{
    return _importSourcePopup->currentIndex();
}

// An index outside the list is ignored and the selection stays. No action follows, since the pane
// listens only to the user's own choices.
void CCDCatalogMediaView::selectSourceItemWithoutAction(int index)
{
    if (index >= 0 && index < _importSourcePopup->count())
        _importSourcePopup->setCurrentIndex(index);
}

void CCDCatalogMediaView::chooseSourceItem(int index)
{
    if (index < 0 || index >= sourceItemCount)
        return;
    // After a user's choice the pop-up already stands here; this brings it in line when the method
    // is called directly with an index.
    selectSourceItemWithoutAction(index);
    if (const char* command = kSources[index].command) {
        // Cleared before the command is performed, so whatever the command reaches already finds
        // the flag false.
        _importButton = false;
        CommandRouter::shared().perform(QLatin1String(command), this);
        return;
    }
    const ImportSourceTag source = sheetSourceOfItem(index);
    if (source == ImportSourceTag::None) {
        // The photo folder and the two project sources open panels of their
        // own; they are not built yet.
        if (UserDefaults::hasStoredValue(selectedItemKey))
            _lastSelectedSource = UserDefaults::integerForKey(selectedItemKey);
        // This choice has not been written to the defaults here, so the value just read into
        // _lastSelectedSource is the source stored earlier.
        sourceNotAvailable();
        return;
    }
    sheetSourceAction(source);
}

// ---- Tabs ----

QString CCDCatalogMediaView::identifierOfSelectedMediaView() const
{
    // Anything but the photo and data pages counts as music, so the answer is never empty.
    switch (_tabView->currentIndex()) {
    case photoTab:
        return kPhoto;
    case dataTab:
        return kData;
    default:
        return kMusic;
    }
}

CCDImportTabView* CCDCatalogMediaView::selectedTabView() const
{
    switch (_tabView->currentIndex()) {
    case photoTab:
        return _photoView;
    case dataTab:
        return _dataView;
    default:
        return _musicView;
    }
}

// Shows the identifier's tab with the source last used in it, then brings the formats, the text
// and the stored choice in line. An unknown identifier selects the music tab with iTunes and does
// not look at the stored music source.
void CCDCatalogMediaView::selectMediaViewWithIdentifier(const QString& identifier)
{
    // 1. The tab's last source; a stored index that is no source of the tab
    // counts as none.
    struct TabSource {
        const QString* identifier;
        const QString* key;
        int tab;
        // The source taken when nothing usable is stored for the tab.
        int first;
    };
    const TabSource tabs[] = { { &kMusic, &musicSelectedItemKey, musicTab, iTunesItem },
        { &kPhoto, &photoSelectedItemKey, photoTab, iPhotoItem }, { &kData, &finderSelectedItemKey, dataTab, folderItem } };
    int index = iTunesItem;
    int tab = musicTab;
    for (const TabSource& entry : tabs) {
        if (identifier != *entry.identifier)
            continue;
        tab = entry.tab;
        index = entry.first;
        if (UserDefaults::hasStoredValue(*entry.key)) {
            const int stored = UserDefaults::integerForKey(*entry.key);
            // The range is tested before the table is read, as the stored number may be anything.
            // For the photo tab a stored 8 ("Photo Folder", tag 1) is taken, while 5 (the header,
            // tag -2) or 12 ("Text File", tag 2) falls back to iPhoto.
            if (stored >= 0 && stored < sourceItemCount && kSources[stored].tag == entry.tab)
                index = stored;
        }
    }
    // The music view counts its sources from iTunes as 0, so "Music Files", one row further down,
    // is handed over as 1.
    if (tab == musicTab)
        _musicView->setCurrentImportSource(index - iTunesItem);
    // 2. The tab and its source, without the source's action.
    _tabView->setCurrentIndex(tab);
    // Source and tab must agree at this point, because the steps below derive the tab from the
    // selected source again.
    selectSourceItemWithoutAction(index);
    // 3.
    applyKeptFormatRule();
    mFormats.validateTextTagAttributes();
    updateControls();
    // Saved last, so the defaults hold the final selection; an unusable stored index is thereby
    // replaced.
    saveImportFromValue();
}

// Unlike selectMediaViewWithIdentifier(), this takes the tab's first source whatever is stored,
// and leaves the formats and the shown text alone. It still saves, so the tab's stored source
// becomes that first one.
void CCDCatalogMediaView::selectMediaViewWithIdentifierFromAssistant(const QString& identifier)
{
    int index = iTunesItem;
    if (identifier == kMusic)
        _musicView->setCurrentImportSource(0);
    else if (identifier == kPhoto)
        index = iPhotoItem;
    else if (identifier == kData)
        index = folderItem;
    _tabView->setCurrentIndex(kSources[index].tag);
    selectSourceItemWithoutAction(index);
    saveImportFromValue();
}

void CCDCatalogMediaView::updateTabView()
{
    // A selected header has a negative tag, so the tab shown before stays.
    const int tag = tagOfSourceItem(selectedSourceIndex());
    if (tag >= 0 && tag < _tabView->count())
        _tabView->setCurrentIndex(tag);
}

void CCDCatalogMediaView::updateFormatSource()
{
    const int index = selectedSourceIndex();
    const int tag = tagOfSourceItem(index);
    if (tag < 0)
        return;
    // Three sources have formats of their own; the others take what fits their tab. "Text File"
    // sets the data tab with TextFile, "Folder" the same tab with Any.
    ImportFormatSource source = ImportFormatSource::Any;
    if (index == parvixItem)
        source = ImportFormatSource::BurningApplicationProjects;
    else if (index == iDVDItem)
        source = ImportFormatSource::VideoDiscProject;
    else if (index == textFileItem)
        source = ImportFormatSource::TextFile;
    mFormats.setTab(tabOfTag(tag), source);
}

void CCDCatalogMediaView::updateControls()
{
    // The tab is set first, because selectedTabView() below must answer the view that belongs to
    // the selected source.
    updateTabView();
    // Without records the tab keeps the text it has, and the format pop-up is disabled because
    // there is nothing to format.
    const bool hasRecords = !_importedList.toList().isEmpty();
    if (hasRecords)
        selectedTabView()->setDataText(importData(), mFormats.dataFormatString(), mFormats.delimiter());
    _importDataFormatsPopUp->setEnabled(hasRecords);
}

void CCDCatalogMediaView::saveImportFromValue()
{
    const int index = selectedSourceIndex();
    const int tag = tagOfSourceItem(index);
    // The keys stand in the order of the tab numbers, since the tag is the index. "Text File"
    // (index 12, tag 2) is stored under the finder key; a header has no tab and is stored only as
    // the overall selection.
    const QString* keys[] = { &musicSelectedItemKey, &photoSelectedItemKey, &finderSelectedItemKey };
    if (tag >= 0 && tag < 3)
        UserDefaults::setObject(*keys[tag], index);
    CAEnvironment::setMediaViewItemId(identifierOfSelectedMediaView());
    UserDefaults::setObject(selectedItemKey, index);
    UserDefaults::synchronize();
}

// ---- Formats ----

AttributedString CCDCatalogMediaView::importData() const
{
    return mFormats.importDataFromList(_importedList);
}

// Moves the formats to the selected source and keeps the chosen format if the new list has the
// same format string at the same position. Otherwise the first format is selected.
void CCDCatalogMediaView::applyKeptFormatRule()
{
    // Noted before the source and the menu are updated below, because afterwards the pop-up may no
    // longer hold the old choice.
    const int noted = _importDataFormatsPopUp->currentIndex();
    const QVariantMap notedRecord = noted >= 0 ? _importDataFormatsPopUp->itemData(noted).toMap() : QVariantMap();
    // A null string means that no format was noted, which keeps it apart from a record whose
    // format string is merely empty.
    const QString notedFormat = notedRecord.contains(QLatin1String(ImportKeys::formatString))
        ? notedRecord.value(QLatin1String(ImportKeys::formatString)).toString()
        : QString();
    updateTabView();
    updateFormatSource();
    mFormatPopUp->updateFormatsMenu();
    // Read only after the update, so the comparison is made against the new source's formats.
    const QVariantList& formats = mFormats.dataFormats();
    const auto formatAt = [&](int i) { return formats.at(i).toMap().value(QLatin1String(ImportKeys::formatString)).toString(); };
    // With format 3 noted, only an equal string at 3 keeps it; the same string at 2 does not
    // count. The size test comes before the access, since the new list may be shorter.
    if (!notedFormat.isNull() && noted != 0 && noted < formats.size() && formatAt(noted) == notedFormat) {
        _importDataFormatsPopUp->setCurrentIndex(noted);
        const QVariantMap record = formats.at(noted).toMap();
        mFormats.setDataFormatString(record.value(QLatin1String(ImportKeys::formatString)).toString());
        mFormats.setDelimiter(record.value(QLatin1String(ImportKeys::formatDelimiter)).toString());
        return;
    }
    if (_importDataFormatsPopUp->count() > 0)
        _importDataFormatsPopUp->setCurrentIndex(0);
    mFormats.setDataFormatString(formats.isEmpty() ? QStringLiteral("") : formatAt(0));
    // The fallback begins with a newline as delimiter; the delimiter in the first record is not
    // consulted.
    mFormats.setDelimiter(QStringLiteral("\n"));
}

// Answers the imported records themselves, where importData() renders the same list as text in the
// current format.
QVariantList CCDCatalogMediaView::getData() const
{
    return _importedList.toList();
}
