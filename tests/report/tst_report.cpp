// SPDX-License-Identifier: MIT
// The report and its grid block, byte for byte, for each aquifer type and the edge cases.
#include "report/reportwriter.h"

#include "core/numbertext.h"
#include "model/boundaries.h"
#include "model/units.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sorvan {
namespace {

namespace fs = std::filesystem;

// Two wells (one pumping, one monitoring) on a 2 x 1 grid, user units (feet, GPM).
ProjectData smallTheisProject()
{
    // Aquifer type, units, transmissivity, storativity and pumping time are not set here, so the
    // expected report also pins the defaults of ProjectData: Theis, feet, 1000 Feet2/day, 220
    // minutes. Changing a default breaks the byte comparisons below.
    ProjectData d;
    d.nx = 2;
    d.ny = 1;
    d.xMin = 0, d.xMax = 100, d.yMin = 0, d.yMax = 50;
    // The array sizes follow nx and ny, so the counts come first: (2 + 1) * (1 + 1) = 6 nodes.
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(resizeResultArrays(d));
    d.wellCount = 2;
    // Wells are indexed from 0. The rate of 0 keeps MW1 out of the pumping table, where PW1 stands
    // alone.
    d.wellName[0] = "PW1", d.wellX[0] = 25, d.wellY[0] = 25, d.wellRate[0] = 100;
    d.wellName[1] = "MW1", d.wellX[1] = 75, d.wellY[1] = 25, d.wellRate[1] = 0;
    // Monitoring wells are indexed from 1, unlike the wells above, so element 0 is left alone and
    // the last valid index equals monitorCount.
    d.monitorCount = 1;
    d.monitorX[1] = 75, d.monitorY[1] = 25, d.monitorDrawdown[1] = 0.5f;
    // Node (i, j) at i*(ny+1)+j: row j=0 holds 1.5, 2, 3; row j=1 holds -0.25, 0.125, 0.
    d.drawdownGrid = { 1.5f, -0.25f, 2.0f, 0.125f, 3.0f, 0.0f };
    // The extremes are typed by hand to match the six values above. They become the last header
    // line of the grid block, before the rows.
    d.drawdownMin = -0.25f;
    d.drawdownMax = 3;
    d.resultsValid = 1;
    return d;
}

// Typed from the report's line formats, with CR LF for every line feed.
const char* const kSmallTheisReport = "         REPORT FOR THE CALCULATION OF DRAWDOWNS\r\n\r\n"
                                      "No. of Interval in X:          2\r\n\r\n"
                                      "No. of Interval in Y:          1\r\n\r\n"
                                      "Minimum  X:       0.00 Feet \r\n\r\n"
                                      "Maximum  X: 100.000000 Feet \r\n\r\n"
                                      "Minimum  Y:       0.00 Feet \r\n\r\n"
                                      "Maximum  Y:  50.000000 Feet \r\n\r\n"
                                      "Aquifer type:  Theis-confined\r\n\r\n"
                                      "Transmissivity: 1000.000000 Feet2/day\r\n\r\n"
                                      "Storativity:    0.000100\r\n"
                                      "Pumping-time              220.000Minutes\r\n\r\n"
                                      "Number of Pumping Wells:          1\r\n\r\n"
                                      "Unit used in the calculation\r\n"
                                      "Pumping rate in GPM\r\n"
                                      "Length and Drawdowns in Feet\r\n\r\n"
                                      "   Well No.       X           Y     Pumping-Rate\r\n\r\n"
                                      "       PW1    25.000    25.000   100.000\r\n\r\n"
                                      "Number of Monitoring Wells:          1\r\n\r\n"
                                      "          X          Y            Drawdown\r\n\r\n"
                                      "       75.000       25.000        0.500\r\n"
                                      "Drawdowns will be output in SURFER grid format\r\n"
                                      "Cut the following output to be used in SURFER\r\n"
                                      "DSAA\r\n"
                                      "           3           2\r\n"
                                      "       0.000     100.000\r\n"
                                      "       0.000      50.000\r\n"
                                      "      -0.250       3.000\r\n"
                                      "  1.500e+000  2.000e+000  3.000e+000\r\n"
                                      " -2.500e-001  1.250e-001  0.000e+000\r\n";

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The search resumes one character after the start of each match, so overlapping matches would
// count too. A line end cannot overlap itself, so counting CR LF pairs gives the number of lines.
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(Report, SmallTheisProjectByteForByte)
{
    // The string and the stream must both give the same bytes. The project is not const, since
    // building the report may convert its units in place.
    ProjectData d = smallTheisProject();
    EXPECT_EQ(reportText(d), kSmallTheisReport);
    std::ostringstream out(std::ios::binary);
    writeReport(d, out);
    EXPECT_EQ(out.str(), kSmallTheisReport);
}

TEST(Report, GridBlockIsTheReportFromDsaaToItsEnd)
{
    ProjectData d = smallTheisProject();
    const std::string report = reportText(d);
    // The suffix runs from DSAA to the last byte, so anything the report wrote after the grid
    // would fail here. If DSAA were absent, substr would throw and the test would fail as well.
    EXPECT_EQ(surferGridText(d), report.substr(report.find("DSAA\r\n")));
}

TEST(Report, CalculationUnitsAreConvertedOnceAndLeftInUserUnits)
{
    ProjectData d = smallTheisProject();
    // The project now holds calculation units, so the first report has to convert it back before
    // printing. The second call finds user units already and must not convert again, or the two
    // texts would differ.
    convertUnits(d, 1);
    const std::string first = reportText(d);
    EXPECT_EQ(d.unitState, kUserUnits);
    const std::string second = reportText(d);
    EXPECT_EQ(first, second);
    // 1000 ft2/day to ft2/min and back, each product rounded to single precision.
    std::string expected = kSmallTheisReport;
    const std::string exact = "Transmissivity: 1000.000000 ";
    // Near 1000 neighbouring floats lie 2^-14 (about 0.000061) apart, so 999.999939 is the float
    // just below 1000. The new text is one character shorter than the one it replaces, and the
    // rest of the report must stay identical.
    expected.replace(expected.find(exact), exact.size(), "Transmissivity: 999.999939 ");
    EXPECT_EQ(first, expected);
}

TEST(Report, UnconfinedWritesItsOwnParameterLines)
{
    ProjectData d = smallTheisProject();
    d.aquiferType = kUnconfined;
    // This unit renames both conductivities but leaves the thickness in feet, which follows the
    // length unit. The numbers are not rescaled, because a unit says how the stored value is to be
    // read.
    d.condUnit = 2;
    const std::string report = reportText(d);
    EXPECT_TRUE(contains(report,
        "Aquifer type:  Unconfined\r\n\r\n"
        "Horizontal hydraulic conductivity:   50.00000 Meters/day\r\n\r\n"
        "Vertical hydraulic conductivity:    0.00100 Meters/day\r\n\r\n"
        "Storativity:    0.000100\r\n"
        "Specific-Yield:    0.100000\r\n"
        "Thickness of aquifer:      20.00 Feet\r\n\r\n"
        "Pumping-time"))
        << report;
    EXPECT_FALSE(contains(report, "Transmissivity"));
    EXPECT_FALSE(contains(report, "leaky"));
}

TEST(Report, LeakyWritesTheConfiningLayer)
{
    ProjectData d = smallTheisProject();
    d.aquiferType = kLeakyConfined;
    // The length unit changes the thickness and the closing units line to meters, while the
    // transmissivity has a unit of its own. The conductivity of the confining layer still reads
    // Feet/day because condUnit is untouched.
    d.lengthUnit = 2;
    d.transUnit = 2;
    const std::string report = reportText(d);
    EXPECT_TRUE(contains(report,
        "Aquifer type:  Leaky-confined\r\n\r\n"
        "Transmissivity: 1000.000000 Meters2/day\r\n\r\n"
        "Storativity:    0.000100\r\n"
        "Parameters for the leaky-confining layer\r\n\r\n"
        "Hydraulic conductivity:    0.01000 Feet/day\r\n\r\n"
        "Thickness of aquifer:       1.00 Meters\r\n\r\n"
        "Pumping-time"))
        << report;
    EXPECT_FALSE(contains(report, "Horizontal"));
    EXPECT_TRUE(contains(report, "Length and Drawdowns in Meters\r\n"));
}

// A type no dialog offers (a foreign file's) is named Leaky-confined but lists the
// parameters of none of the three types.
TEST(Report, UnknownAquiferTypeListsNoParameters)
{
    ProjectData d = smallTheisProject();
    d.aquiferType = 7;
    const std::string report = reportText(d);
    // The expected text goes straight from the type line to the pumping time, so a single
    // parameter line in between would fail the match.
    EXPECT_TRUE(contains(report, "Aquifer type:  Leaky-confined\r\n\r\nPumping-time")) << report;
}

TEST(Report, DaysAndRateWords)
{
    ProjectData d = smallTheisProject();
    d.timeUnit = 2;
    d.pumpingTime = 1.5f;
    d.rateUnit = 3;
    const std::string report = reportText(d);
    // The unit word follows the number with no space between them, as in 220.000Minutes of the
    // small report.
    EXPECT_TRUE(contains(report, "Pumping-time                1.500Days\r\n\r\n"));
    EXPECT_TRUE(contains(report, "Pumping rate in Cubic Meters Per Day\r\n"));
    d.rateUnit = 2;
    EXPECT_TRUE(contains(reportText(d), "Pumping rate in Cubic Feet Per Day\r\n"));
}

TEST(Report, DefaultGridTakesNineLinesPerRow)
{
    // The default counts give 51 nodes each way. A row of 51 values at six to a line makes eight
    // full lines and one of three, hence nine.
    ProjectData d;
    ASSERT_TRUE(resizeResultArrays(d));
    std::fill(d.drawdownGrid.begin(), d.drawdownGrid.end(), 1.0f);
    const std::string grid = surferGridText(d);
    EXPECT_EQ(grid.substr(0, 32), "DSAA\r\n          51          51\r\n");
    // Five header lines (DSAA, the counts, X, Y and drawdown ranges) and 51 rows of nine lines
    // make 464 line ends.
    EXPECT_EQ(countOf(grid, "\r\n"), 5u + 51u * 9u);
    const std::string value = "  1.000e+000";
    const std::string threeValues = value + value + value + "\r\n";
    const std::string fullLine = value + value + value + threeValues;
    std::string row;
    for (int k = 0; k < 8; ++k)
        row += fullLine;
    row += threeValues;
    EXPECT_EQ(countOf(grid, row), 51u);
    EXPECT_FALSE(contains(grid, "\r\n\r\n"));
}

TEST(Report, SixValuesMakeOneLinePerRow)
{
    ProjectData d;
    d.nx = 5;
    d.ny = 2;
    ASSERT_TRUE(resizeResultArrays(d));
    // Each node holds its own index, so the text shows which element was written where, and
    // swapped i and j would be seen at once.
    for (std::size_t n = 0; n < d.drawdownGrid.size(); ++n)
        d.drawdownGrid[n] = float(n);
    const std::string grid = surferGridText(d);
    // Rows of constant y: row j holds node (i, j) = element i*3 + j.
    EXPECT_TRUE(contains(grid,
        "\r\n  0.000e+000  3.000e+000  6.000e+000  9.000e+000  1.200e+001  1.500e+001\r\n"
        "  1.000e+000  4.000e+000  7.000e+000  1.000e+001  1.300e+001  1.600e+001\r\n"
        "  2.000e+000  5.000e+000  8.000e+000  1.100e+001  1.400e+001  1.700e+001\r\n"));
    // The sixth value ends both the line and the row, and must give one line end, not two.
    EXPECT_EQ(countOf(grid, "\r\n"), 5u + 3u);
}

// A grid large enough to be written in pieces side by side, with awkward values, against
// the block written value by value through the printf-style formatter.
TEST(Report, GridInPiecesIsTheGridValueByValue)
{
    ProjectData d;
    d.nx = 40; // 41 values: six full lines and one of five per row
    d.ny = 333;
    ASSERT_TRUE(resizeResultArrays(d));
    // These cover signed zero, the smallest subnormal and normal floats, both ends of the range,
    // and values near a carry into the next power of ten. 1062.5 and 1063.5 lie exactly halfway
    // between two four-digit results, so they test how ties are rounded.
    const float kAwkward[] = {-0.0f, 0.0f, 1e-45f, 1.17549435e-38f, 3.4028235e38f, -3.4028235e38f, 1062.5f,
                              1063.5f, 9.9995f, 0.99995f, -2.5e-4f, 123456.789f, 1e-10f, kBlankDrawdown};
    // Every seventh element takes the next awkward value, so the 14 of them repeat every 98
    // elements. The others climb slowly from about -50 to -31.
    for (std::size_t n = 0; n < d.drawdownGrid.size(); ++n)
        d.drawdownGrid[n] = n % 7 == 0 ? kAwkward[(n / 7) % std::size(kAwkward)] : float(n) * 1.37e-3f - 50;
    std::string expected = "DSAA\r\n" + formatText("%12d%12d\r\n", d.nx + 1, d.ny + 1) +
                           formatText("%12.3f%12.3f\r\n", double(d.xMin), double(d.xMax)) +
                           formatText("%12.3f%12.3f\r\n", double(d.yMin), double(d.yMax)) +
                           formatText("%12.3f%12.3f\r\n", double(d.drawdownMin), double(d.drawdownMax));
    // The text runs along x within each row of constant y, while the array stores all j of one i
    // together. The loops therefore step through memory in strides of ny + 1.
    for (int j = 0; j <= d.ny; ++j)
        for (int i = 0; i <= d.nx; ++i) {
            // The usual format would shorten the blank to 1.701e+038, which no longer reads back
            // as the blank value. Its longer form takes 13 characters, one more than the other
            // values.
            const float v = d.node(i, j);
            // SURFER's blank is written as SURFER writes it.
            expected += v == kBlankDrawdown ? std::string(" 1.70141e+038") : formatText("%12.3e", double(v));
            // The two conditions share one line end, so a row whose length is a multiple of six
            // gets no empty line after it.
            if ((i + 1) % 6 == 0 || i == d.nx)
                expected += "\r\n";
        }
    EXPECT_EQ(surferGridText(d), expected);
}

TEST(Report, ProjectWithoutMonitoringWells)
{
    ProjectData d = smallTheisProject();
    d.wellCount = 1;
    d.monitorCount = 0;
    const std::string report = reportText(d);
    EXPECT_TRUE(contains(report,
        "Number of Monitoring Wells:          0\r\n\r\n"
        "Drawdowns will be output in SURFER grid format\r\n"));
    // The column heading of the monitoring table ends in this text. The title is in capitals and
    // the other lines say Drawdowns, so neither can match by accident.
    EXPECT_FALSE(contains(report, "Drawdown\r\n"));
}

TEST(Report, ProjectWithoutPumpingWells)
{
    ProjectData d = smallTheisProject();
    d.wellRate[0] = 0;
    d.monitorCount = 2;
    d.monitorX[2] = 25, d.monitorY[2] = 25, d.monitorDrawdown[2] = 0;
    const std::string report = reportText(d);
    EXPECT_TRUE(contains(report, "Number of Pumping Wells:          0\r\n\r\n"));
    // With no pumping well the table heading goes too, and the units line is followed directly by
    // the monitoring section.
    EXPECT_TRUE(
        contains(report, "Length and Drawdowns in Feet\r\n\r\nNumber of Monitoring Wells:          2\r\n"));
    EXPECT_FALSE(contains(report, "Well No."));
}

// A rate of at most 0.0001 in user units is counted as pumping (the computation's
// threshold is in calculation units) but not listed.
TEST(Report, TinyRateIsCountedButNotListed)
{
    ProjectData d = smallTheisProject();
    d.wellCount = 1;
    d.wellRate[0] = 0.0001f;
    d.monitorCount = 0;
    const std::string report = reportText(d);
    EXPECT_TRUE(contains(report, "Number of Pumping Wells:          1\r\n"));
    // The table heading depends on the count and not on the rows listed, so here it stands with no
    // row beneath it.
    EXPECT_TRUE(contains(report, "Pumping-Rate\r\n\r\nNumber of Monitoring Wells:"));
}

TEST(Report, LongWellNamesAreWrittenWhole)
{
    ProjectData d = smallTheisProject();
    d.wellName[0] = ProjectData::defaultWellNames()[0];
    // The name column is 10 wide, but this name takes 27 characters. It is not cut, and the
    // columns after it move right.
    EXPECT_TRUE(
        contains(reportText(d), "\r\n" + std::string(25, ' ') + "#1    25.000    25.000   100.000\r\n"));
}

TEST(Report, GridThatDoesNotMatchItsCountsIsAnError)
{
    ProjectData d = smallTheisProject();
    // The counts ask for six nodes, so five elements cannot fill the grid. The text function
    // throws, while the file function returns false with a reason.
    d.drawdownGrid.resize(5);
    EXPECT_THROW(surferGridText(d), std::invalid_argument);
    std::string reason;
    const fs::path target = fs::current_path() / "sorvan-report-mismatch.rep";
    // A file left by an earlier run would make the last check fail for the wrong reason.
    fs::remove(target);
    EXPECT_FALSE(writeReportFile(target.string(), d, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(fs::exists(target));
}

TEST(Report, FilesAreWrittenWholeOrNotAtAll)
{
    const fs::path dir = fs::current_path() / "sorvan-report-files";
    fs::remove_all(dir);
    fs::create_directories(dir);
    ProjectData d = smallTheisProject();
    std::string reason;
    ASSERT_TRUE(writeReportFile((dir / "test.rep").string(), d, reason)) << reason;
    ASSERT_TRUE(writeSurferGridFile((dir / "test.grd").string(), d, reason)) << reason;
    std::ifstream report(dir / "test.rep", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(report), {}), kSmallTheisReport);
    EXPECT_FALSE(writeReportFile((dir / "missing" / "test.rep").string(), d, reason));
    EXPECT_FALSE(reason.empty());
    // The two files written above must be the sole entries. A leftover temporary file, or a folder
    // created for the failed write, would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}

// Real-world coordinates (northings of 10,000,000 m) fill their fields: every number keeps
// a space before it, so that readers that split on white space see each one. Values typed
// from the formats with a space added where a number fills its field; every value is
// exact in single precision.
TEST(Report, NumbersThatFillTheirFieldsStaySeparated)
{
    ProjectData d = smallTheisProject();
    // With three decimals 10000000 takes 12 characters, the full width of a grid header field, so
    // a space has to be added before it. 9990000 takes 11 and keeps its own padding.
    d.xMin = 9990000, d.xMax = 10000000, d.yMin = 12345678, d.yMax = 98765432;
    d.wellX[0] = 10000000, d.wellY[0] = 12345678, d.wellRate[0] = 100;
    d.monitorX[1] = 1e9f, d.monitorY[1] = 1e9f, d.monitorDrawdown[1] = 0.5f;
    ProjectExtensions extensions;
    extensions.boundaries.lines.push_back({ BoundaryKind::noFlow, 10000000, 10000000, 10000000, 20000000 });
    // 72057594037927936 is 2^56, which a float holds exactly, so all 17 digits can be compared.
    extensions.schedules.push_back({ 0, { { 0, 100 }, { 72057594037927936.0f, 72057594037927936.0f } } });
    const std::string text = reportText(d, extensions);
    for (const char* line : {
             " 9990000.000 10000000.000\r\n", // grid header, X
             "\r\n12345678.000 98765432.000\r\n", // grid header, Y: the first field starts the line
             "       PW1 10000000.000 12345678.000   100.000\r\n", // well table
             "1000000000.000 1000000000.000        0.500\r\n", // monitoring wells
             " 10000000.000 10000000.000 10000000.000 20000000.000\r\n", // boundary line
             "72057594037927936.000 72057594037927936.000\r\n", // schedule step
         })
        EXPECT_TRUE(contains(text, line)) << line;
    // Each number on the grid header lines is read back as written.
    const std::string grid = surferGridText(d);
    EXPECT_TRUE(contains(grid, "DSAA\r\n           3           2\r\n 9990000.000 10000000.000\r\n"));
}

}  // namespace
}  // namespace sorvan
