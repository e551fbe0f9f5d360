// The archive of a linked text and the copy of a selection of its frames.
#include "kernel/model/CFTTextExt.h"

#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/TextStorage.h"

#include <memory>

namespace {

// The presence of this key carries meaning: only a text without a predecessor writes it, and
// loading takes whether it was found as mbOwnTextStorage.
const char kTextStorage[] = "Text Storage 2";
const char kBlocks[] = "Blocks";

} // namespace

// Each call builds a new storage from the text, so two chains made here share nothing. The frames
// later hold the manager through the shared pointer.
std::shared_ptr<CCLayoutManager> CFTTextExt::newLayoutManager(const AttributedString& text, float hyphenation)
{
    auto manager = std::make_shared<CCLayoutManager>();
    manager->setBackgroundLayoutEnabled(false);
    manager->setSharedTextStorage(std::make_shared<TextStorage>(text));
    manager->setHyphenationFactor(hyphenation);
    return manager;
}

// Works in both directions and answers true even when keys are absent. Storing returns early
// without changing the members; loading replaces the frames and reads the neighbours as ids only,
// leaving the pointers mPrev and mNext unset here.
bool CFTTextExt::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>*)
{
    if (archive.IsStoring()) {
        archive.SetClassID(getClassID());
        const CCLayoutManager* manager = getLayoutManager();
        const TextStorage* storage = manager ? manager->sharedTextStorage().get() : nullptr;
        // A text that follows another one in a chain of texts shows the
        // first one's text, which that one stores.
        if (!getPrevTextExt() && storage)
            archive.SetData(kTextStorage, storage->attributedString());
        archive.SetData("Text Hyphenation", manager ? manager->hyphenationFactor() : 0.0f);
        // The objects' addresses serve as ids, so the own id stored here matches the next id
        // stored by the text before it. A missing neighbour is stored as 0.
        archive.SetData("Extended Text ID", long(reinterpret_cast<std::intptr_t>(this)));
        archive.SetData("Previous Extended Text ID", long(reinterpret_cast<std::intptr_t>(getPrevTextExt())));
        archive.SetData("Next Extended Text ID", long(reinterpret_cast<std::intptr_t>(getNextTextExt())));
        archive.SetData("Format String", mFormatString);
        archive.SetData("Delimiter String", mDelimiterString);
        archive.SetData("Need Autoadjust Tabtops", mbNeedAutoAdjustTabStops);
        // The frames go in unnamed and in flow order; the array gets its key only when it is
        // closed. Loading by index relies on this order to rebuild the flow.
        archive.BeginArrayData();
        for (CFTTextBlock* block : mBlocks) {
            CDDArchive sub(true, packageType(0));
            sub.SetArchivePath(archive.GetArchivePath());
            block->Serialize(sub, nullptr);
            archive.SetData(nullptr, sub);
        }
        archive.EndArrayData(kBlocks);
        return true;
    }

    // Editing ends while the old frames still exist. The selection, the current and the new frame
    // point at the same objects without owning them, so they are cleared together with the
    // deletion.
    endEditText();
    for (CFTTextBlock* block : mBlocks)
        delete block;
    mBlocks.clear();
    mSelection.clear();
    mCurrentBlock = nullptr;
    mNewBlock = nullptr;

    // The variable is reused, but each member is assigned only when its key is found, so an absent
    // key keeps the member's old value.
    long id = 0;
    if (archive.GetData("Extended Text ID", &id))
        mOwnID = id;
    archive.GetData("Previous Extended Text ID", &id) ? void(mPrevID = id) : void();
    archive.GetData("Next Extended Text ID", &id) ? void(mNextID = id) : void();
    archive.GetData("Format String", mFormatString);
    archive.GetData("Delimiter String", mDelimiterString);
    archive.GetData("Need Autoadjust Tabtops", &mbNeedAutoAdjustTabStops);
    AttributedString text;
    // A text that follows another finds no text here: it starts with an empty string and
    // mbOwnTextStorage false.
    mbOwnTextStorage = archive.GetData(kTextStorage, text);
    float hyphenation = 0.0f;
    archive.GetData("Text Hyphenation", &hyphenation);
    // One manager is made before the loop and given to every loaded frame; this sharing is what
    // lets the text run from one frame into the next.
    const std::shared_ptr<CCLayoutManager> manager = newLayoutManager(text, hyphenation);

    CDDArchive array(false, archive.GetPackageType());
    array.SetArchivePath(archive.GetArchivePath());
    if (archive.GetData(kBlocks, array)) {
        const int count = array.GetArrayCount();
        for (int i = 0; i < count; ++i) {
            CDDArchive sub = array.objectAtIndexInArray(i);
            sub.SetArchivePath(archive.GetArchivePath());
            // An entry without a dictionary yields no frame, so there can be fewer frames than the
            // array count.
            if (sub.GetDictionary()) {
                auto* block = new CFTTextBlock(manager, 0);
                block->Serialize(sub, nullptr);
                mBlocks.push_back(block);
            }
            sub.Dettach();
        }
        array.DettachArray();
    }
    array.Dettach();

    // The layout is renewed for the loaded sizes.
    for (CFTTextBlock* block : mBlocks) {
        const double w = block->GetSizeX();
        const double h = block->GetSizeY();
        // The detour makes both calls a real change of size: 200 by 100 becomes 201 by 101 and
        // then 200 by 100 again.
        block->textContainer()->setContainerSize(QSizeF(w + 1, h + 1));
        block->textContainer()->setContainerSize(QSizeF(w, h));
    }
    // Editing prepares every frame's editor for the loaded geometry.
    startEditText(nullptr, nullptr, 0.0, 0.0);
    endEditText();
    mNewBlock = nullptr;
    if (!mBlocks.empty())
        mCurrentBlock = mBlocks.back();
    return true;
}

bool CFTTextExt::SerializeSelectedSubcomponents(std::vector<CDDArchive>& archives)
{
    std::vector<CFTTextBlock*> unselected;
    getDeselectedBlocks(unselected);
    // A text with a predecessor never takes this branch, even when fully selected, because
    // Serialize would leave out its characters.
    if (unselected.empty() && !getPrevTextExt()) {
        CDDArchive whole(true, packageType(0));
        Serialize(whole, nullptr);
        archives.push_back(whole);
        return true;
    }
    const CCLayoutManager* manager = getLayoutManager();
    const TextStorage* storage = manager ? manager->sharedTextStorage().get() : nullptr;
    for (CFTTextBlock* block : mSelection) {
        // The temporary text owns its one frame and lives for one pass, so it has to be archived
        // before the pass ends.
        CFTTextExt copy;
        copy.InitWithOneTextBlockHavingOrigin(block->GetOriginX(), block->GetOriginY(), block->GetSizeX(),
            block->GetSizeY(), block->CFTComponent::GetAngle(), block->IsFilled(), block->GetFillColor(),
            block->HasShadow(), block->GetShadowOffsetX(), block->GetShadowOffsetY(), block->GetShadowBlurRadius(),
            block->GetShadowColor(), block->GetInsetOffset());
        if (storage) {
            // A storage implies a manager, so the manager needs no test of its own. A frame
            // showing characters 120 to 199 of the shared text gives a copy holding just those 80.
            AttributedString shown = storage->attributedString().substring(
                manager->characterRangeForTextContainer(block->textContainer()));
            copy.SetObjectData(&shown);
        }
        CDDArchive archive(true, packageType(0));
        copy.Serialize(archive, nullptr);
        archives.push_back(archive);
    }
    return true;
}
