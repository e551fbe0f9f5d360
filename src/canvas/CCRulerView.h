#pragma once

// The ruler of the application's scroll views: hash marks in the user's
// measurement unit from the design's origin at the canvas's scale, and,
// while a text is edited, the markers of the edited paragraph (tab stops
// and indents). Markers are dragged along the ruler and off it; a right
// click or Ctrl-click while a text editor is the ruler's client offers the
// context menu to add a tab stop at the click or change the kind of the
// tab stop under the pointer.

#include <QImage>
#include <QMetaType>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class CCRulerView;
class QMenu;

// One marker of a ruler. Tab stops carry their kind (0 left, 1 right, 2
// centre, 3 decimal) as represented object, indents the tag of the indent.
struct CCRulerMarker {
    static const QString firstLineHeadIndentTag; // "NSFirstLineHeadIndentRulerMarkerTag"
    static const QString headIndentTag; // "NSHeadIndentRulerMarkerTag"
    static const QString tailIndentTag; // "NSTailIndentRulerMarkerTag"

    double location = 0.0; // along the ruler, in the client's coordinates
    QImage image;
    // The image's point that stands at the location (x) and on the
    // ruler's baseline (y).
    QPointF imageOrigin;
    QVariant representedObject;

    bool isIndent() const;
    // The tab kind, or -1 for a marker that is no tab stop.
    int tabKind() const;
    bool operator==(const CCRulerMarker& other) const;
};
Q_DECLARE_METATYPE(CCRulerMarker)

// What a ruler's markers stand for: the canvas (no markers, no tab menu)
// or a text editor, which takes the user's changes.
class CCRulerClient {
public:
    virtual ~CCRulerClient() = default;
    // True for the canvas itself: the tab menu is offered to text editors
    // only.
    virtual bool isCanvas() const { return false; }
    // Where the client's 0 lies, in design points along the ruler.
    virtual double rulerOrigin() const { return 0.0; }
    virtual void rulerViewDidAddMarker(CCRulerView*, const CCRulerMarker&) { }
    virtual void rulerViewDidRemoveMarker(CCRulerView*, const CCRulerMarker&) { }
    virtual void rulerViewDidMoveMarker(CCRulerView*, const CCRulerMarker& from, const CCRulerMarker& to)
    {
        (void)from;
        (void)to;
    }
};

class CCRulerView : public QWidget {
public:
    static constexpr int thickness = 16;
    // Keys of the represented object of the context menu's items.
    static const QString rulerViewKey; // "NSRulerView"
    static const QString rulerMarkerKey; // "NSRulerMarker"
    static const QString addNewMarkerKey; // "FTAddNewMarker"

    CCRulerView(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return mOrientation; }
    // Where the design's 0 lies, in the ruler's own pixels, and the
    // canvas's scale.
    void setOriginOffset(double pixels);
    double originOffset() const { return mOrigin; }
    void setScale(double scale);
    double scale() const { return mScale; }
    // "Centimeters", "Inches" or "Points"; other names change nothing.
    void setMeasurementUnits(const QString& name);
    QString measurementUnits() const { return mUnits; }

    // ---- Client and markers ----
    // Not owned; null: no client.
    void setClientView(CCRulerClient* client);
    CCRulerClient* clientView() const { return mClient; }
    const QList<CCRulerMarker>& markers() const { return mMarkers; }
    void setMarkers(const QList<CCRulerMarker>& markers);
    // The image of a tab stop of the kind: 0 "tab3", 1 "tab4", 2 "tab5",
    // 3 "tab2" (its text "name"); null for any other kind.
    static QImage imageForTab(int kind);
    // The image of an indent marker.
    static QImage imageForIndent(const QString& tag);
    // A marker for a tab stop of the kind at the client location.
    static CCRulerMarker tabMarker(int kind, double location);
    // Shows a new tab marker at the location (client coordinates); no
    // paragraph changes.
    void addMarkerWithTab(int kind, double location);
    void setTextTab(int kind, CCRulerMarker& marker) const;
    // The first marker whose image contains the point (ruler pixels).
    std::optional<CCRulerMarker> markerAtMousePosition(QPointF point) const;
    // True when the point of the widget lies on the ruler.
    bool tryHandleMouseUpAtPoint(QPointF point, const QWidget* from) const;
    // Ruler pixels and client coordinates along the ruler.
    double rulerPixelForLocation(double location) const;
    double locationForRulerPixel(double pixel) const;
    // The pixel of the baseline (markers stand on it).
    double baselineLocation() const;

    // ---- Context menu ----
    void setContextMenu(QMenu* menu);
    QMenu* contextMenu() const;
    // The ruler shows no accessory view.
    QWidget* accessoryView() const { return nullptr; }
    void setAccessoryView(QWidget*) { }
    // Shows the tab menu for a click at the point (ruler pixels) when a
    // text editor is the client: the items get the represented object
    // (the ruler, the marker under the click or a placeholder at the
    // click's client x, and whether a tab stop is to be added). False when
    // no menu is shown (no menu, the canvas as client, an indent marker).
    bool menuForEvent(QPointF point);
    // How the menu runs (a test answers it); the default pops it up
    // modally at the global point.
    using MenuRunner = std::function<void(QMenu*, QPoint global)>;
    void setMenuRunner(MenuRunner runner) { mMenuRunner = std::move(runner); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QSize sizeHint() const override;

private:
    void drawHashMarks(QPainter& painter);
    void drawMarkers(QPainter& painter);
    QRectF imageRect(const CCRulerMarker& marker) const;

    Qt::Orientation mOrientation;
    double mOrigin = 0.0;
    double mScale = 1.0;
    QString mUnits = QStringLiteral("Centimeters");
    CCRulerClient* mClient = nullptr;
    QList<CCRulerMarker> mMarkers;
    QPointer<QMenu> mMenu;
    MenuRunner mMenuRunner;
    // The marker being dragged: its index and where it started.
    int mDragged = -1;
    CCRulerMarker mDragStart;
};
