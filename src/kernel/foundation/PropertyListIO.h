#pragma once

#include "kernel/foundation/ArchiveValue.h"

#include <QByteArray>

// The document archive tree as a property list.
//
// Writing gives the XML form; the same tree always gives the same bytes
// (keys in order). Characters that XML cannot carry (control characters
// other than tab, line feed and carriage return, unpaired surrogates) are
// written as U+FFFD, so that every reader can read the file back.
//
// Reading takes the XML or the binary form. Anything malformed, a tree
// nested deeper than `maximumArchiveDepth` or larger than the limits gives
// no tree and a log line.

constexpr int maximumArchiveDepth = 512;

// Empty for a tree too deep to write (with a log line).
QByteArray xmlPropertyListFromArchive(const ArchiveDictionary& dictionary);

// The root dictionary; null for anything else.
ArchiveDictionaryRef archiveFromPropertyList(const QByteArray& bytes);
