// A LightScribe drive.
#include "print/DiscPrinter.h"

#include "print/LSException.h"

#include <cstring>
#include <vector>

namespace LightScribe {

namespace {

// The largest name buffer taken from the library.
constexpr uint32_t largestName = 64 * 1024;

LSLibrary& library()
{
    return LSLibrary::shared();
}

} // namespace

DiscPrinter::DiscPrinter(void* handle)
    : mHandle(handle)
{
}

void DiscPrinter::Validate()
{
    if (auto f = library().DiscPrinter_Validate_ptr)
        check(f(handle()));
}

// Shared by the three tray moves, which differ only in the entry point; a null pointer means the
// library lacks it.
void DiscPrinter::tray(LS_DiscPrinter_Tray_t move)
{
    if (move)
        check(move(handle()));
}

void DiscPrinter::OpenDriveTray()
{
    tray(library().DiscPrinter_OpenDriveTray_ptr);
}

void DiscPrinter::CloseDriveTray()
{
    tray(library().DiscPrinter_CloseDriveTray_ptr);
}

void DiscPrinter::UnlockDriveTray()
{
    tray(library().DiscPrinter_UnlockDriveTray_ptr);
}

// Asks for the size first and then fills a buffer of that size. The fetch takes no length
// argument, so it cannot be used without the size call, and either one missing gives an empty
// name.
QString DiscPrinter::name(LS_DiscPrinter_GetNameSize_t sizeOf, LS_DiscPrinter_GetName_t fetch)
{
    if (!sizeOf || !fetch)
        return QString();
    uint32_t size = 0;
    check(sizeOf(handle(), &size));
    // The size decides the allocation, so it is capped: 65536 is accepted, 65537 gives an empty
    // name.
    if (size == 0 || size > largestName)
        return QString();
    std::vector<char> buffer(size, '\0');
    check(fetch(handle(), buffer.data()));
    // The search stays inside the buffer even when no zero byte ends the name. A 4-byte buffer
    // holding "LS" and two zeros gives length 2; four letters give length 4.
    const void* end = std::memchr(buffer.data(), '\0', buffer.size());
    const qsizetype length = end ? static_cast<const char*>(end) - buffer.data() : qsizetype(buffer.size());
    return QString::fromUtf8(buffer.data(), length);
}

QString DiscPrinter::GetPrinterDisplayName()
{
    return name(library().DiscPrinter_GetPrinterDisplayNameSize_ptr, library().DiscPrinter_GetPrinterDisplayName_ptr);
}

QString DiscPrinter::GetPrinterVendorName()
{
    return name(library().DiscPrinter_GetPrinterVendorNameSize_ptr, library().DiscPrinter_GetPrinterVendorName_ptr);
}

QString DiscPrinter::GetPrinterProductName()
{
    return name(library().DiscPrinter_GetPrinterProductNameSize_ptr, library().DiscPrinter_GetPrinterProductName_ptr);
}

DiscPrintSession DiscPrinter::OpenPrintSession()
{
    void* session = nullptr;
    if (auto f = library().DiscPrinter_OpenPrintSession_ptr)
        check(f(handle(), &session));
    return DiscPrintSession(session);
}

LS_CurrentMedia DiscPrinter::GetCurrentMedia(LS_MediaOptimizationLevel level)
{
    // Zeroed so that a missing entry point yields version 0 from mediaVersion() instead of stray
    // memory.
    LS_CurrentMedia media {};
    if (auto f = library().DiscPrinter_GetCurrentMedia_ptr)
        check(f(handle(), level, &media));
    return media;
}

int DiscPrinter::mediaVersion(const LS_CurrentMedia& media)
{
    int16_t version = 0;
    // Copied because the address need not be aligned for an int16_t. The host's byte order
    // applies: on a little-endian machine the bytes 2C 01 read as 300.
    std::memcpy(&version, media.bytes + 8, sizeof version);
    return version;
}

} // namespace LightScribe
