#include "FuzzSupport.h"
#include "import/AudioTagReader.h"

// The audio tag reader: ID3v1 and ID3v2 tags with their frames, MPEG-4
// atoms and the MPEG frame analysis over any bytes; every size written in
// the input must be cut at its end. The frame readers also run over the
// whole input as a frame area, which reaches them without a valid header.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    const QByteArray file = fuzzInput(data, size);
    const QVariantMap record = getDataFromID3TagBytes(file, QStringLiteral("fuzz.mp3"));
    fuzzCheck(record.contains(QStringLiteral("Path")), "a read file's record holds its path");

    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    const qsizetype length = file.size();
    QVariantMap frames;
    parseID3FramesV20(bytes, length, frames);
    parseID3FramesV23(bytes, length, frames, 3);
    parseID3FramesV23(bytes, length, frames, 4);
    parseMP4Tag(bytes, length, frames);
    fillBitRateAndDuration(bytes, length, frames);
    for (const QVariant& image : frames.value(QStringLiteral("Images")).toList())
        fuzzCheck(!image.value<QImage>().isNull(), "only decoded pictures are kept");
    return 0;
}
