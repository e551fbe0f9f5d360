#pragma once

// The clip-art browser: the view of the side panel's clip-art pane. A
// category pop-up ("Smart Shapes", the clip-art categories of the shared
// content library, "Search Result") over a picture catalog in a scroll
// view, a search field searching the collection's full-text index or the
// web, and two buttons paging through web results. Clicking a cell
// replaces the selection's picture (or, for smart shapes, its shape)
// through the canvas commands; dragging drops it into the design.
//
// Pop-up, with count categories: 0 "Smart Shapes", 1 separator, 2 to
// count + 1 the category titles, a separator when count is at least 1, and
// last "Search Result". A category's file is read the first time it is
// shown and kept for the browser's life (a file that fails is tried again
// next time). The shown category's position is stored under
// "ClipArtCategoryIndex", the pane's view under "FTClipartViewItemId".

#include "catalog/CatalogItemDescriptor.h"
#include "catalog/ClipArtCategoryIndex.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class CCDPictCatalog;
class CCGoogleSearch;
class CCGoogleSearchItem;
class CCScrollViewWithText;
class CCSearchField;
class CCSwishIndexer;
class QComboBox;
class QPushButton;

class CCDPictBrowserView : public QWidget {
    Q_OBJECT
public:
    static const QString categoryIndexKey; // "ClipArtCategoryIndex"
    static const QString smartShapesIdentifier; // "smart shapes"
    static const QString clipartIdentifier; // "clipart"
    static constexpr int resultsPerPage = 20;
    // The view is never smaller than this.
    static constexpr int minimumWidth = 80;
    static constexpr int minimumHeight = 50;

    // Opens the collection's full-text index, makes the web search, fills
    // the pop-up and shows the stored item.
    explicit CCDPictBrowserView(QWidget* parent = nullptr);
    ~CCDPictBrowserView() override;

    // ---- What the side panel uses ----
    // Selects "Smart Shapes" for "smart shapes", else the stored category,
    // and shows it.
    void selectCategoryPopupWithIdentifier(const QString& identifier);
    // "smart shapes" while "Smart Shapes" is shown, else "clipart".
    QString identifierOfCategoryPopup() const;
    // The search field, for the document window's web-search sheet.
    CCSearchField* searchField() const;
    // What the window's web-search sheet does at its end: the text goes
    // into the search field, the field switches to its "Internet" mode and
    // the web search runs.
    void searchInternetWithText(const QString& text);

    // ---- Categories ----
    std::vector<ClipArtCategoryIndex::Category> getClipArtCategoriesList() const;
    // Rebuilds the pop-up, selects the stored item and shows it.
    void fillCategoryPopup();
    // Selects the stored category (or "Smart Shapes" without categories).
    void selectClipartCategory();
    // Shows the selected item of the pop-up (its action).
    void categoryPopup();
    // True once the category's file was read.
    bool isCategoryCached(const QString& catName) const { return _categoryIndex.contains(catName); }

    // ---- Searching ----
    // The field's "Collection" action: the full-text search of the text.
    void searchText(CCSearchField* sender);
    // The field's "Internet" action: the first page of a web search.
    void searchInternet(CCSearchField* sender);
    void searchInternetGoNext();
    void searchInternetGoPrev();
    // Next enabled with a search text, previous also only above page 0.
    void updateSearchButtons();
    void setIsVisibleInternetControls(bool visible);
    // The collection's descriptors for the first text (lower case).
    std::vector<CatalogItemDescriptor> pathsForKeywords(const QStringList& keywords) const;

    // ---- The web search's actions ----
    void prepareMatrixWithSender(CCGoogleSearch* search);
    void DynamicAddImage(CCGoogleSearch* search, CCGoogleSearchItem* item);
    void resetSearchField(CCGoogleSearch* search);
    // The field's stop button: stops the web search and empties the drawn
    // placeholders.
    void stopSearch();

    // ---- Parts, for the pane and tests ----
    QComboBox* categoryPopupButton() const { return _categoryPopup; }
    CCDPictCatalog* pictCatalog() const { return _pictCatalog; }
    CCScrollViewWithText* scrollView() const { return _scrollView; }
    QPushButton* nextButton() const { return _internetSearchNext; }
    QPushButton* previousButton() const { return _internetSearchPrev; }
    CCGoogleSearch* googleSearch() const { return _GoogleSearch.get(); }
    // The clip-art index, opened at the first call (the first search);
    // null when it cannot be opened (tried once).
    const CCSwishIndexer* swishIndex() const;
    int currentPage() const { return _currentPage; }
    const QString& searchString() const { return _searchString; }
    bool isInternetSearch() const { return _isInternetSearch; }
    // The boxes that hold controls of an embedding layout; either may be
    // absent (null). They are sized and centred at each layout.
    void setBoxes(QWidget* controlsBox, QWidget* popupsBox);
    // A box's size for the recorded view size: 0.9 × width within 120 to
    // 250, 0.9 × height within 50 to 200.
    static QSize boxSizeFor(QSize recorded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct CacheEntry {
        std::vector<CatalogItemDescriptor> values;
        int pos = 0;
        QString name;
    };
    void makeParts();
    void layoutParts();
    // The steps of categoryPopup.
    void resetSearchFieldForCategory();
    void showSmartShapes();
    void showSearchResult();
    void showCategory(int listIndex);
    int searchResultIndex() const;
    // The "Collection"/"Internet" item of the field's menu.
    void chooseFieldLocation(int index);
    // A page of the remembered web search (start page × 20 + 1).
    void searchInternetPage();
    void scrollCatalogToTop();
    void fieldAction(CCSearchField* sender, const QString& action);

    QComboBox* _categoryPopup = nullptr;
    CCDPictCatalog* _pictCatalog = nullptr;
    CCSearchField* _searchTextField = nullptr;
    CCScrollViewWithText* _scrollView = nullptr;
    QPushButton* _internetSearchNext = nullptr;
    QPushButton* _internetSearchPrev = nullptr;
    std::unique_ptr<CCGoogleSearch> _GoogleSearch;
    int m_width = 0;
    int m_height = 0;
    int _currentPage = 0;
    int _step = resultsPerPage;
    QHash<QString, CacheEntry> _categoryIndex;
    // The index's path when the browser was made; the index itself once
    // asked for.
    QString _swishIndexPath;
    mutable std::unique_ptr<CCSwishIndexer> _swishIndex;
    mutable bool _swishIndexTried = false;
    QPointer<QWidget> _controlsBox;
    QPointer<QWidget> _popupsBox;
    QString _searchString;
    bool _isInternetSearch = false;
    // The category list of the moment the pop-up was filled.
    std::vector<ClipArtCategoryIndex::Category> mCategories;
    bool mShowing = false;
};
