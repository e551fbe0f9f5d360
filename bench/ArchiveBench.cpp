// Writing and reading back a document archive of 10,000 components through
// its XML property list.
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/PropertyListIO.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// The writer and the reader share this count: readDocument refuses an array of any other length,
// and both benchmarks multiply it by the iterations to report components per second.
constexpr int kComponents = 10000;

// Each component is an archive of its own, added between BeginArrayData and EndArrayData, which
// names the finished array. The key names and value types used here must stay in step with those
// in readDocument.
ArchiveDictionaryRef buildDocument()
{
    CDDArchive document(true, ptOrdinary);
    document.SetData("Current Page Number", 0);
    document.BeginArrayData();
    for (int n = 0; n < kComponents; ++n) {
        CDDArchive component(true, ptOrdinary);
        component.SetClassID(20);
        // The left edge wraps every 500 components while the top grows by fractions: component
        // 1234 gets x = 234 and y = 2.468, so whole and fractional numbers both go through the
        // XML.
        component.SetRectData("Bounds", n % 500, n / 500.0, 120.5, 40.25);
        component.SetData("Angle", n * 0.001);
        component.SetData("Color", CDDColor(1.0f, 0.5f, 0.0f, 1.0f));
        component.SetData("Gradient First Color", CDDColor(0.0f, 0.0f, 0.0f, 1.0f));
        CDDPen pen;
        pen.mWidth = 1.5;
        // Styles run from 0 to 23 and start over: component 30 gets style 6.
        pen.mStyle = n % 24;
        component.SetData("Pen Width", pen);
        component.SetData("Fill Background", n % 2 == 0);
        document.SetData("", component);
    }
    document.EndArrayData("Components");
    return document.Dettach();
}

void readDocument(const ArchiveDictionaryRef& tree, benchmark::State& state)
{
    CDDArchive document(false, ptOrdinary);
    document.Attach(tree);
    CDDArchive components(false, ptOrdinary);
    // The length is checked before the walk, so a tree that lost components ends in an error and
    // not in a flattering time.
    if (!document.GetData("Components", components) || components.GetArrayCount() != kComponents) {
        state.SkipWithError("components not read back");
        return;
    }
    // The sum gives the values read a use; handed to DoNotOptimize at the end, it keeps the
    // compiler from dropping the work.
    double sum = 0;
    for (int n = 0; n < components.GetArrayCount(); ++n) {
        CDDArchive component = components.objectAtIndexInArray(n);
        int classID = 0;
        double x = 0, y = 0, w = 0, h = 0, angle = 0;
        CDDColor color, first;
        CDDPen pen;
        bool filled = false;
        component.GetClassID(&classID);
        component.GetRectData("Bounds", &x, &y, &w, &h);
        component.GetData("Angle", &angle);
        component.GetData("Color", color);
        component.GetData("Gradient First Color", first);
        component.GetData("Pen Width", pen);
        component.GetData("Fill Background", &filled);
        sum += x + angle + pen.mWidth + classID + color.getOpacity();
        component.Dettach();
    }
    components.DettachArray();
    benchmark::DoNotOptimize(sum);
}

void BM_WriteArchive(benchmark::State& state)
{
    for (auto _ : state) {
        // The tree is built anew inside the loop, so the time covers making the components as well
        // as turning them into XML.
        const QByteArray xml = xmlPropertyListFromArchive(*buildDocument());
        benchmark::DoNotOptimize(xml.data());
        state.counters["bytes"] = double(xml.size());
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}

void BM_ReadArchive(benchmark::State& state)
{
    // The XML is made once before the loop; only parsing it and walking the tree are timed.
    const QByteArray xml = xmlPropertyListFromArchive(*buildDocument());
    for (auto _ : state) {
        const ArchiveDictionaryRef tree = archiveFromPropertyList(xml);
        if (!tree) {
            state.SkipWithError("archive not readable");
            break;
        }
        readDocument(tree, state);
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}

BENCHMARK(BM_WriteArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadArchive)->Unit(benchmark::kMillisecond);

} // namespace
