// The drives of a LightScribe print manager.
#include "print/EnumDiscPrinters.h"

#include "print/LSException.h"

namespace LightScribe {

EnumDiscPrinters::EnumDiscPrinters(void* handle)
    : mHandle(handle)
{
}

int EnumDiscPrinters::Count()
{
    // Stays 0 without the entry point, so a loop up to Count() never asks for an item.
    int32_t count = 0;
    if (auto f = LSLibrary::shared().EnumDiscPrinters_Count_ptr)
        check(f(handle(), &count));
    return count;
}

DiscPrinter EnumDiscPrinters::Item(unsigned long index)
{
    // The handle gets a holder of its own, apart from this enumeration's.
    void* printer = nullptr;
    if (auto f = LSLibrary::shared().EnumDiscPrinters_Item_ptr)
        check(f(handle(), index, &printer));
    return DiscPrinter(printer);
}

} // namespace LightScribe
