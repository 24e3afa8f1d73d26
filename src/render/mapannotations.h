// SPDX-License-Identifier: MIT
// What lets a map stand alone in a report: title block, well names, scale bar, north arrow (std only).
#ifndef SORVAN_RENDER_MAPANNOTATIONS_H
#define SORVAN_RENDER_MAPANNOTATIONS_H

#include "model/projectdata.h"
#include "render/contourlabels.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

#include <string>
#include <vector>

namespace sorvan {

// The title block's lines: the job title; the aquifer type and the pumping time with its
// unit; "drawdown in ft" (no unit: "drawdown").
std::vector<std::string> titleBlockLines(const ProjectData& data);

// The lines left-aligned with the plot in the margin above it.
void drawTitleBlock(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, const MapFont& font);

// Each well's name right of its symbol (a pumping well) or above its value (a monitoring
// well), inside the plot; the names' boxes are added to obstacles.
void drawWellNames(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, const MapFont& font,
                   std::vector<LogicalArea>& obstacles);

// The longest 1-2-5 length (world units) not over a quarter of the region's width; 0 when
// the region has none.
double scaleBarLength(const ProjectData& data);

// A bar of scaleBarLength with its length and unit, on white in the plot's lower left
// corner; its box is added to obstacles.
void drawScaleBar(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, const MapFont& font,
                  std::vector<LogicalArea>& obstacles);

// An arrow pointing up the plot (north: y grows northward) marked N, on white in the plot's
// upper right corner; its box is added to obstacles.
void drawNorthArrow(MapCanvas& canvas, const ViewLayout& layout, const MapFont& font,
                    std::vector<LogicalArea>& obstacles);

}  // namespace sorvan

#endif
