// Script commands sent from another process.
#include "support/SessionBus.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

bool SessionBus::isPrivate()
{
    return qEnvironmentVariable("TL_PRIVATE_SESSION_BUS") == QLatin1String("1")
        && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

// The local loop lets this process go on serving its own D-Bus objects while the child runs.
// Whichever comes first, the end, an error or the deadline, quits it, and the state checked
// afterwards tells which it was.
SessionBus::Call SessionBus::run(const QString& program, const QStringList& arguments, int milliseconds)
{
    QProcess process;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    deadline.start(milliseconds);
    // A start that has already failed leaves nothing running. A quit sent before exec() has no
    // effect, so entering the loop then would only wait out the deadline.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    Call call;
    // Still running means the deadline passed: the child is killed and reaped before the QProcess
    // goes, and the call keeps exit code -1 with empty output.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return call;
    }
    if (process.error() == QProcess::FailedToStart)
        return call;
    call.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    call.out = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    call.err = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return call;
}

SessionBus::Call SessionBus::callMethod(
    const QString& service, const QString& path, const QString& method, const QStringList& arguments)
{
    return gdbus(QStringList { QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"), service,
                     QStringLiteral("--object-path"), path, QStringLiteral("--method"), method }
        + arguments);
}

bool SessionBus::waitForName(const QString& service, int seconds)
{
    // The outer limit is five seconds longer (10 gives 15000 ms), so gdbus normally reports its
    // own timeout first.
    return run(QStringLiteral("gdbus"),
               { QStringLiteral("wait"), QStringLiteral("--session"), QStringLiteral("--timeout"),
                   QString::number(seconds), service },
               (seconds + 5) * 1000)
               .exitCode
        == 0;
}
