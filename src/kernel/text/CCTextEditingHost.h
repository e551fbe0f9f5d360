#pragma once

class CCFieldEditor;

// The canvas as seen by an in-place editor: it hosts the editor over the
// edited component, hears of every change and takes the keyboard focus back
// when editing ends. The defaults do nothing.
class CCTextEditingHost {
public:
    // How the user left an edit ("NSTextMovement"): no movement (Enter),
    // on to the next field (Tab) or back to the one before (Shift-Tab).
    static constexpr int noMovement = 0;
    static constexpr int tabMovement = 17;
    static constexpr int backtabMovement = 18;

    virtual ~CCTextEditingHost() = default;

    // The editor is shown over the canvas / taken away.
    virtual void addEditor(CCFieldEditor*) { }
    virtual void removeEditor(CCFieldEditor*) { }
    // False for a canvas without a window: focus then stays where it is.
    virtual bool hasWindow() const { return true; }
    // The editor (null: the canvas itself) becomes the keyboard focus.
    virtual void makeFirstResponder(CCFieldEditor*) { }
    virtual void textDidChange() { }
    virtual void textStorageDidProcessEditing() { }
    virtual void setupRulerView() { }
    // Whether an edited text shows its ruler.
    virtual bool isViewNeedsRulers() const { return false; }
    // The editor asks to end the edit ("end editing") with the movement.
    virtual void textDidEndEditing(CCFieldEditor*, int movement) { (void)movement; }
};
