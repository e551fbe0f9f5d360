#pragma once

// Script commands sent from another process: `gdbus call` on the session
// bus of the test run (dbus-run-session), run while this process's event
// loop goes on, so that a bus service of this very process can answer.

#include <QString>
#include <QStringList>

namespace SessionBus {

// Whether the test runs on a session bus of its own (its ctest command
// starts it under dbus-run-session with TL_PRIVATE_SESSION_BUS=1); tests
// that take bus names skip otherwise, never touching the user's bus.
bool isPrivate();

struct Call {
    // -1 when gdbus did not end within the time or could not start.
    int exitCode = -1;
    QString out;
    QString err;
};

// `PROGRAM ARGUMENTS…` (gdbus, dbus-send), the event loop running until
// it ends.
Call run(const QString& program, const QStringList& arguments, int milliseconds = 30000);
inline Call gdbus(const QStringList& arguments)
{
    return run(QStringLiteral("gdbus"), arguments);
}

// `gdbus call --session --dest SERVICE --object-path PATH --method
// INTERFACE.METHOD ARGUMENTS…`.
Call callMethod(const QString& service, const QString& path, const QString& method, const QStringList& arguments);

// Waits until a program owns the name on the bus (`gdbus wait`); false
// when none did within the time.
bool waitForName(const QString& service, int seconds);

} // namespace SessionBus
