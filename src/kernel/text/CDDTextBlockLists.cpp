// Paragraph lists, anchored text and data fields of a flowing text.
#include "kernel/text/CDDTextBlock.h"

#include "kernel/foundation/CCTextList.h"
#include "kernel/foundation/ParagraphStyle.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/TextStorage.h"

#include <algorithm>

namespace {

using Range = AttributedString::Range;

// The run at the paragraph's start, within the paragraph.
Range firstRun(const TextStorage& storage, Range paragraph)
{
    Range run;
    storage.attributesAt(paragraph.location, &run);
    // The run may reach past the paragraph: for paragraph { 10, 6 } and a run ending at 30, end is
    // cut to 16, and to 15 when a newline is the last character, giving { 10, 5 }.
    qsizetype end = std::min(run.end(), paragraph.end());
    // The paragraph's terminator is never part of a marker.
    const QString& text = storage.string();
    if (end == paragraph.end() && end > paragraph.location
        && (text[end - 1] == u'\n' || text[end - 1] == u'\r' || text[end - 1] == QChar(0x2029)))
        --end;
    return { paragraph.location, std::max<qsizetype>(end - paragraph.location, 0) };
}

// The longest range around the index whose characters carry the same list.
Range listRun(const TextStorage& storage, qsizetype index)
{
    const std::shared_ptr<CCTextList> list = storage.attributesAt(index).textList;
    if (!list || index >= storage.length())
        return { index, 0 };
    qsizetype start = index;
    // Lists are compared as pointers, so two lists of the same type next to each other stay apart.
    while (start > 0 && storage.attributesAt(start - 1).textList == list)
        --start;
    qsizetype end = index;
    while (end < storage.length() && storage.attributesAt(end).textList == list)
        ++end;
    return { start, end - start };
}

// The paragraph starting at the position.
Range paragraphAt(const QString& text, qsizetype start)
{
    // The start has to be a paragraph's first character, as nothing searches backwards. The
    // terminator belongs to the result: "ab", a newline and "cd" give { 0, 3 } and then { 3, 2 }.
    // At the end of the text the length is 0.
    qsizetype end = start;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r' && text[end] != QChar(0x2029))
        ++end;
    if (end < text.size())
        ++end;
    return { start, end - start };
}

bool isListTab(const ParagraphStyle::TextTab& tab)
{
    return tab.options.value(QStringLiteral("FTTextListTab")).toBool();
}

// A paragraph style without a list's two tab stops and head indent: the
// style a paragraph keeps when its list goes.
ParagraphStyle withoutListTabs(ParagraphStyle style)
{
    if (style.tabStops.size() < 2 || !isListTab(style.tabStops[0]) || !isListTab(style.tabStops[1]))
        return style;
    // insertListMarkers moved the later stops by the sum of both list stops, and this takes it off
    // again. With list stops at 10 and 30, a stop at 112 returns to 72.
    const double shift = style.tabStops[0].location + style.tabStops[1].location;
    style.tabStops.remove(0, 2);
    for (ParagraphStyle::TextTab& tab : style.tabStops)
        tab.location = std::max(0.0, tab.location - shift);
    style.headIndent = 0;
    return style;
}

} // namespace

std::shared_ptr<CCTextList> CDDTextBlock::selectedTextList() const
{
    const TextStorage* storage = getContents();
    if (!storage || storage->isEmpty())
        return nullptr;
    const std::vector<Range> paragraphs
        = m_bIsEditing ? paragraphsRangeForSelection() : paragraphsRangeForRange({ 0, storage->length() });
    // Only a paragraph's first character is asked, because a marker sits there; the first list
    // found stands for the whole selection.
    for (const Range& paragraph : paragraphs)
        if (std::shared_ptr<CCTextList> list = storage->attributesAt(paragraph.location).textList)
            return list;
    return nullptr;
}

listType CDDTextBlock::GetListType() const
{
    const std::shared_ptr<CCTextList> list = selectedTextList();
    return list ? listType(list->listType()) : ltNone;
}

void CDDTextBlock::insertListMarkers(const std::shared_ptr<CCTextList>& list, const std::vector<Range>& paragraphs)
{
    TextStorage* storage = getContents();
    qsizetype offset = 0;
    int item = 0;
    // The ranges were measured before any insertion and must come in ascending order, so each is
    // moved by the markers already put in. With 3-character markers and paragraphs { 0, 4 } and {
    // 4, 3 }, the second is handled at 7.
    for (const Range& original : paragraphs) {
        const Range paragraph { original.location + offset, original.length };
        // The marker copies the look of the paragraph's first character, but drops its data field
        // tag so that field commands do not treat it as field text.
        AttributeSet d = storage->attributesAt(paragraph.location);
        d.textList = list;
        d.textTag.reset();
        const QString marker = list->bulletMarkerForLineNumber(item);
        ParagraphStyle style = d.paragraphStyle.value_or(ParagraphStyle());
        QList<ParagraphStyle::TextTab> tabs = style.tabStops;
        const bool listTabs = (tabs.size() > 0 && isListTab(tabs[0])) || (tabs.size() > 1 && isListTab(tabs[1]));
        if (!listTabs) {
            const QVariantMap options { { QStringLiteral("FTTextListTab"), true } };
            tabs.prepend({ ParagraphStyle::TextTab::LeftTab, _listTabSecond, options });
            tabs.prepend({ ParagraphStyle::TextTab::LeftTab, _listTabFirst, options });
        }
        for (qsizetype i = 2; i < tabs.size(); ++i)
            tabs[i] = { tabs[i].type, tabs[i].location + _listTabFirst + _listTabSecond, {} };
        style.tabStops = tabs;
        if (tabs.size() > 1)
            style.headIndent = tabs[1].location;
        d.paragraphStyle = style;
        // Only the marker is given the list attribute; the text behind it gets just the paragraph
        // style. Other methods rely on this to tell a marker from its text and to replace it.
        storage->replaceCharacters({ paragraph.location, 0 }, AttributedString(marker, d));
        AttributeSet styled;
        styled.paragraphStyle = style;
        storage->addAttributes(styled, { paragraph.location, paragraph.length + marker.size() });
        ++item;
        offset += marker.size();
    }
}

void CDDTextBlock::SetListType(listType type)
{
    TextStorage* storage = getContents();
    if (!storage || storage->isEmpty())
        return;
    // Holds the storage's delegate off until return, since the edits below are not typing.
    TextStorage::DelegateSuspension suspended(storage);
    const std::shared_ptr<CCTextList> list = selectedTextList();
    const std::vector<Range> selected = paragraphsRangeForRange(editorSelection());

    if (list && type == ltNone && !selected.empty()) {
        const Range first = selected.front();
        // Equality means that the whole paragraph, terminator included, is marker, so removing the
        // list removes this paragraph and touches nothing else.
        if (listRun(*storage, first.location) == first) {
            storage->replaceCharacters(first, QString());
            return;
        }
    }
    if (list) {
        // The list object is shared by all its markers, so the new type holds for its unselected
        // paragraphs too; updateTextList then rewrites their text.
        list->setListType(type);
        storage->beginEditing();
        qsizetype offset = 0;
        for (const Range& original : selected) {
            const Range paragraph { original.location + offset, original.length };
            const Range run = firstRun(*storage, paragraph);
            AttributeSet d = storage->attributesAt(paragraph.location);
            const std::shared_ptr<CCTextList> own = d.textList;
            d.textList = list;
            if (own == list) {
                // The space takes the marker's attributes and so joins its run, which
                // updateTextList replaces as a whole; it does not stay in the text.
                storage->replaceCharacters({ run.location, 0 }, AttributedString(QStringLiteral(" "), d));
                offset += 1;
            } else if (own) {
                // A marker of another list changes owner here and gets its new text from
                // updateTextList.
                storage->addAttributes(d, run);
            } else {
                // A paragraph without a marker joins the list with a marker
                // of its own in front of its text.
                const qsizetype before = storage->length();
                insertListMarkers(list, { paragraph });
                offset += storage->length() - before;
            }
        }
        storage->endEditing();
        updateTextList(list);
        return;
    }
    if (type == ltNone)
        return;

    const auto made = std::make_shared<CCTextList>(int(type));
    storage->beginEditing();
    if (m_bIsEditing && mEditor) {
        const std::vector<Range> paragraphs = paragraphsRangeForSelection();
        const qsizetype before = storage->length();
        insertListMarkers(made, paragraphs);
        const qsizetype inserted = storage->length() - before;
        storage->endEditing();
        // The end was measured before the insertion: an end of 20 with two 3-character markers
        // puts the caret at 26.
        mEditor->setSelectedRange({ paragraphs.back().end() + inserted, 0 });
        return;
    }
    insertListMarkers(made, paragraphsRangeForRange({ 0, storage->length() }));
    storage->endEditing();
}

void CDDTextBlock::updateTextList(const std::shared_ptr<CCTextList>& list)
{
    TextStorage* storage = getContents();
    if (!storage || storage->isEmpty() || !list)
        return;
    storage->beginEditing();
    int number = 0;
    bool seen = false;
    qsizetype position = 0;
    // One pass over the text renumbers the list from 0. The string and its length are read anew
    // each time round, because replacing markers moves everything behind them.
    while (position < storage->length()) {
        const Range paragraph = paragraphAt(storage->string(), position);
        const Range run = firstRun(*storage, paragraph);
        AttributeSet d = storage->attributesAt(paragraph.location);
        if (d.textList == list) {
            seen = true;
            d.textTag.reset();
            const QString marker = list->bulletMarkerForLineNumber(number++);
            storage->replaceCharacters(run, AttributedString(marker, d));
            // The paragraph was measured with the old marker: { 10, 20 } with a marker of 3
            // characters replaced by one of 4 now ends at 31.
            const qsizetype end = paragraph.end() - run.length + marker.size();
            // The paragraph takes the style of its marker; without a marker
            // (the list was removed) it loses the list's tab stops.
            AttributeSet styled;
            styled.paragraphStyle = marker.isEmpty() ? withoutListTabs(d.paragraphStyle.value_or(ParagraphStyle()))
                                                     : d.paragraphStyle.value_or(ParagraphStyle());
            // A last paragraph that held just its marker is empty once the list is gone, so there
            // is nothing to style.
            if (end > paragraph.location)
                storage->addAttributes(styled, { paragraph.location, end - paragraph.location });
            position = end;
            continue;
        }
        bool later = false;
        // A paragraph without the list counts as inside it only between two of its items, so the
        // search runs ahead for a later one. Paragraphs before the first item and after the last
        // get no marker in this loop.
        if (seen)
            for (qsizetype at = paragraph.end(); at < storage->length() && !later;) {
                const Range next = paragraphAt(storage->string(), at);
                later = storage->attributesAt(next.location).textList == list;
                at = next.end();
            }
        if (later) {
            // A line inside the list gets the next number.
            d.textList = list;
            d.textTag.reset();
            const QString marker = list->bulletMarkerForLineNumber(number++);
            storage->replaceCharacters({ paragraph.location, 0 }, AttributedString(marker, d));
            position = paragraph.end() + marker.size();
            continue;
        }
        position = paragraph.end();
    }
    // A final newline after a list item opens one more item.
    const QString& text = storage->string();
    if (!text.isEmpty() && text.endsWith(u'\n')) {
        // The line after the final newline has no characters to hold attributes, so the new marker
        // takes them from the line before it.
        qsizetype start = text.size() - 1;
        while (start > 0 && text[start - 1] != u'\n' && text[start - 1] != u'\r' && text[start - 1] != QChar(0x2029))
            --start;
        AttributeSet d = storage->attributesAt(start);
        if (const std::shared_ptr<CCTextList> last = d.textList) {
            const int paragraphs = int(paragraphsRangeForRange({ 0, storage->length() }).size());
            storage->replaceCharacters(
                { storage->length(), 0 }, AttributedString(last->bulletMarkerForLineNumber(paragraphs), d));
        }
    }
    storage->endEditing();
}

void CDDTextBlock::textDidProcessEditing(TextStorage* storage)
{
    if (!storage)
        storage = getContents();
    // Edits that leave the length as it was, such as formatting, need no list work.
    if (!storage || storage->isEmpty() || storage->changeInLength() == 0)
        return;
    TextStorage::DelegateSuspension suspended(storage);
    const Range edited = storage->editedRange();
    // For a typed newline this method only notes the list work to do; textDidChange does it once
    // the caret stands behind the newline. The notes are cleared on each such edit so that an old
    // position is not acted on.
    mEndListItem.reset();
    mEndListItemAt = -1;
    mRemoveLineAt = -1;
    if (edited.length == 1 && storage->string()[edited.location] == u'\n') {
        if (std::shared_ptr<CCTextList> list = selectedTextList()) {
            mEndListItem = list;
            mEndListItemAt = edited.location;
            // With the attribute left on, the newline would count as marker text in listRun and
            // the comparison below would fail.
            storage->removeAttribute(AttributeSet::textListAttributeName, edited);
        }
        const Range paragraph = paragraphsRangeForRange(edited).front();
        // For a marker at 10 to 12 and the newline at 13, the paragraph is { 10, 4 } and the
        // content { 10, 3 }, which matches the list run exactly.
        const Range content { paragraph.location, paragraph.length - 1 };
        if (content.length > 0 && listRun(*storage, paragraph.location) == content) {
            // Return on an item holding only its marker ends the list.
            mEndListItem.reset();
            mEndListItemAt = -1;
            mRemoveLineAt = paragraph.location;
        }
        storage->removeAttribute(AttributeSet::anchorTextAttributeName, edited);
        return;
    }
    if (edited.length == 0 && edited.location >= storage->length())
        return;
    Range run;
    AttributeSet d = storage->attributesAt(edited.location, &run);
    // Characters that took their attributes from a neighbouring marker or
    // anchored text (typing continues the attributes before the caret) do
    // not continue it; inserted text that brings its own is left alone.
    auto continues = [&](qsizetype at) {
        if (at < 0 || at >= storage->length())
            return false;
        const AttributeSet& next = storage->attributesAt(at);
        return (d.textList && next.textList == d.textList) || (d.anchorText && next.anchorText == d.anchorText);
    };
    if ((d.textList || d.anchorText) && (continues(edited.location - 1) || continues(edited.end()))) {
        d.textList.reset();
        d.anchorText.reset();
        const qsizetype start = std::max(run.location, edited.location);
        // The change stays within the edit and its first run: an edit { 5, 3 } in a run from 2 to
        // 20 covers 5 to 8. A deletion has length 0, so the one character now at its place is
        // taken.
        const qsizetype end = std::min(run.end(), std::max(edited.end(), edited.location + 1));
        if (end > start)
            storage->setAttributes(d, { start, end - start });
    }
}

void CDDTextBlock::textDidChange(CCTextView* textView)
{
    TextStorage* storage = getContents();
    CCTextView* view = textView ? textView : mEditor.get();
    if (!storage || storage->isEmpty() || !view) {
        mEndListItem.reset();
        mEndListItemAt = mRemoveLineAt = -1;
        return;
    }
    TextStorage::DelegateSuspension suspended(storage);
    const qsizetype location = view->selectedRange().location;
    // The character before the caret is the newline just typed: with it at 12, the caret is at 13
    // and pos is 12.
    const qsizetype pos = location > 0 ? location - 1 : 0;
    const std::shared_ptr<CCTextList> list = mEndListItem;
    const qsizetype endItemAt = mEndListItemAt;
    const qsizetype removeLineAt = mRemoveLineAt;
    mEndListItem.reset();
    mEndListItemAt = mRemoveLineAt = -1;
    if (list && endItemAt == pos) {
        updateTextList(list);
        // The caret stays behind the new line's marker.
        const Range line = paragraphAt(storage->string(), std::min(pos + 1, storage->length()));
        view->setSelectedRange({ firstRun(*storage, line).end(), 0 });
    }
    if (removeLineAt >= 0 && pos < storage->length()) {
        const Range paragraph = paragraphsRangeForRange({ pos, 0 }).front();
        // With the item at { 10, 4 } and its newline at 13, the caret is at 14 and pos is 13, so
        // the paragraph found starts at 10. Item and newline both go, and the caret returns to 10.
        if (paragraph.location == removeLineAt) {
            storage->replaceCharacters(paragraph, QString());
            view->setSelectedRange({ paragraph.location, 0 });
        }
    }
}

void CDDTextBlock::AnchorText(void*)
{
    TextStorage* storage = getContents();
    const Range selection = editorSelection();
    if (!storage || storage->isEmpty() || selection.length == 0)
        return;
    storage->beginEditing();
    // The first selected character decides for the whole selection, so a partly anchored one
    // becomes uniform.
    if (storage->attributesAt(selection.location).anchorText.value_or(false)) {
        storage->removeAttribute(AttributeSet::anchorTextAttributeName, selection);
    } else {
        AttributeSet anchored;
        anchored.anchorText = true;
        storage->addAttributes(anchored, selection);
    }
    storage->endEditing();
}

QStringList CDDTextBlock::containDataFields() const
{
    QStringList fields;
    const TextStorage* storage = getContents();
    if (!storage || storage->isEmpty())
        return fields;
    for (const AttributedString::Run& run : storage->attributedString().runs()) {
        if (!run.attributes.textTag)
            continue;
        const QString tag = QString::asprintf("%d", run.attributes.textTag->tag());
        // Each tag is listed once, in the order it first appears in the text.
        if (!fields.contains(tag))
            fields.append(tag);
    }
    return fields;
}
