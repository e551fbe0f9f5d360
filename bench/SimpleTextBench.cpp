// A 1,000-label print run stepping 25 counter and 25 file fields (both
// layers of a design element's first page), and 200 simple texts fitted
// to new strings and drawn.
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTAText.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCounterField.h"
#include "kernel/model/CFTFileField.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void PrintRunOfFiftyFields(benchmark::State& state)
{
    // Declared before the element, so the folder and its records are removed only after the fields
    // that name the file are gone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Each record has three comma-separated columns, the range that 1 + i % 3 picks from below.
    for (int i = 0; i < 300; ++i)
        file.write(QStringLiteral("Name %1,Street %1,City %1\n").arg(i).toUtf8());
    // Closing flushes the records to disk before any field is given the path.
    file.close();

    CFTCDDocument element;
    const CFTComponent* defaults = element.getDefComponentText();
    for (int i = 0; i < 25; ++i) {
        auto* counter = new CFTCounterField(10, 5 * i, defaults);
        counter->Init(i, 1, true, 5);
        element.AddObject(counter, 0, false, false, 0, nullptr);
        auto* field = new CFTFileField(100, 5 * i, defaults);
        field->Init(fcColumn, 1 + i % 3);
        field->setDelimiter(CDDString(QStringLiteral(",")));
        field->SetFile(CDDString(path));
        // Fields with an odd i go to the background list, 12 of the 25; the counters all stay in
        // the front one.
        element.AddObject(field, 0, i % 2 == 1, false, 0, nullptr);
    }
    for (auto _ : state) {
        // One iteration is a whole run: reset, 1,000 steps, then clear.
        element.resetObjects();
        for (int label = 0; label < 1000; ++label)
            element.nextStepObjects();
        element.clearObjects();
    }
    // The items are labels, not fields, so the rate reads as labels per second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(PrintRunOfFiftyFields)->Unit(benchmark::kMillisecond);

void TwoHundredTextsFittedAndDrawn(benchmark::State& state)
{
    CFTCDDocument element;
    std::vector<std::unique_ptr<CFTAText>> texts;
    // The texts are owned here and not added to the element, which only supplies their defaults.
    // Ten columns by twenty rows put the last one at (545, 385), inside the 620 x 420 image.
    for (int i = 0; i < 200; ++i)
        texts.push_back(std::make_unique<CFTAText>(5 + (i % 10) * 60, 5 + (i / 10) * 20, element.getDefComponentText(),
            false));
    QImage image(620, 420, QImage::Format_ARGB32_Premultiplied);
    int round = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        CDDDrawer drawer(true);
        drawer.setPainter(&painter);
        // The round number makes every string differ from the one the text held in the previous
        // frame.
        ++round;
        for (size_t i = 0; i < texts.size(); ++i) {
            texts[i]->SetString(CDDString(QStringLiteral("Label %1 round %2").arg(i).arg(round)));
            texts[i]->Draw(&drawer, false, nullptr, false, false, false);
        }
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(TwoHundredTextsFittedAndDrawn)->Unit(benchmark::kMillisecond);

} // namespace
