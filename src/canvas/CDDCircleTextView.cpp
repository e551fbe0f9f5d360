// The text view of the circle text's editor sheet.
#include "canvas/CDDCircleTextView.h"

#include "kernel/foundation/AttributeSet.h"
#include "kernel/text/RichTextRuns.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The height of the container: the view grows downwards without limit.
constexpr double kUnlimited = 1e6;
constexpr int kMargin = 4;

} // namespace

CDDCircleTextView::CDDCircleTextView(QWidget* parent)
    : QWidget(parent)
    , mContainer(QSizeF(300, kUnlimited))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::IBeamCursor);
    mLayoutManager.setTextStorage(&mStorage);
    mLayoutManager.addTextContainer(&mContainer);
    // The editor works on the container, layout manager and storage owned by this widget. They are
    // declared before it and so are destroyed after it; keep that order. As delegate, the widget
    // hears of changes through textDidChange().
    mEditor.attach(&mContainer, &mLayoutManager, &mStorage);
    mEditor.setDelegate(this);
    mEditor.setSuperview(this);
    mEditor.setFrame(QRectF(kMargin, kMargin, width() - 2 * kMargin, height() - 2 * kMargin));
}

QSize CDDCircleTextView::sizeHint() const
{
    return QSize(360, 120);
}

void CDDCircleTextView::setText(const AttributedString& text)
{
    mStorage.setAttributedString(text);
    mEditor.setSelectedRange({ mStorage.length(), 0 });
    // Typing at the end continues the look of the last character: a text of length 5 is read at
    // index 4. An empty text has no character to read.
    if (mStorage.length() > 0)
        mEditor.setTypingAttributes(mStorage.attributesAt(mStorage.length() - 1));
    update();
}

void CDDCircleTextView::alignAll(int alignment)
{
    // The selection stays on the whole text afterwards; a caller that wants an insertion point
    // must set it.
    mEditor.selectAll();
    const qsizetype length = mStorage.length();
    if (length == 0)
        return;
    // The first character's paragraph style is the base and only its alignment is replaced. The
    // result is laid over the full length, so later paragraphs take over the first one's other
    // paragraph settings too.
    ParagraphStyle style = mStorage.attributesAt(0).paragraphStyle.value_or(ParagraphStyle());
    // The kernel's number is converted in two steps, because the paragraph style holds the text
    // system's alignment code instead.
    style.alignment = RichTextRuns::getNSTextAlignment(textAlignment(alignment));
    AttributeSet attributes;
    attributes.paragraphStyle = style;
    mStorage.beginEditing();
    mStorage.addAttributes(attributes, { 0, length });
    mStorage.endEditing();
    update();
}

void CDDCircleTextView::textDidChange()
{
    if (mChanged)
        mChanged();
    update();
}

void CDDCircleTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline covers one pixel more than the rectangle's width and height, so the
    // rectangle is made smaller to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    mEditor.draw(&painter, hasFocus());
}

void CDDCircleTextView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The base class leaves these keys unaccepted, so they travel on to the parent; that is how
    // Escape reaches the dialog and ends the sheet.
    if (key == Qt::Key_Escape || (event->modifiers() & Qt::ControlModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const qsizetype at = mEditor.selectedRange().location + (key == Qt::Key_Left ? -1 : 1);
        mEditor.setSelectedRange({ at, 0 });
        update();
        return;
    }
    TextEditEvent typed;
    typed.type = TextEditEvent::KeyDown;
    // Return's own text is a carriage return, so it is replaced by the newline that breaks a
    // paragraph.
    if (key == Qt::Key_Backspace)
        typed.characters = QString(QChar(0x08));
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        typed.characters = QStringLiteral("\n");
    else if (key == Qt::Key_Tab)
        typed.characters = QStringLiteral("\t");
    else
        typed.characters = event->text();
    // Keys such as Shift or F5 carry no text and are left to the parent.
    if (typed.characters.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    mEditor.keyDown(typed);
}

void CDDCircleTextView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    TextEditEvent click;
    click.type = TextEditEvent::LeftMouseDown;
    click.location = event->position();
    mEditor.mouseDown(click);
    update();
}

void CDDCircleTextView::resizeEvent(QResizeEvent*)
{
    mEditor.setFrame(QRectF(kMargin, kMargin, width() - 2 * kMargin, height() - 2 * kMargin));
    // The wrapping width must follow the frame, or rows would keep the old width; the lower bound
    // of 1 covers a view narrower than its margins.
    mContainer.setContainerSize(QSizeF(std::max(1, width() - 2 * kMargin), kUnlimited));
}

void CDDCircleTextView::focusInEvent(QFocusEvent*)
{
    // The focus state is passed to the editor's draw(), so gaining or losing it needs a repaint.
    update();
}

void CDDCircleTextView::focusOutEvent(QFocusEvent*)
{
    update();
}
