#include "kernel/text/CCFieldEditor.h"

#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTransform>

#include <algorithm>

CCFieldEditor::CCFieldEditor(QRectF frame)
    : mFrame(frame)
{
}

void CCFieldEditor::attach(TextContainer* container, CCLayoutManager* layoutManager, TextStorage* storage)
{
    if (mContainer && mContainer->textView() == this)
        mContainer->setTextView(nullptr);
    mContainer = container;
    mLayoutManager = container ? layoutManager : nullptr;
    mStorage = container ? storage : nullptr;
    if (mContainer)
        mContainer->setTextView(this);
    mSelection = {};
    mMarked = {};
}

QString CCFieldEditor::string() const
{
    return mStorage ? mStorage->string() : QString();
}

void CCFieldEditor::setSelectedRange(Range range)
{
    const qsizetype length = mStorage ? mStorage->length() : 0;
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, length);
    const qsizetype end = std::clamp<qsizetype>(range.location + std::max<qsizetype>(range.length, 0), start, length);
    mSelection = {start, end - start};
    if (mLayoutManager) {
        mLayoutManager->setHighlightedDataField(0);
        mLayoutManager->setLastSelectedRange(mSelection);
    }
}

void CCFieldEditor::selectAll()
{
    setSelectedRange({0, mStorage ? mStorage->length() : 0});
}

void CCFieldEditor::replaceSelection(const AttributedString& text)
{
    if (!mStorage)
        return;
    mStorage->beginEditing();
    mStorage->replaceCharacters(mSelection, text);
    mStorage->endEditing();
    mSelection = {mSelection.location + text.length(), 0};
    if (mLayoutManager)
        mLayoutManager->setLastSelectedRange(mSelection);
    changed();
}

void CCFieldEditor::insertText(const QString& text)
{
    insertText(AttributedString(text, mTypingAttributes));
}

void CCFieldEditor::insertText(const AttributedString& text)
{
    mMarked = {};
    replaceSelection(text);
}

void CCFieldEditor::deleteSelection()
{
    replaceSelection(AttributedString());
}

void CCFieldEditor::deleteBackward()
{
    if (mSelection.length == 0 && mSelection.location > 0)
        mSelection = {mSelection.location - 1, 1};
    if (mSelection.length > 0)
        deleteSelection();
}

void CCFieldEditor::setMarkedText(const QString& text)
{
    if (!mStorage)
        return;
    const Range replaced = hasMarkedText() ? mMarked : mSelection;
    mSelection = replaced;
    replaceSelection(AttributedString(text, mTypingAttributes));
    mMarked = {replaced.location, text.size()};
}

void CCFieldEditor::unmarkText()
{
    mMarked = {};
}

void CCFieldEditor::mouseDown(const TextEditEvent& event)
{
    if (!mStorage || !mLayoutManager || !mContainer)
        return;
    // Into the editor's own coordinates: the frame turns about its origin.
    QTransform toEditor;
    toEditor.rotate(-mRotation);
    toEditor.translate(-mFrame.left(), -mFrame.top());
    const QPointF local = toEditor.map(event.location);
    setSelectedRange({mLayoutManager->characterIndexForPoint(local, mContainer), 0});
}

void CCFieldEditor::keyDown(const TextEditEvent& event)
{
    for (const QChar c : event.characters) {
        if (c == QChar(0x08) || c == QChar(0x7f))
            deleteBackward();
        else
            insertText(QString(c));
    }
}

void CCFieldEditor::changed()
{
    if (mDelegate)
        mDelegate->textDidChange();
}

QRectF CCFieldEditor::insertionPointRect() const
{
    if (!mStorage || !mLayoutManager || !mContainer)
        return QRectF();
    const double padding = mContainer->lineFragmentPadding();
    const qsizetype at = std::clamp<qsizetype>(mSelection.location, 0, mStorage->length());
    if (mStorage->isEmpty())
        return QRectF(padding, 0, 1, LayoutManager::defaultLineHeight(mTypingAttributes));
    if (at < mStorage->length()) {
        if (const LayoutManager::LineFragment* line = mLayoutManager->lineFragmentForGlyphAtIndex(at))
            if (mLayoutManager->indexOfTextContainer(mContainer) == line->container)
                return QRectF(line->rect.left() + mLayoutManager->locationForGlyphAtIndex(at).x(), line->rect.top(), 1,
                    line->usedRect.height());
        return QRectF();
    }
    // Behind the last character: after it on its line, or at the start of
    // the empty line a final line break opens.
    const LayoutManager::LineFragment* line = mLayoutManager->lineFragmentForGlyphAtIndex(at - 1);
    if (!line || mLayoutManager->indexOfTextContainer(mContainer) != line->container)
        return QRectF();
    const QChar last = mStorage->string().back();
    if (last == u'\n' || last == u'\r' || last == QChar(0x2029))
        return QRectF(padding, line->rect.bottom(), 1, line->usedRect.height());
    const std::vector<QRectF> rects = mLayoutManager->rectsForGlyphRange({at - 1, 1}, mContainer);
    const double x = rects.empty() ? line->usedRect.right() - padding : rects.back().right();
    return QRectF(x, line->rect.top(), 1, line->usedRect.height());
}

void CCFieldEditor::draw(QPainter* painter, bool caretOn) const
{
    if (!painter || !mLayoutManager || !mContainer)
        return;
    painter->save();
    painter->translate(mFrame.topLeft());
    painter->rotate(mRotation);
    const QPalette palette = QGuiApplication::palette();
    if (mSelection.length > 0) {
        for (const QRectF& rect : mLayoutManager->rectsForGlyphRange(mSelection, mContainer))
            painter->fillRect(rect, palette.color(QPalette::Active, QPalette::Highlight));
    }
    // The frame being edited leaves its text to the editor, which shows it
    // as it is typed, over the selection.
    mLayoutManager->drawGlyphsForGlyphRange(mLayoutManager->glyphRangeForTextContainer(mContainer), QPointF(), painter);
    if (mSelection.length == 0 && caretOn) {
        const QRectF caret = insertionPointRect();
        if (!caret.isNull())
            painter->fillRect(caret, palette.color(QPalette::Active, QPalette::Text));
    }
    if (mMarked.length > 0) {
        for (const QRectF& rect : mLayoutManager->rectsForGlyphRange(mMarked, mContainer))
            painter->fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1),
                palette.color(QPalette::Active, QPalette::Text));
    }
    painter->restore();
}
