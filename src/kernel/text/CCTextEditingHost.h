#pragma once

class CCFieldEditor;

// The canvas as seen by an in-place editor: it hosts the editor over the
// edited component, hears of every change and takes the keyboard focus back
// when editing ends. The defaults do nothing.
class CCTextEditingHost {
public:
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
};
