// SPDX-License-Identifier: MIT
// Receptor wells on the recording canvas: a ring in the status colour at the monitoring symbol, and the legend's rows.
#include "render/maplegend.h"
#include "render/maplayout.h"
#include "render/mapreceptors.h"
#include "render/mapview.h"
#include "render/recordingcanvas.h"
#include "support/receptorproject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sorvan {
namespace {

using test::receptorProject;

ProjectData project() { return receptorProject(); }
ProjectExtensions receptors() { return test::receptorExtensions(); }

std::vector<const CanvasOp*> rings(const RecordingCanvas& canvas)
{
    std::vector<const CanvasOp*> found;
    for (const CanvasOp* op : canvas.opsOf(CanvasOp::Ellipse))
        if (op->state.brush.style == Brush::Null)
            found.push_back(op);
    return found;
}

TEST(MapReceptors, RingsInTheStatusColourAroundEachSymbol)
{
    const ProjectData data = project();
    ViewLayout layout;
    RecordingCanvas canvas;
    drawMapView(canvas, data, receptors(), layout);
    const MapFont font = mapFontFor(layout);
    const std::vector<const CanvasOp*> found = rings(canvas);
    // Three on the map, three in the legend.
    ASSERT_EQ(found.size(), 6u);
    const Rgb colours[] = {kReceptorOkColor, kReceptorAtRiskColor, kReceptorExceededColor};
    for (std::size_t k = 0; k < 3; ++k) {
        const LogicalPoint symbol = worldToLogical(data, layout, data.monitorX[k + 1], data.monitorY[k + 1]);
        const LogicalRect& r = found[k]->rect;
        // Centred on the star, the first cell of the value's text at the symbol's point.
        EXPECT_EQ((r.left + r.right) / 2, symbol.x + font.width / 2) << k;
        EXPECT_EQ((r.top + r.bottom) / 2, symbol.y - font.height / 2) << k;
        EXPECT_GT(r.right - r.left, font.height) << "the ring clears the star";
        EXPECT_EQ(found[k]->state.pen.color, colours[k]) << k;
        EXPECT_EQ(found[3 + k]->state.pen.color, colours[k]) << "legend row " << k;
    }
}

TEST(MapReceptors, TheLegendExplainsThemWithTheMapOptionsOff)
{
    const ProjectData data = project();
    ViewLayout layout;
    RecordingCanvas canvas;
    drawMapView(canvas, data, receptors(), layout);
    // The plot makes room for the legend as the legend option does.
    EXPECT_LE(layout.plotX1, layout.frameX1 - kLegendReserve);
    const std::vector<std::string> texts = canvas.texts();
    const auto at = std::find(texts.begin(), texts.end(), "Monitoring");
    ASSERT_NE(at, texts.end());
    ASSERT_GE(texts.end() - at, 4);
    EXPECT_EQ(std::vector<std::string>(at + 1, at + 4), (std::vector<std::string>{"Receptor ok", "At risk", "Exceeded"}));
    // The box has room for the three rows: the last row's text is inside it.
    const LogicalArea box = legendBox(layout, 1, mapFontFor(layout), 0, true);
    const CanvasOp* last = nullptr;
    for (const CanvasOp* t : canvas.opsOf(CanvasOp::TextOut))
        if (t->text == "Exceeded")
            last = t;
    ASSERT_NE(last, nullptr);
    EXPECT_GE(last->points[0].y - mapFontFor(layout).height, box.bottom);

    // A receptor on a well that pumps has no ring: the monitoring list then holds wells 2 and 3.
    ProjectData pumping = data;
    pumping.wellRate[1] = 50;
    pumping.monitorCount = 2;
    for (std::size_t e = 1; e <= 2; ++e) {
        pumping.monitorX[e] = data.monitorX[e + 1], pumping.monitorY[e] = data.monitorY[e + 1];
        pumping.monitorDrawdown[e] = data.monitorDrawdown[e + 1];
    }
    RecordingCanvas without;
    ViewLayout other;
    drawMapView(without, pumping, receptors(), other);
    const std::vector<const CanvasOp*> left = rings(without);
    ASSERT_EQ(left.size(), 2u + 3u);
    EXPECT_EQ(left[0]->state.pen.color, kReceptorAtRiskColor);
    EXPECT_EQ(left[1]->state.pen.color, kReceptorExceededColor);
}

}  // namespace
}  // namespace sorvan
