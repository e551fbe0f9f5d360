#pragma once

// Turns a label bitmap into raw Labelflash sectors: the grey buffer with
// the print's gamma, the samples of each image track along its circle, the
// gradation levels of each sample, and the passes that write those levels
// as frame patterns, 98 frames and the subcode to a sector. Pure
// computation: the print's reader thread runs it.

#include "print/LabelflashImageConversion.h"

#include <cstdint>
#include <functional>
#include <vector>

struct LabelflashPrintPlan;

class LabelflashSectorComposer {
public:
    // The pixels of a bitmap, rows from the top; the first three bytes of
    // a pixel are blue, green, red.
    struct Pixels {
        const uint8_t* data = nullptr;
        int width = 0;
        int height = 0;
        int bytesPerRow = 0;
        int bitsPerPixel = 0;
    };

    // Describes the grey buffer of the bitmap; false for an empty bitmap or
    // one of fewer than 24 bits per pixel.
    bool setGradBMPOptions(const Pixels& bitmap);
    // Fills the grey buffer from the bitmap with the gamma; false when
    // `setGradBMPOptions` has not accepted it.
    bool makeDrawData(const Pixels& bitmap, double gamma);
    const BMPTYPE& gradBmpParameters() const { return _gradBmpParameters; }
    const std::vector<uint8_t>& baseGradData() const { return _baseGradData; }

    // The sample geometry of a print: radii, centre, magnifications,
    // sines and cosines, the passes and the pattern table.
    void setGeometry(const LabelflashPrintPlan& plan, double innerRadius, double outerRadius, unsigned overwriteCount,
        bool doublePrecision);

    // The levels of the samples of image track t.
    void levelsOfTrack(int t, std::vector<unsigned>& levels) const;
    // One pass over a track: writes `numEFMFrames` / 98 sectors, handing
    // each complete sector to `push` (which answers false to stop); the
    // levels written are taken off `levels`. False when `push` stopped it.
    bool composePass(std::vector<unsigned>& levels, const std::function<bool(const uint8_t* sector)>& push);

    // The pixel a sample reads (for tests).
    void samplePixel(double radius, unsigned sample, int* x, int* y) const;
    unsigned drawFrames() const { return _iDrawEFMFrames; }

private:
    BMPTYPE _gradBmpParameters;
    std::vector<uint8_t> _baseGradData;
    std::vector<double> _dSIN, _dCOS;
    unsigned _iDrawEFMFrames = 0;
    unsigned _iNumEFMFrames = 0;
    double _dMinRadius = 0.0, _dMaxRadius = 0.0;
    double _dTrackStepLength = 0.0;
    int _iCenterPixelX = 0, _iCenterPixelY = 0;
    double _dMagW = 0.0, _dMagH = 0.0;
    unsigned _iOverWriteNum = 1;
    unsigned _iGradMax = 24;
    bool _bDoublePrecision = false;
    bool _bEven = true;
    uint8_t _pBaseRawData[LabelflashSector::bytes] = {};
};
