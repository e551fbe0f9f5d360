#pragma once

#include <QList>
#include <QString>

// Tests on data-format strings ("#" and a two-character specifier stand
// for a data field) and the widths of the postal barcodes.

// True when the format holds "#" and the specifier of the tag (compared
// without case). Only the specifiers of file names, extensions and sizes,
// of pictures, of songs and of the total time are recognised.
bool isFormatContainTextTag(const QString& format, int tag);

// The data-field tags of the format in order (unknown specifiers left out).
// A "#" with fewer than two characters after it ends the list.
QList<int> textTagArrayFromFormat(const QString& format);

// Bar positions of a POSTNET code: 5 a digit, the check digit and the two
// frame bars; 0 without digits.
int calcBarcodeWidth(const QString& zip);
// Bar positions of an RM4SCC code (digits and A-Z): 4 a character, the
// check character, start and stop; 0 without such characters.
int calc_RM4SCC_BarcodeWidth(const QString& code);
