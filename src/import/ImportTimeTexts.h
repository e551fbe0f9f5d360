#pragma once

#include <QString>

// The time and size texts the import shares.

// Seconds as clock text: "" for 0, "0:05", "1:05", "1:2:05" (hours),
// "1:1:1:01" (days).
QString getSecondsString(qint64 seconds);
// The same from milliseconds (the rest below a second dropped).
QString getSecondsStringMicroseconds(qint64 milliseconds);
// Clock text back to seconds: days, hours and minutes before the last
// part as far as there are parts; 0 for an empty text.
int getSecondsFromString(const QString& text);
// A byte size as text: the zero text (Latin-1) or "Zero b" for 0; else
// the largest unit reached ("b", "Kb", "Mb", "Gb"), with one decimal
// after a comma from Kb up ("1,5 Kb").
QString getSizeString(qint64 bytes, const char* zeroText = nullptr);
