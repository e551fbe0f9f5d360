// The test side of the fake LightScribe host library.
#include "FakeHostLibrary.h"

#include <QFile>

#include <dlfcn.h>

QString FakeHostLibrary::path()
{
    return QStringLiteral(TL_FAKE_LIGHTSCRIBE);
}

QString FakeHostLibrary::pathWithoutCreate()
{
    return QStringLiteral(TL_FAKE_LIGHTSCRIBE_WITHOUT_CREATE);
}

// RTLD_NOW resolves the symbols at opening, and RTLD_LOCAL keeps the fake's names out of the
// lookup of other libraries. If opening fails the handle is null and isOpen() answers false.
FakeHostLibrary::FakeHostLibrary(const QString& file)
    : mHandle(::dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL))
{
}

// This gives back one reference. When the program has the library open too, it stays loaded and
// keeps its state.
FakeHostLibrary::~FakeHostLibrary()
{
    if (mHandle)
        ::dlclose(mHandle);
}

void* FakeHostLibrary::symbol(const char* name) const
{
    // A null handle and a missing symbol end the same way: qFatal stops the process, so function()
    // never hands a null pointer to its caller.
    void* address = mHandle ? ::dlsym(mHandle, name) : nullptr;
    if (!address)
        qFatal("the fake LightScribe library lacks %s", name);
    return address;
}

void FakeHostLibrary::reset()
{
    function<void (*)()>("fake_ls_reset")();
}

void FakeHostLibrary::addDrive(const char* display, const char* vendor, const char* product, int validate)
{
    function<void (*)(const char*, const char*, const char*, int)>("fake_ls_add_drive")(display, vendor, product, validate);
}

void FakeHostLibrary::setName(int drive, int which, const QByteArray& bytes, unsigned reportedSize, int fetchStatus)
{
    // The length goes along with the bytes, so a name may hold zero bytes, and the reported size
    // may differ from the true one.
    function<void (*)(int, int, const char*, int, unsigned, int)>("fake_ls_set_name")(
        drive, which, bytes.constData(), int(bytes.size()), reportedSize, fetchStatus);
}

void FakeHostLibrary::setStatus(const char* entry, int status)
{
    function<void (*)(const char*, int)>("fake_ls_set_status")(entry, status);
}

void FakeHostLibrary::pushStatus(const char* entry, int status)
{
    function<void (*)(const char*, int)>("fake_ls_push_status")(entry, status);
}

void FakeHostLibrary::setMediaVersion(int version)
{
    function<void (*)(int)>("fake_ls_set_media_version")(version);
}

void FakeHostLibrary::setScript(const std::vector<long>& prepare, long estimate, const std::vector<long>& label)
{
    // The counts are of single values, not of pairs: two pairs are passed as 4.
    function<void (*)(const long*, int, long, const long*, int)>("fake_ls_set_script")(
        prepare.data(), int(prepare.size()), estimate, label.data(), int(label.size()));
}

void FakeHostLibrary::hold(bool held)
{
    function<void (*)(int)>("fake_ls_hold")(held ? 1 : 0);
}

void FakeHostLibrary::holdMedia(bool held)
{
    function<void (*)(int)>("fake_ls_hold_media")(held ? 1 : 0);
}

QStringList FakeHostLibrary::calls() const
{
    // The first call, without a buffer, answers the length; the second fills a buffer of that
    // size.
    const auto read = function<int (*)(char*, int)>("fake_ls_calls");
    QByteArray text(read(nullptr, 0), '\0');
    read(text.data(), int(text.size()));
    return QString::fromLatin1(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int FakeHostLibrary::prints() const
{
    return function<int (*)()>("fake_ls_prints")();
}

std::array<long, 7> FakeHostLibrary::printArguments() const
{
    // The fake writes seven longs without being told the room, so this size must match its list.
    std::array<long, 7> values {};
    function<void (*)(long*)>("fake_ls_print_arguments")(values.data());
    return values;
}

QByteArray FakeHostLibrary::printBytes(int which) const
{
    const auto read = function<long (*)(int, unsigned char*, long)>("fake_ls_print_bytes");
    QByteArray bytes(read(which, nullptr, 0), '\0');
    read(which, reinterpret_cast<unsigned char*>(bytes.data()), long(bytes.size()));
    return bytes;
}

QByteArray FakeHostLibrary::printHeader() const
{
    return printBytes(0);
}

QByteArray FakeHostLibrary::printBits() const
{
    return printBytes(1);
}

void* FakeHostLibrary::newDriveHandle(int drive)
{
    // The handle counts in liveHandles() until it is passed to a destroy entry point.
    return function<void* (*)(int)>("fake_ls_new_drive_handle")(drive);
}

int FakeHostLibrary::liveHandles() const
{
    return function<int (*)()>("fake_ls_live_handles")();
}

const void* FakeHostLibrary::lastDestroyed() const
{
    // The handle is already deleted, so the pointer serves for comparison and must not be
    // followed.
    return function<const void* (*)()>("fake_ls_last_destroyed")();
}
