// The Linux drive transport over ioctl(SG_IO).
#include "platform/SgIoTransport.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const char* const blockClassFolder = "/sys/class/block";
const char* const mountInfoPath = "/proc/self/mountinfo";
const char* const unmountProgram = "udisksctl";

int directionOf(DriveTransport::Direction direction)
{
    switch (direction) {
    case DriveTransport::Direction::ToDevice:
        return SG_DXFER_TO_DEV;
    case DriveTransport::Direction::FromDevice:
        return SG_DXFER_FROM_DEV;
    case DriveTransport::Direction::None:
        break;
    }
    return SG_DXFER_NONE;
}

} // namespace

SgIoTransport::SystemCalls SgIoTransport::systemCalls()
{
    SystemCalls calls;
    calls.listBlockDevices = [] { return QDir(QString::fromLatin1(blockClassFolder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System); };
    calls.open = [](const char* path, int flags) { return ::open(path, flags); };
    calls.close = [](int fd) { return ::close(fd); };
    calls.lastError = [] { return errno; };
    calls.ioctl = [](int fd, unsigned long request, void* argument) { return ::ioctl(fd, request, argument); };
    calls.readMountInfo = [] {
        QFile file(QString::fromLatin1(mountInfoPath));
        // An unreadable file gives empty text, which parseMountInfo turns into an empty list.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    calls.run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        // Waits at most 30 seconds. A program that cannot start, takes longer or crashes gives -1,
        // which unmount cannot mistake for exit code 0.
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        return process.exitCode();
    };
    return calls;
}

SgIoTransport::SgIoTransport()
    : SgIoTransport(systemCalls())
{
}

SgIoTransport::SgIoTransport(SystemCalls calls)
    : mCalls(std::move(calls))
{
}

QStringList SgIoTransport::drives()
{
    static const QRegularExpression optical(QStringLiteral("^sr[0-9]+$"));
    QStringList names = mCalls.listBlockDevices().filter(optical);
    // Compares the numbers, since text order would put sr10 before sr2.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.mid(2).toInt() < b.mid(2).toInt();
    });
    QStringList devices;
    for (const QString& name : names)
        devices << QStringLiteral("/dev/") + name;
    return devices;
}

int SgIoTransport::open(const QString& device, bool exclusive)
{
    // O_NONBLOCK lets the drive open with no disc in it. O_EXCL without O_CREAT asks Linux for
    // sole use of the block device, so the open fails while it is mounted.
    const int flags = O_RDWR | O_NONBLOCK | (exclusive ? O_EXCL : 0);
    const int fd = mCalls.open(QFile::encodeName(device).constData(), flags);
    if (fd < 0)
        qInfo().noquote() << "Drive" << device << "skipped:" << strerror(mCalls.lastError());
    return fd;
}

void SgIoTransport::close(int handle)
{
    if (handle >= 0)
        mCalls.close(handle);
}

DriveTransport::Result SgIoTransport::execute(int handle, const Command& command)
{
    Result result;
    // Only 6, 10 and 12 byte commands pass, which also keeps the copy below inside the 16-byte
    // array.
    if (handle < 0 || !command.cdb || (command.cdbLength != 6 && command.cdbLength != 10 && command.cdbLength != 12))
        return result;
    uint8_t cdb[16] = {};
    std::memcpy(cdb, command.cdb, size_t(command.cdbLength));
    sg_io_hdr_t header;
    std::memset(&header, 0, sizeof header);
    header.interface_id = 'S';
    // Direction and length are made to agree: a length of 0 turns the direction to none here, and
    // a direction of None turns the length to 0 and the data pointer to null below.
    header.dxfer_direction = command.length ? directionOf(command.direction) : SG_DXFER_NONE;
    header.cmd_len = static_cast<unsigned char>(command.cdbLength);
    header.cmdp = cdb;
    header.mx_sb_len = senseLength;
    // The kernel writes the sense bytes straight into the result, so a command the drive rejects
    // still carries them back.
    header.sbp = result.sense.data();
    header.dxfer_len = header.dxfer_direction == SG_DXFER_NONE ? 0 : command.length;
    header.dxferp = header.dxfer_len ? command.data : nullptr;
    header.timeout = command.timeoutMs;
    if (mCalls.ioctl(handle, SG_IO, &header) != 0)
        return result;
    result.status = header.status;
    // The part of the buffer that was not transferred: 2048 bytes asked and 512 delivered leaves
    // 1536.
    result.residue = header.resid;
    // An ioctl that returns 0 only means the request was processed; the host adapter, the driver
    // and the drive must each report no error too.
    result.success = header.host_status == 0 && header.driver_status == 0 && header.status == statusGood;
    return result;
}

QList<DriveTransport::MountedVolume> SgIoTransport::parseMountInfo(const QByteArray& text)
{
    QList<MountedVolume> volumes;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The number of optional fields before the lone “-” varies, so the device is counted from
        // there. In “36 35 11:0 / /media/disc ro shared:1 - iso9660 /dev/sr0 ro” the separator is
        // field 7, the device field 9 and the mount point field 4.
        const qsizetype separator = fields.indexOf(QByteArray("-"));
        // Also skips the empty piece after the last newline.
        if (fields.size() < 5 || separator < 0 || separator + 2 >= fields.size())
            continue;
        volumes.append({ QString::fromUtf8(fields[separator + 2]), QString::fromUtf8(fields[4]) });
    }
    return volumes;
}

QList<DriveTransport::MountedVolume> SgIoTransport::mountedVolumes()
{
    return parseMountInfo(mCalls.readMountInfo());
}

bool SgIoTransport::unmount(const QString& device)
{
    // With the real calls this blocks until the program ends, for 30 seconds at most.
    return mCalls.run(QString::fromLatin1(unmountProgram), { QStringLiteral("unmount"), QStringLiteral("-b"), device }) == 0;
}
