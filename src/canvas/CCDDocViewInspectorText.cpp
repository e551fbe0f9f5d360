// What the inspector's Text pane asks of the canvas beyond its styling
// actions: the data field of a merge text chosen in the pane's table.
#include "canvas/CCDDocView.h"

#include "kernel/model/CFTComponent.h"
#include "kernel/view/CFTCDView.h"

CFTComponent* CCDDocView::firstTextWithDataFields() const
{
    for (CFTComponent* c : respondingComponentsForSituation(1))
        if (c && !c->containDataFields().isEmpty())
            return c;
    return nullptr;
}

void CCDDocView::highlightDataFieldForEditing(int tag)
{
    CFTCDView* view = ftView();
    CFTComponent* text = view ? firstTextWithDataFields() : nullptr;
    if (!text)
        return;
    text->setHighlightedDataField(textTagAttribute(tag));
    if (!text->isEditing()) {
        view->startEditText(nullptr, static_cast<CCTextEditingHost*>(this), text);
        view->setOperMode(omTextEditing);
        // Starting the editor may reset the field painted as highlighted.
        if (int(text->getHighlightedDataField()) != tag)
            text->setHighlightedDataField(textTagAttribute(tag));
    }
    invalidateObject(text);
}
