// The editor sheet of circle text.
#pragma once

#include "kernel/text/CircleTextSheet.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

#include <memory>
#include <vector>

class CCTextEditingHost;
class CDDCircleTextView;
class CFTComponent;
class QDialog;
class QPushButton;

// The sheet in which a circle text is edited: a window-modal dialog on the
// canvas's window holding a text view and a "Close" button. The view
// starts with the text's own storage (attributes and all) and its
// alignment; every change goes to the design at once through the canvas's
// `setAtributedStringForCircleText:forObject:` (CircleTextCanvasCommands).
// While the sheet is open it follows the canvas's alignment and spacing
// commands, which post "CircleTextLeftAlignment", "CircleTextRightAlignment",
// "CircleTextCenterAlignment", "CircleTextJustifiedAlignment",
// "CircleTextCharacterSpacing" and "CircleTextLineSpacing" with the
// canvas's window as object.
//
// "Close" (btnOk) writes the view's text into the rich text, ends the
// component's editing and ends the sheet with 2; Escape (btnCancel) ends
// it with 0 and leaves the text as typed and the editing flag set (the
// canvas ends editing). The sheet is shown without waiting for it, so
// that every typed key is its own event and its own undo step.
class CDDCircleTextEditor : public CircleTextSheet {
public:
    CDDCircleTextEditor();
    ~CDDCircleTextEditor() override;

    // Remembers the component (a CFTComponent), its text and the canvas
    // (a CCTextEditingHost that is a widget), fills the view, observes the
    // six notifications and shows the sheet on the canvas's window.
    // Answers -1: the end code comes with the sheet's end (lastEndCode).
    int runSheet(void* component, CDDText& text, void* view) override;

    void btnOk();
    void btnCancel();
    void alignTextLeft();
    void alignTextRight();
    void alignTextCenter();
    void alignTextJustified();
    // Reload the view from the component's text (already changed).
    void lineSpacing();
    void characterSpacing();

    QDialog* window() const;
    CDDCircleTextView* textView() const { return _textView; }
    QPushButton* closeButton() const { return _btnClose; }
    // The code the last sheet ended with; -1 while one runs or before any.
    int lastEndCode() const { return mLastEndCode; }
    bool isObserving() const { return !mObservations.empty(); }

private:
    void textDidChange();
    void circleEditorSheetDidEnd(int returnCode);
    void removeObservations();
    void reloadFromComponent();

    // Made anew when the canvas's window took the last one with it.
    void build();

    // Owned; null once the canvas's window it was shown on deleted it.
    QPointer<QDialog> _window;
    CDDCircleTextView* _textView = nullptr;
    QPushButton* _btnClose = nullptr;
    CFTComponent* _component = nullptr;
    CDDText* _ddText = nullptr;
    CCTextEditingHost* _inView = nullptr;
    std::vector<NotificationCenter::Token> mObservations;
    int mLastEndCode = -1;
};
