// SPDX-License-Identifier: MIT
// The hydrograph plot: drawdown against log time, one curve per point, on any canvas (std only).
#ifndef SORVAN_RENDER_HYDROGRAPHPLOT_H
#define SORVAN_RENDER_HYDROGRAPHPLOT_H

#include "render/mapcanvas.h"
#include "render/mapping.h"

#include <optional>
#include <string>
#include <vector>

namespace sorvan {

struct HydrographCurve {
    std::string name; // as drawn (Latin-1, like every map text)
    std::vector<float> values; // one per time, length unit
};

// How the drawdown axis is drawn: linear against log time (semi-log), logarithmic
// (log-log, the diagnostic plot), or the residuals of the observations.
enum class HydrographScale { semiLog, logLog, residuals };

// The observations of one curve, drawn as markers in the curve's colour.
struct HydrographObservations {
    std::size_t curve = 0; // index in curves
    std::vector<float> times, values; // above 0 / length unit
    std::vector<float> residuals; // observed - computed, one per time
    std::vector<double> derivative; // ds/d(ln t) of the observations (NaN: none), or empty
};

// What the plot shows, in the user's units.
struct HydrographPlot {
    std::string timeUnit = "min", lengthUnit = "ft";
    std::vector<float> times; // above 0, increasing
    std::vector<HydrographCurve> curves;
    float mapTime = 0; // marked with a vertical line
    std::vector<float> changeTimes; // schedule changes, marked on the time axis
    HydrographScale scale = HydrographScale::semiLog;
    std::vector<HydrographObservations> observations;
    // ds/d(ln t) of each curve at its times (NaN: none), drawn dashed; empty: not drawn.
    std::vector<std::vector<double>> curveDerivatives;
    std::string title; // above the frame when not empty: "Step test - Drawdown at monitoring wells"
};

// The plot's frame in the fixed 1200 x 1000 logical space (y up): the axes enclose it, the
// legend stands to its right.
constexpr int kPlotLeft = 170, kPlotBottom = 160, kPlotRight = 880, kPlotTop = 900;
// Legend names longer than this are cut so they stay on the page.
constexpr std::size_t kLegendNameLength = 18;

// The colour of curve n (a fixed cycle, distinct on screen and paper).
Rgb hydrographCurveColor(std::size_t n);

// The time axis: the decades 10^first .. 10^last enclosing the times (first < last).
void hydrographDecades(const std::vector<float>& times, int& first, int& last);
// The drawdown axis from low to high in `intervals` steps of 1, 2 or 5 times a power of
// ten, enclosing every finite value and 0.
void hydrographDrawdownAxis(const HydrographPlot& plot, double& low, double& high, int& intervals);

// The log-log view's drawdown axis: the decades 10^first .. 10^last enclosing every value
// above 0 of the curves, observations and derivatives.
void hydrographLogDrawdownAxis(const HydrographPlot& plot, int& first, int& last);

// The time axis under the mouse: logical (x, y) within the frame's width, from a little
// inside the frame down to the axis name. The time there, or 0 when there is none. The
// frame is that of an output of the size given (none: the logical space's).
bool onHydrographTimeAxis(int x, int y, int outputWidth = 0, int outputHeight = 0);
double hydrographTimeAt(const HydrographPlot& plot, int x, int outputWidth = 0, int outputHeight = 0);

// Draws the whole plot: the map mapping for the canvas's output (a surface wider than 6:5
// widens the frame to its right edge), the title, frame, decade ticks and
// labels on a log time axis (enclosing the times and the schedule changes), a linear drawdown axis, one polyline per curve inside the frame
// (values that are not finite break the line), the map time, the schedule changes on the
// time axis and the legend. Without curves or times it says so instead. Observations are
// squares, their derivative crosses; in the log-log view values not above 0 are left out;
// the residual view draws the residuals of the observations about a zero line instead of
// the curves.
void drawHydrographPlot(MapCanvas& canvas, const HydrographPlot& plot);

// The time and drawdown (the plot's units) under a logical point of the plot drawn on an
// output of that size; none outside the frame or without curves.
struct HydrographReading {
    double time = 0, drawdown = 0;
};
std::optional<HydrographReading> hydrographValueAt(const HydrographPlot& plot, int outputWidth, int outputHeight,
                                                 LogicalPoint at);

}  // namespace sorvan

#endif
