#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <utility>

// Hand-made audio files for the tag reader's tests: ID3v1 and ID3v2 tags,
// MPEG audio frames, MPEG-4 atoms and small pictures.
namespace AudioFixtures {

QByteArray bigEndian(quint32 value, int bytes = 4);
QByteArray synchsafe(quint32 value);

// A text frame's data: the encoding byte and the encoded text.
QByteArray textData(uchar encoding, const QString& text);
// A frame of version 2 (three-letter id, 24-bit size), 3 (32-bit size) or
// 4 (seven bits a byte); `sizeOverride` writes another size than the data's.
QByteArray frame(int version, const char* id, const QByteArray& data, qint64 sizeOverride = -1);
// A tag header and the frames; `declaredSize` replaces the frames' size.
QByteArray id3v2(int version, const QByteArray& frames, uchar flags = 0, qint64 declaredSize = -1);
// The 128-byte version-1 tag.
QByteArray id3v1(const QByteArray& title, const QByteArray& artist, const QByteArray& album, const QByteArray& year,
    uchar track, uchar genre);
// MPEG audio of `length` bytes starting with the four header bytes, and a
// Xing header with the frame count when `xingFrames` is not negative.
QByteArray mpegAudio(const QByteArray& header, qsizetype length, qint64 xingFrames = -1);

QByteArray pngBytes(int width, int height, QRgb colour = 0xff2060a0);
// An APIC frame's data: Latin-1 description, then the picture.
QByteArray apicData(const QByteArray& picture, uchar encoding = 0, const QByteArray& description = "cover");

// An MPEG-4 atom: size, name, body.
QByteArray atom(const char* name, const QByteArray& body);
// An item of the list: the item atom holding one "data" atom.
QByteArray item(const QByteArray& type, const QByteArray& value, quint32 dataType = 1);
// A small MPEG-4 file: "ftyp", a sample description of the given name
// (`sampleEntry` "mp4a" or "drms") at `sampleRate` Hz, a time-to-sample
// table of (count, delta) pairs and the items.
QByteArray mp4File(const char* sampleEntry, quint32 sampleRate, const QList<std::pair<quint32, quint32>>& timeToSample,
    const QList<QByteArray>& items);

} // namespace AudioFixtures
