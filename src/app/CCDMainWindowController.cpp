// The document window.
#include "app/CCDMainWindowController.h"

#include "app/CalibrationCommand.h"
#include "app/CCDExportAccViewController.h"
#include "app/CCDToolbar.h"
#include "app/CommandMenus.h"
#include "app/PanelWindows.h"
#include "app/ToolbarCustomizeDialog.h"
#include "widgets/WindowFrame.h"
#include "canvas/CCDPropertiesController.h"
#include "canvas/CCDPropertiesSubView.h"
#include "canvas/CRadioMode.h"
#include "catalog/ui/CCDSearchInternetPanelController.h"
#include "catalog/ui/CCatalogTabView.h"
#include "catalog/ui/CCDMediaMode.h"
#include "catalog/ui/CCDPictBrowserView.h"
#include "catalog/ui/CatalogPaneFollower.h"
#include "import/ui/CCDCatalogMediaController.h"
#include "import/ui/CCDCatalogMediaView.h"
#include "import/ui/CCDImportDialogController.h"
#include "canvas/CCDDocView.h"
#include "document/CCDDocument.h"
#include "document/CCDExportOptions.h"
#include "document/CCDMainController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/Prompter.h"
#include "widgets/CCDContentView.h"
#include "widgets/CCDPagesRadioMode.h"
#include "widgets/CCDTabButton.h"
#include "widgets/CCDVerticalSplitHandler.h"
#include "widgets/CCDZoomMode.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// Builds the main window of one document and carries out the commands that arrive for it. The
// constructor sets up a split view, with the source panel on the left and the canvas over its page
// strip on the right, then the toolbar, the rulers and the functions by which the canvas calls
// back. Commands come as identifiers: commandTable() gives the handler, performCommand() keeps the
// identifier in mCommand for handlers that serve several, and validateCommand() sets titles, check
// marks and enabled states. mDocument becomes null in detachDocument(), after which no command is
// taken. A timer keeps title, zoom and toolbar current by polling.
const QString CCDMainWindowController::kSplitterPositionKey = QStringLiteral("FTMainSplitterPosition");
const QString CCDMainWindowController::kRulersVisibleKey = QStringLiteral("FTRulersVisible");
const QString CCDMainWindowController::kFrameName = QStringLiteral("Document");

namespace {

// Most callers pass the English title itself as the key, but "INSERT_MENU" and "EDIT_BACKGROUND"
// are bare keys, so a key is not always fit to be shown as it stands.
QString text(const char* key)
{
    return Localization::text(key);
}

// These three serve as the source panel's tab identifiers and as the values selectSource()
// compares with, so they have to match the identifiers the panel gives its tabs.
const QString kImport = QStringLiteral("import");
const QString kDesign = QStringLiteral("design");
const QString kClipart = QStringLiteral("clipart");
// The zoom box right of the horizontal scroll bar.
constexpr int kZoomViewWidth = 60;
constexpr int kRightPaneMinimum = 300;
// Five ticks a second: a change that reaches the title, zoom box or toolbar only through the timer
// shows up to about 200 ms late.
constexpr int kRefreshInterval = 200; // ms
// An animation of 150 points takes 0.2 seconds, five times as long while
// Shift is held.
constexpr double kAnimationSecondsPer150 = 0.2;
constexpr double kSlowAnimation = 5.0;

// A source-panel command: its tab and sub-view.
struct SourceCommand {
    QString tab;
    // Empty means the tab alone: selectSource() then leaves the tab's sub-view as it is, and
    // sourceItemIsOn() counts the command as on whichever sub-view shows.
    QString subView;
};

// The one table behind the source commands: commandTable() takes its keys, performSourceCommand()
// its targets and validateCommand() its check marks. A new row is thereby dispatched and
// validated; its menu entry is added separately in makeMenus().
const QHash<QString, SourceCommand>& sourceCommands()
{
    // Filled at the first call. Keys are case-sensitive, and two differ in one letter:
    // "clipartCollection:" opens the tab only, "clipArtCollection:" also picks the "clipart"
    // sub-view.
    static const QHash<QString, SourceCommand> table {
        { QStringLiteral("importCollection:"), { kImport, {} } },
        { QStringLiteral("designCollection:"), { kDesign, {} } },
        { QStringLiteral("clipartCollection:"), { kClipart, {} } },
        { QStringLiteral("clipArtCollection:"), { kClipart, QStringLiteral("clipart") } },
        { QStringLiteral("smartShapesCollection:"), { kClipart, QStringLiteral("smart shapes") } },
        { QStringLiteral("generatorsCollection:"), { kDesign, QStringLiteral("generators") } },
        { QStringLiteral("collagesCollection:"), { kDesign, QStringLiteral("collages") } },
        { QStringLiteral("backgroundsCollection:"), { kDesign, QStringLiteral("backgrounds") } },
        { QStringLiteral("musicButton:"), { kImport, QStringLiteral("music") } },
        { QStringLiteral("photoButton:"), { kImport, QStringLiteral("photo") } },
        { QStringLiteral("filesButton:"), { kImport, QStringLiteral("data") } },
    };
    return table;
}

// The zoom pop-up's entries: fit modes by tag, then percentages; the
// seventh is the first one shown.
struct ZoomEntry {
    const char* title;
    int tag;
};
const ZoomEntry kZoomEntries[] = { { "Fit Width", 1 }, { "Fit Height", 2 }, { "Fit Page", 3 }, { "25%", 0 },
    { "50%", 0 }, { "75%", 0 }, { "100%", 0 }, { "150%", 0 }, { "200%", 0 }, { "400%", 0 } };
// Counted from 0, so 6 is "100%". A row added above that entry needs this number raised with it.
constexpr int kInitialZoomEntry = 6;

QImage dividerImage()
{
    // QImage leaves new pixels uninitialised, so the fill is needed. The single pixel also
    // accounts for the 1 that the constructor subtracts for the divider when it sizes the canvas
    // side.
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(QColor(170, 170, 170));
    return image;
}

} // namespace

CCDMainWindowController::CCDMainWindowController(CCDDocument* document, QWidget* parent)
    : QMainWindow(parent)
    , mDocument(document)
    , mCanvas(std::make_unique<CanvasArea>())
{
    setObjectName(kFrameName);
    resize(854, 636);
    // Done before the source panel is made, so that the import pane's factory is in place whenever
    // the panel asks for it.
    registerSidePanelHooks();
    mMediaMatrix = new CCDMediaMode(this);
    mToolPalette = new CRadioMode(this);
    mZoomMatrix = new CCDZoomMode(this);

    // Made without parents: setCentralWidget() hands the content to the window, and the layout
    // puts the split view under the content, so Qt deletes them with the window.
    auto* content = new CCDContentView;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    mSplitView = new CCDSplitView;
    mSplitView->setObjectName(QStringLiteral("splitView"));
    mSplitView->setDivider(dividerImage());
    mSplitView->setDelegate(this);
    column->addWidget(mSplitView);
    setCentralWidget(content);
    // The menus need no font: made before the first widget that measures
    // text, they fill the time the font set-up may still take.
    makeMenus();

    // The side panel opens as wide as three whole columns of its catalogs
    // need, and never narrows below two.
    const int leftPaneWidth = CCatalogTabView::widthShowingColumns(CCatalogTabView::firstColumns);
    mSourcePanel = new CCatalogTabView;
    mSourcePanel->resize(leftPaneWidth, 400);
    // updateMediaMatrix() uses mLeftPane and the page controls, which do not exist yet at this
    // point. Nothing may select a tab before both panes stand; the first selection follows further
    // down.
    connect(mSourcePanel, &CCatalogTabView::tabSelected, this, [this] { updateMediaMatrix(); });
    mLeftPane = mSplitView->addSubview(mSourcePanel);
    mLeftPane->setIdentifier(QStringLiteral("viewLeftSplit"));
    mLeftPane->setCanCollapse(true);
    mLeftPane->setMinDimension(CCatalogTabView::widthShowingColumns(CCatalogTabView::leastColumns), 0);
    QWidget* canvasSide = makeCanvasSide();
    // The canvas gets what the window's 854 points leave beside the panel and the divider: with a
    // panel of 300 that is 854 - 300 - 1 = 553. The 854 has to stay the same as in resize() above.
    canvasSide->resize(854 - leftPaneWidth - 1, 400);
    mRightPane = mSplitView->addSubview(canvasSide);
    mRightPane->setIdentifier(QStringLiteral("viewRightSplit"));
    mRightPane->setMinDimension(kRightPaneMinimum, 0);
    // Has to come after makeCanvasSide(), which builds the page strip through makePagesView().
    content->setStatusBarView(mPagesView);

    mToolbar = new CCDToolbar(this);
    addToolBar(Qt::TopToolBarArea, mToolbar);
    mToolbar->setItemIdentifiers(mToolbar->storedItemIdentifiers());

    // Rulers.
    mCanvas->setRulerUnits(CAEnvironment::sharedEnvironment().measurementUnits());
    mRulerMenu = new QMenu(this);
    // The position in this array is the tag sent with "changeRulerFromMenu:", so "Center Tab" goes
    // out as 2. Reordering the titles would change what each entry sends.
    const char* tabs[] = { "Left Tab", "Right Tab", "Center Tab", "Decimal Tab" };
    for (int tag = 0; tag < 4; ++tag)
        CommandMenus::addTaggedCommand(mRulerMenu, QStringLiteral("changeRulerFromMenu:"), text(tabs[tag]), tag)
            ->setCheckable(true);
    CommandMenus::validateOnShow(mRulerMenu);
    mCanvas->setRulerMenu(mRulerMenu);
    // Rulers show unless a stored value says otherwise: with nothing stored the first test is
    // already true, and only a stored false makes both tests fail.
    mCanvas->setRulersVisible(
        !UserDefaults::hasStoredValue(kRulersVisibleKey) || UserDefaults::boolForKey(kRulersVisibleKey));

    CAEnvironment::sharedEnvironment().setFirstLaunch(true);
    mSourcePanel->selectTabViewWithIdentifier(CAEnvironment::catalogDesignItemId());
    mToolPalette->selectCellForTool(0);

    // The web-link panel, shown over the canvas by showInternet:.
    mInternet = new QLabel(text("Web Link"));
    // showInternet() finds a strip already on display by this tag. The label is created without a
    // parent, so the destructor has to delete it.
    mInternet->setProperty("tag", kInternetTag);
    mInternet->setObjectName(QStringLiteral("internetView"));

    mCanvas->setDocument(document);
    // This callback and the hooks below capture the window. They may do so because the canvas area
    // belongs to the window and goes with it.
    mCanvas->setZoomChanged([this] { zoomChanged(); });
    // The canvas's ways back to its window: the palette and source buttons after a tool change,
    // the bound look of a tool, the web-link strip, and the layer shown by the tab button.
    CanvasArea::WindowHooks hooks;
    hooks.updateCatalogMatrix = [this] { updateCatalogMatrix(); };
    hooks.setBindMode = [this] { setBindMode(); };
    hooks.hideInternet = [this] { hideInternet(); };
    hooks.setForeground = [this](bool editBackground) { setForeground(editBackground); };
    mCanvas->setWindowHooks(hooks);
    mTabButton->setEditBackground(mCanvas->editBackgroundMode());

    // The page strip follows the document's pages; the add pull-down the
    // list of custom elements.
    mPagesMatrix->setDocument(document, QVariant::fromValue(document));
    mPagesMatrix->pageCountChanged();
    // Notifications are matched by name, so the spelling must stay exactly as the sender has it.
    // The returned handle is kept because the destructor needs it to end the observation.
    mCustomListObserver = NotificationCenter::defaultCenter().observe(
        QStringLiteral("Custom Desing List Changed"), {}, [this](const Notification&) { updateCustomDesignList(); });
    // Run once by hand, since the observer hears only of changes that come after its registration.
    updateCustomDesignList();

    // Restores and keeps the frame under one name shared by the document windows. The cascade must
    // follow, because it starts from the position set here.
    WindowFrame::keep(this, kFrameName);
    cascadeOverOtherWindows();
    updateCatalogMatrix();
    refreshTitle();
    mRefresh.setInterval(kRefreshInterval);
    // The window is the connection's context object, so the lambda is cut off when the window
    // goes. refreshTitle() copes with a missing document by itself, but the other calls need the
    // canvas and toolbar, which is why detachDocument() stops the timer.
    connect(&mRefresh, &QTimer::timeout, this, [this] {
        refreshTitle();
        zoomChanged();
        mToolbar->validateVisibleItems();
        mTabButton->setEditBackground(mCanvas->editBackgroundMode());
    });
    mRefresh.start();
}

CCDMainWindowController::~CCDMainWindowController()
{
    mRefresh.stop();
    // The observer's lambda holds this window's address; left registered, the next change of the
    // custom list would call into a destroyed object.
    NotificationCenter::defaultCenter().remove(mCustomListObserver);
    mPagesMatrix->setDocument(nullptr, {});
    CommandRouter& router = CommandRouter::shared();
    // The slot is cleared only while it still names this window. Another document window may have
    // taken it since, and an unconditional reset would cut that one off from its commands.
    if (router.responder(CommandRouter::Slot::Window) == this)
        router.setResponder(CommandRouter::Slot::Window, nullptr);
    if (router.responder(CommandRouter::Slot::Canvas) == mCanvas->responder())
        router.setResponder(CommandRouter::Slot::Canvas, nullptr);
    // At this point the strip may lie in the canvas's scroll view or have no parent at all. A
    // deleted child widget takes itself off its parent, so deleting it here, before the window's
    // own children go, frees it once in both cases.
    delete mInternet;
    UserDefaults::synchronize();
}

QWidget* CCDMainWindowController::makeCanvasSide()
{
    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch of 1 gives the scroll view all spare height, while the page strip below keeps
    // its own.
    column->addWidget(mCanvas->scrollView(), 1);

    column->addWidget(makePagesView());

    mCanvas->setZoomControl(makeZoomView());
    mTabButton = new CCDTabButton;
    auto* grip = new CCDVerticalSplitHandler;
    // Kept for splitViewDividerForPoint(), which lets a press on this grip count as a press on the
    // divider although the grip lies inside the right pane.
    mSplitHandler = grip;
    mCanvas->setLeftControls(mTabButton, grip);
    return side;
}

QWidget* CCDMainWindowController::makeZoomView()
{
    mZoomView = new QWidget;
    mZoomView->setObjectName(QStringLiteral("zoomView"));
    mZoomView->setFixedWidth(kZoomViewWidth);
    auto* row = new QHBoxLayout(mZoomView);
    row->setContentsMargins(0, 0, 0, 0);
    mZoomPopup = new QPushButton;
    mZoomPopup->setObjectName(QStringLiteral("zoomPopup"));
    mZoomPopup->setProperty("tag", kZoomPopupTag);
    mZoomPopup->setFlat(true);
    mZoomPopup->setFixedHeight(15);
    // Starts from the button's own font, so only the size changes: 12 points become 10.2, which
    // suits the fixed height of 15.
    QFont small = mZoomPopup->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    mZoomPopup->setFont(small);
    auto* menu = new QMenu(mZoomPopup);
    for (const ZoomEntry& entry : kZoomEntries) {
        QAction* item = CommandMenus::addTaggedCommand(menu, QStringLiteral("setZoom:"), text(entry.title), entry.tag);
        // Sends the shown text along with the command. The percentages all share tag 0, so "150%"
        // and "200%" can be told apart by this text but not by their tags.
        item->setProperty("currentText", item->text());
        // Tag 3 is the last of the fit modes, so the separator falls between "Fit Page" and "25%".
        if (entry.tag == 3)
            menu->addSeparator();
    }
    mZoomPopup->setMenu(menu);
    // Only a starting text; zoomChanged() replaces it with the canvas's real percentage, which
    // need not be one of the menu's entries.
    mZoomPopup->setText(text(kZoomEntries[kInitialZoomEntry].title));
    row->addWidget(mZoomPopup);
    return mZoomView;
}

void CCDMainWindowController::makeMenus()
{
    using namespace CommandMenus;
    // Entries carry a command identifier instead of being connected to a method of this window.
    // Those listed in commandTable() are answered here; others, such as "cut:" or "zoomIn:", are
    // not in that table and need another responder.
    QMenuBar* bar = menuBar();
    // The object name gives each menu a handle that does not change with the translated title, and
    // validateOnShow() has its entries validated as the menu opens.
    auto menu = [&](const char* title, const char* name) {
        QMenu* m = bar->addMenu(text(title));
        m->setObjectName(QString::fromLatin1(name));
        validateOnShow(m);
        return m;
    };
    auto submenu = [&](QMenu* parent, const char* title, const char* name) {
        QMenu* m = parent->addMenu(text(title));
        m->setObjectName(QString::fromLatin1(name));
        validateOnShow(m);
        return m;
    };

    QMenu* file = menu("&File", "fileMenu");
    addCommand(file, "newDocument:", text("New"), QKeySequence::New);
    addCommand(file, "openDocument:", text("Open…"), QKeySequence::Open);
    QMenu* recent = submenu(file, "Open Recent", "openRecentMenu");
    // Refilled when the File menu opens, not when the submenu does. An empty submenu is disabled
    // below and could not be opened to refill itself; this way it recovers as soon as a recent
    // document exists.
    connect(file, &QMenu::aboutToShow, recent, [recent] {
        const auto old = recent->actions();
        for (QAction* item : old) {
            recent->removeAction(item);
            // removeAction() only takes the entry off the menu. deleteLater() frees it once
            // control is back in the event loop, so an action still in use by the current event is
            // not pulled away.
            item->deleteLater();
        }
        const QStringList paths = CCDMainController::sharedController().recentDocuments();
        // Names are counted in a pass of their own because the first of two equal names needs its
        // folder as well. With /a/Card and /b/Card the count is 2 and both titles show the folder;
        // a single /a/Flyer stays "Flyer".
        QHash<QString, int> sameName;
        for (const QString& path : paths)
            ++sameName[QFileInfo(path).fileName()];
        for (const QString& path : paths) {
            // Documents of the same name are told apart by their folders.
            const QFileInfo info(path);
            const QString title = sameName.value(info.fileName()) > 1
                ? tr("%1 — %2").arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()))
                : info.fileName();
            // The title is for display only. The full path travels in the "path" value, so the
            // choice stays unambiguous however the title is worded.
            CommandMenus::addTaggedCommand(
                recent, QStringLiteral("openRecentDocument:"), title, 0, { { QStringLiteral("path"), path } })
                ->setToolTip(path);
        }
        recent->setEnabled(!recent->isEmpty());
    });
    file->addSeparator();
    addCommand(file, "performClose:", text("Close"), QKeySequence::Close);
    addCommand(file, "saveDocument:", text("Save"), QKeySequence::Save);
    addCommand(file, "saveDocumentAs:", text("Save As…"), QKeySequence::SaveAs);
    addCommand(file, "saveDocumentTo:", text("Save To…"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    addCommand(file, "saveDocumentAsTemplate:", text("Save As Template…"));
    addCommand(file, "saveDocumentAsCollage:", text("Save As Collage…"));
    addCommand(file, "revertDocumentToSaved:", text("Revert to Saved"));
    file->addSeparator();
    addCommand(file, "printDocument:", text("Print…"), QKeySequence::Print);
    // Printer calibration.
    addCommand(file, CalibrationCommand::commandId, text("Calibrate Printer…"));
    file->addSeparator();
    addCommand(file, "terminate:", text("Quit"), QKeySequence::Quit);

    QMenu* edit = menu("&Edit", "editMenu");
    addCommand(edit, "undo:", text("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Written out instead of using QKeySequence::Redo, whose first binding on Windows is Ctrl+Y;
    // undo and redo thus stay a matching pair on every platform.
    addCommand(edit, "redo:", text("Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    edit->addSeparator();
    addCommand(edit, "cut:", text("Cut"), QKeySequence::Cut);
    addCommand(edit, "copy:", text("Copy"), QKeySequence::Copy);
    addCommand(edit, "paste:", text("Paste"), QKeySequence::Paste);
    addCommand(edit, "duplicate:", text("Duplicate"), QKeySequence(Qt::CTRL | Qt::Key_D));
    addCommand(edit, "delete:", text("Delete"), QKeySequence::Delete);
    addCommand(edit, "selectAll:", text("Select All"), QKeySequence::SelectAll);
    edit->addSeparator();
    addCommand(edit, "searchInternet:", text("Search Internet…"));
    edit->addSeparator();
    addCommand(edit, "showMainPropertiesWindow:", text("Preferences…"), QKeySequence(Qt::CTRL | Qt::Key_Comma));

    // Content into the design: the Insert menu.
    QMenu* insert = menu("INSERT_MENU", "insertMenu");
    addCommand(insert, "createTextExt:", text("Text Frame"));
    addCommand(insert, "createCircleText:", text("Circle Text"));
    addCommand(insert, "createMergeText:", text("Merge Text"));
    addCommand(insert, "insertSmartField:", text("Smart Field…"));
    insert->addSeparator();
    addCommand(insert, "insertImage:", text("Picture…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    addCommand(insert, "vexmor:", text("Vexmor"));

    QMenu* view = menu("&View", "viewMenu");
    addCommand(view, "zoomIn:", text("Zoom In"), QKeySequence::ZoomIn);
    addCommand(view, "zoomOut:", text("Zoom Out"), QKeySequence::ZoomOut);
    addCommand(view, "setZoom100:", text("Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_0));
    addCommand(view, "zoomFit:", text("Zoom to Fit"));
    view->addSeparator();
    addCommand(view, "showRuler:", text("Show Rulers"), QKeySequence(Qt::CTRL | Qt::Key_R));
    addCommand(view, "showMargins:", text("Show Margins"));
    addCommand(view, "setDrawObjectBorders:", text("Show Object Borders"));
    view->addSeparator();
    // A starting title: validateCommand() swaps it for "EDIT_FOREGROUND" while the background is
    // being edited.
    addCommand(view, "editBackground:", text("EDIT_BACKGROUND"), QKeySequence(Qt::CTRL | Qt::Key_B));
    view->addSeparator();
    addCommand(view, "runToolbarCustomizationPalette:", text("Customize Toolbar…"));

    QMenu* arrange = menu("&Arrange", "arrangeMenu");
    addCommand(
        arrange, "orderFront:", text("Bring to Front"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketRight));
    addCommand(arrange, "stepFront:", text("Bring Forward"), QKeySequence(Qt::CTRL | Qt::Key_BracketRight));
    addCommand(arrange, "stepBack:", text("Send Backward"), QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
    addCommand(arrange, "orderBack:", text("Send to Back"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketLeft));
    arrange->addSeparator();
    addCommand(arrange, "groupSelectedComponents:", text("Group"), QKeySequence(Qt::CTRL | Qt::Key_G));
    // The identifier is matched as a string, so its spelling must stay the same as the receiver's,
    // letter for letter.
    addCommand(arrange, "ungroupSelecedGroups:", text("Ungroup"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    arrange->addSeparator();
    QMenu* align = submenu(arrange, "Align", "alignMenu");
    addCommand(align, "alignComponentsLeft:", text("Left Edges"));
    addCommand(align, "alignComponentsCenterHorizontally:", text("Horizontal Centers"));
    addCommand(align, "alignComponentsRight:", text("Right Edges"));
    addCommand(align, "alignComponentsTop:", text("Top Edges"));
    addCommand(align, "alignComponentsCenterVertically:", text("Vertical Centers"));
    addCommand(align, "alignComponentsBottom:", text("Bottom Edges"));
    QMenu* distribute = submenu(arrange, "Distribute", "distributeMenu");
    addCommand(distribute, "distributeComponentsSpacingHorizontally:", text("Horizontal Spacing"));
    addCommand(distribute, "distributeComponentsSpacingVertically:", text("Vertical Spacing"));
    addCommand(distribute, "distributeComponentsCenterHorizontally:", text("Horizontal Centers"));
    addCommand(distribute, "distributeComponentsCenterVertically:", text("Vertical Centers"));
    arrange->addSeparator();
    addCommand(arrange, "rotateLeftBy90Action:", text("Rotate Left"));
    addCommand(arrange, "rotateRightBy90Action:", text("Rotate Right"));
    addCommand(arrange, "toggleFlipXAction:", text("Flip Horizontally"));
    addCommand(arrange, "toggleFlipYAction:", text("Flip Vertically"));
    arrange->addSeparator();
    QMenu* shapes = submenu(arrange, "Shapes", "shapesMenu");
    shapes->setProperty("tag", 250);
    for (const CCDMainController::MenuItem& item : CCDMainController::shapesMenuItems())
        addTaggedCommand(shapes, item.action, item.title, item.tag, item.representedObject);
    // The shape list is read once, here. If it is empty, the submenu is greyed out instead of
    // opening onto nothing.
    shapes->setEnabled(!shapes->isEmpty());

    QMenu* elements = menu("&Design Elements", "designElementsMenu");
    elements->setProperty("tag", 350);
    struct Submenu {
        const char* title;
        const char* name;
        int tag;
        const char* action;
    };
    // Both submenus are filled by the same function from the action's name; the action decides
    // whether choosing an entry adds a design element or changes the present one.
    for (const Submenu& s : { Submenu { "Add Design Element", "addPageMenu", 351, "addPage:" },
             Submenu { "Change Design Element", "changePageMenu", 352, "changePage:" } }) {
        QMenu* sub = submenu(elements, s.title, s.name);
        sub->setProperty("tag", s.tag);
        for (const CCDMainController::MenuItem& item :
            CCDMainController::designElementsMenuItems(QString::fromLatin1(s.action))) {
            if (item.separator)
                sub->addSeparator();
            else
                addTaggedCommand(sub, item.action, item.title, item.tag);
        }
    }
    elements->addSeparator();
    // Uses the same "addPage:" as the submenu above; only the tag -3 sets this entry apart from
    // one that adds a listed element.
    addTaggedCommand(elements, QStringLiteral("addPage:"), text("Duplicate Design Element"), -3);
    addCommand(elements, "deleteDesignElement:", text("Remove Design Element"));
    elements->addSeparator();
    addCommand(elements, "customPaperDialog:", text("Custom Paper Layout…"));

    QMenu* window = menu("&Window", "windowMenu");
    // This title and those of the colour, font and source panels below hold only until validation,
    // when validateCommand() picks "Show" or "Hide" by the panel's present state.
    addCommand(window, "showProperties:", text("Show Inspector"), QKeySequence(Qt::CTRL | Qt::Key_I));
    // The inspector's panes, by tag; the shown one is checked.
    QMenu* inspectorPanes = submenu(window, "Inspector", "inspectorMenu");
    // The loop index is the pane's tag: performWindowCommand() passes it to propertiesTabChange(),
    // and validateCommand() compares it with the active pane's tag to place the check mark.
    for (int tag = 0; tag < CCDPropertiesController::kPaneCount; ++tag)
        addTaggedCommand(inspectorPanes, "inspectorTabChange:", CCDPropertiesController::paneName(tag), tag)
            ->setCheckable(true);
    addCommand(window, "orderFrontColorPanel:", text("Show Colors"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    addCommand(window, "orderFrontFontPanel:", text("Show Fonts"), QKeySequence(Qt::CTRL | Qt::Key_T));
    window->addSeparator();
    addCommand(window, "collapseClipartPanel:", text("Hide Panel"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    QMenu* sources = submenu(window, "Source Panel", "sourcePanelMenu");
    // A pair of nulls makes a separator. The identifiers are all keys of sourceCommands(), from
    // which they get both their handler and their check mark; one missing there would never be
    // checked.
    const std::pair<const char*, const char*> sourceItems[]
        = { { "importCollection:", "Import" }, { "designCollection:", "Gallery" }, { "clipartCollection:", "Clipart" },
              { nullptr, nullptr }, { "musicButton:", "Music" }, { "photoButton:", "Photos" },
              { "filesButton:", "Files" }, { nullptr, nullptr }, { "generatorsCollection:", "Generators" },
              { "collagesCollection:", "Collages" }, { "backgroundsCollection:", "Backgrounds" }, { nullptr, nullptr },
              { "clipArtCollection:", "Clip Art" }, { "smartShapesCollection:", "Smart Shapes" } };
    for (const auto& [id, title] : sourceItems) {
        if (!id) {
            sources->addSeparator();
            continue;
        }
        addCommand(sources, id, text(title))->setCheckable(true);
    }

    QMenu* help = menu("&Help", "helpMenu");
    addCommand(help, "runWizard:", text("New Document Assistant…"));
    help->addSeparator();
    addCommand(help, "manufacturerHomePage:", text("Tessaline Home Page"));
    addCommand(help, "gotoUsefulResources:", text("Useful Resources"));
    // This entry and the next send the same command; the tag, 0 or 1, picks the site.
    addTaggedCommand(help, QStringLiteral("gotoQuillane:"), text("Quillane Website"), 0);
    addTaggedCommand(help, QStringLiteral("gotoQuillane:"), text("Vexmor Website"), 1);
    addCommand(help, "sendFeedBack:", text("Send Feedback…"));
    help->addSeparator();
    // On macOS the role makes Qt move this entry into the application menu, where users expect it;
    // elsewhere it stays in Help.
    addCommand(help, "aboutWindow:", text("About Tessaline"))->setMenuRole(QAction::AboutRole);
}

// ---- State ----

void CCDMainWindowController::detachDocument()
{
    // Stopped before anything is let go, so that no tick asks the canvas for its zoom or layer
    // mode after its release.
    mRefresh.stop();
    CommandRouter& router = CommandRouter::shared();
    // Cleared before releaseCanvas(), so the router is not left holding the responder of a canvas
    // that has been let go. The slot is left alone if another window's canvas has taken it.
    if (router.responder(CommandRouter::Slot::Canvas) == mCanvas->responder())
        router.setResponder(CommandRouter::Slot::Canvas, nullptr);
    mCanvas->releaseCanvas();
    // From here on takesCommand() answers false and refreshTitle() returns at once. The document
    // itself is not deleted here.
    mDocument = nullptr;
}

bool CCDMainWindowController::isSplitViewCollapsed() const
{
    return mLeftPane->isCollapsed();
}

void CCDMainWindowController::cascadeOverOtherWindows()
{
    // Each document window opens where the last one was put; one opening
    // over another document's window moves down and to the right until a
    // corner of every window below shows, starting again at the screen's
    // top left when it would leave the screen.
    constexpr int kCascadeStep = 22;
    // A place counts as taken only if another visible document window stands at exactly this
    // point; one that was moved by a single point no longer blocks it.
    const auto placeTaken = [this](QPoint place) {
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != this && qobject_cast<CCDMainWindowController*>(other) && other->isVisible()
                && other->pos() == place)
                return true;
        return false;
    };
    const QScreen* screen = this->screen();
    // Without a screen the rectangle is invalid; fits() then accepts every place and the cascade
    // runs on without turning back.
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // The size with title bar and borders, to match pos() and move(), which also refer to the
    // outer frame.
    const QSize size = frameGeometry().size();
    const auto fits = [&](QPoint corner) { return !room.isValid() || room.contains(QRect(corner, size)); };
    QPoint place = pos();
    // With windows at (100,100) and (122,122), a third one restored to (100,100) moves on twice
    // and ends at (144,144). The limit of 100 steps guarantees an end even if every place tried is
    // taken.
    for (int tries = 0; placeTaken(place) && tries < 100; ++tries) {
        const QPoint next = place + QPoint(kCascadeStep, kCascadeStep);
        // The jump back happens only on the step that would leave the screen. In a room 1080 high
        // starting at 0, a window 636 high fits at y 440 but not at 462, so it goes to the top
        // left. A window too large for the screen never fits, so it keeps stepping instead of
        // being sent to the corner again and again.
        place = fits(place) && !fits(next) ? room.topLeft() : next;
    }
    move(place);
}

void CCDMainWindowController::refreshTitle()
{
    // The document is null once detachDocument() has run; the window then keeps its last title.
    if (!mDocument)
        return;
    // "[*]" marks where the title shows unsaved changes.
    setWindowTitle(mDocument->displayName() + QStringLiteral("[*] — Tessaline"));
    // Has to follow the title: Qt warns when a window is marked modified while its title lacks the
    // "[*]" placeholder.
    setWindowModified(mDocument->isDocumentEdited());
}

// ---- Source panel ----

void CCDMainWindowController::registerSidePanelHooks()
{
    // The hooks belong to the whole process, not to one window, so the first window sets them and
    // later ones skip this. The lambdas capture nothing and therefore stay valid after that first
    // window has closed.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The panes follow a document window's canvas; the import pane is the
    // imports' own.
    CatalogPaneFollower::setDocViewLookup([](QWidget* window) -> CCDDocView* {
        // Null is a normal answer: the window asked about may be of another kind, or its canvas
        // may not be a CCDDocView.
        auto* controller = qobject_cast<CCDMainWindowController*>(window);
        return controller ? dynamic_cast<CCDDocView*>(controller->canvasArea().canvas()) : nullptr;
    });
    CCatalogTabView::setImportPaneFactory([] { return std::make_unique<CCDCatalogMediaController>(); });
}

void CCDMainWindowController::selectSource(const QString& tab, const QString& subView)
{
    // The tab comes first, since the sub-view identifiers apply within their own tab. Any tab
    // other than import and design is treated below as clipart.
    mSourcePanel->selectTabViewWithIdentifier(tab);
    if (!subView.isEmpty()) {
        if (tab == kImport)
            mSourcePanel->selectMediaSubViewWithIdentifier(subView);
        else if (tab == kDesign)
            mSourcePanel->selectDesignSubViewWithIdentifier(subView);
        else
            mSourcePanel->selectClipartSubViewWithIdentifier(subView);
    }
    // collapseClipartPanel() is a toggle, so without this test it would close a panel that is
    // already open.
    if (isSplitViewCollapsed())
        collapseClipartPanel();
    // Comes after the expansion, because updateMediaMatrix() marks no tab while the panel counts
    // as collapsed.
    updateMediaMatrix();
}

void CCDMainWindowController::updateMediaMatrix()
{
    // All marks are cleared first, so a collapsed panel, which skips the selection below, leaves
    // no source button lit.
    mMediaMatrix->deselectAllCells();
    mZoomMatrix->deselectAllCells();
    if (!isSplitViewCollapsed()) {
        const QString tab = mSourcePanel->selectedIdentifier();
        mMediaMatrix->selectCellWithTag(CCDMediaMode::tagOfTab(tab));
    }
    // A document keeps at least one design element: the remove button works from two upwards and
    // is off without a document.
    mPageRemove->setEnabled(mDocument && mDocument->designElementsCount() > 1);
}

void CCDMainWindowController::collapseClipartPanel()
{
    // Opens or closes depending on the present state. Code that needs the panel open has to test
    // isSplitViewCollapsed() first, as selectSource() does.
    if (isSplitViewCollapsed())
        mLeftPane->expandWithAnimation(false, false);
    else
        mLeftPane->collapseWithAnimation(false, false);
    mSplitView->update();
}

void CCDMainWindowController::setClipartPanelWidth(int width)
{
    mLeftPane->setDimension(width);
}

// ---- Palette, zoom, pages ----

void CCDMainWindowController::updateCatalogMatrix()
{
    updateMediaMatrix();
    // The line tool (3) is the cell tagged -1; every bound look goes.
    mToolPalette->selectCellForTool(mCanvas->toolMode());
    mToolPalette->update();
}

void CCDMainWindowController::setBindMode()
{
    // Marks the tool already selected, without selecting another; the bound look lasts until
    // updateCatalogMatrix() selects the tool anew.
    mToolPalette->bindSelectedCell();
    mToolPalette->update();
}

QString CCDMainWindowController::zoomTitle(double percent)
{
    // Rounded to the nearest whole number, so 66.7 reads "67%". The cast is needed because
    // lround() returns a long while %d takes an int.
    return QString::asprintf("%d%%", int(std::lround(percent)));
}

void CCDMainWindowController::zoomChanged()
{
    mZoomPopup->setText(zoomTitle(mCanvas->zoomPercent()));
}

void CCDMainWindowController::updateDocView()
{
    mCanvas->updateDocView();
}

// ---- Layers, web links, imports ----

void CCDMainWindowController::editBackground()
{
    mCanvas->setEditBackgroundMode(!mCanvas->editBackgroundMode());
    // The mode is read back from the canvas rather than assumed, so the button shows what the
    // canvas really switched to.
    mTabButton->setEditBackground(mCanvas->editBackgroundMode());
}

void CCDMainWindowController::setForeground(bool editBackground)
{
    mTabButton->setEditBackground(editBackground);
}

// ---- Web image search ----

void CCDMainWindowController::searchInternet()
{
    // Made at the first search and then reused; the window is its parent and deletes it.
    if (!mSearchInternetController)
        mSearchInternetController = new CCDSearchInternetPanelController(this);
    searchSheetDidEnd(mSearchInternetController->runSheet(), mSearchInternetController);
}

void CCDMainWindowController::searchSheetDidEnd(int returnCode, CCDSearchInternetPanelController* sheet)
{
    // Codes below 1 mean the sheet ended without a search, and the source panel is left as it was.
    if (returnCode < 1 || !sheet)
        return;
    selectSource(kDesign);
    selectSource(kClipart);
    mCanvas->scrollView()->setFocus();
    // Asked for only after the clipart tab has been selected. The browser may still be null, in
    // which case the tab is shown but nothing is searched.
    if (CCDPictBrowserView* browser = mSourcePanel->pictBrowser())
        browser->searchInternetWithText(sheet->searchString());
    updateMediaMatrix();
}

void CCDMainWindowController::showInternet()
{
    QWidget* scroll = mCanvas->scrollView();
    // Looks through everything inside the scroll view for a strip that is already shown, so
    // repeating the command changes nothing.
    for (QWidget* child : scroll->findChildren<QWidget*>())
        if (child->property("tag").toInt() == kInternetTag && child->parentWidget())
            return;
    mCanvas->setSearchBar(mInternet);
}

void CCDMainWindowController::hideInternet()
{
    // Removes the bar only if it is the web-link strip; another bar that has taken the place
    // stays.
    if (mCanvas->searchBar() == mInternet)
        mCanvas->setSearchBar(nullptr);
}

void CCDMainWindowController::initImportSources(ImportSheet sheet)
{
    // The sheet's number is used directly as the index, so the order must follow ImportSheet, and
    // a new enumerator there needs a new name here.
    static const QString subViews[] = { QStringLiteral("music"), QStringLiteral("photo"), QStringLiteral("data") };
    selectSource(kImport, subViews[int(sheet)]);
}

void CCDMainWindowController::initImportSources(CCDImportDialogController* sheet)
{
    if (!sheet)
        return;
    QString subView;
    switch (sheet->tag()) {
    case ImportSourceTag::iTunes:
        subView = QStringLiteral("music");
        break;
    case ImportSourceTag::iPhoto:
        subView = QStringLiteral("photo");
        break;
    case ImportSourceTag::Finder:
        subView = QStringLiteral("data");
        break;
    default:
        // An unknown source leaves before the panel is touched, so neither tab nor sub-view
        // changes.
        return;
    }
    selectSource(kImport);
    // Fetched after the import tab has been selected. The cast fails for a null or different
    // controller, and the import ends there with only the tab changed.
    auto* pane = dynamic_cast<CCDCatalogMediaController*>(mSourcePanel->importMediaController());
    if (!pane || !pane->mediaView())
        return;
    pane->mediaView()->selectMediaViewWithIdentifierFromAssistant(subView);
    updateMediaMatrix();
    // Passes importCode directly, as if the import sheet had just been confirmed, so the
    // assistant's choices go through the same import path. The sub-view must already be selected
    // at this point.
    pane->mediaView()->directoryImportSheetDidEnd(nullptr, CCDImportDialogController::importCode, sheet);
}

void CCDMainWindowController::validateDocumentsView()
{
    // Units without a ruler name (3, the field points) leave the rulers.
    mCanvas->setRulerUnits(CAEnvironment::sharedEnvironment().measurementUnits());
    mCanvas->selectionChanged();
}

bool CCDMainWindowController::saveDocumentTo()
{
    QString folder = QFileInfo(mDocument->fileName()).absolutePath();
    // A document never saved has no folder of its own to start from, so the panel opens in the
    // home folder.
    if (mDocument->fileName().isEmpty())
        folder = QDir::homePath();
    // One accessory view serves all exports from this window. It keeps a plain pointer to the
    // document without owning it.
    if (!mExportAccView)
        mExportAccView = std::make_unique<CCDExportAccViewController>(mDocument);
    // Needed before every panel, since it refills the format pop-up; false means there is no
    // format to export to, so no panel is opened.
    if (!mExportAccView->prepareSavePanel())
        return false;
    const QString path
        = Prompter::shared().exportSavePath(text("Save To"), folder, mDocument->displayName(), *mExportAccView);
    // Read only now, because the format can still be changed while the panel is open. An empty
    // path (panel cancelled) or an empty type ends the export without a message.
    const QString type = mExportAccView->chosenType();
    if (path.isEmpty() || type.isEmpty())
        return false;
    // The export mark is up only during the write. It comes down before the alert and before
    // returning, so that a later ordinary save is not handled as an export.
    mDocument->setExport(true);
    const bool written = mDocument->writeToFileOfType(path, type);
    mDocument->setExport(false);
    if (!written)
        Prompter::shared().alert(text("The document could not be saved."),
            text("The file “%1” could not be written. Check that the folder exists and that you may write into it.")
                .arg(QDir::toNativeSeparators(path)),
            { text("OK") });
    return written;
}

// ---- Commands ----

const QHash<QString, CCDMainWindowController::Handler>& CCDMainWindowController::commandTable()
{
    using W = CCDMainWindowController;
    // Built once and shared by all document windows; it holds pointers to member functions, which
    // performCommand() applies to its own window.
    static const QHash<QString, Handler> table = [] {
        // An identifier entered with performWindowCommand also needs a branch in that method;
        // without one the command would be accepted and do nothing.
        QHash<QString, Handler> t {
            { QStringLiteral("performClose:"), &W::performWindowCommand },
            { QStringLiteral("saveDocument:"), &W::performWindowCommand },
            { QStringLiteral("saveDocumentAs:"), &W::performWindowCommand },
            { QStringLiteral("saveDocumentTo:"), &W::performWindowCommand },
            { QStringLiteral("saveDocumentAsTemplate:"), &W::performWindowCommand },
            { QStringLiteral("saveDocumentAsCollage:"), &W::performWindowCommand },
            { QStringLiteral("revertDocumentToSaved:"), &W::performWindowCommand },
            { QStringLiteral("undo:"), &W::performWindowCommand },
            { QStringLiteral("redo:"), &W::performWindowCommand },
            { QStringLiteral("collapseClipartPanel:"), &W::performWindowCommand },
            { QStringLiteral("showProperties:"), &W::performWindowCommand },
            { QStringLiteral("inspectorTabChange:"), &W::performWindowCommand },
            { QStringLiteral("orderFrontColorPanel:"), &W::performWindowCommand },
            { QStringLiteral("orderFrontFontPanel:"), &W::performWindowCommand },
            { QStringLiteral("editBackground:"), &W::performWindowCommand },
            { QStringLiteral("editBackButton:"), &W::performWindowCommand },
            { QStringLiteral("showInternet:"), &W::performWindowCommand },
            { QStringLiteral("hideInternet:"), &W::performWindowCommand },
            { QStringLiteral("runToolbarCustomizationPalette:"), &W::performWindowCommand },
            { QStringLiteral("searchInternet:"), &W::performWindowCommand },
            // Printer calibration.
            { QString::fromLatin1(CalibrationCommand::commandId), &W::performWindowCommand },
            // The print sheet.
            { QStringLiteral("printDocument:"), &W::performWindowCommand },
            // Design-element pages and the galleries.
            { QStringLiteral("addPage:"), &W::addPage },
            { QStringLiteral("changePage:"), &W::changePage },
            { QStringLiteral("customPaperDialog:"), &W::customPaperDialog },
            { QStringLiteral("generatorsBrowserViewGenerateButton:"), &W::generatorsBrowserViewGenerateButton },
            { QStringLiteral("generatorsBrowserViewGenerateAddButton:"), &W::generatorsBrowserViewGenerateAddButton },
            { QStringLiteral("backgroundsBrowserViewGenerateAddButton:"), &W::backgroundsBrowserViewGenerateAddButton },
        };
        // Adds the source commands from their own table, so they need not be repeated above.
        // insert() replaces an existing entry, so the two sets of identifiers must not overlap.
        for (auto it = sourceCommands().begin(); it != sourceCommands().end(); ++it)
            t.insert(it.key(), &W::performSourceCommand);
        return t;
    }();
    return table;
}

bool CCDMainWindowController::takesCommand(const QString& id) const
{
    return mDocument && commandTable().contains(id);
}

void CCDMainWindowController::performCommand(const QString& id, QObject* sender)
{
    // For an unknown identifier value() returns a null member pointer, and the command is dropped.
    const Handler handler = commandTable().value(id);
    if (!handler)
        return;
    if (!mDocument)
        return;
    // Handlers receive only the sender, so the shared ones, performWindowCommand() and
    // performSourceCommand(), read here which command is meant. Calling them by any other route
    // would find it empty.
    mCommand = id;
    (this->*handler)(sender);
    mCommand.clear();
    // Tested a second time because the handler itself may have detached the document, as reverting
    // does.
    if (mDocument)
        refreshTitle();
}

void CCDMainWindowController::performSourceCommand(QObject*)
{
    const SourceCommand command = sourceCommands().value(mCommand);
    selectSource(command.tab, command.subView);
}

void CCDMainWindowController::performWindowCommand(QObject* sender)
{
    // A reference, not a copy: it changes along with mCommand. A branch should not read it again
    // after starting something that may run another command, such as a modal dialog.
    const QString& id = mCommand;
    PanelWindows& panels = PanelWindows::shared();
    if (id == QLatin1String("performClose:")) {
        // Goes through closeEvent(), so closeDecider can still refuse.
        close();
    } else if (id == QLatin1String("saveDocument:")) {
        mDocument->saveDocument();
    } else if (id == QLatin1String("saveDocumentAs:")) {
        mDocument->saveDocumentAs();
    } else if (id == QLatin1String("saveDocumentTo:")) {
        saveDocumentTo();
    } else if (id == QLatin1String("saveDocumentAsTemplate:")) {
        mDocument->saveDocumentAsTemplate();
    } else if (id == QLatin1String("saveDocumentAsCollage:")) {
        mDocument->saveDocumentAsCollage();
    } else if (id == QLatin1String("revertDocumentToSaved:")) {
        // If a reverter is set, it takes over completely and the steps below are skipped.
        if (reverter) {
            reverter(this);
            return;
        }
        // The pointer is saved first because detachDocument() sets mDocument to null, while the
        // revert still needs the document.
        CCDDocument* document = mDocument;
        detachDocument();
        QString error;
        // The alert appears only when the document gives a reason; a failure with an empty message
        // stays silent.
        if (!document->revertDocumentToSaved(&error) && !error.isEmpty())
            Prompter::shared().alert(text("The document could not be reverted."), error, { text("OK") });
    } else if (id == QLatin1String("undo:")) {
        mDocument->undoManager().undo();
        // An undone step can change both what is drawn and what is selected, so the view and the
        // selection's dependants are refreshed; redo does the same.
        updateDocView();
        mCanvas->selectionChanged();
    } else if (id == QLatin1String("redo:")) {
        mDocument->undoManager().redo();
        updateDocView();
        mCanvas->selectionChanged();
    } else if (id == QLatin1String("collapseClipartPanel:")) {
        collapseClipartPanel();
    } else if (id == QLatin1String("showProperties:")) {
        panels.togglePanel(CCDMainController::PanelHost::PropertiesWindow);
    } else if (id == QLatin1String("inspectorTabChange:")) {
        // A call without a sender means pane 0. The pane is set before the window is shown, so it
        // opens on the right one; unlike "showProperties:", this command never hides the
        // inspector.
        panels.propertiesTabChange(sender ? sender->property("tag").toInt() : 0);
        if (!panels.isPanelVisible(CCDMainController::PanelHost::PropertiesWindow))
            panels.showPanel(CCDMainController::PanelHost::PropertiesWindow);
    } else if (id == QLatin1String("orderFrontColorPanel:")) {
        panels.togglePanel(CCDMainController::PanelHost::ColorPanel);
    } else if (id == QLatin1String("orderFrontFontPanel:")) {
        panels.togglePanel(CCDMainController::PanelHost::FontPanel);
    } else if (id == QLatin1String("editBackground:")) {
        editBackground();
    } else if (id == QLatin1String("editBackButton:")) {
        // The strip goes first, then the command is passed on as "editBack:" if the canvas has a
        // responder that takes it. The button is set from the canvas's mode in either case.
        hideInternet();
        if (CommandResponder* canvas = mCanvas->responder();
            canvas && canvas->takesCommand(QStringLiteral("editBack:")))
            canvas->performCommand(QStringLiteral("editBack:"), sender);
        mTabButton->setEditBackground(mCanvas->editBackgroundMode());
    } else if (id == QLatin1String("showInternet:")) {
        showInternet();
    } else if (id == QLatin1String("hideInternet:")) {
        hideInternet();
    } else if (id == QLatin1String("searchInternet:")) {
        searchInternet();
    } else if (id == QLatin1String("runToolbarCustomizationPalette:")) {
        ToolbarCustomizeDialog dialog(mToolbar, this);
        dialog.exec();
    } else if (id == QLatin1String(CalibrationCommand::commandId)) {
        // Printer calibration.
        CalibrationCommand::calibratePrinter(this, mDocument);
    } else if (id == QLatin1String("printDocument:")) {
        // The print sheet.
        mDocument->printShowingPrintPanel(true);
    }
}

bool CCDMainWindowController::sourceItemIsOn(const QString& id, QObject*) const
{
    // With the panel collapsed nothing is visible, so no source entry is checked even though a tab
    // remains selected inside.
    if (isSplitViewCollapsed())
        return false;
    const SourceCommand command = sourceCommands().value(id);
    if (mSourcePanel->selectedIdentifier() != command.tab)
        return false;
    // A command for a whole tab is on with any of its sub-views, so "Gallery" and "Generators" can
    // be checked at the same time.
    if (command.subView.isEmpty())
        return true;
    const QString shown = command.tab == kImport ? mSourcePanel->mediaSubViewWithIdentifier()
        : command.tab == kDesign                 ? mSourcePanel->designSubViewWithIdentifier()
                                                 : mSourcePanel->clipartSubViewWithIdentifier();
    return shown == command.subView;
}

// Changes only the fields a command has a rule for; for other identifiers the state stays as the
// caller passed it in.
void CCDMainWindowController::validateCommand(const QString& id, CommandState& state) const
{
    const PanelWindows& panels = PanelWindows::shared();
    if (sourceCommands().contains(id)) {
        state.checked = sourceItemIsOn(id, nullptr);
    } else if (id == QLatin1String("showProperties:")) {
        state.title = text(panels.isPanelVisible(CCDMainController::PanelHost::PropertiesWindow) ? "Hide Inspector"
                                                                                                 : "Show Inspector");
    } else if (id == QLatin1String("orderFrontColorPanel:")) {
        state.title
            = text(panels.isPanelVisible(CCDMainController::PanelHost::ColorPanel) ? "Hide Colors" : "Show Colors");
    } else if (id == QLatin1String("orderFrontFontPanel:")) {
        state.title
            = text(panels.isPanelVisible(CCDMainController::PanelHost::FontPanel) ? "Hide Fonts" : "Show Fonts");
    } else if (id == QLatin1String("inspectorTabChange:")) {
        // Without a menu item there is no tag to compare, so the result is unchecked. A hidden
        // inspector has no checked pane either.
        state.checked = panels.isPanelVisible(CCDMainController::PanelHost::PropertiesWindow) && state.item
            && state.item->property("tag").toInt() == panels.activeSubViewTag();
    } else if (id == QLatin1String("editBackground:")) {
        // The title names the layer the command would switch to, not the one being edited now.
        state.title = text(mCanvas->editBackgroundMode() ? "EDIT_FOREGROUND" : "EDIT_BACKGROUND");
    } else if (id == QLatin1String("collapseClipartPanel:")) {
        state.title = text(isSplitViewCollapsed() ? "Show Panel" : "Hide Panel");
    } else if (id == QLatin1String("undo:")) {
        // The undo, redo and revert branches use mDocument directly, so validation is meant for a
        // window for which takesCommand() still holds.
        state.enabled = mDocument->undoManager().canUndo();
        state.title = state.enabled ? mDocument->undoManager().undoMenuItemTitle() : text("Undo");
    } else if (id == QLatin1String("redo:")) {
        state.enabled = mDocument->undoManager().canRedo();
        state.title = state.enabled ? mDocument->undoManager().redoMenuItemTitle() : text("Redo");
    } else if (id == QLatin1String("revertDocumentToSaved:")) {
        // A document never saved has nothing to go back to.
        state.enabled = !mDocument->fileName().isEmpty();
    }
}

// ---- Split view ----

void CCDMainWindowController::storeSplitterPosition()
{
    // The width of a collapsed panel is not stored, so the last open width survives for the next
    // window.
    if (mLeftPane->isCollapsed())
        return;
    UserDefaults::setObject(kSplitterPositionKey, mLeftPane->dimension());
}

void CCDMainWindowController::splitViewWasResized(CCDSplitView* view, double, double)
{
    if (view != mSplitView)
        return;
    // Leaves the left pane out, so a change of the window's width goes to the canvas side: from
    // 854 to 1000 points the canvas gains the 146.
    mSplitView->adjustSubviewsExcepting(mLeftPane);
    storeSplitterPosition();
}

void CCDMainWindowController::splitViewChangedFrameOfSubview(CCDSplitView* view, CCDSplitSubview* pane)
{
    // Stores only while the divider is being dragged; frame changes made by code, such as the one
    // in showEvent(), are not written back from here.
    if (view == mSplitView && pane == mLeftPane && view->isDragging())
        storeSplitterPosition();
}

std::optional<double> CCDMainWindowController::splitViewWillAnimateSubview(
    CCDSplitView*, CCDSplitSubview*, double dimension)
{
    // Time grows with distance, so the speed is constant: 300 points take 300 * 0.2 / 150 = 0.4
    // seconds, or 2 seconds with Shift held.
    const double slow = QApplication::keyboardModifiers() & Qt::ShiftModifier ? kSlowAnimation : 1.0;
    return dimension * kAnimationSecondsPer150 / 150.0 * slow;
}

int CCDMainWindowController::splitViewDividerForPoint(CCDSplitView* view, QPointF point, CCDSplitSubview* pane)
{
    if (view != mSplitView || pane != mRightPane)
        return CCDSplitSubview::kNotFound;
    // The point arrives in the split view's coordinates and is converted to the grip's. Inside the
    // grip the answer is divider 0, the one between the two panes, so dragging the grip moves it.
    const QPointF inGrip = mSplitHandler->mapFrom(mSplitView, point);
    return mSplitHandler->rect().contains(inGrip.toPoint()) ? 0 : CCDSplitSubview::kNotFound;
}

bool CCDMainWindowController::splitViewShouldResizeWindow(CCDSplitView*, int, CCDSplitSubview*, CCDSplitSubview*, bool)
{
    // Alt (or Ctrl+Alt, where the window manager takes Alt-drags).
    return QApplication::keyboardModifiers() & Qt::AltModifier;
}

bool CCDMainWindowController::splitViewShouldHandleEvent(
    CCDSplitView* view, int clickCount, int divider, CCDSplitSubview*, CCDSplitSubview*)
{
    // False only for a double click, or more, on the main divider, which the split view then does
    // not handle; single presses pass, so dragging still works.
    return view != mSplitView || divider != 0 || clickCount < 2;
}

void CCDMainWindowController::splitViewDidCollapse(CCDSplitView*, CCDSplitSubview*)
{
    // Updates the toolbar at once instead of leaving it to the next timer tick.
    mToolbar->validateVisibleItems();
    updateMediaMatrix();
}

void CCDMainWindowController::splitViewDidExpand(CCDSplitView*, CCDSplitSubview*)
{
    mToolbar->validateVisibleItems();
    updateMediaMatrix();
}

// ---- Window events ----

void CCDMainWindowController::closeEvent(QCloseEvent* event)
{
    // Without a decider the window simply closes. Ignoring the event keeps it open and makes
    // close() return false.
    if (closeDecider && !closeDecider(this)) {
        event->ignore();
        return;
    }
    event->accept();
}

void CCDMainWindowController::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // This event also arrives when the window loses activation; only gaining it goes further.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The window is sent along as the notification's object, so that receivers can tell which
    // document window became active.
    center.post(QStringLiteral("GeneratorsNeedsValidateData Notification"), QVariant::fromValue<QObject*>(this));
    center.post(QStringLiteral("BackgroundsNeedsValidateData Notification"), QVariant::fromValue<QObject*>(this));
    mSourcePanel->update();
    emit activated(this);
}

void CCDMainWindowController::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // First showing only: fitting again each time the window reappears would undo the user's zoom
    // and panel width.
    if (!mFitted) {
        mFitted = true;
        mLeftPane->expand();
        mSplitView->adjustSubviews();
        // The stored splitter position opens the panel that wide.
        if (UserDefaults::hasStoredValue(kSplitterPositionKey)) {
            const double position = UserDefaults::doubleForKey(kSplitterPositionKey);
            // Refuses infinite, NaN, zero and negative values, so a damaged preference leaves the
            // default width in place.
            if (std::isfinite(position) && position > 0)
                mLeftPane->setDimension(position);
        }
        // Comes last, because the fit depends on the canvas's width, which the stored splitter
        // position may just have changed.
        mCanvas->fitToDocument();
        zoomChanged();
    }
}

void CCDMainWindowController::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Resizes before the first showing, such as the constructor's own, are skipped; showEvent()
    // fits the view once the final sizes are known.
    if (mFitted)
        updateDocView();
}
