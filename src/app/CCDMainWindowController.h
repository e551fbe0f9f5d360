// One document's window: the toolbar, the source panel at the left and the
// canvas with its rulers, zoom box, layer button and page strip at the
// right, inside a two-pane split view; the menus of the window, every item
// a command of the command chain; Save To… with the export formats; and
// the window's commands (source panel, panels, layers, web links).
#pragma once

#include "app/CanvasArea.h"
#include "platform/CommandResponder.h"
#include "widgets/CCDSplitView.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class CCDDesignElementFormat;
class CCDExportAccViewController;
class CCDDocView;
class CCDDocument;
class CCDPagesRadioMode;
class CCDPaperFormat;
class CCDSearchInternetPanelController;
class CCDImportDialogController;
class CCDTabButton;
class CCatalogTabView;
class CCDMediaMode;
class CCDToolbar;
class CCDZoomMode;
class CRadioMode;
class QMenu;
class QPushButton;
class QToolButton;

class CCDMainWindowController : public QMainWindow, public CommandResponder, public CCDSplitViewDelegate {
    Q_OBJECT
public:
    static constexpr int kZoomPopupTag = 32;
    static constexpr int kTabButtonTag = 87;
    static constexpr int kInternetTag = 113;
    static const QString kSplitterPositionKey; // "FTMainSplitterPosition"
    static const QString kRulersVisibleKey; // "FTRulersVisible"
    static const QString kFrameName; // "Document"
    // The sheets of the assistant that may hand over an import.
    enum class ImportSheet { Music, Photo, Files };

    explicit CCDMainWindowController(CCDDocument* document, QWidget* parent = nullptr);
    ~CCDMainWindowController() override;

    CCDDocument* document() const { return mDocument; }
    // The document is closing: the window lets go of it and waits to be
    // deleted.
    void detachDocument();
    CanvasArea& canvasArea() { return *mCanvas; }
    CCDSplitView* splitView() const { return mSplitView; }
    CCDSplitSubview* leftPane() const { return mLeftPane; }
    CCDSplitSubview* rightPane() const { return mRightPane; }
    CCatalogTabView* catalogTabView() const { return mSourcePanel; }
    CCDToolbar* toolbar() const { return mToolbar; }
    CCDMediaMode* mediaMatrix() const { return mMediaMatrix; }
    CRadioMode* toolPalette() const { return mToolPalette; }
    CCDZoomMode* zoomMatrix() const { return mZoomMatrix; }
    QPushButton* zoomPopup() const { return mZoomPopup; }
    CCDTabButton* tabButton() const { return mTabButton; }
    QWidget* pagesView() const { return mPagesView; }
    CCDPagesRadioMode* pagesMatrix() const { return mPagesMatrix; }
    // The pull-down that adds design elements, and the remove button.
    QToolButton* pagesPopup() const { return mPagesPopup; }
    QToolButton* pageRemove() const { return mPageRemove; }
    QWidget* internetView() const { return mInternet; }
    QMenu* rulerMenu() const { return mRulerMenu; }
    bool isSplitViewCollapsed() const;

    // ---- Source panel ----
    // Selects the tab and the sub-view, opens a collapsed panel, then
    // refreshes the selector.
    void selectSource(const QString& tab, const QString& subView = QString());
    void updateMediaMatrix();
    void collapseClipartPanel();
    void setClipartPanelWidth(int width);

    // ---- Palette, zoom, pages ----
    void updateCatalogMatrix();
    void setBindMode();
    void zoomChanged();
    // The zoom pop-up's title for a percentage.
    static QString zoomTitle(double percent);
    // Places and sizes the canvas and redraws it.
    void updateDocView();

    // ---- Layers, web links, imports ----
    void editBackground();
    // The layer tab shows the background (true) or the foreground.
    void setForeground(bool editBackground);
    void showInternet();
    void hideInternet();
    // The web image search's sheet over the window (made once); its end
    // with code 1 or more shows the clip-art pane (by way of the design
    // pane, opening a collapsed panel) and has its browser search the
    // sheet's text on the web.
    void searchInternet();
    void searchSheetDidEnd(int returnCode, CCDSearchInternetPanelController* sheet);
    CCDSearchInternetPanelController* searchInternetController() const { return mSearchInternetController; }
    void initImportSources(ImportSheet sheet);
    // A sheet that finished inside the new-document assistant (music
    // library, photo library or Finder folder): the import tab of its kind
    // with its first source takes it over as if it had ended with Import;
    // any other sheet is ignored.
    void initImportSources(CCDImportDialogController* sheet);

    // ---- Refresh from the Preferences ----
    // Rulers take the measurement units (other units leave them), the
    // canvas refreshes from its selection.
    void validateDocumentsView();

    // Exports a copy as PDF, TIFF or JPEG through the export panel.
    bool saveDocumentTo();

    // ---- Design-element pages (CCDMainWindowControllerPages.cpp) ----
    // The grouped menu of design-element kinds (tags the kinds, -3
    // duplicate unless the command is "changePage:", -2 from a layout),
    // appended to the menu; its items send the command to the target, or
    // along the command chain without one.
    static void fillPopupWithElementTypes(QMenu* menu, CommandResponder* target, const QString& command);
    // The add pull-down anew: its face and the kinds, sending "addPage:"
    // to this window (at set-up and when the custom elements change).
    void updateCustomDesignList();
    // The sender's "tag": a kind adds an element of it, -2 one from a
    // chosen layout label, -3 a copy of the current one, -4 a disc.
    void addPage(QObject* sender);
    // The sender's "tag": a kind reshapes the current element to it (a disc
    // already a disc stays), -2 to a chosen layout label (or adds it when
    // the paper panel ends with Add).
    void changePage(QObject* sender);
    // The radius (mm) up to which the disc in the Labelflash drive is
    // recorded, or -1 after the user was told why a DiscT@2 label cannot
    // be made.
    double detectDiscT2Size();
    // An untitled alert with the message and one "OK".
    void showLabelFlashDeviceAlert(const QString& message);
    // The paper panel on its Custom tab; its Add adds an element of the
    // chosen label.
    void customPaperDialog(QObject* sender);
    // The galleries: the selected picture as a new generator, the design as
    // a new background, a new generator picture into the selection.
    void generatorsBrowserViewGenerateAddButton(QObject* sender);
    void backgroundsBrowserViewGenerateAddButton(QObject* sender);
    void generatorsBrowserViewGenerateButton(QObject* sender);
    // The name of a new gallery item in the folder: the prefix and the
    // three-digit number after the largest one the folder's names carry
    // behind the prefix ("gen011" after "gen010.tif"), "001" for none.
    static QString newGalleryItemName(const QString& folder, const QString& prefix);

    // ---- Commands ----
    bool takesCommand(const QString& id) const override;
    void performCommand(const QString& id, QObject* sender) override;
    void validateCommand(const QString& id, CommandState& state) const override;

    // ---- Split view ----
    void splitViewWasResized(CCDSplitView* view, double oldDimension, double newDimension) override;
    void splitViewChangedFrameOfSubview(CCDSplitView* view, CCDSplitSubview* pane) override;
    std::optional<double> splitViewWillAnimateSubview(
        CCDSplitView* view, CCDSplitSubview* pane, double dimension) override;
    int splitViewDividerForPoint(CCDSplitView* view, QPointF point, CCDSplitSubview* pane) override;
    bool splitViewShouldResizeWindow(
        CCDSplitView* view, int divider, CCDSplitSubview* leading, CCDSplitSubview* trailing, bool willGrow) override;
    bool splitViewShouldHandleEvent(
        CCDSplitView* view, int clickCount, int divider, CCDSplitSubview* leading, CCDSplitSubview* trailing) override;
    void splitViewDidCollapse(CCDSplitView* view, CCDSplitSubview* pane) override;
    void splitViewDidExpand(CCDSplitView* view, CCDSplitSubview* pane) override;

    // The title and unsaved mark from the document.
    void refreshTitle();

    // Asked when the user closes the window: false keeps it open. Without
    // one the window just closes.
    std::function<bool(CCDMainWindowController*)> closeDecider;
    // Reverts the document to its saved version. Reverting replaces the
    // document's project under the canvas, so the window is made afresh;
    // without a reverter the window gives up its canvas first.
    std::function<void(CCDMainWindowController*)> reverter;

signals:
    // The window became the active one.
    void activated(CCDMainWindowController* window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Moves the new window off another document window at the same place.
    void cascadeOverOtherWindows();
    // The side panel's lookups: a window's canvas, the import pane.
    static void registerSidePanelHooks();
    QWidget* makeCanvasSide();
    QWidget* makeZoomView();
    void makeMenus();
    void storeSplitterPosition();
    using Handler = void (CCDMainWindowController::*)(QObject*);
    static const QHash<QString, Handler>& commandTable();
    // The source-panel item is on for the shown tab and sub-view with the
    // panel open.
    bool sourceItemIsOn(const QString& id, QObject* sender) const;

    // Command handlers.
    void performSourceCommand(QObject* sender);
    void performWindowCommand(QObject* sender);

    // Design-element pages.
    QWidget* makePagesView();
    CCDDocView* docView() const;
    // The layout and label the user picks in the paper panel (in Add or
    // Replace mode), the panel's end code and the element format made
    // for the label; none when the panel ended without both.
    struct LayoutChoice {
        int code = 0;
        std::shared_ptr<CCDDesignElementFormat> format;
        std::shared_ptr<CCDPaperFormat> paper;
    };
    std::optional<LayoutChoice> chooseLayout(bool addElements);
    // The paper panel follows the first layout holding a label of the kind.
    void preparePaperPanel(int documentType);
    // A free-area radius above 0 becomes the current element's hole.
    void applyFreeArea(double radius);
    // A format for the kind, named by the menu item's title.
    static std::shared_ptr<CCDDesignElementFormat> formatForKind(int kind, const QString& title);
    void insertElementOfKind(int kind, const QString& title, double freeArea);

    CCDDocument* mDocument;
    std::unique_ptr<CanvasArea> mCanvas;
    // The export accessory of Save To…, made at the first export.
    std::unique_ptr<CCDExportAccViewController> mExportAccView;
    CCDSplitView* mSplitView = nullptr;
    CCDSplitSubview* mLeftPane = nullptr;
    CCDSplitSubview* mRightPane = nullptr;
    CCatalogTabView* mSourcePanel = nullptr;
    CCDToolbar* mToolbar = nullptr;
    CCDMediaMode* mMediaMatrix = nullptr;
    CRadioMode* mToolPalette = nullptr;
    CCDZoomMode* mZoomMatrix = nullptr;
    QWidget* mZoomView = nullptr;
    QPushButton* mZoomPopup = nullptr;
    CCDTabButton* mTabButton = nullptr;
    QWidget* mSplitHandler = nullptr;
    QWidget* mPagesView = nullptr;
    QToolButton* mPagesPopup = nullptr;
    QToolButton* mPageAdd = nullptr;
    QToolButton* mPageRemove = nullptr;
    CCDPagesRadioMode* mPagesMatrix = nullptr;
    quint64 mCustomListObserver = 0;
    QPointer<QWidget> mInternet;
    CCDSearchInternetPanelController* mSearchInternetController = nullptr;
    QMenu* mRulerMenu = nullptr;
    QTimer mRefresh;
    // The command being performed (for the handlers that share one).
    QString mCommand;
    bool mFitted = false;
};
