// SPDX-License-Identifier: MIT
// Off-screen rendering of the map.
#include "render_qt/maprender.h"

#include "render_qt/qpaintercanvas.h"

#include <QPainter>

namespace sorvan {

// Draws the map into a new white image through a short-lived canvas; an empty draw leaves the
// image blank.
QImage renderMapImage(int w, int h, const std::function<void(MapCanvas&)>& draw)
{
    if (w <= 0 || h <= 0)
        return {};
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // The block ends the canvas before painter.end(), because its destructor still draws
        // collected segments and restores the painter.
        QPainterCanvas canvas(painter, w, h);
        if (draw)
            draw(canvas);
    }
    painter.end();
    return image;
}

}  // namespace sorvan
