// SPDX-License-Identifier: MIT
// The map in logical units on the recording canvas: layout, axes, wells, monitoring values, contours, labels.
#include "render/mapdrawing.h"
#include "render/mapview.h"
#include "render/recordingcanvas.h"

#include "model/projectdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <set>
#include <vector>

namespace sorvan {

// Runs the map drawing on a canvas that records its calls, and compares the record with numbers
// worked out by hand or with a plain restatement of the contour rules. In the drawing tests,
// gridProject builds the project, setLevels picks the contour levels, and drawnMap calls
// drawMapView, handing back the canvas and filling the caller's ViewLayout. contourSegments
// narrows that record to the red line segments. Tests that skip drawMapView must call layOutPlot
// and then computeScales themselves, because the world-to-logical transform reads the plot origin
// and the scales from the layout.
void PrintTo(const RecordedSegment& s, std::ostream* os)
{
    *os << "(" << s.from.x << ", " << s.from.y << ") -> (" << s.to.x << ", " << s.to.y << ")";
}

namespace {

// A fresh project with an nx x ny grid of the given node values (node (i, j) at
// i*(ny+1)+j) and valid results, so nothing is computed.
ProjectData gridProject(int nx, int ny, std::initializer_list<float> nodes = {})
{
    ProjectData data;
    data.nx = nx;
    data.ny = ny;
    // The node counts must be set before this call, which sizes the grid from them. A failure is
    // only reported, not returned from, because the ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(resizeResultArrays(data));
    std::fill(data.drawdownGrid.begin(), data.drawdownGrid.end(), 0.0f);
    // Nodes missing from the list keep the zero just filled in. The list must not be longer than
    // (nx+1)*(ny+1), since the copy does not check the end: a 2 x 2 grid takes nine values, and
    // node (1, 2) is the sixth, at 1*3+2 = 5.
    std::copy(nodes.begin(), nodes.end(), data.drawdownGrid.begin());
    data.resultsValid = 1;
    // With these counts at zero, a test sees only the wells, monitoring values and contours it
    // adds itself.
    data.monitorCount = 0;
    data.wellCount = 0;
    data.contourLevelCount = 0;
    return data;
}

void setLevels(ProjectData& data, std::initializer_list<float> levels)
{
    // The list must fit the level table, since the copy is not bounded. Entries beyond the new
    // count keep their earlier values, so only the count tells which levels are in use.
    data.contourLevelCount = int(levels.size());
    std::copy(levels.begin(), levels.end(), data.contourValues.begin());
}

RecordingCanvas drawnMap(ProjectData& data, ViewLayout& layout)
{
    RecordingCanvas canvas;
    drawMapView(canvas, data, layout);
    return canvas;
}

std::vector<RecordedSegment> contourSegments(ProjectData& data)
{
    // The layout is thrown away here, so a test that also needs the transform calls drawnMap with
    // a layout of its own.
    ViewLayout layout;
    return drawnMap(data, layout).lineSegments(kRed);
}

RecordedSegment red(int x0, int y0, int x1, int y1)
{
    return {{x0, y0}, {x1, y1}, Pen{Pen::Solid, kRed, 0}};
}

struct LayoutCase {
    float width, height;
    int plotX0, plotY0, plotX1, plotY1;
    float xScale, yScale;
};

TEST(MapLayout, PlotKeepsTheRegionShapeCentredInTheFrame)
{
    // The frame offers 970 x 700 units, from (180, 220) to (1150, 920). A 2000 x 500 region takes
    // the full width, and 970 * 500 / 2000 = 242.5 is cut to 242; the 458 units left over are
    // halved, so the plot starts at 220 + 229 = 449. A square region takes the full height and
    // starts at 180 + (970 - 700) / 2 = 315.
    const LayoutCase cases[] = {
        {1000, 1000, 315, 220, 1015, 920, 700.0f / 1000, 700.0f / 1000},
        {2000, 500, 180, 449, 1150, 691, 970.0f / 2000, 242.0f / 500},
        {500, 2000, 578, 220, 752, 920, 174.0f / 500, 700.0f / 2000},
        {970, 700, 180, 220, 1150, 920, 1.0f, 1.0f},
    };
    for (const LayoutCase& c : cases) {
        ProjectData data = gridProject(2, 2);
        // The lower corner is away from the origin, so the expected numbers hold only if the
        // layout uses the region's extent and not its coordinates.
        data.xMin = 100;
        data.xMax = 100 + c.width;
        data.yMin = -50;
        data.yMax = -50 + c.height;
        ViewLayout layout;
        ASSERT_TRUE(layOutPlot(data, layout));
        computeScales(data, layout);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(layout.plotX0, c.plotX0);
        EXPECT_EQ(layout.plotY0, c.plotY0);
        EXPECT_EQ(layout.plotX1, c.plotX1);
        EXPECT_EQ(layout.plotY1, c.plotY1);
        // Scales come from the whole-number plot size, so the two axes can differ slightly: the
        // wide region has 970/2000 = 0.485 along x but 242/500 = 0.484 along y.
        EXPECT_FLOAT_EQ(layout.xScale, c.xScale);
        EXPECT_FLOAT_EQ(layout.yScale, c.yScale);
    }
}

TEST(MapLayout, MapFontAndMappingFromTheFrameAndOutput)
{
    ViewLayout layout;
    EXPECT_EQ(mapFontFor(layout), (MapFont{20, 14, 400}));

    RecordingCanvas canvas(640, 480);
    prepareMapDC(canvas);
    // The mapping takes the canvas's own output size, 640 x 480 here, not the size of the layout's
    // frame.
    EXPECT_EQ(canvas.state().mappingWidth, 640);
    EXPECT_EQ(canvas.state().mappingHeight, 480);
    EXPECT_EQ(canvas.state().textColor, kWindowTextColor);
    EXPECT_EQ(canvas.state().backgroundColor, kWindowColor);
}

TEST(MapLayout, WorldLogicalTransformTruncatesInSinglePrecisionScales)
{
    ProjectData data = gridProject(2, 2);
    ViewLayout layout;
    layOutPlot(data, layout);
    computeScales(data, layout);
    // 0.7 held as a float is just below 0.7, so 500 * scale truncates to 349.
    EXPECT_EQ(worldToLogical(data, layout, 500, 500), (LogicalPoint{664, 569}));
    EXPECT_EQ(worldToLogical(data, layout, 0, 0), (LogicalPoint{315, 220}));
    // The far corner lands one unit short of the plot's edge at (1015, 920): 1000 * 0.7f is just
    // under 700 and truncates to 699. Rounding the product to float before truncating would give
    // 700, and the tick positions expected below would move as well.
    EXPECT_EQ(worldToLogical(data, layout, 1000, 1000), (LogicalPoint{1014, 919}));
    EXPECT_FLOAT_EQ(logicalToWorldX(data, layout, 315), 0.0f);
    // The way back does not undo the truncation. It divides the logical offset by the scale, 350 /
    // 0.7f, which is only close to 500, hence the tolerance.
    EXPECT_NEAR(logicalToWorldX(data, layout, 665), 500.0f, 1e-3f);
    EXPECT_NEAR(logicalToWorldY(data, layout, 920), 1000.0f, 1e-3f);
}

TEST(MapAxes, OutlineTicksAndLabelsOfTheDefaultRegion)
{
    ProjectData data = gridProject(2, 2);
    ViewLayout layout;
    layOutPlot(data, layout);
    computeScales(data, layout);
    RecordingCanvas canvas;
    drawAxes(canvas, data, layout);

    // The outline repeats its first point to close the rectangle. It runs to the plot's edge at
    // 1015 and 920, while the last ticks, placed through the transform, stand at 1014 and 919.
    const auto outline = canvas.opsOf(CanvasOp::Polyline);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0]->points,
        (std::vector<LogicalPoint>{{315, 220}, {1015, 220}, {1015, 920}, {315, 920}, {315, 220}}));

    // Each position is the plot origin plus the truncated product of tick value and scale: for 200
    // it is 139, giving 220 + 139 = 359 here and 315 + 139 = 454 along x.
    const int yTicks[] = {220, 289, 359, 429, 499, 569, 639, 709, 779, 849, 919};
    const int xTicks[] = {315, 384, 454, 524, 594, 664, 734, 804, 874, 944, 1014};
    const auto segments = canvas.lineSegments();
    // Eleven ticks for Y come first and then eleven for X, so X tick k is segment 11 + k. Each
    // tick runs 9 units outward from the plot.
    ASSERT_EQ(segments.size(), 22u);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(segments[k].from, (LogicalPoint{315, yTicks[k]}));
        EXPECT_EQ(segments[k].to, (LogicalPoint{306, yTicks[k]}));
        EXPECT_EQ(segments[11 + k].from, (LogicalPoint{xTicks[k], 220}));
        EXPECT_EQ(segments[11 + k].to, (LogicalPoint{xTicks[k], 211}));
        EXPECT_EQ(segments[k].pen, Pen{});
    }

    const auto texts = canvas.opsOf(CanvasOp::TextOut);
    // The order is fixed: the letters Y and X, then the Y labels at 2 to 12 and the X labels at 13
    // to 23. The indices below depend on it.
    ASSERT_EQ(texts.size(), 24u);
    EXPECT_EQ(texts[0]->text, "Y");
    EXPECT_EQ(texts[0]->points[0], (LogicalPoint{177, 570}));
    EXPECT_EQ(texts[1]->text, "X");
    EXPECT_EQ(texts[1]->points[0], (LogicalPoint{665, 150}));
    // Y labels right-aligned "%5.0f" at (plotX0 - 97, Yk + 10).
    EXPECT_EQ(texts[2]->text, "    0");
    EXPECT_EQ(texts[2]->points[0], (LogicalPoint{218, 230}));
    EXPECT_EQ(texts[12]->text, " 1000");
    EXPECT_EQ(texts[12]->points[0], (LogicalPoint{218, 929}));
    // X labels left-aligned "%-5.0f", shifted left by 9, 19 or 24 units, 23 below the plot.
    struct XLabel { int k; const char* text; int shift; };
    // The shift grows by 5 units with each decade of the tick value: exponent 0 gives 9, exponent
    // 2 gives 19 and exponent 3 gives 24.
    const XLabel xLabels[] = {{0, "0    ", 9}, {1, "100  ", 19}, {5, "500  ", 19}, {9, "900  ", 19}, {10, "1000 ", 24}};
    for (const XLabel& l : xLabels) {
        EXPECT_EQ(texts[13 + l.k]->text, l.text);
        EXPECT_EQ(texts[13 + l.k]->points[0], (LogicalPoint{xTicks[l.k] - l.shift, 197}));
    }
}

TEST(MapAxes, NegativeTickValuesShiftByTheirDecade)
{
    ProjectData data = gridProject(2, 2);
    // The region is still 1000 x 1000, so the plot and the tick positions are those of the default
    // region and only the label texts and shifts can change.
    data.xMin = -500;
    data.xMax = 500;
    data.yMin = -2000;
    data.yMax = -1000;
    ViewLayout layout;
    layOutPlot(data, layout);
    computeScales(data, layout);
    RecordingCanvas canvas;
    drawAxes(canvas, data, layout);
    const auto texts = canvas.opsOf(CanvasOp::TextOut);
    ASSERT_EQ(texts.size(), 24u);
    EXPECT_EQ(texts[2]->text, "-2000");
    EXPECT_EQ(texts[12]->text, "-1000");
    // x: -500 shifted 19 (decade 2), 0 shifted 9, 500 shifted 19.
    EXPECT_EQ(texts[13]->text, "-500 ");
    EXPECT_EQ(texts[13]->points[0], (LogicalPoint{315 - 19, 197}));
    EXPECT_EQ(texts[18]->text, "0    ");
    EXPECT_EQ(texts[18]->points[0], (LogicalPoint{664 - 9, 197}));
    EXPECT_EQ(texts[23]->text, "500  ");
    EXPECT_EQ(texts[23]->points[0], (LogicalPoint{1014 - 19, 197}));
}

TEST(MapAxes, DecimalExponentOfTickValues)
{
    EXPECT_EQ(decimalExponent(0), 0);
    // A tick value this small counts as zero, although its logarithm is about -3.3.
    EXPECT_EQ(decimalExponent(0.0005), 0);
    // The logarithm, about -1.3, is cut toward zero to -1; rounding down would give -2.
    EXPECT_EQ(decimalExponent(0.05), -1);
    EXPECT_EQ(decimalExponent(100), 2);
    EXPECT_EQ(decimalExponent(-900), 2);
    // An exact power of ten must not fall into the decade below, or the label 1000 would be
    // shifted by 19 units instead of 24.
    EXPECT_EQ(decimalExponent(1000), 3);
}

TEST(MapDrawing, OrderOfTheMapAndItsDrawingState)
{
    ProjectData data = gridProject(2, 2, {0, 1, 2, 1, 2, 3, 2, 3, 4});
    setLevels(data, {1.5f});
    // Wells are stored from index 0, while monitoring wells and labels are stored from index 1.
    data.wellCount = 1;
    data.wellX[0] = 500;
    data.wellY[0] = 500;
    data.wellRate[0] = 220;
    data.monitorCount = 1;
    data.monitorX[1] = 250;
    data.monitorY[1] = 750;
    data.monitorDrawdown[1] = 2.5f;
    data.labelCount = 1;
    data.labelX[1] = 750;
    data.labelY[1] = 250;
    data.labelText[1] = " 3.00";
    ViewLayout layout;
    RecordingCanvas canvas = drawnMap(data, layout);
    EXPECT_EQ(layout.mapDrawn, 1);

    const auto& ops = canvas.ops();
    ASSERT_GE(ops.size(), 8u);
    // The mapping has to come first, because the coordinates of the later calls are interpreted
    // through it.
    EXPECT_EQ(ops[0].kind, CanvasOp::SetMapping);
    const int transparent = canvas.firstIndexOf(CanvasOp::SetBackgroundMode);
    ASSERT_GE(transparent, 0);
    EXPECT_EQ(ops[std::size_t(transparent)].state.backgroundMode, BackgroundMode::Transparent);
    EXPECT_EQ(ops[std::size_t(transparent)].state.backgroundColor, kWhite);
    EXPECT_LT(canvas.firstIndexOf(CanvasOp::SelectFont), canvas.firstIndexOf(CanvasOp::Polyline));

    const auto wells = canvas.opsOf(CanvasOp::Ellipse);
    ASSERT_EQ(wells.size(), 1u);
    // The well's logical point is (664, 569) and the circle reaches 3 units to each side. Logical
    // y grows upward, so the rectangle's top, 572, is larger than its bottom, 566.
    EXPECT_EQ(wells[0]->rect, (LogicalRect{661, 572, 667, 566}));
    EXPECT_EQ(wells[0]->state.pen, (Pen{Pen::Solid, kBlue, 0}));
    EXPECT_EQ(wells[0]->state.brush, (Brush{Brush::Solid, kGreen}));

    // The monitoring value: star at the well's logical point, in the map font, transparent.
    const auto texts = canvas.opsOf(CanvasOp::TextOut);
    // The monitoring value is the last TextOut. The user's label does not get in the way, because
    // labels are recorded as DrawText.
    const CanvasOp* monitor = texts.back();
    EXPECT_EQ(monitor->text, "* 2.50");
    EXPECT_EQ(monitor->points[0], (LogicalPoint{489, 744}));
    EXPECT_EQ(monitor->state.font, (MapFont{20, 14, 400}));
    EXPECT_TRUE(monitor->state.fontSelected);
    EXPECT_EQ(monitor->state.backgroundMode, BackgroundMode::Transparent);

    const auto contours = canvas.lineSegments(kRed);
    EXPECT_FALSE(contours.empty());
    const auto& allOps = canvas.ops();
    const auto firstContour = std::find_if(allOps.begin(), allOps.end(),
        [](const CanvasOp& op) { return op.kind == CanvasOp::LineTo && op.state.pen.color == kRed; });
    // Contours follow the axis texts and the monitoring values, so the lines are drawn over them.
    EXPECT_GT(firstContour - allOps.begin(), canvas.lastIndexOf(CanvasOp::TextOut));
    // Drawing ends by restoring the canvas's objects, so that the map font does not stay selected
    // for whatever the caller draws next.
    EXPECT_EQ(canvas.lastIndexOf(CanvasOp::RestoreObjects), int(ops.size()) - 1);
    EXPECT_FALSE(canvas.state().fontSelected);
}

TEST(MapDrawing, MonitoringValuesAreCutToSixCharacters)
{
    struct Case { float drawdown; const char* shown; };
    // Reference: C printf "*%5.2f", first six characters.
    const Case cases[] = {
        {2.5f, "* 2.50"}, {0, "* 0.00"}, {-5, "*-5.00"}, {99.99f, "*99.99"},
        {100, "*100.0"}, {123.456f, "*123.4"}, {99.996f, "*100.0"}, {-12.5f, "*-12.5"}, {12345.6f, "*12345"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monitorTextFor(c.drawdown), c.shown) << c.drawdown;

    ProjectData data = gridProject(2, 2);
    data.monitorCount = 2;
    data.monitorX[1] = 100;
    data.monitorY[1] = 100;
    data.monitorDrawdown[1] = 123.456f;
    data.monitorX[2] = 1100;  // beyond the region: outside the plot, skipped
    data.monitorY[2] = 100;
    data.monitorDrawdown[2] = 1;
    ViewLayout layout;
    const auto texts = drawnMap(data, layout).texts();
    EXPECT_EQ(texts.back(), "*123.4");
    // Looks for the skipped value anywhere in the output, as checking the last text alone would
    // miss one drawn earlier.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("* 1.00")), 0);
}

TEST(MapDrawing, OnlyPumpingWellsInsideThePlotGetACircle)
{
    ProjectData data = gridProject(2, 2);
    data.wellCount = 4;
    // The magnitude of the rate decides, with a threshold between 0.000005 and 0.00002, so the
    // second well gets no circle and the one at -3 does. The fourth pumps but lies at x = 1500,
    // outside the region.
    const float rates[] = {0.00002f, 0.000005f, -3, 50};
    const float xs[] = {100, 200, 300, 1500};
    for (int i = 0; i < 4; ++i) {
        data.wellRate[std::size_t(i)] = rates[i];
        data.wellX[std::size_t(i)] = xs[i];
        data.wellY[std::size_t(i)] = 500;
    }
    ViewLayout layout;
    const RecordingCanvas canvas = drawnMap(data, layout);
    const auto wells = canvas.opsOf(CanvasOp::Ellipse);
    ASSERT_EQ(wells.size(), 2u);
    EXPECT_EQ(wells[0]->rect.left, 315 + 69 - 3);   // 100 * 0.7f truncates to 69
    EXPECT_EQ(wells[1]->rect.left, 315 + 209 - 3);  // the injecting well
}

TEST(MapContours, CellAllOnTheLevelDrawsItsFourSides)
{
    ProjectData data = gridProject(1, 1, {0, 0, 0, 0});
    setLevels(data, {0});
    // Each triangle gives the side from vertex m+1 to vertex m.
    const std::vector<RecordedSegment> expected = {
        red(1014, 220, 315, 220), red(1014, 919, 1014, 220), red(315, 919, 1014, 919), red(315, 220, 315, 919)};
    EXPECT_EQ(contourSegments(data), expected);
}

// Contour vertices stand where the computation put the nodes (single precision). In this
// region the last node is exactly 4143 in float, while an exactly rounded double sum gives
// 4142.9995 and would draw the grid's edge one logical unit short.
TEST(MapContours, VerticesStandOnTheComputedNodePositions)
{
    ProjectData data = gridProject(27, 1);
    data.xMin = -829.8f;
    data.xMax = 4143.0f;
    setLevels(data, {0});
    ViewLayout layout;
    const std::vector<RecordedSegment> segments = drawnMap(data, layout).lineSegments(kRed);
    const float dx = (data.xMax - data.xMin) / float(data.nx);
    std::set<int> expected, drawn;
    // Every node is on level 0, so each grid column is the end of some segment and the two sets
    // must match exactly. The spacing is computed in float, since a double spacing would give
    // other node positions.
    for (int i = 0; i <= data.nx; ++i)
        expected.insert(worldToLogical(data, layout, gridNodePosition(data.xMin, i, dx), data.yMin).x);
    for (const RecordedSegment& s : segments) {
        drawn.insert(s.from.x);
        drawn.insert(s.to.x);
    }
    EXPECT_EQ(drawn, expected);
    // Pins the right edge to a fixed number: the plot is 970 units wide here and ends at 180 + 970
    // = 1150. Comparing the sets alone would not notice if both sides fell short.
    EXPECT_TRUE(expected.count(1150));
}

TEST(MapContours, CellsRunFromTheTopRowDownAndLeftToRight)
{
    ProjectData data = gridProject(2, 2);
    setLevels(data, {0});
    const auto segments = contourSegments(data);
    // Four cells with four sides each, so segments 0, 4, 8 and 12 start a new cell, in the order
    // (0, 1), (1, 1), (0, 0), (1, 0).
    ASSERT_EQ(segments.size(), 16u);
    // First cell (0, 1): from (0, 500) to (500, 1000); last cell (1, 0).
    EXPECT_EQ(segments[0], red(664, 569, 315, 569));
    EXPECT_EQ(segments[4], red(1014, 569, 664, 569));
    EXPECT_EQ(segments[8], red(664, 220, 315, 220));
    EXPECT_EQ(segments[15], red(664, 220, 664, 569));
}

TEST(MapContours, CornerOnTheLevelPassesThroughTheNode)
{
    // Corners (0,0)=1 on the level, (1,0)=2, (1,1)=2, (0,1)=0; centre h = 0.25. By hand:
    // triangle 3 crosses c-q at (400, 600) and q-p at (500, 1000); triangle 4 runs from
    // node (0, 0) to the crossing on p-c at (400, 600).
    ProjectData data = gridProject(1, 1, {1, 0, 2, 2});
    setLevels(data, {1});
    // Triangles 1 and 2 add nothing. The first only touches the level at node (0, 0), its other
    // two vertices both being above it, and the second lies wholly above.
    const std::vector<RecordedSegment> expected = {red(594, 639, 664, 919), red(315, 220, 594, 639)};
    EXPECT_EQ(contourSegments(data), expected);
}

TEST(MapContours, CrossingsInterpolateAlongTriangleSides)
{
    // A plane rising along x: d = 0 at x = 0, 4 at x = 1000; level 1 crosses at x = 250.
    ProjectData data = gridProject(1, 1, {0, 0, 4, 4});
    setLevels(data, {1});
    // By hand: the centre holds 2 (h = 1). Triangle 1: p differs, from the crossing on q-p
    // (250, 0) to that on p-c (250, 250); triangle 2 lies above the level; triangle 3: q
    // differs, (250, 750) to (250, 1000); triangle 4: c differs, (250, 750) to (250, 250).
    const std::vector<RecordedSegment> expected = {red(489, 220, 489, 394), red(489, 744, 489, 919), red(489, 744, 489, 394)};
    EXPECT_EQ(contourSegments(data), expected);
}

TEST(MapContours, LevelQuickTestUsesTheFirstAndLastLevel)
{
    // One cell from 0 to 1; level 0.5 lies inside it.
    ProjectData ascending = gridProject(1, 1, {0, 0, 1, 1});
    setLevels(ascending, {0.5f, 2.5f});
    // The range 0 to 1 reaches the first level and does not start above the last, so the cell is
    // examined. Level 2.5 is then passed over, and 0.5 runs through the centre, giving one segment
    // in each of triangles 1 and 3.
    EXPECT_EQ(contourSegments(ascending).size(), 2u);

    ProjectData descending = gridProject(1, 1, {0, 0, 1, 1});
    setLevels(descending, {2.5f, 0.5f});
    // The cell's maximum, 1, is below the first level, 2.5, so the whole cell is skipped although
    // 0.5 lies inside its range. The test assumes ascending levels, and this result must stay as
    // it is.
    EXPECT_TRUE(contourSegments(descending).empty());

    // A cell covering every level is examined in either order: three segments per level.
    ProjectData wide = gridProject(1, 1, {0, 0, 3, 3});
    setLevels(wide, {2.5f, 0.5f});
    EXPECT_EQ(contourSegments(wide).size(), 6u);
}

TEST(MapContours, CellsWithCornersThatAreNotNumbersAreLeftOut)
{
    // Four cells in a row along x, all on level 0, the middle column of nodes holding NaN
    // and infinity: the two middle cells are left out, the outer two draw their sides.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Nodes are listed column by column, so the fifth and sixth values are the two nodes at x =
    // 500, which cells 1 and 2 share.
    ProjectData data = gridProject(4, 1, {0, 0, 0, 0, nan, inf, 0, 0, 0, 0});
    setLevels(data, {0});
    const auto segments = contourSegments(data);
    ASSERT_EQ(segments.size(), 8u);
    EXPECT_EQ(segments[0], red(489, 220, 315, 220));    // cell 0: from node (1, 0) at x 250
    EXPECT_EQ(segments[4], red(1014, 220, 839, 220));   // cell 3: from node (4, 0)
}

TEST(MapContours, LevelCountIsClampedToTheLevelTable)
{
    ProjectData data = gridProject(1, 1, {0, 0, 0, 0});
    data.contourLevelCount = 25;  // ten zero levels, each drawing the four sides
    EXPECT_EQ(contourSegments(data).size(), 40u);
    // A negative count is treated as no levels.
    data.contourLevelCount = -4;
    EXPECT_TRUE(contourSegments(data).empty());
}

// The contour rules followed literally, cell by cell and level by level, with no
// shortcut: the reference for the drawing's vectorised cell scan.
std::vector<RecordedSegment> literalContours(const ProjectData& data, const ViewLayout& layout)
{
    std::vector<RecordedSegment> out;
    const int nc = std::clamp(data.contourLevelCount, 0, kMaxContourLevels);
    const float* z = data.contourValues.data();
    const float dx = (data.xMax - data.xMin) / float(data.nx);
    const float dy = (data.yMax - data.yMin) / float(data.ny);
    // Sums in double and rounds once to float. For the region this is used on, the spacing is
    // exactly 20 both ways, so the positions are whole numbers and agree with the drawing's.
    auto xs = [&](int i) { return float(double(data.xMin) + double(i) * double(dx)); };
    auto ys = [&](int j) { return float(double(data.yMin) + double(j) * double(dy)); };
    auto segment = [&](float xa, float ya, float xb, float yb) {
        out.push_back({worldToLogical(data, layout, xa, ya), worldToLogical(data, layout, xb, yb), Pen{Pen::Solid, kRed, 0}});
    };
    for (int j = data.ny - 1; j >= 0; --j)
        for (int i = 0; i < data.nx; ++i) {
            // Corners are numbered 1 to 4 counterclockwise from the lower left; slot 0 is kept for
            // the cell's centre.
            const float c[5] = {0, data.node(i, j), data.node(i + 1, j), data.node(i + 1, j + 1), data.node(i, j + 1)};
            bool finiteCorners = true;
            for (int m = 1; m <= 4; ++m)
                finiteCorners = finiteCorners && std::isfinite(c[m]);
            // The check for no levels must come before the quick test, which reads z[nc - 1].
            if (!finiteCorners || nc == 0)
                continue;
            const float dmin = std::min({c[1], c[2], c[3], c[4]});
            const float dmax = std::max({c[1], c[2], c[3], c[4]});
            // Only the first and last level are looked at, so an unsorted or descending list can
            // drop cells that some level crosses.
            if (dmax < z[0] || dmin > z[nc - 1])
                continue;
            for (int k = 0; k < nc; ++k) {
                // Both ends are included: a level equal to a corner value still counts, as lines
                // may run through nodes and along sides.
                if (z[k] < dmin || z[k] > dmax)
                    continue;
                float h[5], px[5], py[5];
                int sg[5];
                const int ni[5] = {0, i, i + 1, i + 1, i}, nj[5] = {0, j, j, j + 1, j + 1};
                for (int m = 1; m <= 4; ++m) {
                    h[m] = c[m] - z[k];
                    px[m] = xs(ni[m]);
                    py[m] = ys(nj[m]);
                }
                // The centre gets the mean of the corners, which splits the cell into four
                // triangles meeting there.
                h[0] = float(0.25 * (double(h[1]) + h[2] + h[3] + h[4]));
                px[0] = float(0.5 * (double(xs(i)) + xs(i + 1)));
                py[0] = float(0.5 * (double(ys(j)) + ys(j + 1)));
                for (int m = 0; m <= 4; ++m)
                    sg[m] = h[m] > 0 ? 1 : (h[m] < 0 ? -1 : 0);
                auto cross = [&](int a, int b, float& x, float& y) {
                    // Linear interpolation to the point where h is zero. With h = -1 at x = 0 and
                    // h = 3 at x = 1000 it gives (3*0 + 1*1000) / 4 = 250. It is called only for
                    // vertices of opposite sign, so the divisor cannot be zero.
                    x = float((double(h[b]) * px[a] - double(h[a]) * px[b]) / (double(h[b]) - h[a]));
                    y = float((double(h[b]) * py[a] - double(h[a]) * py[b]) / (double(h[b]) - h[a]));
                };
                for (int m = 1; m <= 4; ++m) {
                    // Triangle m has corners m and m + 1 and the centre, with corner 4 wrapping
                    // round to 1.
                    const int p = m, q = m == 4 ? 1 : m + 1, cc = 0;
                    // The number of vertices exactly on the level selects the rule. With all
                    // three, only the outer side is drawn, not the two sides to the centre.
                    const int zeros = (sg[p] == 0) + (sg[cc] == 0) + (sg[q] == 0);
                    float xa, ya, xb, yb;
                    if (zeros == 3) {
                        segment(px[q], py[q], px[p], py[p]);
                    } else if (zeros == 2) {
                        // With two vertices on the level the line is the side joining them; the
                        // nonzero vertex tells which side that is.
                        if (sg[q] != 0) segment(px[p], py[p], px[cc], py[cc]);
                        else if (sg[p] != 0) segment(px[cc], py[cc], px[q], py[q]);
                        else segment(px[q], py[q], px[p], py[p]);
                    } else if (zeros == 1) {
                        // With one vertex on the level, a line leaves it only if the other two lie
                        // on opposite sides. Otherwise the level just touches the triangle and
                        // nothing is drawn. The order of the end points matters, as the results
                        // are compared with direction.
                        if (sg[p] == 0 && sg[cc] == -sg[q]) { cross(cc, q, xb, yb); segment(px[p], py[p], xb, yb); }
                        else if (sg[cc] == 0 && sg[q] == -sg[p]) { cross(q, p, xb, yb); segment(px[cc], py[cc], xb, yb); }
                        else if (sg[q] == 0 && sg[p] == -sg[cc]) { cross(p, cc, xb, yb); segment(px[q], py[q], xb, yb); }
                    } else if (sg[p] == sg[q] && sg[cc] != sg[p]) {
                        // With no vertex on the level, the one whose sign differs is cut off by a
                        // line between its two sides. If all three signs agree, none of these
                        // branches applies.
                        cross(p, cc, xa, ya); cross(cc, q, xb, yb); segment(xa, ya, xb, yb);
                    } else if (sg[p] == sg[cc] && sg[q] != sg[p]) {
                        cross(cc, q, xa, ya); cross(q, p, xb, yb); segment(xa, ya, xb, yb);
                    } else if (sg[q] == sg[cc] && sg[p] != sg[q]) {
                        cross(q, p, xa, ya); cross(p, cc, xb, yb); segment(xa, ya, xb, yb);
                    }
                }
            }
        }
    return out;
}

TEST(MapContours, SameSegmentsAsTheRulesFollowedLiterally)
{
    // 70 x 13 cells (rows of more than one 64-cell word, a row count not a multiple of
    // eight), values on a 0.5 raster so many corners sit exactly on a level.
    ProjectData data = gridProject(70, 13);
    data.xMin = -35;
    data.xMax = 1365;
    data.yMin = 10;
    data.yMax = 270;
    for (int i = 0; i <= data.nx; ++i)
        for (int j = 0; j <= data.ny; ++j)
            data.drawdownGrid[std::size_t(i * (data.ny + 1) + j)] =
                std::round(8 * std::sin(i * 0.21) * std::cos(j * 0.37) + 0.05f * i) * 0.5f;
    // The stride is ny + 1 = 14, so this is node (40, 6), an interior node; the four cells around
    // it must be left out.
    data.drawdownGrid[std::size_t(40 * 14 + 6)] = std::numeric_limits<float>::quiet_NaN();
    // The last set is descending and too wide for any cell: the quick test leaves it empty.
    const std::vector<std::vector<float>> levelSets = {
        {0}, {-1.5f, 0, 0.5f, 1, 2.25f}, {1, 0.5f}, {0.5f, 0.5f, 2},
        {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0, -1, -2, -3},
    };
    for (const auto& levels : levelSets) {
        data.contourLevelCount = int(levels.size());
        std::copy(levels.begin(), levels.end(), data.contourValues.begin());
        ViewLayout layout;
        RecordingCanvas canvas = drawnMap(data, layout);
        // Must follow drawnMap, which fills the layout that the reference transforms its points
        // with.
        const auto expected = literalContours(data, layout);
        SCOPED_TRACE(testing::Message() << levels.size() << " levels from " << levels.front());
        // Checks the reference itself, so that two empty lists cannot pass as agreement. Addresses
        // are compared, which is why the loop takes its elements by reference.
        EXPECT_EQ(expected.empty(), &levels == &levelSets.back());
        // Order, direction and repeats all count: the set with 0.5 twice must draw that level's
        // segments twice.
        EXPECT_EQ(canvas.lineSegments(kRed), expected);
    }
}

TEST(MapLabels, LabelsAreDrawnLastInPlacementOrder)
{
    ProjectData data = gridProject(2, 2, {0, 1, 2, 1, 2, 3, 2, 3, 4});
    setLevels(data, {1, 2, 3});
    data.labelCount = 60;  // a file may carry more than exist: only 49 are drawn
    for (int k = 1; k <= kMaxLabels; ++k) {
        data.labelX[std::size_t(k)] = 10.0f * k;
        data.labelY[std::size_t(k)] = 500;
        data.labelText[std::size_t(k)] = labelTextFor(0.01f * k);
    }
    ViewLayout layout;
    RecordingCanvas canvas = drawnMap(data, layout);
    const auto boxes = canvas.opsOf(CanvasOp::FillRect);
    const auto texts = canvas.opsOf(CanvasOp::DrawText);
    ASSERT_EQ(boxes.size(), 49u);
    ASSERT_EQ(texts.size(), 49u);
    // Every line is finished before the first label box, so the white boxes cover the contours
    // beneath them.
    EXPECT_GT(canvas.firstIndexOf(CanvasOp::FillRect), canvas.lastIndexOf(CanvasOp::LineTo));
    for (int k = 1; k <= kMaxLabels; ++k) {
        const LogicalPoint p = worldToLogical(data, layout, 10.0f * k, 500);
        const LogicalRect box{p.x - 48, p.y + 12, p.x + 48, p.y - 12};
        EXPECT_EQ(boxes[std::size_t(k - 1)]->rect, box);
        EXPECT_EQ(boxes[std::size_t(k - 1)]->fillBrush, (Brush{Brush::Solid, kWhite}));
        EXPECT_EQ(texts[std::size_t(k - 1)]->rect, box);
        EXPECT_EQ(texts[std::size_t(k - 1)]->format, 5u);
        EXPECT_EQ(texts[std::size_t(k - 1)]->text, labelTextFor(0.01f * k));
    }
    // A literal text, because the loop above compares only with labelTextFor, which also supplied
    // the input.
    EXPECT_EQ(texts[0]->text, " 0.01");
}

TEST(MapView, DrawsOnlyValidResultsAndNeverComputes)
{
    ProjectData data = gridProject(2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    setLevels(data, {5});
    data.resultsValid = 0;
    // The outcome has to be the same for both values of the flag: with invalid results nothing is
    // drawn and nothing is computed.
    for (int due : {0, 1}) {
        data.docFlagA = due;
        ViewLayout layout;
        RecordingCanvas blank = drawnMap(data, layout);
        EXPECT_EQ(blank.firstIndexOf(CanvasOp::Polyline), -1) << due;
        EXPECT_EQ(layout.mapDrawn, 0) << due;
        EXPECT_EQ(data.resultsValid, 0) << due;
        // The last node still holds its input value, so the grid was neither cleared nor
        // recomputed.
        EXPECT_EQ(data.node(2, 2), 9.0f) << due;
    }

    data.resultsValid = 1;
    ViewLayout layout;
    RecordingCanvas drawn = drawnMap(data, layout);
    EXPECT_NE(drawn.firstIndexOf(CanvasOp::Polyline), -1);
    EXPECT_EQ(layout.mapDrawn, 1);
}

TEST(MapView, UnusableRegionOrGridDrawsNothing)
{
    struct Case { const char* what; float xMax, yMax; int nx, ny; bool shrinkGrid; };
    const Case cases[] = {
        {"zero width", 0, 1000, 2, 2, false},
        {"negative height", 1000, -5, 2, 2, false},
        {"no x intervals", 1000, 1000, 0, 2, false},
        {"grid smaller than the counts", 1000, 1000, 2, 2, true},
    };
    for (const Case& c : cases) {
        ProjectData data = gridProject(2, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0});
        setLevels(data, {0});
        data.labelCount = 1;
        data.labelX[1] = 10;
        data.labelY[1] = 10;
        // The region and counts are spoiled only after gridProject has built a matching 2 x 2
        // grid, so each case has one defect. The last keeps the counts but leaves four values
        // where nine are needed.
        data.xMax = c.xMax;
        data.yMax = c.yMax;
        data.nx = c.nx;
        data.ny = c.ny;
        if (c.shrinkGrid)
            data.drawdownGrid.resize(4);
        ViewLayout layout;
        // Starts from a leftover 1, so the check for 0 below shows that the drawing clears the
        // flag even when it gives up early.
        layout.mapDrawn = 1;
        RecordingCanvas canvas = drawnMap(data, layout);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(canvas.ops().size(), 3u);  // the mapping and the two colours
        EXPECT_EQ(layout.mapDrawn, 0);
        EXPECT_FLOAT_EQ(interpolateDrawdown(data, 10, 10), 0.0f);
    }
}

TEST(MapInterpolation, BilinearInTheCellOfThePoint)
{
    // 2 x 2 cells over 0..1000: node (i, j) holds 10 i + j.
    ProjectData data = gridProject(2, 2, {0, 1, 2, 10, 11, 12, 20, 21, 22});
    struct Case { float x, y, expected; };
    // Reference: bilinear values of the plane 10 i + j, i = x/500, j = y/500.
    const Case cases[] = {
        {0, 0, 0}, {500, 500, 11}, {500, 0, 10}, {0, 500, 1},
        {250, 0, 5}, {0, 250, 0.5f}, {750, 750, 16.5f}, {999.9f, 999.9f, 21.9978f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(interpolateDrawdown(data, c.x, c.y), c.expected, 1e-4f) << c.x << ", " << c.y;

    // A saddle shows the cross term: corners 0, 0, 0 and 4 give 1 at the centre.
    ProjectData saddle = gridProject(1, 1, {0, 0, 0, 4});
    // At the centre each corner has weight 1/4, so the single 4 contributes 1.
    EXPECT_NEAR(interpolateDrawdown(saddle, 500, 500), 1.0f, 1e-6f);
    // Outside the region the edge cell extends its plane rather than reading past the grid.
    EXPECT_NEAR(interpolateDrawdown(data, 1500, 250), 30.5f, 1e-4f);
    EXPECT_NEAR(interpolateDrawdown(data, -500, -500), -11.0f, 1e-4f);
    EXPECT_EQ(labelTextFor(interpolateDrawdown(saddle, 500, 500)), " 1.00");
}

}  // namespace
}  // namespace sorvan
