// The canvas as the host of in-place text editing: starting and ending an
// edit, painting and feeding the hosted editor, and following its changes.
#include "canvas/CCDDocView.h"

#include "document/CCDDocument.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/TextContainer.h"
#include "kernel/view/CFTCDView.h"
#include "platform/UndoScope.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

// Text movements an ending edit reports.
constexpr int kTabMovement = 17;
constexpr int kBacktabMovement = 18;

} // namespace

void CCDDocView::startEditTextWithEvent(const TextEditEvent* event, FTPoint point)
{
    if (!m_ftView)
        return;
    m_ftView->startEditText(const_cast<TextEditEvent*>(event), static_cast<CCTextEditingHost*>(this), point.x, point.y);
    const QSizeF visible = superviewSize();
    adobtPositionToViewSize(visible);
    adobtSizeToDocumentSize(visible);
    update();
}

void CCDDocView::endEditText()
{
    if (m_ftView)
        m_ftView->endEditText();
    update();
}

void CCDDocView::addEditor(CCFieldEditor* editor)
{
    mEditor = editor;
    update();
}

void CCDDocView::removeEditor(CCFieldEditor* editor)
{
    if (mEditor == editor)
        mEditor = nullptr;
    update();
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
    c->ExpandByText();
    if (mEditor && c->getType() != ctExtendedText) {
        const double x = c->GetEditingOriginX();
        const double y = c->GetEditingOriginY();
        const double w = c->GetEditingSizeX();
        const double h = c->GetEditingSizeY();
        mEditor->setFrame(QRectF(x, y, w, h));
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
    c->textDidChange(mEditor);
}

void CCDDocView::textStorageDidProcessEditing()
{
    if (!m_ftView)
        return;
    CFTComponent* c = m_ftView->getOperObject();
    TextStorage* storage = mEditor ? mEditor->textStorage() : nullptr;
    if (m_ftView->getOperMode() == omTextEditing && c) {
        c->SetMaxSizeForJapan(c->GetOriginX(), c->GetOriginY(), c->GetSizeX(), c->GetSizeY());
        c->textDidProcessEditing(storage);
        return;
    }
    for (CFTComponent* candidate : m_ftView->GetCurrentComponents()) {
        if (candidate && candidate->isTextEqual(storage)) {
            candidate->NeedAutoExpand();
            invalidateObject(candidate);
            return;
        }
    }
}

void CCDDocView::setupRulerView() { }

void CCDDocView::keyPressEvent(QKeyEvent* event)
{
    if (!mEditor || !m_ftView || m_ftView->getOperMode() != omTextEditing) {
        CCCoreDocView::keyPressEvent(event);
        return;
    }
    UndoScope scope(undoManager());
    const int key = event->key();
    // Only address fields and table cells end their edit on Tab.
    const bool ending = mEditor->isAddressFieldEditor() || mEditor->isTableCellFieldEditor();
    if (ending && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        const int movement = (key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier)) ? kBacktabMovement
                                                                                                  : kTabMovement;
        CFTComponent* edited = m_ftView->getOperObject();
        m_ftView->endEditText();
        m_ftView->setOperMode(omIdle);
        selectionChanged();
        if (movement == kTabMovement && edited) {
            m_ftView->startEditText(nullptr, static_cast<CCTextEditingHost*>(this), edited);
        }
        update();
        return;
    }
    if (key == Qt::Key_Escape) {
        endEditText();
        m_ftView->setOperMode(omIdle);
        selectionChanged();
        return;
    }
    TextEditEvent typed;
    typed.type = TextEditEvent::KeyDown;
    if (key == Qt::Key_Backspace)
        typed.characters = QString(QChar(0x08));
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        typed.characters = QStringLiteral("\n");
    else if (key == Qt::Key_Tab)
        typed.characters = QStringLiteral("\t");
    else
        typed.characters = event->text();
    if (typed.characters.isEmpty() || (event->modifiers() & Qt::ControlModifier)) {
        CCCoreDocView::keyPressEvent(event);
        return;
    }
    mEditor->keyDown(typed);
    update();
}

void CCDDocView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!mEditor) {
        CCCoreDocView::inputMethodEvent(event);
        return;
    }
    if (!event->commitString().isEmpty()) {
        mEditor->unmarkText();
        mEditor->insertText(event->commitString());
    }
    if (!event->preeditString().isEmpty())
        mEditor->setMarkedText(event->preeditString());
    update();
}
