// SPDX-License-Identifier: MIT
// Clipping each boundary line to the region and drawing it with the pen of its kind (std only).
#include "render/mapboundaries.h"

#include "render/maplayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

namespace {

// The grid node nearest to (x, y) is blank; false outside the region.
bool blankNear(const ProjectData& data, double x, double y)
{
    if (x < data.xMin || x > data.xMax || y < data.yMin || y > data.yMax || data.nx < 1 || data.ny < 1)
        return false;
    const double dx = (double(data.xMax) - data.xMin) / data.nx, dy = (double(data.yMax) - data.yMin) / data.ny;
    const int i = std::clamp(int(std::lround((x - data.xMin) / dx)), 0, data.nx);
    const int j = std::clamp(int(std::lround((y - data.yMin) / dy)), 0, data.ny);
    return std::int64_t(data.drawdownGrid.size()) >= data.gridNodeCount() && isBlankDrawdown(data.node(i, j));
}

// +1 when the nodes beyond (x, y) along the normal (nx, ny) are blank, -1 when those on the
// other side are, 0 when neither shows (the line at the region's edge).
int blankSide(const ProjectData& data, double x, double y, double nx, double ny)
{
    const double step = 1.5 * std::max((double(data.xMax) - data.xMin) / std::max(data.nx, 1),
                                       (double(data.yMax) - data.yMin) / std::max(data.ny, 1));
    if (blankNear(data, x + step * nx, y + step * ny))
        return 1;
    if (blankNear(data, x - step * nx, y - step * ny))
        return -1;
    return 0;
}

}  // namespace

std::vector<LogicalSegment> boundarySegments(const ProjectData& data, const ProjectExtensions& extensions,
                                             const ViewLayout& layout)
{
    std::vector<LogicalSegment> found;
    for (const Boundary& line : extensions.boundaries.lines)
        if (const std::optional<WorldSegment> segment = boundaryInRegion(data, line))
            found.push_back({worldToLogical(data, layout, float(segment->x1), float(segment->y1)),
                             worldToLogical(data, layout, float(segment->x2), float(segment->y2))});
    return found;
}

void drawBoundaries(MapCanvas& canvas, const ProjectData& data, const ProjectExtensions& extensions,
                    const ViewLayout& layout)
{
    for (const Boundary& line : extensions.boundaries.lines) {
        const std::optional<WorldSegment> segment = boundaryInRegion(data, line);
        if (!segment)
            continue;
        const bool noFlow = line.kind == BoundaryKind::noFlow;
        canvas.selectPen(noFlow ? kNoFlowPen : kConstantHeadPen);
        const LogicalPoint a = worldToLogical(data, layout, float(segment->x1), float(segment->y1));
        const LogicalPoint b = worldToLogical(data, layout, float(segment->x2), float(segment->y2));
        canvas.moveTo(a.x, a.y);
        canvas.lineTo(b.x, b.y);
        if (!noFlow || !(layout.xScale > 0) || !(layout.yScale > 0))
            continue;
        const double length = std::hypot(segment->x2 - segment->x1, segment->y2 - segment->y1);
        if (!(length > 0))
            continue;
        const double tx = (segment->x2 - segment->x1) / length, ty = (segment->y2 - segment->y1) / length;
        double nx = -ty, ny = tx;
        // The side beyond is the one whose nodes the computation left blank.
        const int side = blankSide(data, 0.5 * (segment->x1 + segment->x2), 0.5 * (segment->y1 + segment->y2), nx, ny);
        if (side == 0)
            continue;
        nx *= side;
        ny *= side;
        canvas.selectPen(kHatchPen);
        const double perLogical = 1.0 / std::min(double(layout.xScale), double(layout.yScale));
        const double spacing = kHatchSpacing * perLogical, stroke = kHatchLength * perLogical;
        // Strokes slanted at 45 degrees into the side beyond, kept inside the region.
        for (double along = 0.5 * spacing; along < length; along += spacing) {
            const double px = segment->x1 + along * tx, py = segment->y1 + along * ty;
            const double qx = px + stroke * 0.7071 * (nx + tx), qy = py + stroke * 0.7071 * (ny + ty);
            if (qx < data.xMin || qx > data.xMax || qy < data.yMin || qy > data.yMax)
                continue;
            const LogicalPoint from = worldToLogical(data, layout, float(px), float(py));
            const LogicalPoint to = worldToLogical(data, layout, float(qx), float(qy));
            canvas.moveTo(from.x, from.y);
            canvas.lineTo(to.x, to.y);
        }
    }
}

}  // namespace sorvan
