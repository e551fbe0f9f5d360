#pragma once

// The one way the program talks to an optical drive for Labelflash label
// writing: it finds the drives that answer the label-writing mode page,
// holds them under exclusive access, keeps one selected and sends it raw
// SCSI/MMC commands (identification, readiness, the mode page, the table
// of contents with the free outer area of a recorded DVD, the current
// profile, raw label sectors, cache flush, stop, eject and medium lock).
// It also unmounts the DVD volumes of Labelflash drives and writes the text
// of a sense triple to the standard error stream.
//
// Commands go through the shared `DriveTransport`. The driver has no lock:
// the main thread uses it, except while a Labelflash print runs, when the
// print's transfer thread does.

#include "platform/DriveTransport.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <vector>

class CCDLabelFlashIODriver {
public:
    // The result of a write: sense key, ASC and ASCQ of its last execution.
    struct RETCD {
        uint8_t senseKey = 0;
        uint8_t asc = 0;
        uint8_t ascq = 0;
    };

    static constexpr uint32_t bufferSize = 0x50000;
    static constexpr int rawSectorBytes = 2448;
    static constexpr int dataTimeoutMs = 10000;
    static constexpr int plainTimeoutMs = 5000;

    static CCDLabelFlashIODriver& shared();

    CCDLabelFlashIODriver();
    virtual ~CCDLabelFlashIODriver();

    // ---- Device management ----
    // The device list, one {"User Name", "System Name"} per Labelflash
    // drive; an existing non-empty list is answered without a new search.
    // Empty when there is none (the Part's nil).
    QList<QVariantMap> InitializeScsi();
    // Releases every drive; afterwards nothing is selected and the next
    // search searches again.
    void Clear();
    // With no drives 0; an index at or past the end answers the list's
    // length and changes nothing; else selects it and answers it.
    int SelectDrive(unsigned index);
    int selectedIndex() const { return mSelectedIndex; }
    const QList<QVariantMap>& deviceList() const { return mDeviceList; }
    // Unmounts the mounted volumes of the drives that answer the label-
    // writing page with a DVD in them; false when an unmount failed.
    bool UnmountDisk();

    // ---- Commands to the selected drive (failing at once without one) ----
    // "vendor product", the vendor up to its first space; null on failure.
    QString GetInquiry();
    bool TestUnitReady();
    bool ModeSense(int page, int length);
    bool ModeSelect(int length);
    // The 200 bytes of page 0x2D into out: 1 on success, else 0.
    int GetLLSModePage(uint8_t* out);
    bool SetLLSModePage(const uint8_t* in);
    unsigned ReadTocLength(int format, int track, int length, int profile);
    // Format 0: the smallest safe inner radius of a label outside the
    // recorded area (mm); format 2: 1.0 for a disc whose byte 8 is 0x70;
    // -1.0 on failure, for other formats and for a reply too short for the
    // lead-out it points to.
    double ReadToc(int format, int track, int length, int profile);
    // The current profile; -1 on failure.
    int GetConfiguration();
    int GetNumberOfLastTrack();
    int GetTrackInformation(int track);
    void SynchronizeCache();
    void MediumRemoval();
    void Stop();
    void OpenTray();
    bool CloseTray() { return false; }
    // WRITE(12) of byteCount bytes of the send buffer; re-executed while
    // the drive answers 04/08 (30 ms apart, for at most a minute). False
    // with the last sense triple in result.
    bool WriteData(uint32_t lba, uint32_t byteCount, uint32_t blockCount, RETCD& result);

    // The buffer MODE SELECT and WRITE(12) send from, and the one MODE
    // SENSE answers into.
    uint8_t* sendBuffer() { return mSendBuffer.data(); }
    const uint8_t* receiveBuffer() const { return mReceiveBuffer.data(); }

    // The sense line: "Key: $kk, ASC: $aa, ASCQ: $qq  " when verbose, the
    // command's name, the sense key's name, ", " and the pair's
    // description.
    static QString senseString(int commandCode, int senseKey, int asc, int ascq, bool verbose);
    // Writes the sense line of fixed-format sense data to standard error.
    static void PrintSenseString(int commandCode, const uint8_t* sense, bool verbose);

    // The radius formula of ReadToc, format 0, for a lead-out address.
    static double freeAreaRadius(uint32_t leadOut, int profile);

private:
    DriveTransport::Result run(const uint8_t* cdb, int length, DriveTransport::Direction direction, uint8_t* data,
        uint32_t count, DriveTransport* transport, int handle);
    DriveTransport::Result run(const uint8_t* cdb, int length, DriveTransport::Direction direction = DriveTransport::Direction::None,
        uint8_t* data = nullptr, uint32_t count = 0);
    // The drive answers page 0x2D and holds a DVD.
    bool answersLabelWritingPage(DriveTransport& transport, int handle);
    void releaseDrives();

    DriveTransport* mTransport = nullptr;
    std::vector<int> mHandles;
    QList<QVariantMap> mDeviceList;
    int mSelected = -1; // handle commands go to
    int mSelectedIndex = -1;
    std::vector<uint8_t> mSendBuffer;
    std::vector<uint8_t> mReceiveBuffer;
    uint8_t mDefaultPage[200];
};
