#pragma once

// The one mapping from the program's pasteboard type names to the MIME
// types its drags and clipboard carry.

#include <QString>

namespace PasteboardTypes {

// "application/x-tessaline-" followed by the type's name, spaces turned
// into hyphens: "DesignElementPBoardType" →
// "application/x-tessaline-DesignElementPBoardType".
QString mimeTypeForPasteboardType(const QString& type);

// A picture's name beside its data, while it loads by reference (the
// catalogs' drags, the canvas's drops).
inline constexpr char namedImageType[] = "Named Image PasteBoard Type";

} // namespace PasteboardTypes
