#pragma once

// What the content-library tests share: the library the generator made for
// this build tree, its files, the outside tools that check them, and the
// log lines written while something runs.

#include <QDir>
#include <QtGlobal>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <functional>

namespace ContentLibrary {

// The library folder the "content_library" test made.
inline QString root()
{
    return qEnvironmentVariable("TL_CONTENT_LIBRARY");
}

inline QString path(const QString& relative)
{
    return QDir(root()).filePath(relative);
}

// The files below the folder (relative to it, hidden ones included),
// sorted; with `extension` only those ending in it.
inline QStringList filesBelow(const QString& folder, const QString& extension = QString())
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(folder).relativeFilePath(it.next());
        if (extension.isEmpty() || file.endsWith(extension))
            files << file;
    }
    files.sort();
    return files;
}

// The packages ("*.tldoc" folders) below the folder, as full paths, sorted.
inline QStringList packagesBelow(const QString& folder)
{
    QStringList packages;
    QDirIterator it(folder, { QStringLiteral("*.tldoc") }, QDir::Dirs, QDirIterator::Subdirectories);
    while (it.hasNext())
        packages << it.next();
    packages.sort();
    return packages;
}

inline QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

inline bool hasTool(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// Runs an outside program with arguments; its standard output, or an
// empty text when it failed.
inline QByteArray runTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

// The log lines written while `work` runs (main thread only).
inline QStringList logLinesDuring(const std::function<void()>& work)
{
    static QStringList* lines = nullptr;
    QStringList captured;
    lines = &captured;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { lines->append(message); });
    work();
    qInstallMessageHandler(previous);
    lines = nullptr;
    return captured;
}

} // namespace ContentLibrary
