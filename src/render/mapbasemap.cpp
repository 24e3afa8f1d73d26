// SPDX-License-Identifier: MIT
// The base map drawn under the map, cropped to the region (std only).
#include "render/mapbasemap.h"

#include "render/maplayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sorvan {

// Finds the overlap of region and picture in world coordinates, turns it into a range of pixel
// columns and rows, and stretches those pixels over the logical box they cover. An empty image, a
// picture without extent or no overlap draws nothing. Rows count down from the picture's upper
// edge, while world y grows upward.
void drawBaseMap(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, const BaseMapPicture& picture)
{
    const RgbImage& image = picture.image;
    if (image.empty() || !(picture.x1 > picture.x0 && picture.y1 > picture.y0))
        return;
    // The picture was read for the region, but the region may have changed since.
    const double left = std::max(double(data.xMin), picture.x0), right = std::min(double(data.xMax), picture.x1);
    const double bottom = std::max(double(data.yMin), picture.y0), top = std::min(double(data.yMax), picture.y1);
    if (!(right > left && top > bottom))
        return;
    const double perX = image.width / (picture.x1 - picture.x0), perY = image.height / (picture.y1 - picture.y0);
    // Rounds outward so partly covered pixels are kept: 10 columns over 0 to 100 and a region from
    // 25 to 60 give columns 2 up to, not including, 6. The lower limit c0 + 1 keeps at least one
    // column.
    const int c0 = std::clamp(int(std::floor((left - picture.x0) * perX)), 0, image.width - 1);
    const int c1 = std::clamp(int(std::ceil((right - picture.x0) * perX)), c0 + 1, image.width);
    const int r0 = std::clamp(int(std::floor((picture.y1 - top) * perY)), 0, image.height - 1);
    const int r1 = std::clamp(int(std::ceil((picture.y1 - bottom) * perY)), r0 + 1, image.height);
    // The box follows the chosen pixels' edges, not the region's, so the picture stays in
    // register; it may reach past the region by part of a pixel.
    const LogicalPoint upperLeft = worldToLogical(data, layout, float(picture.x0 + c0 / perX), float(picture.y1 - r0 / perY));
    const LogicalPoint lowerRight = worldToLogical(data, layout, float(picture.x0 + c1 / perX), float(picture.y1 - r1 / perY));
    const LogicalRect box{upperLeft.x, upperLeft.y, lowerRight.x, lowerRight.y};
    if (c0 == 0 && r0 == 0 && c1 == image.width && r1 == image.height) {
        canvas.drawImage(box, image);
        return;
    }
    RgbImage part;
    part.width = c1 - c0;
    part.height = r1 - r0;
    part.pixels.resize(std::size_t(part.width) * std::size_t(part.height) * 3);
    for (int r = r0; r < r1; ++r)
        std::memcpy(part.pixels.data() + std::size_t(r - r0) * std::size_t(part.width) * 3, image.pixel(c0, r),
                    std::size_t(part.width) * 3);
    canvas.drawImage(box, part);
}

}  // namespace sorvan
