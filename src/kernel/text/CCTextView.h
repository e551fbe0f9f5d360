#pragma once

#include "kernel/foundation/ParagraphStyle.h"
#include "kernel/text/CCFieldEditor.h"

#include <functional>

class UndoManager;

// The in-place editor of one frame of a flowing text, on the frame's own
// container of the chain's shared layout manager. Beyond the field editor
// it records every change of the characters for undo, aligns the
// paragraphs of its selection, and keeps list markers and anchored text
// whole: a selection touching such a run takes in the whole run.
class CCTextView : public CCFieldEditor {
public:
    // Records the inverse of a change; the inverse, when run, records the
    // change again (so undoing makes the redo). Changes made by the
    // storage's listeners in answer to an edit belong to the edit.
    using UndoRegistrar = std::function<void(std::function<void()>)>;

    explicit CCTextView(QRectF frame = QRectF(0, 0, 240, 180));

    // Null: changes are not recorded.
    void setUndoRegistrar(UndoRegistrar registrar) { mUndo = std::move(registrar); }
    bool hasUndoRegistrar() const { return bool(mUndo); }
    // Records into a document's undo manager (not owned; null: no recording).
    void setUndoManager(UndoManager* manager);

    void setSelectedRange(Range range) override;
    void insertText(const AttributedString& text) override;
    using CCFieldEditor::insertText;
    void deleteSelection() override;

    // The paragraphs a paragraph command acts on: those of the selection.
    Range rangeForUserParagraphAttributeChange() const;
    void alignLeft();
    void alignCenter();
    void alignRight();
    // Gives the paragraphs of the range the alignment (undoable).
    void setAlignment(ParagraphStyle::Alignment alignment, Range range);

    // Removes the data-field and list attributes from the whole text.
    void deleteTextTags();

    // Gives the range the attributes of the replacement's runs (same
    // characters), recording the way back.
    void setAttributesUndoably(Range range, const AttributedString& replacement);

    bool isRulerVisible() const { return mRulerVisible; }
    void setRulerVisible(bool on) { mRulerVisible = on; }

private:
    // Replaces the range by the text and records the way back.
    void replaceRecorded(Range range, const AttributedString& text);
    // Records the way from the storage's text back to the text before a
    // change, whatever the change's listeners did to the text on the way
    // (list markers renewed as the user types): the differing stretch.
    // Undoing puts the selection back as it was before the change.
    void recordDifference(const AttributedString& before, Range selectionBefore);
    // Puts the piece in place of the window, unheard by the storage's
    // listeners (the text is restored as it was), and records the way back.
    void restore(Range window, const AttributedString& piece, Range selection);

    UndoRegistrar mUndo;
    bool mRulerVisible = false;
};
