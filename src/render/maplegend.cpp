// SPDX-License-Identifier: MIT
// Lays out and draws the legend box beside the plot (std only).
#include "render/maplegend.h"

#include "render/mapboundaries.h"
#include "render/maplevels.h"
#include "render/mapreceptors.h"

#include <algorithm>
#include <cstddef>

namespace sorvan {

namespace {

constexpr int kGap = 10;      // between the plot's room and the box
constexpr int kPadding = 8;   // inside the box
constexpr int kSymbol = 28;   // the line sample's length, and the room for a symbol
constexpr int kRowSpacing = 4;
constexpr int kReceptorRows = 3;

int rowHeight(const MapFont& font) { return font.height + kRowSpacing; }

}  // namespace

LogicalArea legendBox(const ViewLayout& layout, int levelCount, const MapFont& font, int boundaryKinds,
                      bool receptorRows)
{
    const int rows = 1 + std::max(levelCount, 0) + 2 + std::max(boundaryKinds, 0) + (receptorRows ? kReceptorRows : 0);
    const int height = 2 * kPadding + rows * rowHeight(font);
    return {layout.frameX1 - kLegendReserve + kGap, layout.frameY1 - height, layout.frameX1, layout.frameY1};
}

std::vector<BoundaryKind> legendBoundaryKinds(const std::vector<Boundary>& lines)
{
    std::vector<BoundaryKind> kinds;
    for (BoundaryKind kind : {BoundaryKind::noFlow, BoundaryKind::constantHead})
        if (std::any_of(lines.begin(), lines.end(), [kind](const Boundary& line) { return line.kind == kind; }))
            kinds.push_back(kind);
    return kinds;
}

void drawLegend(MapCanvas& canvas, const ViewLayout& layout, const std::vector<float>& levels,
    const std::string& unit, const MapFont& font, const std::vector<BoundaryKind>& boundaryKinds, bool receptorRows)
{
    const LogicalArea box = legendBox(layout, int(levels.size()), font, int(boundaryKinds.size()), receptorRows);
    canvas.fillRect({box.left, box.top, box.right, box.bottom}, Brush{Brush::Solid, kWhite});
    canvas.selectPen(Pen{Pen::Solid, kBlack, 0});
    canvas.polyline({{box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}, {box.left, box.top},
                     {box.left, box.bottom}});

    const int left = box.left + kPadding;
    const int textLeft = left + kSymbol + kPadding;
    int top = box.top - kPadding;
    const int row = rowHeight(font);
    canvas.textOut(left, top, unit.empty() ? "Drawdown" : "Drawdown (" + unit + ")");
    top -= row;

    canvas.selectPen(Pen{Pen::Solid, kRed, 0});
    const std::vector<std::string> texts = levelTexts(levels);
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        const int middle = top - font.height / 2;
        canvas.moveTo(left, middle);
        canvas.lineTo(left + kSymbol, middle);
        canvas.textOut(textLeft, top, *text);
        top -= row;
    }

    // The symbols as the map draws them: a green circle in blue, and the star of a value.
    const int radius = std::max(3, (layout.plotX1 - layout.plotX0) / 200);
    const int centreX = left + kSymbol / 2, centreY = top - font.height / 2;
    canvas.selectPen(Pen{Pen::Solid, kBlue, 0});
    canvas.selectBrush(Brush{Brush::Solid, kGreen});
    canvas.ellipse(centreX - radius, centreY + radius, centreX + radius, centreY - radius);
    canvas.textOut(textLeft, top, "Pumping well");
    top -= row;
    canvas.textOut(centreX - font.width / 2, top, "*");
    canvas.textOut(textLeft, top, "Monitoring");
    top -= row;
    // A printed map tells the black no-flow line from the blue constant-head line only here.
    for (BoundaryKind kind : boundaryKinds) {
        const bool noFlow = kind == BoundaryKind::noFlow;
        const int middle = top - font.height / 2;
        canvas.selectPen(noFlow ? kNoFlowPen : kConstantHeadPen);
        canvas.moveTo(left, middle);
        canvas.lineTo(left + kSymbol, middle);
        canvas.textOut(textLeft, top, noFlow ? "No-flow" : "Const. head");
        top -= row;
    }
    if (receptorRows) {
        // Smaller than on the map, so a ring keeps within its row.
        const int ring = std::min(receptorRingRadius(font), row / 2 - 1);
        const std::pair<ReceptorStatus, const char*> statuses[] = {
            {ReceptorStatus::ok, "Receptor ok"}, {ReceptorStatus::atRisk, "At risk"}, {ReceptorStatus::exceeded, "Exceeded"}};
        for (const auto& [status, name] : statuses) {
            drawReceptorRing(canvas, centreX, top - font.height / 2, ring, status);
            canvas.textOut(textLeft, top, name);
            top -= row;
        }
        canvas.selectBrush(Brush{});
    }
    canvas.selectPen(Pen{});
}

}  // namespace sorvan
