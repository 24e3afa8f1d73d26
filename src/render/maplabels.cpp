// SPDX-License-Identifier: MIT
// Label boxes and the texts of labels and monitoring wells (std only).
#include "render/maplabels.h"

#include "core/numbertext.h"

#include <cstddef>

namespace sorvan {

namespace {

// Formats drawdowns with two decimals for labels and monitoring wells, and draws a label as
// centred text on a white box.
constexpr int kMonitorTextLength = 6;

}  // namespace

std::string labelTextFor(float drawdown)
{
    return formatText("%5.2f", double(drawdown));
}

std::string monitorTextFor(float drawdown)
{
    std::string text = formatText("*%5.2f", double(drawdown));
    // 1.5 gives "* 1.50", which just fits; 123.456 gives "*123.46" and is cut to "*123.4".
    if (text.size() > std::size_t(kMonitorTextLength))
        text.resize(kMonitorTextLength);
    return text;
}

void drawLabel(MapCanvas& canvas, const ViewLayout& layout, int x, int y, std::string_view text)
{
    const int hw = (layout.frameX1 - layout.frameX0) / 20;
    const int hh = (layout.frameY1 - layout.frameY0) / 55;
    const LogicalRect box{x - hw, y + hh, x + hw, y - hh};
    // Filled before the text is drawn, so that lines under the label do not run through it.
    canvas.fillRect(box, Brush{Brush::Solid, kWhite});
    canvas.drawText(text, box, kTextCenter | kTextVCenter);
}

}  // namespace sorvan
