// SPDX-License-Identifier: MIT
// Export speed: the 8-bit bitmap of a rendered 800 x 600 map and the metafile of a 200 x 200 grid map.
#include "hydraulics/progress.h"
#include "model/projectdata.h"
#include "view/emfcanvas.h"
#include "view/mapview.h"
#include "view/qt/mapbitmap.h"
#include "view/qt/maprender.h"
#include "view/viewlayout.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using namespace sorvan;

constexpr int kIntervals = 200;
constexpr int kLevels = 10;

// A drawdown cone around one well with automatic levels between its extremes.
ProjectData& benchProject()
{
    static ProjectData data = [] {
        ProjectData d;
        d.nx = kIntervals;
        d.ny = kIntervals;
        if (!resizeResultArrays(d))
            std::abort();
        const float dx = (d.xMax - d.xMin) / float(d.nx), dy = (d.yMax - d.yMin) / float(d.ny);
        float lo = 1e20f, hi = -1e20f;
        for (int i = 0; i <= d.nx; ++i)
            for (int j = 0; j <= d.ny; ++j) {
                const double x = i * dx - 430.0, y = j * dy - 560.0;
                const float s = float(2.0 * std::log(1.0 + 4.0e5 / (x * x + y * y + 50.0)));
                d.drawdownGrid[std::size_t(i) * std::size_t(d.ny + 1) + std::size_t(j)] = s;
                lo = std::min(lo, s);
                hi = std::max(hi, s);
            }
        d.contourLevelCount = kLevels;
        for (int k = 1; k <= kLevels; ++k)
            d.contourValues[std::size_t(k - 1)] = lo + k * (hi - lo) / (kLevels + 1);
        d.wellCount = 1;
        d.wellX[0] = 430;
        d.wellY[0] = 560;
        d.wellRate[0] = 220;
        d.monitorCount = 0;
        d.labelCount = 0;
        d.resultsValid = 1;
        return d;
    }();
    return data;
}

void drawBenchMap(MapCanvas& canvas)
{
    static ViewLayout layout;
    NullProgress progress;
    drawMapView(canvas, benchProject(), layout, progress);
}

void BM_PaletteReduction(benchmark::State& state)
{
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
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
