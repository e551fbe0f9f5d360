#pragma once

#include <QByteArray>

#include <optional>

// The clip-art container of the "hpi" files: an 8-byte signature, then
// (little-endian, 32 bits each, at offset 12) the offset and length of an
// image part and of an 8-bit grey mask part. Offsets and lengths are checked
// against the file in 64 bits; a part outside the file is empty.
class HemeraContainer {
public:
    struct Parts {
        QByteArray image;
        QByteArray mask;
    };

    static const QByteArray& signature();
    // Nothing for data without the signature or too short for the header.
    static std::optional<Parts> parse(const QByteArray& file);
};
