#pragma once

// Optical drives that exist only in memory, behind the real Linux
// transport: the system-call table they hand out lists them as "sr"
// devices, opens them (refusing an exclusive open of a drive held
// elsewhere), and takes each ioctl(SG_IO) header, checks it as the sg driver
// does, records it and answers data, status, sense and residue. A Labelflash
// drive answers INQUIRY, the label-writing mode page, MODE SELECT, READ TOC,
// GET CONFIGURATION and the write and closing commands; a test changes any
// answer through `answer`.

#include "platform/SgIoTransport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class SimulatedDrive {
public:
    // One command as the header brought it.
    struct Received {
        QByteArray cdb;
        int direction = 0; // SG_DXFER_*
        uint32_t length = 0;
        uint32_t timeout = 0;
        int senseRoom = 0;
        QByteArray data; // what was sent to the drive
    };
    // A drive's answer: status, sense triple, the bytes it returns and how
    // many of the buffer it did not move.
    struct Reply {
        int status = 0;
        int senseKey = 0, asc = 0, ascq = 0;
        QByteArray data;
        int residue = 0;
        static Reply good() { return {}; }
        static Reply check(int key, int asc, int ascq) { return { 2, key, asc, ascq, {}, 0 }; }
    };

    explicit SimulatedDrive(QString name);

    QString name;
    QByteArray inquiry; // 36 bytes
    QByteArray modePage; // 200 bytes: the program's default page unless set
    bool answersModePage = true;
    bool heldElsewhere = false; // exclusive open refused with EBUSY
    bool notGeneric = false; // ioctl fails with ENOTTY (a regular file)
    int profile = 0x1B;
    QByteArray toc;
    // Asked first for every command; an answer replaces the built-in one.
    std::function<std::optional<Reply>(const Received&)> answer;

    // The vendor and product fields of the inquiry data.
    void setIdentification(const QByteArray& vendor8, const QByteArray& product16);

    // What the drive received, in order (thread-safe copies).
    std::vector<Received> received() const;
    std::vector<QByteArray> cdbs() const;
    void forget();
    int openCount = 0;
    int exclusiveOpens = 0;

    int handleIoctl(void* header);

private:
    Reply builtIn(const Received& command);
    mutable std::mutex mMutex;
    std::vector<Received> mReceived;
};

class SimulatedDrives {
public:
    SimulatedDrives();
    ~SimulatedDrives();
    SimulatedDrive& add(const QString& name);
    // A regular file among the block devices: opens, but SG_IO fails.
    void addRegularFile(const QString& name);

    // The system calls over the drives; the transport over them, installed
    // as the shared one while this object lives.
    SgIoTransport::SystemCalls systemCalls();
    SgIoTransport& transport() { return *mTransport; }

    std::vector<std::unique_ptr<SimulatedDrive>> drives;
    QByteArray mountInfo;
    // Each program run: program and arguments joined by spaces.
    QStringList runs;
    QStringList extraEntries; // other names under /sys/class/block

private:
    SimulatedDrive* byPath(const QString& path) const;
    std::vector<SimulatedDrive*> mOpen; // by handle - firstHandle
    int mLastError = 0;
    std::unique_ptr<SgIoTransport> mTransport;
};
