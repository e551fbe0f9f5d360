// Draws 20 circle texts of 200 characters each, on ellipses (the numerical
// sums) and on circles (the closed forms); every drawing lays its text out
// twice.
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTACircleText.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kTexts = 20;
constexpr int kCharacters = 200;

// Makes texts that differ in size and direction but share one string, so that ellipses and circles
// are compared on the same characters.
std::vector<std::unique_ptr<CFTACircleText>> circleTexts(bool ellipses)
{
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    QString string;
    // Ten words of 6 characters and twenty of 7 come to exactly 200, so the loop ends after
    // "word29 "; the truncation below cuts only if kCharacters is set to a length that falls
    // inside a word.
    for (int i = 0; string.size() < kCharacters; ++i)
        string += QStringLiteral("word%1 ").arg(i);
    string.truncate(kCharacters);
    std::vector<std::unique_ptr<CFTACircleText>> texts;
    for (int i = 0; i < kTexts; ++i) {
        // Widths go from 260 to 336, which fits the 400-pixel image from x = 10. An ellipse is 0.7
        // times as high as wide, the first one 260 by 182.
        const double side = 260 + 4 * i;
        auto text = std::make_unique<CFTACircleText>(10, 10, side, ellipses ? side * 0.7 : side, nullptr);
        text->SetAttributedString(AttributedString(string, a));
        // Even texts run one way round and odd ones the other, so both directions are measured.
        text->SetRightTextDirection(i % 2 == 0);
        texts.push_back(std::move(text));
    }
    return texts;
}

void drawCircleTexts(benchmark::State& state, bool ellipses)
{
    const auto texts = circleTexts(ellipses);
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    CDDDrawer drawer(false);
    drawer.setPainter(&painter);
    quint64 layouts = 0;
    quint64 draws = 0;
    for (auto _ : state) {
        for (const auto& text : texts) {
            // layoutCount is a running total, so the difference across Draw gives the layouts
            // caused by that drawing and leaves out those made while setting up.
            const quint64 before = text->GetText()->layoutManager().layoutCount();
            text->Draw(&drawer, false, nullptr, false, false, false);
            layouts += text->GetText()->layoutManager().layoutCount() - before;
            ++draws;
        }
        benchmark::DoNotOptimize(image.bits());
    }
    // The average over all drawings; a rise means that a drawing lays its text out more often than
    // before.
    state.counters["layouts per draw"] = draws ? double(layouts) / double(draws) : 0.0;
}

void BM_DrawCircleTextsOnEllipses(benchmark::State& state)
{
    drawCircleTexts(state, true);
}
BENCHMARK(BM_DrawCircleTextsOnEllipses)->Unit(benchmark::kMillisecond);

void BM_DrawCircleTextsOnCircles(benchmark::State& state)
{
    drawCircleTexts(state, false);
}
BENCHMARK(BM_DrawCircleTextsOnCircles)->Unit(benchmark::kMillisecond);

} // namespace
