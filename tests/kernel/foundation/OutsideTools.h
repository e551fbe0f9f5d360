#pragma once

// Running the outside programs that check the stored forms: plistutil and
// Python's plistlib. Arguments go as a list, never through a shell.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace OutsideTools {

inline bool available(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

struct Result {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

inline Result run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    Result result;
    if (!process.waitForStarted(10000))
        return result;
    process.closeWriteChannel();
    process.waitForFinished(60000);
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}

} // namespace OutsideTools
