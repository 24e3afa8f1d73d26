// SPDX-License-Identifier: MIT
// Contour values written on their lines: where a line runs long and straight, clear of wells and labels (std only).
#ifndef SORVAN_RENDER_CONTOURLABELS_H
#define SORVAN_RENDER_CONTOURLABELS_H

#include "render/contourmap.h"
#include "render/mapcanvas.h"
#include "render/viewlayout.h"

#include <string>
#include <vector>

namespace sorvan {

// A rectangle in logical units, y upward: left < right, bottom < top.
struct LogicalArea {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool overlaps(const LogicalArea& other) const
    {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    bool operator==(const LogicalArea&) const = default;
};

struct ContourLabel {
    LogicalArea box;  // filled white, the text centred in it
    std::string text;
};

// The drawn segments of one level joined into lines: segments meet where an end of one is
// an end of the other (the contour scan computes a shared crossing identically in both
// cells or triangles). Segments of no length and repeated segments are dropped.
std::vector<std::vector<LogicalPoint>> joinSegments(const std::vector<LogicalSegment>& segments);

// At most one label per line, texts "level unit" (levelTexts): on the line's straightest
// stretch long enough for the box with a character's room on either side, nearest the
// line's middle, wholly inside the plot, overlapping neither an obstacle nor a label placed
// before, and cut by no other line (of any level) and no barrier (the boundary lines). A
// line with no such stretch stays unlabelled.
std::vector<ContourLabel> placeContourLabels(const std::vector<std::vector<LogicalSegment>>& segments,
    const std::vector<float>& levels, const std::string& unit, const ViewLayout& layout, const MapFont& font,
    const std::vector<LogicalArea>& obstacles, const std::vector<LogicalSegment>& barriers = {});

// Each label as a white box with its text, in the current font and text colour.
void drawContourLabels(MapCanvas& canvas, const std::vector<ContourLabel>& labels);

}  // namespace sorvan

#endif
