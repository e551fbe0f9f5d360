#pragma once

#include "canvas/ReplaceTextSource.h"
#include "kernel/foundation/AttributedString.h"

#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <memory>
#include <optional>

class CFTTextExt;
class LayoutManager;
class QMimeData;
class TextContainer;
class TextStorage;

// The Import pane's read-only view of the imported records as they will
// look in the design: the records text laid out by the chosen data format
// on a light ground, an empty-state message without records and a drag
// hint along the bottom edge. It is where the records leave for the
// design: a click (press and release without moving) sends "replaceText:"
// through the command router with the view as sender (the canvas puts the
// records into the selected texts or inserts a new one); a drag carries a
// new extended text of the records, which the canvas inserts where it is
// dropped.
//
// Drawing, in the view's coordinates (w × h): the ground (212, 219, 228)
// / 255, grey 142/255 lines along the top and bottom edges, the text 5
// points in from the top left and never in the bottom 23 points; without
// text the message "ImportString" at h × 0.5 − 20, with text the hint
// "DragDropString" in (0, h − 22, w, 20). Both are RTF resources.
class CCDDragTextImageView : public QWidget, public ReplaceTextSource {
    Q_OBJECT
public:
    // The room at the bottom the text never takes, and the hint's strip.
    static constexpr double bottomMargin = 23.0;
    static constexpr double hintTop = 22.0;
    static constexpr double hintHeight = 20.0;
    static constexpr double textInset = 5.0;
    // The records' font size for the design, and the least a drag uses.
    static constexpr double designFontSize = 10.0;
    static constexpr double minimumDragFontSize = 4.0;
    // The kind of a new extended text (its default size on the canvas).
    static constexpr int extendedTextKind = 40;

    static QColor groundColor();
    static QColor lineColor();

    explicit CCDDragTextImageView(QWidget* parent = nullptr);
    ~CCDDragTextImageView() override;

    // Shows the text: a delimiter "\n" keeps each record on one line, any
    // other lets the text wrap at the view's width; a null format or
    // delimiter keeps the stored one. A null text only redraws.
    void setDataText(const std::optional<AttributedString>& text, const QString& format, const QString& delimiter);

    // ---- What the canvas asks (ReplaceTextSource) ----
    AttributedString textStorage() const override;
    QString formatString() const override { return _formatString; }
    QString delimiterString() const override { return _delimiterString; }
    // A copy of the text in the user font of the size, its tab stops fitted
    // to its columns when it has a paragraph style.
    AttributedString createTextWithFontSize(double size) const override;
    // A new extended text of one frame at (0, 0) of the size holding the
    // text, with the stored format and delimiter; owned by the caller.
    CFTComponent* createComponentWithText(const AttributedString& text, QSizeF size) const override;

    // The wider of the view's width and the widest laid line; the height
    // of all glyphs.
    double getContSizeX() const;
    double getContSizeY() const;
    // Whether lines wrap at the view's width (any delimiter but "\n").
    bool wrapsLines() const { return mWraps; }
    // The laid lines' count (for the tests of wrapping).
    int lineCount() const;

    // ---- The drag, as a press at the point starts it ----
    struct DragGeometry {
        double width = 0;
        double height = 0;
        double fontSize = designFontSize;
        double scale = 1.0;
        QPointF start;
    };
    // The new text's size, font size, the image's scale and the start
    // point, from the window's focus: the canvas (its default text height
    // and zoom), another view, or none (a text field counts as none: the
    // view's size, font size 10 and the press point).
    DragGeometry dragGeometry(QPointF press) const;
    // The drag's data, types in this order: "MireltorAttributedText" (the
    // keyed archive of the text in the drag's font size),
    // "TessalineDocumentType" (the one new text component as an XML
    // property list), "DragAndDropStartX" and "DragAndDropStartY" ("%f").
    // The drag image when asked. Null without records.
    std::unique_ptr<QMimeData> dragPayload(const DragGeometry& geometry, QImage* dragImage = nullptr) const;
    // The click's command.
    void sendReplaceText();

    const std::optional<AttributedString>& emptyString() const { return _emptyString; }
    const std::optional<AttributedString>& dndString() const { return _dndString; }
    bool isEmpty() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void layoutContainer();
    void startDrag(QPointF press);
    static std::optional<AttributedString> readResource(const char* name);
    static void drawAttributedText(QPainter* painter, const AttributedString& text, const QRectF& rect);

    std::optional<AttributedString> _emptyString;
    std::optional<AttributedString> _dndString;
    QString _formatString;
    QString _delimiterString;
    std::unique_ptr<TextStorage> mStorage;
    std::unique_ptr<LayoutManager> mLayout;
    std::unique_ptr<TextContainer> mContainer;
    bool mWraps = false;
    // The press being tracked.
    std::optional<QPointF> mPress;
};
