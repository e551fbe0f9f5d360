#include "kernel/model/CFTTextServices.h"

#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"

namespace {

CFTTextServices*& installed()
{
    static CFTTextServices* services = nullptr;
    return services;
}

} // namespace

CFTTextServices::~CFTTextServices() = default;

CFTTextServices& CFTTextServices::shared()
{
    static CFTTextServices defaults;
    CFTTextServices* services = installed();
    return services ? *services : defaults;
}

void CFTTextServices::setShared(CFTTextServices* services)
{
    installed() = services;
}

CFTComponent* CFTTextServices::newText(double, double, const CFTComponent*)
{
    return nullptr;
}

CFTComponent* CFTTextServices::newTextBox(double, double, double, double, const CFTComponent*)
{
    return nullptr;
}

CFTComponent* CFTTextServices::newAddressText(double, double, textCategory, const CDDString*, CFTComponent*)
{
    return nullptr;
}

CFTComponent* CFTTextServices::newSmartField(double, double, const CFTComponent*, textCategory)
{
    return nullptr;
}

CFTComponent* CFTTextServices::newCircleText(double, double, CFTComponent*)
{
    return nullptr;
}

CFTComponent* CFTTextServices::newTextExt(double, double)
{
    return new CFTTextExt();
}

void CFTTextServices::SetRightTextDirection(CFTComponent*, bool) { }

void CFTTextServices::setMergeFieldIndex(CFTComponent*, int) { }

// The linked text lives in this library: the base answers are its own.
void CFTTextServices::InitWithOneTextBlockHavingOrigin(
    CFTComponent* textExt, double x, double y, double width, double height)
{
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
    return text && text->hasTextContainer(container);
}
