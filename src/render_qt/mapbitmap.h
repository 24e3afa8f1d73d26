// SPDX-License-Identifier: MIT
// The map as an 8-bit bitmap: the rendered image reduced to a fixed 256-colour palette (QtGui only).
#ifndef SORVAN_RENDER_QT_MAPBITMAP_H
#define SORVAN_RENDER_QT_MAPBITMAP_H

#include "export/dibwriter.h"
#include "render/mapcanvas.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace sorvan {

// The palette every exported bitmap carries. Entries 0 to 4 are the map's own colours
// (white, black, red, blue, green; the window colours are black and white), then a
// 6 x 6 x 6 colour cube and a grey ramp for the antialiased edges of text.
const std::array<Rgb, 256>& mapPalette();

// Each pixel to its nearest palette entry by squared RGB distance, ties to the lower
// index, so the map's exact colours keep their own entries. A null image gives an empty
// picture.
IndexedPicture reduceToMapPalette(const QImage& image);

// The packed DIB of the map drawn off screen at w x h on white; empty when w or h is not
// positive or memory runs out.
// With trueColour the picture keeps every colour at 24 bits (a map over a base map).
std::vector<std::uint8_t> renderMapDib(int w, int h, const std::function<void(MapCanvas&)>& draw,
                                       bool trueColour = false);

}  // namespace sorvan

#endif
