// What the circle text's editor sheet asks of the canvas.
#pragma once

class AttributedString;
class CFTComponent;

// The canvas command the editor sheet sends at every change of its text:
// `setAtributedStringForCircleText:forObject:` replaces the circle text's
// string with the attributed string, registers the previous string with
// the document's undo manager (an undo step per typed change) and redraws
// the object. The canvas that opens the sheet answers it; a sheet over a
// canvas that does not leaves the design alone until "Close".
// At the sheet's end it tells the canvas, which ends text editing.
class CircleTextCanvasCommands {
public:
    virtual ~CircleTextCanvasCommands() = default;
    virtual void setAtributedStringForCircleText(const AttributedString& string, CFTComponent* circleText) = 0;
    // The sheet ended (closed or cancelled): the canvas leaves text
    // editing. Nothing by default.
    virtual void circleTextSheetDidEnd(CFTComponent* circleText) { (void)circleText; }
};
