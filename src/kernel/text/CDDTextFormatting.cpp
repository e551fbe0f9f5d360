// The formatting commands of a rich text.
#include "kernel/text/CDDText.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/ParagraphStyle.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/FontManager.h"
#include "kernel/text/RichTextRuns.h"

#include <QDebug>
#include <QGuiApplication>

#include <cmath>
#include <map>

namespace {

// Gives a run without a font the application font at 12 points, so that a converter has something
// to work on.
QFont fontOrDefault(const AttributeSet& attributes)
{
    if (attributes.font)
        return *attributes.font;
    QFont font = QGuiApplication::font();
    font.setPointSizeF(12.0);
    return font;
}

} // namespace

// Applies the change to the contents and to mDefText, so an empty text keeps the new style too.
// The change gets a run's full attributes and alters only what it means to, because setAttributes
// then replaces the whole set; runs that differ elsewhere stay different.
template <typename Change> void CDDText::changeEveryRun(Change change)
{
    for (TextStorage* storage : {mContents.get(), &mDefText}) {
        storage->beginEditing();
        // A copy, so the loop does not depend on how the storage splits or joins its runs
        // meanwhile.
        const std::vector<AttributedString::Run> runs = storage->attributedString().runs();
        for (const AttributedString::Run& run : runs) {
            AttributeSet attributes = run.attributes;
            change(attributes);
            storage->setAttributes(attributes, run.range);
        }
        storage->endEditing();
    }
}

// The first character decides. Empty contents, or a first character without a paragraph style,
// fall back to mDefText, and then to left.
textAlignment CDDText::GetAlignment() const
{
    const AttributeSet& contents = mContents->attributesAt(0);
    if (!mContents->isEmpty() && contents.paragraphStyle)
        return RichTextRuns::getTextAlignment(contents.paragraphStyle->alignment);
    const AttributeSet& store = mDefText.attributesAt(0);
    return store.paragraphStyle ? RichTextRuns::getTextAlignment(store.paragraphStyle->alignment) : taLeft;
}

bool CDDText::SetAlignment(textAlignment alignment)
{
    ParagraphStyle style;
    style.alignment = RichTextRuns::getNSTextAlignment(alignment);
    AttributeSet attributes;
    attributes.paragraphStyle = style;
    mDefText.addAttributes(attributes, {0, mDefText.length()});
    if (mContents->isEmpty())
        return true;
    const AttributeSet& first = mContents->attributesAt(0);
    // Contents that already begin with this alignment are not edited.
    if (!(first.paragraphStyle && first.paragraphStyle->alignment == style.alignment)) {
        mContents->beginEditing();
        mContents->addAttributes(attributes, {0, mContents->length()});
        mContents->endEditing();
    }
    mShadowCash = false;
    return true;
}

// While editing, the font is that of the next typed character and never counts as mixed. The
// pointer leads into attributes held elsewhere, so the callers here build a new font from it
// before they set one. Null means that no font is set.
const QFont* CDDText::GetFont(bool* mixed) const
{
    if (m_bIsEditing) {
        if (mixed)
            *mixed = false;
        const std::optional<QFont>& font = sharedEditor().typingAttributes().font;
        return font ? &*font : nullptr;
    }
    const std::optional<QFont>& font = leadingAttributes(mixed).font;
    return font ? &*font : nullptr;
}

void CDDText::applyFontToAll(const QFont& font)
{
    changeEveryRun([&](AttributeSet& a) { a.font = font; });
    // The typing attributes are held by the editor, not by the storages; without this step the
    // next typed character, and GetFont, would still show the old font.
    if (m_bIsEditing) {
        AttributeSet typing = sharedEditor().typingAttributes();
        typing.font = font;
        sharedEditor().setTypingAttributes(typing);
    }
}

void CDDText::SetFont(const QFont* font)
{
    if (font)
        applyFontToAll(*font);
}

// Converts run by run, so different fonts stay different, whereas the pointer overload gives all
// runs one font.
void CDDText::SetFont(const FontManager& converter)
{
    changeEveryRun([&](AttributeSet& a) { a.font = converter.convertFont(fontOrDefault(a)); });
}

void CDDText::SetDefaultFont()
{
    const QFont font = CAEnvironment::defaultFont();
    SetFont(&font);
}

// False for a null font, for a text without a font and for mixed fonts, even if the first one
// matches.
bool CDDText::IsEqualFont(const QFont* font) const
{
    bool mixed = false;
    const QFont* own = GetFont(&mixed);
    return font && own && !mixed && *own == *font;
}

const AttributeSet& CDDText::getFontAttributes(bool* mixed) const
{
    return leadingAttributes(mixed);
}

// The answer is copied into one member, so a later call overwrites what an earlier pointer shows.
// Behind the untyped pointer is an AttributeSet, which SetFontAttr and IsEqualFontAttr cast back
// to.
void* CDDText::GetFontAttr(bool* mixed) const
{
    mFontAttrAnswer = leadingAttributes(mixed);
    return &mFontAttrAnswer;
}

void CDDText::SetFontAttr(void* attributes, bool keepColors)
{
    if (attributes)
        SetFontAttr(*static_cast<const AttributeSet*>(attributes), keepColors);
}

// Replaces whole attribute sets, so kerning, baseline and paragraph style of the contents change
// along with the font. mDefText takes the given colour even when the contents keep theirs.
void CDDText::SetFontAttr(const AttributeSet& attributes, bool keepColors)
{
    if (!mContents->isEmpty()) {
        if (m_bIsEditing)
            sharedEditor().setTypingAttributes(attributes);
        mContents->beginEditing();
        if (!keepColors) {
            mContents->setAttributes(attributes, {0, mContents->length()});
        } else {
            // Each run keeps its own colour.
            const std::vector<AttributedString::Run> runs = mContents->attributedString().runs();
            for (const AttributedString::Run& run : runs) {
                AttributeSet own = attributes;
                own.foregroundColor = run.attributes.foregroundColor;
                mContents->setAttributes(own, run.range);
            }
        }
        mContents->endEditing();
    }
    mDefText.setAttributes(attributes, {0, mDefText.length()});
}

void CDDText::SetFontAttr(const FontManager& converter, bool keepColors)
{
    if (!mContents->isEmpty()) {
        // Read before any run is converted, so it is the colour from before the change.
        const std::optional<QColor> current = mContents->foregroundColor();
        mContents->beginEditing();
        const std::vector<AttributedString::Run> runs = mContents->attributedString().runs();
        for (const AttributedString::Run& run : runs) {
            AttributeSet converted = converter.convertAttributes(run.attributes);
            if (keepColors && converted.foregroundColor)
                converted.foregroundColor = current;
            mContents->setAttributes(converted, run.range);
        }
        mContents->endEditing();
    }
    mDefText.setAttributes(converter.convertAttributes(mDefText.attributesAt(0)), {0, mDefText.length()});
}

bool CDDText::IsEqualFontAttr(void* attributes) const
{
    bool mixed = false;
    const AttributeSet& own = leadingAttributes(&mixed);
    return attributes && !mixed && own == *static_cast<const AttributeSet*>(attributes);
}

// Takes the first character's size and gives the resulting font to every run: a text of 12 and 20
// points becomes 13 throughout. ChangeFontSize with 1 would give 13 and 21.
void CDDText::IncreaseFontSize(void* converter)
{
    const std::optional<QFont>& font = mContents->attributesAt(0).font;
    if (mContents->isEmpty() || !font || !converter)
        return;
    const QFont larger = static_cast<const FontManager*>(converter)->convertFontToSize(*font, font->pointSizeF() + 1);
    SetFont(&larger);
}

void CDDText::DecreaseFontSize(void* converter)
{
    const std::optional<QFont>& font = mContents->attributesAt(0).font;
    if (mContents->isEmpty() || !font || !converter)
        return;
    const QFont smaller = static_cast<const FontManager*>(converter)->convertFontToSize(*font, font->pointSizeF() - 1);
    SetFont(&smaller);
}

// Each run moves from its own size, so differences between sizes remain; runs without a font are
// skipped.
void CDDText::ChangeFontSize(void* converter, double delta)
{
    if (!converter)
        return;
    const auto* manager = static_cast<const FontManager*>(converter);
    changeEveryRun([&](AttributeSet& a) {
        if (a.font)
            a.font = manager->convertFontToSize(*a.font, a.font->pointSizeF() + delta);
    });
}

// Makes the sizes equal but converts each run's own font, so families may still differ.
void CDDText::SetFontSize(void* converter, double size)
{
    if (!converter)
        return;
    const auto* manager = static_cast<const FontManager*>(converter);
    changeEveryRun([&](AttributeSet& a) {
        if (a.font)
            a.font = manager->convertFontToSize(*a.font, size);
    });
}

// Scales the font that GetFont answers and gives it to all runs, so mixed fonts become one.
void CDDText::updateFontSizeWithKoeff(double factor)
{
    const QFont* font = GetFont(nullptr);
    if (!font || !std::isfinite(factor))
        return;
    // Cut to whole points: 12 times 1.3 is 15.6 and gives 15.
    const double product = std::trunc(font->pointSizeF() * factor);
    // A result of 2 or less, or one that overflows, becomes 3: 12 times 0.2 is 2.4, is cut to 2
    // and ends as 3.
    const double size = product <= 2.0 || !std::isfinite(product) ? 3.0 : product;
    const QFont converted = FontManager::sharedFontManager().convertFontToSize(*font, size);
    SetFont(&converted);
}

// Stores only the size. Without a font the earlier snapshot stays.
void CDDText::snapshotObject()
{
    if (const QFont* font = GetFont(nullptr))
        _dSnapshotFontSize = font->pointSizeF();
}

// Puts the stored size, but at least 3, on the font the text has now, so a font changed since the
// snapshot is kept. The result goes to all runs.
void CDDText::restoreObject()
{
    const QFont* font = GetFont(nullptr);
    if (!font)
        return;
    const QFont restored = FontManager::sharedFontManager().convertFontToSize(*font, std::max(3.0, _dSnapshotFontSize));
    SetFont(&restored);
}

// Steps from each run's own offset, counting an unset one as 0, so runs keep their distance from
// one another; setBaseline gives all of them the same value.
void CDDText::raiseBaseline()
{
    changeEveryRun([](AttributeSet& a) { a.baselineOffset = a.baselineOffset.value_or(0.0) + 0.1; });
}

void CDDText::lowerBaseline()
{
    changeEveryRun([](AttributeSet& a) { a.baselineOffset = a.baselineOffset.value_or(0.0) - 0.1; });
}

void CDDText::loosenKerning()
{
    changeEveryRun([](AttributeSet& a) { a.kern = a.kern.value_or(0.0) + 0.1; });
}

void CDDText::tightenKerning()
{
    changeEveryRun([](AttributeSet& a) { a.kern = a.kern.value_or(0.0) - 0.1; });
}

void CDDText::setBaseline(float baseline)
{
    changeEveryRun([&](AttributeSet& a) { a.baselineOffset = baseline; });
}

void CDDText::setKerning(float kerning)
{
    changeEveryRun([&](AttributeSet& a) { a.kern = kerning; });
}

float CDDText::getBaseline() const
{
    return float(leadingAttributes(nullptr).baselineOffset.value_or(0.0));
}

float CDDText::getKerning() const
{
    return float(leadingAttributes(nullptr).kern.value_or(0.0));
}

double CDDText::GetInsetOffset() const
{
    return _inset;
}

// Takes effect with the next editingRect; an editor that is open stays where it is until it is
// drawn or aligned again.
void CDDText::SetInsetOffset(double inset)
{
    _inset = inset;
}

void CDDText::SetSpacingCharacter(float spacing)
{
    if (mContents->isEmpty())
        return;
    // While editing, only the selection is spaced, otherwise the whole text. mDefText is not
    // touched, so an empty text has nothing to change.
    const Range range = m_bIsEditing ? getEditorSelectedRange() : Range {0, mContents->length()};
    AttributeSet attributes;
    attributes.kern = spacing;
    mContents->beginEditing();
    mContents->addAttributes(attributes, range);
    mContents->endEditing();
}

float CDDText::GetSpacingCharacter() const
{
    if (mContents->isEmpty())
        return 0.0f;
    qsizetype index = m_bIsEditing ? getEditorSelectedRange().location : 0;
    // A caret behind the last character has no character of its own: at location 5 in a text of 5,
    // index 4 is read.
    if (index >= mContents->length())
        index = mContents->length() - 1;
    return float(mContents->attributesAt(index).kern.value_or(0.0));
}

// The type is 0 for line spacing, 1 for the space before and 2 for the space after a paragraph, as
// the wrappers below pass it. The range comes from the paragraphs helpers rather than from the
// bare selection, since the value belongs to paragraphs.
void CDDText::SetParagraphSpacing(int type, float value)
{
    if (mContents->isEmpty())
        return;
    RichTextRuns::setParagraphSpacing(*mContents,
        m_bIsEditing ? paragraphsRangeForSelection() : paragraphsRangeForRange({0, mContents->length()}), type, value);
}

float CDDText::GetParagraphSpacing(int type) const
{
    if (mContents->isEmpty())
        return 0.0f;
    // Only the start of the selection is read, so a selection over several paragraphs reports the
    // first.
    return RichTextRuns::paragraphSpacing(*mContents, m_bIsEditing ? getEditorSelectedRange().location : 0, type);
}

void CDDText::SetSpacingLine(float spacing)
{
    SetParagraphSpacing(0, spacing);
}

float CDDText::GetSpacingLine() const
{
    return GetParagraphSpacing(0);
}

void CDDText::SetSpacingBeforeParagraph(float spacing)
{
    SetParagraphSpacing(1, spacing);
}

float CDDText::GetSpacingBeforeParagraph() const
{
    return GetParagraphSpacing(1);
}

void CDDText::SetSpacingAfterParagraph(float spacing)
{
    SetParagraphSpacing(2, spacing);
}

float CDDText::GetSpacingAfterParagraph() const
{
    return GetParagraphSpacing(2);
}

// Null means that a selection is open and no single colour is given. Otherwise the answer points
// to a cached member that the next call overwrites, so a caller that needs it longer must copy it.
const CDDColor* CDDText::getTextColor() const
{
    const AttributeSet* attributes = nullptr;
    if (mContents->isEmpty()) {
        attributes = &mDefText.attributesAt(0);
    } else if (m_bIsEditing) {
        const Range selection = sharedEditor().selectedRange();
        if (selection.length > 0)
            return nullptr;
        // Keeps a caret at the end of the text on the last character.
        attributes = &mContents->attributesAt(std::min(selection.location, mContents->length() - 1));
    } else {
        attributes = &mContents->attributesAt(0);
    }
    _textColorCash = attributes->foregroundColor ? CDDColor(*attributes->foregroundColor) : defaultTextColor();
    return &_textColorCash;
}

const CDDColor* CDDText::getBackColor() const
{
    if (m_bIsEditing && sharedEditor().selectedRange().length > 0)
        return nullptr;
    if (!mContents->isEmpty())
        if (const std::optional<QColor>& color = mContents->attributesAt(0).backgroundColor)
            _backColorCash = CDDColor(*color);
    return &_backColorCash;
}

// A colour without data clears the attribute; getTextColor then answers with the default black.
void CDDText::setTextColor(const CDDColor& color)
{
    const std::optional<QColor> value = color.getData() ? std::optional<QColor>(*color.getData()) : std::nullopt;
    changeEveryRun([&](AttributeSet& a) { a.foregroundColor = value; });
}

// A null pointer changes nothing, whereas a colour without data removes the background. Unlike
// setTextColor, this leaves mDefText alone.
void CDDText::setBackColor(const CDDColor* color)
{
    if (!color)
        return;
    mContents->beginEditing();
    if (const QColor* value = color->getData()) {
        AttributeSet attributes;
        attributes.backgroundColor = *value;
        mContents->addAttributes(attributes, {0, mContents->length()});
    } else {
        mContents->removeAttribute(AttributeSet::backgroundColorAttributeName, {0, mContents->length()});
    }
    mContents->endEditing();
}

CDDColor CDDText::defaultTextColor()
{
    return CDDColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void CDDText::updateCash()
{
    mShadowCash = false;
}

// Overload resolution comes here when the target is const; such a string cannot be changed, so the
// call only warns.
void CDDText::copyAttributesToString(const AttributedString* target) const
{
    if (target)
        qWarning().noquote() << "Attempt to set attribs to not mutable string!";
}

void CDDText::copyAttributesToString(AttributedString* target) const
{
    RichTextRuns::copyFieldStyles(mContents->attributedString(), target, false);
}
