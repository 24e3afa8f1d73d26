// SPDX-License-Identifier: MIT
// The hydrograph plot on the recording canvas: decade ticks, curves inside the frame, markers, legend.
#include "render/hydrographplot.h"
#include "render/recordingcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace sorvan {
namespace {

// The schedule marks are grey, apart from every curve (the second is red) and not the map
// time's lighter grey line.
bool isGrey(Rgb c)
{
    return c.r == c.g && c.g == c.b && c.r > 0 && c.r < 128;
}

HydrographPlot stepTestPlot()
{
    HydrographPlot plot;
    for (int n = 0; n < 60; ++n)
        plot.times.push_back(float(0.144 * std::pow(10.0, 4.0 * n / 59)));
    HydrographCurve near { "OW-1", {} }, far { "OW-2", {} };
    for (float t : plot.times) {
        near.values.push_back(t < 480 ? 2.0f + std::log10(t) : 0.5f);
        far.values.push_back(t < 480 ? 0.1f * std::log10(t + 1) : 0.2f);
    }
    plot.curves = { near, far };
    plot.mapTime = 1440;
    plot.changeTimes = { 0, 120, 240, 360, 480 };
    return plot;
}

std::vector<std::string> texts(const RecordingCanvas& canvas)
{
    std::vector<std::string> out;
    for (const CanvasOp* op : canvas.opsOf(CanvasOp::TextOut))
        out.push_back(op->text);
    return out;
}

bool has(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

TEST(HydrographPlot, TimeAxisHasALabelledTickAtEveryDecade)
{
    RecordingCanvas canvas;
    drawHydrographPlot(canvas, stepTestPlot());
    // 0.144 .. 1440 minutes lie in the decades 0.1 .. 10000.
    int first = 0, last = 0;
    hydrographDecades(stepTestPlot().times, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, 4);
    const std::vector<std::string> labels = texts(canvas);
    for (const char* decade : { "0.1", "1", "10", "100", "1000", "10000" })
        EXPECT_TRUE(has(labels, decade)) << decade;
    // The decade ticks go down from the frame's bottom, evenly spaced across it.
    std::vector<int> decadeTicks;
    for (const RecordedSegment& s : canvas.lineSegments())
        if (s.from.y == kPlotBottom && s.to.y == kPlotBottom - 12 && s.from.x == s.to.x)
            decadeTicks.push_back(s.from.x);
    ASSERT_EQ(decadeTicks.size(), 6u);
    EXPECT_EQ(decadeTicks.front(), kPlotLeft);
    EXPECT_EQ(decadeTicks.back(), kPlotRight);
    for (std::size_t k = 1; k < decadeTicks.size(); ++k)
        EXPECT_NEAR(decadeTicks[k] - decadeTicks[k - 1], (kPlotRight - kPlotLeft) / 5.0, 1.0);
    EXPECT_TRUE(has(labels, "Time [min]"));
    EXPECT_TRUE(has(labels, "Drawdown [ft]"));
}

// The time axis's decade labels, left to right, each with its text box (14 units a character).
struct AxisLabel {
    std::string text;
    int left, right;
};

std::vector<AxisLabel> timeAxisLabels(float earliest, float latest)
{
    HydrographPlot plot;
    plot.times = { earliest, latest };
    plot.curves = { { "M1", { 1.0f, 2.0f } } };
    RecordingCanvas canvas;
    drawHydrographPlot(canvas, plot);
    std::vector<AxisLabel> out;
    for (const CanvasOp* op : canvas.opsOf(CanvasOp::TextOut))
        if (op->points.at(0).y == kPlotBottom - 16)
            out.push_back({ op->text, op->points[0].x, op->points[0].x + 14 * int(op->text.size()) });
    std::sort(out.begin(), out.end(), [](const AxisLabel& a, const AxisLabel& b) { return a.left < b.left; });
    return out;
}

TEST(HydrographPlot, DecadeLabelsArePlainWhereTheyFitAndNeverOverlap)
{
    const struct {
        float earliest, latest;
        std::vector<std::string> labels;
    } cases[] = { // times inside their decades: 1e-5f as a float lies just below 1e-5
        { 1.5e-5f, 10, { "0.00001", "0.0001", "0.001", "0.01", "0.1", "1", "10" } },
        { 1.5e3f, 1e9f, { "1000", "10000", "100000", "1000000", "1e7", "1e8", "1e9" } },
        // Twelve decades: every second one is labelled, the long plain ones in short form.
        { 1.5e-8f, 1e4f, { "1e-8", "1e-6", "0.0001", "0.01", "1", "100", "10000" } },
        // Thirty decades: every fourth.
        { 1.5e-15f, 9e14f, { "1e-12", "1e-8", "1e-4", "1", "10000", "1e8", "1e12" } },
    };
    for (const auto& c : cases) {
        const std::vector<AxisLabel> labels = timeAxisLabels(c.earliest, c.latest);
        std::vector<std::string> textsOnAxis;
        for (const AxisLabel& l : labels)
            textsOnAxis.push_back(l.text);
        EXPECT_EQ(textsOnAxis, c.labels) << c.earliest << " .. " << c.latest;
        for (std::size_t k = 1; k < labels.size(); ++k)
            EXPECT_LT(labels[k - 1].right, labels[k].left) << labels[k - 1].text << " runs into " << labels[k].text;
    }
}

TEST(HydrographPlot, CurvesStayInsideTheFrameAndTheLegendNamesThem)
{
    RecordingCanvas canvas;
    const HydrographPlot plot = stepTestPlot();
    drawHydrographPlot(canvas, plot);
    const std::vector<const CanvasOp*> lines = canvas.opsOf(CanvasOp::Polyline);
    // The frame, then one line per curve in its own colour.
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t c = 0; c < 2; ++c) {
        const CanvasOp& line = *lines[c + 1];
        EXPECT_EQ(line.state.pen.color, hydrographCurveColor(c));
        EXPECT_EQ(line.points.size(), plot.times.size());
        for (const LogicalPoint& p : line.points) {
            EXPECT_GE(p.x, kPlotLeft);
            EXPECT_LE(p.x, kPlotRight);
            EXPECT_GE(p.y, kPlotBottom);
            EXPECT_LE(p.y, kPlotTop);
        }
    }
    EXPECT_NE(hydrographCurveColor(0), hydrographCurveColor(1));
    const std::vector<std::string> labels = texts(canvas);
    EXPECT_TRUE(has(labels, "OW-1"));
    EXPECT_TRUE(has(labels, "OW-2"));
    // The map time is a full-height line; the four changes after 0 are marks on the axis.
    int mapLines = 0, changeMarks = 0;
    for (const RecordedSegment& s : canvas.lineSegments()) {
        mapLines += s.from.y == kPlotBottom && s.to.y == kPlotTop;
        changeMarks += isGrey(s.pen.color) && s.from.y == kPlotBottom;
    }
    EXPECT_EQ(mapLines, 1);
    EXPECT_EQ(changeMarks, 4);
}

TEST(HydrographPlot, AChangeAfterTheLastTimeWidensTheAxisToShowIt)
{
    HydrographPlot plot = stepTestPlot();
    plot.changeTimes.push_back(50000);
    RecordingCanvas canvas;
    drawHydrographPlot(canvas, plot);
    EXPECT_TRUE(has(texts(canvas), "100000"));
    int changeMarks = 0;
    for (const RecordedSegment& s : canvas.lineSegments())
        changeMarks += isGrey(s.pen.color) && s.from.y == kPlotBottom;
    EXPECT_EQ(changeMarks, 5);
}

TEST(HydrographPlot, GapsAndEmptyPlotsAreDrawnSafely)
{
    HydrographPlot plot = stepTestPlot();
    plot.curves[0].values[10] = std::nanf("");
    RecordingCanvas canvas;
    drawHydrographPlot(canvas, plot);
    // The first curve breaks into two lines at the missing value.
    EXPECT_EQ(canvas.opsOf(CanvasOp::Polyline).size(), 4u);

    RecordingCanvas empty;
    drawHydrographPlot(empty, HydrographPlot {});
    ASSERT_EQ(empty.opsOf(CanvasOp::DrawText).size(), 1u);
    EXPECT_TRUE(empty.opsOf(CanvasOp::Polyline).empty());
}

// The status readout under a point of a drawn curve gives that point's time and value, on
// the linear and on the logarithmic drawdown axis.
TEST(HydrographPlot, TheReadoutOnACurveGivesItsTimeAndDrawdown)
{
    for (HydrographScale scale : {HydrographScale::semiLog, HydrographScale::logLog}) {
        RecordingCanvas canvas;
        HydrographPlot plot = stepTestPlot();
        plot.scale = scale;
        drawHydrographPlot(canvas, plot);
        const std::vector<const CanvasOp*> lines = canvas.opsOf(CanvasOp::Polyline);
        ASSERT_GE(lines.size(), 2u);
        const CanvasOp& curve = *lines[1];
        ASSERT_EQ(curve.points.size(), plot.times.size());
        for (std::size_t n : {5u, 30u, 55u}) {
            const auto reading =
                hydrographValueAt(plot, canvas.outputWidth(), canvas.outputHeight(), curve.points[n]);
            ASSERT_TRUE(reading) << int(scale) << " " << n;
            // A pixel's worth: five decades of time and a few feet or decades over 700 units.
            EXPECT_NEAR(reading->time / plot.times[n], 1, 0.02) << int(scale) << " " << n;
            EXPECT_NEAR(reading->drawdown / plot.curves[0].values[n], 1, 0.03) << int(scale) << " " << n;
        }
    }
}

} // namespace
} // namespace sorvan
