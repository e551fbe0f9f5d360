#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The reader of the tags of single audio files: ID3 tags of MP3 files
// (version 2.2, 2.3 and 2.4 at the start, version 1 at the end), the
// metadata atoms of MPEG-4 audio files and, for MP3 files, bit rate and
// playing time from the first MPEG audio frame. The result is one import
// record (a map) under the keys of import/ImportKeys.h.
//
// Every function here reads only within the bytes it is given: sizes
// written in a file that reach past its end are cut there. They keep no
// state and run on the calling thread.

// Reads the file once into memory and answers its record: empty when the
// file cannot be read or exceeds `maximumAudioFileSize` (logged), "Path"
// only when it holds no known tag. A file with an ID3v2 tag is read from
// that tag only.
QVariantMap getDataFromID3Tag(const QString& path);
// The record of a file's bytes already in memory (the path is stored as
// "Path").
QVariantMap getDataFromID3TagBytes(const QByteArray& file, const QString& path);

// Files above this size are not read (1 GiB).
inline constexpr qint64 maximumAudioFileSize = qint64(1) << 30;

// The MPEG frame analysis over the audio bytes: "BitRate" (kbit/s, -1 for
// the invalid index 15), "Total Time Seconds" and "Total Time".
void fillBitRateAndDuration(const uchar* audio, qsizetype length, QVariantMap& record);

// The 128-byte ID3v1 tag (nothing when shorter).
void parseID3FramesV10(const uchar* tag, qsizetype length, QVariantMap& record);
// ID3v2.2 frames (three-letter ids, 24-bit sizes).
void parseID3FramesV20(const uchar* frames, qsizetype length, QVariantMap& record);
void parseFrameV20(const uchar* data, qsizetype size, const QString& id, QVariantMap& record);
// ID3v2.3 and 2.4 frames (four-letter ids; version 4 sizes seven bits a
// byte).
void parseID3FramesV23(const uchar* frames, qsizetype length, QVariantMap& record, int version);
void parseFrameV23(const uchar* data, qsizetype size, const QString& id, QVariantMap& record, int version);

// A text frame's text in the encoding its first byte names, trimmed of
// NUL and white space; nothing when it cannot be decoded.
std::optional<QString> parseTextFrameV20(const uchar* data, qsizetype size);
// A comment frame's text after its language and short description;
// nothing when it cannot be decoded.
std::optional<QString> parseCommentFrameV20(const uchar* data, qsizetype size);
// The picture of a PIC (2.2) or APIC (2.3, 2.4) frame, redrawn into an
// image of its own; a null image when the data are no picture.
QImage parseImageFrameV20(const uchar* data, qsizetype size);
QImage parseImageFrameV23(const uchar* data, qsizetype size);
// A genre frame's text: plain values joined by "/", then the names of the
// "(n)" references; nothing when there is neither.
std::optional<QString> getGenresFromStringV20(const std::optional<QString>& text);

// The metadata of an MPEG-4 file: playing time from the protected sample
// description and the time-to-sample table, texts and pictures of the
// item list.
void parseMP4Tag(const uchar* file, qsizetype length, QVariantMap& record);

// The Latin-1 characters up to the first NUL within `maximum` bytes,
// trimmed of NUL, space, carriage return, line feed and tab at both ends.
QString getString(const uchar* bytes, qsizetype maximum);
// The text without NUL, space, carriage return, line feed and tab at
// both ends.
QString trimmedTagText(const QString& text);
// `count` bytes (at most 4) read as a big-endian number.
quint32 bigEndianFrom(const uchar* bytes, int count);
// Four bytes read seven bits each, at most 0x10000000.
quint32 packedLengthFrom(const uchar* four);
// The ID3v1 genre name of a number; "Other" outside 0 to 125.
QString genreName(qint64 number);
// The 126 genre names, numbers 0 to 125.
const QStringList& genres();

// The picture in the bytes (decoded within Qt's allocation limit without
// copying them), redrawn into an image of its own; a null image when the
// bytes hold no picture.
QImage pictureFromBytes(const uchar* bytes, qsizetype length);
