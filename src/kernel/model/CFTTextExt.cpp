// The chain of frames of a linked text: construction, flow, selection,
// picking, operations of the editing view, editing, drawing and snapping.
#include "kernel/model/CFTTextExt.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CDDTextBlock.h"
#include "kernel/text/TextStorage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Answered for place, size and angle. NaN spreads through arithmetic and compares unequal even to
// itself, so a caller must test for it with isnan, not ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Must equal the height that CFTTextBlock gives a frame made without a size (240 by 180):
// pushTextBlock places a frame above the chain before that frame exists and cannot ask it.
constexpr double kDefaultHeight = 180.0;
constexpr double kFrameGap = 50.0;
constexpr int kShiftKey = 0x20000;
// Start values of the search in snapExtreme and its answer for an empty list. The minimum then
// lies above the maximum (150000 against -150000), which marks an empty range. Frame coordinates
// are expected to stay within these bounds.
constexpr float kNoSnapMin = 150000.0f;
constexpr float kNoSnapMax = -150000.0f;

} // namespace

// The chain starts without frames; a frame has to be added before there is any text or layout
// manager. The ID is the object's address: unique among living texts, but different from run to
// run, so it is no lasting key.
CFTTextExt::CFTTextExt()
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
    , mOwnID(std::int64_t(reinterpret_cast<std::intptr_t>(this)))
{
}

// The coordinates are dropped, since the text itself has no place; only its frames do.
CFTTextExt::CFTTextExt(double, double)
    : CFTTextExt()
{
}

CFTTextExt::~CFTTextExt()
{
    // Editing ends while the frames still exist, because endEditText calls each of them. Inside a
    // destructor the call reaches this class's own version, not that of a derived class.
    endEditText();
    // The frames' layout objects take their containers out of the shared
    // layout manager as they go; the last one releases it.
    for (CFTTextBlock* block : mBlocks)
        delete block;
    // Frames kept in the deletion records are owned here too. A frame must therefore stand either
    // in mBlocks or in one record, or it would be deleted twice.
    for (const SDeletedComponent& record : mDeleted)
        delete record.block;
}

compType CFTTextExt::getType() const
{
    return ctExtendedText;
}

int CFTTextExt::getClassID() const
{
    return ciExtendedText;
}

// ---- No geometry of its own -------------------------------------------------

void CFTTextExt::SetOrigin(double, double) { }

double CFTTextExt::GetOriginX() const
{
    return kNaN;
}

double CFTTextExt::GetOriginY() const
{
    return kNaN;
}

void CFTTextExt::SetSize(double, double) { }

double CFTTextExt::GetSizeX() const
{
    return kNaN;
}

double CFTTextExt::GetSizeY() const
{
    return kNaN;
}

double CFTTextExt::GetAngle() const
{
    return kNaN;
}

void CFTTextExt::SetAngle(double) { }

// ---- Construction -----------------------------------------------------------

void CFTTextExt::makeCurrentAndNew(CFTTextBlock* block)
{
    // mNewBlock stays set until EndOperation(omCreating) clears it. Until then deselectAll goes
    // back to this frame as the current one, and StartOperation with the shift key starts this
    // frame alone.
    mCurrentBlock = block;
    mNewBlock = block;
}

// Every frame shares one layout manager, so the first can answer for all. Null for an empty chain
// makes the first frame create its own storage and layout manager.
std::shared_ptr<CCLayoutManager> CFTTextExt::chainLayoutManager() const
{
    return mBlocks.empty() ? nullptr : mBlocks.front()->sharedLayoutManager();
}

// The mode must be the one the frame was constructed with: 0 put its container last in the layout
// manager, any other value first. Using the same mode here keeps the order of mBlocks equal to the
// order in which the text flows.
void CFTTextExt::addAtEnd(CFTTextBlock* block, int mode)
{
    if (mode == 0)
        mBlocks.push_back(block);
    else
        mBlocks.insert(mBlocks.begin(), block);
    // Goes before deselectAll, which makes mNewBlock the current frame; in the other order an
    // earlier frame could become current for a moment. At the end the new frame is the whole
    // selection.
    makeCurrentAndNew(block);
    deselectAll();
    selectTextBlock(block);
}

// Appends a frame with the given look and answers 0, since a frame just made cannot be selected
// yet. Unlike pushTextBlock it leaves earlier frames selected. The colour pointers are passed on
// only when their flags are set, so they may be null otherwise.
int CFTTextExt::InitWithOneTextBlockHavingOrigin(double x, double y, double width, double height, double angle,
    bool filled, const CDDColor* fillColor, bool hasShadow, double shadowOffsetX, double shadowOffsetY,
    double blurRadius, const CDDColor* shadowColor, double insetOffset)
{
    auto* block = new CFTTextBlock(x, y, chainLayoutManager(), 0);
    block->SetSize(width, height);
    // The frame was built at its default size, so the container is given the new size as well,
    // rounded to single precision.
    block->textContainer()->setContainerSize(QSizeF(float(width), float(height)));
    block->SetAngle(angle);
    if (filled) {
        block->SetFilled(true);
        block->SetFillColor(fillColor);
    }
    if (hasShadow) {
        block->SetHasShadow(true);
        block->SetShadowOffset(shadowOffsetX, shadowOffsetY);
        block->SetShadowBlurRadius(blurRadius);
        block->SetShadowColor(shadowColor);
    }
    block->SetInsetOffset(insetOffset);
    mBlocks.push_back(block);
    makeCurrentAndNew(block);
    return selectTextBlock(block);
}

// Mode 0 appends and mode 1 puts the frame first; any other mode answers -1, adds nothing and sets
// the caller's pointer to null. newBlock may be null. The chain owns the frame handed back, so the
// caller must not delete it.
int CFTTextExt::pushTextBlock(int mode, double x, double y, double width, double height, CFTTextBlock** newBlock)
{
    if (mode != 0 && mode != 1) {
        if (newBlock)
            *newBlock = nullptr;
        return -1;
    }
    auto* block = new CFTTextBlock(x, y, width, height, chainLayoutManager(), mode);
    addAtEnd(block, mode);
    if (newBlock)
        *newBlock = block;
    return 0;
}

int CFTTextExt::pushTextBlock(int mode)
{
    if (mode != 0 && mode != 1)
        return -1;
    // The new frame lines up with the left edge of the frame at the chosen end, with a gap of 50.
    // Beside a frame at y 100 and 180 high, an appended frame lands at 100 + 180 + 50 = 330, and
    // one put first at 100 - 180 - 50 = -130, so that its bottom is at 50. Angles are not
    // considered.
    double x = 0.0;
    double y = 0.0;
    if (!mBlocks.empty()) {
        const CFTTextBlock* edge = mode == 0 ? mBlocks.back() : mBlocks.front();
        x = edge->GetOriginX();
        y = mode == 0 ? edge->GetOriginY() + edge->GetSizeY() + kFrameGap
                      : edge->GetOriginY() - kDefaultHeight - kFrameGap;
    }
    // The first frame takes its default place and, through the null layout manager, makes the
    // storage that later frames share; x and y play no part then.
    auto* block
        = mBlocks.empty() ? new CFTTextBlock(nullptr, mode) : new CFTTextBlock(x, y, chainLayoutManager(), mode);
    addAtEnd(block, mode);
    return 0;
}

// Does not clear the chain: called when frames exist, it appends one more below the last.
int CFTTextExt::InitWithOneTextBlock()
{
    return pushTextBlock(0);
}

// ---- Frames and the flow ----------------------------------------------------

void CFTTextExt::getTextBlocks(std::vector<CFTComponent*>& out) const
{
    // Adds to what the vector already holds, in flow order.
    out.insert(out.end(), mBlocks.begin(), mBlocks.end());
}

std::vector<CFTComponent*> CFTTextExt::getSubComponents() const
{
    // The braces hold a pair of iterators, not two elements; the vector is built from the range,
    // and each frame pointer is converted to the base class.
    return { mBlocks.begin(), mBlocks.end() };
}

CFTTextBlock* CFTTextExt::getBlockAtPos(int index) const
{
    // Any index outside the chain answers null, which lets callers pass count - 1 of an empty
    // chain, that is -1.
    return index >= 0 && index < int(mBlocks.size()) ? mBlocks[size_t(index)] : nullptr;
}

int CFTTextExt::indexOfBlock(const CFTComponent* block) const
{
    const auto it = std::find(mBlocks.begin(), mBlocks.end(), block);
    return it == mBlocks.end() ? -1 : int(it - mBlocks.begin());
}

CCLayoutManager* CFTTextExt::getLayoutManager() const
{
    return mBlocks.empty() ? nullptr : mBlocks.front()->getLayoutManager();
}

// Hands the layout manager to the first frame only; the frames after it keep theirs. Use
// addToLayoutManager or replaceLayoutManager to reach the whole chain.
void CFTTextExt::setLayoutManager(std::shared_ptr<CCLayoutManager> layoutManager, int mode)
{
    if (!mBlocks.empty())
        mBlocks.front()->GetTextBlock()->setLayoutManager(std::move(layoutManager), mode);
}

// Walks from first to last, since the order of the containers decides the order in which the text
// flows through the frames.
void CFTTextExt::addToLayoutManager(const std::shared_ptr<CCLayoutManager>& layoutManager)
{
    for (CFTTextBlock* block : mBlocks)
        block->GetTextBlock()->setLayoutManager(layoutManager, 0);
}

void CFTTextExt::replaceLayoutManager(const std::shared_ptr<CCLayoutManager>& layoutManager)
{
    for (CFTTextBlock* block : mBlocks)
        block->GetTextBlock()->replaceLayoutManager(layoutManager);
}

CDDTextBlock* CFTTextExt::GetTextBlock()
{
    // Every frame reaches the same storage, but the answer is the last frame's block, so anything
    // asked about a container concerns the end of the chain.
    return mBlocks.empty() ? nullptr : mBlocks.back()->GetTextBlock();
}

QVariant CFTTextExt::GetTextData() const
{
    return mBlocks.empty() ? QVariant() : mBlocks.back()->GetTextData();
}

// True only if the container is both in the shared layout manager and held by one of these frames.
// The pointer is compared and never followed, so any address may be passed.
bool CFTTextExt::hasTextContainer(const void* container) const
{
    const CCLayoutManager* manager = getLayoutManager();
    if (!manager)
        return false;
    const auto& containers = manager->textContainers();
    if (std::find(containers.begin(), containers.end(), container) == containers.end())
        return false;
    return std::any_of(
        mBlocks.begin(), mBlocks.end(), [container](const CFTTextBlock* b) { return b->textContainer() == container; });
}

// With no frames, a null container counts as the first, and likewise as the last in the next
// method.
bool CFTTextExt::isTextBlockHavingTextContainerFirst(const void* container) const
{
    return mBlocks.empty() ? container == nullptr : mBlocks.front()->textContainer() == container;
}

bool CFTTextExt::isTextBlockHavingTextContainerLast(const void* container) const
{
    return mBlocks.empty() ? container == nullptr : mBlocks.back()->textContainer() == container;
}

qsizetype CFTTextExt::containTextLength() const
{
    return mBlocks.empty() ? 0 : mBlocks.back()->GetTextBlock()->getContainerTextLength();
}

// Finds the frame in which the text ends, or null when the text runs past the last frame. With 100
// characters and frames holding 0-60 and 60-100, the second is the answer; if the second stops at
// 90, there is none. The test relies on glyph indexes counting the same as characters.
CFTTextBlock* CFTTextExt::textBlockWithEndOfText() const
{
    const CCLayoutManager* manager = getLayoutManager();
    const TextStorage* storage = manager ? manager->sharedTextStorage().get() : nullptr;
    if (!storage)
        return nullptr;
    for (CFTTextBlock* block : mBlocks) {
        const auto range = manager->glyphRangeForTextContainer(block->textContainer());
        // An empty range that sits at the end does not count, so a frame left over after the text
        // is not taken for its end. Only when the storage itself is empty may an empty frame
        // answer, and then the first one does.
        if (range.end() == storage->length() && (range.length > 0 || storage->length() == 0))
            return block;
    }
    return nullptr;
}

// Walks back to the first of the linked texts, then forward to the first one that has the end of
// the text in a frame. Null means that the text fits in none of them.
CFTTextExt* CFTTextExt::textExtWithEndOfText()
{
    CFTTextExt* text = this;
    // A chain of texts is a list; the walks stop should it ever close on
    // itself.
    for (int guard = 0; text->getPrevTextExt() && guard < 10000; ++guard)
        text = text->getPrevTextExt();
    for (int guard = 0; text && guard < 10000; ++guard) {
        if (text->textBlockWithEndOfText())
            return text;
        text = text->getNextTextExt();
    }
    return nullptr;
}

void CFTTextExt::changePageOrientation(int quarterTurns, double pageWidth, double pageHeight)
{
    // The turn is in radians, both for rotatePoint and for the angle added to each frame.
    const double turn = quarterTurns * std::numbers::pi / 2;
    for (CFTTextBlock* block : mBlocks) {
        // Only the centre of the frame is turned; width and height stay, and the angle takes up
        // the turn. The origin is that of the unturned rectangle, so it is worked out again from
        // the new centre.
        const double w = block->GetSizeX();
        const double h = block->GetSizeY();
        double cx = block->GetOriginX() + w / 2;
        double cy = block->GetOriginY() + h / 2;
        // The page turns about its centre and comes to rest with its new
        // top-left corner at the origin.
        rotatePoint(&cx, &cy, turn, pageWidth / 2, pageHeight / 2);
        // An odd number of quarter turns swaps the page's sides. Comparing with 0 also covers
        // negative turns, where -1 % 2 is -1.
        const bool sideways = (quarterTurns % 2) != 0;
        const double newWidth = sideways ? pageHeight : pageWidth;
        const double newHeight = sideways ? pageWidth : pageHeight;
        // Shifts from the old page centre to the new one. On a page of 600 by 800 turned once, a
        // frame centred at (300, 400) stays there in the rotation, then moves by (100, -100) to
        // (400, 300), the centre of the 800 by 600 page.
        cx += (newWidth - pageWidth) / 2;
        cy += (newHeight - pageHeight) / 2;
        block->SetOrigin(cx - w / 2, cy - h / 2);
        block->SetAngle(block->CFTComponent::GetAngle() + turn);
    }
}

// ---- Links ------------------------------------------------------------------

CFTTextExt* CFTTextExt::getPrevTextExt() const
{
    return mbHasPrev ? mPrev : nullptr;
}

CFTTextExt* CFTTextExt::getNextTextExt() const
{
    return mbHasNext ? mNext : nullptr;
}

// Sets this side of the link only; the caller has to set the next link of the other text as well.
// The flag follows the pointer, and the getter answers null without it.
void CFTTextExt::setPrevTextExt(CFTTextExt* text)
{
    mPrev = text;
    mbHasPrev = text != nullptr;
}

void CFTTextExt::setNextTextExt(CFTTextExt* text)
{
    mNext = text;
    mbHasNext = text != nullptr;
}

// A text linked to another on either side cannot be grouped.
bool CFTTextExt::canGrouped() const
{
    return !getPrevTextExt() && !getNextTextExt();
}

// Gives the frame that follows the one whose next-frame handle lies at the point; after the last
// frame the answer is the first frame of the next linked text. The point should be on such a
// handle for the answer to mean anything.
CFTTextBlock* CFTTextExt::getNextTextBlockByDot(double x, double y, double tolerance, bool* inOtherText)
{
    if (mBlocks.empty())
        return nullptr;
    size_t stop = 0;
    while (stop < mBlocks.size() && mBlocks[stop]->PickMyDot(x, y, tolerance) != CFTTextBlock::kNextLinkDot)
        ++stop;
    CFTTextBlock* answer = nullptr;
    bool other = false;
    // Written as stop + 1 so that nothing is subtracted from an unsigned size; stop may equal the
    // size when no handle was found.
    if (stop + 1 < mBlocks.size()) {
        answer = mBlocks[stop + 1];
    } else if (CFTTextExt* next = getNextTextExt()) {
        answer = next->getBlockAtPos(0);
        // Set even if the linked text has no frames, so inOtherText can be true while the answer
        // is null.
        other = true;
    }
    if (inOtherText)
        *inOtherText = other;
    return answer;
}

// The mirror of getNextTextBlockByDot: the frame before the one whose previous-frame handle is at
// the point, or, for the first frame, the last frame of the previous linked text. Here too the
// point should lie on such a handle.
CFTTextBlock* CFTTextExt::getPrevTextBlockByDot(double x, double y, double tolerance, bool* inOtherText)
{
    if (mBlocks.empty())
        return nullptr;
    size_t stop = 0;
    while (stop < mBlocks.size() && mBlocks[stop]->PickMyDot(x, y, tolerance) != CFTTextBlock::kPrevLinkDot)
        ++stop;
    CFTTextBlock* answer = nullptr;
    bool other = false;
    if (stop > 0) {
        answer = mBlocks[stop - 1];
    } else if (CFTTextExt* prev = getPrevTextExt()) {
        answer = prev->getBlockAtPos(prev->blockCount() - 1);
        other = true;
    }
    if (inOtherText)
        *inOtherText = other;
    return answer;
}

// ---- Selection --------------------------------------------------------------

int CFTTextExt::selectTextBlock(CFTTextBlock* block)
{
    // Refusing null and frames already selected keeps the selection free of null entries and
    // duplicates. The selection is kept in the order of selecting, not of the flow, so its front
    // is the frame selected first.
    if (!block || isSelected(block))
        return -1;
    mSelection.push_back(block);
    return 0;
}

bool CFTTextExt::deselectBlock(CFTComponent* block)
{
    // The current frame falls back to the first one even if the block was not in the selection;
    // the return value tells only whether it was. The null test keeps a null block from matching a
    // null current frame.
    if (block && block == mCurrentBlock)
        mCurrentBlock = mBlocks.empty() ? nullptr : mBlocks.front();
    const auto it = std::find(mSelection.begin(), mSelection.end(), block);
    if (it == mSelection.end())
        return false;
    mSelection.erase(it);
    return true;
}

void CFTTextExt::selectAll()
{
    mSelection = mBlocks;
}

void CFTTextExt::deselectAll()
{
    mSelection.clear();
    // A frame still being created stays current, so that handle operations go on reaching it;
    // otherwise the first frame takes over.
    if (mNewBlock)
        mCurrentBlock = mNewBlock;
    else if (!mBlocks.empty())
        mCurrentBlock = mBlocks.front();
}

bool CFTTextExt::isSelected(const CFTTextBlock* block) const
{
    return std::find(mSelection.begin(), mSelection.end(), block) != mSelection.end();
}

std::vector<CFTTextBlock*> CFTTextExt::getSelectedBlocks() const
{
    return mSelection;
}

void CFTTextExt::getSelectedTextBlocks(std::vector<CFTComponent*>& out) const
{
    out.insert(out.end(), mSelection.begin(), mSelection.end());
}

std::vector<CFTComponent*> CFTTextExt::getSelectedItems() const
{
    return { mSelection.begin(), mSelection.end() };
}

void CFTTextExt::getDeselectedBlocks(std::vector<CFTTextBlock*>& out) const
{
    for (CFTTextBlock* block : mBlocks)
        if (!isSelected(block))
            out.push_back(block);
}

void CFTTextExt::getDeselectedBlocks(std::vector<CFTComponent*>& out) const
{
    for (CFTTextBlock* block : mBlocks)
        if (!isSelected(block))
            out.push_back(block);
}

// Geometry is answered by the selected frames, since the text has none, while styling goes to the
// text as a whole.
std::vector<CFTComponent*> CFTTextExt::GetRespondingComponents(ft_situation situation)
{
    if (situation == ftGeometrySituation)
        return getSelectedItems();
    if (situation == ftStylingSituation)
        return { this };
    return {};
}

int CFTTextExt::quatitySubcomponentsLaidOutIndependently() const
{
    return int(mSelection.size());
}

// ---- Picking, handles, the rubber band --------------------------------------

CFTComponent* CFTTextExt::PickMe(double x, double y, bool& selected, double tolerance, actionType& action, int flags)
{
    if (mBlocks.empty())
        return nullptr;
    bool hit = false;
    // From last to first, because Draw paints in flow order and a later frame lies on top.
    for (auto it = mBlocks.rbegin(); it != mBlocks.rend(); ++it) {
        CFTTextBlock* block = *it;
        if (!block->PickMe(x, y, selected, tolerance, action, flags))
            continue;
        // With shift the topmost frame hit is toggled and the rest of the selection stays.
        if (flags & kShiftKey) {
            if (isSelected(block)) {
                deselectBlock(block);
                // deselectBlock may have made the first frame current; null undoes that, and
                // GetDotCoord and MoveDot then do nothing until another frame becomes current.
                mCurrentBlock = nullptr;
            } else {
                selectTextBlock(block);
                mCurrentBlock = block;
            }
            return this;
        }
        // A click on an unselected frame makes it the whole selection. The current frame is set
        // last, because deselectAll changes it.
        if (!isSelected(block)) {
            deselectAll();
            selectTextBlock(block);
            mCurrentBlock = block;
            return this;
        }
        // A frame already selected leaves the selection as it is, so several frames can be dragged
        // together. The search goes on, so an unselected frame lying underneath at the same point
        // still takes over the selection.
        hit = true;
    }
    return hit ? this : nullptr;
}

CFTComponent* CFTTextExt::TestMe(double x, double y, bool& selected, double tolerance)
{
    for (auto it = mBlocks.rbegin(); it != mBlocks.rend(); ++it)
        if ((*it)->TestMe(x, y, selected, tolerance))
            return this;
    return nullptr;
}

// Makes the frame hit the current one but leaves the selection alone, unlike PickMe. A miss
// changes nothing.
CFTTextBlock* CFTTextExt::PickTextBlock(double x, double y)
{
    for (auto it = mBlocks.rbegin(); it != mBlocks.rend(); ++it) {
        bool hit = false;
        actionType action = atNone;
        if ((*it)->PickMe(x, y, hit, 0.0, action, 0)) {
            mCurrentBlock = *it;
            return *it;
        }
    }
    return nullptr;
}

// Finding a handle has effects: the frame joins the selection and becomes current, which is how
// the GetDotCoord and MoveDot calls that follow know whose handle is meant. The frames are asked
// from the first on, and 0 means no handle.
int CFTTextExt::PickMyDot(double x, double y, double tolerance)
{
    for (CFTTextBlock* block : mBlocks) {
        if (const int dot = block->PickMyDot(x, y, tolerance); dot != 0) {
            selectTextBlock(block);
            mCurrentBlock = block;
            return dot;
        }
    }
    return 0;
}

void CFTTextExt::GetDotCoord(int dot, double* x, double* y) const
{
    // Without a current frame the coordinates are left as the caller set them.
    if (mCurrentBlock)
        mCurrentBlock->GetDotCoord(dot, x, y);
}

void CFTTextExt::MoveDot(int& dot, double dx, double dy, const CFTACoreView* view)
{
    if (mCurrentBlock)
        mCurrentBlock->MoveDot(dot, dx, dy, view);
}

// The rubber band sets the selection as it tests: frames it touches are added and the others
// dropped. The loop therefore must not stop at the first hit.
bool CFTTextExt::isIntersectRect(double x1, double y1, double x2, double y2)
{
    bool any = false;
    for (CFTTextBlock* block : mBlocks) {
        if (block->isIntersectRect(x1, y1, x2, y2)) {
            selectTextBlock(block);
            any = true;
        } else {
            deselectBlock(block);
        }
    }
    return any;
}

// Only asks, from the topmost frame down, and leaves the selection unchanged.
std::vector<CFTTextBlock*> CFTTextExt::getIntersectBlocks(double x1, double y1, double x2, double y2)
{
    std::vector<CFTTextBlock*> out;
    for (auto it = mBlocks.rbegin(); it != mBlocks.rend(); ++it)
        if ((*it)->isIntersectRect(x1, y1, x2, y2))
            out.push_back(*it);
    return out;
}

std::vector<CFTTextBlock*> CFTTextExt::getNonIntersectBlocks(double x1, double y1, double x2, double y2)
{
    std::vector<CFTTextBlock*> out;
    for (auto it = mBlocks.rbegin(); it != mBlocks.rend(); ++it)
        if (!(*it)->isIntersectRect(x1, y1, x2, y2))
            out.push_back(*it);
    return out;
}

void CFTTextExt::MarkAsDropDestination(bool flag)
{
    for (auto it = mBlocks.rbegin(); it != mBlocks.rend(); ++it)
        (*it)->MarkAsDropDestination(flag);
}

bool CFTTextExt::IsDropDestination() const
{
    // MarkAsDropDestination marks the frames together, so the last one can answer for all.
    return !mBlocks.empty() && mBlocks.back()->IsDropDestination();
}

// ---- Operations of the editing view -----------------------------------------

void CFTTextExt::StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int)
{
    // Copies the frame's rectangle into the text's own fields before the frame starts; with
    // several frames, that of the last one remains. The frame gets 0 for modifiers and handle, so
    // shift is not passed down to it.
    const auto start = [&](CFTTextBlock* block) {
        mdOriginX = block->GetOriginX();
        mdOriginY = block->GetOriginY();
        mdSizeX = block->GetSizeX();
        mdSizeY = block->GetSizeY();
        block->StartOperation(mode, view, 0, 0);
    };
    // With shift only the frame being created takes part, and nothing starts if there is none.
    // EndOperation still calls all frames.
    if (modifierFlags & kShiftKey) {
        if (mNewBlock)
            start(mNewBlock);
        return;
    }
    for (CFTTextBlock* block : mBlocks)
        start(block);
}

void CFTTextExt::Move(double dx, double dy, const CFTACoreView* view)
{
    // An empty selection means the whole text moves.
    for (CFTTextBlock* block : mSelection.empty() ? mBlocks : mSelection)
        block->Move(dx, dy, view);
}

void CFTTextExt::EndOperation(operMode mode)
{
    for (CFTTextBlock* block : mBlocks)
        block->EndOperation(mode);
    // The frame is selected before mNewBlock is cleared, as it is known only through that pointer.
    // From here on deselectAll falls back to the first frame.
    if (mode == omCreating) {
        selectTextBlock(mNewBlock);
        mNewBlock = nullptr;
    }
}

// ---- Editing in place -------------------------------------------------------

void CFTTextExt::startEditText(void*, void* view)
{
    mbEditing = true;
    if (mBlocks.empty())
        return;
    // Without a click the selected frame (else the first) is edited last,
    // so that it holds the keyboard, at the selection it had last time.
    const std::vector<CFTTextBlock*> selected = getSelectedBlocks();
    // The selection keeps its own order, so this is the frame selected first, not the one nearest
    // the start of the text.
    CFTTextBlock* active = selected.empty() ? mBlocks.front() : selected.front();
    for (CFTTextBlock* block : mBlocks)
        if (block != active)
            block->startEditText(nullptr, view);
    active->startEditText(nullptr, view);
    active->activateEditor(nullptr, mBlocks.front()->needRulers(view), false);
}

void CFTTextExt::startEditText(void* event, void* view, double x, double y)
{
    mbEditing = true;
    if (mBlocks.empty())
        return;
    const bool rulers = mBlocks.front()->needRulers(view);
    for (CFTTextBlock* block : mBlocks)
        block->startEditText(nullptr, view);
    // A frame is hit only strictly inside its edges, so the point is moved by 1: for a frame
    // starting at x 100, a click at exactly 100 is tested at 101 and hits. If no frame is hit, all
    // of them are still in editing, but none is activated and the selection stays.
    if (CFTTextBlock* picked = PickTextBlock(x + 1.0, y + 1.0)) {
        picked->activateEditor(event, rulers, false);
        deselectAll();
        selectTextBlock(picked);
    }
}

void CFTTextExt::endEditText()
{
    // Makes a repeated call harmless, such as the one from the destructor.
    if (!mbEditing)
        return;
    for (CFTTextBlock* block : mBlocks)
        block->endEditText();
    // Cleared last, so isEditing still answers true while the frames close their editors.
    mbEditing = false;
}

bool CFTTextExt::isEditing() const
{
    return mbEditing;
}

void CFTTextExt::textDidChange(void* textView)
{
    // The storage is shared, so telling one frame is enough; telling each would handle the same
    // change once per frame.
    if (!mBlocks.empty())
        mBlocks.front()->textDidChange(textView);
}

void CFTTextExt::textDidProcessEditing(void* storage)
{
    if (!mBlocks.empty())
        mBlocks.front()->textDidProcessEditing(storage);
}

void CFTTextExt::reflectEditor()
{
    if (!mSelection.empty())
        mSelection.front()->reflectEditor();
}

// Frames keep their size whatever the text; only their editors are brought back into line with
// them.
void CFTTextExt::ExpandByText()
{
    for (CFTTextBlock* block : mBlocks)
        block->alignEditor();
}

// Replaces the whole text, not the first frame's part, as the storage is shared. Without frames
// the string is dropped.
void CFTTextExt::SetString(const CDDString& string)
{
    if (!mBlocks.empty())
        mBlocks.front()->SetString(string);
}

void CFTTextExt::SetObjectData(void* attributedString)
{
    if (!mBlocks.empty())
        mBlocks.front()->SetObjectData(attributedString);
}

void CFTTextExt::copyAttributesToString(AttributedString* target) const
{
    if (!mBlocks.empty())
        mBlocks.front()->copyAttributesToString(target);
}

// Searches the selected frames only, so a text with nothing selected answers null even for its own
// storage. The answer is the frame, not this text.
CFTComponent* CFTTextExt::isTextEqual(void* storage)
{
    for (CFTTextBlock* block : mSelection)
        if (CFTComponent* found = block->isTextEqual(storage))
            return found;
    return nullptr;
}

void CFTTextExt::SetFormatString(const CDDString& string)
{
    mFormatString = string;
}

CDDString CFTTextExt::GetFormatString() const
{
    return mFormatString;
}

void CFTTextExt::SetDelimeterString(const CDDString& string)
{
    mDelimiterString = string;
}

CDDString CFTTextExt::GetDelimiterString() const
{
    return mDelimiterString;
}

// ---- Drawing ----------------------------------------------------------------

void CFTTextExt::Draw(
    CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5, bool flag6)
{
    // Flow order, so later frames cover earlier ones; the picking methods walk the other way to
    // match.
    for (CFTTextBlock* block : mBlocks)
        block->Draw(drawer, flag, container, highlighted, flag5, flag6);
}

// Draws in the order of selecting, which can differ from the stacking that Draw gives.
void CFTTextExt::DrawSelected(CDDDrawer* drawer, bool flag, const CFTACoreView*, bool, bool flag5)
{
    for (CFTTextBlock* block : mSelection)
        block->Draw(drawer, flag, nullptr, false, flag5, false);
}

void CFTTextExt::DrawSelected(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool, bool flag5)
{
    for (CFTTextBlock* block : mSelection)
        block->Draw(drawer, flag, container, false, flag5, false);
}

bool CFTTextExt::hasPreviousAt(int position) const
{
    return position > 0 || getPrevTextExt() != nullptr;
}

// In a chain of three, positions 0 and 1 have a next frame; position 2 has one only if another
// text is linked after this one.
bool CFTTextExt::hasNextAt(int position) const
{
    return position != int(mBlocks.size()) - 1 || getNextTextExt() != nullptr;
}

void CFTTextExt::DrawSelection(CDDDrawer* drawer, const CFTACoreView* view)
{
    for (CFTTextBlock* block : mSelection) {
        const int position = indexOfBlock(block);
        block->DrawSelection(drawer, view, hasPreviousAt(position), hasNextAt(position));
    }
}

void CFTTextExt::GetDrawRect(
    double* left, double* top, double* right, double* bottom, bool selectedOnly, bool unrotated) const
{
    // All four pointers are required; with one missing, or with no frames to measure, nothing is
    // written and the caller's values remain.
    if (!left || !top || !right || !bottom)
        return;
    const std::vector<CFTTextBlock*>& blocks = selectedOnly ? mSelection : mBlocks;
    if (blocks.empty())
        return;
    // Start values outside any expected coordinate, so that the first frame replaces them; the
    // result is the smallest rectangle around all the frames' own draw rectangles.
    double l = 1000000.0, t = 1000000.0, r = -1000000.0, b = -1000000.0;
    for (const CFTTextBlock* block : blocks) {
        double bl = 0, bt = 0, br = 0, bb = 0;
        block->GetDrawRect(&bl, &bt, &br, &bb, selectedOnly, unrotated);
        l = std::min(l, bl);
        t = std::min(t, bt);
        r = std::max(r, br);
        b = std::max(b, bb);
    }
    *left = l;
    *top = t;
    *right = r;
    *bottom = b;
}

// ---- Text wrap --------------------------------------------------------------

std::vector<CDDWrappingPath*> CFTTextExt::GetPathForTextWrap(CDDDrawer* drawer)
{
    std::vector<CDDWrappingPath*> paths;
    for (CFTTextBlock* block : mBlocks) {
        const std::vector<CDDWrappingPath*> own = block->GetPathForTextWrap(drawer);
        // Gathers the pointers in flow order; the paths themselves are neither copied nor freed
        // here.
        paths.insert(paths.end(), own.begin(), own.end());
    }
    return paths;
}

// ---- Snapping ---------------------------------------------------------------

namespace {

// Collects two values per frame and returns how many there are. With null values it only counts,
// so a caller can ask for the size first: three frames need room for 6 floats. Each frame writes
// into a local pair and must not write more than two.
template <typename Blocks, typename Get> int appendSnapValues(const Blocks& blocks, float* values, Get get)
{
    int count = 0;
    for (const CFTTextBlock* block : blocks) {
        float own[2] = { 0, 0 };
        get(block, own);
        if (values) {
            values[count] = own[0];
            values[count + 1] = own[1];
        }
        count += 2;
    }
    return count;
}

// Works on unturned rectangles: the minimum looks at the origin, the maximum at origin plus size.
// Frames at x 10 with width 240 and x 300 with width 100 give 10 and 400.
template <typename Blocks> float snapExtreme(const Blocks& blocks, bool minimum, bool horizontal)
{
    float answer = minimum ? kNoSnapMin : kNoSnapMax;
    for (const CFTTextBlock* block : blocks) {
        const double origin = horizontal ? block->GetOriginX() : block->GetOriginY();
        const double size = horizontal ? block->GetSizeX() : block->GetSizeY();
        answer = minimum ? std::min(answer, float(origin)) : std::max(answer, float(origin + size));
    }
    return answer;
}

} // namespace

// The From values belong to the selected frames, the ones being moved; with nothing selected the
// count is 0.
int CFTTextExt::getXSnapArrayFrom(float* values) const
{
    return appendSnapValues(mSelection, values, [](const CFTTextBlock* b, float* v) { b->getXSnapArrayFrom(v); });
}

int CFTTextExt::getYSnapArrayFrom(float* values) const
{
    return appendSnapValues(mSelection, values, [](const CFTTextBlock* b, float* v) { b->getYSnapArrayFrom(v); });
}

// Only frames outside the selection are targets, so moving frames do not snap to themselves, yet
// can snap to others of the same text.
int CFTTextExt::getXSnapArrayTo(float* values) const
{
    std::vector<CFTTextBlock*> rest;
    getDeselectedBlocks(rest);
    return appendSnapValues(rest, values, [](const CFTTextBlock* b, float* v) { b->getXSnapArrayTo(v); });
}

int CFTTextExt::getYSnapArrayTo(float* values) const
{
    std::vector<CFTTextBlock*> rest;
    getDeselectedBlocks(rest);
    return appendSnapValues(rest, values, [](const CFTTextBlock* b, float* v) { b->getYSnapArrayTo(v); });
}

float CFTTextExt::getMinSnapXFrom() const
{
    return snapExtreme(mSelection, true, true);
}

float CFTTextExt::getMaxSnapXFrom() const
{
    return snapExtreme(mSelection, false, true);
}

float CFTTextExt::getMinSnapYFrom() const
{
    return snapExtreme(mSelection, true, false);
}

float CFTTextExt::getMaxSnapYFrom() const
{
    return snapExtreme(mSelection, false, false);
}

// The To extremes span all frames, selected ones included, whereas the To arrays leave the
// selection out.
float CFTTextExt::getMinSnapXTo() const
{
    return snapExtreme(mBlocks, true, true);
}

float CFTTextExt::getMaxSnapXTo() const
{
    return snapExtreme(mBlocks, false, true);
}

float CFTTextExt::getMinSnapYTo() const
{
    return snapExtreme(mBlocks, true, false);
}

float CFTTextExt::getMaxSnapYTo() const
{
    return snapExtreme(mBlocks, false, false);
}
