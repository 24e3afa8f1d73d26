// SPDX-License-Identifier: MIT
// The design's points on the map: triangles and squares where the points are, with their names, and nothing without a design.
#include "render/mapdesign.h"
#include "render/maplayout.h"
#include "render/mapview.h"
#include "render/recordingcanvas.h"

#include <gtest/gtest.h>

namespace sorvan {
namespace {

// A result set with as little else on the map as possible: no contour levels, no monitoring points
// and one well at the region's centre, so symbols in the design's colours can be put down to the
// design. The grid size is set before resizeResultArrays, which sizes the arrays from it.
ProjectData flatResults()
{
    ProjectData data;  // region 0..1000 x 0..1000
    data.nx = 2, data.ny = 2;
    EXPECT_TRUE(resizeResultArrays(data));
    data.resultsValid = 1;
    data.monitorCount = 0;
    data.wellCount = 1;
    data.wellX[0] = 500, data.wellY[0] = 500, data.wellRate[0] = 100;
    data.contourLevelCount = 0;
    return data;
}

// Tells the two kinds of design point apart by pen colour alone. The pointers refer to ops held by
// the canvas, so it must outlive the result.
std::vector<const CanvasOp*> polylinesIn(const RecordingCanvas& canvas, Rgb color)
{
    std::vector<const CanvasOp*> found;
    for (const CanvasOp* op : canvas.opsOf(CanvasOp::Polyline))
        if (op->state.pen.color == color)
            found.push_back(op);
    return found;
}

TEST(MapDesign, ControlPointsAreTrianglesAndLimitPointsSquaresAtTheirPlaces)
{
    const ProjectData data = flatResults();
    ProjectExtensions extensions;
    // "far" differs from "C1" in name and x only; x = 2000 lies outside the region's 0..1000.
    extensions.design.controlPoints = { { "C1", 300, 400, 4 }, { "far", 2000, 400, 4 } };
    extensions.design.limitPoints = { { "R1", 800, 200, 1 } };
    ViewLayout layout;
    RecordingCanvas canvas;
    drawMapView(canvas, data, extensions, layout);

    // Converted after drawMapView, which can change the plot's edges in the layout; converting
    // earlier could give other positions.
    const LogicalPoint c = worldToLogical(data, layout, 300, 400);
    const LogicalPoint r = worldToLogical(data, layout, 800, 200);
    const int h = kDesignSymbolHalf;
    const auto triangles = polylinesIn(canvas, kControlPointColor);
    ASSERT_EQ(triangles.size(), 1u);  // the point beyond the region is left out
    // Logical y grows upwards, so the base is at c.y - h and the apex at c.y + h. The first corner
    // is repeated to close the outline.
    EXPECT_EQ(triangles[0]->points, (std::vector<LogicalPoint>{ { c.x - h, c.y - h }, { c.x + h, c.y - h },
                                                                 { c.x, c.y + h }, { c.x - h, c.y - h } }));
    const auto squares = polylinesIn(canvas, kLimitPointColor);
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0]->points.size(), 5u);
    // Opposite corners 0 and 2 fix both the centre and the side of 2h.
    EXPECT_EQ(squares[0]->points[0], (LogicalPoint{ r.x - h, r.y - h }));
    EXPECT_EQ(squares[0]->points[2], (LogicalPoint{ r.x + h, r.y + h }));
    const auto texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "C1"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "R1"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "far"), texts.end());

    // A design of chosen wells only, or none, draws no point; neither do results not yet computed.
    for (const bool valid : { true, false }) {
        ProjectData other = data;
        other.resultsValid = valid ? 1 : 0;
        ProjectExtensions none = extensions;
        // With invalid results the points stay in the design, so only resultsValid can keep them
        // off the map.
        if (valid) {
            none.design.controlPoints.clear();
            none.design.limitPoints.clear();
            none.design.wells = { { 0, 10 } };
        }
        RecordingCanvas plain;
        drawMapView(plain, other, none, layout);
        EXPECT_TRUE(polylinesIn(plain, kControlPointColor).empty());
        EXPECT_TRUE(polylinesIn(plain, kLimitPointColor).empty());
    }
}

} // namespace
} // namespace sorvan
