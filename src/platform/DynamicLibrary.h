#pragma once

// A shared library of the system opened when it is first needed, so that a
// program that never needs it does not load it (nor the libraries it pulls
// in) at start.

#include <QString>
#include <QStringList>

#include <mutex>

class DynamicLibrary {
public:
    // fileNames: the names to try in order, the versioned name first
    // ("libgs.so.10", "libgs.so"); searched as the dynamic linker searches.
    // Nothing is opened yet.
    explicit DynamicLibrary(QStringList fileNames);
    // The library stays loaded for the rest of the run: entry points taken
    // from it may still be in use elsewhere.
    ~DynamicLibrary() = default;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Opens the library on the first call (any thread); true when it is
    // open. A library that cannot be opened is tried once and logged once.
    bool load();
    // The entry point named symbol, opening the library first; null when
    // the library or the entry point is missing.
    void* resolve(const char* symbol);
    // The entry point as a function pointer of type Function.
    template <typename Function> Function function(const char* symbol)
    {
        return reinterpret_cast<Function>(resolve(symbol));
    }
    // Why the library could not be opened (empty while it is open or not
    // yet tried).
    QString errorString() const;

    // The files of one of the program's own modules, to try in order: the
    // one this build made (`builtFile`), then the one an installed program
    // has in lib/tessaline beside its bin folder (`installedName`, e.g.
    // "libtessaline-pdf.so").
    static QStringList programModuleFiles(const QString& builtFile, const QString& installedName);

private:
    QStringList mFileNames;
    std::once_flag mOpened;
    void* mHandle = nullptr;
    QString mError;
};
