#include "CCFieldEditor.h"

#include "CCLayoutManager.h"
#include "CCTextEditingHost.h"
#include "TextContainer.h"
#include "TextStorage.h"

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
