// SPDX-License-Identifier: MIT
// A small drawing in the map's manner for the surfaces' tests: outline, texts, a well, a contour, a label.
#ifndef SORVAN_TESTS_SUPPORT_SAMPLEDRAWING_H
#define SORVAN_TESTS_SUPPORT_SAMPLEDRAWING_H

#include "render/mapcanvas.h"

namespace sorvan::test {

// Logical positions the tests look for.
constexpr LogicalPoint kSampleWell{664, 569};
constexpr int kSampleWellRadius = 3;
constexpr LogicalPoint kSampleContourFrom{400, 300};
constexpr LogicalPoint kSampleContourTo{400, 800};
constexpr LogicalRect kSampleLabelBox{700, 412, 796, 388};

// The order of the map: mapping and colours, font, outline with the default pen, axis
// text, well (blue pen, green brush), monitoring text, a vertical red contour segment, a
// white label box with its text, the objects put back.
inline void drawSampleMap(MapCanvas& canvas)
{
    const int w = canvas.outputWidth(), h = canvas.outputHeight();
    canvas.setMapMapping(w, h);
    canvas.setTextColor(kWindowTextColor);
    canvas.setBackgroundColor(kWindowColor);
    canvas.setBackgroundColor(kWhite);
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.selectFont(MapFont{});
    canvas.polyline({{315, 220}, {1015, 220}, {1015, 920}, {315, 920}, {315, 220}});
    canvas.textOut(177, 570, "Y");
    canvas.textOut(665, 150, "X");
    canvas.moveTo(315, 220);
    canvas.lineTo(306, 220);
    const Pen red{Pen::Solid, kRed, 0};
    canvas.selectPen(red);
    canvas.selectPen(Pen{Pen::Solid, kBlue, 0});
    canvas.selectBrush(Brush{Brush::Solid, kGreen});
    const int r = kSampleWellRadius;
    canvas.ellipse(kSampleWell.x - r, kSampleWell.y + r, kSampleWell.x + r, kSampleWell.y - r);
    canvas.textOut(500, 700, "* 2.50");
    canvas.selectPen(red);
    canvas.moveTo(kSampleContourFrom.x, kSampleContourFrom.y);
    canvas.lineTo(kSampleContourTo.x, kSampleContourTo.y);
    canvas.fillRect(kSampleLabelBox, Brush{Brush::Solid, kWhite});
    canvas.drawText("1.23", kSampleLabelBox, kTextCenter | kTextVCenter);
    canvas.restoreDefaultObjects();
}

}  // namespace sorvan::test

#endif
