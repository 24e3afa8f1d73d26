// SPDX-License-Identifier: MIT
// The plot outline, axis names, ticks and tick labels of the map (std only).
#ifndef SORVAN_RENDER_MAPAXES_H
#define SORVAN_RENDER_MAPAXES_H

#include "model/projectdata.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

#include <string_view>

namespace sorvan {

// 0 for |v| < 0.001, else trunc(log10 |v|): moves longer tick labels further left.
int decimalExponent(double v);

// Plot outline, axis names, ticks and tick labels with the canvas's current pen and font.
void drawAxes(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout);
// The same with axis titles "X (unit)" and "Y (unit)" in place of "X" and "Y" (none when unit
// is empty), placed by the map font's cell so they clear the tick labels.
void drawAxes(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, std::string_view unit,
    const MapFont& font);

}  // namespace sorvan

#endif
