// Exporting a disc label of 100 objects (text frames, gradient-filled
// shapes with shadows, and pictures) as PDF, and as 600-dpi TIFF and JPEG
// in RGB and CMYK, with the time of each and the peak memory of the process
// (resident set size, in kilobytes), and, for the bitmaps, the peak memory
// of one export over the raster it makes.
#include "document/CCBitmapImageRep.h"
#include "document/CCDDocument.h"
#include "MixedObjects.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "BenchMemory.h"

#include <jpeglib.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 100;

// The drawing laid over white, as the forms without alpha show it.
QImage overWhite(const QImage& drawing)
{
    QImage flat(drawing.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, drawing);
    return flat;
}

// A 120 mm disc label of the mixed objects.
std::unique_ptr<CCDDocument> discLabel()
{
    auto document = std::make_unique<CCDDocument>();
    MixedObjects::add(document->ftDocument(), kObjects);
    return document;
}

void BM_ExportPDF(benchmark::State& state)
{
    auto document = discLabel();
    for (auto _ : state) {
        const QByteArray pdf = document->PDFDataForDocument(document->ftDocument(), 9, true, false, true);
        if (pdf.isEmpty())
            state.SkipWithError("no PDF");
        benchmark::DoNotOptimize(pdf.size());
    }
    state.counters["peak_rss_kB"] = peakKilobytes();
}
BENCHMARK(BM_ExportPDF)->Unit(benchmark::kMillisecond);

// The four 600-dpi bitmap exports side by side with what they are made of:
// the whole export, the drawing alone (the bitmap as the export makes it),
// and the encoding of the same raster with the library alone (libtiff, LZW;
// libjpeg at quality 70), the raster prepared in the library's own sample
// layout before the clock starts. Arguments: the form (0 TIFF, 1 JPEG) and
// the colour model (0 RGB, 1 CMYK).
constexpr int kResolution = 600;
constexpr double kJPEGFactor = 7.0;

// A figure of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); 0 when
// it cannot be read.
double statusKilobytes(const char* key)
{
    double value = 0.0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t length = std::strlen(key);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, key, length) == 0 && line[length] == ':')
                value = std::atof(line + length + 1);
        std::fclose(f);
    }
    return value;
}

// Sets the peak resident size back to the current one (Linux 4.0 on), so
// the peak of one export can be read.
void resetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

const char* formName(int64_t form, int64_t colorModel)
{
    static const char* names[2][2] = { { "RGB TIFF", "CMYK TIFF" }, { "RGB JPEG", "CMYK JPEG" } };
    return names[form & 1][colorModel & 1];
}

QByteArray export600(CCDDocument& document, bool jpeg, int colorModel)
{
    return jpeg ? document.JPEGDataForComponents(nullptr, 0, 9, true, kResolution, kJPEGFactor, colorModel, true)
                : document.TIFFDataForComponents(nullptr, 0, 9, true, kResolution, true, colorModel, true);
}

void BM_Export600(benchmark::State& state)
{
    auto document = discLabel();
    const bool jpeg = state.range(0) == 1;
    const int colorModel = int(state.range(1));
    state.SetLabel(formName(state.range(0), colorModel));
    for (auto _ : state) {
        const QByteArray data = export600(*document, jpeg, colorModel);
        if (data.isEmpty())
            state.SkipWithError("no data");
        benchmark::DoNotOptimize(data.size());
    }
    // The memory of one more export beyond what the document holds once it
    // has been exported (its shadow images): its peak over the resident
    // size before it, against the raster of 4 bytes a pixel.
    double raster = 0.0;
    if (const auto rep = document->BitmapImageRepForComponents(nullptr, 0, 9, true, kResolution, colorModel, true))
        raster = double(rep->pixelsWide()) * rep->pixelsHigh() * 4.0 / 1024.0;
    resetPeak();
    const double before = statusKilobytes("VmRSS");
    benchmark::DoNotOptimize(export600(*document, jpeg, colorModel).size());
    const double peak = statusKilobytes("VmHWM");
    state.counters["raster_kB"] = raster;
    state.counters["export_peak_kB"] = peak - before;
    state.counters["peak_per_raster"] = raster > 0 ? (peak - before) / raster : 0.0;
}
BENCHMARK(BM_Export600)->ArgsProduct({ { 0, 1 }, { 0, 1 } })->Unit(benchmark::kMillisecond);

void BM_Draw600(benchmark::State& state)
{
    auto document = discLabel();
    const int colorModel = int(state.range(0));
    for (auto _ : state) {
        const auto rep = document->BitmapImageRepForComponents(nullptr, 0, 9, true, kResolution, colorModel, true);
        if (!rep)
            state.SkipWithError("no bitmap");
        benchmark::DoNotOptimize(rep.get());
    }
}
BENCHMARK(BM_Draw600)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The export's raster in the library's sample layout: RGBA (premultiplied,
// as the export keeps it), CMYK, or RGB over white for JPEG.
std::vector<uchar> librarySamples(const QImage& drawing, bool jpeg, int colorModel, int* components)
{
    const QImage flat = colorModel == 1 || jpeg ? overWhite(drawing) : drawing;
    *components = jpeg && colorModel != 1 ? 3 : 4;
    std::vector<uchar> samples;
    samples.reserve(size_t(flat.width()) * flat.height() * size_t(*components));
    for (int y = 0; y < flat.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        for (int x = 0; x < flat.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            if (colorModel == 1) {
                const int c = 255 - r, m = 255 - g, ye = 255 - b;
                const int k = std::min({ c, m, ye });
                const int rest = 255 - k;
                const int inks[4] = { rest ? (c - k) * 255 / rest : 0, rest ? (m - k) * 255 / rest : 0,
                    rest ? (ye - k) * 255 / rest : 0, k };
                for (int ink : inks)
                    samples.push_back(uchar(jpeg ? 255 - ink : ink));
            } else {
                samples.insert(samples.end(), { uchar(r), uchar(g), uchar(b) });
                if (*components == 4)
                    samples.push_back(uchar(qAlpha(line[x])));
            }
        }
    }
    return samples;
}

struct MemoryTIFF {
    std::vector<char> bytes;
    toff_t position = 0;
};

size_t encodeTIFF(const std::vector<uchar>& samples, int w, int h, int colorModel)
{
    MemoryTIFF file;
    TIFF* tiff = TIFFClientOpen(
        "bench", "w", &file, [](thandle_t, void*, tmsize_t) -> tmsize_t { return 0; },
        [](thandle_t handle, void* data, tmsize_t size) -> tmsize_t {
            auto* f = static_cast<MemoryTIFF*>(handle);
            if (f->position + size > f->bytes.size())
                f->bytes.resize(f->position + size);
            std::memcpy(f->bytes.data() + f->position, data, size_t(size));
            f->position += toff_t(size);
            return size;
        },
        [](thandle_t handle, toff_t offset, int whence) -> toff_t {
            auto* f = static_cast<MemoryTIFF*>(handle);
            f->position = (whence == SEEK_CUR ? f->position : whence == SEEK_END ? f->bytes.size() : 0) + offset;
            return f->position;
        },
        [](thandle_t) { return 0; }, [](thandle_t handle) { return toff_t(static_cast<MemoryTIFF*>(handle)->bytes.size()); },
        [](thandle_t, void**, toff_t*) { return 0; }, [](thandle_t, void*, toff_t) { });
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(4));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    if (colorModel == 1) {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_SEPARATED));
    } else {
        const uint16_t extra[1] = { EXTRASAMPLE_ASSOCALPHA };
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
    }
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_LZW));
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, uint32_t(-1)));
    for (int y = 0; y < h; ++y)
        TIFFWriteScanline(tiff, const_cast<uchar*>(samples.data()) + size_t(y) * w * 4, uint32_t(y), 0);
    TIFFClose(tiff);
    return file.bytes.size();
}

size_t encodeJPEG(const std::vector<uchar>& samples, int w, int h, int components)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr error {};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = components;
    info.in_color_space = components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, int(kJPEGFactor * 10), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row[1] = { const_cast<uchar*>(samples.data()) + size_t(info.next_scanline) * w * components };
        jpeg_write_scanlines(&info, row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::free(out);
    return size_t(size);
}

void BM_EncodeWithLibraryAlone600(benchmark::State& state)
{
    auto document = discLabel();
    const bool jpeg = state.range(0) == 1;
    const int colorModel = int(state.range(1));
    state.SetLabel(formName(state.range(0), colorModel));
    const auto rep = document->BitmapImageRepForComponents(nullptr, 0, 9, true, kResolution, 0, true);
    if (!rep) {
        state.SkipWithError("no bitmap");
        return;
    }
    const int w = rep->pixelsWide(), h = rep->pixelsHigh();
    int components = 4;
    const std::vector<uchar> samples = librarySamples(rep->image(), jpeg, colorModel, &components);
    for (auto _ : state)
        benchmark::DoNotOptimize(jpeg ? encodeJPEG(samples, w, h, components) : encodeTIFF(samples, w, h, colorModel));
}
BENCHMARK(BM_EncodeWithLibraryAlone600)->ArgsProduct({ { 0, 1 }, { 0, 1 } })->Unit(benchmark::kMillisecond);

} // namespace
