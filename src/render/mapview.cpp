// SPDX-License-Identifier: MIT
// The view's drawing entry on any canvas: mapping, layout, the map (std only).
#include "render/mapview.h"

#include "render/mapdesign.h"
#include "render/mapdrawing.h"
#include "render/mappoints.h"
#include "render/maplegend.h"
#include "render/mapreceptors.h"

namespace sorvan {

void drawMapView(MapCanvas& canvas, const ProjectData& data, ViewLayout& layout)
{
    drawMapView(canvas, data, ProjectExtensions{}, layout);
}

void drawMapView(MapCanvas& canvas, const ProjectData& data, const ProjectExtensions& extensions, ViewLayout& layout)
{
    prepareMapDC(canvas);
    // A region without area or a grid the arrays cannot hold has no map; the mouse must
    // not read the old layout against it either.
    if (!regionDrawable(data) || !gridDrawable(data)) {
        layout.mapDrawn = 0;
        return;
    }
    layOutPlot(data, layout, legendShown(extensions) ? kLegendReserve : 0);
    computeScales(data, layout);
    if (data.resultsValid == 1) {
        drawMap(canvas, data, extensions, layout);
        drawHydrographPoints(canvas, data, layout, extensions.hydrographPoints);
        drawDesignPoints(canvas, data, layout, extensions.design);
    }
}

std::string resultsDrawingProblem(const ProjectData& data)
{
    if (data.resultsValid != 1)
        return {};
    if (!regionDrawable(data))
        return "the region has no area (Xmax must be greater than Xmin, Ymax greater than Ymin).";
    if (!gridDrawable(data))
        return "the grid does not hold the values of its intervals.";
    return {};
}

bool resultsAreFlat(const ProjectData& data)
{
    return data.resultsValid == 1 && data.drawdownMin == data.drawdownMax;
}

}  // namespace sorvan
