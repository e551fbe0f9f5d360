// A LightScribe print manager and the opening of one drive.
#include "print/DiscPrintMgr.h"

#include "print/LSException.h"

namespace LightScribe {

LSError DiscPrintMgr::Create()
{
    // A second call would otherwise overwrite the handle and lose the earlier manager.
    Destroy();
    auto create = LSLibrary::shared().DiscPrintMgr_Create_ptr;
    return create ? create(&mHandle) : statusInternalError;
}

void DiscPrintMgr::Destroy()
{
    if (!mHandle)
        return;
    if (auto destroy = LSLibrary::shared().DiscPrintMgr_Destroy_ptr)
        destroy(&mHandle);
    // Cleared even when the entry point is missing, so the destructor finds nothing left to do
    // after an explicit Destroy().
    mHandle = nullptr;
}

LightScribe::EnumDiscPrinters DiscPrintMgr::EnumDiscPrinters()
{
    void* enumeration = nullptr;
    if (auto f = LSLibrary::shared().DiscPrintMgr_EnumDiscPrinters_ptr)
        check(f(mHandle, &enumeration));
    return LightScribe::EnumDiscPrinters(enumeration);
}

DiscPrinter CreatePrinter(int index)
{
    DiscPrintMgr manager;
    check(manager.Create());
    LightScribe::EnumDiscPrinters drives = manager.EnumDiscPrinters();
    DiscPrinter printer = drives.Item(static_cast<unsigned long>(index));
    // Released before its manager goes. If Item() raises, the locals are destroyed in reverse
    // order, which keeps the same sequence.
    drives.Release();
    manager.Destroy();
    return printer;
}

} // namespace LightScribe
