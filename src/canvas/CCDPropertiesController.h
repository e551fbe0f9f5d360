// The inspector: one floating tool panel shared by all document windows,
// showing the selection of the main window's canvas in six panes, one at a
// time, chosen by a toolbar of six checkable icons. Pane index = toolbar
// item tag = the number stored under "FTPropertiesSelectedSheet":
// 0 Design Element, 1 Geometry, 2 Fill & Shadow, 3 Image, 4 Text,
// 5 Alignment.
//
// Only the shown pane is made with the panel; each other pane is made the
// first time it is asked for (switched to, or reached through subView).
//
// The panel refreshes lazily: a main-window change and every "Change
// Selection Notification" only mark it stale; the visible pane is rebuilt
// once at the next update of the event loop (or when the panel is shown).
// Undo and Redo typed while the panel is key act on the document; Return
// in one of its fields applies the value and gives the keyboard back to
// the document window (Tab does not).
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <array>

class CCDPropertiesSubView;
class QAction;
class QToolBar;
class QVBoxLayout;
class QWidget;

class CCDPropertiesController : public QObject {
    Q_OBJECT

public:
    static constexpr int kPaneCount = 6;
    enum PaneIndex { DocumentPane = 0, GeometryPane, GraphicPane, ImagePane, TextPane, AlignmentPane };

    // The one inspector, made on first use (which builds the panel and
    // shows the stored pane, 0 when nothing valid is stored).
    static CCDPropertiesController& sharedPropertiesController();
    // Whether the one inspector exists yet.
    static bool exists();
    // A stored pane index outside 0..5 becomes 0 (done before the first
    // panel is built).
    static void validateStoredPane();

    // The panel window: a Qt::Tool window shown without taking focus.
    QWidget* window() const { return mWindow; }
    QToolBar* toolBar() const { return mToolBar; }
    // The toolbar item of a pane.
    QAction* toolBarItem(int index) const;

    // Shows the panel without activating it (rebuilding a stale pane);
    // closes it.
    void showWindow();
    void performClose();
    bool isVisible() const;

    // The pane's name (toolbar label, tool tip, panel title), without
    // making the panel or the pane; empty for an index outside 0..5.
    static QString paneName(int index);

    // Every pane in index order, making those not made yet.
    QList<CCDPropertiesSubView*> subViews();
    // The pane of the index, made on first use; null outside 0..5.
    CCDPropertiesSubView* subView(int index);
    // Whether the pane of the index has been made yet.
    bool isPaneMade(int index) const;
    CCDPropertiesSubView* activeSubView() const { return _activeSubView; }
    // Index of the active pane (the document window checks the menu item
    // with this tag); −1 before the first switch.
    int activeSubViewTag() const;

    // Switches panes: nothing when `pane` is already active; else the pane
    // is rebuilt from the main canvas, shown with the panel's top-left
    // corner kept and the panel sized to it, its toolbar item checked,
    // the title its name, and its index stored.
    void setActiveSubView(CCDPropertiesSubView* pane);
    // The pane whose index is the sender's "tag" (toolbar items, the
    // document window's inspector menu items). A tag outside 0..5 changes
    // nothing.
    void propertiesTabChange(QObject* sender);
    void propertiesTabChange(int tag);

    // Whether a colour chosen in the shared dialog belongs to a well of the
    // active pane: false while the panel is hidden.
    bool colorActive() const;
    bool notGradientColorActive() const;
    // The same, only for the Fill & Shadow (or the Text) pane.
    bool shadowColorActive() const;
    bool textColorActive() const;

    // Mark the panel stale (the main window changed, the selection changed).
    void mainWindowChanged();
    void selectionChanged();
    bool needsUpdate() const { return _bNeedsUpdate; }
    // The update of the panel: rebuilds the active pane when stale and
    // shown, then clears the flag.
    void windowDidUpdate();
    // How often the active pane was rebuilt for a stale panel.
    int rebuildCount() const { return mRebuilds; }

    // Return ended the edit of one of the panel's fields: the document
    // window becomes active again.
    void fieldReturned();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CCDPropertiesController();
    ~CCDPropertiesController() override;

    void buildWindow();
    void buildToolBar();
    void scheduleUpdate();
    void connectReturnKeys(CCDPropertiesSubView* pane);
    // Makes the pane of the index into the panel, hidden.
    CCDPropertiesSubView* makePane(int index);

    bool _bNeedsUpdate = false;
    bool mUpdateQueued = false;
    int mRebuilds = 0;
    // The panes made so far, by index.
    std::array<CCDPropertiesSubView*, kPaneCount> mPanes {};
    CCDPropertiesSubView* _activeSubView = nullptr;
    QPointer<QWidget> mWindow;
    QToolBar* mToolBar = nullptr;
    QVBoxLayout* mColumn = nullptr;
    std::array<QAction*, kPaneCount> mItems {};
    quint64 mSelectionObserver = 0;
};
