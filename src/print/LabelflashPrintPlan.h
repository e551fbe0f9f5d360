#pragma once

// The geometry of one Labelflash print, worked out from the drive's
// label-writing page before anything is sent: the first sector, frames and
// sectors per revolution, the track pitch and its gamma, how each
// revolution is cut into equal write commands, how many image tracks and
// sectors there are and how many write commands go to the drive.

#include <QString>

#include <cstdint>

class CLlsp;

struct LabelflashPrintPlan {
    // What the print asks for.
    struct Request {
        double innerRadius = 25.0;
        double outerRadius = 58.0;
        unsigned overwriteCount = 1;
        unsigned writeMaxLength = 26; // sectors per write command at most
        bool doublePrecision = true;
        bool microStep = true;
    };

    // Works the plan out; false (with `failure` saying why) when the radii,
    // the page's speed or sled resolution, the write limit or the overwrite
    // count give no print.
    bool make(const CLlsp& page, const Request& request);

    QString failure;
    unsigned startSector = 0;
    double rev = 0.0; // revolutions per minute
    double factor = 0.0;
    unsigned numEFMFrames = 0;
    unsigned drawEFMFrames = 0;
    unsigned sectorsPerRevolution = 0;
    unsigned sledDivision = 0;
    double feedStepLength = 0.0;
    double trackStepLength = 0.0;
    double trackPitch = 0.0;
    int numTracks = 0; // revolutions of the whole print
    unsigned transferBlocks = 0; // sectors per write command
    int transfersPerRevolution = 1;
    unsigned gradMax = 0;
    unsigned totalGrad = 0;
    double gamma = 0.0;
    int trackCluster = 0; // image tracks
    unsigned transferSectors = 0; // sectors the de-interleaver processes
    unsigned totalWrites = 0; // write commands sent
    bool even = true;

    // Seconds the print takes: revolutions over the rotation speed.
    double estimatedSeconds() const;
};
