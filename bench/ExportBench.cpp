// Exporting a disc label of 100 objects (text frames, gradient-filled
// shapes with shadows, and pictures) as PDF, as a 600-dpi TIFF and as a JPEG, with the
// time of each and the peak memory of the process (resident set size, in
// kilobytes).
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextExt.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "BenchMemory.h"

#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 100;

// The bitmaps the pictures show; they must outlive the document.
std::vector<std::shared_ptr<PictureImage>>& pictureImages()
{
    static std::vector<std::shared_ptr<PictureImage>> images;
    return images;
}

std::shared_ptr<PictureImage> photo(int seed)
{
    QImage image(256, 192, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, 256, 192);
    g.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 200, 230));
    g.setColorAt(1, QColor::fromHsv(seed * 71 % 360, 160, 120));
    p.fillRect(image.rect(), g);
    p.end();
    return PictureImage::fromBitmap(image);
}

// A 120 mm disc label: every fourth object a picture, every fourth from
// the second on a text frame with a few lines, the others shapes with
// linear or radial gradients, every other one with a shadow.
std::unique_ptr<CCDDocument> discLabel()
{
    auto document = std::make_unique<CCDDocument>();
    CFTCDDocument* element = document->ftDocument();
    const double W = element->getDocumentSizeX();
    for (int i = 0; i < kObjects; ++i) {
        const double x = (i % 10) * W / 10.0;
        const double y = (i / 10) * W / 10.0;
        if (i % 4 == 0) {
            auto* picture = new CFTPicture();
            pictureImages().push_back(photo(i));
            picture->SetDataPlacing(pmTiled);
            picture->SetObjectData(pictureImages().back().get());
            picture->SetDataPlacing(pmFitted);
            picture->SetOrigin(x, y);
            picture->SetSize(W / 8.0, W / 10.0);
            picture->SetHasShadow(i % 8 == 0);
            element->AddObject(picture, 0, false, false, 0, nullptr);
            continue;
        }
        if (i % 4 == 1) {
            auto* text = new CFTTextExt();
            text->InitWithOneTextBlockHavingOrigin(
                x, y, W / 9.0, W / 11.0, 0.0, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
            AttributeSet font;
            font.font = QFont(QStringLiteral("DejaVu Sans"), 7);
            AttributedString content(
                QStringLiteral("Track %1 \u2013 a title that runs on to the next line").arg(i), font);
            text->SetObjectData(&content);
            text->SetHasShadow(i % 8 == 1);
            element->AddObject(text, 0, false, false, 0, nullptr);
            continue;
        }
        auto* shape = new CFTBoxField(x, y, W / 9.0, W / 11.0, nullptr);
        const CDDColor first(float(i % 10) / 10.0f, 0.3f, 0.8f, 1.0f);
        const CDDColor second(0.9f, float(i % 7) / 7.0f, 0.2f, 1.0f);
        shape->SetFillColor(&first);
        shape->SetFilled(true);
        shape->SetFillingType(i % 2 ? fiLinearGradient : fiRadialGradient);
        shape->SetFirstGradientFillColor(&first);
        shape->SetSecondGradientFillColor(&second);
        shape->SetGradientAngle(i * 9.0);
        shape->SetHasShadow(i % 2 == 0);
        element->AddObject(shape, 0, i % 3 == 0, false, 0, nullptr);
    }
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

void BM_ExportTIFF600(benchmark::State& state)
{
    auto document = discLabel();
    const int colorModel = int(state.range(0));
    for (auto _ : state) {
        const QByteArray tiff = document->TIFFDataForComponents(nullptr, 0, 9, true, 600, true, colorModel, true);
        if (tiff.isEmpty())
            state.SkipWithError("no TIFF");
        benchmark::DoNotOptimize(tiff.size());
    }
    state.counters["peak_rss_kB"] = peakKilobytes();
}
BENCHMARK(BM_ExportTIFF600)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExportJPEG(benchmark::State& state)
{
    auto document = discLabel();
    const int colorModel = int(state.range(0));
    for (auto _ : state) {
        const QByteArray jpeg = document->JPEGDataForComponents(nullptr, 0, 9, false, 150, 7.0, colorModel, true);
        if (jpeg.isEmpty())
            state.SkipWithError("no JPEG");
        benchmark::DoNotOptimize(jpeg.size());
    }
    state.counters["peak_rss_kB"] = peakKilobytes();
}
BENCHMARK(BM_ExportJPEG)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
