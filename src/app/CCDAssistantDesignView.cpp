/*
 * Builds the design step's widgets and keeps them in agreement with the step's controller, which
 * holds the categories, rows and active element. User choices go to the controller as calls, and
 * its signals come back to refill or reselect the widgets; a flag and signal blockers keep these
 * updates from being taken for new choices. The constructor makes the widgets and connections, and
 * awakeFromNib must follow once to fill the right pane and start the controller. There the
 * cover-flow view or the built-in preview becomes the page shown.
 */
#include "app/CCDAssistantDesignView.h"

#include "app/CCDAssDocPreview.h"
#include "app/CCDCategoryCell.h"
#include "document/CCDTemplateLister.h"
#include "kernel/foundation/PlugInFile.h"
#include "platform/Localization.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

const QString CCDAssistantDesignView::kCoverFlowPlugInPathKey = QStringLiteral("CICoverFlowPlugInPath");
const QString CCDAssistantDesignView::kCoverFlowFileName = QStringLiteral("CoverFlowView.bundle");

namespace {

// The left pane's width at first.
constexpr int kLeftPaneWidth = 260;

// The template table's rows, read from the step.
class TemplateTableModel : public QAbstractTableModel {
public:
    explicit TemplateTableModel(CCDAssistantDesignConroller& step, QObject* parent)
        : QAbstractTableModel(parent)
        , mStep(step)
    {
    }
    // The rows live in the step and are not copied here, so the reset simply makes the table ask
    // for the count and the cells again.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override
    {
        // A valid parent asks for the children of a cell, and a flat table has none.
        return parent.isValid() ? 0 : int(mStep.rows().size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // value() gives a default row for an index out of range, where a plain subscript would not
        // be allowed.
        const bool header = mStep.rows().value(index.row()).header;
        switch (role) {
        case Qt::DisplayRole:
            return mStep.titleForRow(index.row());
        case Qt::ToolTipRole:
            return header ? QVariant() : QVariant(mStep.rows().value(index.row()).text);
        // Tells the delegate which rows are category headers.
        case CCDCategoryCell::kSeparatorCellRole:
            return header;
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // A row without flags can be neither enabled nor selected, so clicks and arrow keys cannot
        // choose what the step refuses.
        if (!index.isValid() || !mStep.shouldSelectRow(index.row()))
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return Localization::text("Design");
        return {};
    }

private:
    CCDAssistantDesignConroller& mStep;
};

} // namespace

QObject* CCDAssistantDesignView::createCoverFlowPlugInInstance(const QString& plugInsFolder)
{
    const QString what = QStringLiteral("cover-flow plug-in");
    return PlugInFile::rootObject(
        PlugInFile::pathInFolder(plugInsFolder, kCoverFlowPlugInPathKey, kCoverFlowFileName, what), ICoverFlowView_iid,
        what, [](QObject* instance) { return qobject_cast<ICoverFlowView*>(instance) != nullptr; });
}

CCDAssistantDesignView::CCDAssistantDesignView(const QString& plugInsFolder, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("designView"));
    // A null result leaves mCoverController null, and awakeFromNib then takes the built-in
    // preview.
    if (QObject* plugIn = createCoverFlowPlugInInstance(plugInsFolder))
        mCoverController = qobject_cast<ICoverFlowView*>(plugIn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mSplitView = new QSplitter(Qt::Horizontal, this);
    mSplitView->setObjectName(QStringLiteral("splitView"));
    // Without this a pane could be dragged shut, past its minimum width.
    mSplitView->setChildrenCollapsible(false);
    layout->addWidget(mSplitView);

    auto* left = new QWidget(mSplitView);
    left->setObjectName(QStringLiteral("leftView"));
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 8, 0);
    mLabelSelect = new QLabel(left);
    mLabelSelect->setObjectName(QStringLiteral("labelSelect"));
    column->addWidget(mLabelSelect);
    mCategoryPopUp = new QComboBox(left);
    mCategoryPopUp->setObjectName(QStringLiteral("categoryPopUp"));
    column->addWidget(mCategoryPopUp);
    mDesignTableView = new QTableView(left);
    mDesignTableView->setObjectName(QStringLiteral("designTableView"));
    mDesignTableView->setModel(new TemplateTableModel(mDesign, mDesignTableView));
    mDesignTableView->setItemDelegate(new CCDCategoryCell(mDesignTableView));
    mDesignTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    mDesignTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    mDesignTableView->setShowGrid(false);
    mDesignTableView->verticalHeader()->hide();
    mDesignTableView->verticalHeader()->setDefaultSectionSize(20);
    mDesignTableView->horizontalHeader()->setStretchLastSection(true);
    mDesignTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(mDesignTableView, 1);
    mListingLabel = new QLabel(left);
    mListingLabel->setObjectName(QStringLiteral("listingLabel"));
    mListingLabel->setWordWrap(true);
    mListingLabel->hide();
    column->addWidget(mListingLabel);

    mOsTabView = new QStackedWidget(mSplitView);
    mOsTabView->setObjectName(QStringLiteral("osTabView"));
    mOsTabView->setMinimumWidth(kMinimumPreviewWidth);
    m2DDesignsView = new CCDAssDocPreview(mOsTabView);
    // Extra width goes to the preview: a window made 100 points wider leaves the left pane as it
    // was and gives the right one all 100.
    mSplitView->setStretchFactor(0, 0);
    mSplitView->setStretchFactor(1, 1);
    mSplitView->setSizes({ kLeftPaneWidth, 600 });

    // activated is sent for the user's choices and not for setCurrentIndex, so showing the step's
    // own category does not come back here.
    connect(mCategoryPopUp, &QComboBox::activated, this, [this](int index) { mDesign.chooseCategory(index); });
    connect(&mDesign, &CCDAssistantDesignConroller::categoriesChanged, this, &CCDAssistantDesignView::fillCategoryPopUp);
    connect(&mDesign, &CCDAssistantDesignConroller::categorySelected, this, [this](int index) {
        const QSignalBlocker blocker(mCategoryPopUp);
        mCategoryPopUp->setCurrentIndex(index);
    });
    connect(&mDesign, &CCDAssistantDesignConroller::rowsChanged, this, [this] {
        // The flag covers the whole reset, so that a selection lost with the old rows does not
        // reach chooseRow as the user's wish.
        mUpdatingSelection = true;
        // The cast relies on the table keeping the model the constructor gave it.
        static_cast<TemplateTableModel*>(mDesignTableView->model())->reload();
        mUpdatingSelection = false;
        emit designStateChanged();
    });
    connect(&mDesign, &CCDAssistantDesignConroller::rowSelected, this, [this](int row) {
        mUpdatingSelection = true;
        // A negative row means that nothing is selected, the same meaning as the -1 sent to
        // chooseRow below.
        if (row < 0) {
            mDesignTableView->clearSelection();
        } else {
            mDesignTableView->selectRow(row);
            mDesignTableView->scrollTo(mDesignTableView->model()->index(row, 0));
        }
        mUpdatingSelection = false;
        emit designStateChanged();
    });
    // setModel gives the table a new selection model, so this connection has to come after it, and
    // setting another model later would lose it.
    connect(mDesignTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (mUpdatingSelection)
            return;
        const QModelIndexList rows = mDesignTableView->selectionModel()->selectedRows();
        mDesign.chooseRow(rows.isEmpty() ? -1 : rows.first().row());
    });
    connect(&mDesign, &CCDAssistantDesignConroller::listingChanged, this, &CCDAssistantDesignView::showListingState);
}

CCDAssistantDesignView::~CCDAssistantDesignView() = default;

void CCDAssistantDesignView::awakeFromNib()
{
    if (mCoverController && mCoverController->view()) {
        mDesign.setUsesCoverFlow(true);
        mCoverController->setParent(this);
        mOsTabView->insertWidget(0, mCoverController->view());
        coverFlowFollowsPreviews();
    } else {
        mOsTabView->insertWidget(0, m2DDesignsView);
        m2DDesignsView->setDocumentRadioMode(&mDesign);
    }
    mOsTabView->setCurrentIndex(0);
    // Comes after the pane and its connections are in place, so that what the step announces while
    // starting up already has a receiver.
    mDesign.awakeFromNib();
    mLabelSelect->setText(Localization::text("Please choose a design."));
}

// Must run once only, as a second call would connect everything twice. The list keeps the order of
// previews(), since activeDocument() is handed over as an index into it.
void CCDAssistantDesignView::coverFlowFollowsPreviews()
{
    connect(&mDesign, &CCDAssistantDesignConroller::previewsChanged, this, [this] {
        QVariantList array;
        for (const CCDDocument::PreviewEntry& entry : mDesign.previews())
            array << QVariantMap { { QStringLiteral("Document Preview"), entry.image },
                { QStringLiteral("Document Type"), entry.documentType } };
        mCoverController->setSelectedImageIndex(mDesign.activeDocument());
        mCoverController->setupWithDocumentPath(mDesign.documentPath(), array);
    });
    // A mere change of the active element moves the selection without sending all the pictures
    // again.
    connect(&mDesign, &CCDAssistantDesignConroller::activeElementChanged, this,
        [this](int index) { mCoverController->setSelectedImageIndex(index); });
}

// With a cover-flow plug-in the sender is not looked at, and the index is read from the plug-in.
// Otherwise a null sender, or one without a "tag" property, is ignored.
void CCDAssistantDesignView::changeDesignElement(QObject* sender)
{
    if (mCoverController) {
        mDesign.changeDesignElementFromCoverFlow(mCoverController->selectedImageIndex());
        return;
    }
    // The page strip: its tag is its selection.
    if (sender && sender->property("tag").isValid())
        mDesign.changeDesignElement(sender->property("selectedPage").toInt());
}

void CCDAssistantDesignView::fillCategoryPopUp()
{
    // Clearing and adding items moves the pop-up's current index, and the blocker keeps those
    // moves from its listeners. The step's choice is set apart from this, by categorySelected.
    const QSignalBlocker blocker(mCategoryPopUp);
    mCategoryPopUp->clear();
    // Each item, separators included, takes one place in the pop-up, so its index is also the
    // position in categoryItems(). With a title, a separator and a second title, the second title
    // has index 2 in both.
    for (const CCDAssistantDesignConroller::CategoryItem& item : mDesign.categoryItems()) {
        if (item.kind == CCDAssistantDesignConroller::CategoryItem::Kind::Separator)
            mCategoryPopUp->insertSeparator(mCategoryPopUp->count());
        else
            mCategoryPopUp->addItem(item.title);
    }
}

void CCDAssistantDesignView::showListingState()
{
    // A running listing comes first, so the note about a cut-off list waits until the listing is
    // over.
    if (mDesign.isListing()) {
        mListingLabel->setText(Localization::text("Looking for templates…"));
        mListingLabel->show();
    } else if (mDesign.listingTruncated()) {
        // One arg() call fills both %1 places, so a limit of 500 would appear twice in the
        // sentence. A translation may therefore repeat or move the marker freely.
        mListingLabel->setText(Localization::text("This folder holds more than %1 templates; %1 of them are listed.")
                                   .arg(CCDTemplateLister::maximumTemplates));
        mListingLabel->show();
    } else {
        mListingLabel->hide();
    }
}
