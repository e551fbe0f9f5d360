// Grey buffer, track sampling and pass composition of Labelflash sectors.
#include "print/LabelflashSectorComposer.h"

#include "print/LabelflashPrintPlan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Reduces a bitmap to one grey byte per pixel, reads that buffer along circles around its centre,
// and writes the result as frame patterns, sector by sector. The calls build on each other:
// setGradBMPOptions fixes the size, makeDrawData fills the buffer, setGeometry derives the
// sampling from both size and plan, and levelsOfTrack then feeds composePass. The levels vector
// carries what is still to be written from one pass over a track to the next.
constexpr int greyBits = 8;
constexpr int smallestPixelBits = 24;
} // namespace

bool LabelflashSectorComposer::setGradBMPOptions(const Pixels& bitmap)
{
    if (!bitmap.data || bitmap.width <= 0 || bitmap.height <= 0 || bitmap.bitsPerPixel < smallestPixelBits
        || bitmap.bytesPerRow < bitmap.width * (bitmap.bitsPerPixel / 8))
        return false;
    _gradBmpParameters = BMPTYPE();
    _gradBmpParameters.Width = uint32_t(bitmap.width);
    _gradBmpParameters.Height = uint32_t(bitmap.height);
    _gradBmpParameters.BitCount = greyBits;
    _gradBmpParameters.WidthByte = uint32_t(bitmap.width);
    return true;
}

bool LabelflashSectorComposer::makeDrawData(const Pixels& bitmap, double gamma)
{
    const BMPTYPE& p = _gradBmpParameters;
    if (!p.Width || p.Width != uint32_t(bitmap.width) || p.Height != uint32_t(bitmap.height))
        return false;
    // At 8 bits per pixel this is one byte per pixel with no padding at the row ends, unlike the
    // source rows, which are stepped by bytesPerRow.
    _baseGradData.assign(size_t(p.Height) * p.WidthByte * p.BitCount / 8, 0);
    const int pixelBytes = bitmap.bitsPerPixel / 8;
    for (uint32_t y = 0; y < p.Height; ++y) {
        const uint8_t* row = bitmap.data + size_t(y) * size_t(bitmap.bytesPerRow);
        for (uint32_t x = 0; x < p.Width; ++x)
            _baseGradData[size_t(y) * p.WidthByte + x] = CalcMonoTone(row + size_t(pixelBytes) * x, gamma);
    }
    return true;
}

// Needs the grey buffer described first, since the centre and magnifications come from its size.
// The doublePrecision value must match the one the plan was made with, or composePass would use up
// samples at another rate than levelsOfTrack supplies them.
void LabelflashSectorComposer::setGeometry(const LabelflashPrintPlan& plan, double innerRadius, double outerRadius,
    unsigned overwriteCount, bool doublePrecision)
{
    _iNumEFMFrames = plan.numEFMFrames;
    _iDrawEFMFrames = plan.drawEFMFrames;
    _dTrackStepLength = plan.trackStepLength;
    _iOverWriteNum = overwriteCount;
    _iGradMax = plan.gradMax;
    _bDoublePrecision = doublePrecision;
    _bEven = plan.even;
    _dMaxRadius = outerRadius * 1000.0;
    _dMinRadius = innerRadius * 1000.0;
    const BMPTYPE& p = _gradBmpParameters;
    _iCenterPixelX = int((p.Width + 0.5) * 0.5);
    _iCenterPixelY = int((p.Height + 0.5) * 0.5);
    // Pixels per micrometre, with the outer radius reaching the picture's edge: 1160 pixels at 58
    // mm give 1160 / 116000 = 0.01.
    _dMagW = p.Width / (2.0 * _dMaxRadius);
    _dMagH = p.Height / (2.0 * _dMaxRadius);
    _dSIN.resize(_iDrawEFMFrames);
    _dCOS.resize(_iDrawEFMFrames);
    for (unsigned i = 0; i < _iDrawEFMFrames; ++i) {
        const double angle = i * 2.0 * M_PI / _iDrawEFMFrames;
        _dSIN[i] = std::sin(angle);
        _dCOS[i] = std::cos(angle);
    }
    std::memset(_pBaseRawData, 0, sizeof _pBaseRawData);
}

// Sample 0 lies left of the centre, and the following ones move down first because rows count from
// the top. With 0.01 pixels per micrometre and the centre at 580, sample 0 at radius 25000 reads x
// = 580 - 250 = 330.
void LabelflashSectorComposer::samplePixel(double r, unsigned i, int* x, int* y) const
{
    *x = int(std::trunc(-(r * _dCOS[i]) * _dMagW)) + _iCenterPixelX;
    *y = int(std::trunc(r * _dSIN[i] * _dMagH)) + _iCenterPixelY;
}

void LabelflashSectorComposer::levelsOfTrack(int t, std::vector<unsigned>& levels) const
{
    const BMPTYPE& p = _gradBmpParameters;
    levels.resize(_iDrawEFMFrames);
    const double r = t * _dTrackStepLength + _dMinRadius;
    for (unsigned i = 0; i < _iDrawEFMFrames; ++i) {
        int x = 0, y = 0;
        samplePixel(r, i, &x, &y);
        // A sample outside the picture (rounding at the outer radius) takes
        // the nearest pixel.
        x = std::clamp(x, 0, int(p.Width) - 1);
        y = std::clamp(y, 0, int(p.Height) - 1);
        const unsigned grey = _baseGradData[size_t(y) * p.WidthByte + size_t(x) * (p.BitCount / 8)];
        // The total for all passes together: 3 overwrites of at most 12 turn grey 128 into 128 *
        // 36 / 255 = 18. Dividing last keeps the rounding loss below one level.
        levels[i] = grey * _iOverWriteNum * _iGradMax / 255;
    }
}

bool LabelflashSectorComposer::composePass(std::vector<unsigned>& levels, const std::function<bool(const uint8_t*)>& push)
{
    using namespace LabelflashSector;
    const unsigned samplesPerFrame = _bDoublePrecision ? 2 : 1;
    const int patternBytes = frameBytes / int(samplesPerFrame);
    // Frames beyond the last whole sector are not written: 2400 frames give 24 sectors and leave
    // 48 frames out.
    const unsigned sectors = _iNumEFMFrames / frames;
    unsigned sample = 0;
    for (unsigned s = 0; s < sectors; ++s) {
        uint8_t* out = _pBaseRawData;
        for (int f = 0; f < frames; ++f) {
            for (unsigned k = 0; k < samplesPerFrame; ++k, ++sample) {
                unsigned& level = levels[sample];
                // A pass takes as much as one pattern can hold, so a level of 18 with a maximum of
                // 12 goes out as 12, then 6, then 0.
                const unsigned n = std::min(level, _iGradMax);
                level -= n;
                const uint8_t* pattern = _bDoublePrecision ? GradEvenDouble(n) : _bEven ? GradEven(n) : GradNonEven(n);
                std::memcpy(out, pattern, size_t(patternBytes));
                out += patternBytes;
            }
        }
        for (int i = 0; i < subcodeBytes; ++i)
            out[i] = i % 2 ? spaceByte : markByte;
        // The same buffer is refilled for the next sector, so push has to copy it before
        // returning. The levels of a refused sector are already taken off, so a stopped pass
        // cannot be resumed.
        if (!push(_pBaseRawData))
            return false;
    }
    return true;
}
