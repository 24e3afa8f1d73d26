// SPDX-License-Identifier: MIT
// The receptors' rings on the map and in the legend (std only).
#include "render/mapreceptors.h"

#include "render/maplayout.h"

#include <algorithm>

namespace sorvan {

namespace {

// Thick enough to read beside the one-pixel contours at any size.
constexpr int kRingPenWidth = 3;

}  // namespace

Rgb receptorStatusColor(ReceptorStatus status)
{
    switch (status) {
    case ReceptorStatus::exceeded:
        return kReceptorExceededColor;
    case ReceptorStatus::atRisk:
        return kReceptorAtRiskColor;
    // Every status other than the two above gets the ok colour.
    default:
        return kReceptorOkColor;
    }
}

bool legendShown(const ProjectExtensions& extensions)
{
    // Receptors bring up the legend even when its option is off; its extra rows name the ring
    // colours.
    return extensions.map.legend || !extensions.receptors.empty();
}

int receptorRingRadius(const MapFont& font)
{
    // Three quarters of the cell height in whole units: 28 gives 21. A height of 5 would give 3
    // and is raised to 4.
    return std::max(4, font.height * 3 / 4);
}

void drawReceptorRing(MapCanvas& canvas, int x, int y, int radius, ReceptorStatus status)
{
    // The null brush leaves the inside unfilled, so the value under the ring stays readable. It
    // remains selected afterwards, so a caller that fills shapes next must select its own brush.
    canvas.selectBrush(Brush{Brush::Null, kWhite});
    canvas.selectPen(Pen{Pen::Solid, receptorStatusColor(status), kRingPenWidth});
    canvas.ellipse(x - radius, y + radius, x + radius, y - radius);
}

void drawReceptorRings(MapCanvas& canvas, const ProjectData& data, const ProjectExtensions& extensions,
                       const ViewLayout& layout, const MapFont& font)
{
    if (extensions.receptors.empty())
        return;
    const int radius = receptorRingRadius(font);
    const int entries = std::max(0, std::min(kMaxMonitorWells, int(data.monitorDrawdown.size()) - 1));
    for (const ReceptorResult& result : receptorResults(data, extensions)) {
        // A result without a status has no colour to show. The entry is checked here because it
        // indexes the monitor arrays below, where entries count from 1.
        if (!result.status || result.monitorEntry < 1 || result.monitorEntry > entries)
            continue;
        const auto e = std::size_t(result.monitorEntry);
        const LogicalPoint p = worldToLogical(data, layout, data.monitorX[e], data.monitorY[e]);
        // The ring is centred on the first character of the monitoring text, its star: with cells
        // 20 by 28, that is 10 right of the point and 14 below it.
        if (layout.insidePlot(p.x, p.y))
            drawReceptorRing(canvas, p.x + font.width / 2, p.y - font.height / 2, radius, *result.status);
    }
}

}  // namespace sorvan
