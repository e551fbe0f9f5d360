// Labelflash image conversion and the geometry of a print: the formulas,
// the gradation levels and patterns of a pixel's passes, the de-interleave
// and the write plan worked out from the mode page.
#include "LabelflashTestSupport.h"

#include "print/CLlsp.h"
#include "print/LFProgressCalculator.h"
#include "print/LabelflashImageConversion.h"
#include "print/LabelflashPrintPlan.h"
#include "print/LabelflashSectorComposer.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using Pixels = LabelflashSectorComposer::Pixels;

// The result points into the image's own pixel memory, so the image has to outlive it. A null
// image gives a null pointer with zero sizes, which the bitmap checks below rely on.
Pixels pixelsOf(const QImage& image)
{
    return { image.constBits(), image.width(), image.height(), int(image.bytesPerLine()), image.depth() };
}

CLlsp defaultPage()
{
    CLlsp page;
    page.setData(LLSPdefault);
    return page;
}

// The patterns (as levels of the table) of sample 0 in each pass of the
// first image track of a bitmap of one colour, single precision.
std::vector<int> passPatterns(QColor colour, unsigned overwrite, double gamma)
{
    const CLlsp page = defaultPage();
    LabelflashPrintPlan plan;
    LabelflashPrintPlan::Request request;
    request.overwriteCount = overwrite;
    request.doublePrecision = false;
    EXPECT_TRUE(plan.make(page, request));
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(colour);
    LabelflashSectorComposer composer;
    EXPECT_TRUE(composer.setGradBMPOptions(pixelsOf(image)));
    EXPECT_TRUE(composer.makeDrawData(pixelsOf(image), gamma));
    composer.setGeometry(plan, 25.0, 58.0, overwrite, false);
    std::vector<unsigned> levels;
    composer.levelsOfTrack(0, levels);
    std::vector<int> patterns;
    for (unsigned pass = 0; pass < overwrite; ++pass) {
        bool first = true;
        composer.composePass(levels, [&](const uint8_t* sector) {
            if (first) {
                // Sample 0 lies in the first 24 bytes of a pass's first sector. Counting its marks
                // gives back the level, as an even pattern of level 3 holds three of them.
                patterns.push_back(int(std::count(sector, sector + 24, LabelflashSector::markByte)));
                EXPECT_EQ(sector[2352], 0x54);
                EXPECT_EQ(sector[2447], 0x4A);
            }
            first = false;
            return true;
        });
    }
    return patterns;
}

} // namespace

TEST(LabelflashConversion, Formulas)
{
    int sector = 0;
    EXPECT_TRUE(CalcStartSector(25.0, 58.0, &sector));
    EXPECT_EQ(sector, 236935);
    // A recognisable value: the check after the three refusals shows that they leave the output
    // untouched.
    sector = -7;
    EXPECT_FALSE(CalcStartSector(21.9, 58.0, &sector));
    EXPECT_FALSE(CalcStartSector(30.0, 30.0, &sector));
    EXPECT_FALSE(CalcStartSector(25.0, 59.1, &sector));
    EXPECT_EQ(sector, -7);
    unsigned frames = 0;
    // The result fits 7350 frames a second, the 75 sectors of 98 frames of a single-speed CD: 7350
    // × 47.25 × 60 / 7875 = 2646, or 27 sectors of 98 frames.
    EXPECT_TRUE(CalcEFMframes(7875.0, 47.25, &frames));
    EXPECT_EQ(frames, 2646u);
    EXPECT_TRUE(CalcEFMframes(225.0, 22.5, &frames));
    EXPECT_EQ(frames, 44100u);
    EXPECT_FALSE(CalcEFMframes(0.0, 45.0, &frames));
    // 34 mm at 0.74 µm is 45945.9 tracks, and the part track is dropped.
    EXPECT_EQ(CalcTracks(24.0, 58.0, 0.74), 45945);
    EXPECT_EQ(CalcGamma(1.0), 1.5);
    EXPECT_EQ(CalcGamma(0.848), 1.58);
    EXPECT_EQ(CalcFeedStepLength(1, 8, 95.0), 11.875);
    EXPECT_EQ(CalcFeedStepLength(0, 8, 95.0), 95.0);
    // Two thirds are cut to two decimals, not rounded to 0.67.
    EXPECT_EQ(CalcTimeReq(2, 3), 0.66);
    for (double gamma : { 0.5, 1.58, 3.0 }) {
        EXPECT_EQ(GammaCorrection(0, gamma), 0);
        EXPECT_EQ(GammaCorrection(255, gamma), 255);
    }
    // (165 / 255) ^ 1.58 × 255 is about 128.2.
    EXPECT_EQ(GammaCorrection(165, 1.58), 128);
    const unsigned char red[4] = { 0, 0, 255, 255 }; // blue, green, red, alpha
    // Red weighs 0.299 in the grey value, so 255 gives 76.2, cut to 76. Read in the wrong byte
    // order, the pixel would count as blue and give 29.
    EXPECT_EQ(CalcMonoTone(red, 1.0), 76);
}

TEST(LabelflashConversion, PatternTables)
{
    const auto runOf = [](const uint8_t* pattern, int length) {
        std::string marks;
        for (int i = 0; i < length; ++i)
            marks += pattern[i] == 0x54 ? 'T' : pattern[i] == 0x4A ? 'J' : '?';
        return marks;
    };
    EXPECT_EQ(runOf(GradEven(0), 24), std::string(24, 'J'));
    // In the even table the level is the number of marks, which grow outwards from the middle:
    // level 1 marks byte 12, level 3 bytes 11 to 13.
    EXPECT_EQ(runOf(GradEven(1), 24), std::string(12, 'J') + "T" + std::string(11, 'J'));
    EXPECT_EQ(runOf(GradEven(3), 24), std::string(11, 'J') + "TTT" + std::string(10, 'J'));
    EXPECT_EQ(runOf(GradEven(24), 24), std::string(24, 'T'));
    // Here the level is not the mark count: 5 gives one mark, 28 gives 22, and 30 fills the 24
    // bytes.
    EXPECT_EQ(runOf(GradNonEven(5), 24), std::string(11, 'J') + "T" + std::string(12, 'J'));
    EXPECT_EQ(runOf(GradNonEven(28), 24), "JJ" + std::string(22, 'T'));
    EXPECT_EQ(runOf(GradNonEven(30), 24), std::string(24, 'T'));
    EXPECT_EQ(runOf(GradEvenDouble(1), 12), "JJJJJJTJJJJJ");
    EXPECT_EQ(runOf(GradEvenDouble(12), 12), std::string(12, 'T'));
    // The entries are distances to read ahead. The de-interleave test shows 145 for byte 0 and 71
    // for byte 1, which is 74 less.
    for (int b = 1; b < 24; b += 2)
        EXPECT_EQ(DeIntlvTable[b], DeIntlvTable[b - 1] - 74);
}

TEST(LabelflashConversion, LevelsSpreadOverThePasses)
{
    // Overwrite 14, even scheme: 24 levels a pass at most.
    EXPECT_EQ(passPatterns(Qt::white, 14, 1.58), std::vector<int>(14, 24));
    // The passes are filled from the front, not evenly. With 14 × 24 = 336 levels in all, 128 ×
    // 336 / 255 is 168, so seven passes are full and seven empty.
    std::vector<int> half(7, 24);
    half.resize(14, 0);
    EXPECT_EQ(passPatterns(QColor(165, 165, 165), 14, 1.58), half); // 128 after the gamma: 168 levels
    // Red is 76 as grey and 37 after the gamma; 37 × 336 / 255 is 48.8, cut to 48, which makes two
    // full passes.
    std::vector<int> red { 24, 24 }; // 37 after the gamma: 48 levels
    red.resize(14, 0);
    EXPECT_EQ(passPatterns(QColor(255, 0, 0), 14, 1.58), red);
    // Blue is 29 as grey and 8 after the gamma; 8 × 336 / 255 is 10.5, cut to 10, less than one
    // pass holds.
    std::vector<int> blue { 10 }; // 8 after the gamma: 10 levels
    blue.resize(14, 0);
    EXPECT_EQ(passPatterns(QColor(0, 0, 255), 14, 1.58), blue);
}

TEST(LabelflashConversion, SamplingAndBitmapChecks)
{
    const CLlsp page = defaultPage();
    LabelflashPrintPlan plan;
    ASSERT_TRUE(plan.make(page, {}));
    // 116 pixels across a label of 2 × 58 mm make one pixel a millimetre, so radii read off as
    // pixel distances. samplePixel takes its radius in micrometres.
    QImage image(116, 116, QImage::Format_ARGB32);
    image.fill(Qt::white);
    LabelflashSectorComposer composer;
    ASSERT_TRUE(composer.setGradBMPOptions(pixelsOf(image)));
    composer.setGeometry(plan, 25.0, 58.0, 1, true);
    int x = 0, y = 0;
    // Angle 0 lies r × magnification left of the centre (58, 58).
    composer.samplePixel(25000.0, 0, &x, &y);
    EXPECT_EQ(x, 58 - 25);
    EXPECT_EQ(y, 58);
    composer.samplePixel(25000.0, composer.drawFrames() / 4, &x, &y);
    EXPECT_EQ(x, 58);
    EXPECT_EQ(y, 58 + 25); // the angle grows towards the bottom

    EXPECT_FALSE(composer.setGradBMPOptions({}));
    QImage small(8, 8, QImage::Format_RGB16);
    EXPECT_FALSE(composer.setGradBMPOptions(pixelsOf(small)));
    QImage empty;
    EXPECT_FALSE(composer.setGradBMPOptions(pixelsOf(empty)));
}

TEST(LabelflashConversion, DeinterleaveReadsAheadPastTheSubcodes)
{
    std::vector<uint8_t> in(3 * 2448);
    // Adding i / 251 breaks the 256-byte period of i × 7, so bytes 256 apart differ and a read
    // that is wrong by that distance shows.
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = uint8_t(i * 7 + i / 251);
    std::vector<uint8_t> out(2448);
    DeinterleaveSector(in.data(), out.data());
    EXPECT_EQ(out[0], in[145]);
    EXPECT_EQ(out[1], in[1 + 71]);
    // Byte 2351 reads 2711 ahead, to 5062, beyond the 4896 bytes of two sectors; that is why the
    // input holds three.
    EXPECT_EQ(out[2351], in[5062]);
    EXPECT_TRUE(std::equal(out.begin() + 2352, out.end(), in.begin() + 2352));
}

TEST(LabelflashPlan, RevolutionsAreCutIntoEqualWrites)
{
    CLlsp page = defaultPage();
    LabelflashPrintPlan plan;
    ASSERT_TRUE(plan.make(page, {}));
    // 27 sectors exceed the limit of 26 a write. Halves do not come out whole but thirds do, hence
    // 3 writes of 9.
    EXPECT_EQ(plan.sectorsPerRevolution, 27u);
    EXPECT_EQ(plan.transfersPerRevolution, 3);
    EXPECT_EQ(plan.transferBlocks, 9u);
    EXPECT_EQ(plan.drawEFMFrames, 2 * 2646u);

    // 29 sectors a revolution (4500 rpm at 29×) cannot be cut below 26 but
    // into single sectors.
    uint8_t list[200];
    std::memcpy(list, LLSPdefault, 200);
    // Two fractions, each a 16-bit numerator and denominator with the high byte first: 0x1194 / 1
    // is 4500 rpm and 29 / 1 the speed factor. They go into the first record and into the current
    // speed, so that the two agree.
    const uint8_t speed29[8] = { 0x11, 0x94, 0, 1, 0, 29, 0, 1 };
    std::memcpy(list + 92, speed29, 8);
    std::memcpy(list + 44, speed29, 4);
    std::memcpy(list + 50, speed29 + 4, 4);
    page.setData(list);
    ASSERT_TRUE(plan.make(page, {}));
    EXPECT_EQ(plan.sectorsPerRevolution, 29u);
    EXPECT_EQ(plan.transfersPerRevolution, 29);
    EXPECT_EQ(plan.transferBlocks, 1u);
}

TEST(LabelflashPlan, AWholeLabelAtOverwrite14)
{
    const CLlsp page = defaultPage();
    LabelflashPrintPlan plan;
    LabelflashPrintPlan::Request request;
    request.overwriteCount = 14;
    ASSERT_TRUE(plan.make(page, request));
    EXPECT_EQ(plan.startSector, 236935u);
    EXPECT_EQ(plan.trackStepLength, 11.875);
    // One sled step is shared by the 14 overwrites: 11.875 / 14 = 0.8482 µm.
    EXPECT_NEAR(plan.trackPitch, 0.848, 0.001);
    EXPECT_EQ(plan.gamma, 1.58);
    // 33000 µm / 0.8482 µm is 38905.3 tracks, cut to whole ones; 38905 / 14 then gives 2778 whole
    // clusters.
    EXPECT_EQ(plan.numTracks, 38905);
    EXPECT_EQ(plan.trackCluster, 2778);
    // 2778 clusters × 14 × 27 sectors. In writes of 9 that is 116676, one more than the total
    // expected next.
    EXPECT_EQ(plan.transferSectors, 1050084u);
    EXPECT_EQ(plan.totalWrites, 116675u);
    // 38905 revolutions at 7875 rpm, which is 131.25 a second.
    EXPECT_NEAR(plan.estimatedSeconds(), 296.4, 0.1);
    EXPECT_EQ(plan.totalGrad, 14 * 12u);
}

TEST(LabelflashPlan, PrintsThatCannotBeMade)
{
    struct Case {
        const char* what;
        double inner;
        double outer;
        unsigned overwrite;
        unsigned writeLimit;
        int pageOffset; // a field set to 0, or -1
    };
    // Each row breaks one thing and keeps the other values printable. From 57.995 to 58 mm is 5
    // µm, about five tracks of 0.848 µm, too few for an image track of 14.
    const Case cases[] = {
        { "radius", 21.9, 58.0, 14, 26, -1 },
        { "radius", 58.0, 58.0, 14, 26, -1 },
        { "overwrite count", 25.0, 58.0, 0, 26, -1 },
        { "no whole image track", 57.995, 58.0, 14, 26, -1 },
        { "write limit", 25.0, 58.0, 14, 0, -1 },
        { "rotation speed", 25.0, 58.0, 14, 26, 92 + 12 }, // record 1's rpm
        { "sled resolution", 25.0, 58.0, 14, 26, 62 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint8_t list[200];
        std::memcpy(list, LLSPdefault, 200);
        if (c.pageOffset >= 0) {
            list[c.pageOffset] = list[c.pageOffset + 1] = 0;
            if (c.pageOffset == 92 + 12) // the current speed too, so record 1 stays selected
                list[44] = list[45] = 0;
        }
        CLlsp page;
        page.setData(list);
        LabelflashPrintPlan plan;
        LabelflashPrintPlan::Request request;
        request.innerRadius = c.inner;
        request.outerRadius = c.outer;
        request.overwriteCount = c.overwrite;
        request.writeMaxLength = c.writeLimit;
        EXPECT_FALSE(plan.make(page, request));
        EXPECT_FALSE(plan.failure.isEmpty());
    }
}

TEST(LabelflashPlan, FuzzyTimeEstimate)
{
    InstantClock clock;
    LFProgressCalculator whole(116675, 0, 38905, 7875);
    EXPECT_EQ(whole.getFuzzyEstimate(), QStringLiteral("5 minutes remaining"));
    EXPECT_TRUE(whole.getFuzzyEstimate().isNull()); // the minutes shown only go down
    clock.mNow += 2 * 60 * 1000; // a minute of estimate gone
    EXPECT_EQ(whole.getFuzzyEstimate(), QStringLiteral("4 minutes remaining"));

    LFProgressCalculator nearEnd;
    nearEnd.startSeconds = LFProgressCalculator::nowSeconds();
    nearEnd.estimatedSeconds = 55.0;
    EXPECT_EQ(nearEnd.getFuzzyEstimate(), QStringLiteral("Less than 1 minute remaining"));
    // Ten seconds less still falls in the last minute, whose text has already been given, so there
    // is nothing new to show.
    nearEnd.estimatedSeconds = 45.0;
    EXPECT_TRUE(nearEnd.getFuzzyEstimate().isNull());
}
