// The chain membership, contents, layout and drawing of a text frame.
#include "kernel/text/CDDTextBlock.h"

#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/CDDPen.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/RichTextRuns.h"
#include "kernel/text/TextFramePainting.h"
#include "kernel/text/TextStorage.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

using TextFramePainting::rotateAbout;
using TextFramePainting::strokeKnobRect;

// A new block has neither layout manager nor container. Until setLayoutManager provides them, the
// text and glyph queries answer empty.
CDDTextBlock::CDDTextBlock() = default;

CDDTextBlock::CDDTextBlock(double width, double height)
    : mContainerSize(float(width), float(height))
{
}

CDDTextBlock::~CDDTextBlock()
{
    endEditing();
    // The editor is detached before the container goes, so it no longer refers to this frame's
    // view, layout or container.
    if (mEditor)
        mEditor->attach(nullptr, nullptr, nullptr);
    // The layout manager may live on with the other frames of the chain and holds only a plain
    // pointer to this container, so it has to be taken out here. The index is negative when
    // replaceLayoutManager has brought in a manager that never received the container.
    if (mLayoutManager && mTextContainer) {
        const int index = mLayoutManager->indexOfTextContainer(mTextContainer.get());
        if (index >= 0)
            mLayoutManager->removeTextContainerAtIndex(index);
    }
}

void CDDTextBlock::setLayoutManager(std::shared_ptr<CCLayoutManager> layoutManager, int mode)
{
    const std::shared_ptr<CCLayoutManager> previous = mLayoutManager;
    // The container leaves its old chain before it joins another, so it is not listed in two
    // layout managers at once.
    if (previous && mTextContainer) {
        const int index = previous->indexOfTextContainer(mTextContainer.get());
        if (index >= 0)
            previous->removeTextContainerAtIndex(index);
    }
    if (!layoutManager) {
        layoutManager = std::make_shared<CCLayoutManager>();
        layoutManager->setHyphenationFactor(0.0f);
        layoutManager->setBackgroundLayoutEnabled(false);
        layoutManager->setSharedTextStorage(std::make_shared<TextStorage>());
    }
    mLayoutManager = std::move(layoutManager);
    // An existing container moves along to the new chain with its current size; mContainerSize
    // counts only when the first one is made.
    if (!mTextContainer)
        mTextContainer = std::make_unique<CCTextExtContainer>(mContainerSize);
    SetInsetOffset(0.0);
    if (mode == 0)
        mLayoutManager->addTextContainer(mTextContainer.get());
    else
        mLayoutManager->insertTextContainer(mTextContainer.get(), 0);
}

void CDDTextBlock::replaceLayoutManager(std::shared_ptr<CCLayoutManager> layoutManager)
{
    if (layoutManager)
        mLayoutManager = std::move(layoutManager);
}

TextStorage* CDDTextBlock::getContents() const
{
    // The layout manager owns the storage, so the pointer must not be kept beyond the manager's
    // life.
    return mLayoutManager ? mLayoutManager->sharedTextStorage().get() : nullptr;
}

AttributedString CDDTextBlock::getAttributedString() const
{
    const TextStorage* storage = getContents();
    return storage ? storage->attributedString() : AttributedString();
}

bool CDDTextBlock::textIsEmpty() const
{
    const TextStorage* storage = getContents();
    return !storage || storage->isEmpty();
}

CDDTextBlock::Range CDDTextBlock::glyphRange() const
{
    if (!mLayoutManager || !mTextContainer)
        return {};
    return mLayoutManager->glyphRangeForTextContainer(mTextContainer.get());
}

qsizetype CDDTextBlock::getContainerTextLength() const
{
    // The end is counted from the start of the whole flow, not of this frame: a second frame
    // holding 50 glyphs from 100 answers 150.
    return glyphRange().end();
}

bool CDDTextBlock::isEmpty() const
{
    // This can be true while the shared text is not empty, when the text ends before reaching this
    // frame. textIsEmpty asks about the text itself.
    return glyphRange().length == 0;
}

CDDColor CDDTextBlock::defaultTextColor()
{
    return CDDColor(0.0f, 0.0f, 0.0f, 1.0f);
}

std::vector<CDDTextBlock::Range> CDDTextBlock::paragraphsRangeForRange(Range range) const
{
    const TextStorage* storage = getContents();
    return RichTextRuns::paragraphRanges(storage ? storage->string() : QString(), range);
}

std::vector<CDDTextBlock::Range> CDDTextBlock::paragraphsRangeForSelection() const
{
    return paragraphsRangeForRange(editorSelection());
}

std::vector<AttributedString> CDDTextBlock::paragraphsForRange(Range range) const
{
    std::vector<AttributedString> paragraphs;
    const AttributedString text = getAttributedString();
    for (const Range& paragraph : paragraphsRangeForRange(range))
        paragraphs.push_back(text.substring(paragraph));
    return paragraphs;
}

CDDTextBlock::Range CDDTextBlock::editorSelection() const
{
    // This depends on the editor existing, not on editing being under way, so readerIndex tests
    // the flag itself.
    return mEditor ? mEditor->selectedRange() : Range { 0, 0 };
}

qsizetype CDDTextBlock::readerIndex() const
{
    const TextStorage* storage = getContents();
    if (!m_bIsEditing || !storage || storage->isEmpty())
        return 0;
    // A caret behind the last character has no character of its own: in a text of 5, location 5
    // becomes 4. The empty text was answered above, as the limit would be -1.
    return std::min(editorSelection().location, storage->length() - 1);
}

QRectF CDDTextBlock::insetRect(double x, double y, double w, double h) const
{
    const double i = _inset;
    // The test amounts to h > 3i. With i = 10, a height of 100 gives 80 starting at y + 10, while
    // a height of 20 fails (0 > 10) and gives the lower half, 10 starting at y + 10. The width is
    // never reduced.
    if (y + h - 2 * i > y + i)
        return QRectF(x, y + i, w, h - 2 * i);
    return QRectF(x, y + h / 2, w, h / 2);
}

void CDDTextBlock::setString(const QString& string, const AttributeSet* attributes)
{
    TextStorage* storage = getContents();
    // The comparison is with the text of the whole chain, and equal characters return before the
    // attributes are considered.
    if (!storage || storage->string() == string)
        return;
    const AttributedString text(string, attributes ? *attributes : AttributeSet());
    if (m_bIsEditing && mEditor) {
        // The selection is narrowed to the characters laid in this frame, so the insertion leaves
        // those of the other frames in place.
        const Range own = mLayoutManager->characterRangeForTextContainer(mTextContainer.get());
        mEditor->setSelectedRange(own);
        if (text.isEmpty())
            mEditor->deleteSelection();
        else
            mEditor->insertText(text);
        // The range is asked for again because the replacement changes which characters fall into
        // this frame.
        mEditor->setSelectedRange(mLayoutManager->characterRangeForTextContainer(mTextContainer.get()));
        return;
    }
    // Outside editing the text of every frame in the chain is replaced, not just this frame's
    // share.
    storage->setAttributedString(text);
}

void CDDTextBlock::setAttributedString(const AttributedString& string)
{
    TextStorage* storage = getContents();
    if (!storage)
        return;
    if (m_bIsEditing && mEditor) {
        // Unlike setString, this selects the whole storage, since the new string stands for the
        // entire flow.
        mEditor->setSelectedRange({ 0, storage->length() });
        if (string.isEmpty()) {
            mEditor->deleteSelection();
        } else {
            mEditor->insertText(string);
            mEditor->setSelectedRange({ 0, storage->length() });
        }
        return;
    }
    storage->setAttributedString(string);
}

void CDDTextBlock::invalidateLayout(
    const CCWrapOutlineProvider* provider, double x, double y, double w, double h, double angle)
{
    if (!mTextContainer)
        return;
    placeContainer(provider, x, y, w, h, angle);
    // The container has its new place by now, so the next layout is made from the new geometry.
    if (mLayoutManager)
        mLayoutManager->invalidateLayout();
}

void CDDTextBlock::refreshLayout(
    const CCWrapOutlineProvider* provider, double x, double y, double w, double h, double angle)
{
    if (!mTextContainer)
        return;
    placeContainer(provider, x, y, w, h, angle);
    if (!mLayoutManager)
        return;
    // Every frame of the flow is laid in one pass: the outlines of all.
    for (TextContainer* container : mLayoutManager->textContainers())
        if (auto* frame = dynamic_cast<CCTextExtContainer*>(container))
            frame->noteWrapOutlines();
}

void CDDTextBlock::placeContainer(
    const CCWrapOutlineProvider* provider, double x, double y, double w, double h, double angle)
{
    // Callers must have checked that the container exists; it is used here without a test.
    mTextContainer->setFTComponentsInterface(provider);
    // draw chooses its text rectangle by the same rule. The two must stay alike, or glyphs would
    // be drawn away from where they were laid out.
    const QRectF r = _inset > 0 ? insetRect(x, y, w, h) : QRectF(x, y, w, h);
    mTextContainer->setContainerSize(r.size());
    mTextContainer->setOriginX(r.x());
    mTextContainer->setOriginY(r.y());
    mTextContainer->setAngle(angle);
}

void CDDTextBlock::draw(double x, double y, double w, double h, bool showGuide, bool fillBackground,
    const CDDColor* fill, textAlignment, CDDDrawer* drawer, double angle, const CDDColor* stroke, const CDDPen* pen,
    bool asOutlines, bool forceText)
{
    QPainter* painter = drawer ? drawer->painter() : nullptr;
    if (!painter)
        return;
    // While the frame is edited its text is not drawn here, unless forceText asks for it.
    const bool editing = m_bIsEditing && !forceText;
    const QRectF frame(x, y, w, h);
    double sx = x, sy = y, sw = w, sh = h;
    // Only the copies are snapped; the text is placed and turned by the exact frame.
    drawer->SnapRect(&sx, &sy, &sw, &sh);
    const QRectF snapped(sx, sy, sw, sh);
    // A scale that is zero, negative, infinite or not a number falls back to 1.
    const double scale = std::isfinite(drawer->mdScale) && drawer->mdScale > 0 ? drawer->mdScale : 1.0;

    TextFramePainting::fillAndStroke(painter, frame, snapped, angle, fillBackground ? fill : nullptr, stroke, pen);

    const TextStorage* storage = getContents();
    if (editing) {
        strokeKnobRect(painter, frame, snapped, angle, scale);
        const bool last = mLayoutManager && !mLayoutManager->textContainers().empty()
            && mLayoutManager->textContainers().back() == mTextContainer.get();
        // The dot marks text left over after the last frame; earlier frames pass their rest on to
        // the next. If the last frame ends at 480 of 600, it appears on the right edge, five
        // sixths down: at y + 50 for a height of 60.
        if (last && storage && glyphRange().end() < storage->length())
            drawer->DrawSpecialDot(x + w, y + 5 * h / 6, frame.center().x(), frame.center().y(), angle, 1);
    } else if (storage && !storage->isEmpty() && !isEmpty()) {
        const QRectF text = _inset > 0 ? insetRect(x, y, w, h) : frame;
        const Range glyphs = glyphRange();
        painter->save();
        rotateAbout(painter, frame, angle);
        // Outlines are filled path by path in their own colours, from the same origin as ordinary
        // glyphs, so both ways put the text in the same place.
        if (asOutlines) {
            painter->setPen(Qt::NoPen);
            for (const auto& [path, color] : mLayoutManager->glyphOutlinesForGlyphRange(glyphs, text.topLeft()))
                painter->fillPath(path, color);
        } else {
            mLayoutManager->drawGlyphsForGlyphRange(glyphs, text.topLeft(), painter);
        }
        // The rotation is undone before the guide is drawn, because strokeKnobRect is given the
        // angle itself.
        painter->restore();
    }

    // Frame guides are a help on screen, never printed.
    if (showGuide && !stroke && drawer->mbScreen)
        strokeKnobRect(painter, frame, snapped, angle, scale);
}

bool CDDTextBlock::hitPoint(double x, double y, double, double) const
{
    // Passing this test also proves that a layout manager exists, which the next step relies on.
    if (textIsEmpty() || isEmpty())
        return false;
    // The hit area is the box around this frame's glyphs, so gaps between lines count as hits,
    // while the empty part of the frame below the text does not.
    return mLayoutManager->boundingRectForGlyphRange(glyphRange(), mTextContainer.get()).contains(QPointF(x, y));
}
