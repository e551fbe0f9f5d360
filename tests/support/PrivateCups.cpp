// The private CUPS scheduler of the print tests.

#include "PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Runs a separate CUPS scheduler in a temporary folder and catches its print jobs as files. The
// constructor looks for the programs, writes the configuration, starts cupsd and polls it until it
// answers; a failure on the way leaves a reason in mWhyNot. After that, writePassThroughPPD()
// supplies the printer description for addQueue(), and awaitCapturedJob() polls for the file that
// the queue's backend writes. The queue's device address and the reader both take their path from
// capturedJobPath(), which ties the two ends together.
const char* const kCupsServerBin = "/usr/lib/cups";
constexpr int kStartSeconds = 15;

// A short write counts as failure, like a failed open. Without permissions the file keeps the mode
// it was created with.
bool writeText(const QString& path, const QByteArray& text, QFileDevice::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    return !permissions || file.setPermissions(permissions);
}

// The backend: without arguments it lists no devices; with them it writes
// the job (its file, or its standard input) to the device path and the
// options beside it.
const QByteArray kCaptureBackend = R"(#!/bin/sh
[ $# -eq 0 ] && exit 0
out="${DEVICE_URI#capture:}"
if [ -n "$6" ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi
printf '%s\n' "$5" > "$out.options"
mv "$out.part" "$out"
exit 0
)";

// The account must match the one cupsd runs under: the constructor drops root to nobody, otherwise
// it is the current user. A user id without a passwd entry, as in some containers, is given as a
// number.
QString userName(bool asRoot)
{
    if (asRoot)
        return QStringLiteral("nobody");
    const passwd* pw = getpwuid(geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(geteuid());
}

// Follows the same rule as userName(), with the group that setpriv switches to.
QString groupName(bool asRoot)
{
    if (asRoot)
        return QStringLiteral("nogroup");
    const group* gr = getgrgid(getegid());
    return gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(getegid());
}

} // namespace

PrivateCups::PrivateCups()
{
    // The folders are named because a normal user's search path often lacks the sbin ones.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
        { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin") });
    if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty()) {
        mWhyNot = QStringLiteral("cupsd, lpadmin or lpstat is not installed (cups-daemon, cups-client)");
        return;
    }
    if (!mDir.isValid() || !writeConfiguration()) {
        mWhyNot = QStringLiteral("the scheduler's folder could not be written");
        return;
    }
    // With -f cupsd stays in the foreground, so mDaemon remains attached to the scheduler itself
    // and the destructor can signal it. The two files replace the system's configuration.
    const QStringList daemonArgs { QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
        QStringLiteral("-s"), path(QStringLiteral("cups-files.conf")) };
    // setpriv replaces itself with cupsd, so the process id stays the same and terminate() reaches
    // the scheduler.
    if (geteuid() == 0) {
        // As root the scheduler runs as nobody, like any other user's.
        mDaemon.start(QStringLiteral("setpriv"),
            QStringList { QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                QStringLiteral("--clear-groups"), cupsd }
                + daemonArgs);
    } else {
        mDaemon.start(cupsd, daemonArgs);
    }
    // This shows only that the program was launched; whether the scheduler takes requests is
    // settled by waitUntilRunning().
    if (!mDaemon.waitForStarted(5000)) {
        mWhyNot = QStringLiteral("cupsd did not start");
        return;
    }
    mRunning = waitUntilRunning();
    if (!mRunning)
        mWhyNot = QStringLiteral("cupsd did not answer: ") + QString::fromLocal8Bit(mDaemon.readAllStandardError());
}

// Ends the scheduler before the members are destroyed, so it is not left working in a folder that
// is going away. It gets five seconds to stop by itself before it is killed.
PrivateCups::~PrivateCups()
{
    if (mDaemon.state() == QProcess::NotRunning)
        return;
    mDaemon.terminate(); // SIGTERM to its PID
    if (!mDaemon.waitForFinished(5000)) {
        mDaemon.kill();
        mDaemon.waitForFinished(2000);
    }
}

// Must name the same file as the Listen line in writeConfiguration(), since the client commands
// reach the scheduler through it.
QString PrivateCups::socketPath() const
{
    return path(QStringLiteral("cups.sock"));
}

bool PrivateCups::writeConfiguration()
{
    const bool asRoot = geteuid() == 0;
    // The bin/backend folder has to exist before the links and the capture script are put into it.
    for (const char* folder : { "state", "cache", "spool", "tmp", "log", "ppd", "bin", "bin/backend" })
        if (!QDir().mkpath(path(QString::fromLatin1(folder))))
            return false;
    // The server programs are the system's, with the capture backend beside
    // the system's backends.
    for (const QFileInfo& entry : QDir(QString::fromLatin1(kCupsServerBin)).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // The backend folder is rebuilt file by file instead of being linked whole, because a link
        // would send the capture script into the system's own folder.
        if (entry.fileName() == QStringLiteral("backend")) {
            for (const QFileInfo& backend : QDir(entry.filePath()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
                QFile::link(backend.filePath(), path(QStringLiteral("bin/backend/") + backend.fileName()));
            continue;
        }
        QFile::link(entry.filePath(), path(QStringLiteral("bin/") + entry.fileName()));
    }
    // Mode 755: cupsd must be able to execute the script, also when it runs as another user.
    const QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::ExeOther;
    if (!writeText(path(QStringLiteral("bin/backend/capture")), kCaptureBackend, executable))
        return false;

    const QByteArray dir = QFile::encodeName(mDir.path());
    // Listening on a socket file alone avoids a clash with a system scheduler over a network port.
    // The open policy lets lpadmin create queues without a password.
    const QByteArray cupsdConf = "Listen " + dir + "/cups.sock\n"
                                 "Browsing Off\n"
                                 "WebInterface No\n"
                                 "DefaultAuthType None\n"
                                 "LogLevel warn\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                                 "</Policy>\n";
    // State, spool, logs and programs all point into the temporary folder, so the system's own
    // queues and jobs stay out of the tests.
    const QByteArray filesConf = "ServerRoot " + dir + "\n"
        "StateDir " + dir + "/state\n"
        "CacheDir " + dir + "/cache\n"
        "RequestRoot " + dir + "/spool\n"
        "TempDir " + dir + "/tmp\n"
        "ServerBin " + dir + "/bin\n"
        "AccessLog " + dir + "/log/access_log\n"
        "ErrorLog " + dir + "/log/error_log\n"
        "PageLog " + dir + "/log/page_log\n"
        "Printcap " + dir + "/printcap\n"
        "User " + userName(asRoot).toLocal8Bit() + "\n"
        "Group " + groupName(asRoot).toLocal8Bit() + "\n";
    if (!writeText(path(QStringLiteral("cupsd.conf")), cupsdConf) || !writeText(path(QStringLiteral("cups-files.conf")), filesConf))
        return false;
    // The temporary folder was created by root for root alone, so nobody could not even enter it.
    // In Qt's notation 0x7777 gives read, write and execute to owner, user, group and others.
    if (asRoot) {
        // The scheduler, running as nobody, writes its state into the folder.
        QFile(mDir.path()).setPermissions(QFileDevice::Permissions(0x7777));
        for (const char* folder : { "state", "cache", "spool", "tmp", "log", "ppd" })
            QFile(path(QString::fromLatin1(folder))).setPermissions(QFileDevice::Permissions(0x7777));
    }
    return true;
}

bool PrivateCups::waitUntilRunning()
{
    // An lpstat call may take up to three seconds, so the wait can run somewhat past the deadline.
    QDeadlineTimer deadline(kStartSeconds * 1000);
    while (!deadline.hasExpired() && mDaemon.state() == QProcess::Running) {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), { QStringLiteral("-h"), socketPath(), QStringLiteral("-r") });
        // The printed text decides, not the exit code, so an lpstat that merely ran does not pass
        // for a running scheduler.
        if (lpstat.waitForFinished(3000)
            && QString::fromLocal8Bit(lpstat.readAllStandardOutput()).contains(QStringLiteral("scheduler is running")))
            return true;
        QThread::msleep(200);
    }
    return false;
}

// Placed after -p, the -E option enables the queue and makes it accept jobs; before it, the same
// letter would ask for encryption. For "Office" the device becomes "capture:" plus the folder and
// "/Office.pdf", and the backend strips the prefix to get its output file. Returns true only if
// lpadmin ended normally with code 0 within ten seconds.
bool PrivateCups::addQueue(const QString& name, const QString& ppdPath)
{
    QProcess lpadmin;
    lpadmin.start(QStringLiteral("lpadmin"),
        { QStringLiteral("-h"), socketPath(), QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
            QStringLiteral("capture:") + capturedJobPath(name), QStringLiteral("-P"), ppdPath });
    return lpadmin.waitForFinished(10000) && lpadmin.exitStatus() == QProcess::NormalExit && lpadmin.exitCode() == 0;
}

// One file per queue: a later job on the same queue replaces the earlier one.
QString PrivateCups::capturedJobPath(const QString& name) const
{
    return path(name + QStringLiteral(".pdf"));
}

// The backend writes to a ".part" file and renames it at the end, so a file found here is
// complete. A job captured earlier on the same queue is returned at once. On timeout the result is
// empty, and with zero seconds the file is not looked for at all.
QByteArray PrivateCups::awaitCapturedJob(const QString& name, int seconds) const
{
    QDeadlineTimer deadline(seconds * 1000);
    while (!deadline.hasExpired()) {
        QFile file(capturedJobPath(name));
        if (file.exists() && file.size() > 0 && file.open(QIODevice::ReadOnly))
            return file.readAll();
        QThread::msleep(200);
    }
    return {};
}

// The backend writes the options before it renames the job, so they are in place once
// awaitCapturedJob() has returned data.
QString PrivateCups::capturedOptionsPath(const QString& name) const
{
    return capturedJobPath(name) + QStringLiteral(".options");
}

// Describes a Letter printer that takes PDF directly. The model goes into quoted entries, so it
// must not contain a double quote.
QString PrivateCups::writePassThroughPPD(const QString& fileName, int margin, const QByteArray& model) const
{
    const QByteArray m = QByteArray::number(margin);
    // The printable area is left, bottom, right and top in points: margin 18 gives "18 18 594
    // 774", margin 0 the full "0 0 612 792". The margin must stay below 306, half the width, or no
    // area is left.
    const QByteArray area = m + " " + m + " " + QByteArray::number(612 - margin) + " " + QByteArray::number(792 - margin);
    const QByteArray ppd = "*PPD-Adobe: \"4.3\"\n"
                           "*FormatVersion: \"4.3\"\n"
                           "*FileVersion: \"1.0\"\n"
                           "*LanguageVersion: English\n"
                           "*LanguageEncoding: ISOLatin1\n"
                           "*PCFileName: \"CAPTURE.PPD\"\n"
                           "*Manufacturer: \"Test\"\n"
                           "*Product: \"(Capture)\"\n"
                           "*ModelName: \"" + model + "\"\n"
                           "*ShortNickName: \"" + model + "\"\n"
                           "*NickName: \"" + model + "\"\n"
                           "*PSVersion: \"(3010.000) 0\"\n"
                           "*LanguageLevel: \"3\"\n"
                           "*ColorDevice: True\n"
                           "*DefaultColorSpace: RGB\n"
                           "*FileSystem: False\n"
                           "*Throughput: \"1\"\n"
                           "*LandscapeOrientation: Plus90\n"
                           "*TTRasterizer: Type42\n"
                           "*cupsFilter2: \"application/pdf application/pdf 0 -\"\n"
                           "*OpenUI *PageSize/Media Size: PickOne\n"
                           "*OrderDependency: 10 AnySetup *PageSize\n"
                           "*DefaultPageSize: Letter\n"
                           "*PageSize Letter/US Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
                           "*CloseUI: *PageSize\n"
                           "*OpenUI *PageRegion/Media Size: PickOne\n"
                           "*OrderDependency: 10 AnySetup *PageRegion\n"
                           "*DefaultPageRegion: Letter\n"
                           "*PageRegion Letter/US Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
                           "*CloseUI: *PageRegion\n"
                           "*DefaultImageableArea: Letter\n"
                           "*ImageableArea Letter/US Letter: \"" + area + "\"\n"
                           "*DefaultPaperDimension: Letter\n"
                           "*PaperDimension Letter/US Letter: \"612 792\"\n";
    const QString ppdPath = path(QStringLiteral("ppd/") + fileName);
    // An empty path tells the caller that the description could not be written.
    return writeText(ppdPath, ppd) ? ppdPath : QString();
}
