// SPDX-License-Identifier: MIT
// Receptor wells on the map: a ring in the status colour around the monitoring symbol (std only).
#ifndef SORVAN_RENDER_MAPRECEPTORS_H
#define SORVAN_RENDER_MAPRECEPTORS_H

#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "model/receptors.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

namespace sorvan {

// Green, amber and red, the colours the screening rule is read in; entries of the bitmap
// palette (render_qt/mapbitmap.h), so an exported BMP keeps them.
constexpr Rgb kReceptorOkColor{0, 153, 0};
constexpr Rgb kReceptorAtRiskColor{255, 153, 0};
constexpr Rgb kReceptorExceededColor{204, 0, 0};
Rgb receptorStatusColor(ReceptorStatus status);

// Whether the legend is drawn: the map option, or receptors whose rings it explains.
bool legendShown(const ProjectExtensions& extensions);

// One ring centred at (x, y) in the status colour, unfilled; leaves the brush null and the pen
// of the ring selected.
void drawReceptorRing(MapCanvas& canvas, int x, int y, int radius, ReceptorStatus status);
// The ring's radius for the map font: it clears the monitoring symbol.
int receptorRingRadius(const MapFont& font);

// Around each receptor with a status whose monitoring symbol is inside the plot; the
// symbol's star is the first cell of the monitoring value's text at the well.
void drawReceptorRings(MapCanvas& canvas, const ProjectData& data, const ProjectExtensions& extensions,
                       const ViewLayout& layout, const MapFont& font);

}  // namespace sorvan

#endif
