// SPDX-License-Identifier: MIT
// The GeoTIFF grid as gdalinfo and gdallocationinfo read it: size, geotransform, CRS, nodata, values.
#include "export/coordinatesystem.h"
#include "export/drawdowngeotiff.h"
#include "model/boundaries.h"
#include "export/gisfixture.h"
#include "hydraulics/gridcomputation.h"
#include "hydraulics/progress.h"
#include "report/reportwriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <filesystem>
#include <sstream>

namespace sorvan {
namespace {

using namespace sorvan::test;
using nlohmann::json;

// Writes drawdown grids with writeDrawdownGeoTiff and reads them back through GDAL's command line
// tools. The fixture's helpers run gdalinfo for metadata and statistics as JSON, and
// gdallocationinfo for the value at one world position. Tests start from a computed example or a
// small grid filled by hand, write into the fixture's folder and compare the answers with the
// project data. Asking gdalinfo for statistics can leave a sidecar file beside the raster, so the
// order of reading and listing files matters.
class GeoTiff : public GisTest {
protected:
    json gdalinfo(const std::string& file)
    {
        const CommandResult r = runCommand("gdalinfo -json -stats " + quote(file));
        EXPECT_EQ(r.status, 0) << r.output;
        // Parsing without exceptions: output that is not JSON gives a discarded value, which a
        // caller can test for.
        return json::parse(r.output, nullptr, false);
    }
    // gdallocationinfo's value at a world position (-geoloc: georeferenced coordinates).
    double valueAt(const std::string& file, double x, double y)
    {
        std::ostringstream command;
        // 17 significant digits carry a double through text unchanged. The default of six would
        // shorten 5000501 to 5.0005e+06 and ask for another position.
        command.precision(17);
        command << "gdallocationinfo -valonly -geoloc " << quote(file) << " " << x << " " << y;
        const CommandResult r = runCommand(command.str());
        EXPECT_EQ(r.status, 0) << r.output;
        // stod throws when the output does not start with a number, which fails the test.
        return std::stod(r.output);
    }
};

// The minimum and maximum line of the report's grid block ("%12.3f%12.3f", its fourth line).
std::pair<double, double> reportedRange(const ProjectData& data)
{
    std::istringstream grid(surferGridText(data));
    std::string line;
    // Five reads leave the fifth line of the grid text in line, the one holding the two values.
    for (int k = 0; k < 5; ++k)
        std::getline(grid, line);
    std::istringstream values(line);
    double low = 0, high = 0;
    values >> low >> high;
    return {low, high};
}

TEST_F(GeoTiff, GdalinfoReadsSizeGeotransformBandCrsAndTheReportsRange)
{
    ProjectData data = computedExample("monitoring-wells.svp");
    data.xMin = 300000, data.xMax = 301500, data.yMin = 5000000, data.yMax = 5001000;  // UTM-like, not square
    // 30 by 20 intervals make 31 by 21 nodes. The unequal counts would reveal swapped axes.
    data.nx = 30, data.ny = 20;
    // The result arrays are sized from nx and ny, so this has to follow their change and come
    // before the computation.
    ASSERT_TRUE(resizeResultArrays(data));
    data.wellX[0] = 300400, data.wellY[0] = 5000500, data.wellX[1] = 300600, data.wellY[1] = 5000500;
    {
        NullProgress progress;
        // The example was computed for its own extent and wells. Its results are marked invalid
        // before the grid is computed again.
        data.resultsValid = 0;
        ASSERT_TRUE(computeDrawdownGrid(data, progress));
    }
    CoordinateSystem crs;
    std::string message;
    ASSERT_TRUE(resolveCoordinateSystem("EPSG:32633", crs, message)) << message;
    std::string reason;
    ASSERT_TRUE(writeDrawdownGeoTiff(path("d.tif"), data, crs.wkt, {}, reason)) << reason;

    const json info = gdalinfo(path("d.tif"));
    ASSERT_FALSE(info.is_discarded());
    EXPECT_EQ(info["size"], json::array({31, 21}));
    // Nodes are pixel centres: 1500/30 = 50 by 1000/20 = 50, the origin half a cell
    // left of xMin and above yMax.
    const std::vector<double> transform = info["geoTransform"];
    // Origin x, pixel width, rotation, origin y, rotation, pixel height. The origin is 300000 - 25
    // and 5001000 + 25, and the height is negative because the first raster row is the northern
    // one.
    const std::vector<double> expected{299975, 50, 0, 5001025, 0, -50};
    // Asserted because the loop below indexes six terms.
    ASSERT_EQ(transform.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(transform[k], expected[k], 1e-6) << "geotransform term " << k;
    const std::string wkt = info["coordinateSystem"]["wkt"];
    EXPECT_NE(wkt.find("WGS 84 / UTM zone 33N"), std::string::npos);
    EXPECT_NE(wkt.find("ID[\"EPSG\",32633]"), std::string::npos);

    ASSERT_EQ(info["bands"].size(), 1u);
    const json& band = info["bands"][0];
    EXPECT_EQ(band["type"], "Float32");
    EXPECT_EQ(band["description"], "drawdown");
    EXPECT_EQ(band["unit"], "ft");
    EXPECT_EQ(float(double(band["noDataValue"])), std::numeric_limits<float>::lowest()) << "gdalinfo prints it rounded";
    const auto [low, high] = reportedRange(data);
    // The report prints three decimals, so its values can be off by up to half of the last digit,
    // 0.0005.
    EXPECT_NEAR(double(band["minimum"]), low, 0.0005);
    EXPECT_NEAR(double(band["maximum"]), high, 0.0005);
    // On a flat grid the two checks above would say little about which values were written.
    EXPECT_LT(low, high);
}

TEST_F(GeoTiff, GdallocationinfoAtANodesWorldPositionReturnsThatNode)
{
    ProjectData data = computedExample("monitoring-wells.svp");
    std::string reason;
    ASSERT_TRUE(writeDrawdownGeoTiff(path("d.tif"), data, "", {}, reason)) << reason;
    // The steps are rounded to float, which does no harm: a position only has to fall into the
    // node's pixel, and that reaches half a cell to each side.
    const float dx = (data.xMax - data.xMin) / float(data.nx), dy = (data.yMax - data.yMin) / float(data.ny);
    const int nx = data.nx, ny = data.ny;
    // The four corners expose a flipped axis, and the inner nodes with unequal i and j expose a
    // transposed grid.
    for (const auto& [i, j] : std::vector<std::pair<int, int>>{{0, 0}, {nx, ny}, {nx, 0}, {0, ny}, {nx / 2, ny / 3}, {3, ny - 1}}) {
        const double x = data.xMin + i * double(dx), y = data.yMin + j * double(dy);
        EXPECT_FLOAT_EQ(float(valueAt(path("d.tif"), x, y)), data.node(i, j)) << "node " << i << "," << j;
    }
    // Written without a coordinate system when none is given.
    const json info = gdalinfo(path("d.tif"));
    // Either form counts as no system: the key is absent or its WKT is empty.
    EXPECT_TRUE(!info.contains("coordinateSystem") || info["coordinateSystem"].value("wkt", "").empty());
}

TEST_F(GeoTiff, BlankNodesAreNodataAndStayOutOfTheStatistics)
{
    // 2 x 2 intervals, node (i, j) holds i; the mask blanks the column i = 2, a boundary's
    // blank value node (0, 0) and a NaN node (0, 1).
    ProjectData data;
    data.nx = data.ny = 2;
    ASSERT_TRUE(resizeResultArrays(data));
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j)
            data.drawdownGrid[std::size_t(i * 3 + j)] = float(i);
    // Node (i, j) is element i * 3 + j, so elements 0 and 1 are nodes (0, 0) and (0, 1).
    data.drawdownGrid[0] = kBlankDrawdown;
    data.drawdownGrid[1] = std::nanf("");
    std::vector<std::uint8_t> blank(9, 0);
    // Elements 6 to 8 are the nodes with i = 2. The mask uses the same order as the grid.
    blank[6] = blank[7] = blank[8] = 1;
    std::string reason;
    ASSERT_TRUE(writeDrawdownGeoTiff(path("d.tif"), data, "", blank, reason)) << reason;

    const json band = gdalinfo(path("d.tif"))["bands"][0];
    // Four of the nine nodes remain: (0, 2) with 0 and the three nodes of i = 1 with 1. The
    // blanked 2 must not appear as the maximum.
    EXPECT_EQ(double(band["minimum"]), 0.0);
    EXPECT_EQ(double(band["maximum"]), 1.0);
    // gdalinfo gives its metadata as text.
    EXPECT_NEAR(std::stod(std::string(band["metadata"][""]["STATISTICS_VALID_PERCENT"])), 100.0 * 4 / 9, 0.01);
    // The positions are those of nodes (2, 1), (0, 0) and (1, 1): one blanked by the mask, one by
    // its value, and one kept.
    EXPECT_EQ(float(valueAt(path("d.tif"), 1000, 500)), std::numeric_limits<float>::lowest());
    EXPECT_EQ(float(valueAt(path("d.tif"), 0, 0)), std::numeric_limits<float>::lowest());
    EXPECT_DOUBLE_EQ(valueAt(path("d.tif"), 500, 500), 1.0);

    // A mask of 8 entries does not fit 9 nodes. It is refused before a file appears.
    EXPECT_FALSE(writeDrawdownGeoTiff(path("short.tif"), data, "", std::vector<std::uint8_t>(8, 0), reason));
    EXPECT_FALSE(std::filesystem::exists(path("short.tif")));
}

TEST_F(GeoTiff, RewritingReplacesTheFileAndItsStaleStatistics)
{
    ProjectData data = computedExample("monitoring-wells.svp");
    std::string reason;
    ASSERT_TRUE(writeDrawdownGeoTiff(path("d.tif"), data, "", {}, reason)) << reason;
    gdalinfo(path("d.tif"));  // leaves d.tif.aux.xml with the statistics behind
    // Doubling the values makes old statistics recognisable, since they would still give the
    // single maximum.
    for (float& v : data.drawdownGrid)
        v *= 2;
    ASSERT_TRUE(writeDrawdownGeoTiff(path("d.tif"), data, "", {}, reason)) << reason;
    // Listed before gdalinfo runs again, because that call may write a new sidecar.
    EXPECT_EQ(filesIn(m_dir), std::vector<std::string>{"d.tif"}) << "no temporary or stale sidecar is left";
    // Only the grid was doubled; drawdownMax still holds the computed maximum, hence the factor 2.
    EXPECT_NEAR(double(gdalinfo(path("d.tif"))["bands"][0]["maximum"]), 2.0 * data.drawdownMax, 1e-3);
}

TEST_F(GeoTiff, AFileThatCannotBeWrittenIsRefusedAndLeavesNothing)
{
    const ProjectData data = computedExample("monitoring-wells.svp");
    struct Case {
        std::string target;
        std::string reason;
    };
    // Created first so that one case can name an existing folder as its target.
    std::filesystem::create_directories(path("folder"));
    for (const Case& c : {Case{path("missing/d.tif"), "the folder does not exist"}, Case{path("folder"), "is a folder"},
                          Case{"", "no file name given"}}) {
        std::string reason;
        EXPECT_FALSE(writeDrawdownGeoTiff(c.target, data, "", {}, reason)) << c.target;
        // Only a part of the reason is compared, so it may contain further words such as the path.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(reason.find('\n'), std::string::npos) << "one line";
    }
    // The folder made above is the only entry: missing was not created, and no partial file
    // remains beside or inside it.
    EXPECT_EQ(filesIn(m_dir), std::vector<std::string>{"folder"});
    EXPECT_TRUE(filesIn(path("folder")).empty());
}

}  // namespace
}  // namespace sorvan
