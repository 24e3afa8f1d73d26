// SPDX-License-Identifier: MIT
// The well layer and table: kinds, user-unit rates, monitoring drawdowns, as ogrinfo reads them.
#include "export/coordinatesystem.h"
#include "export/welllayer.h"
#include "export/gisfixture.h"
#include "hydraulics/ensureresults.h"
#include "hydraulics/progress.h"
#include "model/units.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace sorvan {
namespace {

using namespace sorvan::test;

using WellLayer = GisTest;

// Reads in binary mode so line ends arrive as written. A file that can't be opened gives an empty
// string, which then fails the caller's text checks.
std::string contentsOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The layer is written by writeWells and read back with ogrinfo as a separate command, so the
// checks see what another GDAL program finds in the file, not the writer's own memory.
TEST_F(WellLayer, GeoPackagePointsCarryKindUserRateAndComputedDrawdown)
{
    // The example: PW-1 (400, 500) 180 gpm, PW-2 (600, 500) 120 gpm, four monitoring wells.
    const ProjectData data = computedExample("monitoring-wells.svp");
    // The data is still in calculation units here, so a rate of 180 gpm in the file shows that the
    // writer converts it.
    ASSERT_EQ(data.unitState, kCalculationUnits);
    ASSERT_EQ(data.monitorCount, 4);
    CoordinateSystem crs;
    std::string reason;
    // EPSG:32633 is the UTM zone whose name the summary must show below; its WKT is what reaches
    // the writer.
    ASSERT_TRUE(resolveCoordinateSystem("EPSG:32633", crs, reason));
    ASSERT_TRUE(writeWells(path("w.gpkg"), data, crs.wkt, reason)) << reason;

    const CommandResult summary = runCommand("ogrinfo -al -so " + quote(path("w.gpkg")));
    ASSERT_EQ(summary.status, 0) << summary.output;
    EXPECT_NE(summary.output.find("Feature Count: 6"), std::string::npos) << summary.output;
    EXPECT_NE(summary.output.find("Geometry: Point"), std::string::npos);
    EXPECT_NE(summary.output.find("WGS 84 / UTM zone 33N"), std::string::npos);
    for (const char* field : {"name: String", "kind: String", "rate: Real", "rate_unit: String", "drawdown: Real",
                              "unit: String"})
        EXPECT_NE(summary.output.find(field), std::string::npos) << field;

    // The double quotes hold the condition together for the shell, and the single quotes inside
    // make the name an SQL string literal.
    const CommandResult pw1 = runCommand("ogrinfo -al -q -where \"name = 'PW-1'\" " + quote(path("w.gpkg")));
    EXPECT_NE(pw1.output.find("kind (String) = pumping"), std::string::npos) << pw1.output;
    EXPECT_NE(pw1.output.find("rate (Real) = 180"), std::string::npos) << pw1.output;
    EXPECT_NE(pw1.output.find("rate_unit (String) = gpm"), std::string::npos);
    // A pumping well's drawdown is null rather than 0, so a reader can't mistake "no value" for a
    // computed drawdown of zero.
    EXPECT_NE(pw1.output.find("drawdown (Real) = (null)"), std::string::npos) << pw1.output;
    EXPECT_NE(pw1.output.find("POINT (400 500)"), std::string::npos);

    const CommandResult ow2 = runCommand("ogrinfo -al -q -where \"name = 'OW-2'\" " + quote(path("w.gpkg")));
    EXPECT_NE(ow2.output.find("kind (String) = monitoring"), std::string::npos) << ow2.output;
    EXPECT_NE(ow2.output.find("unit (String) = ft"), std::string::npos);
    std::smatch m;
    // The match must succeed before m[1] is used: std::stod throws on an empty string.
    ASSERT_TRUE(std::regex_search(ow2.output, m, std::regex("drawdown \\(Real\\) = ([-0-9.e+]+)"))) << ow2.output;
    // monitorDrawdown counts monitoring wells from 1, so OW-2 is entry 2. The tolerance allows for
    // the value having passed through decimal text.
    EXPECT_NEAR(std::stod(m[1]), data.monitorDrawdown[2], 1e-5);
    // Rules out agreement between two zeros.
    EXPECT_GT(std::stod(m[1]), 0);
}

TEST_F(WellLayer, CsvTableStatesItsUnitsAndQuotesNames)
{
    ProjectData data = computedExample("monitoring-wells.svp");
    // wellName counts from 0, so this renames PW-2. The name holds both a comma and double quotes,
    // each of which forces quoting in CSV.
    data.wellName[1] = "PW \"2\", east";
    // The rates below must still read 180 and 120: values already in user units must not be
    // converted a second time.
    convertUnits(data, kToUserUnits);  // the report may have left the values in user units
    std::string reason;
    ASSERT_TRUE(writeWells(path("w.csv"), data, "", reason)) << reason;
    const std::string text = contentsOf(path("w.csv"));
    const std::string header = "name,kind,x [ft],y [ft],rate [gpm],drawdown [ft]\n";
    ASSERT_EQ(text.substr(0, header.size()), header);
    // The leading and trailing newlines pin the whole row. The comma at its end stands before the
    // empty drawdown field.
    EXPECT_NE(text.find("\nPW-1,pumping,400,500,180,\n"), std::string::npos) << text;
    // In the file the field is enclosed in quotes and each inner quote is doubled, so the comma
    // stays part of the name.
    EXPECT_NE(text.find("\n\"PW \"\"2\"\", east\",pumping,600,500,120,\n"), std::string::npos) << text;
    char expected[64];
    // OW-1 is the third well but the first monitoring well, hence entry 1. The table gives
    // drawdowns to six significant digits.
    std::snprintf(expected, sizeof expected, "\nOW-1,monitoring,500,500,0,%.6g\n", double(data.monitorDrawdown[1]));
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    // One header and six wells, with the last row ended by a newline too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
}

// The default names are stored right-aligned to 27 characters; the files name the well as
// the user reads it.
TEST_F(WellLayer, NamesLoseTheirStoredPadding)
{
    ProjectData data = computedExample("monitoring-wells.svp");
    // 25 spaces and two characters fill the 27-character width.
    data.wellName[0] = std::string(25, ' ') + "#1";
    // Padding on both sides goes, but the space inside the name has to stay.
    data.wellName[2] = "  OW 1  ";
    std::string reason;
    ASSERT_TRUE(writeWells(path("w.csv"), data, "", reason)) << reason;
    const std::string text = contentsOf(path("w.csv"));
    EXPECT_NE(text.find("\n#1,pumping,400,500,"), std::string::npos) << text;
    EXPECT_NE(text.find("\nOW 1,monitoring,"), std::string::npos) << text;

    ASSERT_TRUE(writeWells(path("w.gpkg"), data, "", reason)) << reason;
    // The condition compares the stored name exactly; with its padding left on, the well would not
    // be selected.
    const CommandResult first = runCommand("ogrinfo -al -q -where \"name = '#1'\" " + quote(path("w.gpkg")));
    EXPECT_NE(first.output.find("kind (String) = pumping"), std::string::npos) << first.output;
}

TEST_F(WellLayer, ShapefileAndDxfAreReadBack)
{
    const ProjectData data = computedExample("monitoring-wells.svp");
    std::string reason;
    ASSERT_TRUE(writeWells(path("w.shp"), data, "", reason)) << reason;
    const CommandResult shp = runCommand("ogrinfo -al -so " + quote(path("w.shp")));
    EXPECT_NE(shp.output.find("Feature Count: 6"), std::string::npos) << shp.output;
    EXPECT_NE(shp.output.find("rate_unit: String"), std::string::npos) << shp.output;

    // In DXF the kind of a well is carried by the name of the drawing layer it lies on.
    ASSERT_TRUE(writeWells(path("w.dxf"), data, "", reason)) << reason;
    const CommandResult dxf = runCommand("ogrinfo -al -q " + quote(path("w.dxf")));
    EXPECT_NE(dxf.output.find("Layer (String) = pumping"), std::string::npos) << dxf.output;
    EXPECT_NE(dxf.output.find("Layer (String) = monitoring"), std::string::npos) << dxf.output;

    // An extension the writer doesn't handle is refused, and the reason names it.
    EXPECT_FALSE(writeWells(path("w.xlsx"), data, "", reason));
    EXPECT_NE(reason.find(".xlsx"), std::string::npos);
}

// The example's monitoring wells as receptors. Drawdowns by Theis from scipy exp1 (T = 3000
// ft2/day, S = 0.0005, 720 min): OW-1 9.97956 ft, OW-2 7.51886 ft, OW-3 6.23882 ft, so
// 124.7 % of 8 ft (exceeded), 37.6 % of 20 ft (at risk), 15.6 % of 40 ft (ok); OW-4 is none.
TEST_F(WellLayer, ReceptorsAddTheirColumnsEmptyForOtherWells)
{
    const ProjectData data = computedExample("monitoring-wells.svp");
    ProjectExtensions extensions;
    // Each pair is a well's index in the well list, counted from 0, and its available drawdown:
    // {2, 8} is OW-1 with 8 ft. This differs from monitorDrawdown, where OW-1 is entry 1.
    extensions.receptors.wells = {{2, 8}, {3, 20}, {4, 40}};
    std::string reason;
    ASSERT_TRUE(writeWells(path("w.csv"), data, extensions, "", reason)) << reason;
    const std::string text = contentsOf(path("w.csv"));
    const std::string header
        = "name,kind,x [ft],y [ft],rate [gpm],drawdown [ft],available_drawdown [ft],percent_of_available,status\n";
    ASSERT_EQ(text.substr(0, header.size()), header);
    // Four empty fields follow the rate: the drawdown and the three receptor columns.
    EXPECT_NE(text.find("\nPW-1,pumping,400,500,180,,,,\n"), std::string::npos) << text;
    for (const char* row : {",8,124.7,exceeded\n", ",20,37.6,at-risk\n", ",40,15.6,ok\n"})
        EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
    EXPECT_NE(text.find("\nOW-4,monitoring,800,300,0,5.969"), std::string::npos) << text;
    // The search starts at OW-4 because the pumping rows also end in empty fields and would match
    // first.
    EXPECT_NE(text.find(",,,\n", text.find("\nOW-4")), std::string::npos) << text;

    ASSERT_TRUE(writeWells(path("w.gpkg"), data, extensions, "", reason)) << reason;
    const CommandResult summary = runCommand("ogrinfo -al -so " + quote(path("w.gpkg")));
    for (const char* field : {"available_drawdown: Real", "percent_of_available: Real", "status: String"})
        EXPECT_NE(summary.output.find(field), std::string::npos) << field << summary.output;
    const CommandResult ow2 = runCommand("ogrinfo -al -q -where \"name = 'OW-2'\" " + quote(path("w.gpkg")));
    EXPECT_NE(ow2.output.find("available_drawdown (Real) = 20"), std::string::npos) << ow2.output;
    // The percentage is stored rounded to one decimal: 7.51886 / 20 is 37.594 %, which would not
    // match if written in full.
    EXPECT_NE(ow2.output.find("percent_of_available (Real) = 37.6"), std::string::npos) << ow2.output;
    EXPECT_NE(ow2.output.find("status (String) = at-risk"), std::string::npos) << ow2.output;
    const CommandResult ow4 = runCommand("ogrinfo -al -q -where \"name = 'OW-4'\" " + quote(path("w.gpkg")));
    EXPECT_NE(ow4.output.find("status (String) = (null)"), std::string::npos) << ow4.output;

    // A Shapefile cuts the names to ten characters and keeps the values.
    ASSERT_TRUE(writeWells(path("w.shp"), data, extensions, "", reason)) << reason;
    const CommandResult shp = runCommand("ogrinfo -al -q -where \"name = 'OW-1'\" " + quote(path("w.shp")));
    // percent_of_available keeps only its first ten characters, percent_of.
    EXPECT_NE(shp.output.find("percent_of (Real) = 124.7"), std::string::npos) << shp.output;
    EXPECT_NE(shp.output.find("status (String) = exceeded"), std::string::npos) << shp.output;

    // Without receptors the layer has no such fields.
    ASSERT_TRUE(writeWells(path("plain.gpkg"), data, ProjectExtensions{}, "", reason)) << reason;
    EXPECT_EQ(runCommand("ogrinfo -al -so " + quote(path("plain.gpkg"))).output.find("status"), std::string::npos);
}

// A well with a schedule pumps whatever its list rate: the computation leaves it out of the
// monitoring list, and the table must too, or every later well takes its neighbour's value.
TEST_F(WellLayer, AScheduledWellOfRateZeroIsAPumpingWell)
{
    ProjectData data = computedExample("monitoring-wells.svp");
    ProjectExtensions extensions;
    extensions.schedules = {{2, {{0, 50}}}}; // OW-1 at (500, 500)
    // The example comes with results computed without the schedule; marking them stale makes
    // ensureResults compute again.
    data.resultsValid = 0;
    NullProgress progress;
    ASSERT_EQ(ensureResults(data, extensions, progress), "");
    // One fewer than the example's four, since OW-1 now counts as pumping.
    ASSERT_EQ(data.monitorCount, 3);
    // Rows follow the well list, so OW-1 is row 2 and OW-2 is row 3. The extensions must be those
    // of the computation, or the two would disagree on which wells are monitored.
    const std::vector<WellRow> rows = wellRows(data, extensions);
    EXPECT_TRUE(rows[2].pumping);
    EXPECT_FALSE(rows[2].drawdown);
    ASSERT_TRUE(rows[3].drawdown);
    // Had the table still counted OW-1 as a monitoring well, OW-2 would take entry 2, which now
    // belongs to OW-3.
    EXPECT_EQ(*rows[3].drawdown, data.monitorDrawdown[1]); // OW-2, the first monitoring well now
}

}  // namespace
}  // namespace sorvan
