// SPDX-License-Identifier: MIT
// Clipping each boundary line to the region and drawing it with the pen of its kind (std only).
#include "render/mapboundaries.h"

#include "render/maplayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sorvan {

std::optional<WorldSegment> boundaryInRegion(const ProjectData& data, const Boundary& line)
{
    const double dx = double(line.x2) - line.x1;
    const double dy = double(line.y2) - line.y1;
    if (!(std::hypot(dx, dy) > 0) || !std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;
    // The line is x1 + s (dx, dy) for every s; keep the s inside all four region edges.
    double low = -HUGE_VAL, high = HUGE_VAL;
    const auto clip = [&](double d, double from, double lo, double hi) {
        if (d == 0)
            return from >= lo && from <= hi;
        double a = (lo - from) / d, b = (hi - from) / d;
        if (a > b)
            std::swap(a, b);
        low = std::max(low, a);
        high = std::min(high, b);
        return low <= high;
    };
    if (!clip(dx, line.x1, data.xMin, data.xMax) || !clip(dy, line.y1, data.yMin, data.yMax))
        return std::nullopt;
    return WorldSegment{line.x1 + low * dx, line.y1 + low * dy, line.x1 + high * dx, line.y1 + high * dy};
}

void drawBoundaries(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout, const Boundaries& lines)
{
    for (const Boundary& line : lines.lines) {
        const std::optional<WorldSegment> segment = boundaryInRegion(data, line);
        if (!segment)
            continue;
        canvas.selectPen(line.kind == BoundaryKind::constantHead ? kConstantHeadPen : kNoFlowPen);
        const LogicalPoint a = worldToLogical(data, layout, float(segment->x1), float(segment->y1));
        const LogicalPoint b = worldToLogical(data, layout, float(segment->x2), float(segment->y2));
        canvas.moveTo(a.x, a.y);
        canvas.lineTo(b.x, b.y);
    }
}

}  // namespace sorvan
