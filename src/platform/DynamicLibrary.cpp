// A shared library opened on first use through the dynamic linker.

#include "platform/DynamicLibrary.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include <dlfcn.h>

DynamicLibrary::DynamicLibrary(QStringList fileNames)
    : mFileNames(std::move(fileNames))
{
}

bool DynamicLibrary::load()
{
    // Threads arriving during the first attempt wait for it to end, so the handle is settled when
    // it is read below. A failure is final for this object.
    std::call_once(mOpened, [this] {
        QStringList errors;
        for (const QString& name : mFileNames) {
            // RTLD_NOW makes unresolved functions fail here instead of at a later call; RTLD_LOCAL
            // keeps the library's symbols out of the lookup for others.
            mHandle = ::dlopen(QFile::encodeName(name).constData(), RTLD_NOW | RTLD_LOCAL);
            // Errors of earlier names are dropped once a later name opens.
            if (mHandle)
                return;
            errors << QString::fromLocal8Bit(::dlerror());
        }
        mError = errors.join(QStringLiteral("; "));
        qWarning().noquote() << "Library not loaded:" << mFileNames.join(QStringLiteral(", ")) << "-" << mError;
    });
    return mHandle != nullptr;
}

void* DynamicLibrary::resolve(const char* symbol)
{
    if (!load())
        return nullptr;
    void* address = ::dlsym(mHandle, symbol);
    if (!address)
        qWarning().noquote() << "Library" << mFileNames.value(0) << "lacks" << symbol;
    return address;
}

QString DynamicLibrary::errorString() const
{
    return mHandle ? QString() : mError;
}

QStringList DynamicLibrary::programModuleFiles(const QString& builtFile, const QString& installedName)
{
    QStringList files { builtFile };
    // applicationDirPath needs an application object; without one only the built file is offered.
    if (QCoreApplication::instance())
        files << QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/tessaline/") + installedName;
    return files;
}
