// In-place editing of a rich text through the one shared field editor.
#include "kernel/text/CDDText.h"

#include "kernel/foundation/FTGeometry.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/CCTextEditingHost.h"

#include <cmath>
#include <numbers>

namespace {

// The text that holds the shared editor, if any.
CDDText* sEditedText = nullptr;

} // namespace

// The editor is built on the first call and then serves every text, so its frame, rotation,
// delegate and attached storage are shared state. startEditing sets them up and endEditing takes
// them down again; the methods between act on the editor only while m_bIsEditing is set.
CCFieldEditor& CDDText::sharedEditor()
{
    static CCFieldEditor editor(QRectF(0, 0, 100, 100));
    return editor;
}

bool CDDText::isEditing() const
{
    return m_bIsEditing;
}

bool CDDText::isNewText() const
{
    return m_bIsNewText;
}

// The inset comes off all four sides: with an inset of 2, a frame at 10 that is 100 wide gives a
// rectangle at 12 that is 96 wide.
QRectF CDDText::editingRect(double x, double y, double w, double h) const
{
    const float inset = float(_inset);
    return QRectF(float(x) + inset, float(y) + inset, float(w) - 2 * inset, float(h) - 2 * inset);
}

void CDDText::startEditing(double x, double y, double& w, double& h, textAlignment, const TextEditEvent* event,
    CCTextEditingHost* view, bool addressField, textCategory, bool, double angle, bool tableCell, bool selectAll,
    bool scrolling)
{
    CCFieldEditor& editor = sharedEditor();
    // The editor serves one text at a time: another text's editing ends.
    if (sEditedText && sEditedText != this)
        sEditedText->endEditing();
    // Claimed only now, because endEditing of the other text clears the pointer while it still
    // names that text.
    sEditedText = this;
    _editorWithScrolling = scrolling;
    mEditingHost = view;
    // The callback holds the bare view pointer, so the view must outlive the editing; endEditing
    // removes the callback.
    mContents->setDelegate([view] {
        if (view)
            view->textStorageDidProcessEditing();
    });
    // Must be set before setEditorAngle below, which does nothing for a text that is not being
    // edited.
    m_bIsEditing = true;

    editor.setAddressFieldEditor(addressField);
    editor.setTableCellFieldEditor(tableCell);
    editor.attach(&mContainer, &mLayoutManager, mContents.get());

    const QRectF e = editingRect(x, y, w, h);
    editor.setMinSize(QSizeF(3, minSizeY()));
    if (!scrolling) {
        editor.setMaxSize(QSizeF(1e6, 1e6));
        editor.setFrame(e);
        editor.setHorizontallyResizable(false);
        editor.setVerticallyResizable(false);
        mContainer.setContainerSize(e.size());
    } else {
        // The scrolling editor grows downwards inside a frame of E.
        mContainer.setContainerSize(QSizeF(e.width(), 3.4e38));
        editor.setMaxSize(QSizeF(3.4e38, 3.4e38));
        editor.setFrame(e);
        editor.setHorizontallyResizable(false);
        editor.setVerticallyResizable(true);
    }
    editor.setDelegate(view);
    editor.setSuperview(view);
    // Follows setFrame, since it replaces the origin that setFrame has just given.
    setEditorAngle(angle, e.x(), e.y(), e.width(), e.height());

    if (selectAll)
        editor.selectAll();
    else
        editor.setSelectedRange({0, 0});

    if (view) {
        view->addEditor(&editor);
        if (view->hasWindow())
            view->makeFirstResponder(&editor);
    }

    // A new text loses whatever it held. Its attributes are read before the storage is emptied, so
    // that typing starts in the style it had.
    if (m_bIsNewText || isEmpty()) {
        editor.setTypingAttributes(getFontAttributes(nullptr));
        mContents->setAttributedString(AttributedString());
        editor.setSelectedRange({0, 0});
    } else {
        editor.setTypingAttributes(mContents->attributesAt(editor.selectedRange().location));
    }

    // Handled last, so that the first key already meets the final selection and typing attributes.
    if (event) {
        if (event->type == TextEditEvent::KeyDown || event->type == TextEditEvent::KeyUp)
            editor.keyDown(*event);
        else
            editor.mouseDown(*event);
    }
}

// Undoes startEditing and may be called at any time, since it returns at once when nothing is
// edited. The flag falls before the view is called, so a nested call does not run the steps twice.
void CDDText::endEditing()
{
    if (!m_bIsEditing)
        return;
    m_bIsEditing = false;
    m_bIsNewText = false;
    if (sEditedText == this)
        sEditedText = nullptr;
    CCFieldEditor& editor = sharedEditor();
    // The editor may be attached to another storage; its state is then left alone.
    const bool ours = editor.textStorage() == mContents.get();
    // When everything was deleted, the last typing style moves to mDefText, where getTextColor and
    // GetAlignment look while the contents are empty.
    if (ours && editor.string().isEmpty())
        mDefText.setAttributes(editor.typingAttributes(), {0, mDefText.length()});
    if (ours)
        editor.unmarkText();
    // The view is the editor's superview, so it has to be fetched before the superview is cleared
    // below.
    CCTextEditingHost* view = getDocView();
    if (view && view->hasWindow())
        view->makeFirstResponder(nullptr);
    if (ours) {
        editor.setDelegate(nullptr);
        if (editor.superview())
            editor.superview()->removeEditor(&editor);
        editor.setSuperview(nullptr);
    }
    if (view)
        view->setupRulerView();
    mContents->setDelegate(nullptr);
    mLayoutManager.setHighlightedDataField(0);
    if (ours) {
        editor.attach(nullptr, nullptr, nullptr);
        // setEditorAngle skips an angle of 0, so a rotation left here would carry over to the next
        // text.
        editor.setFrameRotation(0);
    }
    mEditingHost = nullptr;
}

// The editor turns about its frame origin, so the origin is first carried round the centre. For a
// frame at (0, 0) of 100 by 40, half a turn moves the origin to (100, 40) and sets a rotation of
// 180 degrees.
void CDDText::setEditorAngle(double angle, double x, double y, double w, double h)
{
    if (!m_bIsEditing || angle == 0)
        return;
    double ox = x;
    double oy = y;
    rotatePoint(&ox, &oy, angle, x + w / 2, y + h / 2);
    sharedEditor().setFrameOrigin(QPointF(ox, oy));
    sharedEditor().setFrameRotation(angle * 180.0 / std::numbers::pi);
}

void CDDText::alignEditorFrame(double angle, double x, double y, double w, double h)
{
    if (!m_bIsEditing)
        return;
    CCFieldEditor& editor = sharedEditor();
    const QRectF e = editingRect(x, y, w, h);
    editor.setFrame(e);
    mContainer.setContainerSize(e.size());
    // An angle of 0 still goes on if the editor is turned, which resets the earlier rotation.
    if (angle == 0 && editor.frameRotation() == 0)
        return;
    double ox = e.x();
    double oy = e.y();
    rotatePoint(&ox, &oy, angle, e.x() + e.width() / 2, e.y() + e.height() / 2);
    editor.setFrameOrigin(QPointF(ox, oy));
    editor.setFrameRotation(angle * 180.0 / std::numbers::pi);
}

void CDDText::setEditingOrigin(double x, double y)
{
    if (m_bIsEditing)
        sharedEditor().setFrameOrigin(QPointF(x, y));
}

// While an input method has marked text, the frame and container become practically unbounded, so
// the composition does not wrap. The wide frame is placed by the first paragraph's alignment:
// centred text at x 100 and width 200 gets its left edge at -499800, which keeps the middle at
// 200.
void CDDText::SetMaxSizeForJapan(double x, double y, double w, double h, double angle)
{
    CCFieldEditor& editor = sharedEditor();
    if (!m_bIsEditing || !editor.hasMarkedText())
        return;
    const std::optional<ParagraphStyle>& style = mContents->attributesAt(0).paragraphStyle;
    const ParagraphStyle::Alignment alignment = style ? style->alignment : ParagraphStyle::LeftAlignment;
    QRectF frame(x, y, 1e6, 1e6);
    if (alignment == ParagraphStyle::RightAlignment)
        frame.moveLeft(x + w - 1e6);
    else if (alignment == ParagraphStyle::CenterAlignment)
        frame.moveLeft(x + (w - 1e6) / 2);
    editor.setFrame(frame);
    if (angle != 0) {
        double ox = x;
        double oy = y;
        rotatePoint(&ox, &oy, angle, x + w / 2, y + h / 2);
        editor.setFrameOrigin(QPointF(ox, oy));
    }
    mContainer.setContainerSize(QSizeF(1e6, 1e6));
}

void CDDText::selectAll()
{
    if (m_bIsEditing)
        sharedEditor().selectAll();
}

// Answers for whichever text holds the shared editor, not for this one in particular; null once
// editing has ended.
CCTextEditingHost* CDDText::getDocView() const
{
    return sharedEditor().superview();
}
