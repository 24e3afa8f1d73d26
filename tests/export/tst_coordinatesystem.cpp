// SPDX-License-Identifier: MIT
// Coordinate systems named by code, WKT or PROJ text; unknown codes and file names refused.
#include "export/coordinatesystem.h"
#include "export/gisfixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

namespace sorvan {
namespace {

using namespace sorvan::test;

// Exercises resolveCoordinateSystem, which fills a CoordinateSystem with name, WKT and unit or
// returns false with a message, and unitDiffersFromProject, which compares that unit with the
// project's. Each test builds its own objects, so no fixture or order of tests matters. The WKT
// resolved from a code is also used as input: once as text, which must be accepted, and once as
// the content of a file, whose path must be refused.
TEST(CoordinateSystem, CodesResolveToTheirAuthorityAndName)
{
    struct Case {
        const char* text;
        const char* name;
    };
    for (const Case& c : {Case{"EPSG:32633", "EPSG:32633 - WGS 84 / UTM zone 33N"},
                          Case{"  epsg:32633 ", "EPSG:32633 - WGS 84 / UTM zone 33N"},
                          Case{"32633", "EPSG:32633 - WGS 84 / UTM zone 33N"},
                          Case{"EPSG:4326", "EPSG:4326 - WGS 84"},
                          Case{"EPSG:27700", "EPSG:27700 - OSGB36 / British National Grid"}}) {
        CoordinateSystem crs;
        std::string message;
        ASSERT_TRUE(resolveCoordinateSystem(c.text, crs, message)) << c.text << ": " << message;
        EXPECT_EQ(crs.name, c.name);
        EXPECT_FALSE(crs.wkt.empty());
    }
}

TEST(CoordinateSystem, WktAndProjTextAreAccepted)
{
    CoordinateSystem utm, proj;
    std::string message;
    ASSERT_TRUE(resolveCoordinateSystem("EPSG:32633", utm, message));
    CoordinateSystem again;
    // The WKT made from a code leads back to the same code and name, so a system kept as WKT does
    // not lose its authority.
    ASSERT_TRUE(resolveCoordinateSystem(utm.wkt, again, message)) << message;
    EXPECT_EQ(again.name, "EPSG:32633 - WGS 84 / UTM zone 33N");
    ASSERT_TRUE(resolveCoordinateSystem("+proj=utm +zone=33 +datum=WGS84 +units=m +no_defs", proj, message)) << message;
    // PROJ text names no authority code, so only the generated WKT is searched and not the name.
    EXPECT_NE(proj.wkt.find("UTM"), std::string::npos) << proj.wkt;
}

TEST(CoordinateSystem, AUnitOtherThanTheProjectsIsPointedOut)
{
    struct Case {
        const char* code;
        const char* unit;
        bool differsFromFeet, differsFromMetres;
    };
    // 32633 UTM in metres, 2263 New York Long Island in US survey feet, 4326 degrees.
    for (const Case& c : {Case{"EPSG:32633", "metre", true, false}, Case{"EPSG:2263", "US survey foot", false, true},
                          Case{"EPSG:4326", "degree", true, true}, Case{"", "", false, false}}) {
        CoordinateSystem crs;
        std::string message;
        ASSERT_TRUE(resolveCoordinateSystem(c.code, crs, message)) << message;
        EXPECT_EQ(crs.unitName, c.unit) << c.code;
        // Project unit 1 is feet and 2 is metres. The US survey foot counts as feet, so EPSG:2263
        // gives false for 1 and true for 2. Degrees differ from both, and blank text, which has no
        // unit, differs from neither.
        EXPECT_EQ(unitDiffersFromProject(crs, 1), c.differsFromFeet) << c.code;
        EXPECT_EQ(unitDiffersFromProject(crs, 2), c.differsFromMetres) << c.code;
    }
}

TEST(CoordinateSystem, BlankIsNoneAndUnknownTextIsRefusedWithItsCode)
{
    CoordinateSystem crs;
    std::string message;
    EXPECT_TRUE(resolveCoordinateSystem("   ", crs, message));
    EXPECT_TRUE(crs.empty());
    for (const char* bad : {"EPSG:99999", "ESRI:1", "WGS 85", "99999"}) {
        // Emptied in every round so that text left by an earlier refusal cannot satisfy the search
        // below.
        message.clear();
        EXPECT_FALSE(resolveCoordinateSystem(bad, crs, message)) << bad;
        EXPECT_NE(message.find(bad), std::string::npos) << message;
        // crs is empty since the blank text above, so this shows that a refusal does not fill it.
        EXPECT_TRUE(crs.empty());
    }
}

TEST(CoordinateSystem, AFileNamedInTheTextIsNotRead)
{
    const std::string file = std::filesystem::temp_directory_path() / ("sorvan-gis-crs-" + std::to_string(::getpid()) + ".wkt");
    CoordinateSystem utm;
    std::string message;
    ASSERT_TRUE(resolveCoordinateSystem("EPSG:32633", utm, message));
    // The unnamed stream closes at the end of this statement, so the complete WKT is on disk
    // before its path is tried.
    std::ofstream(file) << utm.wkt;
    EXPECT_FALSE(resolveCoordinateSystem(file, utm, message)) << "a project file or command line must not open files";
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace sorvan
