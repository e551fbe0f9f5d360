// Bit rate and playing time of MP3 audio from its first MPEG audio frame
// header and, when present, the Xing header of variable-rate files.
#include "import/AudioTagReader.h"

#include "import/ImportKeys.h"
#include "import/ImportTimeTexts.h"

namespace {

enum MpegVersion { Mpeg25 = 0, MpegReserved = 1, Mpeg2 = 2, Mpeg1 = 3 };
enum MpegLayer { LayerReserved = 0, Layer3 = 1, Layer2 = 2, Layer1 = 3 };
constexpr int kMonoChannelMode = 3;
constexpr int kInvalidBitRateIndex = 15;
constexpr int kInvalidBitRate = -1;

// Kilobits per second by bit-rate index 0 to 14.
const int kMpeg1Rates[3][15] = {
    { 0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448 }, // layer I
    { 0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384 }, // layer II
    { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 }, // layer III
};
const int kMpeg2Rates[2][15] = {
    { 0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256 }, // layer I
    { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 }, // layers II and III
};

// Where the Xing header stands behind the frame's start.
constexpr qsizetype kXingOffsetMpeg1Mono = 21;
constexpr qsizetype kXingOffsetMpeg1 = 36;
constexpr qsizetype kXingOffsetMpeg2Mono = 14;
constexpr qsizetype kXingOffsetMpeg2 = 17;
constexpr uchar kXingFramesFlag = 0x01;
// The Xing estimate: 26 ms a frame over 994, and 7952 bits a frame.
constexpr quint64 kXingMillisecondsPerFrame = 26;
constexpr quint64 kXingSecondsDivisor = 994;
constexpr quint64 kXingBitsFactor = 7952;

int bitRateOf(int version, int layer, int index)
{
    if (index == kInvalidBitRateIndex)
        return kInvalidBitRate;
    if (version == MpegReserved || layer == LayerReserved)
        return 0;
    const int layerRow = layer == Layer1 ? 0 : (layer == Layer2 ? 1 : 2);
    if (version == Mpeg1)
        return kMpeg1Rates[layerRow][index];
    return kMpeg2Rates[layerRow == 0 ? 0 : 1][index];
}

qsizetype xingOffset(int version, int channelMode)
{
    const bool mono = channelMode == kMonoChannelMode;
    if (version == Mpeg1)
        return mono ? kXingOffsetMpeg1Mono : kXingOffsetMpeg1;
    return mono ? kXingOffsetMpeg2Mono : kXingOffsetMpeg2;
}

} // namespace

void fillBitRateAndDuration(const uchar* audio, qsizetype length, QVariantMap& record)
{
    qsizetype i = 0;
    while (i < length - 1 && !(audio[i] == 0xFF && (audio[i + 1] & 0xE0) == 0xE0))
        ++i;
    if (i >= length - 1 || i + 3 >= length)
        return;
    const uchar h1 = audio[i + 1];
    const uchar h2 = audio[i + 2];
    const uchar h3 = audio[i + 3];
    const int version = (h1 >> 3) & 3;
    const int layer = (h1 >> 1) & 3;
    const int channelMode = h3 >> 6;
    int bitRate = bitRateOf(version, layer, h2 >> 4);

    qint64 seconds = 0;
    if (bitRate > 0)
        seconds = qint64(quint64(length) * 8 / (quint64(bitRate) * 1000));

    const qsizetype xing = i + xingOffset(version, channelMode);
    if (xing >= 0 && xing + 12 <= length && memcmp(audio + xing, "Xing", 4) == 0
        && (audio[xing + 7] & kXingFramesFlag)) {
        // A frame count of 0 would divide by zero: the plain estimate stays.
        const quint64 frames = bigEndianFrom(audio + xing + 8, 4);
        if (frames != 0) {
            seconds = qint64(frames * kXingMillisecondsPerFrame / kXingSecondsDivisor);
            bitRate = int((quint64(length) * kXingBitsFactor / (frames * kXingMillisecondsPerFrame) + 500) / 1000);
        }
    }
    if (seconds != 0) {
        record.insert(QLatin1String(ImportKeys::totalTimeSeconds), seconds);
        record.insert(QLatin1String(ImportKeys::totalTime), getSecondsString(seconds));
    }
    if (bitRate != 0)
        record.insert(QLatin1String(ImportKeys::bitRate), bitRate);
}
