// The music tab of the Import pane: records over covers, the covers from
// the import or a web search, and the split heights.
#include "import/ui/CCDImportMusicView.h"

#include "canvas/SenderValues.h"
#include "catalog/CCGoogleSearch.h"
#include "catalog/ImageSearchPage.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "import/ImportCoverSearch.h"
#include "import/ui/CCDDragTextImageView.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/StringHelpers.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/Localization.h"
#include "widgets/CCDSplitViewWithDivider.h"
#include "widgets/CCScrollViewWithText.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Shows imported records above a grid of covers and fills that grid from the import's artwork or
// from a web image search. Handing in records or images does not refill the covers;
// searchInternetButton does, clearing the grid and taking the path the switch selects. The web
// path runs through searchInternet, and the search object answers through callbacks that prepare
// the grid, add images or stop. The counter _numberSearchies links these steps: it selects the
// query and decides in stopSearch whether to try again. The divider's heights are loaded at
// construction and saved at destruction.
const QString CCDImportMusicView::splitPositionKey = QStringLiteral("FTImportSplitPosition");
const QString CCDImportMusicView::topKey = QStringLiteral("music_top");
const QString CCDImportMusicView::bottomKey = QStringLiteral("music_bottom");

namespace {

constexpr int kProgressBoxWidth = 140;
constexpr int kProgressBoxHeight = 44;

} // namespace

CCDImportMusicView::CCDImportMusicView(QWidget* parent)
    : CCDMinSizeView(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _splitView = new CCDSplitViewWithDivider(Qt::Vertical, this);
    _splitView->setObjectName(QStringLiteral("musicSplitView"));
    _splitView->setChildrenCollapsible(false);
    column->addWidget(_splitView);

    _importObjectView = new CCDDragTextImageView;
    _splitView->addWidget(_importObjectView);

    auto* covers = new QWidget;
    auto* coversColumn = new QVBoxLayout(covers);
    coversColumn->setContentsMargins(0, 2, 0, 0);
    coversColumn->setSpacing(2);
    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(0);
    _searchInternetButton = new QButtonGroup(this);
    _searchInternetButton->setExclusive(true);
    const struct {
        int tag;
        const char* title;
        const char* name;
    } cells[] = { { artworkTag, "Artwork", "artworkCell" }, { webSearchTag, "Internet", "internetCell" } };
    for (const auto& cell : cells) {
        auto* button = new QToolButton(covers);
        button->setObjectName(QLatin1String(cell.name));
        button->setText(Localization::text(cell.title));
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        _searchInternetButton->addButton(button, cell.tag);
        switchRow->addWidget(button);
    }
    // The import's own artwork until the user asks the web.
    _searchInternetButton->button(artworkTag)->setChecked(true);
    // idClicked follows a user's click but not setChecked, so selectSwitch can change the button
    // without refilling the covers.
    connect(_searchInternetButton, &QButtonGroup::idClicked, this, [this] { searchInternetButton(_searchInternetButton); });
    coversColumn->addLayout(switchRow);

    _serviceTabView = new QStackedWidget(covers);
    _pictureView = new QWidget;
    _pictureView->setObjectName(QStringLiteral("pictureView"));
    auto* pictureColumn = new QVBoxLayout(_pictureView);
    pictureColumn->setContentsMargins(0, 0, 0, 0);
    _scrollView = new CCScrollViewWithText(_pictureView);
    _scrollView->setObjectName(QStringLiteral("coversScrollView"));
    _scrollView->setFrameShape(QFrame::NoFrame);
    pictureColumn->addWidget(_scrollView);
    _pictCatalog = new CCDPictCatalog;
    _pictCatalog->setObjectName(QStringLiteral("coversCatalog"));
    _pictCatalog->attachToScrollView(_scrollView);
    _pictCatalog->setAction(CCDPictCatalog::replaceImageCommand);
    _serviceTabView->addWidget(_pictureView);
    coversColumn->addWidget(_serviceTabView, 1);
    _splitView->addWidget(covers);
    _splitView->setStretchFactor(0, 1);
    _splitView->setStretchFactor(1, 1);
    // Half each until the user moves the divider.
    _splitView->setSizes({ 1, 1 });

    // The box is a child of the picture view but in no layout, so it floats over the grid;
    // showProgress sets its place.
    _progressBox = new QFrame(_pictureView);
    _progressBox->setObjectName(QStringLiteral("progressBox"));
    _progressBox->setFrameShape(QFrame::StyledPanel);
    _progressBox->setAutoFillBackground(true);
    auto* progressColumn = new QVBoxLayout(_progressBox);
    progressColumn->setContentsMargins(6, 4, 6, 4);
    _progressTextFiled = new QLabel(Localization::text("Loading") + QStringLiteral("..."), _progressBox);
    _progressTextFiled->setAlignment(Qt::AlignCenter);
    progressColumn->addWidget(_progressTextFiled);
    _progressIndicator = new QProgressBar(_progressBox);
    _progressIndicator->setTextVisible(false);
    _progressIndicator->setMaximumHeight(8);
    _progressIndicator->setRange(0, 1);
    progressColumn->addWidget(_progressIndicator);
    _progressBox->resize(kProgressBoxWidth, kProgressBoxHeight);
    _progressBox->hide();

    // Waking: the search, the switch off, the split heights, the divider.
    _googleSearch = std::make_unique<CCGoogleSearch>();
    _googleSearch->setTarget(this);
    _googleSearch->setClearAction([this](CCGoogleSearch* search) { prepareMatrixWithSender(search); });
    _googleSearch->setAddAction(
        [this](CCGoogleSearch* search, CCGoogleSearchItem* item) { DynamicAddImage(search, item); });
    _googleSearch->setStopAction([this](CCGoogleSearch*) { stopSearch(nullptr); });
    // There are no records yet; setImportedData enables the buttons once it gets a list that is
    // not empty.
    for (QAbstractButton* button : _searchInternetButton->buttons())
        button->setEnabled(false);
    loadObjectViewHeight();
    _splitView->setDividerWidth(dividerWidth);
    _scrollView->setDrawEmptyString(false);
}

CCDImportMusicView::~CCDImportMusicView()
{
    // A splitter that was never shown has no heights the user has seen, and saving its sizes would
    // overwrite the stored ones.
    if (mWasShown)
        saveObjectViewHeight();
    // The search's actions reach this view; stop it before the parts go.
    _googleSearch.reset();
}

void CCDImportMusicView::showEvent(QShowEvent* event)
{
    CCDMinSizeView::showEvent(event);
    mWasShown = true;
}

void CCDImportMusicView::setDataText(
    const std::optional<AttributedString>& text, const QString& format, const QString& delimiter)
{
    _importObjectView->setDataText(text, format, delimiter);
}

void CCDImportMusicView::setImportedData(const std::optional<QVariantList>& list)
{
    _dataArray = list;
    // The list is kept as given, so importedData still tells a missing list from an empty one;
    // both disable the switch.
    const bool enabled = list && !list->isEmpty();
    for (QAbstractButton* button : _searchInternetButton->buttons())
        button->setEnabled(enabled);
}

void CCDImportMusicView::setImportedImages(const std::optional<QVariantList>& images)
{
    _imagesArray = images;
}

void CCDImportMusicView::selectSwitch(int tag)
{
    if (QAbstractButton* button = _searchInternetButton->button(tag))
        button->setChecked(true);
}

int CCDImportMusicView::selectedSwitchTag() const
{
    return _searchInternetButton->checkedId();
}

bool CCDImportMusicView::isSwitchEnabled() const
{
    return _searchInternetButton->button(webSearchTag)->isEnabled();
}

QWidget* CCDImportMusicView::progressBox() const
{
    return _progressBox;
}

// ---- Covers ----

void CCDImportMusicView::setEmptyTextShown(bool shown)
{
    // The text is picked anew on each call, since it depends on the switch's present position and
    // on whether a service is configured.
    _scrollView->setEmptyString(selectedSwitchTag() == webSearchTag && !CCGoogleSearch::isConfigured()
            ? CCGoogleSearch::notConfiguredMessage()
            : Localization::text("NoImagesString"));
    _scrollView->setDrawEmptyString(shown);
}

void CCDImportMusicView::searchInternetButton(QObject*)
{
    // 1. A fresh grid, no search running.
    _numberSearchies = 0;
    _pictCatalog->clearMatrix();
    _pictCatalog->update();
    // The counter must already be 0 here: with 1 and an empty result, stopSearch would start the
    // second query instead of stopping.
    stopSearch(nullptr);
    // 2. Nothing to show without records.
    if (!_dataArray || _dataArray->isEmpty()) {
        // stopSearch may just have turned the empty text on through showProgress; without records
        // it is turned off again.
        setEmptyTextShown(false);
        return;
    }
    // 3. The web.
    if (selectedSwitchTag() == webSearchTag) {
        searchInternet();
        return;
    }
    // 4. The import's artwork; the empty text while there is none.
    setEmptyTextShown(!_imagesArray || _imagesArray->isEmpty());
    if (!_imagesArray)
        return;
    std::vector<CatalogItemDescriptor> items;
    for (const QVariant& entry : *_imagesArray) {
        const QVariantMap art = entry.toMap();
        CatalogItemDescriptor item;
        item.name = art.value(QStringLiteral("name")).toString();
        if (art.contains(QStringLiteral("hint")))
            item.hint = art.value(QStringLiteral("hint")).toString();
        // An entry without a usable image yields a null pointer and is left out of the grid.
        item.image = art.value(QStringLiteral("image")).value<std::shared_ptr<PictureImage>>();
        if (item.image)
            items.push_back(std::move(item));
    }
    if (!items.empty())
        _pictCatalog->changeBySearch(items, QString());
}

std::optional<QString> CCDImportMusicView::prepareSearchString() const
{
    // The counter tells which query to build: 0 for the first attempt, 1 for the retry. A missing
    // record list is passed as an empty one.
    return ImportCoverSearch::prepareSearchString(_dataArray.value_or(QVariantList()), _currentImportSource, _numberSearchies);
}

void CCDImportMusicView::searchInternet()
{
    const std::optional<QString> query = prepareSearchString();
    if (!query)
        return;
    if (!CCGoogleSearch::isConfigured()) {
        // No service: the covers say so (the search would only stop).
        showProgress(false);
        setEmptyTextShown(true);
        return;
    }
    showProgress(true);
    // Raised only after the query was built with the old value. The first attempt builds with 0
    // and leaves 1; the retry builds with 1 and leaves 2, which keeps stopSearch from trying a
    // third time.
    ++_numberSearchies;
    _googleSearch->searchWithString(urlEncode(*query), ImageSearchPage::AnySize);
    _scrollView->verticalScrollBar()->setValue(0);
}

void CCDImportMusicView::prepareMatrixWithSender(CCGoogleSearch* search)
{
    showProgress(false);
    _pictCatalog->prepareMatrixWithSender(search);
}

void CCDImportMusicView::DynamicAddImage(CCGoogleSearch* search, CCGoogleSearchItem* item)
{
    _pictCatalog->DynamicAddImage(search, item);
}

void CCDImportMusicView::stopSearch(QObject*)
{
    // A 1 means that just the first query has run. If it found nothing, searchInternet raises the
    // counter to 2, so the next stop skips this branch and ends the search.
    if (_numberSearchies == 1 && _googleSearch->itemCount() == 0) {
        // The first page had nothing: the second query at once.
        searchInternet();
        return;
    }
    // Zeroed before stop(), so that a stop action arriving from inside that call cannot start the
    // retry.
    _numberSearchies = 0;
    _googleSearch->stop();
    _pictCatalog->clearLoadingCells();
    showProgress(false);
}

void CCDImportMusicView::showProgress(bool show)
{
    _scrollView->setDrawEmptyString(false);
    // Centres the box and keeps it from negative places. A view of 400 by 300 at x 0 puts a box of
    // 140 by 44 at x 200 - 70 = 130 and y 150 - 22 = 128; a view 100 wide gives 50 - 70 = -20,
    // raised to 0. The view's own x is taken off again in the move, because a child's position
    // counts from its parent.
    const int x = std::max(0, _pictureView->x() + _pictureView->width() / 2 - _progressBox->width() / 2);
    const int y = std::max(0, _pictureView->height() / 2 - _progressBox->height() / 2);
    _progressBox->move(x - _pictureView->x(), y);
    _progressBox->setVisible(show);
    if (show) {
        _progressBox->raise();
        // A range of 0 to 0 makes the bar a busy indicator without a percentage; 0 to 1 below puts
        // it back at rest.
        _progressIndicator->setRange(0, 0);
    } else {
        _progressIndicator->setRange(0, 1);
        setEmptyTextShown(_googleSearch->itemCount() == 0);
    }
    _scrollView->viewport()->update();
    _pictureView->update();
}

bool CCDImportMusicView::isProgressShown() const
{
    // isHidden tells whether the box itself was hidden, so the answer holds even while the tab is
    // not on screen, where isVisible would be false.
    return !_progressBox->isHidden();
}

// ---- Split heights ----

void CCDImportMusicView::saveObjectViewHeight()
{
    // Starts from the stored dictionary so that entries under other keys survive the save.
    QVariantMap position = UserDefaults::dictionaryForKey(splitPositionKey);
    const QList<int> sizes = _splitView->sizes();
    if (sizes.size() < 2)
        return;
    position.insert(topKey, sizes.at(0));
    position.insert(bottomKey, sizes.at(1));
    UserDefaults::setObject(splitPositionKey, position);
    UserDefaults::synchronize();
}

void CCDImportMusicView::loadObjectViewHeight()
{
    const QVariantMap position = UserDefaults::dictionaryForKey(splitPositionKey);
    // One height without the other gives no ratio, so the even split from the constructor stays.
    if (!position.contains(topKey) || !position.contains(bottomKey))
        return;
    // The splitter fits the pair to its real height by their relative weight, so heights saved at
    // another window size still apply.
    _splitView->setSizes({ position.value(topKey).toInt(), position.value(bottomKey).toInt() });
}
