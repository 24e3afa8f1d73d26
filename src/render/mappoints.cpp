// SPDX-License-Identifier: MIT
// The hydrograph points on the map (std only).
#include "render/mappoints.h"

#include "render/maplayout.h"

namespace sorvan {

namespace {

// Marks each hydrograph point inside the region with a diagonal cross and its name. The
// coordinates go through worldToLogical, so the layout must be complete beforehand, and the names
// go through latin1Of, which turns UTF-8 into one byte per character for the canvas. Text colour
// and drawing objects are reset at the end, but with no points the canvas is not touched at all.
constexpr int kCrossHalf = 8;
constexpr Rgb kPointColor { 0, 110, 0 };

}  // namespace

std::string latin1Of(const std::string& utf8)
{
    std::string text;
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        const auto c = static_cast<unsigned char>(utf8[k]);
        if (c < 0x80) {
            text += char(c);
        } else if ((c == 0xC2 || c == 0xC3) && k + 1 < utf8.size()) {
            // Lead bytes C2 and C3 cover U+0080 to U+00FF. For C3 A9 the low two bits give C0 and
            // the second byte adds 29, making E9, "é".
            text += char(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++k]) & 0x3F));
        } else if (c >= 0xC0) {
            // A longer sequence becomes a single '?', with its continuation bytes skipped. A
            // continuation byte without a lead matches no branch and is dropped.
            text += '?';
            while (k + 1 < utf8.size() && (static_cast<unsigned char>(utf8[k + 1]) & 0xC0) == 0x80)
                ++k;
        }
    }
    return text;
}

void drawHydrographPoints(MapCanvas& canvas, const ProjectData& data, const ViewLayout& layout,
                          const std::vector<HydrographPoint>& points)
{
    if (points.empty())
        return;
    canvas.selectPen({ Pen::Solid, kPointColor, 0 });
    canvas.selectFont(mapFontFor(layout));
    canvas.setTextColor(kPointColor);
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    for (const HydrographPoint& point : points) {
        if (!(point.x >= data.xMin && point.x <= data.xMax && point.y >= data.yMin && point.y <= data.yMax))
            continue;
        const LogicalPoint p = worldToLogical(data, layout, point.x, point.y);
        canvas.moveTo(p.x - kCrossHalf, p.y - kCrossHalf);
        canvas.lineTo(p.x + kCrossHalf, p.y + kCrossHalf);
        canvas.moveTo(p.x - kCrossHalf, p.y + kCrossHalf);
        canvas.lineTo(p.x + kCrossHalf, p.y - kCrossHalf);
        canvas.textOut(p.x + kCrossHalf + 2, p.y + kCrossHalf, latin1Of(point.name));
    }
    canvas.setTextColor(kWindowTextColor);
    canvas.restoreDefaultObjects();
}

}  // namespace sorvan
