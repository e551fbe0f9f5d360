#include "CFTTextServices.h"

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

CFTComponent* CFTTextServices::newCircleText(double, double, CFTComponent*)
{
    return nullptr;
}

CFTComponent* CFTTextServices::newTextExt(double, double)
{
    return nullptr;
}

void CFTTextServices::SetRightTextDirection(CFTComponent*, bool) { }

void CFTTextServices::setMergeFieldIndex(CFTComponent*, int) { }

void CFTTextServices::InitWithOneTextBlockHavingOrigin(CFTComponent*, double, double, double, double) { }

void CFTTextServices::pushTextBlock(CFTComponent*, int, double, double, double, double) { }

std::vector<CFTComponent*> CFTTextServices::getSelectedBlocks(const CFTComponent*) const
{
    return {};
}

void CFTTextServices::getSelectedTextBlocks(const CFTComponent*, std::vector<CFTComponent*>&) const { }

void CFTTextServices::getDeselectedBlocks(const CFTComponent*, std::vector<CFTComponent*>&) const { }

CFTComponent* CFTTextServices::currentBlock(const CFTComponent*) const
{
    return nullptr;
}

bool CFTTextServices::hasTextContainer(const CFTComponent*, void*) const
{
    return false;
}
