/*
 * Implements a text frame as a component on the page: a box with origin, size, angle, background,
 * outline and shadow around text held by mTextBlock. Geometry, picking, handles, drawing and
 * archiving are worked out here, while the text calls near the end are passed on to mTextBlock.
 * Frames can share one layout manager, so a long text runs from one frame's container to the next.
 * Drawing refreshes the layout first, then decides whether the shadow is stale, then paints.
 * Editing in place sets the frame upright with startEditText and turns it back with endEditText,
 * so those two calls belong together.
 */
#include "kernel/model/CFTTextBlock.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/model/CFTComponentsInterface.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/TextEditEvent.h"
#include "kernel/text/TextStorage.h"

#include <cmath>

namespace {

constexpr double kDefaultWidth = 240.0;
constexpr double kDefaultHeight = 180.0;
constexpr double kBelowSourceGap = 50.0;

} // namespace

CFTTextBlock::CFTTextBlock(std::shared_ptr<CCLayoutManager> layoutManager, int mode)
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
{
    initFrame(0.0, 0.0, kDefaultWidth, kDefaultHeight, std::move(layoutManager), mode);
}

CFTTextBlock::CFTTextBlock(double x, double y, std::shared_ptr<CCLayoutManager> layoutManager, int mode)
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
{
    initFrame(x, y, kDefaultWidth, kDefaultHeight, std::move(layoutManager), mode);
}

CFTTextBlock::CFTTextBlock(
    double x, double y, double width, double height, std::shared_ptr<CCLayoutManager> layoutManager, int mode)
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
{
    initFrame(x, y, width, height, std::move(layoutManager), mode);
}

// Makes a follow-on frame of the source's size that shares its layout manager, which puts both
// frames on the same text. Both then co-own the manager, because initFrame takes the shared
// pointer by value.
CFTTextBlock::CFTTextBlock(const CFTTextBlock* source)
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
{
    // The offset is the default height plus the gap, so a source at y = 100 gives a new frame at y
    // = 100 + 180 + 50 = 330.
    initFrame(source->GetOriginX(), source->GetOriginY() + kDefaultHeight + kBelowSourceGap, source->GetSizeX(),
        source->GetSizeY(), source->sharedLayoutManager(), 0);
    // Only the fill flag and the two colours are taken over here. Angle, shadow, outline pen,
    // outline flag and inset come with copyInheritedAttributes.
    mbFilled = source->IsFilled();
    if (const CDDColor* fill = source->GetFillColor())
        mBackColor = *fill;
    if (const CDDColor* stroke = source->GetStrokeColor())
        mOutlineColor = *stroke;
}

CFTTextBlock::~CFTTextBlock() = default;

// The constructors hand zeros to the base and rely on this method for the real geometry. The
// manager is set before the container is sized, and textContainer() is used without a check, so
// mTextBlock must have a container once setLayoutManager returns.
void CFTTextBlock::initFrame(
    double x, double y, double width, double height, std::shared_ptr<CCLayoutManager> layoutManager, int mode)
{
    mOutlineColor = CDDColor(0.0f, 0.0f, 0.0f, 1.0f);
    mdLastAngle = 0.0;
    mdOriginX = x;
    mdOriginY = y;
    mdSizeX = width;
    mdSizeY = height;
    mTextBlock.setLayoutManager(std::move(layoutManager), mode);
    mTextBlock.textContainer()->setContainerSize(QSizeF(float(width), float(height)));
}

compType CFTTextBlock::getType() const
{
    return ctExtendedText;
}

int CFTTextBlock::getClassID() const
{
    return ciExtendedTextBlock;
}

// ---- Geometry and handles ---------------------------------------------------

void CFTTextBlock::SetAngle(double angle)
{
    // The base goes first because alignEditor reads mdAngle and would otherwise place the editor
    // at the old angle.
    CFTComponent::SetAngle(angle);
    alignEditor();
}

void CFTTextBlock::Move(double dx, double dy, const CFTACoreView*)
{
    mdOriginX += dx;
    mdOriginY += dy;
    // The cached path belongs to the old origin, so it must not be used again after the shift.
    mbIsLastPathValid = false;
}

CFTComponent* CFTTextBlock::PickMe(double x, double y, bool&, double, actionType& action, int)
{
    // Instead of turning the frame, the point is turned back about the frame's centre, which
    // leaves a plain rectangle test. For a 240 by 180 frame at (0, 0) with a quarter turn, the
    // point (120, -20) lies 110 from the centre (120, 90) and lands at x = 10 or x = 230, y = 90,
    // which is a hit.
    double px = x;
    double py = y;
    if (mdAngle != 0.0)
        rotatePoint(&px, &py, -mdAngle, mdOriginX + mdSizeX / 2, mdOriginY + mdSizeY / 2);
    // The comparisons are strict: a point exactly on an edge misses, and so does any point on a
    // frame of zero width or height. On a miss, action keeps the caller's value.
    if (!(mdOriginX < px && px < mdOriginX + mdSizeX && mdOriginY < py && py < mdOriginY + mdSizeY))
        return nullptr;
    action = atPick;
    return this;
}

void CFTTextBlock::MarkAsDropDestination(bool flag)
{
    mbDropMark = flag;
}

bool CFTTextBlock::IsDropDestination() const
{
    return mbDropMark;
}

int CFTTextBlock::PickMyDot(double x, double y, double tolerance)
{
    double px = x;
    double py = y;
    if (mdAngle != 0.0)
        rotatePoint(&px, &py, -mdAngle, mdOriginX + mdSizeX / 2, mdOriginY + mdSizeY / 2);
    // Half the side of the square hit area around a link dot. A tolerance of 8 gives 6, so a click
    // up to and including 6 units away on each axis counts.
    const double h = 1.5 * tolerance / 2;
    const auto near
        = [&](double hx, double hy) { return hx - h <= px && px <= hx + h && hy - h <= py && py <= hy + h; };
    // The link dots are tested before the ordinary handles, so they win where the two overlap. On
    // a frame 180 high they sit 30 below the origin on the left edge and 150 below it on the right
    // edge.
    if (near(mdOriginX, mdOriginY + mdSizeY / 6))
        return kPrevLinkDot;
    if (near(mdOriginX + mdSizeX, mdOriginY + 5 * mdSizeY / 6))
        return kNextLinkDot;
    // The base receives the point already turned back into the upright frame, not the caller's x
    // and y.
    return CFTComponent::PickMyDot(px, py, tolerance);
}

int CFTTextBlock::getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points)
{
    // No cursor areas are reported during editing, and rects is left unwritten, so callers must go
    // by the returned count.
    if (mbEditing)
        return 0;
    return CFTComponent::getCursorRectsByType(type, rects, half, points);
}

void CFTTextBlock::MoveDot(int& dot, double dx, double dy, const CFTACoreView* view)
{
    // The drag arrives in page directions, but the base resizes along the frame's own axes, so the
    // delta is turned back first. The angle and the old centre are saved before the base changes
    // the geometry.
    const double angle = mdAngle;
    if (angle != 0.0)
        rotatePoint(&dx, &dy, -angle, 0.0, 0.0);
    const double cx = mdOriginX + mdSizeX / 2;
    const double cy = mdOriginY + mdSizeY / 2;
    CFTComponent::MoveDot(dot, dx, dy, view);
    if (angle != 0.0) {
        // Resizing moves the centre, and the frame turns about its centre, so without this step
        // the side opposite the handle would drift. Take a 100 by 100 frame at (0, 0) whose
        // quarter turn takes +x to +y, widened by 20 on the right: the centre (60, 50) is turned
        // about (50, 50) to (50, 60), the origin becomes (-10, 10), and the left side stays put on
        // the page.
        double ncx = mdOriginX + mdSizeX / 2;
        double ncy = mdOriginY + mdSizeY / 2;
        rotatePoint(&ncx, &ncy, angle, cx, cy);
        SetOrigin(ncx - mdSizeX / 2, ncy - mdSizeY / 2);
    }
}

void CFTTextBlock::StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int dot)
{
    // Sizing the frame by hand marks it as not to be resized automatically. EndOperation leaves
    // the mark set, and Serialize stores it with the frame.
    if (mode == omPressedCreate || mode == omPressedHandle || mode == omCreating || mode == omResizing)
        mbDontAutoResize = true;
    CFTComponent::StartOperation(mode, view, modifierFlags, dot);
    // Draw shows the guide while this is set, so each StartOperation needs its EndOperation.
    mbIsOperating = true;
}

void CFTTextBlock::EndOperation(operMode mode)
{
    CFTComponent::EndOperation(mode);
    mbIsOperating = false;
}

void CFTTextBlock::updateCoordWithKoeff(double kx, double ky, double, double)
{
    scaleOriginByAlignment(kx, ky, int(mAlignment));
}

// ---- Drawing ----------------------------------------------------------------

void CFTTextBlock::Draw(
    CDDDrawer* drawer, bool highlight, const CFTComponentsInterface* container, bool, bool last, bool)
{
    if (!drawer)
        return;
    // With mbShadowPass set, Draw neither refreshes the layout nor draws a shadow, so a shadow
    // pass cannot start another one.
    const bool shadowPass = drawer->mbShadowPass;
    if (!shadowPass && !mbEditing) {
        // The text is laid out anew when what its lines depend on changed,
        // and its shadow made anew when what the shadow shows changed.
        mTextBlock.refreshLayout(container, mdOriginX, mdOriginY, mdSizeX, mdSizeY, mdAngle);
        // Must follow refreshLayout: the snapshot holds the layout count, and taken earlier it
        // would miss a layout made by this very draw.
        const ShadowShows shows = shadowShows(drawer);
        if (shows != mShadowShows) {
            invalidateShadow();
            mShadowShows = shows;
        }
    }
    // The shadow is painted before the frame so that it lies underneath.
    if (mbHasShadow && !shadowPass && !mbEditing)
        mShadow.draw(this, drawer, container);
    const bool showGuide = highlight || (mbIsOperating && !shadowPass);
    // Null outline pointers tell the text block that the frame has no outline.
    mTextBlock.draw(mdOriginX, mdOriginY, mdSizeX, mdSizeY, showGuide, mbFilled, &mBackColor, mAlignment, drawer,
        mdAngle, mbHasOutline ? &mOutlineColor : nullptr, mbHasOutline ? &mOutlinePen : nullptr, drawer->mbGlyphPaths,
        last);
    if (mbDropMark)
        drawer->DrawSelectionDropBox(mdOriginX, mdOriginY, mdSizeX, mdSizeY, mdAngle);
}

// Takes a snapshot of what the shadow depends on, which Draw compares with the previous one. A new
// property that changes how the shadow looks has to be added here, or Draw will keep the old
// shadow after a change. A missing manager or storage counts as 0.
CFTTextBlock::ShadowShows CFTTextBlock::shadowShows(const CDDDrawer* drawer) const
{
    const CCLayoutManager* manager = mTextBlock.layoutManager();
    const TextStorage* storage = mTextBlock.getContents();
    return { .layouts = manager ? manager->layoutCount() : 0,
        .text = storage ? storage->revision() : 0,
        .x = mdOriginX,
        .y = mdOriginY,
        .filled = mbFilled,
        .back = mBackColor,
        .outlined = mbHasOutline,
        .outline = mOutlineColor,
        .penWidth = mOutlinePen.mWidth,
        .penStyle = mOutlinePen.mStyle,
        .dropMark = mbDropMark,
        .glyphPaths = drawer->mbGlyphPaths };
}

bool CFTTextBlock::isOverflowing() const
{
    const CCLayoutManager* manager = mTextBlock.layoutManager();
    const TextStorage* storage = mTextBlock.getContents();
    if (!manager || !storage || manager->textContainers().empty())
        return false;
    // Text is left over only if this container holds less than the whole storage and no container
    // follows it. With 500 characters stored and a length of 420 here, the last frame of a chain
    // overflows, while an earlier one does not because the text runs on.
    return mTextBlock.getContainerTextLength() < storage->length()
        && manager->textContainers().back() == mTextBlock.textContainer();
}

// Gives the kind of dot drawn at the outgoing link: 2 when a next frame is linked, 1 when text is
// left over with nowhere to go, 0 otherwise. An existing link wins over the overflow test.
int CFTTextBlock::nextLinkKind(bool hasNext) const
{
    if (hasNext)
        return 2;
    return isOverflowing() ? 1 : 0;
}

void CFTTextBlock::DrawSelection(CDDDrawer* drawer, const CFTACoreView*, bool hasPrevious, bool hasNext)
{
    if (!drawer || mbEditing)
        return;
    drawer->DrawSelectionBox(mdOriginX, mdOriginY, mdSizeX, mdSizeY, mdAngle);
    // Dividing by the scale keeps the dots the same size on screen: at scale 3 they are 1.5 units
    // wide on the page. A zero, negative, infinite or NaN scale counts as 1, which keeps the
    // division valid.
    const double scale = std::isfinite(drawer->mdScale) && drawer->mdScale > 0.0 ? drawer->mdScale : 1.0;
    const double s = 4.5 / scale;
    const double cx = mdOriginX + mdSizeX / 2;
    const double cy = mdOriginY + mdSizeY / 2;
    // Walks a 3 by 3 grid over the frame and leaves out the middle, which gives four corners and
    // four edge centres. On a 240 by 180 frame at (0, 0), i = 2 and j = 1 give the dot at (240,
    // 90).
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1)
                continue;
            double px = mdOriginX + i * mdSizeX / 2;
            double py = mdOriginY + j * mdSizeY / 2;
            if (mdAngle != 0.0)
                rotatePoint(&px, &py, mdAngle, cx, cy);
            // Only the dot's centre has been turned, so the small squares stay upright on a turned
            // frame.
            drawer->DrawDot(px - s / 2, py - s / 2, s, s);
        }
    }
    // These positions must match the ones PickMyDot tests, or the dots would be drawn where they
    // cannot be clicked. They are passed unturned, together with the centre and the angle.
    drawer->DrawSpecialDot(mdOriginX, mdOriginY + mdSizeY / 6, cx, cy, mdAngle, prevLinkKind(hasPrevious));
    drawer->DrawSpecialDot(mdOriginX + mdSizeX, mdOriginY + 5 * mdSizeY / 6, cx, cy, mdAngle, nextLinkKind(hasNext));
}

// ---- Background -------------------------------------------------------------

bool CFTTextBlock::canFill() const
{
    return true;
}

bool CFTTextBlock::IsFilled() const
{
    return mbFilled;
}

void CFTTextBlock::SetFilled(bool flag)
{
    mbFilled = flag;
}

const CDDColor* CFTTextBlock::GetFillColor() const
{
    return &mBackColor;
}

// Tells whether characters are selected in the open editor; a bare caret has length 0 and does not
// count. SetFillColor and SetOpacity then leave the background alone. The cast is there because
// this const method needs the block's non-const editor access.
bool CFTTextBlock::textSelectedInEditor() const
{
    auto& block = const_cast<CDDTextBlock&>(mTextBlock);
    return block.isEditing() && block.getEditor().selectedRange().length > 0;
}

void CFTTextBlock::SetFillColor(const CDDColor* color)
{
    if (!color || textSelectedInEditor())
        return;
    mBackColor = *color;
}

float CFTTextBlock::GetOpacity() const
{
    // Opacity is part of the background colour and has no field of its own, so SetFillColor
    // replaces it too.
    return mBackColor.getOpacity();
}

void CFTTextBlock::SetOpacity(float opacity)
{
    if (textSelectedInEditor())
        return;
    mBackColor.setOpacity(opacity);
}

// ---- Archive ----------------------------------------------------------------

bool CFTTextBlock::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>*)
{
    // The base part goes first in both directions. The names below are the archive's keys, so
    // storing and loading must use the same spelling.
    CFTComponent::Serialize(archive, nullptr);
    if (archive.IsStoring()) {
        archive.SetData("Fill Background", mbFilled);
        archive.SetData("Background Color", mBackColor);
        archive.SetData("Horizontal Alignment", int(mAlignment));
        archive.SetData("Dont AutoResize", mbDontAutoResize);
        archive.SetData("Inset Offset", mTextBlock.GetInsetOffset());
        return true;
    }
    archive.GetData("Fill Background", &mbFilled);
    archive.GetData("Background Color", mBackColor);
    // Alignment is stored as a plain int, so it is read into a local and converted only when the
    // key was found. The inset below is likewise applied only when present, so its 0.0 start value
    // never replaces the current inset.
    int alignment = int(mAlignment);
    if (archive.GetData("Horizontal Alignment", &alignment))
        mAlignment = textAlignment(alignment);
    archive.GetData("Dont AutoResize", &mbDontAutoResize);
    double inset = 0.0;
    if (archive.GetData("Inset Offset", &inset))
        mTextBlock.SetInsetOffset(inset);
    // Comes last so that the editor frame follows the geometry and inset just loaded.
    alignEditor();
    return true;
}

// Takes over the source's look and angle but leaves origin, size and text alone. A null source
// changes nothing.
void CFTTextBlock::copyInheritedAttributes(const CFTTextBlock* source)
{
    if (!source)
        return;
    mdAngle = source->mdAngle;
    mShadow = source->mShadow;
    mbHasShadow = source->mbHasShadow;
    mOutlineColor = source->mOutlineColor;
    mOutlinePen = source->mOutlinePen;
    mbHasOutline = source->mbHasOutline;
    mbFilled = source->mbFilled;
    mBackColor = source->mBackColor;
    mTextBlock.SetInsetOffset(source->GetInsetOffset());
}

// ---- Editing in place -------------------------------------------------------

bool CFTTextBlock::isEditing() const
{
    return mbEditing;
}

// Both void pointers are cast without a check, so event must have been a TextEditEvent pointer,
// and view a CCTextEditingHost pointer, when they were turned into void*. A pointer to another
// base of the same object could yield a wrong address.
void CFTTextBlock::startEditText(void* event, void* view)
{
    // The angle is saved only on the first call. A second call during editing would otherwise save
    // the 0 set here, and endEditText would leave the frame upright.
    if (!mbEditing) {
        mdEditSavedAngle = mdAngle;
        SetAngle(0.0);
    }
    mbEditing = true;
    double w = mdSizeX;
    double h = mdSizeY;
    mTextBlock.startEditing(mdOriginX, mdOriginY, w, h, mAlignment, static_cast<const TextEditEvent*>(event),
        static_cast<CCTextEditingHost*>(view), false, textCategory(-1), false, 0.0, false, false);
}

void CFTTextBlock::endEditText()
{
    if (!mbEditing)
        return;
    // The editor is closed before the frame turns back to its saved angle. Without an open edit
    // the method returns early, so a stale saved angle is never applied.
    mTextBlock.endEditing();
    SetAngle(mdEditSavedAngle);
    mbEditing = false;
}

void CFTTextBlock::activateEditor(void* event, bool rulers, bool caretAtEnd)
{
    CCTextView& editor = mTextBlock.getEditor();
    // A click lets the editor place the selection itself; without one, the layout manager's last
    // selection is restored.
    if (event) {
        editor.mouseDown(*static_cast<const TextEditEvent*>(event));
    } else if (const CCLayoutManager* manager = mTextBlock.layoutManager()) {
        editor.setSelectedRange(manager->lastSelectedRange());
    }
    if (rulers)
        editor.setRulerVisible(true);
    // Runs last, so it overrides the selection made above. The range has length 0 and starts after
    // the last character, or at 0 when there is no storage.
    if (caretAtEnd) {
        const TextStorage* storage = mTextBlock.getContents();
        editor.setSelectedRange({ storage ? storage->length() : 0, 0 });
    }
}

bool CFTTextBlock::needRulers(void* view) const
{
    // The canvas answers: its rulers show or not.
    const auto* host = static_cast<const CCTextEditingHost*>(view);
    return host && host->isViewNeedsRulers();
}

void CFTTextBlock::alignEditor()
{
    mTextBlock.alignEditorFrame(mdAngle, mdOriginX, mdOriginY, mdSizeX, mdSizeY);
}

void CFTTextBlock::reflectEditor()
{
    mTextBlock.reflectEditorWithBounds(mdOriginX, mdOriginY, mdSizeX, mdSizeY);
}

void CFTTextBlock::textDidChange(void* textView)
{
    mTextBlock.textDidChange(static_cast<CCTextView*>(textView));
}

void CFTTextBlock::textDidProcessEditing(void* storage)
{
    mTextBlock.textDidProcessEditing(static_cast<TextStorage*>(storage));
}

void CFTTextBlock::selectAll() { }

// ---- Text -------------------------------------------------------------------

CCLayoutManager* CFTTextBlock::getLayoutManager() const
{
    return mTextBlock.layoutManager();
}

const std::shared_ptr<CCLayoutManager>& CFTTextBlock::sharedLayoutManager() const
{
    return mTextBlock.sharedLayoutManager();
}

TextContainer* CFTTextBlock::textContainer() const
{
    return mTextBlock.textContainer();
}

bool CFTTextBlock::canSetText() const
{
    return true;
}

bool CFTTextBlock::canChangeTextStyle() const
{
    return true;
}

const CDDColor* CFTTextBlock::GetTextColor() const
{
    return mTextBlock.getTextColor();
}

void CFTTextBlock::SetTextColor(const CDDColor* color)
{
    if (color)
        mTextBlock.setTextColor(*color);
}

textAlignment CFTTextBlock::GetAlignment() const
{
    return textAlignment(mTextBlock.GetAlignment());
}

void CFTTextBlock::SetAlignment(textAlignment alignment)
{
    mTextBlock.SetAlignment(alignment);
}

void CFTTextBlock::SetListType(listType type)
{
    mTextBlock.SetListType(type);
}

listType CFTTextBlock::GetListType() const
{
    return mTextBlock.GetListType();
}

void CFTTextBlock::SetSpacingCharacter(float spacing)
{
    mTextBlock.SetSpacingCharacter(spacing);
}

float CFTTextBlock::GetSpacingCharacter() const
{
    return mTextBlock.GetSpacingCharacter();
}

void CFTTextBlock::SetSpacingLine(float spacing)
{
    mTextBlock.SetSpacingLine(spacing);
}

float CFTTextBlock::GetSpacingLine() const
{
    return mTextBlock.GetSpacingLine();
}

void CFTTextBlock::SetSpacingBeforeParagraph(float spacing)
{
    mTextBlock.SetSpacingBeforeParagraph(spacing);
}

float CFTTextBlock::GetSpacingBeforeParagraph() const
{
    return mTextBlock.GetSpacingBeforeParagraph();
}

void CFTTextBlock::SetSpacingAfterParagraph(float spacing)
{
    mTextBlock.SetSpacingAfterParagraph(spacing);
}

float CFTTextBlock::GetSpacingAfterParagraph() const
{
    return mTextBlock.GetSpacingAfterParagraph();
}

void CFTTextBlock::SetInsetOffset(double inset)
{
    mTextBlock.SetInsetOffset(inset);
}

double CFTTextBlock::GetInsetOffset() const
{
    return mTextBlock.GetInsetOffset();
}

bool CFTTextBlock::IsHyphenation() const
{
    return mTextBlock.IsHyphenation();
}

void CFTTextBlock::SetHyphenation(bool flag)
{
    mTextBlock.SetHyphenation(flag);
}

const QFont* CFTTextBlock::GetFont(bool* mixed) const
{
    // The pointer returned refers to this member, so it stays valid only as long as the frame
    // does, and the next GetFont call overwrites the font behind it.
    mFontAnswer = mTextBlock.GetFont(mixed);
    return &mFontAnswer;
}

void CFTTextBlock::SetFont(const QFont* font)
{
    mTextBlock.SetFont(font);
}

void* CFTTextBlock::GetFontAttr(bool* mixed) const
{
    // Const is dropped only to fit the void* return type; SetString casts the result straight back
    // to const.
    return const_cast<AttributeSet*>(mTextBlock.GetFontAttr(mixed));
}

void CFTTextBlock::SetFontAttr(void* attributes)
{
    mTextBlock.SetFontAttr(static_cast<const AttributeSet*>(attributes));
}

void CFTTextBlock::IncreaseFontSize(void* converter)
{
    // The converter must really point to a FontManager, as the cast checks nothing. The same holds
    // for the other font size methods.
    mTextBlock.IncreaseFontSize(static_cast<const FontManager*>(converter));
}

void CFTTextBlock::DecreaseFontSize(void* converter)
{
    mTextBlock.DecreaseFontSize(static_cast<const FontManager*>(converter));
}

void CFTTextBlock::raiseBaseline()
{
    mTextBlock.raiseBaseline();
}

void CFTTextBlock::lowerBaseline()
{
    mTextBlock.lowerBaseline();
}

void CFTTextBlock::outline()
{
    mTextBlock.outline();
}

void CFTTextBlock::underline()
{
    mTextBlock.underline();
}

void CFTTextBlock::ChangeFontSize(void* converter, double delta)
{
    mTextBlock.ChangeFontSize(static_cast<const FontManager*>(converter), delta);
}

void CFTTextBlock::SetFontSize(void* converter, double size)
{
    mTextBlock.SetFontSize(static_cast<const FontManager*>(converter), size);
}

QStringList CFTTextBlock::containDataFields() const
{
    return mTextBlock.containDataFields();
}

void CFTTextBlock::setHighlightedDataField(textTagAttribute tag)
{
    mTextBlock.SetHighlightedDataField(tag);
}

textTagAttribute CFTTextBlock::getHighlightedDataField() const
{
    return mTextBlock.GetHighlightedDataField();
}

void CFTTextBlock::AnchorText(void*)
{
    mTextBlock.AnchorText();
}

void CFTTextBlock::NeedAutoExpand() { }

QVariant CFTTextBlock::GetTextData() const
{
    return QVariant::fromValue(mTextBlock.getAttributedString());
}

CDDTextBlock* CFTTextBlock::GetTextBlock()
{
    // The block remains a member of this frame, so callers must not delete it or keep the pointer
    // longer than the frame.
    return &mTextBlock;
}

CFTComponent* CFTTextBlock::isTextEqual(void* storage)
{
    // Compares addresses, not characters: two storages with the same text do not match, while
    // frames sharing one storage each answer with themselves. The first test keeps null from
    // matching a frame without contents.
    return storage && storage == mTextBlock.getContents() ? this : nullptr;
}

void CFTTextBlock::SetString(const CDDString& string)
{
    // The current attributes are fetched before the text is replaced, so the new string is set
    // with the style the old one had.
    mTextBlock.setString(string.getData(), static_cast<const AttributeSet*>(GetFontAttr(nullptr)));
}

void CFTTextBlock::SetObjectData(void* attributedString)
{
    // A null pointer leaves the present text in place rather than clearing it.
    if (attributedString)
        mTextBlock.setAttributedString(*static_cast<const AttributedString*>(attributedString));
}

void CFTTextBlock::copyAttributesToString(AttributedString* target) const
{
    mTextBlock.copyAttributesToString(target);
}
