// SPDX-License-Identifier: MIT
// The whole map, written once against MapCanvas: axes, wells, monitoring values, contours and labels (std only).
#include "render/mapdrawing.h"

#include "render/contourlabels.h"
#include "render/mapannotations.h"
#include "render/mapbasemap.h"
#include "render/mapboundaries.h"
#include "render/maplegend.h"
#include "render/maplevels.h"
#include "render/mapreceptors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace sorvan {

// Paints the map back to front on one canvas: base map, axes and boundaries first, then wells,
// monitoring values and contours, and finally receptor rings, legend and the user's labels. This
// overload passes default extensions to the full one. While painting, the full version collects
// the areas already taken by symbols and texts, and the contour line labels are placed around
// them. That makes the order matter: whatever the line labels must avoid has to be recorded before
// they are placed.
void drawMap(MapCanvas& canvas, const ProjectData& data, ViewLayout& layout)
{
    drawMap(canvas, data, ProjectExtensions{}, layout);
}

void drawMap(MapCanvas& canvas, const ProjectData& data, const ProjectExtensions& extensions, ViewLayout& layout)
{
    const MapOptions& options = extensions.map;
    const MapFont font = mapFontFor(layout);
    const std::string unit = lengthUnitText(data);
    canvas.setBackgroundColor(kWhite);
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.selectFont(font);
    const BaseMapPicture* baseMap = options.baseMap.picture.get();
    // The picture comes first because everything drawn later has to lie over it.
    if (baseMap)
        drawBaseMap(canvas, data, layout, *baseMap);
    if (options.axisTitles)
        drawAxes(canvas, data, layout, unit, font);
    else
        drawAxes(canvas, data, layout);
    if (!extensions.boundaries.empty())
        drawBoundaries(canvas, data, extensions, layout);
    // What line labels must not cover.
    std::vector<LogicalArea> obstacles;

    const Pen contourPen{Pen::Solid, kRed, 0};
    canvas.selectPen(contourPen);
    canvas.selectPen(Pen{Pen::Solid, kBlue, 0});
    canvas.selectBrush(Brush{Brush::Solid, kGreen});

    // One two-hundredth of the plot's width: a plot 1000 units wide gives circles of radius 5.
    const int radius = (layout.plotX1 - layout.plotX0) / 200;
    // The count is limited to kMaxWells, and a negative one becomes zero, before it is used to
    // index the well arrays.
    const int wells = std::clamp(data.wellCount, 0, kMaxWells);
    for (int i = 0; i < wells; ++i) {
        const std::size_t w = std::size_t(i);
        // The magnitude is compared, so wells of either sign are drawn. The negated form also
        // skips a NaN rate, which a plain "<=" test would let through.
        if (!(std::fabs(data.wellRate[w]) > kPumpingRateThreshold))
            continue;
        const LogicalPoint p = worldToLogical(data, layout, data.wellX[w], data.wellY[w]);
        if (layout.insidePlot(p.x, p.y)) {
            canvas.ellipse(p.x - radius, p.y + radius, p.x + radius, p.y - radius);
            // Half a character cell is added around the circle so that a line label does not touch
            // it.
            const int clear = radius + font.width / 2;
            obstacles.push_back({p.x - clear, p.y - clear, p.x + clear, p.y + clear});
        }
    }

    // Entries are counted from 1, so a vector of 11 values has room for 10 wells. An empty vector
    // would give -1; raising it to 0 keeps the bounds of the clamp below in order.
    const int monitorRoom = std::max(0, std::min(kMaxMonitorWells, int(data.monitorDrawdown.size()) - 1));
    const int monitors = std::clamp(data.monitorCount, 0, monitorRoom);
    for (int m = 1; m <= monitors; ++m) {
        const std::size_t e = std::size_t(m);
        const LogicalPoint p = worldToLogical(data, layout, data.monitorX[e], data.monitorY[e]);
        if (layout.insidePlot(p.x, p.y)) {
            const std::string text = monitorTextFor(data.monitorDrawdown[e]);
            canvas.textOut(p.x, p.y, text);
            // The text hangs down from p.y, so its area reaches one cell height below the point.
            // With cells 20 wide, six characters end 120 units to the right of it.
            obstacles.push_back({p.x - font.width / 2, p.y - font.height, p.x + int(text.size()) * font.width, p.y});
        }
    }

    // The well symbols left the blue pen selected; the contours need the red one again.
    canvas.selectPen(contourPen);
    // The default options' levels are the contour values, read without a pass over the grid.
    const std::vector<float> levels = mapLevels(data, options.levels);
    if (options == MapOptions{}) {
        drawContours(canvas, data, layout);
    } else {
        std::vector<std::vector<LogicalSegment>> segments;
        if (baseMap) {
            // A thin white halo keeps the lines readable over any picture.
            canvas.selectPen(Pen{Pen::Solid, kWhite, kContourHaloWidth});
            // The halo has to be drawn before the red lines or it would cover them. It passes no
            // segment list, so the line labels get each line from the second pass only.
            drawContourLevels(canvas, data, layout, levels.data(), int(levels.size()), nullptr);
            canvas.selectPen(contourPen);
        }
        drawContourLevels(canvas, data, layout, levels.data(), int(levels.size()),
                          options.lineLabels ? &segments : nullptr);
        // Over the lines, and kept clear by the line labels.
        if (options.titleBlock)
            drawTitleBlock(canvas, data, layout, font);
        if (options.wellNames)
            drawWellNames(canvas, data, layout, font, obstacles);
        if (options.scaleBar)
            drawScaleBar(canvas, data, layout, font, obstacles);
        if (options.northArrow)
            drawNorthArrow(canvas, layout, font, obstacles);
        // Whichever pen those two left selected, the line labels start with the contour pen.
        if (options.scaleBar || options.northArrow)
            canvas.selectPen(contourPen);
        if (options.lineLabels) {
            // These are the half-sizes of the box drawLabel paints, so the reserved area must
            // change together with it. A frame of 1200 by 1000 gives 60 and 18.
            const int hw = (layout.frameX1 - layout.frameX0) / 20;
            const int hh = (layout.frameY1 - layout.frameY0) / 55;
            for (int k = 1; k <= data.existingLabelCount(); ++k) {
                const std::size_t e = std::size_t(k);
                const LogicalPoint p = worldToLogical(data, layout, data.labelX[e], data.labelY[e]);
                // The label's text starts at its box's upper edge and is a cell tall.
                obstacles.push_back({p.x - hw, std::min(p.y - hh, p.y + hh - font.height), p.x + hw, p.y + hh});
            }
            // By now the obstacles hold the wells, the monitoring values and the user's labels,
            // although the latter are painted only at the end.
            drawContourLabels(canvas, placeContourLabels(segments, levels, unit, layout, font, obstacles,
                                                         boundarySegments(data, extensions, layout)));
        }
    }
    drawReceptorRings(canvas, data, extensions, layout, font);
    // This takes the same levels as the contours, so the legend lists what was drawn.
    if (legendShown(extensions))
        drawLegend(canvas, layout, levels, unit, font,
                   legendBoundaryKinds(extensions.boundaries.lines), !extensions.receptors.empty());

    // The user's labels come last so that their white boxes cover the lines beneath them.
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
