// The canvas as the host of in-place text editing: starting and ending an
// edit, painting and feeding the hosted editor (keys, clicks, drags, input
// methods, commands), following its changes, and the ruler while a text is
// edited.
#include "canvas/CCDDocView.h"

#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDTextRulerClient.h"
#include "canvas/CCRulerView.h"
#include "canvas/SenderValues.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/FontManager.h"
#include "kernel/text/TextContainer.h"
#include "kernel/view/CFTCDView.h"
#include "platform/UndoScope.h"

#include <QAction>
#include <QHash>
#include <QDragMoveEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The platform's characters of keypad Enter and Backtab.
constexpr QChar kEnterCharacter(0x03);
constexpr QChar kBacktabCharacter(0x19);

// The commands the hosted editor takes while a text is edited; the field
// commands only a flowing text's frame editor.
using EditorCommand = std::function<void(CCFieldEditor&, QObject*)>;
using TextViewCommand = std::function<void(CCTextView&, QObject*)>;

// Built on the first call and then shared. performTextCommand compares a find() from one call with
// an end() from another, which holds only because both calls return this same table; a table
// returned by value would break it.
const QHash<QString, EditorCommand>& editorCommands()
{
    static const QHash<QString, EditorCommand> table {
        { QStringLiteral("cut:"), [](CCFieldEditor& e, QObject*) { e.cut(); } },
        { QStringLiteral("copy:"), [](CCFieldEditor& e, QObject*) { e.copy(); } },
        { QStringLiteral("paste:"), [](CCFieldEditor& e, QObject*) { e.paste(); } },
        { QStringLiteral("pasteAsPlainText:"), [](CCFieldEditor& e, QObject*) { e.pasteAsPlainText(); } },
        { QStringLiteral("selectAll:"), [](CCFieldEditor& e, QObject*) { e.selectAll(); } },
        { QStringLiteral("delete:"), [](CCFieldEditor& e, QObject*) { e.deleteBackward(); } },
        { QStringLiteral("deleteBackward:"), [](CCFieldEditor& e, QObject*) { e.deleteBackward(); } },
        { QStringLiteral("deleteForward:"), [](CCFieldEditor& e, QObject*) { e.deleteForward(); } },
    };
    return table;
}

// These need a CCTextView, so takesTextCommand offers them only while hostedTextView() gives one.
// The colour command reads its value from the sender, while changeAttributes: asks the shared font
// manager and leaves the sender alone.
const QHash<QString, TextViewCommand>& textViewCommands()
{
    static const QHash<QString, TextViewCommand> table {
        { QStringLiteral("useStandardLigatures:"), [](CCTextView& t, QObject*) { t.useStandardLigatures(); } },
        { QStringLiteral("useAllLigatures:"), [](CCTextView& t, QObject*) { t.useAllLigatures(); } },
        { QStringLiteral("turnOffLigatures:"), [](CCTextView& t, QObject*) { t.turnOffLigatures(); } },
        { QStringLiteral("turnOffKerning:"), [](CCTextView& t, QObject*) { t.turnOffKerning(); } },
        { QStringLiteral("loosenKerning:"), [](CCTextView& t, QObject*) { t.loosenKerning(); } },
        { QStringLiteral("tightenKerning:"), [](CCTextView& t, QObject*) { t.tightenKerning(); } },
        { QStringLiteral("changeColor:"), [](CCTextView& t, QObject* s) { t.changeColor(SenderValues::color(s)); } },
        { QStringLiteral("changeAttributes:"),
            [](CCTextView& t, QObject*) { t.changeAttributes(FontManager::sharedFontManager()); } },
    };
    return table;
}

const QString kChangeRulerFromMenu = QStringLiteral("changeRulerFromMenu:");

// The platform's modifier masks of Qt's modifiers (Ctrl is the Command key).
int editModifiers(Qt::KeyboardModifiers modifiers)
{
    int flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= TextEditEvent::ShiftKey;
    if (modifiers & Qt::AltModifier)
        flags |= TextEditEvent::OptionKey;
    if (modifiers & Qt::ControlModifier)
        flags |= TextEditEvent::CommandKey;
    // With the Ctrl line above, the two keys change places: Ctrl+Shift gives CommandKey and
    // ShiftKey, and Meta alone gives ControlKey.
    if (modifiers & Qt::MetaModifier)
        flags |= TextEditEvent::ControlKey;
    return flags;
}

// A key press as the editor reads it.
TextEditEvent editEventForKey(const QKeyEvent* event)
{
    TextEditEvent typed;
    typed.type = TextEditEvent::KeyDown;
    typed.key = event->key();
    typed.modifiers = editModifiers(event->modifiers());
    // Keypad Enter and Return get different characters, 0x03 and a carriage return, so the
    // receiver can tell them apart by text alone. The keys named here do not depend on the text Qt
    // delivers.
    switch (event->key()) {
    case Qt::Key_Backspace:
        typed.characters = QString(QChar(0x08));
        break;
    case Qt::Key_Enter:
        typed.characters = QString(kEnterCharacter);
        break;
    case Qt::Key_Return:
        typed.characters = QStringLiteral("\r");
        break;
    case Qt::Key_Tab:
        typed.characters = QStringLiteral("\t");
        break;
    case Qt::Key_Backtab:
        typed.characters = QString(kBacktabCharacter);
        break;
    default:
        // Printable keys pass the text as Qt composed it, so Shift with A gives "A" here and "a"
        // in charactersIgnoringModifiers. The text may be empty, as for a dead key, and then only
        // key and modifiers say what was pressed.
        typed.characters = event->text();
        break;
    }
    // Shift-Tab still is the Tab key; a dead key has no characters.
    typed.charactersIgnoringModifiers
        = event->key() == Qt::Key_Backtab ? QStringLiteral("\t") : typed.characters.toLower();
    return typed;
}

// Keys that stay with the editor even while Ctrl is held. In keyPressEvent, Ctrl+Left therefore
// reaches the text, while Ctrl+C goes to the base class as a shortcut.
bool isMoveOrDeleteKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return true;
    default:
        return false;
    }
}

} // namespace

void CCDDocView::startEditTextWithEvent(const TextEditEvent* event, FTPoint point)
{
    if (!m_ftView)
        return;
    // The canvas passes itself as the host, the interface through which the editor is added and
    // removed and its changes are reported. The cast is needed because startEditText takes a
    // pointer to a non-const event.
    m_ftView->startEditText(const_cast<TextEditEvent*>(event), static_cast<CCTextEditingHost*>(this), point.x, point.y);
    // Read once, after the edit has started, so that the position and the document size are fitted
    // to the same visible size.
    const QSizeF visible = superviewSize();
    adobtPositionToViewSize(visible);
    adobtSizeToDocumentSize(visible);
    update();
}

// This leaves the operating mode as it is. A caller that is done with editing sets omIdle
// afterwards and reports the selection, as the Escape branch of keyPressEvent does.
void CCDDocView::endEditText()
{
    if (m_ftView)
        m_ftView->endEditText();
    update();
}

void CCDDocView::addEditor(CCFieldEditor* editor)
{
    // Must come first, because hostedTextView() casts this pointer. The canvas only refers to the
    // editor: removeEditor clears the pointer and deletes nothing.
    mEditor = editor;
    if (CCTextView* textView = hostedTextView()) {
        // The frame's typing records into the document's undo.
        textView->setUndoManager(undoManager());
        if (CCDDocScrollView* scroll = scrollView()) {
            // Made on first need and kept for later edits. The ruler receives a bare pointer to
            // it, so the object must stay alive for as long as the ruler may use it.
            if (!mTextRulerClient)
                mTextRulerClient = std::make_unique<CCDTextRulerClient>(*this);
            scroll->horizontalRuler()->setClientView(mTextRulerClient.get());
        }
    }
    // Comes after the client is set: updateRulerMarkers shows tab markers only when the ruler's
    // client is the text client, and would clear them otherwise.
    updateRulerMarkers();
    update();
}

void CCDDocView::removeEditor(CCFieldEditor* editor)
{
    // Removing an editor that is no longer the current one changes nothing here, so a late call
    // cannot drop its successor.
    if (mEditor == editor) {
        // The undo manager is detached before mEditor is cleared, since hostedTextView() would
        // give null afterwards.
        if (CCTextView* textView = hostedTextView())
            textView->setUndoManager(nullptr);
        mEditor = nullptr;
        // A drag in progress ends with its editor. editorMouseUp tests only this flag, so if it
        // stayed set the next release would be swallowed.
        mEditorTracking = false;
    }
    update();
}

// Null both when there is no editor and when the editor is of another kind; callers use the result
// as the test for a flowing text.
CCTextView* CCDDocView::hostedTextView() const
{
    return dynamic_cast<CCTextView*>(mEditor);
}

void CCDDocView::makeFirstResponder(CCFieldEditor*)
{
    // The canvas keeps the keyboard focus and hands the keys on.
    setFocus(Qt::OtherFocusReason);
}

void CCDDocView::textDidChange()
{
    if (!m_ftView || m_ftView->getOperMode() != omTextEditing)
        return;
    CFTComponent* c = m_ftView->getOperObject();
    if (!c)
        return;
    // The component grows first, so the origin and size read below already include the new text.
    c->ExpandByText();
    if (mEditor && c->getType() != ctExtendedText) {
        const double x = c->GetEditingOriginX();
        const double y = c->GetEditingOriginY();
        const double w = c->GetEditingSizeX();
        const double h = c->GetEditingSizeY();
        mEditor->setFrame(QRectF(x, y, w, h));
        // The component turns about its centre but the editor about its frame's origin, so the
        // origin is moved to where the turned corner lies. For a 100 by 40 box at (0, 0) turned by
        // half a circle, the centre is (50, 20) and the origin becomes (100, 40).
        if (c->GetAngle() != 0) {
            double ox = x;
            double oy = y;
            rotatePoint(&ox, &oy, c->GetAngle(), x + w / 2, y + h / 2);
            mEditor->setFrameOrigin(QPointF(ox, oy));
        }
        if (TextContainer* container = mEditor->textContainer())
            container->setContainerSize(QSizeF(w, h));
    }
    invalidateObject(c);
    // Told last, when the editor already has its new frame and container size.
    c->textDidChange(mEditor);
}

void CCDDocView::textStorageDidProcessEditing()
{
    if (!m_ftView)
        return;
    CFTComponent* c = m_ftView->getOperObject();
    // Null without an editor, and handed on as it is in both cases below.
    TextStorage* storage = mEditor ? mEditor->textStorage() : nullptr;
    if (m_ftView->getOperMode() == omTextEditing && c) {
        c->SetMaxSizeForJapan(c->GetOriginX(), c->GetOriginY(), c->GetSizeX(), c->GetSizeY());
        c->textDidProcessEditing(storage);
        return;
    }
    // Outside an edit the changed text is matched to a component by comparison. The first match is
    // marked for expansion and repainted, and the search stops there.
    for (CFTComponent* candidate : m_ftView->GetCurrentComponents()) {
        if (candidate && candidate->isTextEqual(storage)) {
            candidate->NeedAutoExpand();
            invalidateObject(candidate);
            return;
        }
    }
}

// Gives both rulers the canvas client. From then on updateRulerMarkers finds a client other than
// the text one on the horizontal ruler and keeps it free of markers, until addEditor installs the
// text client again.
void CCDDocView::setupRulerView()
{
    CCDDocScrollView* scroll = scrollView();
    if (!scroll)
        return;
    if (!mCanvasRulerClient)
        mCanvasRulerClient = std::make_unique<CCDCanvasRulerClient>();
    scroll->horizontalRuler()->setClientView(mCanvasRulerClient.get());
    scroll->horizontalRuler()->setMarkers({});
    scroll->verticalRuler()->setClientView(mCanvasRulerClient.get());
}

bool CCDDocView::isViewNeedsRulers() const
{
    return scrollView() && scrollView()->rulersVisible();
}

void CCDDocView::updateRulerMarkers()
{
    CCDDocScrollView* scroll = scrollView();
    if (!scroll)
        return;
    CCRulerView* ruler = scroll->horizontalRuler();
    const CCTextView* textView = hostedTextView();
    if (!textView || ruler->clientView() != mTextRulerClient.get()) {
        ruler->setMarkers({});
        return;
    }
    const TextContainer* container = textView->textContainer();
    // The line width that text can use: the padding lies at both ends, so a container 200 wide
    // with a padding of 5 gives 190. Without a container the width is 0.
    const double width
        = container ? container->containerSize().width() - 2 * container->lineFragmentPadding() : 0.0;
    ruler->setMarkers(CCDTextRulerClient::markersForStyle(textView->paragraphStyleAtSelection(), width));
    ruler->update();
}

void CCDDocView::textDidEndEditing(CCFieldEditor*, int movement)
{
    // A call that comes when the mode is already idle ends here, so an edit that is over is not
    // closed a second time.
    if (!m_ftView || m_ftView->getOperMode() != omTextEditing || !m_ftView->getOperObject())
        return;
    // Kept before the edit is ended, so the restart for Tab does not depend on what the view holds
    // as its object afterwards.
    CFTComponent* edited = m_ftView->getOperObject();
    m_ftView->endEditText();
    m_ftView->setOperMode(omIdle);
    selectionChanged();
    // Tab goes on to the same component (a table moves to its next cell).
    if (movement == CCTextEditingHost::tabMovement && edited)
        m_ftView->startEditText(nullptr, static_cast<CCTextEditingHost*>(this), edited);
    update();
}

// ---- Commands while a text is edited ---------------------------------------------------

bool CCDDocView::takesTextCommand(const QString& id) const
{
    // The ruler menu works on the marker its item carries and not on the editor, so it is taken
    // even when no text is edited.
    if (id == kChangeRulerFromMenu)
        return true;
    if (!mEditor || !m_ftView || m_ftView->getOperMode() != omTextEditing)
        return false;
    // This test is what lets performTextCommand use mEditor and hostedTextView() without checking
    // them; call that only for an id accepted here.
    return editorCommands().contains(id) || (hostedTextView() && textViewCommands().contains(id));
}

void CCDDocView::performTextCommand(const QString& id, QObject* sender)
{
    UndoScope scope(undoManager());
    if (id == kChangeRulerFromMenu) {
        changeRulerFromMenu(sender);
        return;
    }
    if (const auto command = editorCommands().find(id); command != editorCommands().end())
        (*command)(*mEditor, sender);
    else if (const auto textCommand = textViewCommands().find(id); textCommand != textViewCommands().end())
        (*textCommand)(*hostedTextView(), sender);
    // The command may have changed the text or the selection, and with it the paragraph whose tabs
    // the ruler shows.
    updateRulerMarkers();
    update();
}

void CCDDocView::validateTextCommand(const QString& id, CommandState& state) const
{
    if (id != kChangeRulerFromMenu) {
        // Editor commands are enabled outright; whether they apply at all is the question
        // takesTextCommand answers.
        state.enabled = true;
        return;
    }
    // Only an item that carries a marker; checked when it is the marker's
    // kind.
    const auto* item = qobject_cast<const QAction*>(state.item);
    const QVariant marker = item ? item->data().toMap().value(CCRulerView::rulerMarkerKey) : QVariant();
    state.enabled = marker.metaType() == QMetaType::fromType<CCRulerMarker>();
    // An action without a tag property reads as 0, the left tab. Only a missing action gives -1,
    // which keeps the comparison below from matching by accident.
    const int tag = item ? item->property("tag").toInt() : -1;
    state.checked = state.enabled && marker.value<CCRulerMarker>().tabKind() == tag;
}

void CCDDocView::changeRulerFromMenu(QObject* sender)
{
    const auto* item = qobject_cast<const QAction*>(sender);
    const QVariantMap represented = item ? item->data().toMap() : QVariantMap();
    auto* ruler = dynamic_cast<CCRulerView*>(represented.value(CCRulerView::rulerViewKey).value<QObject*>());
    const QVariant markerValue = represented.value(CCRulerView::rulerMarkerKey);
    // Also covers the sender: if it is null or no action, the map is empty and the ruler null, so
    // the sender can be used below without a test.
    if (!ruler || markerValue.metaType() != QMetaType::fromType<CCRulerMarker>())
        return;
    const CCRulerMarker old = markerValue.value<CCRulerMarker>();
    // 1 right, 2 centre, 3 decimal, any other tag a left tab.
    const int tag = sender->property("tag").toInt();
    const int kind = tag >= 1 && tag <= 3 ? tag : 0;
    CCRulerMarker made = CCRulerView::tabMarker(kind, old.location);
    if (!old.image.isNull())
        made.imageOrigin = old.imageOrigin;
    CCRulerClient* client = ruler->clientView();
    if (client) {
        // For a new tab the carried marker only lends its location. Otherwise it is the one being
        // replaced, and its removal is reported before the addition.
        if (!represented.value(CCRulerView::addNewMarkerKey).toBool())
            client->rulerViewDidRemoveMarker(ruler, old);
        client->rulerViewDidAddMarker(ruler, made);
    }
    ruler->update();
}

// Takes over only for a flowing text. Without an edit, or with an editor of another kind, the base
// class handles the font change.
void CCDDocView::changeFont(QObject* sender)
{
    CCTextView* textView = hostedTextView();
    if (!textView || !m_ftView || m_ftView->getOperMode() != omTextEditing) {
        CCCoreDocView::changeFont(sender);
        return;
    }
    textView->changeFont(FontManager::sharedFontManager());
    update();
}

// ---- Clicks and drags inside the editor ------------------------------------------------

namespace {

TextEditEvent editEventForMouse(int type, QPointF designPoint, Qt::KeyboardModifiers modifiers, int clickCount)
{
    TextEditEvent click;
    click.type = type;
    click.location = designPoint;
    click.modifiers = editModifiers(modifiers);
    click.clickCount = clickCount;
    return click;
}

} // namespace

bool CCDDocView::editorMouseDown(QMouseEvent* event, int clickCount)
{
    if (!mEditor || event->button() != Qt::LeftButton || !m_ftView || m_ftView->getOperMode() != omTextEditing)
        return false;
    const QPointF point = designPointFromCanvas(event->position());
    // Each QTransform call applies before the earlier ones, so a point is first moved by the
    // frame's origin and then turned back. With a frame of 80 by 20 at (100, 50) turned by 90
    // degrees, (95, 90) becomes (-5, 40) and then (40, 5), which is inside.
    QTransform toEditor;
    toEditor.rotate(-mEditor->frameRotation());
    toEditor.translate(-mEditor->frame().left(), -mEditor->frame().top());
    if (!QRectF(QPointF(), mEditor->frame().size()).contains(toEditor.map(point)))
        return false;
    setFocus(Qt::MouseFocusReason);
    // The editor gets the design point; the turned one serves only the hit test.
    mEditor->mouseDown(editEventForMouse(TextEditEvent::LeftMouseDown, point, event->modifiers(), clickCount));
    // Set only after a hit, so a drag that began outside the editor is left to the rest of the
    // canvas.
    mEditorTracking = true;
    updateRulerMarkers();
    update();
    return true;
}

// The position is not tested against the frame: once a drag has begun inside, it goes on selecting
// when the pointer leaves the editor.
bool CCDDocView::editorMouseDragged(QMouseEvent* event)
{
    if (!mEditorTracking || !mEditor)
        return false;
    mEditor->mouseDragged(editEventForMouse(
        TextEditEvent::LeftMouseDragged, designPointFromCanvas(event->position()), event->modifiers(), 1));
    update();
    return true;
}

bool CCDDocView::editorMouseUp(QMouseEvent*)
{
    if (!mEditorTracking)
        return false;
    mEditorTracking = false;
    // The ruler follows once at the end of a drag and not at each step, since the selection may
    // now start in another paragraph.
    updateRulerMarkers();
    return true;
}

void CCDDocView::keyPressEvent(QKeyEvent* event)
{
    if (!mEditor || !m_ftView || m_ftView->getOperMode() != omTextEditing) {
        CCCoreDocView::keyPressEvent(event);
        return;
    }
    UndoScope scope(undoManager());
    if (event->key() == Qt::Key_Escape) {
        // Ends the edit while the mode is still text editing; the mode and the selection follow,
        // in the same order as in textDidEndEditing.
        endEditText();
        m_ftView->setOperMode(omIdle);
        selectionChanged();
        return;
    }
    const TextEditEvent typed = editEventForKey(event);
    // Ctrl with a character is a shortcut of the menus, not typing.
    const bool shortcut = (event->modifiers() & Qt::ControlModifier) && !isMoveOrDeleteKey(event->key());
    if (shortcut) {
        CCCoreDocView::keyPressEvent(event);
        return;
    }
    mEditor->keyDown(typed);
    updateRulerMarkers();
    update();
}

void CCDDocView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!mEditor) {
        CCCoreDocView::inputMethodEvent(event);
        return;
    }
    // One event can carry both a commit and a new composition. The commit goes first: the old
    // marking ends, the final text is inserted, and only then is the new text marked.
    if (!event->commitString().isEmpty()) {
        mEditor->unmarkText();
        mEditor->insertText(event->commitString());
    }
    if (!event->preeditString().isEmpty())
        mEditor->setMarkedText(event->preeditString());
    update();
}

// The result tells whether the editor dealt with the event, not whether it accepts the data: a
// refused drag over the editor also returns true.
bool CCDDocView::editorDragEvent(QEvent* event)
{
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove)
        return false;
    if (!mEditor || !hostedTextView() || !m_ftView || m_ftView->getOperMode() != omTextEditing)
        return false;
    // One cast serves both events, because QDragEnterEvent derives from QDragMoveEvent.
    auto* drag = static_cast<QDragMoveEvent*>(event);
    const QPointF point = designPointFromCanvas(drag->position());
    if (!mEditor->frame().contains(point))
        return false;
    if (CCTextView::acceptsDrag(drag->mimeData())) {
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
    } else {
        drag->ignore();
    }
    return true;
}
