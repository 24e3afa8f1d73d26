// SPDX-License-Identifier: MIT
// The hydrograph plot's axes, curves, markers and legend in the map's logical space (std only).
#include "render/hydrographplot.h"

#include "core/numbertext.h"
#include "render/maplayout.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>
#include <optional>

namespace sorvan {

namespace {

// Turns a hydrograph plot into canvas calls and maps pointer positions back to times and
// drawdowns. The axis functions turn the plot's data into whole decades or round steps, plotAxes
// gathers these with the frame's right edge into an Axes value, and each drawing helper places its
// marks through that value. The pointer functions rebuild the same axes from the plot and the
// output size, so their answers match the picture only when they get the size it was drawn with.
// Time is logarithmic throughout; drawdown is linear except in the log-log scale.
constexpr int kCharWidth = 14, kCharHeight = 20;
constexpr int kMajorTick = 12, kMinorTick = 6, kChangeMark = 24;
constexpr int kMaxDrawdownIntervals = 10;
constexpr Rgb kMapTimeColor { 128, 128, 128 };
// Grey, apart from every curve's colour, darker than the map time's line.
constexpr Rgb kChangeColor { 90, 90, 90 };

// Counts bytes at a fixed advance, so centring and fit tests assume the fixed-pitch width
// kCharWidth: "100" takes 42 units.
int textWidth(const std::string& text) { return int(text.size()) * kCharWidth; }

// The mapping from data to logical units. first and last are powers of ten of the time axis, and
// last must exceed first, as high must exceed low, or the shares below divide by zero; the axis
// functions widen empty ranges to ensure this.
struct Axes {
    int first = 0, last = 1;
    double low = 0, high = 1;
    int intervals = 1;
    bool logDrawdown = false; // low and high are then decades
    // The frame's right edge: further right on a surface wider than the logical space.
    int right = kPlotRight;

    // Needs a time above zero, since it takes the logarithm; callers filter first. With first -1
    // and last 3, time 10 gives (1 + 1) / 4 = 0.5, the middle of the frame.
    int x(double time) const
    {
        const double share = (std::log10(time) - first) / double(last - first);
        return kPlotLeft + int(std::lround(share * (right - kPlotLeft)));
    }
    // Must be asked before y(): a logarithmic axis has no place for zero or negative values, and
    // NaN or infinity cannot be rounded to a coordinate.
    bool shows(double drawdown) const { return std::isfinite(drawdown) && (!logDrawdown || drawdown > 0); }
    // Does not clamp: a value outside low..high lands outside the frame, so callers that must stay
    // inside test the result with insideFrame.
    int y(double drawdown) const
    {
        const double value = logDrawdown ? std::log10(drawdown) : drawdown;
        const double share = (value - low) / (high - low);
        return kPlotBottom + int(std::lround(share * (kPlotTop - kPlotBottom)));
    }
};

// A page or window wider than the logical space's 6:5 is used to its right edge.
int frameRight(int outputWidth, int outputHeight)
{
    // A surface without a size, such as a window not yet laid out, keeps the standard frame and
    // avoids a division by zero.
    if (!(outputWidth > 0 && outputHeight > 0))
        return kPlotRight;
    // The surface's width in logical units when its height spans kLogicalHeight. A 12:5 surface is
    // twice as wide as 6:5, so the frame grows by one kLogicalWidth; narrower surfaces add
    // nothing, and the growth ends at four widths.
    const long wide = long(outputWidth) * kLogicalHeight / outputHeight;
    return kPlotRight + int(std::clamp(wide - kLogicalWidth, 0L, 4L * kLogicalWidth));
}

// The decades as the plot draws them: schedule changes after the last time still get
// their mark, and so do observations: the axis reaches them.
void plotDecades(const HydrographPlot& plot, int& first, int& last)
{
    // A copy, so that the three kinds of time can be judged as one list; order and duplicates
    // don't matter, as only the extremes count.
    std::vector<float> span = plot.times;
    span.insert(span.end(), plot.changeTimes.begin(), plot.changeTimes.end());
    for (const HydrographObservations& o : plot.observations)
        span.insert(span.end(), o.times.begin(), o.times.end());
    hydrographDecades(span, first, last);
}

// The axes as drawn, and as the readout under the pointer inverts them.
Axes plotAxes(const HydrographPlot& plot, int outputWidth, int outputHeight)
{
    // Drawing and readout both come through here, which keeps a value read under the pointer equal
    // to the one drawn there.
    Axes axes;
    axes.right = frameRight(outputWidth, outputHeight);
    plotDecades(plot, axes.first, axes.last);
    if (plot.scale == HydrographScale::logLog) {
        int first = 0, last = 1;
        // Whole decades come back, so low and high hold exponents here, and one interval is one
        // decade.
        hydrographLogDrawdownAxis(plot, first, last);
        axes.logDrawdown = true;
        axes.low = first, axes.high = last;
        axes.intervals = last - first;
    } else {
        hydrographDrawdownAxis(plot, axes.low, axes.high, axes.intervals);
    }
    return axes;
}

// A decade's label: plain digits (0.001, 10000) while they fit between two decade ticks,
// else the short exponent form (1e-6), since the formatter's %g would give 1e-006.
constexpr int kLabelGap = 10, kMaxPlainDigits = 6;

// spacing is the room for one label in logical units. 0.001 needs 5 * 14 + 10 = 80 units; with
// less room it becomes 1e-3. For negative decades the precision is -decade, just enough digits to
// reach the 1.
std::string decadeLabel(int decade, int spacing)
{
    if (std::abs(decade) <= kMaxPlainDigits) {
        const std::string plain = decade >= 0 ? formatText("%.0f", std::pow(10.0, decade))
                                              : formatText("%.*f", -decade, std::pow(10.0, decade));
        if (textWidth(plain) + kLabelGap <= spacing)
            return plain;
    }
    return formatText("1e%d", decade);
}

// With many decades even the short labels would run into each other: label every
// step-th decade (multiples of step, so the labelled ones are round), tick them all.
int decadeLabelStep(const Axes& axes, int spacing)
{
    // Tries wider steps until every label fits its share. For decades -3 to 4 at spacing 50, step
    // 1 fails because 1e-3 needs 66 units; step 2 gives 100 units, and the widest label, 10000,
    // needs 80. The test against the axis length ends the loop even if nothing fits.
    for (int step = 1;; ++step) {
        bool fits = true;
        for (int d = axes.first; d <= axes.last && fits; ++d)
            if (d % step == 0)
                fits = textWidth(decadeLabel(d, spacing * step)) + kLabelGap <= spacing * step;
        if (fits || step >= axes.last - axes.first)
            return step;
    }
}

void drawFrameAndAxes(MapCanvas& canvas, const HydrographPlot& plot, const Axes& axes)
{
    canvas.polyline({ { kPlotLeft, kPlotBottom }, { axes.right, kPlotBottom }, { axes.right, kPlotTop },
        { kPlotLeft, kPlotTop }, { kPlotLeft, kPlotBottom } });
    // Log time: a labelled tick per decade, short ones at 2 .. 9 times it.
    const int spacing = (axes.right - kPlotLeft) / (axes.last - axes.first);
    // The same step must go into decadeLabel below as spacing * labelStep, or a label could take a
    // form other than the one tested for fit.
    const int labelStep = decadeLabelStep(axes, spacing);
    for (int d = axes.first; d <= axes.last; ++d) {
        const int x = axes.x(std::pow(10.0, d));
        canvas.moveTo(x, kPlotBottom);
        canvas.lineTo(x, kPlotBottom - kMajorTick);
        // The remainder is zero for negative multiples too, so decades on both sides of 0 are
        // labelled alike.
        if (d % labelStep == 0) {
            const std::string label = decadeLabel(d, spacing * labelStep);
            canvas.textOut(x - textWidth(label) / 2, kPlotBottom - kMajorTick - 4, label);
        }
        // Multiples of the last decade would lie beyond the frame's right edge.
        if (d == axes.last)
            break;
        for (int m = 2; m <= 9; ++m) {
            const int xm = axes.x(m * std::pow(10.0, d));
            canvas.moveTo(xm, kPlotBottom);
            canvas.lineTo(xm, kPlotBottom - kMinorTick);
        }
    }
    const std::string timeName = "Time [" + plot.timeUnit + "]";
    canvas.textOut((kPlotLeft + axes.right - textWidth(timeName)) / 2, kPlotBottom - kMajorTick - 8 - kCharHeight * 2,
        timeName);
    if (axes.logDrawdown) {
        // low and high are whole decades here, so the conversions to int lose nothing.
        for (int d = int(axes.low); d <= int(axes.high); ++d) {
            const int y = axes.y(std::pow(10.0, d));
            canvas.moveTo(kPlotLeft, y);
            canvas.lineTo(kPlotLeft - kMajorTick, y);
            // The room for these labels is the margin left of the frame, not the distance between
            // ticks, because they are stacked vertically.
            const std::string label = decadeLabel(d, kPlotLeft);
            canvas.textOut(kPlotLeft - kMajorTick - 6 - textWidth(label), y + kCharHeight / 2, label);
            for (int m = 2; m <= 9 && d < int(axes.high); ++m) {
                const int ym = axes.y(m * std::pow(10.0, d));
                canvas.moveTo(kPlotLeft, ym);
                canvas.lineTo(kPlotLeft - kMinorTick, ym);
            }
        }
    } else {
        // Linear drawdown.
        const double step = (axes.high - axes.low) / axes.intervals;
        // Both ends get a tick, hence one more tick than intervals.
        for (int k = 0; k <= axes.intervals; ++k) {
            const double value = axes.low + k * step;
            const int y = axes.y(value);
            canvas.moveTo(kPlotLeft, y);
            canvas.lineTo(kPlotLeft - kMajorTick, y);
            // Adding steps to a negative low can leave a tiny remainder such as 1e-17 where zero
            // belongs; anything below a millionth of a step is written as 0.
            const std::string label = formatText("%.4g", std::fabs(value) < step * 1e-6 ? 0.0 : value);
            canvas.textOut(kPlotLeft - kMajorTick - 6 - textWidth(label), y + kCharHeight / 2, label);
        }
    }
    const std::string title = plot.scale == HydrographScale::residuals ? "Observed - computed [" : "Drawdown [";
    canvas.textOut(kPlotLeft - 120, kPlotTop + 2 * kCharHeight + 10, title + plot.lengthUnit + "]");
}

void drawMarkers(MapCanvas& canvas, const HydrographPlot& plot, const Axes& axes)
{
    // Both bounds are powers of ten and so above zero, which means the range tests below also
    // reject zero, negative and NaN times before x() takes a logarithm.
    const double earliest = std::pow(10.0, axes.first), latest = std::pow(10.0, axes.last);
    if (plot.mapTime >= earliest && plot.mapTime <= latest) {
        canvas.selectPen({ Pen::Solid, kMapTimeColor, 0 });
        const int x = axes.x(plot.mapTime);
        canvas.moveTo(x, kPlotBottom);
        canvas.lineTo(x, kPlotTop);
        canvas.setTextColor(kMapTimeColor);
        canvas.textOut(x - textWidth("map") / 2, kPlotTop + kCharHeight + 4, "map");
    }
    canvas.selectPen({ Pen::Solid, kChangeColor, 0 });
    for (float t : plot.changeTimes) {
        if (!(t >= earliest && t <= latest))
            continue;
        const int x = axes.x(t);
        canvas.moveTo(x, kPlotBottom);
        canvas.lineTo(x, kPlotBottom + kChangeMark);
    }
    // The map time's label may have left its grey as the text colour, and the legend is written
    // later with whatever colour is current.
    canvas.setTextColor(kWindowTextColor);
}

void drawCurves(MapCanvas& canvas, const HydrographPlot& plot, const Axes& axes)
{
    for (std::size_t c = 0; c < plot.curves.size(); ++c) {
        canvas.selectPen({ Pen::Solid, hydrographCurveColor(c), 0 });
        std::vector<LogicalPoint> line;
        // Ends the current run of points. A run of one point draws nothing, as a line needs two.
        const auto flush = [&] {
            if (line.size() >= 2)
                canvas.polyline(line);
            line.clear();
        };
        const std::vector<float>& values = plot.curves[c].values;
        // Stops at the shorter list, so a curve with fewer values than times is drawn as far as it
        // goes.
        for (std::size_t n = 0; n < plot.times.size() && n < values.size(); ++n) {
            // A value that can't be shown breaks the line instead of being bridged: 1, 2, NaN, 4,
            // 5 gives two separate lines.
            if (!axes.shows(values[n]) || !(plot.times[n] > 0)) {
                flush();
                continue;
            }
            line.push_back({ axes.x(plot.times[n]), axes.y(values[n]) });
        }
        flush();
    }
}

// Every other segment between neighbouring times: a dashed line on any surface.
void drawCurveDerivatives(MapCanvas& canvas, const HydrographPlot& plot, const Axes& axes)
{
    for (std::size_t c = 0; c < plot.curveDerivatives.size() && c < plot.curves.size(); ++c) {
        canvas.selectPen({ Pen::Solid, hydrographCurveColor(c), 0 });
        const std::vector<double>& d = plot.curveDerivatives[c];
        // Steps by two, so five values give the dashes 0-1 and 2-3, with a gap between 1 and 2.
        // Only the earlier time of a pair is tested, which suffices while the times ascend.
        for (std::size_t n = 0; n + 1 < plot.times.size() && n + 1 < d.size(); n += 2) {
            if (!axes.shows(d[n]) || !axes.shows(d[n + 1]) || !(plot.times[n] > 0))
                continue;
            canvas.moveTo(axes.x(plot.times[n]), axes.y(d[n]));
            canvas.lineTo(axes.x(plot.times[n + 1]), axes.y(d[n + 1]));
        }
    }
}

// Half the side of an observation's square and half the arm of a derivative's cross, in logical
// units.
constexpr int kMarkHalf = 6;

// Edges count as inside. Only the mark's centre is tested, so a mark on the edge may reach
// kMarkHalf beyond it.
bool insideFrame(const Axes& axes, int x, int y)
{
    return x >= kPlotLeft && x <= axes.right && y >= kPlotBottom && y <= kPlotTop;
}

void drawObservations(MapCanvas& canvas, const HydrographPlot& plot, const Axes& axes)
{
    const bool residuals = plot.scale == HydrographScale::residuals;
    if (residuals) {
        canvas.selectPen({ Pen::Solid, kMapTimeColor, 0 });
        // The line of perfect agreement. It is always within the frame, because the linear axis
        // starts its range from zero.
        canvas.moveTo(kPlotLeft, axes.y(0));
        canvas.lineTo(axes.right, axes.y(0));
    }
    for (const HydrographObservations& o : plot.observations) {
        // The colour follows the index of the curve the observations belong to, so marks and curve
        // match.
        canvas.selectPen({ Pen::Solid, hydrographCurveColor(o.curve), 0 });
        const std::vector<float>& values = residuals ? o.residuals : o.values;
        for (std::size_t n = 0; n < o.times.size() && n < values.size(); ++n) {
            if (!(o.times[n] > 0) || !axes.shows(values[n]))
                continue;
            const int x = axes.x(o.times[n]), y = axes.y(values[n]);
            // The log-log axis keeps at most four decades, so small observations can fall below
            // the frame; they are left out.
            if (!insideFrame(axes, x, y))
                continue;
            canvas.polyline({ { x - kMarkHalf, y - kMarkHalf }, { x + kMarkHalf, y - kMarkHalf },
                { x + kMarkHalf, y + kMarkHalf }, { x - kMarkHalf, y + kMarkHalf }, { x - kMarkHalf, y - kMarkHalf } });
        }
        // Derivatives are drawdowns, not differences from the computed curve, and have no place on
        // the residual axis.
        if (residuals)
            continue;
        for (std::size_t n = 0; n < o.times.size() && n < o.derivative.size(); ++n) {
            if (!(o.times[n] > 0) || !axes.shows(o.derivative[n]))
                continue;
            const int x = axes.x(o.times[n]), y = axes.y(o.derivative[n]);
            if (!insideFrame(axes, x, y))
                continue;
            canvas.moveTo(x - kMarkHalf, y);
            canvas.lineTo(x + kMarkHalf, y);
            canvas.moveTo(x, y - kMarkHalf);
            canvas.lineTo(x, y + kMarkHalf);
        }
    }
}

void drawLegend(MapCanvas& canvas, const HydrographPlot& plot, const Axes& axes)
{
    constexpr int kLineLength = 40, kRowHeight = kCharHeight + 10;
    // Follows the frame's right edge, so the legend moves along on a wide surface.
    const int x = axes.right + 20;
    for (std::size_t c = 0; c < plot.curves.size(); ++c) {
        const int y = kPlotTop - int(c) * kRowHeight;
        if (y - kCharHeight < 0)
            break; // more curves than rows: the legend ends at the page's bottom
        canvas.selectPen({ Pen::Solid, hydrographCurveColor(c), 0 });
        canvas.moveTo(x, y - kCharHeight / 2);
        canvas.lineTo(x + kLineLength, y - kCharHeight / 2);
        canvas.textOut(x + kLineLength + 8, y, plot.curves[c].name.substr(0, kLegendNameLength));
    }
}

} // namespace

// Curves, their derivatives, observations and the legend all ask here by curve index, which keeps
// them in step. The colours repeat after eight: curve 8 looks like curve 0.
Rgb hydrographCurveColor(std::size_t n)
{
    static constexpr std::array<Rgb, 8> kColors = { { { 0, 0, 255 }, { 220, 0, 0 }, { 0, 150, 0 }, { 200, 0, 200 },
        { 0, 150, 170 }, { 180, 120, 0 }, { 0, 0, 0 }, { 120, 80, 200 } } };
    return kColors[n % kColors.size()];
}

// Finds the whole decades that enclose the positive finite values; others are ignored. Values from
// 3 to 1000 give 0 and 3. It serves drawdowns as well as times. With no usable value the result is
// 0 and 1.
void hydrographDecades(const std::vector<float>& times, int& first, int& last)
{
    // Zero means that no usable value has been seen yet, which works because only values above
    // zero are taken.
    double low = 0, high = 0;
    for (float t : times) {
        if (!(t > 0) || !std::isfinite(t))
            continue;
        low = low > 0 ? std::min(low, double(t)) : double(t);
        high = std::max(high, double(t));
    }
    if (!(low > 0)) {
        first = 0, last = 1;
        return;
    }
    // A little above an exact power so that 1000 stays in the decade it ends.
    first = int(std::floor(std::log10(low) + 1e-9));
    // The small subtraction keeps rounding in the logarithm from pushing an exact power into one
    // more decade.
    last = int(std::ceil(std::log10(high) - 1e-9));
    // A single value of 1000 gives 3 for both ends; the axis then runs from 3 to 4, since it must
    // have a length.
    if (last <= first)
        last = first + 1;
}

// Picks a step of 1, 2, 5 or 10 times a power of ten and rounds both ends outward to it. A range
// of 0 to 37 gives raw 3.7, power 1 and step 5, so the axis runs from 0 to 40 in 8 intervals.
void hydrographDrawdownAxis(const HydrographPlot& plot, double& low, double& high, int& intervals)
{
    // Starting both extremes at zero keeps zero on the axis whatever the data.
    double minimum = 0, maximum = 0;
    const auto take = [&](double v) {
        // One infinite value would otherwise stretch the axis without bound.
        if (std::isfinite(v)) {
            minimum = std::min(minimum, v);
            maximum = std::max(maximum, v);
        }
    };
    // In this scale the curves aren't drawn, so only the residuals set the range.
    if (plot.scale == HydrographScale::residuals) {
        for (const HydrographObservations& o : plot.observations)
            for (float v : o.residuals)
                take(v);
    } else {
        for (const HydrographCurve& curve : plot.curves)
            for (float v : curve.values)
                take(v);
        for (const HydrographObservations& o : plot.observations) {
            for (float v : o.values)
                take(v);
            for (double v : o.derivative)
                take(v);
        }
        for (const std::vector<double>& d : plot.curveDerivatives)
            for (double v : d)
                take(v);
    }
    // With no data, or only zeros, the range would be empty and the logarithm below would be taken
    // of zero.
    if (!(maximum > minimum))
        maximum = minimum + 1;
    const double raw = (maximum - minimum) / kMaxDrawdownIntervals;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    // raw is below ten times power, so the last factor covers whatever exceeds five times it.
    for (double factor : { 1.0, 2.0, 5.0, 10.0 }) {
        step = factor * power;
        if (step >= raw)
            break;
    }
    low = std::floor(minimum / step) * step;
    high = std::ceil(maximum / step) * step;
    intervals = std::max(1, int(std::lround((high - low) / step)));
}

void hydrographLogDrawdownAxis(const HydrographPlot& plot, int& first, int& last)
{
    // Gathers everything the log-log plot shows; hydrographDecades then passes over zeros and
    // negative values.
    std::vector<float> values;
    for (const HydrographCurve& curve : plot.curves)
        values.insert(values.end(), curve.values.begin(), curve.values.end());
    for (const HydrographObservations& o : plot.observations) {
        values.insert(values.end(), o.values.begin(), o.values.end());
        for (double v : o.derivative)
            values.push_back(float(v));
    }
    for (const std::vector<double>& d : plot.curveDerivatives)
        for (double v : d)
            values.push_back(float(v));
    // Drawdowns far below the largest are the first instants of pumping: four decades show
    // the test.
    hydrographDecades(values, first, last);
    // Drawdowns from 1e-7 to 3 give -7 and 1, cut here to -3 and 1. The upper end stays, so the
    // largest values remain visible.
    first = std::max(first, last - 4);
}

// A band around the time axis, 40 units into the plot and 80 below it. The lower part reaches the
// bottom of the axis title, whose top is 12 + 8 + 40 = 60 units below the frame and whose height
// is 20.
bool onHydrographTimeAxis(int x, int y, int outputWidth, int outputHeight)
{
    constexpr int kInside = 40, kBelow = kMajorTick + 8 + kCharHeight * 3;
    const int right = frameRight(outputWidth, outputHeight);
    return x >= kPlotLeft && x <= right && y <= kPlotBottom + kInside && y >= kPlotBottom - kBelow;
}

// The inverse of Axes::x: on an axis from 0 to 3, two thirds of the width gives 100. Zero is the
// answer outside the frame's width, and can't be mistaken for a time, as a logarithmic axis never
// reaches it.
double hydrographTimeAt(const HydrographPlot& plot, int x, int outputWidth, int outputHeight)
{
    const int right = frameRight(outputWidth, outputHeight);
    if (plot.times.empty() || x < kPlotLeft || x > right)
        return 0;
    int first = 0, last = 1;
    plotDecades(plot, first, last);
    const double share = double(x - kPlotLeft) / double(right - kPlotLeft);
    return std::pow(10.0, first + share * (last - first));
}

// Inverts both axes at a point, whether or not a curve passes there; nothing is returned outside
// the frame. At half height a linear axis from 0 to 40 reads 20, while log decades -2 to 2 give
// exponent 0 and so 1.
std::optional<HydrographReading> hydrographValueAt(const HydrographPlot& plot, int outputWidth, int outputHeight,
                                                 LogicalPoint at)
{
    if (plot.curves.empty() || plot.times.empty())
        return std::nullopt;
    if (at.x < kPlotLeft || at.y < kPlotBottom || at.y > kPlotTop)
        return std::nullopt;
    // The right edge depends on the output size, so that side is tested only once the axes exist.
    const Axes axes = plotAxes(plot, outputWidth, outputHeight);
    if (at.x > axes.right)
        return std::nullopt;
    const double share = double(at.x - kPlotLeft) / (axes.right - kPlotLeft);
    const double height = double(at.y - kPlotBottom) / (kPlotTop - kPlotBottom);
    const double value = axes.low + height * (axes.high - axes.low);
    return HydrographReading{std::pow(10.0, axes.first + share * (axes.last - axes.first)),
                             axes.logDrawdown ? std::pow(10.0, value) : value};
}

// Later steps paint over earlier ones, so observations lie on top of the curves. Both ways out
// restore the canvas's default objects, which any new early return must do too.
void drawHydrographPlot(MapCanvas& canvas, const HydrographPlot& plot)
{
    prepareMapDC(canvas);
    canvas.selectFont(MapFont {});
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    // Returns before plotAxes, so an empty plot shows a message instead of an axis of made-up
    // decades.
    if (plot.curves.empty() || plot.times.empty()) {
        canvas.drawText("No monitoring wells or hydrograph points to show.", { 0, 560, 1200, 440 }, kTextCenter);
        canvas.restoreDefaultObjects();
        return;
    }
    const Axes axes = plotAxes(plot, canvas.outputWidth(), canvas.outputHeight());
    drawFrameAndAxes(canvas, plot, axes);
    drawMarkers(canvas, plot, axes);
    if (plot.scale != HydrographScale::residuals) {
        drawCurves(canvas, plot, axes);
        drawCurveDerivatives(canvas, plot, axes);
    }
    drawObservations(canvas, plot, axes);
    drawLegend(canvas, plot, axes);
    if (!plot.title.empty())
        canvas.drawText(plot.title, { kPlotLeft, kLogicalHeight - 10, axes.right, kPlotTop + 3 * kCharHeight }, kTextCenter);
    canvas.restoreDefaultObjects();
}

}  // namespace sorvan
