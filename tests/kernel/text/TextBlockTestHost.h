#pragma once

#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/CDDTextBlock.h"

#include <functional>
#include <vector>

// The canvas as the frames of a flowing text see it: it passes the edits
// of the edited frame back to it, as the canvas does, and keeps the undo
// steps the editor records.
class TextBlockTestHost : public CCTextEditingHost {
public:
    CDDTextBlock* block = nullptr;
    std::vector<CCFieldEditor*> shown;
    int rulerResets = 0;
    std::vector<std::function<void()>> undoSteps;

    void addEditor(CCFieldEditor* editor) override { shown.push_back(editor); }
    void removeEditor(CCFieldEditor* editor) override { std::erase(shown, editor); }
    void textDidChange() override
    {
        if (block)
            block->textDidChange(&block->getEditor());
    }
    void textStorageDidProcessEditing() override
    {
        if (block)
            block->textDidProcessEditing(block->getContents());
    }
    void setupRulerView() override { ++rulerResets; }

    // Starts editing the frame (x, y, w, h) with this host recording undo.
    void edit(CDDTextBlock& frame, double x, double y, double w, double h)
    {
        block = &frame;
        frame.getEditor().setUndoRegistrar(
            [this](std::function<void()> step) { undoSteps.push_back(std::move(step)); });
        frame.startEditing(x, y, w, h, taLeft, nullptr, this, false, tcNone, false, 0.0, false, false);
    }
    // Runs the last recorded undo step.
    void undo()
    {
        if (undoSteps.empty())
            return;
        auto step = std::move(undoSteps.back());
        undoSteps.pop_back();
        step();
    }
};
