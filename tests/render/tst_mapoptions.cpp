// SPDX-License-Identifier: MIT
// The map's readability options on the recording canvas: off changes nothing, round levels,
// labels on the lines clear of wells and labels, the legend inside the frame, axis titles.
#include "render/contourlabels.h"
#include "render/mapannotations.h"
#include "render/mapbasemap.h"
#include "render/maplayout.h"
#include "render/maplegend.h"
#include "render/mapboundaries.h"
#include "render/maplevels.h"
#include "render/mapview.h"
#include "render/recordingcanvas.h"

#include "model/boundaries.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace sorvan {
namespace {

constexpr float kWellX = 500, kWellY = 500;
constexpr float kMonitorX = 650, kMonitorY = 500;  // 150 m east of the pumping well

// A cone of depression in metres around one pumping well at (500, 500) on a 50 x 50 grid
// over 0..1000: s = 0.5 ln(700 / r) within 700 m (r at least 5 m), 0 beyond; the grid's
// range is 0 .. 0.5 ln 140 = 2.47. Ten even levels between, a monitoring well 150 m east
// and one user label.
ProjectData coneProject()
{
    ProjectData data;
    EXPECT_TRUE(initProjectData(data));
    data.lengthUnit = 2;
    data.nx = data.ny = 50;
    EXPECT_TRUE(resizeResultArrays(data));
    float high = 0;
    for (int i = 0; i <= 50; ++i)
        for (int j = 0; j <= 50; ++j) {
            const double r = std::max(5.0, std::hypot(i * 20.0 - kWellX, j * 20.0 - kWellY));
            const float s = r < 700 ? float(0.5 * std::log(700 / r)) : 0.0f;
            data.drawdownGrid[std::size_t(i) * 51 + std::size_t(j)] = s;
            high = std::max(high, s);
        }
    data.drawdownMin = 0;
    data.drawdownMax = high;
    data.contourLevelCount = 10;
    for (int k = 0; k < 10; ++k)
        data.contourValues[std::size_t(k)] = high * float(k + 1) / 11;
    data.wellCount = 2;
    data.wellX[0] = kWellX, data.wellY[0] = kWellY, data.wellRate[0] = 500;
    data.wellX[1] = kMonitorX, data.wellY[1] = kMonitorY, data.wellRate[1] = 0;
    data.monitorCount = 1;
    data.monitorX[1] = kMonitorX, data.monitorY[1] = kMonitorY;
    data.monitorDrawdown[1] = 0.77f;
    data.labelCount = 1;
    data.labelX[1] = 300, data.labelY[1] = 500;
    data.labelText[1] = " 0.52";
    data.resultsValid = 1;
    return data;
}

RecordingCanvas drawn(const ProjectData& data, ViewLayout& layout, const MapOptions* options)
{
    RecordingCanvas canvas;
    if (options) {
        ProjectExtensions extensions;
        extensions.map = *options;
        drawMapView(canvas, data, extensions, layout);
    } else {
        drawMapView(canvas, data, layout);
    }
    return canvas;
}

// Every op with everything it carries, one line each.
std::string opsText(const RecordingCanvas& canvas)
{
    std::ostringstream out;
    for (const CanvasOp& op : canvas.ops()) {
        out << op.kind << " [";
        for (const LogicalPoint& p : op.points)
            out << p.x << "," << p.y << " ";
        out << "] " << op.rect.left << "," << op.rect.top << "," << op.rect.right << "," << op.rect.bottom << " '"
            << op.text << "' " << op.format << " pen " << op.state.pen.style << int(op.state.pen.color.r)
            << int(op.state.pen.color.g) << int(op.state.pen.color.b) << " brush " << op.state.brush.style
            << int(op.state.brush.color.r) << " font " << op.state.font.height << op.state.fontSelected << " bg "
            << int(op.state.backgroundMode) << "\n";
    }
    return out.str();
}

LogicalArea area(const LogicalRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

TEST(MapOptionsDrawing, OffDrawsTheDocumentedMapCallForCall)
{
    const ProjectData data = coneProject();
    ViewLayout documented, off, maximiseOnly;
    const std::string expected = opsText(drawn(data, documented, nullptr));
    const MapOptions none;
    EXPECT_EQ(opsText(drawn(data, off, &none)), expected);
    // Maximising is the window's business: the drawing stays the documented one.
    MapOptions maximise;
    maximise.maximise = true;
    EXPECT_EQ(opsText(drawn(data, maximiseOnly, &maximise)), expected);
    EXPECT_EQ(maximiseOnly.plotX0, documented.plotX0);
    EXPECT_EQ(maximiseOnly.plotX1, documented.plotX1);
}

// Reference series written out by hand from the definitions: the 1-2-5 values and the
// powers of ten strictly inside the range and no more than three decades below its largest
// magnitude (0.00247 for 2.47), the ten of largest magnitude, ascending.
TEST(MapOptionsDrawing, RoundLevelsOfTheirSeries)
{
    struct Case {
        double low, high;
        MapLevels levels;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {0, 2.47, MapLevels::nice, {0.005f, 0.01f, 0.02f, 0.05f, 0.1f, 0.2f, 0.5f, 1, 2}},
        {0.3, 60, MapLevels::nice, {0.5f, 1, 2, 5, 10, 20, 50}},
        {0, 2.47, MapLevels::niceLog, {0.01f, 0.1f, 1}},
        {0.05, 1000, MapLevels::niceLog, {1, 10, 100}},  // 1000 is not inside, 0.1 four decades below
        {0, 0.0247, MapLevels::nice, {5e-5f, 1e-4f, 2e-4f, 5e-4f, 0.001f, 0.002f, 0.005f, 0.01f, 0.02f}},
        {-3, 0, MapLevels::nice, {-2, -1, -0.5f, -0.2f, -0.1f, -0.05f, -0.02f, -0.01f, -0.005f}},
        {-1, 2, MapLevels::nice, {-0.5f, -0.2f, -0.1f, -0.05f, -0.02f, 0.02f, 0.05f, 0.1f, 0.2f, 0.5f, 1}},
        {1, 1, MapLevels::nice, {}},                                                 // no range
        {0, 2.47, MapLevels::even, {}},
    };
    for (const Case& c : cases) {
        std::vector<float> expected = c.expected;
        if (expected.size() > 10) {
            // Eleven candidates: the ten largest in magnitude stay (here the last 0.02 goes).
            expected.erase(std::find(expected.begin(), expected.end(), -0.02f));
        }
        EXPECT_EQ(roundLevels(c.low, c.high, c.levels), expected) << c.low << " .. " << c.high;
    }

    ProjectData data = coneProject();
    EXPECT_EQ(mapLevels(data, MapLevels::nice), cases[0].expected);
    EXPECT_EQ(mapLevels(data, MapLevels::even),
              std::vector<float>(data.contourValues.begin(), data.contourValues.end()));
    // A flat grid has no round level inside its range: the contour values are drawn.
    std::fill(data.drawdownGrid.begin(), data.drawdownGrid.end(), 1.0f);
    EXPECT_EQ(mapLevels(data, MapLevels::nice), mapLevels(data, MapLevels::even));
}

// A range too narrow for its decades takes the multiples of the coarsest 1-2-5 step that
// gives four to ten of them (worked by hand: step 0.005 gives 0.405 and 0.41, two; 0.002
// gives four), only for nice.
TEST(MapOptionsDrawing, NarrowRangesTakeAFinerOneTwoFiveStep)
{
    EXPECT_EQ(roundLevels(0.4035, 0.4105, MapLevels::nice), (std::vector<float>{0.404f, 0.406f, 0.408f, 0.41f}));
    // 0.5 alone in its decades (0.2 and 1 lie outside): step 0.1 gives 0.4 .. 0.7.
    EXPECT_EQ(roundLevels(0.31, 0.79, MapLevels::nice), (std::vector<float>{0.4f, 0.5f, 0.6f, 0.7f}));
    EXPECT_EQ(roundLevels(-7.9, -7.1, MapLevels::nice), (std::vector<float>{-7.8f, -7.6f, -7.4f, -7.2f}));
    EXPECT_EQ(roundLevels(0.4035, 0.4105, MapLevels::niceLog), std::vector<float>{});
}

// Written out by hand: the fewest decimals telling the levels apart, each within 1 %.
TEST(MapOptionsDrawing, LevelTextsHaveTheFewestDigitsThatTellThemApart)
{
    const std::pair<std::vector<float>, std::vector<std::string>> cases[] = {
        {{0.404f, 0.406f, 0.408f}, {"0.404", "0.406", "0.408"}},
        {{0.406967f, 0.407413f}, {"0.407", "0.4074"}},
        {{0.5f, 1, 2}, {"0.5", "1", "2"}},
        {{1.234567f, 2.469134f}, {"1.23", "2.47"}},
        {{0.0005f, 0.001f}, {"0.0005", "0.001"}},
        {{-0.2f, 0.2f}, {"-0.2", "0.2"}},
    };
    for (const auto& [levels, texts] : cases)
        EXPECT_EQ(levelTexts(levels), texts) << levels.front();
}

// The cone's even levels end well inside the 150 m to the monitoring well's neighbourhood
// only at the lowest level; nice levels carry contours far beyond it.
// Fixed notation, six significant digits, trailing zeros dropped: written out by hand.
TEST(MapOptionsDrawing, LevelTextHasNoExponent)
{
    const std::pair<float, const char*> cases[] = {
        {0.0005f, "0.0005"}, {5e-5f, "0.00005"}, {1e-9f, "0.000000001"}, {20, "20"}, {2.5f, "2.5"},
        {-0.002f, "-0.002"}, {123456.7f, "123457"}, {1.5e7f, "15000000"}, {0.0523411f, "0.0523411"}, {0, "0"},
    };
    for (const auto& [level, text] : cases)
        EXPECT_EQ(levelText(level), text) << level;
}

// A cone of a hundredth, with a no-flow and a constant-head line: the nice levels stop
// three decades below the largest drawdown, their labels and legend rows have no exponent,
// and the legend shows each kind of line with its pen.
TEST(MapOptionsDrawing, SmallDrawdownsAndBoundaryLinesInTheLegend)
{
    ProjectData data = coneProject();
    for (float& s : data.drawdownGrid)
        s *= 0.01f;
    data.drawdownMax *= 0.01f;
    ProjectExtensions extensions;
    extensions.map.levels = MapLevels::nice;
    extensions.map.legend = true;
    extensions.map.lineLabels = true;
    extensions.boundaries.lines = {{BoundaryKind::constantHead, 900, 0, 900, 1000}, {BoundaryKind::noFlow, 0, 100, 1000, 100}};
    ViewLayout layout;
    RecordingCanvas canvas;
    drawMapView(canvas, data, extensions, layout);

    for (const std::string& text : canvas.texts())
        EXPECT_EQ(text.find("e-"), std::string::npos) << text;
    const std::vector<std::string> legend = {"Drawdown (m)", "0.02", "0.01", "0.005", "0.002", "0.001", "0.0005",
        "0.0002", "0.0001", "0.00005", "Pumping well", "Monitoring", "No-flow", "Const. head"};
    const std::vector<std::string> texts = canvas.texts();
    const auto title = std::find(texts.begin(), texts.end(), "Drawdown (m)");
    ASSERT_NE(title, texts.end());
    std::vector<std::string> found(title, texts.end());
    found.erase(std::remove(found.begin(), found.end(), "*"), found.end());
    found.resize(std::min(found.size(), legend.size()));
    EXPECT_EQ(found, legend);

    const LogicalArea box = legendBox(layout, 9, MapFont{}, 2);
    for (const Pen& pen : {kNoFlowPen, kConstantHeadPen}) {
        int samples = 0;
        for (const RecordedSegment& s : canvas.lineSegments(pen.color))
            samples += s.pen == pen && s.from.x >= box.left && s.to.x <= box.right && s.from.y == s.to.y
                && s.from.y > box.bottom && s.from.y < box.top;
        EXPECT_EQ(samples, 1) << int(pen.color.b);
    }
    // Without boundaries the legend has no such rows.
    extensions.boundaries.lines.clear();
    RecordingCanvas plain;
    drawMapView(plain, data, extensions, layout);
    const std::vector<std::string> plainTexts = plain.texts();
    EXPECT_EQ(std::count(plainTexts.begin(), plainTexts.end(), "No-flow"), 0);
    EXPECT_EQ(std::count(plainTexts.begin(), plainTexts.end(), "Const. head"), 0);
}

TEST(MapOptionsDrawing, NiceLevelsReachFarFromTheWell)
{
    const ProjectData data = coneProject();
    const auto reach = [&](const MapOptions* options) {
        ViewLayout layout;
        const RecordingCanvas canvas = drawn(data, layout, options);
        const LogicalPoint well{layout.plotX0 + int(kWellX * layout.xScale), layout.plotY0 + int(kWellY * layout.yScale)};
        double farthest = 0;
        for (const RecordedSegment& s : canvas.lineSegments(kRed))
            farthest = std::max(farthest, std::hypot(double(s.to.x - well.x), double(s.to.y - well.y)));
        return farthest / layout.xScale;  // in metres
    };
    MapOptions nice;
    nice.levels = MapLevels::nice;
    const double even = reach(nullptr);
    EXPECT_GT(reach(&nice), 650.0);
    EXPECT_LT(even, 460.0);
}

TEST(MapOptionsDrawing, LineLabelsStandOnTheirLinesClearOfWellsAndLabels)
{
    const ProjectData data = coneProject();
    MapOptions options;
    options.levels = MapLevels::nice;
    options.lineLabels = true;
    ViewLayout layout;
    const RecordingCanvas canvas = drawn(data, layout, &options);

    // Line labels: the white boxes between the last contour segment and the user's label.
    const auto& ops = canvas.ops();
    int lastContour = -1;
    for (std::size_t i = 0; i < ops.size(); ++i)
        if (ops[i].kind == CanvasOp::LineTo && ops[i].state.pen.color == kRed)
            lastContour = int(i);
    ASSERT_GE(lastContour, 0);
    std::vector<const CanvasOp*> labels;
    for (std::size_t i = std::size_t(lastContour) + 1; i < ops.size(); ++i)
        if (ops[i].kind == CanvasOp::DrawText)
            labels.push_back(&ops[i]);
    ASSERT_GE(labels.size(), 5u) << "the user's label and at least four levels";
    EXPECT_EQ(labels.back()->text, " 0.52") << "the user's label is drawn last";
    labels.pop_back();

    std::vector<LogicalArea> wells;
    for (const CanvasOp* e : canvas.opsOf(CanvasOp::Ellipse))
        wells.push_back(area(e->rect));
    ASSERT_EQ(wells.size(), 1u);
    std::vector<LogicalArea> texts;  // the monitoring value, from its upper-left corner
    for (const CanvasOp* t : canvas.opsOf(CanvasOp::TextOut))
        if (t->text.starts_with("*"))
            texts.push_back({t->points[0].x, t->points[0].y - 20, t->points[0].x + 14 * int(t->text.size()), t->points[0].y});
    ASSERT_EQ(texts.size(), 1u);
    const LogicalArea userLabel = area(labels.size() < ops.size() ? canvas.opsOf(CanvasOp::FillRect).back()->rect
                                                                  : LogicalRect{});
    const std::vector<float> levels = mapLevels(data, MapLevels::nice);
    const auto segments = canvas.lineSegments(kRed);
    std::vector<LogicalArea> placed;
    for (const CanvasOp* label : labels) {
        const LogicalArea box = area(label->rect);
        EXPECT_TRUE(label->text.ends_with(" m")) << label->text;
        EXPECT_GT(box.left, layout.plotX0);
        EXPECT_LT(box.right, layout.plotX1);
        EXPECT_GT(box.bottom, layout.plotY0);
        EXPECT_LT(box.top, layout.plotY1);
        for (const LogicalArea& w : wells)
            EXPECT_FALSE(box.overlaps(w)) << label->text << " over the pumping well";
        for (const LogicalArea& t : texts)
            EXPECT_FALSE(box.overlaps(t)) << label->text << " over the monitoring value";
        EXPECT_FALSE(box.overlaps(userLabel)) << label->text << " over the user's label";
        for (const LogicalArea& other : placed)
            EXPECT_FALSE(box.overlaps(other)) << label->text << " over another line label";
        placed.push_back(box);
        // On its line: a contour segment ends inside the box.
        const bool onLine = std::any_of(segments.begin(), segments.end(), [&](const RecordedSegment& s) {
            return s.to.x > box.left && s.to.x < box.right && s.to.y > box.bottom && s.to.y < box.top;
        });
        EXPECT_TRUE(onLine) << label->text;
        // Filled white first, so the line does not run through the text.
        const auto at = std::find_if(ops.begin(), ops.end(), [&](const CanvasOp& op) { return &op == label; });
        ASSERT_NE(at, ops.begin());
        EXPECT_EQ((at - 1)->kind, CanvasOp::FillRect);
    }
    // Each label names a level that is drawn.
    for (const CanvasOp* label : labels) {
        const std::string value = label->text.substr(0, label->text.size() - 2);
        EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [&](float l) { return levelText(l) == value; }))
            << label->text;
    }
}

TEST(MapOptionsDrawing, LegendInsideTheFrameBesideThePlot)
{
    const ProjectData data = coneProject();
    MapOptions options;
    options.legend = true;
    options.levels = MapLevels::nice;
    ViewLayout layout;
    const RecordingCanvas canvas = drawn(data, layout, &options);
    // The plot keeps its square shape in the frame less the legend's room.
    EXPECT_LE(layout.plotX1, layout.frameX1 - kLegendReserve);
    EXPECT_EQ(layout.plotX1 - layout.plotX0, layout.plotY1 - layout.plotY0);
    EXPECT_EQ(layout.plotY1 - layout.plotY0, 700);

    const LogicalArea frame{layout.frameX0, layout.frameY0, layout.frameX1, layout.frameY1};
    const LogicalArea plot{layout.plotX0, layout.plotY0, layout.plotX1, layout.plotY1};
    // The legend's box: the white fill just before its title.
    const auto& ops = canvas.ops();
    const auto title = std::find_if(ops.begin(), ops.end(), [](const CanvasOp& op) { return op.text == "Drawdown (m)"; });
    ASSERT_NE(title, ops.end());
    const auto fill = std::find_if(std::make_reverse_iterator(title), ops.rend(),
                                   [](const CanvasOp& op) { return op.kind == CanvasOp::FillRect; });
    ASSERT_NE(fill, ops.rend());
    const LogicalArea box = area(fill->rect);
    EXPECT_GE(box.left, frame.left);
    EXPECT_LE(box.right, frame.right);
    EXPECT_GE(box.bottom, frame.bottom);
    EXPECT_LE(box.top, frame.top);
    EXPECT_FALSE(box.overlaps(plot));

    // Its texts, each whole inside the box in the 14 x 20 cell of the map font.
    std::vector<std::string> expected = {"Drawdown (m)"};
    const std::vector<float> levels = mapLevels(data, MapLevels::nice);
    for (auto l = levels.rbegin(); l != levels.rend(); ++l)
        expected.push_back(levelText(*l));
    expected.push_back("Pumping well");
    expected.push_back("Monitoring");
    std::vector<std::string> found;
    for (const CanvasOp* t : canvas.opsOf(CanvasOp::TextOut)) {
        const LogicalPoint p = t->points[0];
        if (p.x < box.left || p.x > box.right || p.y < box.bottom || p.y > box.top || t->text == "*")
            continue;
        found.push_back(t->text);
        EXPECT_LE(p.x + 14 * int(t->text.size()), box.right) << t->text;
        EXPECT_GE(p.y - 20, box.bottom) << t->text;
    }
    EXPECT_EQ(found, expected);
    // One sample of the red contour pen per level, and the well symbol in the map's colours.
    int samples = 0;
    for (const RecordedSegment& s : canvas.lineSegments(kRed))
        samples += s.from.x >= box.left && s.to.x <= box.right && s.from.y == s.to.y;
    EXPECT_EQ(samples, int(levels.size()));
    const CanvasOp* symbol = canvas.opsOf(CanvasOp::Ellipse).back();
    EXPECT_TRUE(area(symbol->rect).overlaps(box));
    EXPECT_EQ(symbol->state.brush, (Brush{Brush::Solid, kGreen}));
}

TEST(MapOptionsDrawing, AxisTitlesCarryTheLengthUnit)
{
    ProjectData data = coneProject();
    MapOptions options;
    options.axisTitles = true;
    for (const auto& [unit, x, y] : {std::tuple{2, "X (m)", "Y (m)"}, std::tuple{1, "X (ft)", "Y (ft)"}}) {
        data.lengthUnit = unit;
        ViewLayout layout;
        const RecordingCanvas canvas = drawn(data, layout, &options);
        const std::vector<std::string> texts = canvas.texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), x), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), y), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "X"), 0);
        for (const CanvasOp* t : canvas.opsOf(CanvasOp::TextOut)) {
            if (t->text != y)
                continue;
            const int fw = layout.frameX1 - layout.frameX0;
            EXPECT_GE(t->points[0].x, 0);
            // Ends before the tick labels start.
            EXPECT_LE(t->points[0].x + 14 * int(t->text.size()), layout.plotX0 - fw / 10);
        }
    }
}

// One level's line along y = 500 from x = 400 to 900 in 10-unit segments, given in no
// particular order and direction, as the contour scan hands them over.
std::vector<std::vector<LogicalSegment>> straightLine()
{
    std::vector<LogicalSegment> line;
    for (int x = 900; x > 400; x -= 10)
        line.push_back(x % 20 ? LogicalSegment{{x - 10, 500}, {x, 500}} : LogicalSegment{{x, 500}, {x - 10, 500}});
    std::swap(line[3], line[40]);
    return {line};
}

// A 4 x 2 picture over x 0..2000, y 0..1000: the region 0..1000 holds its left half.
std::shared_ptr<const BaseMapPicture> halfPicture()
{
    auto picture = std::make_shared<BaseMapPicture>();
    picture->image.width = 4;
    picture->image.height = 2;
    for (int k = 0; k < 8; ++k)
        for (std::uint8_t c : {std::uint8_t(10 * k), std::uint8_t(1), std::uint8_t(2)})
            picture->image.pixels.push_back(c);
    picture->x0 = 0, picture->y0 = 0, picture->x1 = 2000, picture->y1 = 1000;
    return picture;
}

TEST(MapOptionsDrawing, TheBaseMapLiesUnderEverythingAndTheContoursGetAHalo)
{
    const ProjectData data = coneProject();
    ViewLayout layout;
    MapOptions options;
    options.baseMap.file = "site.tif";
    options.baseMap.picture = halfPicture();
    const RecordingCanvas canvas = drawn(data, layout, &options);
    const std::vector<const CanvasOp*> images = canvas.opsOf(CanvasOp::DrawImage);
    ASSERT_EQ(images.size(), 1u);
    // Before any line, text or well: the first drawing op.
    EXPECT_LT(canvas.firstIndexOf(CanvasOp::DrawImage), canvas.firstIndexOf(CanvasOp::LineTo));
    EXPECT_LT(canvas.firstIndexOf(CanvasOp::DrawImage), canvas.firstIndexOf(CanvasOp::Ellipse));
    // Cropped to the region: columns 0 and 1, stretched over the whole plot.
    const CanvasOp& image = *images[0];
    EXPECT_EQ(image.image.width, 2);
    EXPECT_EQ(image.image.height, 2);
    EXPECT_EQ(image.image.pixels[3], 10);   // pixel (1, 0)
    EXPECT_EQ(image.image.pixels[6], 40);   // pixel (0, 1)
    const LogicalPoint upperLeft = worldToLogical(data, layout, 0, 1000);
    const LogicalPoint lowerRight = worldToLogical(data, layout, 1000, 0);
    EXPECT_EQ(image.rect, (LogicalRect{upperLeft.x, upperLeft.y, lowerRight.x, lowerRight.y}));

    // Each contour segment is drawn twice: white and wide under the red line.
    const std::vector<RecordedSegment> red = canvas.lineSegments(kRed);
    const std::vector<RecordedSegment> white = canvas.lineSegments(kWhite);
    ASSERT_FALSE(red.empty());
    ASSERT_EQ(white.size(), red.size());
    for (const RecordedSegment& s : white)
        EXPECT_EQ(s.pen.width, kContourHaloWidth);

    // Without a picture (not read, or not readable) the options draw as before.
    options.baseMap.picture.reset();
    MapOptions plain;
    ViewLayout other;
    EXPECT_EQ(opsText(drawn(data, layout, &options)), opsText(drawn(data, other, &plain)));
}

TEST(ContourLabelPlacement, MiddleOfAStraightLineOrTheNearestClearPlace)
{
    ViewLayout layout;
    layout.plotX0 = 315, layout.plotX1 = 1015, layout.plotY0 = 220, layout.plotY1 = 920;
    const MapFont font;
    const std::vector<float> level = {0.5f};

    const auto joined = joinSegments(straightLine()[0]);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].size(), 51u);

    // "0.5 m": 5 characters of 14 units, half a character either side: 84 wide, 22 high.
    auto labels = placeContourLabels(straightLine(), level, "m", layout, font, {});
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "0.5 m");
    EXPECT_EQ(labels[0].box, (LogicalArea{608, 489, 692, 511}));

    // A well in the middle: the label moves along the line just clear of it.
    const LogicalArea well{640, 490, 660, 510};
    labels = placeContourLabels(straightLine(), level, "m", layout, font, {well});
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_FALSE(labels[0].box.overlaps(well));
    EXPECT_EQ(labels[0].box.bottom, 489);
    EXPECT_LE(std::min(std::abs(labels[0].box.right - well.left), std::abs(labels[0].box.left - well.right)), 14);

    // Obstacles all along: no label at all rather than one over them.
    labels = placeContourLabels(straightLine(), level, "m", layout, font, {{400, 495, 900, 505}});
    EXPECT_TRUE(labels.empty());

    // A line too short for the box and a character of line either side, and a zigzag.
    const std::vector<std::vector<LogicalSegment>> shortLine = {{{{600, 500}, {700, 500}}}};
    EXPECT_TRUE(placeContourLabels(shortLine, level, "m", layout, font, {}).empty());
    std::vector<LogicalSegment> zigzag;
    for (int x = 400; x < 900; x += 10)
        zigzag.push_back({{x, 500 + (x / 10 % 2) * 12}, {x + 10, 500 + (x / 10 + 1) % 2 * 12}});
    EXPECT_TRUE(placeContourLabels({zigzag}, level, "m", layout, font, {}).empty());

    // A line along the plot's edge has no room inside the plot.
    std::vector<LogicalSegment> edge;
    for (int x = 400; x < 900; x += 10)
        edge.push_back({{x, 225}, {x + 10, 225}});
    EXPECT_TRUE(placeContourLabels({edge}, level, "m", layout, font, {}).empty());
}

// Boxes are 22 high (font 20 + 2): lines closer than 11 to a box's middle cut it.
TEST(ContourLabelPlacement, NoLabelWhereAnotherLineOrABoundaryCutsItsBox)
{
    ViewLayout layout;
    layout.plotX0 = 315, layout.plotX1 = 1015, layout.plotY0 = 220, layout.plotY1 = 920;
    const MapFont font;
    const std::vector<std::vector<LogicalSegment>> one = straightLine();
    const auto shifted = [&](int dy) {
        std::vector<LogicalSegment> line = one[0];
        for (LogicalSegment& s : line)
            s.a.y += dy, s.b.y += dy;
        return line;
    };
    // A second level 8 units above the first, all along it: neither line can be labelled
    // without the other running through its text.
    EXPECT_TRUE(placeContourLabels({one[0], shifted(8)}, {0.5f, 1}, "m", layout, font, {}).empty());
    // 40 units apart both fit, each box clear of the other line.
    const auto apart = placeContourLabels({one[0], shifted(40)}, {0.5f, 1}, "m", layout, font, {});
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart[0].text, "0.5 m");
    EXPECT_EQ(apart[1].text, "1 m");

    // A constant-head line across the middle: the label moves clear of it.
    const LogicalSegment river{{650, 300}, {650, 800}};
    const auto moved = placeContourLabels(one, {0.5f}, "m", layout, font, {}, {river});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(moved[0].box.right <= 650 || moved[0].box.left >= 650)
        << moved[0].box.left << " .. " << moved[0].box.right;
    // Along the line itself: nowhere to go.
    const LogicalSegment along{{400, 503}, {900, 503}};
    EXPECT_TRUE(placeContourLabels(one, {0.5f}, "m", layout, font, {}, {along}).empty());
}

// A map for a report: the title block above the plot, the names beside the wells, a
// 200 m bar (a quarter of the 1000 m region is 250: the longest 1-2-5 length under it)
// and an arrow marked N, the line labels clear of all of them.
TEST(MapOptionsDrawing, TitleBlockNamesScaleBarAndNorthArrow)
{
    ProjectData data = coneProject();
    data.jobTitle = "Cone";
    data.timeUnit = 2;
    data.unitState = kCalculationUnits;
    data.pumpingTime = 2880;  // minutes: two days
    data.wellName[0] = "PW-1";
    data.wellName[1] = "OW-1";
    MapOptions options;
    options.lineLabels = true;
    options.titleBlock = options.wellNames = options.scaleBar = options.northArrow = true;
    ViewLayout layout;
    const RecordingCanvas canvas = drawn(data, layout, &options);
    EXPECT_EQ(scaleBarLength(data), 200);

    std::vector<std::pair<std::string, LogicalPoint>> texts;
    for (const CanvasOp* t : canvas.opsOf(CanvasOp::TextOut))
        texts.emplace_back(t->text, t->points[0]);
    const auto at = [&](const std::string& text) {
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == text; });
        return found == texts.end() ? std::optional<LogicalPoint>{} : std::optional<LogicalPoint>{found->second};
    };
    for (const char* line : {"Cone", "Theis-confined aquifer, pumping time 2 d", "drawdown in m"}) {
        ASSERT_TRUE(at(line)) << line;
        // Above the plot, which the axes' numbers leave clear right of its edge.
        EXPECT_GT(at(line)->y - 20, layout.plotY1) << line;
        EXPECT_GE(at(line)->x, layout.plotX0);
        EXPECT_LE(at(line)->y, 1000);
    }
    const LogicalPoint well = worldToLogical(data, layout, kWellX, kWellY);
    ASSERT_TRUE(at("PW-1"));
    EXPECT_GT(at("PW-1")->x, well.x);
    EXPECT_LT(at("PW-1")->x - well.x, 30);
    ASSERT_TRUE(at("OW-1"));
    ASSERT_TRUE(at("200 m"));
    EXPECT_LT(at("200 m")->x, layout.plotX0 + 200);
    EXPECT_LT(at("200 m")->y, layout.plotY0 + 80);

    // The bar is 200 m long at the plot's scale, on a white box in the lower left corner.
    bool bar = false;
    for (const CanvasOp* p : canvas.opsOf(CanvasOp::Polyline))
        if (p->points.size() == 4 && p->points[1].y == p->points[2].y)
            bar = bar || std::abs((p->points[2].x - p->points[1].x) - int(std::lround(200 * layout.xScale))) <= 1;
    EXPECT_TRUE(bar);
    bool north = false;
    for (const CanvasOp* t : canvas.opsOf(CanvasOp::DrawText))
        north = north || (t->text == "N" && t->rect.left > layout.plotX1 - 80 && t->rect.top > layout.plotY1 - 120);
    EXPECT_TRUE(north);

    // No line label over any of them.
    const std::vector<const CanvasOp*> labels = canvas.opsOf(CanvasOp::DrawText);
    for (const CanvasOp* label : labels) {
        // The contour labels: "level m".
        if (label->text.size() < 3 || label->text.compare(label->text.size() - 2, 2, " m") != 0)
            continue;
        for (const auto& [text, p] : texts) {
            const LogicalArea box{p.x, p.y - 20, p.x + 14 * int(text.size()), p.y};
            EXPECT_FALSE(area(label->rect).overlaps(box)) << label->text << " over " << text;
        }
    }
    // Off, none of it is drawn.
    ViewLayout plain;
    options.titleBlock = options.wellNames = options.scaleBar = options.northArrow = false;
    const RecordingCanvas without = drawn(data, plain, &options);
    for (const CanvasOp* t : without.opsOf(CanvasOp::TextOut))
        EXPECT_TRUE(t->text != "Cone" && t->text != "PW-1" && t->text != "200 m") << t->text;
}

}  // namespace
}  // namespace sorvan
