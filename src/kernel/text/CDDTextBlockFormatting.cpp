// The formatting commands of a text frame, on the chain's shared text.
#include "kernel/text/CDDTextBlock.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/ParagraphStyle.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/FontManager.h"
#include "kernel/text/RichTextRuns.h"
#include "kernel/text/TextStorage.h"

#include <QDebug>

// Each attribute run of the whole text, changed by the function.
template <typename Change> void CDDTextBlock::changeEveryRun(Change change)
{
    TextStorage* storage = getContents();
    if (!storage || storage->isEmpty())
        return;
    storage->beginEditing();
    // The runs are copied first because setAttributes may split or join runs while the loop goes
    // on. The copied ranges stay valid, since only attributes change and no character moves.
    const std::vector<AttributedString::Run> runs = storage->attributedString().runs();
    for (const AttributedString::Run& run : runs) {
        AttributeSet attributes = run.attributes;
        if (change(attributes))
            storage->setAttributes(attributes, run.range);
    }
    storage->endEditing();
}

// The runs of the highlighted field, or every run when none is highlighted.
template <typename Change> void CDDTextBlock::changeFieldRuns(Change change)
{
    const int field = GetHighlightedDataField();
    changeEveryRun([&](AttributeSet& a) {
        // Runs without a tag, or with another field's tag, are skipped; with field 0 the test lets
        // every run through.
        if (field != 0 && (!a.textTag || a.textTag->tag() != field))
            return false;
        change(a);
        return true;
    });
}

void CDDTextBlock::SetHyphenation(bool)
{
    if (mLayoutManager)
        mLayoutManager->setHyphenationFactor(IsHyphenation() ? 0.0f : 1.0f);
}

bool CDDTextBlock::IsHyphenation() const
{
    return mLayoutManager && mLayoutManager->hyphenationFactor() >= 0.05f;
}

void CDDTextBlock::SetInsetOffset(double inset)
{
    if (mTextContainer)
        mTextContainer->setLineFragmentPadding(inset);
    if (m_bIsEditing && mEditor && mTextContainer) {
        // The text moves down by the change and loses it at top and bottom: going from inset 2 to
        // 5 shifts the view by 3 and takes 6 off the container height. The width stays, as the
        // line fragment padding set above covers the sides.
        const double change = inset - _inset;
        mEditor->setFrameOrigin(mEditor->frame().topLeft() + QPointF(0, change));
        const QSizeF size = mTextContainer->containerSize();
        mTextContainer->setContainerSize(QSizeF(size.width(), size.height() - 2 * change));
    }
    _inset = inset;
}

double CDDTextBlock::GetInsetOffset() const
{
    // The container's padding is the value in force; _inset answers only while there is no
    // container.
    return mTextContainer ? mTextContainer->lineFragmentPadding() : _inset;
}

void CDDTextBlock::SetHighlightedDataField(textTagAttribute tag)
{
    if (mLayoutManager)
        mLayoutManager->setHighlightedDataField(tag);
}

textTagAttribute CDDTextBlock::GetHighlightedDataField() const
{
    return mLayoutManager ? textTagAttribute(mLayoutManager->getHighlightedDataField()) : ttaNone;
}

void CDDTextBlock::SetParagraphSpacing(int type, float value)
{
    TextStorage* storage = getContents();
    if (!storage || storage->isEmpty() || type < 0 || type > 2)
        return;
    // The type is 0 for line spacing, 1 for space before and 2 for space after a paragraph, as the
    // named setters below pass it. A running session limits the change to the selected paragraphs;
    // otherwise the whole text takes it.
    RichTextRuns::setParagraphSpacing(*storage,
        m_bIsEditing ? paragraphsRangeForSelection() : paragraphsRangeForRange({ 0, storage->length() }), type, value);
}

float CDDTextBlock::GetParagraphSpacing(int type) const
{
    const TextStorage* storage = getContents();
    if (!storage || storage->isEmpty())
        return 0.0f;
    // One paragraph answers for all: the one at the selection's start, or the first one outside a
    // session.
    return RichTextRuns::paragraphSpacing(*storage, m_bIsEditing ? editorSelection().location : 0, type);
}

void CDDTextBlock::SetSpacingLine(float value)
{
    SetParagraphSpacing(0, value);
}

void CDDTextBlock::SetSpacingBeforeParagraph(float value)
{
    SetParagraphSpacing(1, value);
}

void CDDTextBlock::SetSpacingAfterParagraph(float value)
{
    SetParagraphSpacing(2, value);
}

float CDDTextBlock::GetSpacingLine() const
{
    return GetParagraphSpacing(0);
}

float CDDTextBlock::GetSpacingBeforeParagraph() const
{
    return GetParagraphSpacing(1);
}

float CDDTextBlock::GetSpacingAfterParagraph() const
{
    return GetParagraphSpacing(2);
}

float CDDTextBlock::GetSpacingCharacter() const
{
    const TextStorage* storage = getContents();
    if (!storage || storage->isEmpty())
        return 0.0f;
    return float(storage->attributesAt(readerIndex()).kern.value_or(0.0));
}

void CDDTextBlock::SetSpacingCharacter(float kern)
{
    TextStorage* storage = getContents();
    if (!storage || storage->isEmpty())
        return;
    Range range { 0, storage->length() };
    if (m_bIsEditing) {
        range = editorSelection();
        if (range.length == 0) {
            // The word around the caret, from the space before it.
            const QString& text = storage->string();
            // With "one two three" and the caret at 5, the space before is at 3 and the one after
            // at 7, so the range is { 3, 4 }, which is " two".
            const qsizetype caret = std::min(range.location, text.size());
            // A caret at 0 has nothing before it, and lastIndexOf would read -1 as a search from
            // the end of the text.
            const qsizetype before = caret > 0 ? text.lastIndexOf(u' ', caret - 1) : -1;
            const qsizetype start = before < 0 ? 0 : before;
            const qsizetype after = text.indexOf(u' ', caret);
            const qsizetype end = after < 0 ? text.size() : after;
            range = { start, end - start };
        }
    }
    AttributeSet attributes;
    // Only the kern is filled in, so addAttributes leaves the fonts and colours of the range as
    // they are.
    attributes.kern = kern;
    storage->beginEditing();
    storage->addAttributes(attributes, range);
    storage->endEditing();
}

int CDDTextBlock::GetAlignment() const
{
    const TextStorage* storage = getContents();
    if (!storage || storage->isEmpty())
        return taLeft;
    if (!m_bIsEditing) {
        const std::optional<ParagraphStyle>& style = storage->attributesAt(0).paragraphStyle;
        // Outside a session 255 reports that the first character has no paragraph style; inside
        // one, a missing style reads as the default style.
        return style ? RichTextRuns::getTextAlignment(style->alignment) : 255;
    }
    const ParagraphStyle style = storage->attributesAt(readerIndex()).paragraphStyle.value_or(ParagraphStyle());
    return RichTextRuns::getTextAlignment(style.alignment);
}

void CDDTextBlock::SetAlignment(textAlignment alignment)
{
    TextStorage* storage = getContents();
    if (!storage)
        return;
    if (m_bIsEditing && mEditor) {
        const int horizontal = alignment & 7;
        if (horizontal == taLeft)
            return mEditor->alignLeft();
        if (horizontal == taCenter)
            return mEditor->alignCenter();
        if (horizontal == taRight)
            return mEditor->alignRight();
        Range range = mEditor->selectedRange();
        // A bare caret covers no character that could hold the alignment, so a space is typed and
        // selected first.
        if (range.length == 0) {
            mEditor->insertText(QStringLiteral(" "));
            mEditor->setSelectedRange({ range.location, 1 });
            range = mEditor->selectedRange();
        }
        const ParagraphStyle::Alignment value
            = horizontal == taJustified ? ParagraphStyle::JustifiedAlignment : ParagraphStyle::LeftAlignment;
        mEditor->setAlignment(value, range);
        mEditor->setAlignment(value, mEditor->rangeForUserParagraphAttributeChange());
        return;
    }
    const ParagraphStyle::Alignment value = RichTextRuns::getNSTextAlignment(alignment);
    changeEveryRun([&](AttributeSet& a) {
        ParagraphStyle style = a.paragraphStyle.value_or(ParagraphStyle());
        style.alignment = value;
        a.paragraphStyle = style;
        return true;
    });
}

void CDDTextBlock::convertFonts(bool fieldOnly, const std::function<QFont(const QFont&)>& convert)
{
    // Field 0 switches the tag test off, so the conversion then reaches every run that has a font.
    const int field = fieldOnly ? int(GetHighlightedDataField()) : 0;
    changeEveryRun([&](AttributeSet& a) {
        if (!a.font || (field != 0 && (!a.textTag || a.textTag->tag() != field)))
            return false;
        a.font = convert(*a.font);
        return true;
    });
}

void CDDTextBlock::SetFont(const QFont* font)
{
    // Each converted run gets the same font, so differences in family, size and style between them
    // are lost.
    if (font)
        convertFonts(true, [font](const QFont&) { return *font; });
}

void CDDTextBlock::SetFont(const FontManager* converter)
{
    if (converter)
        convertFonts(true, [converter](const QFont& f) { return converter->convertFont(f); });
}

void CDDTextBlock::SetFontSize(const FontManager* fontManager, double size)
{
    const FontManager& manager = fontManager ? *fontManager : FontManager::sharedFontManager();
    convertFonts(false, [&](const QFont& f) { return manager.convertFontToSize(f, size); });
}

void CDDTextBlock::ChangeFontSize(const FontManager* fontManager, double delta)
{
    const FontManager& manager = fontManager ? *fontManager : FontManager::sharedFontManager();
    // Each run steps from its own size: 10 and 14 points with a delta of 2 become 12 and 16.
    convertFonts(false, [&](const QFont& f) { return manager.convertFontToSize(f, f.pointSizeF() + delta); });
}

void CDDTextBlock::stepFontSize(const FontManager* fontManager, double step)
{
    const TextStorage* storage = getContents();
    if (!fontManager || !storage || storage->isEmpty())
        return;
    // The first character sets the result for the rest: with runs of 10 and 14 points, a step of 1
    // makes both 11. Going through SetFont also keeps the change to the highlighted field, which
    // ChangeFontSize does not do.
    const QFont first = storage->attributesAt(0).font.value_or(CAEnvironment::defaultFont());
    const QFont stepped = fontManager->convertFontToSize(first, first.pointSizeF() + step);
    SetFont(&stepped);
}

void CDDTextBlock::IncreaseFontSize(const FontManager* fontManager)
{
    stepFontSize(fontManager, 1);
}

void CDDTextBlock::DecreaseFontSize(const FontManager* fontManager)
{
    stepFontSize(fontManager, -1);
}

void CDDTextBlock::SetFontAttr(const AttributeSet* attributes)
{
    TextStorage* storage = getContents();
    if (!attributes || !storage || storage->isEmpty())
        return;
    if (m_bIsEditing && mEditor) {
        for (const Range& paragraph : paragraphsRangeForSelection()) {
            AttributedString replacement = storage->attributedString().substring(paragraph);
            replacement.setAttributes(*attributes, { 0, replacement.length() });
            mEditor->setAttributesUndoably(paragraph, replacement);
        }
        return;
    }
    storage->beginEditing();
    storage->setAttributes(*attributes, { 0, storage->length() });
    storage->endEditing();
}

void CDDTextBlock::SetFontAttr(const FontManager* converter)
{
    if (!converter)
        return;
    changeEveryRun([&](AttributeSet& a) {
        a = converter->convertAttributes(a);
        return true;
    });
}

QFont CDDTextBlock::GetFont(bool* mixed) const
{
    if (m_bIsEditing && mEditor) {
        if (mixed)
            *mixed = false;
        // During a session the answer is the font the next typed character would get, not that of
        // the selection.
        return mEditor->typingAttributes().font.value_or(CAEnvironment::defaultFont());
    }
    const AttributeSet* attributes = GetFontAttr(mixed);
    if (!attributes)
        return CAEnvironment::defaultFont();
    return attributes->font.value_or(CAEnvironment::defaultFont());
}

const AttributeSet* CDDTextBlock::GetFontAttr(bool* mixed) const
{
    const Range glyphs = glyphRange();
    if (glyphs.length == 0 || textIsEmpty())
        return nullptr;
    Range run;
    mFontAttrAnswer = getContents()->attributesAt(glyphs.location, &run);
    // Set only to true here, never to false, so the caller has to clear it first. A run ending at
    // 18 in a range that ends at 30 means that other attributes follow.
    if (mixed && run.end() < glyphs.end())
        *mixed = true;
    // The pointer leads to a member that the next call overwrites, so a result to be kept has to
    // be copied.
    return &mFontAttrAnswer;
}

void CDDTextBlock::setTextColor(const CDDColor& color)
{
    // A colour without data becomes an empty value, which takes the colour attribute off the runs.
    const std::optional<QColor> value = color.getData() ? std::optional<QColor>(*color.getData()) : std::nullopt;
    changeFieldRuns([&](AttributeSet& a) { a.foregroundColor = value; });
}

void CDDTextBlock::setBackColor(const CDDColor* color)
{
    if (!color)
        return;
    const std::optional<QColor> value = color->getData() ? std::optional<QColor>(*color->getData()) : std::nullopt;
    changeFieldRuns([&](AttributeSet& a) { a.backgroundColor = value; });
}

const CDDColor* CDDTextBlock::getTextColor() const
{
    const TextStorage* storage = getContents();
    if (!storage || storage->isEmpty())
        return &_textColorCash;
    // Null tells the caller that characters are selected and no single colour is given for them.
    if (m_bIsEditing && editorSelection().length > 0)
        return nullptr;
    std::optional<QColor> color;
    const int field = GetHighlightedDataField();
    if (field != 0) {
        // The loop runs to the end, so the field's last run decides; if that run has no colour,
        // the default is used.
        for (const AttributedString::Run& run : storage->attributedString().runs())
            if (run.attributes.textTag && run.attributes.textTag->tag() == field)
                color = run.attributes.foregroundColor;
    } else {
        color = storage->attributesAt(readerIndex()).foregroundColor;
    }
    _textColorCash = color ? CDDColor(*color) : defaultTextColor();
    return &_textColorCash;
}

void CDDTextBlock::getBackColor(CDDColor& out) const
{
    const TextStorage* storage = getContents();
    if (!storage || storage->isEmpty() || isEmpty())
        return;
    const int field = GetHighlightedDataField();
    const AttributeSet* attributes = &storage->attributesAt(0);
    if (field != 0) {
        for (const AttributedString::Run& run : storage->attributedString().runs())
            if (run.attributes.textTag && run.attributes.textTag->tag() == field) {
                attributes = &run.attributes;
                break;
            }
    }
    // Without a background colour the caller's value stays untouched, as it does for empty text.
    if (attributes->backgroundColor)
        out = CDDColor(*attributes->backgroundColor);
}

void CDDTextBlock::underline()
{
    TextStorage* storage = getContents();
    if (!storage || storage->isEmpty())
        return;
    AttributeSet attributes;
    // The first character decides for the whole text: if it is underlined, every underline goes,
    // and if not, all of the text is underlined.
    attributes.underlineStyle = storage->attributesAt(0).underlineStyle.value_or(0) == 0 ? 1 : 0;
    storage->beginEditing();
    storage->addAttributes(attributes, { 0, storage->length() });
    storage->endEditing();
}

void CDDTextBlock::outline()
{
    // Hollow text is not offered for flowing text.
}

void CDDTextBlock::raiseBaseline()
{
    changeEveryRun([](AttributeSet& a) {
        // The step adds to each run's own offset, with a missing one taken as 0, so raised and
        // lowered parts keep their distance. Two calls give 0.2, and lowerBaseline takes the same
        // step back.
        a.baselineOffset = a.baselineOffset.value_or(0.0) + 0.1;
        return true;
    });
}

void CDDTextBlock::lowerBaseline()
{
    changeEveryRun([](AttributeSet& a) {
        a.baselineOffset = a.baselineOffset.value_or(0.0) - 0.1;
        return true;
    });
}

void CDDTextBlock::copyAttributesToString(const AttributedString* target) const
{
    // A pointer to const selects this overload; nothing is copied, only a warning is logged.
    if (target)
        qWarning().noquote() << "Attempt to set attribs to not mutable string!";
}

void CDDTextBlock::copyAttributesToString(AttributedString* target) const
{
    RichTextRuns::copyFieldStyles(getAttributedString(), target, true);
}
