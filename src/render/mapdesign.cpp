// SPDX-License-Identifier: MIT
// The dewatering design's points on the map (std only).
#include "render/mapdesign.h"

#include "render/maplayout.h"
#include "render/mappoints.h"

namespace sorvan {

namespace {

// Draws a design's control points, then its limit points, as outlined symbols with their names
// beside them. drawDesignPoints sets the font and background mode that both passes share and
// resets the canvas afterwards. Each pass through drawPoints selects its own colour, drops points
// outside the region and converts the others to logical units, so the layout's plot rectangle and
// scales must already be set.
bool inRegion(const ProjectData& data, const DesignPoint& point)
{
    // Points on an edge count as inside. A NaN coordinate fails the comparisons, so such a point
    // is left out.
    return point.x >= data.xMin && point.x <= data.xMax && point.y >= data.yMin && point.y <= data.yMax;
}

void drawPoints(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout,
                const std::vector<DesignPoint>& points, Rgb color, bool triangle)
{
    if (points.empty())
        return;
    canvas.selectPen({ Pen::Solid, color, 0 });
    canvas.setTextColor(color);
    const int h = kDesignSymbolHalf;
    for (const DesignPoint& point : points) {
        if (!inRegion(data, point))
            continue;
        const LogicalPoint p = worldToLogical(data, layout, point.x, point.y);
        // Logical y grows upward, so the triangle points up: at (600, 500) its corners are (591,
        // 491), (609, 491) and (600, 509). The first corner is repeated to close the outline.
        if (triangle)
            canvas.polyline({ { p.x - h, p.y - h }, { p.x + h, p.y - h }, { p.x, p.y + h }, { p.x - h, p.y - h } });
        else
            canvas.polyline({ { p.x - h, p.y - h }, { p.x + h, p.y - h }, { p.x + h, p.y + h }, { p.x - h, p.y + h },
                              { p.x - h, p.y - h } });
        canvas.textOut(p.x + h + 2, p.y + h, latin1Of(point.name));
    }
}

}  // namespace

void drawDesignPoints(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout,
                      const DewateringDesign& design)
{
    if (design.controlPoints.empty() && design.limitPoints.empty())
        return;
    canvas.selectFont(mapFontFor(layout));
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    drawPoints(canvas, data, layout, design.controlPoints, kControlPointColor, true);
    drawPoints(canvas, data, layout, design.limitPoints, kLimitPointColor, false);
    canvas.setTextColor(kWindowTextColor);
    canvas.restoreDefaultObjects();
}

}  // namespace sorvan
