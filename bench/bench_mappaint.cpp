// SPDX-License-Identifier: MIT
// Paint speed of the map: a 500 x 500 grid with 10 levels through the QPainter canvas, against the bare drawLines of its segments.
#include "benchproject.h"
#include "model/projectdata.h"
#include "render/mapview.h"
#include "render/mapping.h"
#include "render_qt/qpaintercanvas.h"
#include "render/recordingcanvas.h"
#include "render/viewlayout.h"

#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QVector>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace sorvan;

constexpr int kIntervals = 500;
constexpr int kLevels = 10;
constexpr int kImageWidth = 1200;
constexpr int kImageHeight = 1000;

// Built on first use and then shared by the benchmarks, so the cost of building the grid falls
// outside the timed loops only if the project is fetched before them.
ProjectData& benchProject()
{
    static ProjectData data = bench::coneProject(kIntervals, kLevels);
    return data;
}

// The contour segments of the same map in device coordinates, as the canvas maps them.
const QVector<QLineF>& contourLines()
{
    // Runs the real drawing code once into a recorder and keeps only the segments recorded in
    // kRed. Recorder and mapping use the size of the benchmark image, so the bare lines land where
    // the canvas would put them.
    static QVector<QLineF> lines = [] {
        RecordingCanvas recorder(kImageWidth, kImageHeight);
        ViewLayout layout;
        drawMapView(recorder, benchProject(), layout);
        const IsotropicMapping mapping(kImageWidth, kImageHeight);
        QVector<QLineF> result;
        for (const RecordedSegment& s : recorder.lineSegments(kRed))
            result.append(QLineF(mapping.deviceX(s.from.x), mapping.deviceY(s.from.y),
                mapping.deviceX(s.to.x), mapping.deviceY(s.to.y)));
        return result;
    }();
    return lines;
}

// One image serves both paint functions. It is filled white only here, so later paints go over
// earlier ones. Each function's painter is destroyed on return, which matters because an image can
// have only one active painter at a time.
QImage& benchImage()
{
    static QImage image = [] {
        QImage i(kImageWidth, kImageHeight, QImage::Format_RGB32);
        i.fill(Qt::white);
        return i;
    }();
    return image;
}

// The flush belongs to the measured work and has to happen while the painter is still alive. The
// canvas is declared after the painter, so it is also destroyed before it.
void paintMap(ProjectData& data, ViewLayout& layout)
{
    QPainter painter(&benchImage());
    QPainterCanvas canvas(painter, kImageWidth, kImageHeight);
    drawMapView(canvas, data, layout);
    canvas.flush();
}

// The lower bound for the map: one drawLines call with a cosmetic pen of width 0, which draws
// lines one pixel wide, without antialiasing.
void paintLines(const QVector<QLineF>& lines)
{
    QPainter painter(&benchImage());
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::red);
    pen.setWidth(0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLines(lines);
}

void BM_DrawMapView(benchmark::State& state)
{
    ProjectData& data = benchProject();
    ViewLayout layout;
    for (auto _ : state)
        paintMap(data, layout);
    // Asked for after the loop, so recording the segments, if this is the first call, is not
    // timed.
    state.counters["segments"] = double(contourLines().size());
}
BENCHMARK(BM_DrawMapView)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_DrawLinesOnly(benchmark::State& state)
{
    // Fetched before the loop for the same reason: the first call runs the whole drawing
    // algorithm.
    const QVector<QLineF>& lines = contourLines();
    for (auto _ : state)
        paintLines(lines);
    state.counters["segments"] = double(lines.size());
}
BENCHMARK(BM_DrawLinesOnly)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

// The map and the bare lines timed in turn within each iteration, so that a change in
// the load of a shared machine affects both sides of the ratio alike.
void BM_PaintRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    ProjectData& data = benchProject();
    ViewLayout layout;
    const QVector<QLineF>& lines = contourLines();
    double mapSeconds = 0, lineSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        paintMap(data, layout);
        // This one reading ends the map's interval and starts that of the lines, so nothing
        // between the two goes uncounted.
        const auto t1 = Clock::now();
        paintLines(lines);
        const auto t2 = Clock::now();
        mapSeconds += std::chrono::duration<double>(t1 - t0).count();
        lineSeconds += std::chrono::duration<double>(t2 - t1).count();
        // The reported time is that of the pair, map plus lines. It takes effect through
        // UseManualTime in the registration below.
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    // A ratio of sums, not a mean of ratios: 30 ms of map and 20 ms of lines in total give 1.5.
    // Long iterations therefore weigh more.
    state.counters["ratio"] = lineSeconds > 0 ? mapSeconds / lineSeconds : 0;
}
BENCHMARK(BM_PaintRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

// A canvas that draws nothing: the cost of the drawing algorithm alone.
class NullCanvas : public MapCanvas {
public:
    // Same size as the benchmark image, so a layout that depends on the output size comes out as
    // in the painted case.
    int outputWidth() const override { return kImageWidth; }
    int outputHeight() const override { return kImageHeight; }
    void setMapMapping(int, int) override {}
    void setTextColor(Rgb) override {}
    void setBackgroundColor(Rgb) override {}
    void setBackgroundMode(BackgroundMode) override {}
    void selectPen(const Pen&) override {}
    void selectBrush(const Brush&) override {}
    void selectFont(const MapFont&) override {}
    void restoreDefaultObjects() override {}
    // Passing the coordinate to DoNotOptimize keeps the compiler from dropping its computation,
    // although nothing is drawn.
    void moveTo(int x, int) override { benchmark::DoNotOptimize(x); }
    void lineTo(int x, int) override { benchmark::DoNotOptimize(x); }
    void polyline(const std::vector<LogicalPoint>&) override {}
    void ellipse(int, int, int, int) override {}
    void fillRect(const LogicalRect&, const Brush&) override {}
    void drawImage(const LogicalRect&, const RgbImage&) override {}
    void textOut(int, int, std::string_view) override {}
    void drawText(std::string_view, const LogicalRect&, unsigned) override {}
};

void BM_DrawMapViewAlgorithmOnly(benchmark::State& state)
{
    ProjectData& data = benchProject();
    ViewLayout layout;
    for (auto _ : state) {
        NullCanvas canvas;
        drawMapView(canvas, data, layout);
    }
}
BENCHMARK(BM_DrawMapViewAlgorithmOnly)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

// Keeps the median of the paired ratio over the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Picks the ratio out of the median aggregate, then hands the runs on to the base class,
    // without which the console table would be missing. Benchmarks that have no ratio counter
    // leave the stored value alone.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto ratio = run.counters.find("ratio");
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && ratio != run.counters.end())
                m_ratio = ratio->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Negative until a median has been seen, for example when a filter leaves BM_PaintRatio out;
    // main then prints no summary.
    double m_ratio = -1;
};

}  // namespace

int main(int argc, char** argv)
{
    // Has to precede the QGuiApplication, which chooses its platform plugin on construction.
    // Offscreen lets the benchmark run without a display, and a value already set in the
    // environment wins.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Comes before benchmark::Initialize, so Qt removes the arguments it recognises first. The
    // project, lines and image are function-local statics and so are created only after the
    // application exists.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.m_ratio >= 0)
        std::printf("map paint / one drawLines of its segments, paired, median of 7: %.2f (target <= 2)\n",
            reporter.m_ratio);
    benchmark::Shutdown();
    return 0;
}
