#pragma once

// The search field's cell: the images, the progress values, the
// placeholder, the search-location menu and all the field's drawing.
//
// Menu: "Collection" (action "searchText:", placeholder "Collection") and
// "Internet" ("searchInternet:", "Internet"); the cell starts on
// "Collection". Geometry (points, y downwards): the background and the
// progress bar are 21 high, the ends 24 wide; the menu zone is the leftmost
// 24 points, the stop-button zone the rightmost 18. The text rectangle of a
// frame is x + 24, y + 3, full height, width − 43 while the progress value
// is above the minimum, else width − 31. A value above 0 means a web search
// is loading: the right end is the stop button then.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

class CCSearchField;
class QAction;
class QMenu;
class QPainter;

class CCSearchFieldCell {
public:
    static constexpr double barHeight = 21.0;
    static constexpr double endWidth = 24.0;
    static constexpr double menuZoneWidth = 24.0;
    static constexpr double stopZoneWidth = 18.0;
    static const QString searchTextAction; // "searchText:"
    static const QString searchInternetAction; // "searchInternet:"
    static const QString collectionTitle; // "Collection"
    static const QString internetTitle; // "Internet"

    // Where the progress bar's three pieces go in a frame: a piece of zero
    // width is not drawn; the ends are cut from their source at that width.
    struct ProgressPieces {
        QRectF left, middle, right;
        bool stopVariant = false;
    };

    explicit CCSearchFieldCell(CCSearchField* textField);
    ~CCSearchFieldCell();

    // Choosing a location: the placeholder becomes the item's title, only
    // the chosen item is checked, and the cell's action changes; a changed
    // action is sent at once.
    void switchToCollection();
    void switchToInternet();
    QMenu* menu() const { return m_menu.get(); }
    // Item 0 "Collection", 1 "Internet"; performing one chooses it.
    QAction* menuItem(int index) const;
    const QString& action() const { return mAction; }

    void setLength(unsigned length) { this->length = length; }
    unsigned textLength() const { return length; }
    void setDrawProgress(bool on) { m_drawProgress = on; }
    bool drawsProgress() const { return m_drawProgress; }
    bool clearButtonPressed() const { return _clearButtonPressed; }
    void setClearButtonPressed(bool on) { _clearButtonPressed = on; }
    bool drawsFocusRing() const { return drawsFocusRingFlag; }
    void setDrawsFocusRing(bool on) { drawsFocusRingFlag = on; }
    double maxValue() const { return maxValueField; }
    double minValue() const { return minValueField; }
    double doubleValue() const { return value; }
    void setMaxValue(double v) { maxValueField = v; }
    void setMinValue(double v) { minValueField = v; }
    void setDoubleValue(double v) { value = v; }
    const QString& emptyString() const { return emptyStringField; }
    void setEmptyString(const QString& text) { emptyStringField = text; }

    // Simple mode for good: no menu items, no placeholder, the simple left
    // end; every text change searches.
    void setSimpleMode();
    bool hasSimpleMode() const { return _simpleMode; }

    QRectF textRectForFrame(const QRectF& frame) const;
    ProgressPieces progressPieces(const QRectF& frame) const;
    // Whether the placeholder is drawn now (not empty, no text, the window
    // has a focused view, and the field is not being edited in the key
    // window).
    bool drawsPlaceholder() const;

    // The whole drawing below the text: focus ring, background, progress,
    // placeholder.
    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame) const;
    void drawFocusRingWithFrame(QPainter& painter, const QRectF& frame) const;
    void drawBaseImageWithFrame(QPainter& painter, const QRectF& frame) const;
    void drawProgressIndicatorWithFrame(QPainter& painter, const QRectF& frame) const;
    void drawEmptyStringWithFrame(QPainter& painter, const QRectF& frame) const;

private:
    void choose(int index);
    const QImage& rightEnd(bool colour) const;

    QImage m_imgWLeft, m_imgWMiddle, m_imgWRight;
    QImage m_imgCLeft, m_imgCMiddle, m_imgCRight;
    QImage m_imgWUnprDel, m_imgCUnprDel, m_imgWPrDel, m_imgCPrDel;
    bool drawsFocusRingFlag = true;
    bool _clearButtonPressed = false;
    bool m_drawProgress = true;
    double maxValueField = 100.0;
    double minValueField = 0.0;
    double value = 0.0;
    QString emptyStringField;
    CCSearchField* parentTextField;
    std::unique_ptr<QMenu> m_menu;
    QList<QAction*> mItems;
    unsigned length = 0;
    bool _simpleMode = false;
    QString mAction;
};
