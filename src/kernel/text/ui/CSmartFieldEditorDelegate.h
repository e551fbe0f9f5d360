#pragma once

class CFTSmartField;
class CSmartFieldEditor;

// Who hears the end of the smart-field editor's sheet: the canvas, which
// applies an accepted format or drops a cancelled new field.
class CSmartFieldEditorDelegate {
public:
    virtual ~CSmartFieldEditorDelegate() = default;

    // `returnCode` 0 accepts, 1 cancels; `context` is the field when the
    // run was opened for a new field, else null.
    virtual void smartFieldEditorSheetDidEnd(CSmartFieldEditor* editor, int returnCode, CFTSmartField* context) = 0;
};
