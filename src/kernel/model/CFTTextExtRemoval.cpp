// Removing and restoring single frames of a linked text, and what the
// canvas needs to undo the deletion of a whole text.
#include "kernel/model/CFTTextExt.h"

#include "kernel/model/CFTTextBlock.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/TextStorage.h"

#include <algorithm>

namespace {

// The container's index in the layout manager's list, the number of
// containers when it is not there.
int containerIndexOf(const CCLayoutManager* manager, const TextContainer* container)
{
    // With no manager the index is 0. That value does no harm, because takeOutContainer does
    // nothing without a manager.
    if (!manager)
        return 0;
    const auto& containers = manager->textContainers();
    // A container that is not found gives end() minus begin(), which is the size of the list.
    // takeOutContainer tests for index < size and so leaves the list alone.
    return int(std::find(containers.begin(), containers.end(), container) - containers.begin());
}

void takeOutContainer(CCLayoutManager* manager, int index)
{
    if (manager && index < int(manager->textContainers().size()))
        manager->removeTextContainerAtIndex(index);
}

} // namespace

// Run after every removal here, so that the current and new block pointers do not go on naming a
// frame that has left the chain. The first remaining frame becomes current, or none when the chain
// is empty.
void CFTTextExt::afterRemoval()
{
    mCurrentBlock = mBlocks.empty() ? nullptr : mBlocks.front();
    mNewBlock = nullptr;
}

void CFTTextExt::removeAt(int position)
{
    // position is not checked here; both callers pass an index they have just found valid.
    CFTTextBlock* block = mBlocks[size_t(position)];
    CCLayoutManager* manager = block->getLayoutManager();
    // Read before the container is taken out, since afterwards its place could no longer be found
    // for the record.
    const int containerIndex = containerIndexOf(manager, block->textContainer());
    takeOutContainer(manager, containerIndex);
    // The frame is not deleted but kept in the record with both places. Taking the middle one of
    // three frames, with its container second in the manager, records position 1 and container
    // index 1.
    mDeleted.push_back({ block, position, containerIndex });
    mBlocks.erase(mBlocks.begin() + position);
    mSelection.erase(std::remove(mSelection.begin(), mSelection.end(), block), mSelection.end());
    afterRemoval();
}

bool CFTTextExt::removeBlock(CFTComponent* frame)
{
    const int position = indexOfBlock(frame);
    if (position < 0)
        return false;
    removeAt(position);
    return true;
}

// Mode 1 removes the first frame, any other value the last. The answer is -1 for an empty chain
// and 0 otherwise.
int CFTTextExt::removeBlockWithMode(int mode)
{
    if (mBlocks.empty())
        return -1;
    const int position = mode == 1 ? 0 : int(mBlocks.size()) - 1;
    // Editing ends while the frame still has its container in the layout manager.
    mBlocks[size_t(position)]->endEditText();
    removeAt(position);
    return 0;
}

bool CFTTextExt::restoreBlock(CFTComponent* frame)
{
    const auto record = std::find_if(
        mDeleted.begin(), mDeleted.end(), [frame](const SDeletedComponent& r) { return r.block == frame; });
    if (record == mDeleted.end())
        return false;
    // Copied, because erasing the record invalidates the iterator.
    const SDeletedComponent restored = *record;
    mDeleted.erase(record);
    // The chain may have become shorter since the removal. A frame recorded at position 2 goes to
    // position 1, the end, when only one frame is left.
    const int position = std::clamp(restored.position, 0, int(mBlocks.size()));
    mBlocks.insert(mBlocks.begin() + position, restored.block);
    if (CCLayoutManager* manager = restored.block->getLayoutManager()) {
        // The container index is limited on its own, as the manager's list need not match the
        // chain position by position.
        const int index = std::clamp(restored.containerIndex, 0, int(manager->textContainers().size()));
        manager->insertTextContainer(restored.block->textContainer(), index);
    }
    return true;
}

// Replaces the most recently removed frame by a new one of the same origin and size, put at the
// end of the chain that mode names. The old frame is destroyed, so restoreBlock can no longer
// bring it back.
int CFTTextExt::pushTextBlockWithUndo(int mode)
{
    if ((mode != 0 && mode != 1) || mDeleted.empty())
        return -1;
    const CFTTextBlock* removed = mDeleted.back().block;
    const double x = removed->GetOriginX();
    const double y = removed->GetOriginY();
    const double w = removed->GetSizeX();
    const double h = removed->GetSizeY();
    // An empty chain has no frame to take the manager from, so the removed frame's is used. The
    // local shared pointer also keeps the manager alive while that frame is deleted below.
    std::shared_ptr<CCLayoutManager> manager = mBlocks.empty() ? removed->sharedLayoutManager() : chainLayoutManager();
    auto* block = new CFTTextBlock(x, y, w, h, manager, mode);
    delete mDeleted.back().block;
    mDeleted.pop_back();
    addAtEnd(block, mode);
    return 0;
}

int CFTTextExt::removeBlockFromLayoutManager(CFTComponent* frame)
{
    const int position = indexOfBlock(frame);
    if (position >= 0) {
        CFTTextBlock* block = mBlocks[size_t(position)];
        if (CCLayoutManager* manager = block->getLayoutManager()) {
            // The index is asked for again on each round, because a removal shifts the later ones.
            // The loop ends when the container is nowhere in the list, even if it was there more
            // than once.
            for (int index; (index = manager->indexOfTextContainer(block->textContainer())) >= 0;)
                manager->removeTextContainerAtIndex(index);
        }
    }
    afterRemoval();
    return 0;
}

std::vector<CFTComponent*> CFTTextExt::deleteSubComponents()
{
    // Only a partial selection gives an answer: one of three frames selected returns that frame,
    // while none or all three return an empty list.
    if (mSelection.empty() || mSelection.size() == mBlocks.size())
        return {};
    return getSelectedItems();
}

void CFTTextExt::onDelete()
{
    // Copies the list of pointers, not the containers, for relinkBetween to put back.
    const CCLayoutManager* manager = getLayoutManager();
    mSavedContainers = manager ? manager->textContainers() : std::vector<TextContainer*>();
}

void CFTTextExt::replaceContainersSet(const std::vector<TextContainer*>& containers)
{
    CCLayoutManager* manager = getLayoutManager();
    if (!manager)
        return;
    // Empties the manager first, so containers must not be a reference to the manager's own list.
    // The copy saved by onDelete meets this.
    while (!manager->textContainers().empty())
        manager->removeTextContainerAtIndex(0);
    for (size_t i = 0; i < containers.size(); ++i)
        manager->insertTextContainer(containers[i], int(i));
    manager->invalidateLayout();
}

void CFTTextExt::relinkBetween(CFTTextExt* prev, CFTTextExt* next)
{
    if (!prev && !next)
        return;
    // This puts back what onDelete saved, so onDelete has to run before the text is unlinked.
    replaceContainersSet(mSavedContainers);
    if (prev)
        prev->setNextTextExt(this);
    if (next)
        next->setPrevTextExt(this);
}
