#pragma once

#include "catalog/ui/CCDMinSizeView.h"
#include "import/ui/CCDImportTabView.h"

#include <QVariant>

#include <memory>
#include <optional>

class CCDDragTextImageView;
class CCDPictCatalog;
class CCDSplitViewWithDivider;
class CCGoogleSearch;
class CCGoogleSearchItem;
class CCScrollViewWithText;
class QButtonGroup;
class QFrame;
class QLabel;
class QProgressBar;
class QStackedWidget;

// The Import pane's music tab: the records view above a grid of album
// covers, split by a 5-point divider whose pane heights are kept under
// "FTImportSplitPosition" ("music_top", "music_bottom"). The covers come
// from the import's own artwork or from a web image search for the
// records' artist (or, for a project of the disc-burning application, its
// playlist and track names); a switch of two buttons chooses (the web
// search is the one tagged 1) and is disabled while there are no records.
// A search whose first page has no results is tried once more with the
// second query; a second failure hides the progress and shows the empty
// text. Without an image-search service the covers show why no search
// runs.
class CCDImportMusicView : public CCDMinSizeView, public CCDImportTabView {
    Q_OBJECT
public:
    static const QString splitPositionKey; // "FTImportSplitPosition"
    static const QString topKey; // "music_top"
    static const QString bottomKey; // "music_bottom"
    static constexpr double dividerWidth = 5.0;
    // The switch's tags.
    static constexpr int artworkTag = 0;
    static constexpr int webSearchTag = 1;

    explicit CCDImportMusicView(QWidget* parent = nullptr);
    // Stores the split heights.
    ~CCDImportMusicView() override;

    void setDataText(const std::optional<AttributedString>& text, const QString& format, const QString& delimiter) override;
    CCDDragTextImageView* importObjectView() const override { return _importObjectView; }

    // The records (none or an empty list disables the switch).
    void setImportedData(const std::optional<QVariantList>& list);
    const std::optional<QVariantList>& importedData() const { return _dataArray; }
    // The artwork items of the last music import ({"name", "hint",
    // "image"}), none allowed.
    void setImportedImages(const std::optional<QVariantList>& images);
    const std::optional<QVariantList>& importedImages() const { return _imagesArray; }
    // 0 music library, 1 music files, 2 audio CD, 3 the burning
    // application's project.
    void setCurrentImportSource(int source) { _currentImportSource = source; }
    int currentImportSource() const { return _currentImportSource; }

    // The switch's action, also sent by the pane after every music import
    // (sender null): refills the covers.
    void searchInternetButton(QObject* sender);
    // Starts a web search with the query; nothing without one.
    void searchInternet();
    std::optional<QString> prepareSearchString() const;
    int numberSearchies() const { return _numberSearchies; }
    // Selects the switch's button (artworkTag or webSearchTag) without
    // sending its action.
    void selectSwitch(int tag);
    int selectedSwitchTag() const;
    bool isSwitchEnabled() const;

    // The web search's actions.
    void prepareMatrixWithSender(CCGoogleSearch* search);
    void DynamicAddImage(CCGoogleSearch* search, CCGoogleSearchItem* item);
    void stopSearch(QObject* sender);

    void showProgress(bool show);
    bool isProgressShown() const;

    void saveObjectViewHeight();
    void loadObjectViewHeight();

    CCDPictCatalog* pictCatalog() const { return _pictCatalog; }
    CCScrollViewWithText* scrollView() const { return _scrollView; }
    CCDSplitViewWithDivider* splitView() const { return _splitView; }
    CCGoogleSearch* googleSearch() const { return _googleSearch.get(); }
    QWidget* progressBox() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The covers' empty text: on, off, or the web search's message while
    // no service is set.
    void setEmptyTextShown(bool shown);

    CCDDragTextImageView* _importObjectView = nullptr;
    CCDSplitViewWithDivider* _splitView = nullptr;
    QStackedWidget* _serviceTabView = nullptr;
    QWidget* _pictureView = nullptr;
    CCScrollViewWithText* _scrollView = nullptr;
    CCDPictCatalog* _pictCatalog = nullptr;
    QButtonGroup* _searchInternetButton = nullptr;
    std::unique_ptr<CCGoogleSearch> _googleSearch;
    QFrame* _progressBox = nullptr;
    QProgressBar* _progressIndicator = nullptr;
    QLabel* _progressTextFiled = nullptr;
    std::optional<QVariantList> _dataArray;
    std::optional<QVariantList> _imagesArray;
    int _currentImportSource = 0;
    int _numberSearchies = 0;
    // The split heights are stored only once the tab was shown.
    bool mWasShown = false;
};
