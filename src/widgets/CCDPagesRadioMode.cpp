// The page strip.
#include "widgets/CCDPagesRadioMode.h"

#include "document/CCDocumentChanging.h"
#include "platform/CommandRouter.h"
#include "platform/NotificationCenter.h"
#include "widgets/CCDPageToolbarCell.h"
#include "widgets/DesignElementImages.h"

#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// Shows a window of page cells between two arrows and turns clicks into a command. A click only
// sets _selectedPageIndex and calls changePage; the switch itself comes back as a notification,
// and activePageChanged reads the index again from the source, whose answer replaces the local
// one. updateMatrixWithWidth rebuilds the cells unchecked, so updateActivePage has to run after it
// to check the right cell and set the arrows. Both work on _selectedPageIndex and
// _firstPageOrigin, the page shown in the leftmost cell.
const QString CCDPagesRadioMode::changeCommand = QStringLiteral("changeDesignElement:");

namespace {

QToolButton* arrowButton(QWidget* parent, const char* image, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QPixmap::fromImage(DesignElementImages::image(QString::fromLatin1(image)))));
    button->setIconSize(QSize(CCDPagesRadioMode::kCellSide, CCDPagesRadioMode::kCellSide));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(0, 0, CCDPagesRadioMode::kCellSide, CCDPagesRadioMode::kCellSide);
    return button;
}

} // namespace

CCDPagesRadioMode::CCDPagesRadioMode(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pagesMatrix"));
    _pageMatrix = new QWidget(this);
    _pageMatrix->setObjectName(QStringLiteral("pageMatrix"));
    _pageMatrix->setGeometry(kCellSide, 0, kCellSide, kCellSide);
    _prevScrollButton = arrowButton(this, "left_scr_arrow", "prevScrollButton");
    _nextScrollButton = arrowButton(this, "right_scr_arrow", "nextScrollButton");
    _nextScrollButton->move(2 * kCellSide, 0);
    connect(_prevScrollButton, &QToolButton::clicked, this, [this] { selectPrevPage(); });
    connect(_nextScrollButton, &QToolButton::clicked, this, [this] { selectNextPage(); });
    setMinimumHeight(kCellSide);
    updateMatrixWithWidth(width());
}

CCDPagesRadioMode::~CCDPagesRadioMode()
{
    // The observers' lambdas capture this, so they have to be removed before the strip goes away.
    stopObserving();
}

void CCDPagesRadioMode::stopObserving()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.remove(mCountObserver);
    center.remove(mActiveObserver);
    mCountObserver = mActiveObserver = 0;
}

// Replaces the source and its two observers, but reads no pages: the strip keeps its old cells
// until pageCountChanged runs. The source is held as a plain pointer, so call this with null
// before the source is destroyed.
void CCDPagesRadioMode::setDocument(CCDocumentChanging* source, const QVariant& object)
{
    stopObserving();
    mSource = source;
    if (!source)
        return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    mCountObserver
        = center.observe(QStringLiteral("Page Count Changed"), object, [this](const Notification&) { pageCountChanged(); });
    mActiveObserver = center.observe(
        QStringLiteral("Active Page Changed"), object, [this](const Notification&) { activePageChanged(); });
}

void CCDPagesRadioMode::pageCountChanged()
{
    if (!mSource)
        return;
    // The selection is read before the cells are laid out, because the layout scrolls to it.
    _selectedPageIndex = mSource->activeDocument();
    QList<CCDPageItem> items;
    const QList<int> types = mSource->availableDocumentTypes();
    for (int i = 0; i < types.size(); ++i) {
        CCDPageItem item;
        item.setImage(imageByDocumentType(types[i]));
        // The picture goes by the document type, the tool tip by the position in the list, which
        // is also the page index.
        item.setToolTip(mSource->descriptionByDocIndex(i));
        items << item;
    }
    _pageCells = items;
    updateMatrixWithWidth(width());
    updateActivePage();
}

void CCDPagesRadioMode::activePageChanged()
{
    if (!mSource)
        return;
    _selectedPageIndex = mSource->activeDocument();
    updateActivePage();
}

void CCDPagesRadioMode::selectPrevPage()
{
    _selectedPageIndex = std::max(0, _selectedPageIndex - 1);
    changePage();
}

void CCDPagesRadioMode::selectNextPage()
{
    // The outer max covers an empty strip: with no pages the inner min gives -1 and the selection
    // becomes 0. At the last page the index stays put, yet the command is still sent.
    _selectedPageIndex = std::max(0, std::min(int(_pageCells.size()) - 1, _selectedPageIndex + 1));
    changePage();
}

void CCDPagesRadioMode::clickToCell(int tag)
{
    _selectedPageIndex = tag;
    changePage();
}

void CCDPagesRadioMode::changePage()
{
    CommandRouter::shared().perform(changeCommand, this);
}

QImage CCDPagesRadioMode::imageByDocumentType(int documentType)
{
    const QString name = DesignElementImages::pageImageName(documentType);
    return name.isEmpty() ? QImage() : DesignElementImages::image(name);
}

// Chooses which pages show and builds their cells anew. A width of 120 leaves 72 beside the
// arrows, so 3 cells fit; with 5 pages and page 4 selected the origin becomes 4 - 3 + 1 = 2 and
// pages 2, 3 and 4 show. If page 1 is selected next, it lies before the origin, which moves to 1.
// When all pages fit, the origin is 0.
void CCDPagesRadioMode::updateMatrixWithWidth(double width)
{
    const int count = int(_pageCells.size());
    const int capacity = std::max(0, int(std::trunc((width - 2 * kCellSide) / kCellSide)));
    const int visible = std::min(count, capacity);
    if (visible <= _selectedPageIndex)
        _firstPageOrigin = _selectedPageIndex - visible + 1;
    if (_selectedPageIndex < _firstPageOrigin)
        _firstPageOrigin = _selectedPageIndex;
    if (capacity >= count)
        _firstPageOrigin = 0;

    // A cell may be the one whose click is being handled: it goes later.
    for (CCDPageToolbarCell* old : std::as_const(mCells)) {
        old->hide();
        old->deleteLater();
    }
    mCells.clear();
    for (int i = 0; i < visible; ++i) {
        // The cell carries the page index, not its column, so a click stays right when the strip
        // is scrolled.
        const int page = _firstPageOrigin + i;
        auto* cell = new CCDPageToolbarCell(_pageMatrix);
        cell->setObjectName(QStringLiteral("pageCell"));
        cell->setProperty("tag", page);
        cell->setImage(_pageCells.value(page).image());
        cell->setToolTip(_pageCells.value(page).toolTip());
        cell->move(i * kCellSide, 0);
        cell->show();
        mCells << cell;
        connect(cell, &QAbstractButton::clicked, this, [this, page] { clickToCell(page); });
    }
    _pageMatrix->resize(std::max(visible, 0) * kCellSide, kCellSide);
    // The right arrow follows the last cell: with 3 cells it sits at 96, after the left arrow and
    // 72 of cells.
    _nextScrollButton->move(visible * kCellSide + kCellSide, 0);
    update();
}

void CCDPagesRadioMode::updateActivePage()
{
    if (_pageCells.isEmpty()) {
        _prevScrollButton->setEnabled(false);
        _nextScrollButton->setEnabled(false);
        return;
    }
    const int d = _selectedPageIndex - _firstPageOrigin;
    // A selection outside the shown columns needs a new layout, which may change _firstPageOrigin;
    // the column is therefore worked out afterwards.
    if (d < 0 || d + 1 > _pageMatrix->width() / kCellSide)
        updateMatrixWithWidth(width());
    const int column = _selectedPageIndex - _firstPageOrigin;
    const QList<CCDPageToolbarCell*> cells = visibleCells();
    for (int i = 0; i < cells.size(); ++i)
        cells[i]->setChecked(i == column);
    _prevScrollButton->setEnabled(_selectedPageIndex > 0);
    _nextScrollButton->setEnabled(_selectedPageIndex < int(_pageCells.size()) - 1);
}

QList<CCDPageToolbarCell*> CCDPagesRadioMode::visibleCells() const
{
    return mCells;
}

QSize CCDPagesRadioMode::sizeHint() const
{
    return { int(2 + _pageCells.size()) * kCellSide, kCellSide };
}

void CCDPagesRadioMode::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMatrixWithWidth(width());
    updateActivePage();
}

void CCDPagesRadioMode::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The band is taller than a strip of 24 and starts above it, so its top and bottom lines fall
    // outside and only the side lines show. The half-point offset puts those lines on whole
    // pixels.
    const QRectF band(3.5, -1, std::round(2 * kCellSide + _pageMatrix->width()) - 6, 26);
    painter.fillRect(band, QColor(0, 0, 0, int(std::round(0.03 * 255))));
    painter.setPen(QColor(0, 0, 0, int(std::round(0.1 * 255))));
    painter.drawRect(band);
}
