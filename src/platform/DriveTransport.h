#pragma once

// The way to the optical drives of the machine: which drives exist, opening
// one (exclusively or not), sending it one SCSI command block with one data
// buffer, and the mounted volumes with their unmounting. The Labelflash
// driver talks to drives only through this face; on Linux `SgIoTransport`
// provides it, tests install one over a simulated drive.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class DriveTransport {
public:
    enum class Direction { None, ToDevice, FromDevice };

    // One command: a CDB of 6, 10 or 12 bytes, one buffer of `length` bytes
    // (null and 0 for commands without data) moved in `direction`, and the
    // time-out in milliseconds.
    struct Command {
        const uint8_t* cdb = nullptr;
        int cdbLength = 0;
        Direction direction = Direction::None;
        uint8_t* data = nullptr;
        uint32_t length = 0;
        uint32_t timeoutMs = 0;
    };

    // The SCSI status a command ends with when it went well, and when the
    // drive has sense data for it.
    static constexpr int statusGood = 0;
    static constexpr int statusCheckCondition = 2;
    static constexpr int senseLength = 18;

    // What came back: success (the command reached the drive and the
    // drive answered GOOD), the SCSI status (-1 when the command never
    // reached the drive), the fixed-format sense data (zero without) and
    // the bytes of the buffer not transferred.
    struct Result {
        bool success = false;
        int status = -1;
        std::array<uint8_t, senseLength> sense {};
        int residue = 0;
        int senseKey() const { return sense[2] & 0x0F; }
        int asc() const { return sense[12]; }
        int ascq() const { return sense[13]; }
    };

    // A mounted file system and the block device it lives on.
    struct MountedVolume {
        QString device;
        QString mountPoint;
    };

    virtual ~DriveTransport();

    // The device paths of the optical drives ("/dev/sr0" …), in order.
    virtual QStringList drives() = 0;
    // Opens the drive; an exclusive open is refused while the drive is
    // mounted or held by anyone else. A handle of 0 or more, -1 when
    // refused.
    virtual int open(const QString& device, bool exclusive) = 0;
    virtual void close(int handle) = 0;
    // Sends one command to an open drive.
    virtual Result execute(int handle, const Command& command) = 0;
    // The volumes mounted now, in the order the system lists them.
    virtual QList<MountedVolume> mountedVolumes() = 0;
    // Unmounts the file system on the device; false when it failed.
    virtual bool unmount(const QString& device) = 0;

    // The transport the program uses (the Linux one unless a test set
    // another); null puts the Linux one back. The caller keeps a transport
    // it sets alive while it is installed.
    static DriveTransport& shared();
    static void setShared(DriveTransport* transport);
};
