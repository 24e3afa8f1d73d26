// SPDX-License-Identifier: MIT
// The map as an off-screen image, drawn through the QPainter canvas (QtGui only).
#ifndef SORVAN_RENDER_QT_MAPRENDER_H
#define SORVAN_RENDER_QT_MAPRENDER_H

#include <QImage>

#include <functional>

namespace sorvan {

class MapCanvas;

// A w x h RGB32 image, white, on which draw has drawn through a QPainterCanvas whose
// output rectangle is the whole image. A null image when w or h is not positive or the
// image cannot be allocated.
QImage renderMapImage(int w, int h, const std::function<void(MapCanvas&)>& draw);

}  // namespace sorvan

#endif
