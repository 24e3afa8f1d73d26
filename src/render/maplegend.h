// SPDX-License-Identifier: MIT
// The map's legend box: the contour levels with their unit and the two well symbols, right of the plot (std only).
#ifndef SORVAN_RENDER_MAPLEGEND_H
#define SORVAN_RENDER_MAPLEGEND_H

#include "model/boundaries.h"
#include "render/contourlabels.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

#include <string>
#include <vector>

namespace sorvan {

// Logical units at the frame's right kept free of the plot for the legend.
constexpr int kLegendReserve = 230;

// The legend's box: at the frame's upper right, kLegendReserve less a gap wide, tall enough
// for a title, one row per level, two rows of well symbols and one per boundary kind.
// receptorRows: the three rings of the receptors' statuses besides.
LogicalArea legendBox(const ViewLayout& layout, int levelCount, const MapFont& font, int boundaryKinds = 0,
                      bool receptorRows = false);

// The kinds of the project's boundary lines, no-flow first, each once.
std::vector<BoundaryKind> legendBoundaryKinds(const std::vector<Boundary>& lines);

// The box outlined in black and filled white; "Drawdown (unit)"; each level, largest first,
// beside a stretch of the contour pen; the pumping well's circle and the monitoring star;
// then each boundary kind beside a stretch of its pen; with receptorRows the ring of each
// receptor status ("Receptor ok", "At risk", "Exceeded"). Leaves the default pen and the
// window-text colour selected.
void drawLegend(MapCanvas& canvas, const ViewLayout& layout, const std::vector<float>& levels,
    const std::string& unit, const MapFont& font, const std::vector<BoundaryKind>& boundaryKinds = {},
    bool receptorRows = false);

}  // namespace sorvan

#endif
