#pragma once

// The Linux drive transport: the drives are the "sr" block devices listed
// under /sys/class/block, opened read-write and non-blocking (exclusively
// with O_EXCL, which the kernel refuses while the drive is mounted or
// held), and every command goes through ioctl(SG_IO). Mounted volumes come
// from /proc/self/mountinfo; unmounting runs "udisksctl unmount -b" with an
// argument list. Every system call goes through one table, so tests can
// put a simulated drive behind the real command building and checking.

#include "platform/DriveTransport.h"

#include <functional>

class SgIoTransport : public DriveTransport {
public:
    // The system calls the transport makes.
    struct SystemCalls {
        // The names of the entries of /sys/class/block.
        std::function<QStringList()> listBlockDevices;
        std::function<int(const char* path, int flags)> open;
        std::function<int(int fd)> close;
        // errno of the last failed call.
        std::function<int()> lastError;
        std::function<int(int fd, unsigned long request, void* argument)> ioctl;
        // The text of /proc/self/mountinfo.
        std::function<QByteArray()> readMountInfo;
        // Runs the program with its arguments (no shell); its exit code, -1
        // when it could not run.
        std::function<int(const QString& program, const QStringList& arguments)> run;
    };

    // The real system calls.
    static SystemCalls systemCalls();

    SgIoTransport();
    explicit SgIoTransport(SystemCalls calls);

    QStringList drives() override;
    int open(const QString& device, bool exclusive) override;
    void close(int handle) override;
    Result execute(int handle, const Command& command) override;
    QList<MountedVolume> mountedVolumes() override;
    bool unmount(const QString& device) override;

    // The volumes of a mountinfo text (fields 5 and the source after " - ").
    static QList<MountedVolume> parseMountInfo(const QByteArray& text);

private:
    SystemCalls mCalls;
};
