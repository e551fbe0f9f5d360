#pragma once

#include "kernel/foundation/AttributedString.h"
#include "kernel/text/TextEditEvent.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

class CCCustomSelection;
class CCLayoutManager;
class LayoutManager;
class QMimeData;
class QPainter;
class CCTextEditingHost;
class TextContainer;
class TextStorage;

// The one shared in-place editor of simple texts: the model side of a text
// view laid over the edited component. It shows the storage of the text
// container it is attached to, keeps a selection, typing attributes and
// marked (input-method) text, and takes replayed clicks, drags and key
// presses with the ordinary editing of a text view: arrows, Home/End and
// Ctrl+arrows move the insertion point, Shift extends the selection, a
// drag selects, a double click selects a word, and Cut, Copy and Paste go
// through the clipboard as plain and rich text. In an address field or a
// table cell, keypad Enter, Tab and Shift-Tab end the edit instead (the
// delegate hears how the user moved on). Its frame is in canvas points;
// its rotation (degrees) turns it about its frame origin.
class CCFieldEditor {
public:
    using Range = AttributedString::Range;

    explicit CCFieldEditor(QRectF frame = QRectF(0, 0, 100, 100));
    virtual ~CCFieldEditor() = default;
    CCFieldEditor(const CCFieldEditor&) = delete;
    CCFieldEditor& operator=(const CCFieldEditor&) = delete;

    // Shows the container's text; null detaches. The layout manager's
    // highlighted field and last selection are used when it keeps them.
    void attach(TextContainer* container, LayoutManager* layoutManager, TextStorage* storage);
    TextContainer* textContainer() const { return mContainer; }
    TextStorage* textStorage() const { return mStorage; }
    QString string() const;

    QRectF frame() const { return mFrame; }
    void setFrame(QRectF frame) { mFrame = frame; }
    void setFrameOrigin(QPointF origin) { mFrame.moveTopLeft(origin); }
    double frameRotation() const { return mRotation; }
    void setFrameRotation(double degrees) { mRotation = degrees; }
    QSizeF minSize() const { return mMinSize; }
    void setMinSize(QSizeF size) { mMinSize = size; }
    QSizeF maxSize() const { return mMaxSize; }
    void setMaxSize(QSizeF size) { mMaxSize = size; }
    bool isHorizontallyResizable() const { return mHorizontallyResizable; }
    void setHorizontallyResizable(bool on) { mHorizontallyResizable = on; }
    bool isVerticallyResizable() const { return mVerticallyResizable; }
    void setVerticallyResizable(bool on) { mVerticallyResizable = on; }
    bool drawsBackground() const { return false; }
    bool allowsUndo() const { return true; }
    bool usesRuler() const { return true; }

    bool isAddressFieldEditor() const { return mAddressField; }
    void setAddressFieldEditor(bool on) { mAddressField = on; }
    bool isTableCellFieldEditor() const { return mTableCell; }
    void setTableCellFieldEditor(bool on) { mTableCell = on; }

    CCTextEditingHost* delegate() const { return mDelegate; }
    void setDelegate(CCTextEditingHost* host) { mDelegate = host; }
    CCTextEditingHost* superview() const { return mSuperview; }
    void setSuperview(CCTextEditingHost* host) { mSuperview = host; }

    Range selectedRange() const { return mSelection; }
    // Limited to the text; remembered by the layout manager, whose
    // highlighted data field it clears.
    virtual void setSelectedRange(Range range);
    void selectAll();

    const AttributeSet& typingAttributes() const { return mTypingAttributes; }
    void setTypingAttributes(const AttributeSet& attributes) { mTypingAttributes = attributes; }

    // Replaces the selection by the text (plain text in the typing
    // attributes) and places the insertion point after it.
    void insertText(const QString& text);
    virtual void insertText(const AttributedString& text);
    // Removes the selection (the character before / after an insertion
    // point).
    virtual void deleteBackward();
    virtual void deleteForward();
    virtual void deleteSelection();

    // ---- Moving the insertion point ----
    enum class Move { Left, Right, WordLeft, WordRight, LineStart, LineEnd, Up, Down, TextStart, TextEnd };
    // Moves the insertion point; extending, the selection's moving end
    // goes and its anchor stays.
    void moveInsertionPoint(Move move, bool extend);
    // The word (letters and digits) at the index, or the one character
    // there when it is none.
    Range wordRangeAt(qsizetype index) const;

    // ---- Clipboard ----
    // The MIME type of rich text on the clipboard.
    static const QString rtfMimeType; // "text/rtf"
    // The selection as plain and rich text; null for an empty selection.
    QMimeData* mimeDataForSelection() const;
    void copy() const;
    void cut();
    // Rich text when the clipboard holds it, else plain text in the typing
    // attributes.
    virtual void paste();
    virtual void pasteAsPlainText();
    // The clipboard's text for a paste, rich when asked and present.
    static std::optional<AttributedString> pastedText(const QMimeData* data, bool rich, const AttributeSet& typing);

    bool hasMarkedText() const { return mMarked.length > 0; }
    Range markedRange() const { return mMarked; }
    void setMarkedText(const QString& text);
    // Commits the marked text.
    void unmarkText();

    // A click: the insertion point goes to the character under it (Shift:
    // the selection extends to it; a double click selects the word).
    void mouseDown(const TextEditEvent& event);
    // A drag after the click: the selection runs from the click to here.
    void mouseDragged(const TextEditEvent& event);
    // A key press. In an address field keypad Enter (U+0003) ends the edit
    // with no movement; in an address field or a table cell Tab and
    // Backtab (U+0019) end it with the tab movement, or the backtab one
    // while Shift is held. Nothing of these keys is inserted. Everything
    // else is the text view's (interpretKeyEvent).
    void keyDown(const TextEditEvent& event);
    // The text view's reading of a key: moves, deletes, a line break for
    // Return and Enter, a tab for Tab, and typed characters.
    void interpretKeyEvent(const TextEditEvent& event);

    // Paints the selection, the text of the edited frame over it (the
    // frame draws none while it is edited), the insertion point (when
    // caretOn: the canvas blinks it) and the underline of marked text over
    // the canvas, under the editor's frame: its origin and its rotation.
    void draw(QPainter* painter, bool caretOn) const;
    // The insertion point's line in the editor's own coordinates.
    QRectF insertionPointRect() const;
    // Whether the insertion point is drawn at all.
    virtual bool shouldDrawInsertionPoint() const { return true; }

    void setNeedsDisplay() { ++mDisplayRequests; }
    int displayRequests() const { return mDisplayRequests; }

protected:
    void replaceSelection(const AttributedString& text);
    // Limits the selection to the text after the text changed under it,
    // leaving the highlighted field as it is.
    void keepSelectionInText();
    void changed();
    LayoutManager* layoutManager() const { return mLayoutManager; }
    // The layout manager's highlighted field and last selection; null when
    // it keeps none.
    CCCustomSelection* customSelection() const;
    CCLayoutManager* selectionKeeper() const;

private:
    // The index of a point in canvas coordinates.
    qsizetype characterIndexForLocation(QPointF location) const;
    // Selects from the anchor to the moving end, keeping the anchor.
    void selectFromAnchor(qsizetype anchor, qsizetype focus);
    qsizetype selectionFocus() const;
    qsizetype movedIndex(Move move, qsizetype from) const;
    QRectF caretRectAt(qsizetype index) const;
    void endEditing(int movement);

    QRectF mFrame;
    double mRotation = 0.0;
    QSizeF mMinSize;
    QSizeF mMaxSize {1e6, 1e6};
    bool mHorizontallyResizable = false;
    bool mVerticallyResizable = false;
    bool mAddressField = false;
    bool mTableCell = false;
    CCTextEditingHost* mDelegate = nullptr;
    CCTextEditingHost* mSuperview = nullptr;
    TextContainer* mContainer = nullptr;
    LayoutManager* mLayoutManager = nullptr;
    TextStorage* mStorage = nullptr;
    Range mSelection;
    qsizetype mAnchor = 0;
    Range mMarked;
    AttributeSet mTypingAttributes;
    int mDisplayRequests = 0;
};
