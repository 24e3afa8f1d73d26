// SPDX-License-Identifier: MIT
// Title block, well names, scale bar and north arrow, drawn on any MapCanvas (std only).
#include "render/mapannotations.h"

#include "model/units.h"
#include "render/maplayout.h"
#include "render/maplevels.h"
#include "render/mapping.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sorvan {

namespace {

// Writes the text and symbols that frame the map, in logical units with y growing upward. The
// title block goes into the margin above the plot, while well names, scale bar and north arrow go
// inside it and append their boxes to the caller's obstacles list, so whatever is placed later can
// keep clear of them. Only the well names read that list; the bar and the arrow have fixed
// corners. Text is measured from the MapFont passed in, which is not selected here, so the canvas
// must already hold that font.
constexpr int kRowSpacing = 2;
constexpr int kMargin = 12;   // from the plot's edge to a box
constexpr int kPadding = 6;   // inside a box
constexpr int kTick = 8;      // the scale bar's end ticks
constexpr int kArrow = 50;    // the north arrow's length
constexpr Pen kAnnotationPen{Pen::Solid, kBlack, 3};

const char* aquiferName(int type)
{
    switch (type) {
    case kTheisConfined: return "Theis-confined";
    case kLeakyConfined: return "Leaky-confined";
    case kUnconfined: return "Unconfined";
    default: return "";
    }
}

void whiteBox(MapCanvas& canvas, const LogicalArea& box)
{
    // LogicalArea is filled with its lower edge before its upper one, LogicalRect with top before
    // bottom, so the edges are passed by name.
    canvas.fillRect({box.left, box.top, box.right, box.bottom}, Brush{Brush::Solid, kWhite});
}

// Counts one cell per byte, which holds for fixed-pitch, single-byte text.
int textWidth(const std::string& text, const MapFont& font)
{
    return int(text.size()) * font.width;
}

}  // namespace

std::vector<std::string> titleBlockLines(const ProjectData& data)
{
    std::string second = aquiferName(data.aquiferType);
    // An aquifer type without a name leaves the line starting at "Pumping time", with no dangling
    // comma.
    second += second.empty() ? "Pumping time " : " aquifer, pumping time ";
    const bool calculation = data.unitState == kCalculationUnits;
    // The time is converted only while the project is in calculation units; otherwise it is
    // printed as stored, since converting again would scale it twice.
    second += levelText(calculation ? convertTime(data, data.pumpingTime, kToUserUnits) : data.pumpingTime);
    if (const std::string unit = timeUnitSymbol(data); !unit.empty())
        second += " " + unit;
    const std::string unit = lengthUnitText(data);
    return {data.jobTitle, second, unit.empty() ? "drawdown" : "drawdown in " + unit};
}

void drawTitleBlock(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, const MapFont& font)
{
    // The margin above the frame: the axes write nothing there right of the plot's edge.
    int top = kLogicalHeight - kPadding;
    // With a 20-unit font the lines start 22 units apart, going down from 6 below the top of the
    // logical space.
    for (const std::string& line : titleBlockLines(data)) {
        canvas.textOut(layout.plotX0, top, line);
        top -= font.height + kRowSpacing;
    }
}

void drawWellNames(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, const MapFont& font,
                   std::vector<LogicalArea>& obstacles)
{
    const int radius = (layout.plotX1 - layout.plotX0) / 200;
    // Keeps the index within kMaxWells and turns a negative count into no wells.
    const int wells = std::clamp(data.wellCount, 0, kMaxWells);
    for (int i = 0; i < wells; ++i) {
        const std::size_t w = std::size_t(i);
        const LogicalPoint p = worldToLogical(data, layout, data.wellX[w], data.wellY[w]);
        const std::string& name = data.wellName[w];
        if (name.empty() || !layout.insidePlot(p.x, p.y))
            continue;
        const bool pumping = std::fabs(data.wellRate[w]) > kPumpingRateThreshold;
        const int width = textWidth(name, font);
        // Half a character beyond the symbol's edge: a plot 800 wide gives radius 4, and a font 14
        // wide makes the gap 11.
        const int gap = radius + font.width / 2;
        // Right of the symbol, else left, above or below it; a monitoring well's value
        // starts at its point and hangs below it, so its name goes above first.
        const std::vector<LogicalPoint> places = pumping
            ? std::vector<LogicalPoint>{{p.x + gap, p.y + font.height / 2}, {p.x - gap - width, p.y + font.height / 2},
                                        {p.x - width / 2, p.y + gap + font.height}, {p.x - width / 2, p.y - gap}}
            : std::vector<LogicalPoint>{{p.x, p.y + font.height + kRowSpacing}, {p.x - width - font.width, p.y},
                                        {p.x, p.y - font.height - kRowSpacing}};
        // If every place collides, the first one stands, so a crowded name overlaps something
        // rather than vanishing.
        LogicalPoint at = places.front();
        for (const LogicalPoint& place : places) {
            const LogicalArea box{place.x, place.y - font.height, place.x + width, place.y};
            if (std::none_of(obstacles.begin(), obstacles.end(), [&](const LogicalArea& a) { return a.overlaps(box); })) {
                at = place;
                break;
            }
        }
        canvas.textOut(at.x, at.y, name);
        // Recorded before the next well is placed, so the wells' order decides who gets the
        // preferred spot.
        obstacles.push_back({at.x, at.y - font.height, at.x + width, at.y});
    }
}

double scaleBarLength(const ProjectData& data)
{
    const double quarter = (double(data.xMax) - data.xMin) / 4;
    // The negated test also catches NaN, and a zero or reversed region must not reach the
    // logarithm below.
    if (!(quarter > 0) || !std::isfinite(quarter))
        return 0;
    const double unit = std::pow(10.0, std::floor(std::log10(quarter)));
    // Tries the longest step first: a region 1000 wide has quarter 250 and unit 100, so 500 is too
    // long and 200 is returned. The small tolerance keeps a step that equals the quarter apart
    // from rounding.
    for (double m : {5.0, 2.0, 1.0})
        if (m * unit <= quarter * (1 + 1e-9))
            return m * unit;
    return unit;
}

void drawScaleBar(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, const MapFont& font,
                  std::vector<LogicalArea>& obstacles)
{
    const double length = scaleBarLength(data);
    const int bar = int(std::lround(length * double(layout.xScale)));
    // A bar under two logical units would be unreadable, so neither box nor obstacle is made.
    if (!(length > 0) || bar < 2)
        return;
    const std::string unit = lengthUnitText(data);
    const std::string text = levelText(float(length)) + (unit.empty() ? "" : " " + unit);
    const int left = layout.plotX0 + kMargin + kPadding;
    const int y = layout.plotY0 + kMargin + kPadding;
    // A short bar can be narrower than its label, so the box takes the wider of the two.
    const int width = std::max(bar, textWidth(text, font));
    const LogicalArea box{left - kPadding, y - kPadding, left + width + kPadding, y + kTick + font.height + 2 * kPadding};
    whiteBox(canvas, box);
    canvas.selectPen(kAnnotationPen);
    canvas.polyline({{left, y + kTick}, {left, y}, {left + bar, y}, {left + bar, y + kTick}});
    canvas.textOut(left + (bar - textWidth(text, font)) / 2, box.top - kPadding, text);
    obstacles.push_back(box);
}

void drawNorthArrow(MapCanvas& canvas, const ViewLayout& layout, const MapFont& font,
                    std::vector<LogicalArea>& obstacles)
{
    // Set so that the white box, one character wide either side of the shaft plus padding, ends
    // kMargin inside the plot's right edge.
    const int x = layout.plotX1 - kMargin - kPadding - font.width;
    const int tip = layout.plotY1 - kMargin - kPadding;
    const int tail = tip - kArrow;
    const LogicalArea box{x - font.width - kPadding, tail - font.height - 2 * kPadding, x + font.width + kPadding,
                          tip + kPadding};
    whiteBox(canvas, box);
    canvas.selectPen(kAnnotationPen);
    canvas.moveTo(x, tail);
    canvas.lineTo(x, tip);
    canvas.polyline({{x - font.width / 2 - 2, tip - kArrow / 3}, {x, tip}, {x + font.width / 2 + 2, tip - kArrow / 3}});
    canvas.drawText("N", {box.left, tail - kPadding, box.right, box.bottom}, kTextCenter);
    obstacles.push_back(box);
}

}  // namespace sorvan
