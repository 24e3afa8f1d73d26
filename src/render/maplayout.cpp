// SPDX-License-Identifier: MIT
// The plot rectangle, scales, map font and world/logical transforms of the map (std only).
#include "render/maplayout.h"

#include "render/truncatetoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sorvan {

using detail::truncToInt;

// Prepares the canvas and works out where the region lies on it. layOutPlot fits the region's
// aspect ratio into the frame, computeScales divides that rectangle by the region's size, and the
// transforms use both results, so the calls must come in that order. The region check stands
// before the divisions by width and height in both steps.
void prepareMapDC(MapCanvas& canvas)
{
    canvas.setMapMapping(canvas.outputWidth(), canvas.outputHeight());
    canvas.setTextColor(kWindowTextColor);
    canvas.setBackgroundColor(kWindowColor);
}

bool regionDrawable(const ProjectData& data)
{
    const float w = data.xMax - data.xMin;
    const float h = data.yMax - data.yMin;
    // A NaN or infinite bound, or a difference that overflows float, fails the finite test; equal
    // or reversed bounds fail the positive one.
    return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0;
}

bool gridDrawable(const ProjectData& data)
{
    if (data.nx < 1 || data.ny < 1)
        return false;
    // Compared in 64 bits so that a large array size is not narrowed. An array longer than the
    // grid needs is accepted.
    return std::int64_t(data.drawdownGrid.size()) >= data.gridNodeCount();
}

bool layOutPlot(const ProjectData& data, ViewLayout& layout)
{
    return layOutPlot(data, layout, 0);
}

bool layOutPlot(const ProjectData& data, ViewLayout& layout, int reservedRight)
{
    if (!regionDrawable(data))
        return false;
    const double w = data.xMax - data.xMin;
    const double h = data.yMax - data.yMin;
    // A negative reserve counts as none. The frame in the layout stays as it is; only the plot
    // gets narrower.
    const int frameX1 = layout.frameX1 - std::max(0, reservedRight);
    const int fw = frameX1 - layout.frameX0;
    const int fh = layout.frameY1 - layout.frameY0;
    // hA is the height the region needs at full frame width, wA the width it needs at full height.
    // A 2000 x 1000 region in a 1000 x 900 frame gives hA = 500 and wA = 1800; 1800 does not fit,
    // so the plot takes the full width and y runs from 200 to 700 above frameY0.
    const int hA = truncToInt(h / w * fw);
    const int wA = truncToInt(w / h * fh);
    if (wA < fw) {
        layout.plotY0 = layout.frameY0;
        layout.plotY1 = layout.frameY1;
        layout.plotX0 = layout.frameX0 + fw / 2 - wA / 2;
        layout.plotX1 = layout.frameX0 + fw / 2 + wA / 2;
    } else {
        layout.plotX0 = layout.frameX0;
        layout.plotX1 = frameX1;
        layout.plotY0 = layout.frameY0 + fh / 2 - hA / 2;
        layout.plotY1 = layout.frameY0 + fh / 2 + hA / 2;
    }
    return true;
}

void computeScales(const ProjectData& data, ViewLayout& layout)
{
    if (!regionDrawable(data))
        return;
    const float w = data.xMax - data.xMin;
    const float h = data.yMax - data.yMin;
    layout.xScale = float(layout.plotX1 - layout.plotX0) / w;
    layout.yScale = float(layout.plotY1 - layout.plotY0) / h;
}

MapFont mapFontFor(const ViewLayout& layout)
{
    const int fh = layout.frameY1 - layout.frameY0;
    MapFont font;
    // Integer division: a frame 900 high gives cells 25 high and 18 wide.
    font.height = fh / 35;
    font.width = fh / 50;
    font.weight = 400;
    return font;
}

// The products are formed in double: in single precision 500 * 0.7f rounds up to 350 and
// the well of the default project would land one unit right of where the map puts it.
LogicalPoint worldToLogical(const ProjectData& data, const ViewLayout& layout, float x, float y)
{
    const double dx = (double(x) - double(data.xMin)) * double(layout.xScale);
    const double dy = (double(y) - double(data.yMin)) * double(layout.yScale);
    return {layout.plotX0 + truncToInt(dx), layout.plotY0 + truncToInt(dy)};
}

float logicalToWorldX(const ProjectData& data, const ViewLayout& layout, int x)
{
    // The truncation in worldToLogical is not undone: with xMin 0 and a scale of 0.5, world 101
    // maps to 50 units and comes back as 100.
    return float(x - layout.plotX0) / layout.xScale + data.xMin;
}

float logicalToWorldY(const ProjectData& data, const ViewLayout& layout, int y)
{
    return float(y - layout.plotY0) / layout.yScale + data.yMin;
}

}  // namespace sorvan
