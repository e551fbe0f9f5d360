/*
 * Gives callers one replaceable object through which they create text components and operate on
 * them by their base type. shared() hands out the installed services or a built-in default, and
 * setShared switches between them. The construction calls return a fresh object made with new. The
 * operations cast the component to the class they need and forward to it; a null or a component of
 * another class makes them do nothing or give an empty answer.
 */
#include "kernel/model/CFTTextServices.h"

#include "kernel/model/CFTAAddressText.h"
#include "kernel/model/CFTACircleText.h"
#include "kernel/model/CFTAText.h"
#include "kernel/model/CFTSmartField.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"

namespace {

// Returns a reference to the pointer, so that shared() can read it and setShared can write it.
// Being local to the function, it is initialised before its first use, whatever the start-up order
// of other statics.
CFTTextServices*& installed()
{
    static CFTTextServices* services = nullptr;
    return services;
}

} // namespace

CFTTextServices::~CFTTextServices() = default;

CFTTextServices& CFTTextServices::shared()
{
    // Built on the first call and kept until the program ends, so the fallback needs no owner.
    static CFTTextServices defaults;
    // The pointer is read on each call. A reference obtained before a setShared still names the
    // earlier services, so callers should ask again rather than keep it.
    CFTTextServices* services = installed();
    return services ? *services : defaults;
}

void CFTTextServices::setShared(CFTTextServices* services)
{
    // Only the pointer is stored; services installed before are not deleted.
    installed() = services;
}

CFTComponent* CFTTextServices::newText(double x, double y, const CFTComponent* defaults)
{
    return new CFTAText(x, y, defaults, false);
}

CFTComponent* CFTTextServices::newTextBox(double x, double y, double width, double height, const CFTComponent* defaults)
{
    return new CFTAText(x, y, width, height, defaults, false);
}

CFTComponent* CFTTextServices::newAddressText(
    double x, double y, textCategory category, const CDDString* text, CFTComponent* defaults)
{
    return new CFTAAddressText(x, y, category, text, defaults);
}

CFTComponent* CFTTextServices::newSmartField(double x, double y, const CFTComponent* defaults, textCategory category)
{
    return new CFTSmartField(x, y, defaults, category);
}

CFTComponent* CFTTextServices::newCircleText(double x, double y, CFTComponent* defaults)
{
    return new CFTACircleText(x, y, defaults);
}

// The point is not used: the linked text starts without a frame, and its place comes with the
// first one.
CFTComponent* CFTTextServices::newTextExt(double, double)
{
    return new CFTTextExt();
}

void CFTTextServices::SetRightTextDirection(CFTComponent* circleText, bool flag)
{
    // dynamic_cast gives null both for a null pointer and for another class, so one test covers
    // the two cases here and in the methods below.
    if (auto* circle = dynamic_cast<CFTACircleText*>(circleText))
        circle->SetRightTextDirection(flag);
}

void CFTTextServices::setMergeFieldIndex(CFTComponent* text, int index)
{
    if (auto* simple = dynamic_cast<CFTAText*>(text))
        simple->setMergeFieldIndex(index);
}

// The texts live in this library: the base answers are their own.
void CFTTextServices::InitWithOneTextBlockHavingOrigin(
    CFTComponent* textExt, double x, double y, double width, double height)
{
    // Only the frame is passed on; the remaining arguments are fixed at zero, false or null.
    if (auto* text = dynamic_cast<CFTTextExt*>(textExt))
        text->InitWithOneTextBlockHavingOrigin(x, y, width, height, 0.0, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
}

void CFTTextServices::pushTextBlock(CFTComponent* textExt, int mode, double x, double y, double width, double height)
{
    if (auto* text = dynamic_cast<CFTTextExt*>(textExt))
        text->pushTextBlock(mode, x, y, width, height, nullptr);
}

std::vector<CFTComponent*> CFTTextServices::getSelectedBlocks(const CFTComponent* textExt) const
{
    const auto* text = dynamic_cast<const CFTTextExt*>(textExt);
    return text ? text->getSelectedItems() : std::vector<CFTComponent*>();
}

void CFTTextServices::getSelectedTextBlocks(const CFTComponent* textExt, std::vector<CFTComponent*>& list) const
{
    // With another kind of component the list keeps what it already held; it is not cleared.
    if (const auto* text = dynamic_cast<const CFTTextExt*>(textExt))
        text->getSelectedTextBlocks(list);
}

void CFTTextServices::getDeselectedBlocks(const CFTComponent* textExt, std::vector<CFTComponent*>& list) const
{
    if (const auto* text = dynamic_cast<const CFTTextExt*>(textExt))
        text->getDeselectedBlocks(list);
}

CFTComponent* CFTTextServices::currentBlock(const CFTComponent* textExt) const
{
    const auto* text = dynamic_cast<const CFTTextExt*>(textExt);
    return text ? text->currentBlock() : nullptr;
}

bool CFTTextServices::hasTextContainer(const CFTComponent* textExt, void* container) const
{
    const auto* text = dynamic_cast<const CFTTextExt*>(textExt);
    // The cast is tested first, so text is not used when it is null and the answer is then false.
    return text && text->hasTextContainer(container);
}
