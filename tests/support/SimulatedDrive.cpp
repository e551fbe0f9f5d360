// Simulated optical drives behind the Linux transport's system calls.
#include "SimulatedDrive.h"

#include "print/CLlsp.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <scsi/sg.h>

namespace {
constexpr int firstHandle = 100;
constexpr int inquiryLength = 36;
} // namespace

SimulatedDrive::SimulatedDrive(QString driveName)
    : name(std::move(driveName))
    , inquiry(inquiryLength, '\0')
    , modePage(reinterpret_cast<const char*>(LLSPdefault), CLlsp::pageLength)
{
    inquiry[0] = 0x05;
    setIdentification("TESSA   ", "LF DRIVE 1      ");
}

// Each field is padded with NULs or cut to its fixed width, so replacing it keeps the inquiry data
// at 36 bytes: "ABC" becomes three letters and five NULs.
void SimulatedDrive::setIdentification(const QByteArray& vendor8, const QByteArray& product16)
{
    inquiry.replace(8, 8, vendor8.leftJustified(8, '\0', true));
    inquiry.replace(16, 16, product16.leftJustified(16, '\0', true));
}

std::vector<SimulatedDrive::Received> SimulatedDrive::received() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mReceived;
}

std::vector<QByteArray> SimulatedDrive::cdbs() const
{
    std::vector<QByteArray> out;
    for (const Received& command : received())
        out.push_back(command.cdb);
    return out;
}

void SimulatedDrive::forget()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mReceived.clear();
}

// Runs without the mutex, which guards the record of commands only; the pages and the profile are
// plain fields.
SimulatedDrive::Reply SimulatedDrive::builtIn(const Received& command)
{
    const auto opcode = uint8_t(command.cdb[0]);
    Reply reply;
    switch (opcode) {
    case 0x12:
        reply.data = inquiry;
        break;
    case 0x5A:
        // The low six bits of byte 2 are the page code; the upper two select the kind of values
        // and are ignored, so 0xAD also asks for page 0x2D. Other pages get an illegal request,
        // invalid field in the command.
        if ((command.cdb[2] & 0x3F) != 0x2D || !answersModePage)
            return Reply::check(5, 0x24, 0);
        reply.data = modePage;
        break;
    case 0x55:
        // What is selected here is what the next 0x5A returns, so a test can read back a written
        // page.
        modePage = command.data.left(CLlsp::pageLength);
        break;
    case 0x43:
        if (toc.isEmpty())
            return Reply::check(2, 0x3A, 0);
        reply.data = toc;
        break;
    case 0x46: {
        QByteArray header(8, '\0');
        // The current profile goes big-endian into bytes 6 and 7: 0x1B becomes 00 1B.
        header[6] = char(profile >> 8);
        header[7] = char(profile & 0xFF);
        reply.data = header;
        break;
    }
    // Any other command succeeds without data; if it was a read, the buffer stays untouched and
    // the residue is its whole length.
    default:
        break;
    }
    return reply;
}

// Answers 0 or a negative errno, which the ioctl entry of the table turns into -1 and a last
// error. A SCSI failure still answers 0, since it travels in the header's status and sense.
// Headers refused by the checks are not recorded.
int SimulatedDrive::handleIoctl(void* argument)
{
    auto* header = static_cast<sg_io_hdr_t*>(argument);
    // The sg driver's own checks of the header.
    if (!header || header->interface_id != 'S')
        return -ENOSYS;
    if (header->cmd_len < 6 || header->cmd_len > 16 || !header->cmdp)
        return -EINVAL;
    const int direction = header->dxfer_direction;
    if (direction != SG_DXFER_NONE && direction != SG_DXFER_TO_DEV && direction != SG_DXFER_FROM_DEV)
        return -EINVAL;
    // No direction goes with a zero length and the reverse; a transfer with a length also needs a
    // buffer.
    if ((direction == SG_DXFER_NONE) != (header->dxfer_len == 0) || (header->dxfer_len && !header->dxferp))
        return -EINVAL;
    if (header->mx_sb_len && !header->sbp)
        return -EFAULT;
    if (header->iovec_count != 0)
        return -EINVAL;

    Received command;
    command.cdb = QByteArray(reinterpret_cast<const char*>(header->cmdp), header->cmd_len);
    command.direction = direction;
    command.length = header->dxfer_len;
    command.timeout = header->timeout;
    command.senseRoom = header->mx_sb_len;
    // Copied now, because the buffer belongs to the caller, who may reuse it after the call.
    if (direction == SG_DXFER_TO_DEV)
        command.data = QByteArray(static_cast<const char*>(header->dxferp), int(header->dxfer_len));
    {
        // The lock ends before `answer` runs: the mutex is not recursive, so a callback that calls
        // received() or cdbs() would otherwise deadlock.
        std::lock_guard<std::mutex> lock(mMutex);
        mReceived.push_back(command);
    }
    std::optional<Reply> chosen = answer ? answer(command) : std::nullopt;
    const Reply reply = chosen ? *chosen : builtIn(command);

    header->host_status = 0;
    header->driver_status = 0;
    header->status = uint8_t(reply.status);
    // The masked status is the status shifted right by one: check condition, 2, becomes 1.
    header->masked_status = uint8_t(reply.status >> 1);
    header->resid = reply.residue;
    header->sb_len_wr = 0;
    // The sense code qualifier sits at byte 13, so a buffer under 14 bytes gets no sense at all,
    // only the status.
    if (reply.status == 2 && header->mx_sb_len >= 14) {
        auto* sense = static_cast<uint8_t*>(header->sbp);
        std::memset(sense, 0, header->mx_sb_len);
        sense[0] = 0x70;
        sense[2] = uint8_t(reply.senseKey & 0x0F);
        sense[7] = 10;
        sense[12] = uint8_t(reply.asc);
        sense[13] = uint8_t(reply.ascq);
        header->sb_len_wr = 18;
        header->driver_status = 0x08; // DRIVER_SENSE
    }
    if (direction == SG_DXFER_FROM_DEV && reply.status == 0) {
        // Copies no more than the buffer holds. Unless the reply set its own residue, the rest is
        // reported: 36 bytes into a buffer of 96 leave 60.
        const uint32_t n = std::min<uint32_t>(header->dxfer_len, uint32_t(reply.data.size()));
        std::memcpy(header->dxferp, reply.data.constData(), n);
        if (!reply.residue)
            header->resid = int(header->dxfer_len - n);
    }
    return 0;
}

// The table's lambdas keep `this`, so the object must stay in place. The transport is the last
// member: it is built after the lists the lambdas use and destroyed before them.
SimulatedDrives::SimulatedDrives()
    : mTransport(std::make_unique<SgIoTransport>(systemCalls()))
{
    DriveTransport::setShared(mTransport.get());
}

SimulatedDrives::~SimulatedDrives()
{
    // The shared pointer is withdrawn first, as the transport it points to is destroyed right
    // after this body.
    DriveTransport::setShared(nullptr);
}

SimulatedDrive& SimulatedDrives::add(const QString& name)
{
    // Each drive is allocated on its own, so references handed out earlier stay valid when the
    // vector grows.
    drives.push_back(std::make_unique<SimulatedDrive>(name));
    return *drives.back();
}

void SimulatedDrives::addRegularFile(const QString& name)
{
    add(name).notGeneric = true;
}

SimulatedDrive* SimulatedDrives::byPath(const QString& path) const
{
    for (const auto& drive : drives)
        if (QStringLiteral("/dev/") + drive->name == path)
            return drive.get();
    return nullptr;
}

SgIoTransport::SystemCalls SimulatedDrives::systemCalls()
{
    SgIoTransport::SystemCalls calls;
    // The extra names are listed but have no drive of their own, so opening one fails with ENOENT
    // unless a drive was added under the same name.
    calls.listBlockDevices = [this] {
        QStringList names = extraEntries;
        for (const auto& drive : drives)
            names << drive->name;
        return names;
    };
    calls.open = [this](const char* path, int flags) {
        SimulatedDrive* drive = byPath(QString::fromLocal8Bit(path));
        if (!drive) {
            mLastError = ENOENT;
            return -1;
        }
        // Insists on read-write and non-blocking opening; anything else is refused as EINVAL.
        if ((flags & O_ACCMODE) != O_RDWR || !(flags & O_NONBLOCK)) {
            mLastError = EINVAL;
            return -1;
        }
        if ((flags & O_EXCL) && drive->heldElsewhere) {
            mLastError = EBUSY;
            return -1;
        }
        drive->openCount++;
        if (flags & O_EXCL)
            drive->exclusiveOpens++;
        // Each open takes a new slot, even of the same drive: the first handle is 100, the next
        // 101. Closing empties the slot without reusing it, so a second close or a late ioctl on
        // the old handle fails.
        mOpen.push_back(drive);
        return firstHandle + int(mOpen.size()) - 1;
    };
    calls.close = [this](int fd) {
        const size_t index = size_t(fd - firstHandle);
        if (fd < firstHandle || index >= mOpen.size() || !mOpen[index])
            return -1;
        mOpen[index]->openCount--;
        mOpen[index] = nullptr;
        return 0;
    };
    calls.lastError = [this] { return mLastError; };
    calls.ioctl = [this](int fd, unsigned long request, void* argument) {
        const size_t index = size_t(fd - firstHandle);
        SimulatedDrive* drive = fd >= firstHandle && index < mOpen.size() ? mOpen[index] : nullptr;
        if (!drive || request != SG_IO)
            return -1;
        if (drive->notGeneric) {
            mLastError = ENOTTY;
            return -1;
        }
        const int error = drive->handleIoctl(argument);
        if (error) {
            mLastError = -error;
            return -1;
        }
        return 0;
    };
    calls.readMountInfo = [this] { return mountInfo; };
    // Nothing is executed: the command line is only recorded and reported as successful.
    calls.run = [this](const QString& program, const QStringList& arguments) {
        runs << (QStringList { program } + arguments).join(QLatin1Char(' '));
        return 0;
    };
    return calls;
}
