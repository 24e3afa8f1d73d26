// SPDX-License-Identifier: MIT
// Axes of the map: outline, ticks and their labels (std only).
#include "render/mapaxes.h"

#include "core/numbertext.h"
#include "render/truncatetoint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sorvan {

namespace {

constexpr int kTickCount = 10;          // intervals per axis, so 11 ticks
constexpr double kTickFraction = 0.1;   // tick step as a share of the region
constexpr double kShiftFactor = 0.005;  // tick-label shift per decade, times the frame width

}  // namespace

using detail::truncToInt;

int decimalExponent(double v)
{
    const double a = std::fabs(v);
    if (!(a >= 0.001))
        return 0;
    return truncToInt(std::log10(a));
}

void drawAxes(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout)
{
    drawAxes(canvas, data, layout, {}, MapFont{});
}

void drawAxes(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, std::string_view unit,
    const MapFont& font)
{
    const int fw = layout.frameX1 - layout.frameX0;
    const int fh = layout.frameY1 - layout.frameY0;
    const int pw = layout.plotX1 - layout.plotX0;
    const int ph = layout.plotY1 - layout.plotY0;
    const int x0 = layout.plotX0, y0 = layout.plotY0, x1 = layout.plotX1, y1 = layout.plotY1;

    canvas.polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
    if (unit.empty()) {
        canvas.textOut(x0 - fw / 7, y0 + ph / 2, "Y");
        canvas.textOut(x0 + pw / 2, y0 - fh / 10, "X");
    } else {
        const std::string x = "X (" + std::string(unit) + ")";
        const std::string y = "Y (" + std::string(unit) + ")";
        // Y's title ends half a character before the tick labels' place, within the window.
        const int yLeft = std::max(0, x0 - fw / 10 - int(y.size()) * font.width - font.width / 2);
        canvas.textOut(yLeft, y0 + ph / 2, y);
        // X's title is centred under the plot where "X" starts.
        canvas.textOut(x0 + pw / 2 - int(x.size()) * font.width / 2 + font.width / 2, y0 - fh / 10, x);
    }

    const float xStep = float(double(data.xMax - data.xMin) * kTickFraction);
    const float yStep = float(double(data.yMax - data.yMin) * kTickFraction);
    const int tickLength = fw / 100;
    for (int k = 0; k <= kTickCount; ++k) {
        const int yk = y0 + truncToInt(double(k) * double(layout.yScale) * double(yStep));
        canvas.moveTo(x0, yk);
        canvas.lineTo(x0 - tickLength, yk);
        const double v = double(k) * double(yStep) + double(data.yMin);
        canvas.textOut(x0 - fw / 10, yk + ph / 70, formatText("%5.0f", v));
    }
    for (int k = 0; k <= kTickCount; ++k) {
        const int xk = x0 + truncToInt(double(k) * double(layout.xScale) * double(xStep));
        canvas.moveTo(xk, y0);
        canvas.lineTo(xk, y0 - tickLength);
        const double v = double(k) * double(xStep) + double(data.xMin);
        const int shift = truncToInt((decimalExponent(v) + 2) * fw * kShiftFactor);
        canvas.textOut(xk - shift, y0 - pw / 30, formatText("%-5.0f", v));
    }
}

}  // namespace sorvan
