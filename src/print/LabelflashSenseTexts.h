#pragma once

// The texts of SCSI additional sense codes for the Labelflash driver's
// sense line.

#include <QString>

namespace LabelflashSenseTexts {

struct Entry {
    unsigned char asc;
    unsigned char ascq;
    const char* text;
};

// The description of the (ASC, ASCQ) pair; ASC 0x40 and 0x4D carry their
// ASCQ in the text. Empty for a pair without one.
QString description(int asc, int ascq);
// Every fixed description, sorted by ASC and ASCQ.
const Entry* table(int* count);

} // namespace LabelflashSenseTexts
