#pragma once

// A private CUPS scheduler for a test: cupsd started as the test's child
// in a folder of its own (listening only on a socket there, no browsing,
// no web interface, no authentication), with queues whose jobs a
// "capture" backend writes into that folder beside the options they came
// with. The scheduler ends with the object.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class PrivateCups {
public:
    // Starts the scheduler and waits until it runs; `running()` tells
    // whether it did, `whyNot()` why not.
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool running() const { return mRunning; }
    QString whyNot() const { return mWhyNot; }
    // The scheduler's socket: the value of CUPS_SERVER for its clients.
    QString socketPath() const;
    // Adds and enables a queue of the PPD whose jobs are captured.
    bool addQueue(const QString& name, const QString& ppdPath);
    // Where the queue's job and its options are written.
    QString capturedJobPath(const QString& name) const;
    QString capturedOptionsPath(const QString& name) const;
    // The queue's captured job once the backend has written it (it moves
    // the whole file into place), waiting up to the seconds; empty when
    // none came.
    QByteArray awaitCapturedJob(const QString& name, int seconds) const;
    // Writes a letter-size PPD whose imageable area keeps the margin (in
    // points) on every side and whose jobs pass as PDF; answers its path.
    // The model is the queue's make and model.
    QString writePassThroughPPD(
        const QString& fileName, int margin, const QByteArray& model = QByteArrayLiteral("Capture Printer")) const;

private:
    bool writeConfiguration();
    bool waitUntilRunning();
    QString path(const QString& name) const { return mDir.filePath(name); }

    QTemporaryDir mDir;
    QProcess mDaemon;
    bool mRunning = false;
    QString mWhyNot;
};
