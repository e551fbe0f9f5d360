#pragma once

#include "kernel/foundation/ParagraphStyle.h"
#include "kernel/text/CCFieldEditor.h"

#include <QColor>

#include <functional>

class CDDText;
class FontManager;
class QMimeData;
class UndoManager;

// The in-place editor of one frame of a flowing text, on the frame's own
// container of the chain's shared layout manager. Beyond the field editor
// it records every change of the characters for undo, aligns the
// paragraphs of its selection, and keeps list markers and anchored text
// whole: a selection starting in such a run takes in the whole run.
//
// Field mode: while the layout manager keeps a highlighted data field (a
// tag T other than 0), deleting and the ligature, kerning, font, colour
// and attribute commands act on every run of field T in the whole text,
// each as one undo step with its own name; no insertion point is drawn.
// Any change of the selection ends field mode. Over a layout manager that
// keeps no highlighted field every command is the ordinary one.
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
    // Names the undo step of a field command (a key of the string table).
    using ActionNamer = std::function<void(const QString&)>;
    void setActionNamer(ActionNamer namer) { mActionNamer = std::move(namer); }
    // Records into a document's undo manager and names its steps (not
    // owned; null: no recording).
    void setUndoManager(UndoManager* manager);

    // The selection (L, N) as asked, unless it starts inside the text and
    // ends before its end: then a start in a list marker takes in the
    // whole marker, and a start in an anchored run the whole run (an
    // insertion point there selects the run; one right after a marker
    // stays an insertion point). The result is remembered as the frame's
    // last selection.
    void setSelectedRange(Range range) override;
    void insertText(const AttributedString& text) override;
    using CCFieldEditor::insertText;
    void deleteSelection() override;

    // ---- Field mode ----
    // The highlighted data field; 0 outside field mode.
    int highlightedField() const;
    bool isFieldMode() const { return highlightedField() != 0; }
    // In field mode every run of the field goes ("DELETE_FIELD").
    void deleteBackward() override;
    void deleteForward() override;
    // Ligature 1, 2 and 0 ("USE_STANDARD_FIELD_LIGATURES",
    // "USE_ALL_FIELD_LIGATURES", "TURN_OFF_FIELD_LIGATURES").
    void useStandardLigatures();
    void useAllLigatures();
    void turnOffLigatures();
    // Kerning 0, the old kerning + 0.1 and - 0.1 of each stretch (none
    // counts as 0) ("TURN_OFF_FIELD_KERNING", "LOOSEN_FIELD_KERNING",
    // "TIGHTEN_FIELD_KERNING").
    void turnOffKerning();
    void loosenKerning();
    void tightenKerning();
    // The manager's conversion of the font at each field run's first
    // character ("CHANGE_FIELD_FONT"); outside field mode each run of the
    // selection (or the typing attributes) gets its own font converted.
    void changeFont(const FontManager& manager);
    // The colour on every field run ("CHANGE_FIELD_COLOR"), else on the
    // selection.
    void changeColor(const QColor& color);
    // Each uniform stretch of a field run gets the manager's conversion of
    // its attributes ("CHANGE_FIELD_ATTRS"), else each stretch of the
    // selection.
    void changeAttributes(const FontManager& manager);
    // Replaces the whole text as one undoable step; undoing goes through
    // this same operation. The storage's delegate hears of the change.
    void setContents(const AttributedString& text);
    bool shouldDrawInsertionPoint() const override { return !isFieldMode(); }

    // ---- Paste, insertion and drops ----
    // The text's data fields and list markers become plain text, then the
    // paste; one Undo takes back both.
    void paste() override;
    void pasteAsPlainText() override;
    // The text's plain characters at the selection in the typing
    // attributes, undone like typing.
    void insertTextualObject(const CDDText& text);
    // Whether a drag over the editor offers what it takes: text, rich
    // text, a colour, files or an address card.
    static bool acceptsDrag(const QMimeData* data);

    // ---- Ruler ----
    // A marker moved on the ruler: `change` is the paragraph style change
    // it makes. Outside field mode it changes the selection's paragraphs;
    // in field mode with a field at the selection the paragraph style
    // found there then goes to every paragraph; in field mode without one
    // nothing changes. Undoable.
    void rulerDidMoveMarker(const std::function<void(ParagraphStyle&)>& change);
    // The paragraphs of the selection get the tab stop / lose it
    // (undoable).
    void addTabStop(const ParagraphStyle::TextTab& tab);
    void removeTabStop(const ParagraphStyle::TextTab& tab);
    // The paragraph style at the selection's start (the ruler shows it).
    ParagraphStyle paragraphStyleAtSelection() const;

    // The paragraphs a paragraph command acts on: those of the selection.
    Range rangeForUserParagraphAttributeChange() const;
    void alignLeft();
    void alignCenter();
    void alignRight();
    // Gives the paragraphs of the range the alignment (undoable).
    void setAlignment(ParagraphStyle::Alignment alignment, Range range);

    // Removes the data-field and list attributes from the whole text
    // (recorded: undoing brings the tags back).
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

    // Runs the field-mode change on every run of field T ("FTTextTag")
    // of a copy of the text, which then becomes the text (setContents),
    // names the step and redisplays.
    void changeFieldRuns(const std::function<void(AttributedString&, Range)>& change, const char* actionName);
    // Changes the attributes of each stretch of the range (the selection
    // outside field mode), undoably.
    void changeStretches(Range range, const std::function<void(AttributeSet&)>& change);
    // In field mode the change on every field run (one step named by the
    // key), else on the selection.
    void changeRunsOrSelection(const std::function<void(AttributeSet&)>& change, const char* fieldActionName);
    void deleteFieldRuns();
    void changeParagraphs(Range range, const std::function<void(ParagraphStyle&)>& change);
    void nameAction(const char* key);
    bool pasteWithPlainTags(bool rich);

    UndoRegistrar mUndo;
    ActionNamer mActionNamer;
    bool mRulerVisible = false;
};
