// The document window's seam to the design canvas: the scroll view with
// its rulers and the controls in its scroll-bar row, the canvas as a
// command responder, its zoom, tool and layer. The window speaks only to
// this class, so the canvas's own interface stays the canvas's.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class CCDDocument;
class CommandResponder;
class QMenu;
class QWidget;

class CanvasArea {
public:
    // What the canvas asks of its window.
    struct WindowHooks {
        std::function<void()> updateCatalogMatrix;
        std::function<void()> setBindMode;
        std::function<void()> updateInternet;
        std::function<void()> hideInternet;
        std::function<void(bool editBackground)> setForeground;
    };

    explicit CanvasArea(QWidget* parent = nullptr);
    ~CanvasArea();
    CanvasArea(const CanvasArea&) = delete;
    CanvasArea& operator=(const CanvasArea&) = delete;

    // The scroll view around the canvas (the window's right pane).
    QWidget* scrollView() const;
    // The canvas: the widget that takes focus and canvas commands.
    QWidget* canvas() const;
    CommandResponder* responder() const;

    void setDocument(CCDDocument* document);
    // Destroys the canvas now, before its document goes; the seam answers
    // defaults afterwards.
    void releaseCanvas();
    void setWindowHooks(WindowHooks hooks);

    // ---- Controls in the scroll-bar row and under the canvas ----
    void setZoomControl(QWidget* control);
    void setLeftControls(QWidget* first, QWidget* second);
    void setSearchBar(QWidget* bar);
    QWidget* searchBar() const;

    // ---- Rulers ----
    bool rulersVisible() const;
    void setRulersVisible(bool visible);
    // 0 centimetres, 1 inches, 2 points; other values change nothing.
    void setRulerUnits(int units);
    QString rulerUnitName() const;
    void setRulerMenu(QMenu* menu);
    QWidget* horizontalRuler() const;

    // ---- Zoom, tool, layer ----
    // Fits the page into the visible area.
    void fitToDocument();
    // 100 × scale / display factor.
    double zoomPercent() const;
    // Runs after every change of the zoom.
    void setZoomChanged(std::function<void()> changed);
    // The kernel view's tool (0 without one).
    int toolMode() const;
    bool editBackgroundMode() const;
    void setEditBackgroundMode(bool on);
    // Refreshes the inspector, rulers and palette from the selection.
    void selectionChanged();
    // Ends in-place text editing in the canvas, when a text is edited.
    void endEditText();
    // Places and sizes the canvas for the visible area and redraws it.
    void updateDocView();

private:
    struct Parts;
    Parts* d;
};
