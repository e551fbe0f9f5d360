/*
 * Checks what a linked text writes to an archive and what comes back from it. Most tests store a
 * text, reload it through the component factory and compare frames, shown text and selection with
 * the source. The text's archive holds its frames in flow order as an array under "Blocks", and
 * frames are rebuilt from there, not by the factory on their own. The last test covers copying,
 * where the selection decides whether one archive or several come out.
 */
#include "ArchiveRoundTrip.h"
#include "LinkedTextTestObjects.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/model/CFTComponentFactory.h"
#include "kernel/model/CFTTextExt.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace LinkedTextTestObjects;

namespace {

std::set<QString> keysOf(const CDDArchive& archive)
{
    std::set<QString> keys;
    for (const auto& [key, value] : *archive.GetDictionary())
        keys.insert(key);
    return keys;
}

// The text read back through the component factory.
std::unique_ptr<CFTTextExt> reloaded(CFTTextExt& text)
{
    const CDDArchive stored = storedComponent(text);
    CFTComponent* loaded = CFTComponent::SerializeFromArchive(readerOver(stored), nullptr, nullptr);
    // The caller owns the result. If the factory made some other component, it is deleted here, as
    // the returned pointer would be null and nobody else would hold it. The check above the return
    // is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value;
    // callers assert on the pointer instead.
    auto* ext = dynamic_cast<CFTTextExt*>(loaded);
    EXPECT_NE(ext, nullptr);
    if (!ext)
        delete loaded;
    return std::unique_ptr<CFTTextExt>(ext);
}

} // namespace

TEST(CFTTextExtArchive, KeysOfTheTextAndOfItsFrames)
{
    ThreeFrames chain;
    CDDString format(QStringLiteral("<<SN>>"));
    chain.text.SetFormatString(format);
    const CDDArchive stored = storedComponent(chain.text);
    const std::set<QString> expected { "Class ID", "Text Storage 2", "Text Hyphenation", "Extended Text ID",
        "Previous Extended Text ID", "Next Extended Text ID", "Format String", "Delimiter String",
        "Need Autoadjust Tabtops", "Blocks" };
    // The whole set is compared, so a key that is added or dropped fails here as well as a renamed
    // one.
    EXPECT_EQ(keysOf(stored), expected) << "no base keys such as Bounds or Angle for the text itself";
    int classID = 0;
    ASSERT_TRUE(stored.GetClassID(&classID));
    EXPECT_EQ(classID, 16);
    long id = 0;
    ASSERT_TRUE(readerOver(stored).GetData("Extended Text ID", &id));
    // The id is the address of the text object cast to long. The expected side uses the same cast,
    // so both agree even where long is narrower than a pointer.
    EXPECT_EQ(id, long(reinterpret_cast<std::intptr_t>(&chain.text)));
    // Storing a second time must give the same keys: writing an archive does not use up or change
    // the text.
    EXPECT_EQ(keysOf(storedComponent(chain.text)), expected);

    CDDArchive blocks(false, ptOrdinary);
    ASSERT_TRUE(readerOver(stored).GetData("Blocks", blocks));
    ASSERT_EQ(blocks.GetArrayCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CDDArchive frame = blocks.objectAtIndexInArray(i);
        const std::set<QString> keys = keysOf(frame);
        for (const char* key : { "Class ID", "Bounds", "Angle", "Fill Background", "Background Color",
                 "Horizontal Alignment", "Dont AutoResize", "Inset Offset" })
            EXPECT_EQ(keys.count(QString::fromLatin1(key)), 1u) << key;
        // Starts at -1 because the first frame is expected at 0, so a read that left x alone would
        // not pass by accident. The frames follow at 150 and 300.
        double x = -1, y, w, h;
        ASSERT_TRUE(frame.GetRectData("Bounds", &x, &y, &w, &h));
        EXPECT_EQ(x, 150 * i) << "flow order";
        ASSERT_TRUE(frame.GetClassID(&classID));
        EXPECT_EQ(classID, 17);
    }
}

TEST(CFTTextExtArchive, ThreeFramesReloadWithTheSameFlow)
{
    ThreeFrames chain;
    // Each setting differs from its neighbours, on B, on C and on the text itself, so a value
    // restored to the wrong frame would show.
    chain.b->SetFilled(true);
    chain.c->SetInsetOffset(3);
    chain.text.SetDelimeterString(CDDString(QStringLiteral(";")));
    chain.text.setNeedAutoAdjustTabStops(true);
    const std::unique_ptr<CFTTextExt> loaded = reloaded(chain.text);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->blockCount(), 3);
    EXPECT_TRUE(loaded->hasOwnTextStorage());
    EXPECT_EQ(wholeText(*loaded), wholeText(chain.text));
    EXPECT_EQ(loaded->getLayoutManager()->textContainers().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const CFTTextBlock* before = chain.text.getBlockAtPos(i);
        const CFTTextBlock* after = loaded->getBlockAtPos(i);
        EXPECT_EQ(after->GetOriginX(), before->GetOriginX());
        EXPECT_EQ(after->getLayoutManager(), loaded->getLayoutManager());
        EXPECT_EQ(shown(after), shown(before)) << "frame " << i;
    }
    EXPECT_FALSE(shown(loaded->getBlockAtPos(1)).isEmpty()) << "the text that overflowed A continues in B";
    EXPECT_TRUE(loaded->getBlockAtPos(1)->IsFilled());
    EXPECT_DOUBLE_EQ(loaded->getBlockAtPos(2)->GetInsetOffset(), 3);
    EXPECT_EQ(loaded->GetDelimiterString().getData(), QStringLiteral(";"));
    EXPECT_TRUE(loaded->needAutoAdjustTabStops());
    EXPECT_TRUE(loaded->GetFormatString().isEmpty()) << "an empty format string stays empty";
    // The reloaded text keeps the stored id, which is the address of the source object and not its
    // own. That lets ids stored in other texts still be matched against it.
    EXPECT_EQ(loaded->ownID(), long(reinterpret_cast<std::intptr_t>(&chain.text)));
    EXPECT_EQ(loaded->prevID(), 0);

    // Loaded: not editing, the last frame current, no new frame; A lies
    // under (1, 1) and is left selected.
    EXPECT_FALSE(loaded->isEditing());
    for (const CFTTextBlock* frame : loaded->textBlocks())
        EXPECT_FALSE(frame->isEditing());
    EXPECT_EQ(loaded->currentBlock(), loaded->getBlockAtPos(2));
    EXPECT_EQ(loaded->newBlock(), nullptr);
    EXPECT_EQ(loaded->getSelectedBlocks(), std::vector<CFTTextBlock*> { loaded->getBlockAtPos(0) });
}

TEST(CFTTextExtArchive, FrameUnderThePointOneOneIsLeftSelected)
{
    CFTTextExt text;
    // The frame begins at (10, 10), so the point (1, 1) lies outside it and loading selects
    // nothing, yet the only frame still becomes current.
    firstFrame(text, 10, 10, 100, 40);
    const std::unique_ptr<CFTTextExt> away = reloaded(text);
    ASSERT_TRUE(away);
    EXPECT_TRUE(away->getSelectedBlocks().empty()) << "no frame under (1, 1)";
    EXPECT_EQ(away->currentBlock(), away->getBlockAtPos(0));

    // This second frame reaches from -5 to 45 both ways and so covers (1, 1). Being also the last
    // in the flow, it ends up both selected and current.
    text.pushTextBlock(0, -5, -5, 50, 50, nullptr);
    const std::unique_ptr<CFTTextExt> loaded = reloaded(text);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getSelectedBlocks(), std::vector<CFTTextBlock*> { loaded->getBlockAtPos(1) });
    EXPECT_EQ(loaded->currentBlock(), loaded->getBlockAtPos(1));
    EXPECT_FALSE(loaded->isEditing());
}

TEST(CFTTextExtArchive, FollowingTextStoresNoTextAndEmptyTextsNone)
{
    ThreeFrames first;
    ThreeFrames second;
    // Both directions are set by hand. With a text before it, the second one leaves its characters
    // out of its archive and stores only the id of the first, so loading it alone gives three
    // frames with nothing to show.
    second.text.setPrevTextExt(&first.text);
    first.text.setNextTextExt(&second.text);
    const CDDArchive stored = storedComponent(second.text);
    EXPECT_EQ(keysOf(stored).count("Text Storage 2"), 0u);
    long id = 0;
    readerOver(stored).GetData("Previous Extended Text ID", &id);
    EXPECT_EQ(id, long(reinterpret_cast<std::intptr_t>(&first.text)));
    const std::unique_ptr<CFTTextExt> loaded = reloaded(second.text);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->blockCount(), 3);
    EXPECT_TRUE(wholeText(*loaded).isEmpty()) << "frames on an empty text";
    EXPECT_FALSE(loaded->hasOwnTextStorage());
    EXPECT_EQ(loaded->prevID(), long(reinterpret_cast<std::intptr_t>(&first.text)));
    EXPECT_EQ(loaded->getPrevTextExt(), nullptr) << "ids are not links";
    // Locals are destroyed in reverse order, so second goes before first; after this call first no
    // longer points to it.
    first.text.setNextTextExt(nullptr);

    CFTTextExt empty;
    firstFrame(empty, 0, 0, 50, 50);
    EXPECT_EQ(keysOf(storedComponent(empty)).count("Text Storage 2"), 0u);
    const std::unique_ptr<CFTTextExt> emptyLoaded = reloaded(empty);
    ASSERT_TRUE(emptyLoaded);
    EXPECT_FALSE(emptyLoaded->hasOwnTextStorage());
    EXPECT_EQ(emptyLoaded->blockCount(), 1);

    // Without "Blocks" a text without frames.
    CDDArchive bare(true, ptOrdinary);
    // An archive with nothing but the class id is still accepted: Serialize returns true and
    // leaves the text without frames. With no frames, GetAlignment gives the value 255.
    bare.SetClassID(16);
    CFTTextExt noFrames;
    EXPECT_TRUE(noFrames.Serialize(readerOver(bare), nullptr));
    EXPECT_EQ(noFrames.blockCount(), 0);
    EXPECT_EQ(noFrames.GetAlignment(), textAlignment(255));
}

TEST(CFTTextExtArchive, StrayFrameArchiveLoadsAsNothing)
{
    CFTTextBlock frame(nullptr, 0);
    const CDDArchive stored = storedComponent(frame);
    TestSupport::LogCapture log;
    std::vector<CFTComponent*> list;
    // The factory does not build class 17, the id of a frame, by itself. It returns null, adds
    // nothing to the list and logs the id, so a frame has to arrive inside the "Blocks" of a text.
    EXPECT_EQ(CFTComponent::SerializeFromArchive(readerOver(stored), &list, nullptr), nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.contains("Unknown nClassID (=17)"));
}

TEST(CFTTextExtArchive, CopyingTheWholeTextOrSomeOfItsFrames)
{
    ThreeFrames chain;
    chain.text.selectAll();
    std::vector<CDDArchive> archives;
    // With all frames selected the text is copied as one piece: a single archive holding the three
    // frames and the full text, so the flow between them survives.
    EXPECT_TRUE(chain.text.SerializeSelectedSubcomponents(archives));
    ASSERT_EQ(archives.size(), 1u);
    CDDArchive blocks(false, ptOrdinary);
    ASSERT_TRUE(readerOver(archives[0]).GetData("Blocks", blocks));
    EXPECT_EQ(blocks.GetArrayCount(), 3);
    EXPECT_EQ(keysOf(archives[0]).count("Text Storage 2"), 1u);

    // Two of three frames: two one-frame texts, each with what its frame
    // showed, in selection order.
    chain.text.deselectAll();
    // C is selected before A, against the flow order, so that the archives show which order they
    // follow. The sources array below lists the frames in the same order.
    chain.text.selectTextBlock(chain.c);
    chain.text.selectTextBlock(chain.a);
    const CDDColor red(1, 0, 0, 1);
    chain.c->SetFilled(true);
    chain.c->SetFillColor(&red);
    archives.clear();
    chain.text.SerializeSelectedSubcomponents(archives);
    ASSERT_EQ(archives.size(), 2u);
    const CFTTextBlock* sources[] = { chain.c, chain.a };
    for (size_t i = 0; i < 2; ++i) {
        CFTComponent* made = CFTComponent::SerializeFromArchive(readerOver(archives[i]), nullptr, nullptr);
        std::unique_ptr<CFTTextExt> copy(dynamic_cast<CFTTextExt*>(made));
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy->blockCount(), 1);
        // Each copy holds only the part of the text its frame displayed, not the whole chain's
        // text, and keeps that frame's position and fill.
        EXPECT_EQ(wholeText(*copy), shown(sources[i])) << i;
        EXPECT_EQ(copy->getBlockAtPos(0)->GetOriginX(), sources[i]->GetOriginX());
        EXPECT_EQ(copy->getBlockAtPos(0)->IsFilled(), sources[i]->IsFilled());
    }

    // Nothing selected while frames are left out: nothing copied.
    chain.text.deselectAll();
    archives.clear();
    chain.text.SerializeSelectedSubcomponents(archives);
    EXPECT_TRUE(archives.empty());
}
