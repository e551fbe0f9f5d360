#pragma once

#include "kernel/foundation/AttributedString.h"

#include <QByteArray>
#include <QString>

#include <optional>

// RTFD data: the platform's flat (serialized) file-wrapper form of a
// folder holding the text as "TXT.rtf". Little-endian words throughout:
// "rtfd", 0, 3 (a folder), then the folder's entry count, the names (each
// a length and UTF-8 bytes), the sizes of the entries, and the entries,
// each either 1, a length and the bytes (a file), or 3 and a nested folder.
// The folder's "." entry lists its files with their attributes.

// The flat wrapper of a folder holding only "TXT.rtf" with these bytes.
QByteArray flatRTFDFromRTF(const QByteArray& rtf);
// The bytes of "TXT.rtf" in flat wrapper data; nothing (with the reason)
// when the data is no wrapper, is malformed or holds no "TXT.rtf".
std::optional<QByteArray> rtfFromFlatRTFD(const QByteArray& rtfd, QString* failure = nullptr);

// The RTFD data of a text; empty for an empty text.
QByteArray rtfdDataFromAttributedString(const AttributedString& string);
// The text of RTFD data; nothing, with a log line, when it cannot be read.
std::optional<AttributedString> attributedStringFromRTFDData(const QByteArray& rtfd);
