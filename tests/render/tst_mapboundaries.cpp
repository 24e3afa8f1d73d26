// SPDX-License-Identifier: MIT
// Boundary lines on the map: clipped to the region, their pens, under wells and contours; no contours or readout beyond them.
#include "render/interpolation.h"
#include "render/mapboundaries.h"
#include "render/mapview.h"
#include "render/recordingcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sorvan {
namespace {

TEST(MapBoundaries, LinesAreClippedToTheRegion)
{
    ProjectData data;  // region 0..1000 x 0..1000
    const auto vertical = boundaryInRegion(data, {BoundaryKind::noFlow, 900, 5, 900, 6});
    ASSERT_TRUE(vertical);
    EXPECT_DOUBLE_EQ(vertical->x1, 900);
    EXPECT_DOUBLE_EQ(std::min(vertical->y1, vertical->y2), 0);
    EXPECT_DOUBLE_EQ(std::max(vertical->y1, vertical->y2), 1000);
    // y = x + 500 enters at (0, 500) and leaves at (500, 1000).
    const auto diagonal = boundaryInRegion(data, {BoundaryKind::noFlow, -600, -100, -500, 0});
    ASSERT_TRUE(diagonal);
    EXPECT_NEAR(diagonal->x1, 0, 1e-9);
    EXPECT_NEAR(diagonal->y1, 500, 1e-9);
    EXPECT_NEAR(diagonal->x2, 500, 1e-9);
    EXPECT_NEAR(diagonal->y2, 1000, 1e-9);
    EXPECT_FALSE(boundaryInRegion(data, {BoundaryKind::noFlow, 1200, 0, 1200, 1}));
    EXPECT_FALSE(boundaryInRegion(data, {BoundaryKind::noFlow, 0, 1500, 1, 2600}));
    EXPECT_FALSE(boundaryInRegion(data, {BoundaryKind::noFlow, 3, 3, 3, 3}));
}

// A 2 x 1 grid: column 0 at 0, column 1 at 1, column 2 beyond a boundary.
ProjectData blankedGrid()
{
    ProjectData data;
    data.nx = 2;
    data.ny = 1;
    EXPECT_TRUE(resizeResultArrays(data));
    data.drawdownGrid = {0, 0, 1, 1, kBlankDrawdown, kBlankDrawdown};
    data.resultsValid = 1;
    data.monitorCount = 0;
    data.wellCount = 1;
    data.wellX[0] = 200, data.wellY[0] = 500, data.wellRate[0] = 100;
    data.contourLevelCount = 2;
    data.contourValues[0] = 0.5f;  // crosses cell 0
    data.contourValues[1] = 2;     // would cross cell 1 if its blank corners counted
    return data;
}

TEST(MapBoundaries, DrawnWithTheirPensUnderWellsAndContours)
{
    ProjectData data = blankedGrid();
    ProjectExtensions extensions;
    extensions.boundaries.lines = {{BoundaryKind::noFlow, 0, 0, 0, 1}, {BoundaryKind::constantHead, 900, 0, 900, 1}};
    ViewLayout layout;
    RecordingCanvas canvas;
    drawMapView(canvas, data, extensions, layout);

    // The default plot 315..1015 x 220..920, scale 0.7 held a little below 0.7 in float.
    const RecordedSegment noFlow{{315, 220}, {315, 919}, kNoFlowPen};
    const RecordedSegment constantHead{{944, 220}, {944, 919}, kConstantHeadPen};
    const std::vector<RecordedSegment> all = canvas.lineSegments();
    const auto noFlowAt = std::find(all.begin(), all.end(), noFlow);
    const auto constantHeadAt = std::find(all.begin(), all.end(), constantHead);
    ASSERT_NE(noFlowAt, all.end());
    ASSERT_NE(constantHeadAt, all.end());
    const auto firstRed = std::find_if(all.begin(), all.end(), [](const RecordedSegment& s) { return s.pen.color == kRed; });
    ASSERT_NE(firstRed, all.end());
    EXPECT_LT(noFlowAt, firstRed);
    EXPECT_LT(constantHeadAt, firstRed);
    // The wells' circles come after the lines too.
    int lastBoundary = -1;
    for (int n = 0; n < int(canvas.ops().size()); ++n)
        if (canvas.ops()[std::size_t(n)].kind == CanvasOp::LineTo &&
            canvas.ops()[std::size_t(n)].state.pen == kConstantHeadPen)
            lastBoundary = n;
    EXPECT_LT(lastBoundary, canvas.firstIndexOf(CanvasOp::Ellipse));

    // Contours only in cell 0 (x from 315 to 665), none in the cell with blank corners.
    const std::vector<RecordedSegment> red = canvas.lineSegments(kRed);
    ASSERT_FALSE(red.empty());
    for (const RecordedSegment& s : red) {
        EXPECT_LE(std::max(s.from.x, s.to.x), 665);
    }

    // Without boundaries the same map has no boundary pen at all.
    RecordingCanvas plain;
    ViewLayout plainLayout;
    drawMapView(plain, data, plainLayout);
    for (const CanvasOp& op : plain.ops())
        EXPECT_FALSE(op.state.pen == kNoFlowPen || op.state.pen == kConstantHeadPen);
}

TEST(MapBoundaries, NoFlowLinesAreHatchedOnTheBlankSide)
{
    // A 10 x 10 grid whose columns from x = 600 on lie beyond a no-flow line at x = 550.
    ProjectData data;
    data.nx = data.ny = 10;
    ASSERT_TRUE(resizeResultArrays(data));
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j)
            data.drawdownGrid[std::size_t(i * 11 + j)] = i >= 6 ? kBlankDrawdown : float(j);
    data.resultsValid = 1;
    data.monitorCount = 0;
    data.wellCount = 0;
    data.contourLevelCount = 0;
    for (const bool flipped : {false, true}) {
        ProjectExtensions extensions;
        // The same line given in both directions: the hatch follows the blank nodes.
        extensions.boundaries.lines = {flipped ? Boundary{BoundaryKind::noFlow, 550, 1000, 550, 0}
                                               : Boundary{BoundaryKind::noFlow, 550, 0, 550, 1000}};
        ViewLayout layout;
        RecordingCanvas canvas;
        drawMapView(canvas, data, extensions, layout);
        int strokes = 0;
        for (const RecordedSegment& s : canvas.lineSegments()) {
            if (!(s.pen == kHatchPen))
                continue;
            ++strokes;
            EXPECT_EQ(s.from.x, 315 + 384);  // on the line: trunc(550 * 0.7f)
            EXPECT_GT(s.to.x, s.from.x);     // into the side beyond
        }
        EXPECT_GE(strokes, 20) << flipped;
    }
    // A constant-head line is not hatched.
    ProjectExtensions river;
    river.boundaries.lines = {{BoundaryKind::constantHead, 550, 0, 550, 1000}};
    ViewLayout layout;
    RecordingCanvas canvas;
    drawMapView(canvas, data, river, layout);
    for (const RecordedSegment& s : canvas.lineSegments())
        EXPECT_FALSE(s.pen == kHatchPen);
}

TEST(MapBoundaries, NoDrawdownIsReadBeyondALine)
{
    ProjectData data = blankedGrid();
    EXPECT_FLOAT_EQ(interpolateDrawdown(data, 250, 500), 0.5f);
    EXPECT_TRUE(isBlankDrawdown(interpolateDrawdown(data, 750, 500)));
    EXPECT_TRUE(isBlankDrawdown(interpolateDrawdown(data, 500.5f, 10)));
}

}  // namespace
}  // namespace sorvan
