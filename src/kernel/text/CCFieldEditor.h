#pragma once

#include "kernel/foundation/AttributedString.h"
#include "kernel/text/TextEditEvent.h"

#include <QRectF>
#include <QSizeF>

class CCLayoutManager;
class QPainter;
class CCTextEditingHost;
class TextContainer;
class TextStorage;

// The one shared in-place editor of simple texts: the model side of a text
// view laid over the edited component. It shows the storage of the text
// container it is attached to, keeps a selection, typing attributes and
// marked (input-method) text, and takes replayed clicks and key presses.
// Its frame is in canvas points; its rotation (degrees) turns it about its
// frame origin.
class CCFieldEditor {
public:
    using Range = AttributedString::Range;

    explicit CCFieldEditor(QRectF frame = QRectF(0, 0, 100, 100));
    virtual ~CCFieldEditor() = default;
    CCFieldEditor(const CCFieldEditor&) = delete;
    CCFieldEditor& operator=(const CCFieldEditor&) = delete;

    // Shows the container's text; null detaches.
    void attach(TextContainer* container, CCLayoutManager* layoutManager, TextStorage* storage);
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
    // Removes the selection (the character before an insertion point).
    void deleteBackward();
    virtual void deleteSelection();

    bool hasMarkedText() const { return mMarked.length > 0; }
    Range markedRange() const { return mMarked; }
    void setMarkedText(const QString& text);
    // Commits the marked text.
    void unmarkText();

    // A click: the insertion point goes to the character under it.
    void mouseDown(const TextEditEvent& event);
    // A key press: its characters are typed (backspace deletes).
    void keyDown(const TextEditEvent& event);

    // Paints the selection, the text of the edited frame over it (the
    // frame draws none while it is edited), the insertion point (when
    // caretOn: the canvas blinks it) and the underline of marked text over
    // the canvas, under the editor's frame: its origin and its rotation.
    void draw(QPainter* painter, bool caretOn) const;
    // The insertion point's line in the editor's own coordinates.
    QRectF insertionPointRect() const;

    void setNeedsDisplay() { ++mDisplayRequests; }
    int displayRequests() const { return mDisplayRequests; }

protected:
    void replaceSelection(const AttributedString& text);
    void changed();
    CCLayoutManager* layoutManager() const { return mLayoutManager; }

private:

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
    CCLayoutManager* mLayoutManager = nullptr;
    TextStorage* mStorage = nullptr;
    Range mSelection;
    Range mMarked;
    AttributeSet mTypingAttributes;
    int mDisplayRequests = 0;
};
