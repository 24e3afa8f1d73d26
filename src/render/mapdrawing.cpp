// SPDX-License-Identifier: MIT
// The whole map, written once against MapCanvas: axes, wells, monitoring values, contours and labels (std only).
#include "render/mapdrawing.h"

#include "render/mapboundaries.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sorvan {

void drawMap(MapCanvas& canvas, const ProjectData& data, ViewLayout& layout)
{
    drawMap(canvas, data, ProjectExtensions{}, layout);
}

void drawMap(MapCanvas& canvas, const ProjectData& data, const ProjectExtensions& extensions, ViewLayout& layout)
{
    canvas.setBackgroundColor(kWhite);
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.selectFont(mapFontFor(layout));
    drawAxes(canvas, data, layout);
    if (!extensions.boundaries.empty())
        drawBoundaries(canvas, data, layout, extensions.boundaries);

    const Pen contourPen{Pen::Solid, kRed, 0};
    canvas.selectPen(contourPen);
    canvas.selectPen(Pen{Pen::Solid, kBlue, 0});
    canvas.selectBrush(Brush{Brush::Solid, kGreen});

    const int radius = (layout.plotX1 - layout.plotX0) / 200;
    const int wells = std::clamp(data.wellCount, 0, kMaxWells);
    for (int i = 0; i < wells; ++i) {
        const std::size_t w = std::size_t(i);
        if (!(std::fabs(data.wellRate[w]) > kPumpingRateThreshold))
            continue;
        const LogicalPoint p = worldToLogical(data, layout, data.wellX[w], data.wellY[w]);
        if (layout.insidePlot(p.x, p.y))
            canvas.ellipse(p.x - radius, p.y + radius, p.x + radius, p.y - radius);
    }

    const int monitorRoom = std::max(0, std::min(kMaxMonitorWells, int(data.monitorDrawdown.size()) - 1));
    const int monitors = std::clamp(data.monitorCount, 0, monitorRoom);
    for (int m = 1; m <= monitors; ++m) {
        const std::size_t e = std::size_t(m);
        const LogicalPoint p = worldToLogical(data, layout, data.monitorX[e], data.monitorY[e]);
        if (layout.insidePlot(p.x, p.y))
            canvas.textOut(p.x, p.y, monitorTextFor(data.monitorDrawdown[e]));
    }

    canvas.selectPen(contourPen);
    drawContours(canvas, data, layout);

    const int labels = data.existingLabelCount();
    for (int k = 1; k <= labels; ++k) {
        const std::size_t e = std::size_t(k);
        const LogicalPoint p = worldToLogical(data, layout, data.labelX[e], data.labelY[e]);
        if (layout.insidePlot(p.x, p.y))
            drawLabel(canvas, layout, p.x, p.y, data.labelText[e]);
    }

    canvas.restoreDefaultObjects();
    layout.mapDrawn = 1;
}

}  // namespace sorvan
