/*
 * Builds a text flowing through three linked frames, writes it to a package on disk, reads that
 * back into a second document and compares the two. The text the frames show is computed afresh on
 * both sides, so the check covers layout results as well as stored fields. Frames are matched by
 * flow position rather than by order of creation.
 */
#include "AppTestSupport.h"
#include "document/CCDDocument.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/TextStorage.h"

#include <QStringList>

namespace {

using LinkedTextPackageTest = AppTest;

// The characters the frame shows once laid out for its place on the page,
// as drawing lays it out.
QString shown(CFTTextBlock* frame)
{
    // The container's range comes from the layout manager, so the layout is redone for this
    // frame's current position, size and angle before the range is asked for. A range from an
    // earlier layout could belong to other geometry.
    frame->GetTextBlock()->invalidateLayout(
        nullptr, frame->GetOriginX(), frame->GetOriginY(), frame->GetSizeX(), frame->GetSizeY(), frame->GetAngle());
    const CCLayoutManager* manager = frame->getLayoutManager();
    const AttributedString::Range r = manager->characterRangeForTextContainer(frame->textContainer());
    return manager->sharedTextStorage()->string().mid(r.location, r.length);
}

} // namespace

TEST_F(LinkedTextPackageTest, TextWithSeveralLinkedFramesRoundTrips)
{
    auto* text = new CFTTextExt();
    text->InitWithOneTextBlockHavingOrigin(20, 30, 120, 50, 0.0, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
    CFTTextBlock* second = nullptr;
    CFTTextBlock* third = nullptr;
    // The first argument is the place in the flow: 0 goes after the starting frame, 1 before it.
    // The flow therefore runs third, starting frame, second, and positions 0, 1 and 2 below mean
    // those frames.
    text->pushTextBlock(0, 200, 30, 120, 50, &second);
    text->pushTextBlock(1, 20, 150, 90, 60, &third); // first of the flow
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words.append(QStringLiteral("word%1").arg(i));
    AttributeSet font;
    font.font = QFont(QStringLiteral("DejaVu Sans"), 11);
    AttributedString content(words.join(u' '), font);
    text->SetObjectData(&content);
    const CDDColor yellow(1, 1, 0, 1);
    second->SetFilled(true);
    second->SetFillColor(&yellow);
    second->SetAngle(0.3);
    third->SetInsetOffset(5);
    text->SetFormatString(CDDString(QStringLiteral("<<SN>>")));

    // Holds plain values taken before the save, so the comparison needs nothing from the frames
    // built here.
    std::vector<std::tuple<double, double, double, double, QString>> before;
    for (CFTTextBlock* frame : text->textBlocks())
        before.emplace_back(
            frame->GetOriginX(), frame->GetOriginY(), frame->GetSizeX(), frame->GetSizeY(), shown(frame));

    const QString target = path(QStringLiteral("Linked.tldoc"));
    {
        CCDDocument document;
        document.designByIndex(0)->AddObject(text, 0, false, false, 0, nullptr);
        QString error;
        ASSERT_TRUE(document.writeToPath(target, false, &error)) << error.toStdString();
    }

    CCDDocument reopened;
    ASSERT_TRUE(reopened.readFromPath(target, nullptr));
    const std::vector<CFTComponent*>& page = reopened.designByIndex(0)->GetComponents(0, false, false, 0);
    ASSERT_EQ(page.size(), 1u);
    auto* loaded = dynamic_cast<CFTTextExt*>(page.front());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->blockCount(), 3);
    EXPECT_EQ(loaded->getLayoutManager()->sharedTextStorage()->string(), content.string());
    for (int i = 0; i < 3; ++i) {
        CFTTextBlock* frame = loaded->getBlockAtPos(i);
        const auto& [x, y, w, h, s] = before[size_t(i)];
        EXPECT_DOUBLE_EQ(frame->GetOriginX(), x) << "flow position " << i;
        EXPECT_DOUBLE_EQ(frame->GetOriginY(), y);
        EXPECT_DOUBLE_EQ(frame->GetSizeX(), w);
        EXPECT_DOUBLE_EQ(frame->GetSizeY(), h);
        EXPECT_EQ(shown(frame), s) << "flow position " << i;
        EXPECT_EQ(frame->getLayoutManager(), loaded->getLayoutManager());
    }
    // Without this, empty text on both sides would pass the loop. The 60 words make 409
    // characters, enough to reach the last frame.
    EXPECT_FALSE(shown(loaded->getBlockAtPos(2)).isEmpty());
    const CFTTextBlock* filled = loaded->getBlockAtPos(2);
    EXPECT_TRUE(filled->IsFilled());
    EXPECT_EQ(*filled->GetFillColor(), yellow);
    // The angle gets a tolerance, while positions and sizes must come back exactly.
    EXPECT_NEAR(filled->GetAngle(), 0.3, 1e-3);
    EXPECT_DOUBLE_EQ(loaded->getBlockAtPos(0)->GetInsetOffset(), 5);
    EXPECT_EQ(loaded->GetFormatString().getData(), QStringLiteral("<<SN>>"));
    EXPECT_FALSE(loaded->isEditing());
    EXPECT_EQ(loaded->currentBlock(), loaded->getBlockAtPos(2));
}
