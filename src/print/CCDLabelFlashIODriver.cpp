// The Labelflash drive driver: search, selection and the raw commands.
#include "print/CCDLabelFlashIODriver.h"

#include "print/CLlsp.h"
#include "print/LabelflashClock.h"
#include "print/LabelflashSenseTexts.h"

#include <QDebug>
#include <QSet>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using Direction = DriveTransport::Direction;

constexpr int inquiryLength = 36;
constexpr int tocReplyLimit = 0xFFFF;
constexpr int configurationLength = 8;
constexpr int discInformationLength = 34;
constexpr int trackInformationLength = 60;
constexpr int discComplete = 2;
constexpr int profileDvdPlusR = 27;
constexpr int firstDvdProfile = 0x10;
constexpr int lastDvdProfile = 0x2F;
constexpr int fullTocFormat = 2;
constexpr uint8_t fullTocLabelSide = 0x70;
// DVD geometry: first data sector at radius 24 mm, 0.74 µm track pitch,
// 5.1584 mm of track per sector; DVD+R's lead-out lies 5120 sectors on.
constexpr double dvdTrackPitchMetres = 7.4e-7;
constexpr double sectorLengthMetres = 0.0051584;
// The square of the 24 mm start radius in metres: 0.024 * 0.024 = 0.000576. Pi is left out here
// because freeAreaRadius divides the track area by it.
constexpr double dataStartAreaSquareMetres = 0.000576;
constexpr uint32_t dvdPlusRLeadOutOffset = 5120;
constexpr uint8_t notReady = 2;
constexpr uint8_t longWriteAsc = 0x04;
constexpr uint8_t longWriteAscq = 0x08;

const QString userNameKey = QStringLiteral("User Name");
const QString systemNameKey = QStringLiteral("System Name");

// Reads the first count bytes with the highest one first: 0x01, 0x2C gives 300. The value holds 4
// bytes at most.
uint32_t bigEndian(const uint8_t* bytes, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// Copies a fixed-width text field up to its first NUL, or the whole field when it has none, so the
// reply needs no terminator.
QByteArray untilNul(const uint8_t* bytes, int count)
{
    const auto* end = static_cast<const uint8_t*>(std::memchr(bytes, 0, size_t(count)));
    return QByteArray(reinterpret_cast<const char*>(bytes), end ? int(end - bytes) : count);
}

} // namespace

CCDLabelFlashIODriver& CCDLabelFlashIODriver::shared()
{
    static CCDLabelFlashIODriver driver;
    return driver;
}

CCDLabelFlashIODriver::CCDLabelFlashIODriver()
    : mSendBuffer(bufferSize)
    , mReceiveBuffer(bufferSize)
{
    std::memcpy(mDefaultPage, LLSPdefault, sizeof mDefaultPage);
}

CCDLabelFlashIODriver::~CCDLabelFlashIODriver()
{
    Clear();
}

// ---- Device management ----

void CCDLabelFlashIODriver::releaseDrives()
{
    // Closes through the transport that opened the handles, so mTransport must still be set.
    for (int handle : mHandles)
        mTransport->close(handle);
    mHandles.clear();
    mSelected = -1;
}

// Opens each drive exclusively and keeps those that answer both the inquiry and the label writing
// page. A list that is not empty is returned as it is, without a new search, until Clear empties
// it; an empty one is searched for again on the next call.
QList<QVariantMap> CCDLabelFlashIODriver::InitializeScsi()
{
    if (!mDeviceList.isEmpty())
        return mDeviceList;
    if (mTransport)
        releaseDrives();
    mTransport = &DriveTransport::shared();
    for (const QString& device : mTransport->drives()) {
        const int handle = mTransport->open(device, true);
        if (handle < 0)
            continue;
        // GetInquiry and ModeSense send to mSelected, so the drive is selected while it is probed.
        // This is not the caller's choice of drive: SelectDrive makes that afterwards.
        mSelected = handle;
        const QString name = GetInquiry();
        if (name.isNull() || !ModeSense(CLlsp::labelWritingPage, CLlsp::pageLength)) {
            mTransport->close(handle);
            mSelected = -1;
            continue;
        }
        // The list and mHandles grow together, so one index serves both; SelectDrive depends on
        // that.
        mDeviceList.append(QVariantMap { { userNameKey, name }, { systemNameKey, QString() } });
        mHandles.push_back(handle);
    }
    return mDeviceList;
}

void CCDLabelFlashIODriver::Clear()
{
    mSelectedIndex = -1;
    if (mTransport)
        releaseDrives();
    // Dropped only after releaseDrives has used it to close the handles.
    mTransport = nullptr;
    mDeviceList.clear();
}

// Answers the index when the drive was selected. An index past the end answers the number of
// drives and leaves the selection alone: with 2 drives, index 5 gives 2. An empty list answers 0.
int CCDLabelFlashIODriver::SelectDrive(unsigned index)
{
    if (mDeviceList.isEmpty())
        return 0;
    if (index >= unsigned(mDeviceList.size()))
        return int(mDeviceList.size());
    mSelected = mHandles[index];
    mSelectedIndex = int(index);
    return int(index);
}

// Tells whether the drive answers the label writing page and holds a disc with a DVD profile. It
// takes its own transport and handle, so it neither needs nor changes the selected drive.
bool CCDLabelFlashIODriver::answersLabelWritingPage(DriveTransport& transport, int handle)
{
    const uint8_t sense[10] = { 0x5A, 0, CLlsp::labelWritingPage, 0, 0, 0, 0, 0, CLlsp::pageLength, 0 };
    // The page's content is not looked at; only the success of the command counts.
    std::vector<uint8_t> page(CLlsp::pageLength);
    if (!run(sense, sizeof sense, Direction::FromDevice, page.data(), uint32_t(page.size()), &transport, handle).success)
        return false;
    const uint8_t configuration[10] = { 0x46, 0, 0, 0, 0, 0, 0, 0, configurationLength, 0 };
    uint8_t reply[configurationLength] = {};
    if (!run(configuration, sizeof configuration, Direction::FromDevice, reply, sizeof reply, &transport, handle).success)
        return false;
    // Bytes 6 and 7 of the configuration header hold the current profile.
    const uint32_t profile = bigEndian(reply + 6, 2);
    return profile >= firstDvdProfile && profile <= lastDvdProfile;
}

// Unmounts the volumes on drives that pass answersLabelWritingPage. A failure is logged and the
// remaining volumes are still tried, but the answer is then false. With nothing to unmount it is
// true.
bool CCDLabelFlashIODriver::UnmountDisk()
{
    // May run before InitializeScsi, when mTransport is still null.
    DriveTransport& transport = mTransport ? *mTransport : DriveTransport::shared();
    const QStringList drives = transport.drives();
    QSet<QString> checked, labelflashDvds;
    bool allUnmounted = true;
    for (const DriveTransport::MountedVolume& volume : transport.mountedVolumes()) {
        if (!drives.contains(volume.device))
            continue;
        // A device can appear at several mount points. It is probed only once, but unmount is
        // called for each of its volumes.
        if (!checked.contains(volume.device)) {
            checked.insert(volume.device);
            // Not exclusive, because the kernel refuses an exclusive open while the drive is
            // mounted.
            const int handle = transport.open(volume.device, false);
            if (handle >= 0 && answersLabelWritingPage(transport, handle))
                labelflashDvds.insert(volume.device);
            transport.close(handle);
        }
        if (!labelflashDvds.contains(volume.device))
            continue;
        if (!transport.unmount(volume.device)) {
            qWarning().noquote() << "Could not unmount" << volume.mountPoint << "on" << volume.device;
            allUnmounted = false;
        }
    }
    return allUnmounted;
}

// ---- Command execution ----

DriveTransport::Result CCDLabelFlashIODriver::run(
    const uint8_t* cdb, int length, Direction direction, uint8_t* data, uint32_t count, DriveTransport* transport, int handle)
{
    // With no drive selected, a default result comes back and no command is sent.
    if (handle < 0 || !transport)
        return {};
    DriveTransport::Command command;
    command.cdb = cdb;
    command.cdbLength = length;
    command.direction = direction;
    command.data = data;
    command.length = count;
    command.timeoutMs = direction == Direction::None ? plainTimeoutMs : dataTimeoutMs;
    return transport->execute(handle, command);
}

DriveTransport::Result CCDLabelFlashIODriver::run(
    const uint8_t* cdb, int length, Direction direction, uint8_t* data, uint32_t count)
{
    return run(cdb, length, direction, data, count, mTransport, mSelected);
}

// Builds the drive's name from the inquiry reply: the vendor at byte 8, cut at its first space,
// then one space and the 16-byte product at byte 16. A failed command gives a null string, which
// InitializeScsi tests for.
QString CCDLabelFlashIODriver::GetInquiry()
{
    const uint8_t cdb[6] = { 0x12, 0, 0, 0, inquiryLength, 0 };
    uint8_t reply[inquiryLength] = {};
    if (!run(cdb, sizeof cdb, Direction::FromDevice, reply, sizeof reply).success)
        return QString();
    QByteArray vendor = untilNul(reply + 8, 8);
    const qsizetype space = vendor.indexOf(' ');
    if (space >= 0)
        vendor.truncate(space);
    const QByteArray product = untilNul(reply + 16, 16);
    return QString::fromLatin1(vendor + ' ' + product);
}

bool CCDLabelFlashIODriver::TestUnitReady()
{
    const uint8_t cdb[6] = {};
    return run(cdb, sizeof cdb).success;
}

// Leaves the page in mReceiveBuffer, where it stays until the next call overwrites it.
bool CCDLabelFlashIODriver::ModeSense(int page, int length)
{
    if (length <= 0 || uint32_t(length) > bufferSize)
        return false;
    // The length is split over two bytes, high byte first: 300 becomes 1 and 44.
    const uint8_t cdb[10] = { 0x5A, 0, uint8_t(page & 0x3F), 0, 0, 0, 0, uint8_t(length >> 8), uint8_t(length), 0 };
    // Cleared first, so a short reply is followed by zeros and not by bytes of an earlier page.
    std::memset(mReceiveBuffer.data(), 0, size_t(length));
    return run(cdb, sizeof cdb, Direction::FromDevice, mReceiveBuffer.data(), uint32_t(length)).success;
}

// Sends the first length bytes of mSendBuffer, which the caller must have filled. WriteData sends
// from the same buffer, so a page placed there overwrites waiting data.
bool CCDLabelFlashIODriver::ModeSelect(int length)
{
    if (length <= 0 || uint32_t(length) > bufferSize)
        return false;
    const uint8_t cdb[10] = { 0x55, 0x10, 0, 0, 0, 0, 0, uint8_t(length >> 8), uint8_t(length), 0 };
    return run(cdb, sizeof cdb, Direction::ToDevice, mSendBuffer.data(), uint32_t(length)).success;
}

// Answers 1 with the page copied, or 0 with out untouched. The caller's buffer must hold
// CLlsp::pageLength bytes.
int CCDLabelFlashIODriver::GetLLSModePage(uint8_t* out)
{
    if (!ModeSense(CLlsp::labelWritingPage, CLlsp::pageLength))
        return 0;
    std::memcpy(out, mReceiveBuffer.data(), CLlsp::pageLength);
    return 1;
}

bool CCDLabelFlashIODriver::SetLLSModePage(const uint8_t* in)
{
    std::memcpy(mSendBuffer.data(), in, CLlsp::pageLength);
    return ModeSelect(CLlsp::pageLength);
}

// Answers the full size of the table of contents, which may exceed the length asked for, or 0 on
// failure.
unsigned CCDLabelFlashIODriver::ReadTocLength(int format, int track, int length, int)
{
    if (length < 2 || length > tocReplyLimit)
        return 0;
    const uint8_t cdb[10] = { 0x43, 0, uint8_t(format & 0x0F), 0, 0, 0, uint8_t(track), uint8_t(length >> 8), uint8_t(length), 0 };
    std::vector<uint8_t> reply(static_cast<size_t>(length));
    const DriveTransport::Result result = run(cdb, sizeof cdb, Direction::FromDevice, reply.data(), uint32_t(length));
    if (!result.success || length - result.residue < 2)
        return 0;
    // The length field does not count its own two bytes: a field of 18 means 20 bytes in all.
    return uint16_t(bigEndian(reply.data(), 2) + 2);
}

// Turns the lead-out's sector number into a radius in millimetres. The sectors' track area divided
// by pi, plus the squared start radius, gives the squared radius of the data's edge.
double CCDLabelFlashIODriver::freeAreaRadius(uint32_t leadOut, int profile)
{
    const double sectors = double(leadOut) + (profile == profileDvdPlusR ? dvdPlusRLeadOutOffset : 0);
    const double r = 1000.0 * std::sqrt(sectors * dvdTrackPitchMetres * sectorLengthMetres / M_PI + dataStartAreaSquareMetres);
    const double margin = profile != profileDvdPlusR && r < 57.5 ? 1.0 : 0.5;
    // Cuts to a tenth of a millimetre, then adds one more. For a lead-out of 1000000 on a disc
    // other than DVD+R, r is about 42.32; with 1.09 added it is 43.41, cut to 43.4, and the answer
    // is 44.4.
    return std::trunc((r + margin + 0.09) * 10.0) / 10.0 + 1.0;
}

double CCDLabelFlashIODriver::ReadToc(int format, int track, int length, int profile)
{
    if (length < 4 || length > tocReplyLimit)
        return -1.0;
    const uint8_t cdb[10] = { 0x43, 0, uint8_t(format & 0x0F), 0, 0, 0, uint8_t(track), uint8_t(length >> 8), uint8_t(length), 0 };
    std::vector<uint8_t> reply(static_cast<size_t>(length));
    const DriveTransport::Result result = run(cdb, sizeof cdb, Direction::FromDevice, reply.data(), uint32_t(length));
    if (!result.success)
        return -1.0;
    // The residue is what the drive did not send, so only this many bytes of the reply are real.
    const int received = length - std::max(0, result.residue);
    if (format == 0) {
        // A 4-byte header and one 8-byte entry per track come before the lead-out's entry, whose
        // address is 4 bytes in. With last track 1 that is offset 16, and 20 bytes must have
        // arrived.
        const int leadOutAddress = 8 * reply[3] + 8;
        if (leadOutAddress + 4 > received) {
            qWarning().noquote() << "The table of contents is shorter than the lead-out it points to";
            return -1.0;
        }
        return freeAreaRadius(bigEndian(reply.data() + leadOutAddress, 4), profile);
    }
    if (format == fullTocFormat)
        return received > 8 && reply[8] == fullTocLabelSide ? 1.0 : -1.0;
    return -1.0;
}

// Answers the current profile number, such as 27 for DVD+R, or -1 when the command fails.
int CCDLabelFlashIODriver::GetConfiguration()
{
    const uint8_t cdb[10] = { 0x46, 0, 0, 0, 0, 0, 0, 0, configurationLength, 0 };
    uint8_t reply[configurationLength] = {};
    if (!run(cdb, sizeof cdb, Direction::FromDevice, reply, sizeof reply).success)
        return -1;
    return int(bigEndian(reply + 6, 2));
}

int CCDLabelFlashIODriver::GetNumberOfLastTrack()
{
    const uint8_t cdb[10] = { 0x51, 0, 0, 0, 0, 0, 0, 0, discInformationLength, 0 };
    uint8_t reply[discInformationLength] = {};
    if (!run(cdb, sizeof cdb, Direction::FromDevice, reply, sizeof reply).success)
        return -1;
    // The low two bits of byte 2 are the disc's status. A disc that is not complete gives -1, the
    // same as a failed command.
    return (reply[2] & 3) == discComplete ? reply[6] : -1;
}

// Only tells whether the drive answers for this track: 0 if so, -1 if not. The reply itself is not
// used.
int CCDLabelFlashIODriver::GetTrackInformation(int track)
{
    const uint8_t cdb[10] = { 0x52, 0, 0, 0, 0, 0, uint8_t(track), 0, trackInformationLength, 0 };
    uint8_t reply[trackInformationLength] = {};
    return run(cdb, sizeof cdb, Direction::FromDevice, reply, sizeof reply).success ? 0 : -1;
}

void CCDLabelFlashIODriver::SynchronizeCache()
{
    // A start address and block count of zero cover the whole disc. The result is not reported.
    const uint8_t cdb[10] = { 0x35, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    run(cdb, sizeof cdb);
}

// Allows the disc to be removed. Stop and OpenTray call it first, since a drive whose tray is
// locked refuses to eject.
void CCDLabelFlashIODriver::MediumRemoval()
{
    const uint8_t cdb[6] = { 0x1E, 0, 0, 0, 0, 0 };
    const DriveTransport::Result result = run(cdb, sizeof cdb);
    if (result.status == DriveTransport::statusCheckCondition)
        PrintSenseString(0x1B, result.sense.data(), false);
}

void CCDLabelFlashIODriver::Stop()
{
    MediumRemoval();
    const uint8_t cdb[6] = { 0x1B, 0, 0, 0, 0, 0 };
    run(cdb, sizeof cdb);
}

void CCDLabelFlashIODriver::OpenTray()
{
    MediumRemoval();
    // In byte 4, the value 2 asks for an eject with the start bit clear; Stop sends 0 there and
    // only halts the disc.
    const uint8_t cdb[6] = { 0x1B, 0, 0, 0, 0x02, 0 };
    run(cdb, sizeof cdb);
}

// Writes byteCount bytes from mSendBuffer, which the caller fills first. byteCount and blockCount
// must describe the same data, as they are not compared. The call blocks while it retries a busy
// drive.
bool CCDLabelFlashIODriver::WriteData(uint32_t lba, uint32_t byteCount, uint32_t blockCount, RETCD& result)
{
    result = RETCD();
    if (byteCount > bufferSize)
        return false;
    const uint8_t cdb[12] = { 0xAA, 0, 0, uint8_t(lba >> 16), uint8_t(lba >> 8), uint8_t(lba), 0, 0,
        uint8_t(blockCount >> 8), uint8_t(blockCount), 0, 0 };
    LabelflashClock& clock = LabelflashClock::shared();
    const auto start = clock.now();
    for (;;) {
        const DriveTransport::Result reply = run(cdb, sizeof cdb, Direction::ToDevice, mSendBuffer.data(), byteCount);
        if (reply.success)
            return true;
        // Overwritten by each failed attempt and kept when a later one succeeds, so the return
        // value decides success, not these codes.
        result.senseKey = uint8_t(reply.senseKey());
        result.asc = uint8_t(reply.asc());
        result.ascq = uint8_t(reply.ascq());
        const bool longWrite = reply.status == DriveTransport::statusCheckCondition && result.asc == longWriteAsc
            && result.ascq == longWriteAscq;
        // Only a long write in progress is worth repeating; any other failure goes back to the
        // caller at once with its sense codes.
        if (!longWrite)
            return false;
        if (clock.now() - start >= LabelflashClock::busyDriveLimit) {
            // Reports Not Ready once the time limit is used up, whatever key the drive gave; the
            // other two codes stay those of the last reply.
            result.senseKey = notReady;
            return false;
        }
        clock.sleep(LabelflashClock::retryPause);
    }
}

// ---- Sense lines ----

QString CCDLabelFlashIODriver::senseString(int commandCode, int senseKey, int asc, int ascq, bool verbose)
{
    static const char* const keyNames[16] = { "No Sense", "Recovered Error", "Not Ready", "Medium Error",
        "Hardware Error", "Illegal Request", "Unit Attention", "Data Protect", "Blank Check", "Vendor Specific",
        "Copy Aborted", "Aborted Command", "Equal (now obsolete)", "Volume Overflow", "Miscompare",
        "Unknown Sense Code" };
    QString line;
    if (verbose)
        line += QString::asprintf("Key: $%02x, ASC: $%02x, ASCQ: $%02x  ", senseKey, asc, ascq);
    switch (commandCode) {
    case 0x35: line += QLatin1String("Synchronize cache "); break;
    case 0x12: line += QLatin1String("Inquiry "); break;
    case 0x1B: line += QLatin1String("Stop Unit "); break;
    case 0x00: line += QLatin1String("Test Unit Ready "); break;
    case 0x5A: line += QLatin1String("Mode Sense "); break;
    case 0xAA: line += QLatin1String("Write (12) "); break;
    case 0x55: line += QLatin1String("Mode Select "); break;
    default: break;
    }
    // The mask keeps the index within the 16 names.
    line += QLatin1String(keyNames[senseKey & 0x0F]);
    line += QLatin1String(", ");
    line += LabelflashSenseTexts::description(asc, ascq);
    return line;
}

// Takes the key from the low half of byte 2 and the two further codes from bytes 12 and 13, so
// sense must hold at least 14 bytes. A byte 2 of 0x72 gives key 2, "Not Ready".
void CCDLabelFlashIODriver::PrintSenseString(int commandCode, const uint8_t* sense, bool verbose)
{
    const QString line = senseString(commandCode, sense[2] & 0x0F, sense[12], sense[13], verbose);
    std::fprintf(stderr, "%s\n", line.toLatin1().constData());
}
