// SPDX-License-Identifier: MIT
// Contour polylines: the drawing's segments, joined, in every layer format, read back by ogrinfo and Python.
#include "export/contourlines.h"
#include "export/coordinatesystem.h"
#include "export/gisfixture.h"
#include "model/projectextensions.h"
#include "render/mapdrawing.h"
#include "render/maplevels.h"
#include "render/recordingcanvas.h"
#include "render/viewlayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>

namespace sorvan {
namespace {

using namespace sorvan::test;

// Checks exported contour polylines by having outside readers, ogrinfo and a Python script, report
// what the written files hold. The helpers turn ogrinfo text into feature and vertex counts, and
// replaying the map drawing on a recording canvas tells how many segments to expect. The two are
// tied by one rule: a line joined from n segments has n + 1 points, so vertices must equal
// segments plus lines. A grid worked out by hand fixes exact coordinates, while a computed example
// project exercises levels and file formats.
int featureCount(const std::string& ogrinfo)
{
    // Takes the first count in the output. Without a match the result is -1, which no line count
    // can equal, so a failed ogrinfo run fails the comparison too.
    std::smatch m;
    return std::regex_search(ogrinfo, m, std::regex("Feature Count: ([0-9]+)")) ? std::stoi(m[1]) : -1;
}

// Points of every LINESTRING ogrinfo prints for the file's features.
std::size_t vertexCount(const std::string& ogrinfo)
{
    std::size_t vertices = 0;
    std::istringstream lines(ogrinfo);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("LINESTRING");
        if (at == std::string::npos)
            continue;
        // Commas separate points and spaces separate coordinates, so LINESTRING (0 0,1 1,2 0) has
        // two commas and adds 3. Counting starts at the keyword to leave out commas earlier on the
        // line.
        vertices += 1 + std::size_t(std::count(line.begin() + long(at), line.end(), ','));
    }
    return vertices;
}

// The segments the map draws in red: the contour pen.
std::size_t drawnContourSegments(const ProjectData& data)
{
    RecordingCanvas canvas;
    ViewLayout layout;
    drawMap(canvas, data, layout);
    return canvas.lineSegments(kRed).size();
}

// A 1 x 1 grid over 0..10 whose corners (0, 0), (10, 0), (10, 10), (0, 10) hold 0, 2, 2,
// 0, levels 0.5 and 1. By hand: the centre holds 1; level 0.5 crosses the triangles at
// x = 2.5 (y = 0, 2.5, 7.5, 10: three segments, one line of four points); level 1 runs
// from the centre to (5, 0) and to (5, 10) (two segments, one line of three points).
ProjectData tinyGrid()
{
    ProjectData data;
    data.xMin = 0, data.xMax = 10, data.yMin = 0, data.yMax = 10;
    data.nx = data.ny = 1;
    // The cell counts are set before this call, as the project is its sole argument and has to
    // supply the sizes.
    resizeResultArrays(data);
    // y runs fastest: corner (i, j) sits at index i * 2 + j, so the zeros form the left edge and
    // the twos the right edge. The other order would turn the contours from vertical to
    // horizontal.
    data.drawdownGrid = {0, 0, 2, 2};  // (0,0) (0,1) (1,0) (1,1)
    data.drawdownMin = 0, data.drawdownMax = 2;
    data.contourLevelCount = 2;
    data.contourValues[0] = 0.5f;
    data.contourValues[1] = 1;
    data.lengthUnit = 2;
    data.resultsValid = 1;
    return data;
}

using ContourLines = GisTest;

TEST_F(ContourLines, TinyGridMatchesTheGoldenGeoJsonReadByPython)
{
    std::string reason;
    ASSERT_TRUE(writeContourLines(path("c.geojson"), tinyGrid(), "", reason)) << reason;
    const CommandResult r = runCommand("python3 " + quote(std::string(SORVAN_GIS_TEST_DIR) + "/compare_json.py") + " "
                                       + quote(path("c.geojson")) + " "
                                       + quote(std::string(SORVAN_GIS_TEST_DIR) + "/golden-contours.geojson"));
    // The script's exit status is the verdict; its output is shown to explain a mismatch.
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(ContourLines, GeoPackageHoldsOneLinePerPolylineWithTheDrawingsSegments)
{
    const ProjectData data = computedExample("monitoring-wells.svp");
    const std::vector<ContourPolyline> lines = contourPolylines(data);
    const std::size_t segments = drawnContourSegments(data);
    // The floor keeps the next check meaningful. With 101 segments, 101 / 4 is 25, so at most 24
    // lines are allowed, an average above four segments a line.
    ASSERT_GT(segments, 100u);
    ASSERT_LT(lines.size(), segments / 4) << "segments that meet are joined";

    CoordinateSystem crs;
    std::string reason;
    ASSERT_TRUE(resolveCoordinateSystem("EPSG:32633", crs, reason));
    ASSERT_TRUE(writeContourLines(path("c.gpkg"), data, crs.wkt, reason)) << reason;
    const CommandResult summary = runCommand("ogrinfo -al -so " + quote(path("c.gpkg")));
    ASSERT_EQ(summary.status, 0) << summary.output;
    EXPECT_EQ(featureCount(summary.output), int(lines.size()));
    EXPECT_NE(summary.output.find("Geometry: Line String"), std::string::npos) << summary.output;
    EXPECT_NE(summary.output.find("drawdown: Real"), std::string::npos) << summary.output;
    EXPECT_NE(summary.output.find("unit: String"), std::string::npos) << summary.output;
    EXPECT_NE(summary.output.find("WGS 84 / UTM zone 33N"), std::string::npos) << summary.output;

    const CommandResult all = runCommand("ogrinfo -al -q " + quote(path("c.gpkg")));
    ASSERT_EQ(all.status, 0);
    // Two lines of 3 and 2 segments have 4 + 3 = 7 points, which is 5 + 2. A segment lost on the
    // way to the file would break the sum.
    EXPECT_EQ(vertexCount(all.output), segments + lines.size());
    // Every level the computation chose is there, in feet.
    std::set<std::string> levels;
    std::smatch m;
    // Each round resumes behind the last match. The set merges the many lines of one level, since
    // equal values are printed as equal text.
    for (auto it = all.output.cbegin(); std::regex_search(it, all.output.cend(), m, std::regex("drawdown \\(Real\\) = ([-0-9.e+]+)")); it = m.suffix().first)
        levels.insert(m[1]);
    EXPECT_EQ(levels.size(), std::size_t(data.contourLevelCount));
    EXPECT_EQ(all.output.find("unit (String) = m"), std::string::npos);
    EXPECT_NE(all.output.find("unit (String) = ft"), std::string::npos);
}

TEST_F(ContourLines, NiceLevelsOfTheMapOptionsAreTheLevelsOfTheLines)
{
    const ProjectData data = computedExample("monitoring-wells.svp");
    ProjectExtensions extensions;
    extensions.map.levels = MapLevels::nice;
    RecordingCanvas canvas;
    ViewLayout layout;
    drawMap(canvas, data, extensions, layout);
    const std::size_t segments = canvas.lineSegments(kRed).size();

    std::string reason;
    // The writer is handed the level list, while the drawing above got the option through the
    // extensions. Equal segment totals show that both routes lead to the same contours.
    ASSERT_TRUE(writeContourLines(path("c.gpkg"), data, mapLevels(data, MapLevels::nice), "", reason)) << reason;
    const CommandResult all = runCommand("ogrinfo -al -q " + quote(path("c.gpkg")));
    ASSERT_EQ(all.status, 0);
    // The quiet listing above has the features without their count, so the count needs a second,
    // summary run.
    const int features = featureCount(runCommand("ogrinfo -al -so " + quote(path("c.gpkg"))).output);
    EXPECT_EQ(vertexCount(all.output), segments + std::size_t(features));
    // Every level is of the 1-2-5 series (a mantissa of 1, 2 or 5 times a power of ten), or,
    // where the series has fewer than four in the range, a multiple of one 1-2-5 step.
    const auto roundMantissa = [](double v) {
        // For 0.05 the logarithm is about -1.3, its floor -2, and 0.05 / 0.01 gives 5. Zero ends
        // as NaN and a negative value keeps its sign, so both are refused.
        const double mantissa = v / std::pow(10.0, std::floor(std::log10(std::fabs(v))));
        return std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 || std::fabs(mantissa - 5) < 1e-6;
    };
    std::smatch m;
    int seen = 0;
    std::vector<double> levels;
    for (auto it = all.output.cbegin();
         std::regex_search(it, all.output.cend(), m, std::regex("drawdown \\(Real\\) = ([-0-9.e+]+)")); it = m.suffix().first) {
        levels.push_back(std::stod(m[1]));
        ++seen;
    }
    std::sort(levels.begin(), levels.end());
    // Duplicates must go before the step is taken, or levels[1] - levels[0] could be 0.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    const bool series = std::all_of(levels.begin(), levels.end(), roundMantissa);
    // Levels 2, 4, 6, 8 fail the series test because of 4, but have step 2 and are 1, 2, 3 and 4
    // times it. With fewer than four levels this is false at once, which also keeps the loop below
    // from reading levels[1] where there is none.
    bool stepped = levels.size() >= 4 && roundMantissa(levels[1] - levels[0]);
    for (double v : levels)
        stepped = stepped && std::fabs(v / (levels[1] - levels[0]) - std::round(v / (levels[1] - levels[0]))) < 1e-6;
    EXPECT_TRUE(series || stepped) << ::testing::PrintToString(levels);
    // One level was read per feature, so no line lacks its drawdown value.
    EXPECT_EQ(seen, features);
    // An empty list would pass the series test above, hence this check.
    EXPECT_GT(seen, 0);
}

TEST_F(ContourLines, EveryFormatByExtensionIsReadBack)
{
    const ProjectData data = computedExample("monitoring-wells.svp");
    const int lines = int(contourPolylines(data).size());
    struct Case {
        const char* name;
        const char* driver;
    };
    // The last two names show that the extension is matched in any letter case, and that a name
    // without one becomes a GeoPackage.
    for (const Case& c : {Case{"c.geojson", "GeoJSON"}, Case{"c.json", "GeoJSON"}, Case{"c.shp", "ESRI Shapefile"},
                          Case{"c.dxf", "DXF"}, Case{"C.GPKG", "GPKG"}, Case{"plain", "GPKG"}}) {
        std::string reason;
        ASSERT_TRUE(writeContourLines(path(c.name), data, "", reason)) << c.name << ": " << reason;
        const CommandResult r = runCommand("ogrinfo -al -so " + quote(path(c.name)));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find(std::string("using driver `") + c.driver), std::string::npos) << r.output;
        EXPECT_EQ(featureCount(r.output), lines) << c.name;
    }
    const std::vector<std::string> written = filesIn(m_dir);
    // The full listing also catches stray files. The shapefile brings its .dbf and .shx but no
    // .prj, as no coordinate system was given. Upper case sorts first.
    EXPECT_EQ(written, (std::vector<std::string>{"C.GPKG", "c.dbf", "c.dxf", "c.geojson", "c.json", "c.shp", "c.shx", "plain"}));

    std::string reason;
    // An unknown extension is refused with the extension in the reason, and no file may be left
    // behind.
    EXPECT_FALSE(writeContourLines(path("c.txt"), data, "", reason));
    EXPECT_NE(reason.find(".txt"), std::string::npos) << reason;
    EXPECT_FALSE(std::filesystem::exists(path("c.txt")));
}

TEST_F(ContourLines, DxfLinesCarryTheirLevelAsHeight)
{
    std::string reason;
    ASSERT_TRUE(writeContourLines(path("c.dxf"), tinyGrid(), "", reason)) << reason;
    const CommandResult r = runCommand("ogrinfo -al -q " + quote(path("c.dxf")));
    ASSERT_EQ(r.status, 0) << r.output;
    // The third number is the level. (2.5, 2.5) lies halfway between the corner holding 0 and the
    // centre (5, 5) holding 1, hence 0.5. Matching text also fixes each line's direction: this one
    // runs up in y, the next one down.
    EXPECT_NE(r.output.find("LINESTRING Z (2.5 0.0 0.5,2.5 2.5 0.5,2.5 7.5 0.5,2.5 10.0 0.5)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("LINESTRING Z (5 10 1,5 5 1,5 0 1)"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace sorvan
