#pragma once

#include "kernel/foundation/AttributeSet.h"
#include "kernel/foundation/AttributedString.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/TextStorage.h"

#include <QStringList>

// Linked texts for the model's tests: numbered words in the project's test
// font, flowing through frames side by side on the page.
namespace LinkedTextTestObjects {

inline AttributedString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("word%1").arg(i));
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    return AttributedString(list.join(u' '), a);
}

inline void firstFrame(CFTTextExt& text, double x, double y, double w, double h)
{
    text.InitWithOneTextBlockHavingOrigin(x, y, w, h, 0.0, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
}

// The characters a frame shows.
inline QString shown(const CFTTextBlock* frame)
{
    const CCLayoutManager* manager = frame->getLayoutManager();
    const AttributedString::Range r = manager->characterRangeForTextContainer(frame->textContainer());
    return manager->sharedTextStorage()->string().mid(r.location, r.length);
}

inline QString wholeText(const CFTTextExt& text)
{
    const CCLayoutManager* manager = text.getLayoutManager();
    return manager ? manager->sharedTextStorage()->string() : QString();
}

// Frames A, B and C, 100 by 40, at x = 0, 150 and 300, holding 40 words
// (more than the three frames show); none selected.
struct ThreeFrames {
    CFTTextExt text;
    CFTTextBlock* a = nullptr;
    CFTTextBlock* b = nullptr;
    CFTTextBlock* c = nullptr;

    explicit ThreeFrames(int wordCount = 40)
    {
        firstFrame(text, 0, 0, 100, 40);
        text.pushTextBlock(0, 150, 0, 100, 40, &b);
        text.pushTextBlock(0, 300, 0, 100, 40, &c);
        a = text.getBlockAtPos(0);
        AttributedString content = words(wordCount);
        text.SetObjectData(&content);
        text.deselectAll();
    }
    std::vector<CFTTextBlock*> flow() const { return text.textBlocks(); }
    std::vector<TextContainer*> containers() const { return text.getLayoutManager()->textContainers(); }
};

} // namespace LinkedTextTestObjects
