// SPDX-License-Identifier: MIT
// Export speed: the 8-bit bitmap of a rendered 800 x 600 map and the metafile of a 200 x 200 grid map.
#include "benchproject.h"
#include "model/projectdata.h"
#include "export/emfcanvas.h"
#include "render/mapview.h"
#include "render_qt/mapbitmap.h"
#include "render_qt/maprender.h"
#include "render/viewlayout.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using namespace sorvan;

// Three benchmarks share one cone project, built on first use, and one drawing callback, so they
// all export the same map. The first times the palette reduction alone, the second the whole of
// renderMapDib, the third the recording of a metafile in memory of the callback's drawing.
constexpr int kIntervals = 200;
constexpr int kLevels = 10;

ProjectData& benchProject()
{
    static ProjectData data = bench::coneProject(kIntervals, kLevels);
    return data;
}

// The export functions take a callback whose only parameter is the canvas, so the project and the
// layout come from statics; one layout object serves every call.
void drawBenchMap(MapCanvas& canvas)
{
    static ViewLayout layout;
    drawMapView(canvas, benchProject(), layout);
}

void BM_PaletteReduction(benchmark::State& state)
{
    // Rendered once ahead of the loop, which keeps the drawing out of the measured time.
    const QImage image = renderMapImage(800, 600, drawBenchMap);
    for (auto _ : state)
        benchmark::DoNotOptimize(reduceToMapPalette(image));
}
BENCHMARK(BM_PaletteReduction)->Unit(benchmark::kMillisecond);

void BM_RenderMapDib(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(renderMapDib(800, 600, drawBenchMap));
}
BENCHMARK(BM_RenderMapDib)->Unit(benchmark::kMillisecond);

void BM_RecordMetafile(benchmark::State& state)
{
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            recordMetafile(800, 600, kDefaultReferenceDevice, kEmfSaveDescription, true, drawBenchMap, error));
}
BENCHMARK(BM_RecordMetafile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before QGuiApplication, which chooses its platform plugin on construction; a
    // value already set is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
