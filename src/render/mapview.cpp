// SPDX-License-Identifier: MIT
// The view's drawing entry on any canvas: mapping, layout, results when due, the map (std only).
#include "render/mapview.h"

#include "hydraulics/gridcomputation.h"
#include "render/mapdrawing.h"

namespace sorvan {

void drawMapView(MapCanvas& canvas, ProjectData& data, ViewLayout& layout, ProgressObserver& progress)
{
    ProjectExtensions none;
    drawMapView(canvas, data, none, layout, progress);
}

void drawMapView(MapCanvas& canvas, ProjectData& data, ProjectExtensions& extensions, ViewLayout& layout,
                 ProgressObserver& progress)
{
    prepareMapDC(canvas);
    // A region without area or a grid the arrays cannot hold has no map; the mouse must
    // not read the old layout against it either.
    if (!regionDrawable(data) || !gridDrawable(data)) {
        layout.mapDrawn = 0;
        return;
    }
    layOutPlot(data, layout);
    computeScales(data, layout);
    if (data.resultsValid == 0 && data.docFlagA == 1)
        computeDrawdownGrid(data, extensions, progress);
    if (data.resultsValid == 1)
        drawMap(canvas, data, extensions, layout);
}

}  // namespace sorvan
