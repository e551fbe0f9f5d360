// The geometry of a Labelflash print.
#include "print/LabelflashPrintPlan.h"

#include "print/CLlsp.h"
#include "print/LabelflashImageConversion.h"

#include <algorithm>

namespace {
// Turns a print request and the drive's page into the numbers a print runs on. The rotation speed
// gives the frames and sectors of a revolution, the sled step gives the track pitch and track
// count, and together they give the sectors and write commands to send. The steps build on fields
// set by earlier ones, so their order matters. After a false return only the failure text is
// meaningful, as the other fields may be half updated.
constexpr unsigned framesPerSector = LabelflashSector::frames;
constexpr unsigned noPageLimit = 65536;
constexpr unsigned doubleGradMax = 12;
constexpr unsigned evenGradMax = 24;
constexpr unsigned nonEvenGradMax = 30;
constexpr unsigned gradLimit = 256;
// The de-interleave needs two sectors beyond the last one sent.
constexpr unsigned lookAheadSectors = 2;
} // namespace

bool LabelflashPrintPlan::make(const CLlsp& page, const Request& request)
{
    failure.clear();
    // The count divides the track step and, as an integer, the track count further down, so 0 has
    // to stop here.
    if (!request.overwriteCount) {
        failure = QStringLiteral("an overwrite count of 0");
        return false;
    }
    int start = 0;
    if (!CalcStartSector(request.innerRadius, request.outerRadius, &start)) {
        failure = QStringLiteral("radii %1 to %2 mm").arg(request.innerRadius).arg(request.outerRadius);
        return false;
    }
    startSector = unsigned(start);
    page.GetSpindleModeParam(page.GetRotEncSelect(), &rev, &factor);
    if (!CalcEFMframes(rev, factor, &numEFMFrames) || numEFMFrames < framesPerSector) {
        failure = QStringLiteral("a rotation speed of %1 rpm").arg(rev);
        return false;
    }
    drawEFMFrames = request.doublePrecision ? 2 * numEFMFrames : numEFMFrames;

    feedStepLength = page.GetSledRes();
    sledDivision = page.GetEnableSledDiv() ? page.GetSledDiv() : page.GetSledDiv_Def();
    if (feedStepLength == 0.0) {
        failure = QStringLiteral("a sled resolution of 0");
        return false;
    }
    trackStepLength = CalcFeedStepLength(request.microStep ? 1 : 0, sledDivision, feedStepLength);
    trackPitch = trackStepLength / request.overwriteCount;
    numTracks = CalcTracks(request.innerRadius, request.outerRadius, trackPitch);

    sectorsPerRevolution = unsigned(4500.0 * factor / rev);
    const unsigned pageLimit = page.GetBytePerWrite() ? page.GetBytePerWrite() : noPageLimit;
    const unsigned limit = std::min(request.writeMaxLength, pageLimit);
    if (!limit || !sectorsPerRevolution) {
        failure = QStringLiteral("a write limit of 0 sectors");
        return false;
    }
    // Finds the fewest equal write commands that fit the limit: 90 sectors with a limit of 26 pass
    // over 2 (45 each) and 3 (30 each) and settle on 5 commands of 18. A prime count above the
    // limit ends at one sector per command.
    transfersPerRevolution = 1;
    if (sectorsPerRevolution > limit) {
        for (unsigned p = 2; p <= sectorsPerRevolution; ++p) {
            if (sectorsPerRevolution % p == 0 && sectorsPerRevolution / p <= limit) {
                transfersPerRevolution = int(p);
                break;
            }
        }
    }
    transferBlocks = sectorsPerRevolution / unsigned(transfersPerRevolution);

    even = page.GetEven();
    gradMax = request.doublePrecision ? doubleGradMax : even ? evenGradMax : nonEvenGradMax;
    totalGrad = std::min(request.overwriteCount * gradMax, gradLimit);
    gamma = CalcGamma(trackPitch);

    trackCluster = numTracks / int(request.overwriteCount);
    const unsigned sectors = unsigned(trackCluster) * request.overwriteCount * (numEFMFrames / framesPerSector);
    // Rounds down to whole write commands: 1000 sectors in blocks of 18 become 990.
    transferSectors = transferBlocks * (sectors / transferBlocks);
    // A negative track count makes the unsigned product above meaningless, so it is rejected here;
    // the second test leaves at least one command to send.
    if (trackCluster <= 0 || transferSectors < lookAheadSectors + transferBlocks) {
        failure = QStringLiteral("no whole image track between %1 and %2 mm").arg(request.innerRadius).arg(request.outerRadius);
        return false;
    }
    // The last two sectors have no two after them to de-interleave with, so 990 sectors in blocks
    // of 18 give 988 / 18 = 54 commands, not 55.
    totalWrites = (transferSectors - lookAheadSectors) / transferBlocks;
    return true;
}

double LabelflashPrintPlan::estimatedSeconds() const
{
    return rev > 0.0 ? float(numTracks) / float(rev) * 60.0f : 0.0;
}
