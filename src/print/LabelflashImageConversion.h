#pragma once

// The arithmetic of Labelflash label writing: grey conversion with gamma,
// the geometry that maps radii to DVD sectors, revolutions and CD frames,
// the gradation patterns a frame carries, and the de-interleave that
// re-orders a raw sector so that the drive's own CD frame interleaving puts
// every pattern back into its frame. Radii are millimetres, pitches and
// steps micrometres.

#include <cstdint>

// A raw label sector: 98 frames of 24 bytes, then 96 subcode bytes.
namespace LabelflashSector {
constexpr int frames = 98;
constexpr int frameBytes = 24;
constexpr int dataBytes = frames * frameBytes; // 2352
constexpr int subcodeBytes = 96;
constexpr int bytes = dataBytes + subcodeBytes; // 2448
constexpr uint8_t markByte = 0x54; // "T"
constexpr uint8_t spaceByte = 0x4A; // "J"
} // namespace LabelflashSector

// The description of the grey buffer.
struct BMPTYPE {
    uint32_t Size = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t Planes = 0;
    uint32_t BitCount = 0;
    uint32_t Compression = 0;
    uint32_t WidthByte = 0;
};

// The integer part of (v / 255)^gamma × 255.
unsigned char GammaCorrection(unsigned char v, double gamma);
// Grey of a pixel stored blue, green, red (byte 2 is red), then the gamma.
unsigned char CalcMonoTone(const unsigned char* pixel, double gamma);
// The gamma for a track pitch, with two decimals.
double CalcGamma(double pitch);
int CalcTracks(double inner, double outer, double pitch);
// The DVD sector at the inner radius; false unless inner < outer and both
// lie in 22.0 to 59.0.
bool CalcStartSector(double inner, double outer, int* sector);
double CalcFeedStepLength(char microStep, unsigned int division, double resolution);
// CD frames per revolution; false for a rotation speed of 0.
bool CalcEFMframes(double rev, double factor, unsigned int* frames);
double CalcTimeReq(unsigned int a, unsigned int b);

// The gradation pattern of a level: `GradEven` (24 bytes, levels 0 to 24),
// `GradNonEven` (24 bytes, 0 to 30), `GradEvenDouble` (12 bytes, 0 to 12).
const uint8_t* GradEven(unsigned level);
const uint8_t* GradNonEven(unsigned level);
const uint8_t* GradEvenDouble(unsigned level);

// The byte offsets of the de-interleave, one per byte position of a frame.
extern const int DeIntlvTable[LabelflashSector::frameBytes];
// Makes the output sector from three consecutive raw sectors (`in`, 3 ×
// 2448 bytes): its frame bytes come from the offsets of the table, its
// subcode from the first sector.
void DeinterleaveSector(const uint8_t* in, uint8_t* out);
