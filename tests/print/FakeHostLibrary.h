#pragma once

// The test side of the fake LightScribe host library: opens the fake's file
// (the loader hands back the object the program loaded, when it did) and
// reaches its control functions, to script drives, statuses and prints and
// read back what the program called and handed over.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class FakeHostLibrary {
public:
    // The fake with every entry point, and the one without
    // "LS_DiscPrintMgr_Create".
    static QString path();
    static QString pathWithoutCreate();

    explicit FakeHostLibrary(const QString& file = path());
    ~FakeHostLibrary();
    bool isOpen() const { return mHandle != nullptr; }

    void reset();
    void addDrive(const char* display, const char* vendor = "Vendor", const char* product = "Product", int validate = 1);
    // One name of a drive (0 display, 1 vendor, 2 product): its bytes, the
    // size reported for it and the status of its fetch.
    void setName(int drive, int which, const QByteArray& bytes, unsigned reportedSize, int fetchStatus = 1);
    // The status an entry point answers from now on ("Create", "Enumerate",
    // "Count", "Item", "Validate", "OpenTray", "CloseTray", "UnlockTray",
    // "Media", "OpenSession", "SetCallbacks", "PrintDisc", the name calls),
    // and one-time statuses answered first.
    void setStatus(const char* entry, int status);
    void pushStatus(const char* entry, int status);
    void setMediaVersion(int version);
    // What a print reports: preparation pairs, the estimate (below 0 none),
    // label pairs.
    void setScript(const std::vector<long>& prepare, long estimate, const std::vector<long>& label);
    // While held a print waits for the abort query to answer true.
    void hold(bool held);
    // While held, reading the disc's media waits.
    void holdMedia(bool held);

    QStringList calls() const;
    int prints() const;
    // Image type, label mode, draw options, quality, level, header size,
    // bits size of the last print.
    std::array<long, 7> printArguments() const;
    QByteArray printHeader() const;
    QByteArray printBits() const;
    void* newDriveHandle(int drive);
    int liveHandles() const;
    const void* lastDestroyed() const;

private:
    void* symbol(const char* name) const;
    template <typename F> F function(const char* name) const { return reinterpret_cast<F>(symbol(name)); }
    QByteArray printBytes(int which) const;
    void* mHandle = nullptr;
};
