// The plane geometry the canvas runs on every drag step of a large
// selection: frames turned into corners and back, and the hulls and circles
// of many points.
#include "kernel/foundation/FTGeometry.h"
#include "kernel/foundation/FTLine.h"
#include "kernel/foundation/PlatformGeometry.h"
#include "kernel/foundation/PolygonGeometry.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Size of every input set below, and the number of items each iteration reports where a rate is
// given.
constexpr int kCount = 10000;

// Builds the same frames on every run, because the generator starts from a fixed seed, so timings
// can be compared between runs. Sides are at least 1, which keeps empty frames out, and angles run
// over nearly a full turn in radians. The braces draw the values from left to right: position,
// size, then angle.
std::vector<FTOldObjectsGeometry> frames()
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> position(-500, 500), extent(1, 200), angle(0, 6.28);
    std::vector<FTOldObjectsGeometry> result(kCount);
    for (FTOldObjectsGeometry& g : result)
        g = {{position(random), position(random), extent(random), extent(random)}, angle(random)};
    return result;
}

// Points spread evenly over a square of side 2000 around the origin, again from a fixed seed. Few
// of them end up on the hull; nearly all lie inside it.
std::vector<Vector2d> points()
{
    std::mt19937 random(9);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    std::vector<Vector2d> result(kCount);
    for (Vector2d& p : result)
        p = {coordinate(random), coordinate(random)};
    return result;
}

// Each frame goes to its corner form and straight back, so one item is two conversions.
void BM_FrameToCornersAndBack(benchmark::State& state)
{
    const std::vector<FTOldObjectsGeometry> all = frames();
    for (auto _ : state) {
        for (const FTOldObjectsGeometry& g : all) {
            const FTOldObjectsGeometry back = FTOldFromNewObjectsGeometry(FTNewFromOldObjectsGeometry(g));
            benchmark::DoNotOptimize(back);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameToCornersAndBack);

// Takes the upright form of each frame's rectangle together with its angle, without going through
// the corners.
void BM_OutliningRects(benchmark::State& state)
{
    const std::vector<FTOldObjectsGeometry> all = frames();
    for (auto _ : state) {
        for (const FTOldObjectsGeometry& g : all)
            benchmark::DoNotOptimize(outliningRect(nsRect(g.rect), g.angle));
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_OutliningRects);

// The time includes turning each frame into corners, since the line starts at its first corner;
// 0.3 is the same for all lines.
void BM_LinesThroughCorners(benchmark::State& state)
{
    const std::vector<FTOldObjectsGeometry> all = frames();
    for (auto _ : state) {
        for (const FTOldObjectsGeometry& g : all) {
            const FTNewObjectsGeometry n = FTNewFromOldObjectsGeometry(g);
            benchmark::DoNotOptimize(FTLine(n.p0, 0.3).delta());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_LinesThroughCorners);

void BM_GiftWrappingHull(benchmark::State& state)
{
    const std::vector<Vector2d> source = points();
    std::vector<Vector2d> work(source.size());
    for (auto _ : state) {
        // convexMN gets writable data, so every iteration starts again from the untouched points.
        // The sizes match, so the assignment reuses the storage of work, but the copy itself is
        // part of the measured time.
        work = source;
        benchmark::DoNotOptimize(convexMN(unsigned(work.size()), work.data()));
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_GiftWrappingHull);

// The source is only read and the hull goes to a buffer of its own, so no fresh copy is needed per
// iteration as in the gift wrapping case. The buffer has room for every point, enough even if all
// of them were on the hull.
void BM_MonotoneChainHull(benchmark::State& state)
{
    const std::vector<Vector2d> source = points();
    std::vector<Vector2d> hull(source.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(convexNlogN(unsigned(source.size()), source.data(), hull.data()));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_MonotoneChainHull);

void BM_HullCentroidOfCorners(benchmark::State& state)
{
    // What the centre of turning of a selection costs: the corners of all
    // frames, their hull and its centroid.
    const std::vector<FTOldObjectsGeometry> all = frames();
    std::vector<Vector2d> corners;
    // Four corners per frame, 40000 in all. clear() keeps this capacity, so no iteration after
    // this allocates for the corners.
    corners.reserve(4 * all.size());
    for (auto _ : state) {
        corners.clear();
        for (const FTOldObjectsGeometry& g : all) {
            const FTNewObjectsGeometry n = FTNewFromOldObjectsGeometry(g);
            for (const FTPoint& p : {n.p0, n.p1, n.p2, n.p3})
                corners.push_back({p.x, p.y});
        }
        // The centroid is taken from the first h entries of the same array, so this relies on
        // convexMN leaving the hull's corners there.
        const unsigned int h = convexMN(unsigned(corners.size()), corners.data());
        Vector2d c;
        benchmark::DoNotOptimize(centerPlg(h, corners.data(), c));
    }
    // Items are frames, not corners: 10000 per iteration, although the hull is taken over 40000
    // points.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_HullCentroidOfCorners);

// The centre and r2 are written through references and overwritten by each iteration; the points
// stay as they are.
void BM_SmallestEnclosingCircle(benchmark::State& state)
{
    const std::vector<Vector2d> source = points();
    Vector2d c;
    double r2 = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(minCircle(unsigned(source.size()), source.data(), c, r2));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SmallestEnclosingCircle);

void BM_InscribedCircleOfHull(benchmark::State& state)
{
    const std::vector<Vector2d> source = points();
    std::vector<Vector2d> hull(source.size());
    // The hull is computed once, outside the timing. The call fills the full-size buffer first,
    // then resize cuts it to the returned count, so the loop sees hull corners only.
    hull.resize(convexNlogN(unsigned(source.size()), source.data(), hull.data()));
    Vector2d c;
    double r = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(maxCircle_NlogN(unsigned(hull.size()), hull.data(), c, r));
}
BENCHMARK(BM_InscribedCircleOfHull);

} // namespace

