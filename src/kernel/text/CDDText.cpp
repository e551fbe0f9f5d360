/*
 * Keeps a rich text in a shared storage and, beside it, a one-character store that remembers the
 * formatting while the content is empty. Setters change the storage directly, or go through the
 * shared editor when it is working on this storage, and storeTakesFirstRun then copies the first
 * run's attributes to the store. leadingAttributes reads the other way, from the content or,
 * failing that, from the store. The layout manager works on the same storage, so it has to be told
 * whenever another storage is taken.
 */
#include "kernel/text/CDDText.h"

#include "kernel/foundation/CDDString.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/CCircleTextContainer.h"
#include "kernel/text/CircleTextSheet.h"

CDDText::CDDText(bool circleText)
    : mContents(std::make_shared<TextStorage>())
    , mDefText(AttributedString(QStringLiteral("M")))
    , mSpacingTextContainer(QSizeF(1e6, 1e6))
    , mContainer(QSizeF(1e6, 1e6))
    , _textColorCash(0.0f, 0.0f, 0.0f, 1.0f)
    , _backColorCash(1.0f, 1.0f, 1.0f, 1.0f)
    , m_bIsCircleText(circleText)
{
    mSpacingTextContainer.setLineFragmentPadding(0.0);
    mSpacingLayoutManager.addTextContainer(&mSpacingTextContainer);
    mSpacingLayoutManager.setTextStorage(&mDefText);
    mContainer.setLineFragmentPadding(1.0);
    // Just one container is added, so getContainer can answer the first one for both kinds of
    // text.
    if (m_bIsCircleText) {
        mCircleContainer = std::make_unique<CCircleTextContainer>();
        mLayoutManager.addTextContainer(mCircleContainer.get());
    } else {
        mLayoutManager.addTextContainer(&mContainer);
    }
    mLayoutManager.setTextStorage(mContents.get());
}

CDDText::~CDDText()
{
    // The editor is shared between texts, so editing ends while this text's storage and layout
    // still exist.
    endEditing();
}

CDDText& CDDText::operator=(const CDDText& other)
{
    // Texts that already share a storage return here too, which leaves an edit in progress
    // undisturbed.
    if (this == &other || mContents == other.mContents)
        return *this;
    endEditing();
    mContents = other.mContents;
    mLayoutManager.setTextStorage(mContents.get());
    return *this;
}

void CDDText::copy(const CDDText* other)
{
    if (!other || other == this)
        return;
    // The storage object stays the same, so the layout manager needs no new pointer.
    mContents->setAttributedString(other->mContents->attributedString());
    mDefText.setAttributedString(other->mDefText.attributedString());
}

std::unique_ptr<CDDText> CDDText::createTextByAppendingString(const QString& s, const CDDText& t, bool avoidRepeat)
{
    auto text = std::make_unique<CDDText>(false);
    // When the trimmed text already ends with s, the answer is an empty text, not a copy of t: "5
    // cm " with "cm" gives an empty one.
    if (avoidRepeat && !s.isEmpty() && t.getString().trimmed().endsWith(s))
        return text;
    // The whole result takes the first character's attributes; formatting of later runs is not
    // carried over.
    const AttributeSet& attributes = t.mContents->attributesAt(0);
    text->setAttributedString(AttributedString(t.getString() + s, attributes));
    return text;
}

std::unique_ptr<CDDText> CDDText::createTextWihLinkedText(const CDDText& a, const CDDText& b, bool aFirst)
{
    auto text = std::make_unique<CDDText>(false);
    text->setAttributedString(AttributedString(aFirst ? a.getString() + b.getString() : b.getString() + a.getString()));
    return text;
}

bool CDDText::isCircleText() const
{
    return m_bIsCircleText;
}

bool CDDText::isEmpty() const
{
    return mContents->isEmpty();
}

const QString& CDDText::getString() const
{
    return mContents->string();
}

const CDDString& CDDText::getDDString() const
{
    // One value shared by every text, overwritten on each call.
    static CDDString shared;
    shared = CDDString(getString());
    return shared;
}

bool CDDText::isEqualToString(const QString& string) const
{
    return getString() == string;
}

void CDDText::setString(const QString& string)
{
    // A copy, because leadingAttributes answers a reference into content that is about to be
    // replaced.
    AttributeSet attributes = leadingAttributes(nullptr);
    setString(CDDString(string), &attributes);
}

void CDDText::setString(const CDDString& string, const AttributeSet* attributes)
{
    const QString& s = string.getData();
    // The attributes are not compared: an equal string with other attributes changes nothing and
    // leaves the new-text mark as it was.
    if (getString() == s)
        return;
    const AttributedString replacement(s, attributes ? *attributes : AttributeSet());
    CCFieldEditor& editor = sharedEditor();
    // The editing flag alone is not enough, since the shared editor may hold another storage.
    if (m_bIsEditing && editor.textStorage() == mContents.get()) {
        editor.selectAll();
        if (s.isEmpty())
            editor.deleteSelection();
        else
            editor.insertText(replacement);
        editor.selectAll();
    } else {
        mContents->setAttributedString(replacement);
    }
    storeTakesFirstRun();
    m_bIsNewText = false;
}

const AttributedString& CDDText::getContents() const
{
    return mContents->attributedString();
}

const AttributedString& CDDText::getDefText() const
{
    return mDefText.attributedString();
}

AttributedString CDDText::getAttributedString() const
{
    return mContents->attributedString();
}

void CDDText::setAttributedString(const AttributedString& string)
{
    mContents->setAttributedString(string);
    storeTakesFirstRun();
}

void CDDText::setAttributedString(const CDDString& string)
{
    mContents->beginEditing();
    setAttributedString(AttributedString(string.getData(), leadingAttributes(nullptr)));
    mContents->endEditing();
    m_bIsNewText = false;
}

void CDDText::setDefText(const AttributedString& store)
{
    mDefText.setAttributedString(store);
}

void CDDText::storeTakesFirstRun()
{
    // An emptied content leaves the store alone, so text typed later can take up the last
    // formatting.
    if (!mContents->isEmpty())
        mDefText.setAttributes(mContents->attributesAt(0), {0, mDefText.length()});
}

void CDDText::addLeadingZeros(int n)
{
    const QString string = getString();
    if (string.size() >= n)
        return;
    // For "7" and n = 3 this puts 3 - 1 = 2 zeros in front, giving "007".
    setString(QString(n - string.size(), u'0') + string);
}

void CDDText::setStringIntValue(int n)
{
    setString(QString::asprintf("%d", n));
}

TextContainer* CDDText::getContainer() const
{
    const std::vector<TextContainer*>& containers = mLayoutManager.textContainers();
    return containers.empty() ? nullptr : containers.front();
}

const AttributeSet& CDDText::leadingAttributes(bool* mixed) const
{
    if (mContents->isEmpty()) {
        if (mixed)
            *mixed = false;
        return mDefText.attributesAt(0);
    }
    Range run;
    const AttributeSet& attributes = mContents->attributesAt(0, &run);
    // A first run of 4 in a content of 10 sets the flag. A single run leaves it untouched, so the
    // caller must initialise it.
    if (mixed && run.length < mContents->length())
        *mixed = true;
    return attributes;
}
