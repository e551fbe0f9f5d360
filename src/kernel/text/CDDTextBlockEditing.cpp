// In-place editing of a text frame in its own editor.
#include "kernel/text/CDDTextBlock.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/TextStorage.h"

#include <numbers>

// Runs in-place editing sessions on a text view that is made on first use and kept for later
// sessions. startEditing lends it the container, layout manager and shared text, places it in the
// host and passes on the event that opened the session; endEditing takes these back and leaves the
// view unrotated. Between the two m_bIsEditing is true, and the methods that move, turn or resize
// the view do nothing without it. The host is read back from the view's superview, so that link
// has to last until endEditing has finished with the host.
CCTextView& CDDTextBlock::getEditor()
{
    if (!mEditor) {
        mEditor = std::make_unique<CCTextView>(QRectF(0, 0, 240, 180));
        mEditor->setRulerVisible(true);
    }
    return *mEditor;
}

QRectF CDDTextBlock::getEditingBounds(double x, double y, double w, double h) const
{
    const QRectF r = insetRect(x, y, w, h);
    return QRectF(float(r.x()), float(r.y()), float(r.width()), float(r.height()));
}

void CDDTextBlock::startEditing(double x, double y, double& w, double& h, textAlignment, const TextEditEvent* event,
    CCTextEditingHost* view, bool, textCategory, bool, double angle, bool, bool)
{
    if (m_bIsEditing || !mLayoutManager || !mTextContainer)
        return;
    TextStorage* storage = getContents();
    mEditingHost = view;
    // The lambda keeps the bare host pointer, so the host has to outlive the session; endEditing
    // removes the delegate again.
    if (storage)
        storage->setDelegate([view] {
            if (view)
                view->textStorageDidProcessEditing();
        });
    // Set before the placement below, because setEditorAngle returns at once while the flag is
    // false.
    m_bIsEditing = true;

    CCTextView& editor = getEditor();
    editor.attach(mTextContainer.get(), mLayoutManager.get(), storage);
    const QRectF r = insetRect(x, y, w, h);
    mTextContainer->setContainerSize(r.size());
    editor.setDelegate(view);
    editor.setHorizontallyResizable(false);
    editor.setVerticallyResizable(false);
    editor.setMinSize(QSizeF(3, 15));
    editor.setMaxSize(r.size());
    editor.setFrame(r);
    setEditorAngle(angle, x, y, w, h);
    editor.setSuperview(view);
    if (view) {
        view->addEditor(&editor);
        if (view->hasWindow())
            view->makeFirstResponder(&editor);
    }
    // Empty text has no character to take a font from, so the first typed one gets the default.
    if (!storage || storage->isEmpty()) {
        AttributeSet typing;
        typing.font = CAEnvironment::defaultFont();
        editor.setTypingAttributes(typing);
    }
    if (event) {
        if (event->type == TextEditEvent::KeyDown || event->type == TextEditEvent::KeyUp)
            editor.keyDown(*event);
        else
            editor.mouseDown(*event);
    }
}

void CDDTextBlock::endEditing()
{
    if (!m_bIsEditing)
        return;
    m_bIsEditing = false;
    CCTextView& editor = getEditor();
    editor.unmarkText();
    editor.setDelegate(nullptr);
    // getDocView reads the superview, so this has to run before setSuperview(nullptr) below.
    if (CCTextEditingHost* view = getDocView()) {
        if (view->hasWindow())
            view->makeFirstResponder(nullptr);
        view->removeEditor(&editor);
        view->setupRulerView();
    }
    editor.setSuperview(nullptr);
    if (TextStorage* storage = getContents())
        storage->setDelegate(nullptr);
    SetHighlightedDataField(ttaNone);
    // The collapse leaves the frame's last selection for its next edit.
    const AttributedString::Range kept = mLayoutManager ? mLayoutManager->lastSelectedRange() : AttributedString::Range();
    editor.setSelectedRange({ 0, 0 });
    if (mLayoutManager)
        mLayoutManager->setLastSelectedRange(kept);
    editor.attach(nullptr, nullptr, nullptr);
    // The view is reused and setEditorAngle ignores angle 0, so a rotation left here would show in
    // the next unrotated session.
    editor.setFrameRotation(0);
    mEditingHost = nullptr;
}

void CDDTextBlock::setEditorAngle(double angle, double x, double y, double w, double h)
{
    if (!m_bIsEditing || angle == 0 || !mEditor)
        return;
    double tx = x;
    double ty = y;
    rotatePoint(&tx, &ty, angle, x + w / 2, y + h / 2);
    mEditor->setFrameOrigin(QPointF(tx, ty + _inset));
    // The angle comes in radians and the view takes degrees: pi / 2 becomes 90.
    mEditor->setFrameRotation(angle * 180.0 / std::numbers::pi);
}

void CDDTextBlock::alignEditorFrame(double angle, double x, double y, double w, double h)
{
    if (!m_bIsEditing || !mEditor)
        return;
    const QRectF r = insetRect(x, y, w, h);
    mEditor->setFrame(r);
    mTextContainer->setContainerSize(r.size());
    // Angle 0 also passes when the view is still turned, so it can be brought back upright.
    if (angle != 0 || mEditor->frameRotation() != 0) {
        double tx = r.x();
        double ty = r.y();
        rotatePoint(&tx, &ty, angle, r.center().x(), r.center().y());
        mEditor->setFrameOrigin(QPointF(tx, ty));
        mEditor->setFrameRotation(angle * 180.0 / std::numbers::pi);
    }
}

void CDDTextBlock::reflectEditorWithBounds(double x, double y, double w, double h)
{
    if (m_bIsEditing && mEditor)
        mEditor->setFrame(insetRect(x, y, w, h));
}

void CDDTextBlock::setEditingOrigin(double x, double y)
{
    if (m_bIsEditing && mEditor)
        mEditor->setFrameOrigin(QPointF(x, y));
}

CCTextEditingHost* CDDTextBlock::getDocView() const
{
    return mEditor ? mEditor->superview() : nullptr;
}
