// SPDX-License-Identifier: MIT
// The report's boundary section, and the grid block's blanks as GDAL reads them.
#include "report/reportwriter.h"

#include "hydraulics/gridcomputation.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace sorvan {
namespace {


// One pumping well on a 2 x 1 grid of stated results, user units (feet).
ProjectData statedProject()
{
    ProjectData d;
    d.nx = 2;
    d.ny = 1;
    d.xMin = 0, d.xMax = 100, d.yMin = 0, d.yMax = 50;
    EXPECT_TRUE(resizeResultArrays(d));
    d.wellCount = 1;
    d.wellName[0] = "PW1", d.wellX[0] = 25, d.wellY[0] = 25, d.wellRate[0] = 100;
    d.monitorCount = 0;
    d.drawdownGrid = {1.5f, kBlankDrawdown, 2.0f, 0.125f, kBlankDrawdown, kBlankDrawdown};
    d.drawdownMin = 0.125f;
    d.drawdownMax = 2;
    d.resultsValid = 1;
    return d;
}

TEST(ReportBoundaries, SectionBeforeTheGridAndBlanksInIt)
{
    ProjectData d = statedProject();
    ProjectExtensions extensions;
    extensions.boundaries.lines = {{BoundaryKind::noFlow, 0, 0, 0, 1000},
                                   {BoundaryKind::constantHead, 90, 1000, 90, -5.5f}};
    extensions.boundaries.imagesUsed = 40;
    const std::string withLines = reportText(d, extensions);
    ProjectData plain = d;
    const std::string documented = reportText(plain);
    // Typed from the section's formats, CR LF for every line feed.
    const std::string section = "Boundaries: 2, arrangement: strip\r\n\r\n"
                                "   Kind                    X1          Y1          X2          Y2\r\n\r\n"
                                "   no-flow              0.000       0.000       0.000    1000.000\r\n"
                                "   constant-head       90.000    1000.000      90.000      -5.500\r\n"
                                "\r\nImage wells per pumping well:         40\r\n\r\n";
    const std::size_t split = documented.find("Drawdowns will be output in SURFER grid format");
    ASSERT_NE(split, std::string::npos);
    EXPECT_EQ(withLines, documented.substr(0, split) + section + documented.substr(split));
    // The grid block: blanks as SURFER writes them, after a space; the header's z range
    // is the one stated (the computation takes it over the aquifer nodes only).
    EXPECT_EQ(surferGridText(d), "DSAA\r\n"
                                 "           3           2\r\n"
                                 "       0.000     100.000\r\n"
                                 "       0.000      50.000\r\n"
                                 "       0.125       2.000\r\n"
                                 "  1.500e+000  2.000e+000 1.70141e+038\r\n"
                                 " 1.70141e+038  1.250e-001 1.70141e+038\r\n");

    // Without lines the report is the documented one, byte for byte.
    ProjectData again = d;
    EXPECT_EQ(reportText(again, ProjectExtensions{}), documented);

    // After the rows of the monitoring wells, which end without a blank line, one comes
    // first, as before the schedule section.
    ProjectData monitored = d;
    monitored.wellCount = 2;
    monitored.wellName[1] = "OW1", monitored.wellX[1] = 75, monitored.wellY[1] = 25, monitored.wellRate[1] = 0;
    monitored.monitorCount = 1;
    monitored.monitorX[1] = 75, monitored.monitorY[1] = 25, monitored.monitorDrawdown[1] = 0.5f;
    EXPECT_NE(reportText(monitored, extensions).find("        0.500\r\n\r\nBoundaries: 2, arrangement: strip\r\n"),
              std::string::npos);

    extensions.boundaries.imagesUsed = -1;  // results read from a file
    EXPECT_NE(reportText(d, extensions).find("\r\nImage wells per pumping well: not known (results read from the project "
                                             "file)\r\n\r\nDrawdowns will be output"),
              std::string::npos);
    extensions.boundaries.imagesUsed = 12;
    extensions.boundaries.eigenfunctionsUsed = true;
    EXPECT_NE(reportText(d, extensions).find("Image wells per pumping well:         12\r\nPast a quarter of the narrowest "
                                             "width's diffusion time (L^2 S / 4T) the series continues by the lines' "
                                             "eigenfunctions.\r\n\r\nDrawdowns will be output"),
              std::string::npos);
    extensions.boundaries.eigenfunctionsUsed = false;
    extensions.boundaries.imageLimitReached = true;
    extensions.boundaries.imagesUsed = 1848;
    EXPECT_NE(reportText(d, extensions).find("Image wells per pumping well:       1848\r\n"
                                             "The image series stopped at its limit of 2000 images before it settled.\r\n\r\n"
                                             "Drawdowns will be output"),
              std::string::npos);
}

std::string commandOutput(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        output.append(buffer.data(), n);
    return output;
}

// GDAL is the independent reader: its SURFER driver takes 1.70141e+038 as nodata and
// leaves those nodes out of the statistics.
TEST(ReportBoundaries, GdalReadsTheBlankNodesAsNodata)
{
    ProjectData d;
    ASSERT_TRUE(initProjectData(d));
    d.nx = 10;
    d.ny = 10;
    ASSERT_TRUE(resizeResultArrays(d));
    ProjectExtensions extensions;
    extensions.boundaries.lines = {{BoundaryKind::constantHead, 650, 0, 650, 1000}};  // columns 7..10 beyond it
    NullProgress progress;
    ASSERT_TRUE(computeDrawdownGrid(d, progress, {.extensions = &extensions}));
    ASSERT_GT(d.drawdownMax, 0.01f);

    const test::ScratchFolder dir("sorvan-blank");
    const std::string file = dir.file("blank.grd");
    std::string reason;
    ASSERT_TRUE(writeSurferGridFile(file, d, reason)) << reason;
    const std::string info = commandOutput("gdalinfo -stats '" + file + "' 2>&1");
    EXPECT_NE(info.find("NoData Value=1.70141e+38"), std::string::npos) << info;
    EXPECT_NE(info.find("STATISTICS_VALID_PERCENT=63.64"), std::string::npos) << info;  // 7 of 11 columns
    // The largest value read is the aquifer's (written to four digits), not the blank.
    const std::size_t at = info.find("STATISTICS_MAXIMUM=");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_NEAR(std::stod(info.substr(at + 19)), d.drawdownMax, 5e-4) << info;
}

}  // namespace
}  // namespace sorvan
