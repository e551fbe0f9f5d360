/*
 * Drives the template chooser as a chain: a category fills the rows, a row loads the previews of
 * its template, and one preview becomes the active element. Rows are read from disk at once,
 * except for the custom folder, whose templates arrive in batches through the lister's signals.
 * Methods named "Quietly" move a selection and emit its signal without running the rest of the
 * chain. The rows, the previews and mActiveDocument must therefore be refreshed in that order, and
 * an mActiveDocument of -1 means that no element is active.
 */
#include "document/CCDAssistantDesignConroller.h"

#include "document/CCDTemplateLister.h"
#include "formats/CCDDesignElementFormat.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFileInfo>

const QString CCDAssistantDesignConroller::kDialogPositionKey = QStringLiteral("FTAssistantDialogPosition");
const QString CCDAssistantDesignConroller::kLastTemplateCategoryKey = QStringLiteral("FTLastTemplateCategory");
const QString CCDAssistantDesignConroller::kRecentCustomFolderKey = QStringLiteral("RecentAssistantCustomFolder");
const QString CCDAssistantDesignConroller::kRecentDesignIndexKey = QStringLiteral("FTRecentAssistantDesignIndex");
const QString CCDAssistantDesignConroller::kPageCountChangedNotification = QStringLiteral("Page Count Changed");
const QString CCDAssistantDesignConroller::kActivePageChangedNotification = QStringLiteral("Active Page Changed");

namespace {

const QString kFolderPath = QStringLiteral("Folder Path");
const QString kFolderName = QStringLiteral("Folder Name");

// The library's category folders in pop-up order, their titles, and
// whether the pop-up lists them when the folder is missing.
struct LibraryFolder {
    // The folder name is used on disk as written, while the title goes through Localization::text,
    // so the two may differ, as "Files&Data" and "Files & Data" do.
    const char* folder;
    const char* title;
    bool listedWhenMissing;
};
constexpr LibraryFolder kLibraryFolders[] = {
    { "Music", "Music", true },
    { "Photos", "Photos", true },
    { "Files&Data", "Files & Data", true },
    { "DVD", "DVD", false },
    { "General", "General", true },
    { "Blank", "Blank", false },
};

QString customFolderTitle()
{
    return Localization::text("Custom Folder...");
}

QString myTemplatesTitle()
{
    return Localization::text("My Templates");
}

bool pathHolds(const QString& path, const char* word)
{
    return path.contains(QLatin1String(word), Qt::CaseInsensitive);
}

} // namespace

CCDAssistantDesignConroller::CCDAssistantDesignConroller(QObject* parent)
    : QObject(parent)
    , mLister(std::make_unique<CCDTemplateLister>())
{
    // Connected once, as the same lister is cancelled and restarted for every custom folder.
    connect(mLister.get(), &CCDTemplateLister::templatesFound, this, &CCDAssistantDesignConroller::customTemplatesFound);
    connect(mLister.get(), &CCDTemplateLister::finished, this, &CCDAssistantDesignConroller::customListingFinished);
}

CCDAssistantDesignConroller::~CCDAssistantDesignConroller()
{
    // A listing may still be under way off the main thread, so it is cancelled while this object
    // is still whole.
    mLister->cancel();
}

void CCDAssistantDesignConroller::awakeFromNib()
{
    mActiveDocument = 0;
    // The element type to look for in the first template shown; later it follows the element last
    // made active.
    mCurrDocumentType = kDiscLabelType;
    reloadData(true, false);
}

// ---- Categories ----

void CCDAssistantDesignConroller::reloadData(bool reload, bool withSelection)
{
    // Without reload nothing happens at all, even when withSelection is true.
    if (!reload)
        return;
    mLister->cancel();
    mCategoryItems.clear();
    mFolderList.clear();
    const QDir library(CAEnvironment::templatePath());
    mCategoryItems.append({ CategoryItem::Kind::All, Localization::text("All"), QString() });
    mCategoryItems.append({ CategoryItem::Kind::Separator, QString(), QString() });
    // Tells whether a library folder exists on disk. Items listed despite a missing folder do not
    // count, so with all of them missing the second separator is left out.
    bool anyFolder = false;
    for (const LibraryFolder& entry : kLibraryFolders) {
        const QString path = library.filePath(QLatin1String(entry.folder));
        const bool exists = QFileInfo(path).isDir();
        const QString title = Localization::text(entry.title);
        if (exists) {
            anyFolder = true;
            // Holds existing folders only, since "All" walks this list to build its sections; a
            // pop-up item for a missing folder gets an empty path instead.
            mFolderList.append({ { kFolderPath, path }, { kFolderName, title } });
        }
        if (exists || entry.listedWhenMissing)
            mCategoryItems.append({ CategoryItem::Kind::Folder, title, exists ? path : QString() });
    }
    if (anyFolder)
        mCategoryItems.append({ CategoryItem::Kind::Separator, QString(), QString() });
    const QString myTemplates = QDir(CAEnvironment::userContentLibraryPath()).filePath(CCDDocument::myTemplatesFolderName);
    if (!QFileInfo(myTemplates).isDir())
        QDir().mkpath(myTemplates);
    // Checked again because creating the folder may have failed; the category is then left out of
    // both lists.
    if (QFileInfo(myTemplates).isDir()) {
        mFolderList.append({ { kFolderPath, myTemplates }, { kFolderName, myTemplatesTitle() } });
        mCategoryItems.append({ CategoryItem::Kind::Folder, myTemplatesTitle(), myTemplates });
    }
    // The path stays empty until categoryChanged has asked for a folder.
    mCategoryItems.append({ CategoryItem::Kind::CustomFolder, customFolderTitle(), QString() });
    emit categoriesChanged();

    // The stored category, unless it is the custom folder (which would ask
    // for a folder at once) or no item has its title.
    const QString stored = UserDefaults::stringForKey(kLastTemplateCategoryKey);
    // 0 is the "All" item, the fallback. Stored titles are localized ones, so a category saved
    // under another language finds no match and ends up here too.
    int chosen = 0;
    if (!stored.isEmpty() && stored != customFolderTitle())
        for (int i = 0; i < mCategoryItems.size(); ++i)
            if (mCategoryItems[i].kind != CategoryItem::Kind::Separator && mCategoryItems[i].title == stored) {
                chosen = i;
                break;
            }
    selectCategoryQuietly(chosen);
    categoryChanged();
    mLastPopupItem = selectedCategoryTitle();
    if (withSelection) {
        // A category without a remembered row gives -1, which shouldSelectRow refuses, so the row
        // chosen by categoryChanged stays.
        const int row = mRecentDesignIndexDesc.value(mLastPopupItem, -1).toInt();
        if (shouldSelectRow(row))
            chooseRow(row);
    }
}

QString CCDAssistantDesignConroller::selectedCategoryTitle() const
{
    // value() answers a default item for an index outside the list, hence an empty title rather
    // than an access out of range.
    return mCategoryItems.value(mSelectedCategory).title;
}

bool CCDAssistantDesignConroller::isCustomCategory() const
{
    return mCategoryItems.value(mSelectedCategory).kind == CategoryItem::Kind::CustomFolder;
}

void CCDAssistantDesignConroller::selectCategoryQuietly(int index)
{
    // An index outside the list, or one on a separator, falls back to "All". No rows are loaded
    // here; callers that want them go on to categoryChanged.
    if (index < 0 || index >= mCategoryItems.size() || mCategoryItems[index].kind == CategoryItem::Kind::Separator)
        index = 0;
    mSelectedCategory = index;
    emit categorySelected(index);
}

void CCDAssistantDesignConroller::chooseCategory(int index)
{
    selectCategoryQuietly(index);
    categoryChanged();
}

// Takes the first item with the title and runs the full chain, which for the custom folder means
// asking for a folder. An unknown title changes nothing.
void CCDAssistantDesignConroller::setCategoryName(const QString& title)
{
    for (int i = 0; i < mCategoryItems.size(); ++i)
        if (mCategoryItems[i].kind != CategoryItem::Kind::Separator && mCategoryItems[i].title == title) {
            chooseCategory(i);
            return;
        }
}

// Expects the selection to have moved already. For the custom folder the rows are loaded only
// after a folder has been picked.
void CCDAssistantDesignConroller::categoryChanged()
{
    if (!isCustomCategory()) {
        changeCategoryWithPopup();
        return;
    }
    QString start = UserDefaults::stringForKey(kRecentCustomFolderKey);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    const QString folder = Prompter::shared().folderPath(Localization::text("Choose a folder of templates"), start);
    if (folder.isEmpty()) {
        // On cancel the pop-up goes back to the category whose rows are still shown. Nothing was
        // loaded for the custom folder, so moving the selection quietly is enough.
        for (int i = 0; i < mCategoryItems.size(); ++i)
            if (mCategoryItems[i].kind != CategoryItem::Kind::Separator && mCategoryItems[i].title == mLastPopupItem) {
                selectCategoryQuietly(i);
                break;
            }
        return;
    }
    // Must be set before changeCategoryWithPopup, which takes the folder to list from the item.
    mCategoryItems[mSelectedCategory].folder = folder;
    UserDefaults::setObject(kRecentCustomFolderKey, folder);
    UserDefaults::synchronize();
    changeCategoryWithPopup();
}

void CCDAssistantDesignConroller::changeCategoryWithPopup()
{
    // Stops the former folder's listing first, so that its templates do not join the rows of the
    // new category.
    mLister->cancel();
    mListingTruncated = false;
    emit listingChanged();
    const int index = std::max(0, mSelectedCategory);
    const CategoryItem item = mCategoryItems.value(index);
    int row = index == 0 ? changeCategoryAll() : changeCategory(item.folder);
    // Sent before a row is selected, so that listeners already have the new rows when rowSelected
    // gives them an index.
    emit rowsChanged();
    if (!isCustomCategory()) {
        // The remembered index replaces the default while it is still within the list: with 4 rows
        // now, a remembered 5 is ignored and the default row stands.
        const int remembered = mRecentDesignIndexDesc.value(item.title, -1).toInt();
        if (remembered != -1 && remembered < mRows.size())
            row = remembered;
    }
    if (row >= 0 && shouldSelectRow(row)) {
        if (mActiveDocument == -1)
            mActiveDocument = 0;
        chooseRow(row);
    } else {
        // Nothing can be selected, as in an empty category or a custom listing that has just
        // started. With no path, designChanged clears the previews of the former template.
        mActiveDocument = -1;
        selectRowQuietly(-1);
        designChanged();
    }
    mLastPopupItem = item.title;
    UserDefaults::setObject(kLastTemplateCategoryKey, mLastPopupItem);
    UserDefaults::synchronize();
}

// Builds a header row for each folder, followed by its templates, and answers the index of the
// first template, or -1 when no folder has one.
int CCDAssistantDesignConroller::changeCategoryAll()
{
    mRows.clear();
    int first = -1;
    const QString sharedTemplates = QDir(CAEnvironment::contentLibraryPath()).filePath(CCDDocument::myTemplatesFolderName);
    for (const QVariantMap& folder : std::as_const(mFolderList)) {
        const QString name = folder.value(kFolderName).toString();
        mRows.append({ true, name });
        QStringList templates = CCDTemplateLister::templatesInFolder(folder.value(kFolderPath).toString());
        // My Templates also shows the templates of the shared content library. They follow the
        // user's own as a second run, not merged by name.
        if (name == myTemplatesTitle())
            templates += CCDTemplateLister::templatesInFolder(sharedTemplates);
        // The header is already in, so the size is the index of the next row. With Music empty and
        // templates in Photos, the headers take rows 0 and 1 and first becomes 2.
        if (first < 0 && !templates.isEmpty())
            first = int(mRows.size());
        appendTemplates(templates);
    }
    return first;
}

int CCDAssistantDesignConroller::changeCategory(const QString& folder)
{
    mRows.clear();
    if (isCustomCategory()) {
        // A folder of the user's may be large: it is listed off the main
        // thread, its templates arriving as they are found.
        mLister->start(folder);
        emit listingChanged();
        // No row exists yet; the first batch makes the selection in customTemplatesFound.
        return -1;
    }
    QStringList templates = CCDTemplateLister::templatesInFolder(folder);
    if (QFileInfo(folder).fileName() == CCDDocument::myTemplatesFolderName)
        templates += CCDTemplateLister::templatesInFolder(
            QDir(CAEnvironment::contentLibraryPath()).filePath(CCDDocument::myTemplatesFolderName));
    appendTemplates(templates);
    // A single category has no header rows, so its first template is row 0.
    return mRows.isEmpty() ? -1 : 0;
}

void CCDAssistantDesignConroller::appendTemplates(const QStringList& templates)
{
    for (const QString& path : templates)
        mRows.append({ false, path });
}

void CCDAssistantDesignConroller::customTemplatesFound(const QStringList& templates)
{
    // The selection is kept by path, because mSelectedRow is an index and inserting templates
    // before it would make it point at another one.
    const QString selected = documentPath();
    // The batch joins the rows in their order.
    QStringList paths;
    for (const Row& row : std::as_const(mRows))
        paths << row.text;
    // The binary search needs paths sorted by the same comparison. That holds because a custom
    // listing starts with no rows and grows only through these insertions; a name equal to an
    // existing one goes after it.
    for (const QString& path : templates)
        paths.insert(int(std::upper_bound(paths.begin(), paths.end(), path, &CCDTemplateLister::sortByFileName)
                          - paths.begin()),
            path);
    mRows.clear();
    appendTemplates(paths);
    emit rowsChanged();
    if (!selected.isEmpty()) {
        // With rows a and c and c selected, a batch holding b moves c from 1 to 2. The template is
        // the same, so its previews are not loaded again.
        selectRowQuietly(int(paths.indexOf(selected)));
        return;
    }
    if (mActiveDocument == -1)
        mActiveDocument = 0;
    chooseRow(0);
}

void CCDAssistantDesignConroller::customListingFinished(bool truncated)
{
    // Stored before the signal, so that listeners asking in response see the final state.
    mListingTruncated = truncated;
    emit listingChanged();
}

bool CCDAssistantDesignConroller::isListing() const
{
    return mLister->isListing();
}

// ---- Templates ----

QString CCDAssistantDesignConroller::titleForRow(int row) const
{
    if (row < 0 || row >= mRows.size())
        return QString();
    const Row& r = mRows[row];
    // Only the last suffix is dropped: a file "a.b.ext" is shown as "a.b".
    return r.header ? r.text : QFileInfo(r.text).completeBaseName();
}

bool CCDAssistantDesignConroller::shouldSelectRow(int row) const
{
    return row >= 0 && row < mRows.size() && !mRows[row].header;
}

void CCDAssistantDesignConroller::selectRowQuietly(int row)
{
    mSelectedRow = shouldSelectRow(row) ? row : -1;
    emit rowSelected(mSelectedRow);
}

// -1 clears the selection and the previews. Any other row that cannot be selected, such as a
// header, is ignored and the current choice stays.
void CCDAssistantDesignConroller::chooseRow(int row)
{
    if (row != -1 && !shouldSelectRow(row))
        return;
    selectRowQuietly(row);
    tableViewSelectionDidChange();
}

// The previews must be loaded before the element is looked up, as the search runs over them. The
// element type of the former template is kept where possible: if the new one has that type at
// index 1, index 1 becomes active; if it lacks it, the search gives -1 and index 0 is used, whose
// type is then the one carried on.
void CCDAssistantDesignConroller::tableViewSelectionDidChange()
{
    mActiveDocument = 0;
    if (mSelectedRow < 0) {
        designChanged();
        return;
    }
    rememberRow();
    designChanged();
    mActiveDocument = std::max(0, designIndexForDocumentType(mCurrDocumentType));
    changeDesignElementWithIndex(mActiveDocument);
}

void CCDAssistantDesignConroller::rememberRow()
{
    // A custom folder's rows shift as batches arrive, and the folder itself can change under the
    // same title, so an index would not identify a template.
    if (isCustomCategory())
        return;
    mRecentDesignIndexDesc.insert(selectedCategoryTitle(), mSelectedRow);
    UserDefaults::setObject(kRecentDesignIndexKey, mRecentDesignIndexDesc);
}

QString CCDAssistantDesignConroller::documentPath() const
{
    return shouldSelectRow(mSelectedRow) ? mRows[mSelectedRow].text : QString();
}

bool CCDAssistantDesignConroller::showNextButton() const
{
    const QString path = documentPath();
    // The words are looked for in the whole path, folder names included and without regard to
    // case. With no template selected the path is empty and the answer is false.
    return pathHolds(path, "Music") || pathHolds(path, "Photos") || pathHolds(path, "Files&Data");
}

int CCDAssistantDesignConroller::getTemplateCategory() const
{
    // Tested in order, so a path holding both "Music" and "Data" gives 0. 0 is also the answer
    // when no word matches or no template is selected.
    const QString path = documentPath();
    if (pathHolds(path, "Music"))
        return 0;
    if (pathHolds(path, "Photo"))
        return 1;
    if (pathHolds(path, "Data"))
        return 2;
    return 0;
}

// ---- Design elements ----

QImage CCDAssistantDesignConroller::activePreview() const
{
    return mActiveDocument >= 0 && mActiveDocument < mPreviews.size() ? mPreviews[mActiveDocument].image : QImage();
}

QList<int> CCDAssistantDesignConroller::availableDocumentTypes() const
{
    QList<int> types;
    for (const CCDDocument::PreviewEntry& entry : mPreviews)
        types << entry.documentType;
    return types;
}

int CCDAssistantDesignConroller::documentTypeByDocIndex(int index) const
{
    // An index without a preview counts as the disc label, so descriptionByDocIndex has a name to
    // give even before a template is loaded.
    return index >= 0 && index < mPreviews.size() ? mPreviews[index].documentType : kDiscLabelType;
}

QString CCDAssistantDesignConroller::descriptionByDocIndex(int index) const
{
    return CCDDesignElementFormat::designElementUserName(documentTypeByDocIndex(index), QString());
}

int CCDAssistantDesignConroller::designIndexForDocumentType(int type) const
{
    return int(availableDocumentTypes().indexOf(type));
}

// Reloads the previews of the selected template before activating the element. mActiveDocument is
// 0 during the reload, so listeners told of the new previews do not see an index left from before;
// a negative index ends as 0.
void CCDAssistantDesignConroller::setDesignElementWithIndex(int index)
{
    mActiveDocument = 0;
    if (mSelectedRow < 0)
        return;
    designChanged();
    mActiveDocument = std::max(0, index);
    changeDesignElementWithIndex(mActiveDocument);
}

void CCDAssistantDesignConroller::designChanged()
{
    mPreviews.clear();
    const QString path = documentPath();
    if (!path.isEmpty())
        mPreviews = CCDDocument::documentPreviewWithPath(path, false, nullptr, true);
    // A disc label in first place changes places with the second element: label, cover becomes
    // cover, label. Element indexes in this class therefore follow the order of mPreviews, which
    // can differ from the order in the template.
    if (mPreviews.size() >= 2 && mPreviews[0].documentType == kDiscLabelType)
        mPreviews.swapItemsAt(0, 1);
    emit previewsChanged();
    if (!mUsesCoverFlow)
        postPageCountChanged();
}

// Callers set mActiveDocument first, because listeners may read it while the notifications are
// delivered.
void CCDAssistantDesignConroller::changeDesignElementWithIndex(int index)
{
    if (!mUsesCoverFlow) {
        NotificationCenter::defaultCenter().post(kActivePageChangedNotification, QVariant::fromValue(static_cast<QObject*>(this)));
        if (mActiveDocument >= 0 && mActiveDocument < mPreviews.size())
            postPageCountChanged();
    }
    emit activeElementChanged(index);
    // Remembered for the next template chosen; -1 has no type and leaves the last one in place.
    if (index != -1 && mActiveDocument != -1)
        mCurrDocumentType = documentTypeByDocIndex(index);
}

void CCDAssistantDesignConroller::changeDesignElement(int selectedPage)
{
    // Also ends the echo when a view reports back the page it was just given.
    if (selectedPage == mActiveDocument)
        return;
    mActiveDocument = selectedPage;
    changeDesignElementWithIndex(selectedPage);
}

// The cover flow has already moved by itself, so the state is brought in line without sending
// activeElementChanged or a page notification.
void CCDAssistantDesignConroller::changeDesignElementFromCoverFlow(int selectedImageIndex)
{
    if (selectedImageIndex == mActiveDocument)
        return;
    mActiveDocument = selectedImageIndex;
    if (selectedImageIndex != -1)
        mCurrDocumentType = documentTypeByDocIndex(selectedImageIndex);
}

void CCDAssistantDesignConroller::postPageCountChanged()
{
    NotificationCenter::defaultCenter().post(kPageCountChangedNotification, QVariant::fromValue(static_cast<QObject*>(this)));
}

// ---- The project and the window ----

std::unique_ptr<CFTCDDocumentController> CCDAssistantDesignConroller::createFTDocumentController()
{
    const QString path = documentPath();
    // Without a template the result is a project holding no element, not null; null is left for a
    // template that could not be read, after the alert has been shown.
    if (path.isEmpty()) {
        auto empty = std::make_unique<CFTCDDocumentController>();
        empty->setCurrentIndex(0);
        return empty;
    }
    QString error;
    std::unique_ptr<CFTCDDocumentController> project = CCDDocument::readFTDocumentController(path, &error);
    if (!project)
        Prompter::shared().alert(Localization::text("The template could not be opened."), error,
            { Localization::text("OK") });
    return project;
}

void CCDAssistantDesignConroller::saveDialogPosition(const QSize& size)
{
    // Stored under the same two keys that storedDialogSize reads back; a change to one needs the
    // other.
    UserDefaults::setObject(kDialogPositionKey,
        QVariantMap { { QStringLiteral("sizeX"), size.width() }, { QStringLiteral("sizeY"), size.height() } });
    UserDefaults::synchronize();
}

std::optional<QSize> CCDAssistantDesignConroller::storedDialogSize()
{
    const QVariantMap stored = UserDefaults::dictionaryForKey(kDialogPositionKey);
    const QVariant width = stored.value(QStringLiteral("sizeX"));
    const QVariant height = stored.value(QStringLiteral("sizeY"));
    // Both sides must be present; a missing one gives no size at all rather than a side of 0.
    if (!width.isValid() || !height.isValid())
        return std::nullopt;
    return QSize(width.toInt(), height.toInt());
}
