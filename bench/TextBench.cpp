// Lays out and draws a 5,000-word text across ten containers.
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The words run from word0 to word112 and start over. Tag 12 goes on each word whose index divides
// by 50, the first included, which makes 100 tagged words.
AttributedString longText()
{
    AttributeSet body;
    body.font = QFont(QStringLiteral("DejaVu Sans"), 10);
    AttributeSet field = body;
    field.textTag = CCTextTagAttribute(12);
    field.foregroundColor = QColor(Qt::blue);
    AttributedString text;
    for (int i = 0; i < 5000; ++i) {
        // Breaks come before words 97, 194 and so on up to 4947, 51 in all; the test for i > 0
        // keeps the text from opening with an empty paragraph.
        if (i % 97 == 0 && i > 0)
            text.append(QStringLiteral("\n"), body);
        text.append(QStringLiteral("word%1 ").arg(i % 113), i % 50 == 0 ? field : body);
    }
    return text;
}

// The manager is declared last and so destroyed first, while the storage and containers it was
// given by address still exist.
struct Flow {
    TextStorage storage {longText()};
    std::vector<std::unique_ptr<TextContainer>> containers;
    CCLayoutManager manager;

    Flow()
    {
        manager.setTextStorage(&storage);
        for (int i = 0; i < 10; ++i) {
            containers.push_back(std::make_unique<TextContainer>(QSizeF(300, 420)));
            manager.addTextContainer(containers.back().get());
        }
        manager.setHighlightedDataField(12);
    }
};

void BM_LayOutTenContainers(benchmark::State& state)
{
    Flow flow;
    for (auto _ : state) {
        // Without this, passes after the first could find the layout already done and time
        // nothing.
        flow.manager.invalidateLayout();
        benchmark::DoNotOptimize(flow.manager.firstUnlaidCharacterIndex());
    }
}
BENCHMARK(BM_LayOutTenContainers)->Unit(benchmark::kMillisecond);

void BM_LayOutAndDrawTenContainers(benchmark::State& state)
{
    Flow flow;
    // Ten containers 300 wide stand side by side, so the last is drawn from x 2700 to 3000.
    QImage page(QSize(3000, 430), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        flow.manager.invalidateLayout();
        page.fill(Qt::white);
        QPainter painter(&page);
        for (size_t i = 0; i < flow.containers.size(); ++i)
            flow.manager.drawGlyphsForGlyphRange(flow.manager.glyphRangeForTextContainer(flow.containers[i].get()),
                QPointF(300.0 * double(i), 0), &painter);
    }
}
BENCHMARK(BM_LayOutAndDrawTenContainers)->Unit(benchmark::kMillisecond);

} // namespace
