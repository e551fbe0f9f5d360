// The page strip: a row of 24 × 24 cells, one per design element of a
// document (or of a template being chosen), between a left and a right
// arrow. As many cells show as fit beside the arrows; the current page is
// kept in view. A click on a cell or an arrow sends "changeDesignElement:"
// along the command chain with the strip as sender, whose "selectedPage"
// (and "tag") is the chosen page; the receiver switches and posts "Active
// Page Changed", which the strip follows.
#pragma once

#include "widgets/CCDPageItem.h"

#include <QList>
#include <QVariant>
#include <QWidget>

class CCDPageToolbarCell;
class CCDocumentChanging;
class QToolButton;

class CCDPagesRadioMode : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int selectedPage READ selectedPage)
    // The strip's tag is its selection: a click on the page already
    // current asks for no switch.
    Q_PROPERTY(int tag READ selectedPage)

public:
    static const QString changeCommand; // "changeDesignElement:"
    static constexpr int kCellSide = 24;

    explicit CCDPagesRadioMode(QWidget* parent = nullptr);
    ~CCDPagesRadioMode() override;

    // Follows the pages of the source: "Page Count Changed" and "Active
    // Page Changed" posted with `object` as their object (the source as the
    // notifications carry it). Null stops following.
    void setDocument(CCDocumentChanging* source, const QVariant& object);

    // The pages anew from the source, then the cells.
    void pageCountChanged();
    // The source's current page selected.
    void activePageChanged();
    // The selection moved by one within the pages, then sent.
    void selectPrevPage();
    void selectNextPage();
    // A cell was clicked: its page is the selection, then sent.
    void clickToCell(int tag);
    // Sends "changeDesignElement:" with the strip as sender.
    void changePage();
    int selectedPage() const { return _selectedPageIndex; }
    int firstPageOrigin() const { return _firstPageOrigin; }
    const QList<CCDPageItem>& pageCells() const { return _pageCells; }

    // The picture of a kind's page (null, with a log line, for a kind
    // without one).
    static QImage imageByDocumentType(int documentType);

    // Lays out as many cells as fit in the width beside the arrows,
    // keeping the selection in view.
    void updateMatrixWithWidth(double width);
    // Selects the cell of the selection (scrolling it into view) and
    // enables the arrows that can move.
    void updateActivePage();

    // The parts, for the window and its tests.
    QToolButton* prevScrollButton() const { return _prevScrollButton; }
    QToolButton* nextScrollButton() const { return _nextScrollButton; }
    QWidget* pageMatrix() const { return _pageMatrix; }
    // The visible cells, left to right.
    QList<CCDPageToolbarCell*> visibleCells() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return { 2 * kCellSide, kCellSide }; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void stopObserving();

    QToolButton* _prevScrollButton = nullptr;
    QToolButton* _nextScrollButton = nullptr;
    QWidget* _pageMatrix = nullptr;
    QList<CCDPageItem> _pageCells;
    // The cells shown, left to right.
    QList<CCDPageToolbarCell*> mCells;
    int _selectedPageIndex = 0;
    int _firstPageOrigin = 0;
    CCDocumentChanging* mSource = nullptr;
    quint64 mCountObserver = 0;
    quint64 mActiveObserver = 0;
};
