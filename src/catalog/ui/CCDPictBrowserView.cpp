// The clip-art browser: categories, the collection's full-text search and
// the web image search over one picture catalog.
#include "catalog/ui/CCDPictBrowserView.h"

#include "catalog/CCGoogleSearch.h"
#include "catalog/CCSwishIndexer.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "catalog/ui/CCSearchField.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/StringHelpers.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/Localization.h"
#include "platform/Prompter.h"
#include "widgets/CCScrollViewWithText.h"

#include <QAction>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cmath>

// One picture catalog is filled from four sources: the shapes folder, a category's index file, the
// local keyword index and the web search. The category pop-up switches between them: item 0 shows
// the shapes, the items from 2 on the categories and the last one the search result. A choice
// there first empties the search field, while a search in turn moves the pop-up to its last item.
// _searchString and _isInternetSearch remember the last search, so that the last item can repeat
// it. Web results arrive one at a time through the actions set in the constructor.
const QString CCDPictBrowserView::categoryIndexKey = QStringLiteral("ClipArtCategoryIndex");
const QString CCDPictBrowserView::smartShapesIdentifier = QStringLiteral("smart shapes");
const QString CCDPictBrowserView::clipartIdentifier = QStringLiteral("clipart");

namespace {

const char* const kSmartShapesTitle = "Smart Shapes";
const char* const kSearchResultTitle = "Search Result";
// The first web progress value, and the share of it the results fill.
constexpr double kWebProgressStart = 23.0;
constexpr double kWebProgressBase = 20.0;
constexpr double kWebProgressSpan = 77.0;
constexpr unsigned long kResultPauseMicroseconds = 5000;
constexpr unsigned long kLastResultPauseMilliseconds = 100;
// Without a stored category: the fifth one when there are five.
constexpr int kPreferredCategoryItem = 6;
// Item 0 is the shapes and item 1 a separator, so list index n is item n + 2, and item 6 is the
// fifth category.
constexpr int kFirstCategoryItem = 2;
constexpr int kMargin = 4;
constexpr int kSpacing = 4;

// The file types "Smart Shapes" lists, lower case.
const QSet<QString>& shapeFileTypes()
{
    // Built at the first call and then kept; file suffixes must be lowered before they are looked
    // up here.
    static const QSet<QString> types = [] {
        QSet<QString> set { QStringLiteral("eps"), QStringLiteral("ps"), QStringLiteral("hpi"), QStringLiteral("pdf") };
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            set.insert(QString::fromLatin1(format).toLower());
        return set;
    }();
    return types;
}

} // namespace

CCDPictBrowserView::CCDPictBrowserView(QWidget* parent)
    : QWidget(parent)
    , _swishIndexPath(CAEnvironment::clipArtIndexPath())
{
    setMinimumSize(minimumWidth, minimumHeight);
    // The parts come first: the web search's actions and the calls further down use them without
    // null checks.
    makeParts();

    _GoogleSearch = std::make_unique<CCGoogleSearch>();
    _GoogleSearch->setTarget(this);
    _GoogleSearch->setClearAction([this](CCGoogleSearch* search) { prepareMatrixWithSender(search); });
    _GoogleSearch->setAddAction([this](CCGoogleSearch* search, CCGoogleSearchItem* item) { DynamicAddImage(search, item); });
    _GoogleSearch->setStopAction([this](CCGoogleSearch* search) { resetSearchField(search); });
    _searchTextField->setStopAction([this] { stopSearch(); });
    _currentPage = 0;
    _step = resultsPerPage;
    setIsVisibleInternetControls(false);
    // This shows a category right away and on that way uses the search field and _GoogleSearch, so
    // both must exist by now.
    fillCategoryPopup();
    _scrollView->setDrawEmptyString(false);
}

CCDPictBrowserView::~CCDPictBrowserView()
{
    // The search's actions reach this view; stop it before the parts go.
    _GoogleSearch.reset();
}

void CCDPictBrowserView::makeParts()
{
    _categoryPopup = new QComboBox(this);
    _categoryPopup->setObjectName(QStringLiteral("categoryPopup"));
    // The activated signal comes from the user's choice, not from setCurrentIndex. The searches
    // rely on this to move the pop-up without loading anything, and other code must call
    // categoryPopup itself.
    connect(_categoryPopup, &QComboBox::activated, this, [this] { categoryPopup(); });

    _searchTextField = new CCSearchField(this);
    _searchTextField->setObjectName(QStringLiteral("searchField"));
    connect(_searchTextField, &CCSearchField::actionSent, this, &CCDPictBrowserView::fieldAction);

    _internetSearchPrev = new QPushButton(QStringLiteral("\u25C0"), this);
    _internetSearchNext = new QPushButton(QStringLiteral("\u25B6"), this);
    _internetSearchPrev->setToolTip(Localization::text("Previous Page"));
    _internetSearchNext->setToolTip(Localization::text("Next Page"));
    connect(_internetSearchPrev, &QPushButton::clicked, this, [this] { searchInternetGoPrev(); });
    connect(_internetSearchNext, &QPushButton::clicked, this, [this] { searchInternetGoNext(); });

    _scrollView = new CCScrollViewWithText(this);
    _scrollView->setFrameShape(QFrame::NoFrame);
    _pictCatalog = new CCDPictCatalog;
    _pictCatalog->attachToScrollView(_scrollView);
    _pictCatalog->setAction(CCDPictCatalog::replaceImageCommand);
}

// ---- The side panel's operations ----

void CCDPictBrowserView::selectCategoryPopupWithIdentifier(const QString& identifier)
{
    if (identifier == smartShapesIdentifier)
        _categoryPopup->setCurrentIndex(0);
    else
        selectClipartCategory();
    categoryPopup();
}

QString CCDPictBrowserView::identifierOfCategoryPopup() const
{
    // The search result item also counts as clip art here.
    return _categoryPopup->currentIndex() == 0 ? smartShapesIdentifier : clipartIdentifier;
}

CCSearchField* CCDPictBrowserView::searchField() const
{
    return _searchTextField;
}

void CCDPictBrowserView::searchInternetWithText(const QString& text)
{
    // The text and its length are set before the location is chosen, because the action that
    // choice sends reads the field.
    _searchTextField->setText(text);
    _searchTextField->searchCell()->setLength(unsigned(text.size()));
    chooseFieldLocation(1);
}

void CCDPictBrowserView::chooseFieldLocation(int index)
{
    CCSearchFieldCell* cell = _searchTextField->searchCell();
    // Noted before the trigger, so that the comparison below shows whether the action was already
    // sent. The search then runs once whether or not the location changes; if the menu item is
    // missing, the current action is sent.
    const QString before = cell->action();
    if (QAction* item = cell->menuItem(index))
        item->trigger();
    // Choosing a new location sends its action; the same one does not.
    if (cell->action() == before)
        _searchTextField->sendAction();
}

// ---- Categories ----

std::vector<ClipArtCategoryIndex::Category> CCDPictBrowserView::getClipArtCategoriesList() const
{
    return ClipArtCategoryIndex::getClipArtCategoriesList(CAEnvironment::clipArtCategoriesIndexPath());
}

void CCDPictBrowserView::fillCategoryPopup()
{
    // Kept in the order of the pop-up, since showCategory finds its entry by position.
    mCategories = getClipArtCategoriesList();
    _categoryPopup->clear();
    _categoryPopup->addItem(Localization::text(kSmartShapesTitle));
    _categoryPopup->insertSeparator(1);
    for (const ClipArtCategoryIndex::Category& category : mCategories)
        _categoryPopup->addItem(category.catTitle);
    // Three categories give items 2 to 4, a separator at 5 and the search result at 6. Without
    // categories the count is 2 here, no second separator is added and the search result becomes
    // item 2.
    if (_categoryPopup->count() > 2)
        _categoryPopup->insertSeparator(_categoryPopup->count());
    _categoryPopup->addItem(Localization::text(kSearchResultTitle));
    if (CAEnvironment::clipartViewItemId() == smartShapesIdentifier)
        _categoryPopup->setCurrentIndex(0);
    else
        selectClipartCategory();
    categoryPopup();
}

void CCDPictBrowserView::selectClipartCategory()
{
    if (_categoryPopup->count() <= 2) {
        _categoryPopup->setCurrentIndex(0);
        return;
    }
    const int count = int(mCategories.size());
    int item = 0;
    if (UserDefaults::hasStoredValue(categoryIndexKey)) {
        // The stored value is a list index, not a pop-up item. With 8 categories, 3 gives item 5,
        // and an outdated 12 is limited to 7 and gives item 9.
        const int stored = UserDefaults::integerForKey(categoryIndexKey);
        if (count == 0)
            item = 0;
        else
            item = std::clamp(stored, 0, count - 1) + kFirstCategoryItem;
    } else {
        // Without the test on the count, item 6 would be the search result when there are three
        // categories, and a separator when there are four.
        item = count >= 5 ? kPreferredCategoryItem : kFirstCategoryItem;
    }
    _categoryPopup->setCurrentIndex(item);
}

int CCDPictBrowserView::searchResultIndex() const
{
    // Holds because fillCategoryPopup adds the search result after everything else.
    return _categoryPopup->count() - 1;
}

void CCDPictBrowserView::categoryPopup()
{
    // A call that arrives while a choice is still being shown is dropped.
    if (mShowing)
        return;
    mShowing = true;
    const int i = _categoryPopup->currentIndex();
    // Done before the new content is shown, for the search result as well; showSearchResult then
    // puts the remembered text back.
    resetSearchFieldForCategory();
    if (i == 0) {
        showSmartShapes();
    } else if (i == searchResultIndex()) {
        // The flag is cleared by hand because this branch leaves early. It also skips the storing
        // below, so the stored view stays the shapes or the clip art that was shown before.
        mShowing = false;
        showSearchResult();
        return;
    } else if (i >= kFirstCategoryItem) {
        showCategory(i - kFirstCategoryItem);
    }
    if (i == 0)
        CAEnvironment::setClipartViewItemId(smartShapesIdentifier);
    else if (i >= kFirstCategoryItem)
        CAEnvironment::setClipartViewItemId(clipartIdentifier);
    mShowing = false;
}

void CCDPictBrowserView::resetSearchFieldForCategory()
{
    // Switching the field back to the collection sends its action with the
    // emptied text; the last search stays remembered for "Search Result".
    const QString remembered = _searchString;
    const bool rememberedWeb = _isInternetSearch;
    _searchTextField->setDoubleValue(0);
    // Emptied before the collection is chosen: searchText then starts no search, but still stores
    // the empty text and hides the page buttons.
    _searchTextField->setText(QString());
    _searchTextField->searchCell()->setLength(0);
    if (QAction* collection = _searchTextField->searchCell()->menuItem(0))
        collection->trigger();
    // searchText may just have overwritten both values with an empty text and false.
    _searchString = remembered;
    _isInternetSearch = rememberedWeb;
    _searchTextField->repaint();
    _GoogleSearch->free();
}

void CCDPictBrowserView::showSmartShapes()
{
    const QString folder = CAEnvironment::basicShapePath();
    // Without the folder the catalog keeps what it showed.
    if (!QFileInfo(folder).isDir())
        return;
    QStringList files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (shapeFileTypes().contains(QFileInfo(relative).suffix().toLower()))
            files.append(relative);
    }
    // QDirIterator promises no order, so the paths are sorted to keep the shapes in the same
    // places each time.
    files.sort();
    // For "arrows/Big.eps" the item's name is that relative path, and its title is the localized
    // text for "Big".
    std::vector<CatalogItemDescriptor> items;
    items.reserve(size_t(files.size()));
    for (const QString& relative : std::as_const(files))
        items.push_back({ relative, Localization::text(QFileInfo(relative).completeBaseName()), nullptr });
    _pictCatalog->changeBySearch(items, folder);
    // Shapes are placed with a command of their own; the methods that show categories and search
    // results set the picture command again.
    _pictCatalog->setAction(CCDPictCatalog::replaceBasicShapeCommand);
}

void CCDPictBrowserView::showSearchResult()
{
    // With no search to repeat, the catalog is emptied rather than left with the previous
    // category.
    if (_searchString.isEmpty()) {
        _pictCatalog->changeBySearch(std::vector<CatalogItemDescriptor>(), CAEnvironment::clipArtPath());
        _pictCatalog->setAction(CCDPictCatalog::replaceImageCommand);
        return;
    }
    _searchTextField->setText(_searchString);
    if (_isInternetSearch) {
        // A web search is repeated by choosing location 1, which leads to searchInternet and so
        // starts at the first page again, whatever page was shown before. A collection search can
        // be called directly, as the field was already switched back to the collection.
        _searchTextField->searchCell()->setLength(unsigned(_searchString.size()));
        chooseFieldLocation(1);
    } else {
        searchText(_searchTextField);
    }
}

void CCDPictBrowserView::showCategory(int listIndex)
{
    // The separator after the categories would give an index one past the end: with three
    // categories, item 5 becomes list index 3.
    if (listIndex < 0 || listIndex >= int(mCategories.size()))
        return;
    const QString name = mCategories[size_t(listIndex)].catName;
    // A category's file is read the first time it is shown and then served from the cache. A
    // failed read is logged but not cached, so the next choice tries again.
    if (!_categoryIndex.contains(name)) {
        const QString path = ClipArtCategoryIndex::pathOfCategory(CAEnvironment::clipArtCategoriesIndexPath(), name);
        QString failure;
        std::optional<std::vector<CatalogItemDescriptor>> values = ClipArtCategoryIndex::readCategoryFile(path, &failure);
        if (values)
            _categoryIndex.insert(name, CacheEntry { std::move(*values), 0, name });
        else
            qWarning().noquote() << QStringLiteral("Error while loading category index '%1'").arg(path) << failure;
    }
    // Still missing after a failed read; the catalog is then shown empty.
    const auto found = _categoryIndex.constFind(name);
    _pictCatalog->changeBySearch(found != _categoryIndex.constEnd() ? found->values : std::vector<CatalogItemDescriptor>(),
        CAEnvironment::clipArtPath());
    scrollCatalogToTop();
    // Stored as a list index, without the two leading items, which is how selectClipartCategory
    // reads it back.
    UserDefaults::setObject(categoryIndexKey, listIndex);
    _pictCatalog->setAction(CCDPictCatalog::replaceImageCommand);
}

void CCDPictBrowserView::scrollCatalogToTop()
{
    _scrollView->verticalScrollBar()->setValue(0);
}

// ---- Searching ----

void CCDPictBrowserView::fieldAction(CCSearchField* sender, const QString& action)
{
    // Any other action counts as a search in the collection.
    if (action == CCSearchFieldCell::searchInternetAction)
        searchInternet(sender);
    else
        searchText(sender);
}

const CCSwishIndexer* CCDPictBrowserView::swishIndex() const
{
    // The flag, not the pointer, decides: an index that could not be opened stays null and is not
    // tried again at every search.
    if (!_swishIndexTried) {
        _swishIndexTried = true;
        _swishIndex = CCSwishIndexer::initWithIndex(_swishIndexPath);
    }
    return _swishIndex.get();
}

std::vector<CatalogItemDescriptor> CCDPictBrowserView::pathsForKeywords(const QStringList& keywords) const
{
    std::vector<CatalogItemDescriptor> items;
    // The call to swishIndex also opens the index that the code below uses through _swishIndex.
    if (keywords.isEmpty() || !swishIndex())
        return items;
    // Just the first keyword is looked up. searchText passes the whole field text as one, so "Red
    // Car" is looked up as "red car".
    const QVariantList found = _swishIndex->pathsForKeywords(keywords.first());
    items.reserve(size_t(found.size()));
    for (const QVariant& entry : found) {
        const QVariantMap map = entry.toMap();
        items.push_back({ map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("hint")).toString(), nullptr });
    }
    return items;
}

void CCDPictBrowserView::searchText(CCSearchField* sender)
{
    CCSearchField* field = sender ? sender : _searchTextField;
    const QString text = field->text();
    if (!text.isEmpty()) {
        _searchTextField->setDoubleValue(0);
        _GoogleSearch->free();
        // When the index is missing or finds nothing, this hands over an empty list and so clears
        // the catalog.
        _pictCatalog->changeBySearch(pathsForKeywords({ text.toLower() }), CAEnvironment::clipArtPath());
        _categoryPopup->setCurrentIndex(searchResultIndex());
        _pictCatalog->setAction(CCDPictCatalog::replaceImageCommand);
        scrollCatalogToTop();
    }
    // From here on the steps also run for an empty text: the last search is then forgotten and the
    // page buttons go away.
    _searchTextField->setFocus(Qt::OtherFocusReason);
    _searchString = text;
    _isInternetSearch = false;
    setIsVisibleInternetControls(false);
}

void CCDPictBrowserView::searchInternet(CCSearchField* sender)
{
    CCSearchField* field = sender ? sender : _searchTextField;
    const QString text = field->text();
    if (!text.isEmpty()) {
        // A new text starts at the first page; searchInternetPage, in contrast, keeps the page it
        // is given.
        _currentPage = 0;
        _searchTextField->setMinValue(0);
        _searchTextField->setMaxValue(100);
        _searchTextField->setDoubleValue(kWebProgressStart);
        // The old pictures go before the search starts, because results are added one by one to
        // what is there.
        _pictCatalog->clearMatrix();
        _GoogleSearch->searchWithString(text);
        _categoryPopup->setCurrentIndex(searchResultIndex());
        _pictCatalog->setAction(CCDPictCatalog::replaceImageCommand);
        scrollCatalogToTop();
        // The method goes on after the message, so the text is remembered and the page buttons
        // appear even when the search is not configured.
        if (!CCGoogleSearch::isConfigured())
            Prompter::shared().alert(Localization::text("Internet"), CCGoogleSearch::notConfiguredMessage(),
                { Localization::text("OK") });
    } else {
        _searchTextField->setFocus(Qt::OtherFocusReason);
    }
    _searchString = text;
    _isInternetSearch = true;
    setIsVisibleInternetControls(true);
    updateSearchButtons();
}

void CCDPictBrowserView::searchInternetGoNext()
{
    // Pages are counted from 0 and move only while there is a text to search for.
    if (!_searchString.isEmpty())
        ++_currentPage;
    searchInternetPage();
}

void CCDPictBrowserView::searchInternetGoPrev()
{
    // The test on the page keeps it from going below 0, which would give a start before the first
    // result.
    if (!_searchString.isEmpty() && _currentPage > 0)
        --_currentPage;
    searchInternetPage();
}

void CCDPictBrowserView::searchInternetPage()
{
    if (!_searchString.isEmpty()) {
        // The first result asked for is page × step + 1: with a step of 20, page 0 starts at 1 and
        // page 2 at 41.
        const QString query = QStringLiteral("%1&start=%2&ndsp=%3")
                                  .arg(urlEncode(_searchString))
                                  .arg(_currentPage * _step + 1)
                                  .arg(_step);
        _searchTextField->setMinValue(0);
        _searchTextField->setMaxValue(100);
        _searchTextField->setDoubleValue(kWebProgressStart);
        _pictCatalog->clearMatrix();
        _GoogleSearch->searchWithString(query, 1);
        _categoryPopup->setCurrentIndex(searchResultIndex());
        _pictCatalog->setAction(CCDPictCatalog::replaceImageCommand);
        scrollCatalogToTop();
        setFocus(Qt::OtherFocusReason);
    } else {
        _searchTextField->setFocus(Qt::OtherFocusReason);
    }
    _isInternetSearch = true;
    updateSearchButtons();
}

void CCDPictBrowserView::updateSearchButtons()
{
    // Next depends on the text alone; Previous also needs a page to go back to.
    _internetSearchNext->setEnabled(!_searchString.isEmpty());
    _internetSearchPrev->setEnabled(!_searchString.isEmpty() && _currentPage > 0);
}

void CCDPictBrowserView::setIsVisibleInternetControls(bool visible)
{
    _internetSearchNext->setVisible(visible);
    _internetSearchPrev->setVisible(visible);
    // The page buttons take up a row only while they are shown, so the scroll view must be placed
    // again.
    layoutParts();
}

// ---- The web search's actions ----

void CCDPictBrowserView::prepareMatrixWithSender(CCGoogleSearch* search)
{
    _pictCatalog->prepareMatrixWithSender(search);
}

void CCDPictBrowserView::DynamicAddImage(CCGoogleSearch* search, CCGoogleSearchItem* item)
{
    const int count = search->itemCount();
    const int current = search->current();
    // Progress runs from 20 towards 97: with 10 results the first gives 27.7 and the tenth 97. The
    // test keeps a count of 0 out of the division.
    if (count > 0)
        _searchTextField->setDoubleValue(kWebProgressSpan / count * (current + 1) + kWebProgressBase);
    // current counts from 0, so result 9 of 10 is the last. The bar goes back to 0 and the field
    // gets the focus.
    if (current >= count - 1) {
        _searchTextField->setDoubleValue(0);
        QThread::msleep(kLastResultPauseMilliseconds);
        _searchTextField->setFocus(Qt::OtherFocusReason);
    }
    // repaint draws at once. With update the bar would wait for the event loop, which the pause
    // below holds up.
    _searchTextField->repaint();
    QThread::usleep(kResultPauseMicroseconds);
    _pictCatalog->DynamicAddImage(search, item);
}

void CCDPictBrowserView::resetSearchField(CCGoogleSearch*)
{
    _searchTextField->setDoubleValue(0);
    _searchTextField->repaint();
    QThread::usleep(kResultPauseMicroseconds);
}

void CCDPictBrowserView::stopSearch()
{
    // The search is stopped first, then the cells still waiting for a picture are cleared.
    _GoogleSearch->stop();
    _pictCatalog->clearLoadingCells();
}

// ---- Layout ----

QSize CCDPictBrowserView::boxSizeFor(QSize recorded)
{
    // A recorded size of 300 × 100 gives 270 cut to 250, and 90.
    return QSize(int(std::clamp(0.9 * recorded.width(), 120.0, 250.0)), int(std::clamp(0.9 * recorded.height(), 50.0, 200.0)));
}

void CCDPictBrowserView::setBoxes(QWidget* controlsBox, QWidget* popupsBox)
{
    _controlsBox = controlsBox;
    _popupsBox = popupsBox;
    layoutParts();
}

void CCDPictBrowserView::resizeEvent(QResizeEvent* event)
{
    // Recorded before layoutParts, which sizes the boxes from these two values.
    m_width = event->size().width();
    m_height = event->size().height();
    QWidget::resizeEvent(event);
    layoutParts();
}

void CCDPictBrowserView::layoutParts()
{
    if (!_scrollView)
        return;
    const int w = std::max(width(), int(minimumWidth));
    const int h = std::max(height(), int(minimumHeight));
    const int inner = std::max(w - 2 * kMargin, 1);
    int y = kMargin;
    const int popupHeight = _categoryPopup->sizeHint().height();
    _categoryPopup->setGeometry(kMargin, y, inner, popupHeight);
    y += popupHeight + kSpacing;
    _searchTextField->setGeometry(kMargin, y, inner, int(CCSearchFieldCell::barHeight));
    y += int(CCSearchFieldCell::barHeight) + kSpacing;
    // isVisibleTo ignores whether the window itself is on screen, so the row is already reserved
    // in a layout made before the view is shown.
    if (_internetSearchNext->isVisibleTo(this)) {
        const int buttonHeight = _internetSearchNext->sizeHint().height();
        const int buttonWidth = std::max((inner - kSpacing) / 2, 1);
        _internetSearchPrev->setGeometry(kMargin, y, buttonWidth, buttonHeight);
        // Next takes what is left, so an odd width leaves no gap: an inner width of 151 gives 73
        // for Previous, 4 between and 74 for Next.
        _internetSearchNext->setGeometry(kMargin + buttonWidth + kSpacing, y, inner - buttonWidth - kSpacing, buttonHeight);
        y += buttonHeight + kSpacing;
    }
    // At least 1 high, even when the rows above use up the whole view.
    _scrollView->setGeometry(0, y, w, std::max(h - y, 1));
    // The viewport has its new size only after the scroll view was placed, so the catalog is
    // fitted afterwards.
    _pictCatalog->fitMatrixWithSize(_scrollView->viewport()->size(), QSizeF(0, 0), false);
    const QSize box = boxSizeFor(QSize(m_width, m_height));
    for (QWidget* b : { _controlsBox.data(), _popupsBox.data() }) {
        if (!b)
            continue;
        b->resize(box);
        // The boxes are centred across the view and keep their height position. A box wider than
        // the view gets a negative x: 120 in a view of 80 gives -20.
        b->move(int(std::ceil((w - box.width()) / 2.0)), b->y());
    }
}
