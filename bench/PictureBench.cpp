// Drawing pictures: 200 tiled, masked and tinted pictures on screen (the
// bitmap caches reused after the first frame) and for print at 600 dpi
// (every effect composed again at device resolution).
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/ImageConversions.h"
#include "kernel/foundation/PictureImage.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// 200 pictures at 20 to a row make ten rows, the 20 by 10 cells that the screen benchmark's
// surface is sized for, so a new count or row length means changing that size too.
constexpr int kPictures = 200;
constexpr double kSide = 40.0;

struct PicturePage {
    PicturePage()
        : tint(0, 0, 1, 0.5f)
    {
        // x * 4 and y * 4 reach 252 at most for a 64-pixel side, which keeps every channel within
        // 0 to 255; a larger side would leave that range.
        QImage art(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                art.setPixelColor(x, y, QColor(x * 4, y * 4, 128));
        image = PictureImage::fromBitmap(art);
        QImage grey(64, 64, QImage::Format_Grayscale8);
        // The brightest corner is (63 + 63) * 2 = 252, so the sum still fits one byte and the ramp
        // never wraps round to black.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                grey.scanLine(y)[x] = uchar((x + y) * 2);
        mask = CDDPicture(PictureImage::fromBitmap(grey));
        convertMaskImage(mask.image());
        pictures.resize(kPictures);
        for (CDDPicture& p : pictures)
            p.setData(image);
    }

    // Cells are 42 units apart: picture 21 falls in column 1, row 1, at (42, 42). The mask and the
    // tint go in by address from the page itself.
    void draw(CDDDrawer& drawer)
    {
        for (int i = 0; i < kPictures; ++i) {
            const double x = (i % 20) * (kSide + 2);
            const double y = (i / 20) * (kSide + 2);
            pictures[size_t(i)].draw(x, y, kSide, kSide, true, &mask, true, &tint, 0.8f, &drawer, pmTiled, 0.2,
                false, false, false, 400.0f, nullptr, 0.0, fmStretch, compType(0), nullptr, nullptr, false, 0, 0, 0,
                0, nullptr, nullptr, fiSolid);
        }
    }

    std::shared_ptr<PictureImage> image;
    CDDPicture mask;
    CDDColor tint;
    std::vector<CDDPicture> pictures;
};

void BM_PicturesOnScreen(benchmark::State& state)
{
    // Built once before the loop, so the same picture objects are drawn in every frame.
    PicturePage page;
    QImage surface(int(20 * (kSide + 2)), int(10 * (kSide + 2)), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        surface.fill(Qt::white);
        QPainter painter(&surface);
        CDDDrawer drawer(true);
        drawer.setPainter(&painter);
        page.draw(drawer);
    }
}
BENCHMARK(BM_PicturesOnScreen)->Unit(benchmark::kMillisecond);

void BM_PicturesForPrintAt600Dpi(benchmark::State& state)
{
    PicturePage page;
    for (auto _ : state) {
        QPicture recording;
        QPainter painter(&recording);
        CDDDrawer drawer(false);
        // Device pixels per point: 600 / 72 is about 8.33.
        drawer.mdScale = 600.0 / 72.0;
        drawer.setPainter(&painter);
        page.draw(drawer);
        // Ending the painter completes the recording, so its size is read only afterwards.
        painter.end();
        benchmark::DoNotOptimize(recording.size());
    }
}
BENCHMARK(BM_PicturesForPrintAt600Dpi)->Unit(benchmark::kMillisecond);

} // namespace
