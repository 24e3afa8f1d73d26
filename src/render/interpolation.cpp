// SPDX-License-Identifier: MIT
// Bilinear drawdown within a grid cell (std only).
#include "render/interpolation.h"

#include "model/boundaries.h"
#include "render/maplayout.h"
#include "render/truncatetoint.h"

#include <algorithm>

namespace sorvan {

using detail::truncToInt;

// Finds the cell for the point, then blends its four corner nodes by the point's fractional
// position in that cell.
float interpolateDrawdown(const ProjectData& data, float x, float y)
{
    if (!regionDrawable(data) || !gridDrawable(data))
        return 0;
    const float w = data.xMax - data.xMin;
    const float h = data.yMax - data.yMin;
    const float dx = w / float(data.nx);
    const float dy = h / float(data.ny);
    // A point on xMax gives index nx, which has no node to its right; the clamp to nx - 1 keeps ia
    // + 1 a valid node.
    const int ia = std::clamp(truncToInt((double(x) - data.xMin) / w * data.nx), 0, data.nx - 1);
    const int ja = std::clamp(truncToInt((double(y) - data.yMin) / h * data.ny), 0, data.ny - 1);
    // Only the cell index is clamped, so outside the region r or t leaves 0 .. 1 and the edge cell
    // is extrapolated.
    const double r = (double(x) - gridNodePosition(data.xMin, ia, dx)) / double(dx);
    const double t = (double(y) - gridNodePosition(data.yMin, ja, dy)) / double(dy);
    const float corners[] = {data.node(ia, ja), data.node(ia + 1, ja), data.node(ia, ja + 1), data.node(ia + 1, ja + 1)};
    // The blank value is a marker, so blending it would give a meaningless drawdown; even a corner
    // of zero weight blanks the result.
    for (float corner : corners)
        if (isBlankDrawdown(corner))
            return kBlankDrawdown;
    return float((1 - r) * (1 - t) * data.node(ia, ja) + r * (1 - t) * data.node(ia + 1, ja)
        + (1 - r) * t * data.node(ia, ja + 1) + r * t * data.node(ia + 1, ja + 1));
}

}  // namespace sorvan
