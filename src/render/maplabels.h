// SPDX-License-Identifier: MIT
// The label box drawn on the map and the texts of labels and monitoring-well values (std only).
#ifndef SORVAN_RENDER_MAPLABELS_H
#define SORVAN_RENDER_MAPLABELS_H

#include "render/mapcanvas.h"
#include "render/viewlayout.h"

#include <string>
#include <string_view>

namespace sorvan {

// One label: a white box of (frame width / 20, frame height / 55) half-sizes around the
// logical point (x, y), the text centred at its upper edge.
void drawLabel(MapCanvas& canvas, const ViewLayout& layout, int x, int y, std::string_view text);
// The text a label carries: the drawdown with "%5.2f".
std::string labelTextFor(float drawdown);
// The text shown at a monitoring well: "*%5.2f" cut to six characters.
std::string monitorTextFor(float drawdown);

}  // namespace sorvan

#endif
