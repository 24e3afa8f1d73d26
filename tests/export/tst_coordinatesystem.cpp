// SPDX-License-Identifier: MIT
// Coordinate systems named by code, WKT or PROJ text; unknown codes and file names refused.
#include "export/coordinatesystem.h"
#include "export/gisfixture.h"
#include "support/openwatch.h"

#include <gtest/gtest.h>

#include <ogr_spatialref.h>
#include <ogr_srs_api.h>
#include <cpl_conv.h>
#include <cpl_string.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace sorvan {
namespace {

using namespace sorvan::test;

// Feeds text to the coordinate system resolver and checks what comes back: a name, WKT and unit on
// success, an empty system and a message quoting the text on refusal. Codes, WKT, PROJ strings and
// PROJJSON are all tried. The file tests keep a stricter rule, that text must not make the library
// open a file it names. They plant a usable file at the named path, so reading it would show,
// either as an accepted system or through a watch on the file.
TEST(CoordinateSystem, CodesResolveToTheirAuthorityAndName)
{
    struct Case {
        const char* text;
        const char* name;
    };
    // Blanks around the text, lower case and a missing authority all lead to the same name; a bare
    // number is taken as an EPSG code.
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
    // The WKT made from a code has to lead back to that same code and name.
    ASSERT_TRUE(resolveCoordinateSystem(utm.wkt, again, message)) << message;
    EXPECT_EQ(again.name, "EPSG:32633 - WGS 84 / UTM zone 33N");
    ASSERT_TRUE(resolveCoordinateSystem("+proj=utm +zone=33 +datum=WGS84 +units=m +no_defs", proj, message)) << message;
    // The PROJ string carries no EPSG code, so the test looks for the projection in the WKT and
    // leaves the name alone.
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
        // The second argument is the project's length unit: 1 for feet, 2 for metres.
        EXPECT_EQ(unitDiffersFromProject(crs, 1), c.differsFromFeet) << c.code;
        EXPECT_EQ(unitDiffersFromProject(crs, 2), c.differsFromMetres) << c.code;
    }
}

TEST(CoordinateSystem, BlankIsNoneAndUnknownTextIsRefusedWithItsCode)
{
    CoordinateSystem crs;
    std::string message;
    // Blank text succeeds with an empty system, which tells "none chosen" apart from an error.
    EXPECT_TRUE(resolveCoordinateSystem("   ", crs, message));
    EXPECT_TRUE(crs.empty());
    for (const char* bad : {"EPSG:99999", "ESRI:1", "WGS 85", "99999"}) {
        // Cleared each round, so that text left by the previous refusal cannot satisfy the search
        // below.
        message.clear();
        EXPECT_FALSE(resolveCoordinateSystem(bad, crs, message)) << bad;
        EXPECT_NE(message.find(bad), std::string::npos) << message;
        EXPECT_TRUE(crs.empty());
    }
}

TEST(CoordinateSystem, AFileNamedInTheTextIsNotRead)
{
    // The process id keeps test runs at the same time from sharing a file.
    const std::string file = std::filesystem::temp_directory_path() / ("sorvan-gis-crs-" + std::to_string(::getpid()) + ".wkt");
    CoordinateSystem utm;
    std::string message;
    ASSERT_TRUE(resolveCoordinateSystem("EPSG:32633", utm, message));
    // The file holds valid WKT, so reading it would make the next call succeed. The temporary
    // stream closes at the end of this statement, which puts the text on disk before the call.
    std::ofstream(file) << utm.wkt;
    EXPECT_FALSE(resolveCoordinateSystem(file, utm, message)) << "a project file or command line must not open files";
    std::filesystem::remove(file);
}

TEST(CoordinateSystem, ADefinitionThatNamesAFileOrGridIsRefusedWithoutOpeningIt)
{
    namespace fs = std::filesystem;
    const fs::path file = fs::temp_directory_path() / ("sorvan-crs-init-" + std::to_string(::getpid()));
    // An init file PROJ would take: "+init=FILE:utm" reads as the system below.
    std::ofstream(file) << "<utm> +proj=utm +zone=33 +datum=WGS84 +units=m <>\n";
    const std::string f = file.string();
    // The watch starts after the file is written, so that the test's own opening is not reported.
    test::OpenWatch watch(f);
    // Without a working watch the checks on opened() below would prove nothing.
    ASSERT_TRUE(watch.watching());
    const std::string geog = R"(GEOGCRS["NAD27",DATUM["North American Datum 1927",ELLIPSOID["Clarke 1866",6378206.4,)"
                             R"(294.978698213898]],CS[ellipsoidal,2],AXIS["latitude",north],AXIS["longitude",east],)"
                             R"(ANGLEUNIT["degree",0.0174532925199433]])";
    const std::string wgs84 = R"(GEOGCRS["WGS 84",DATUM["World Geodetic System 1984",ELLIPSOID["WGS 84",6378137,)"
                              R"(298.257223563]],CS[ellipsoidal,2],AXIS["latitude",north],AXIS["longitude",east],)"
                              R"(ANGLEUNIT["degree",0.0174532925199433]])";
    // PROJ strings come first: an init file, then grids as datum shift, geoid or pipeline step.
    // The "@" form marks a grid as optional to PROJ and is refused all the same, as is a grid
    // operation that names no file. The last three carry the file name inside WKT2, WKT1 and
    // PROJJSON, where a search for PROJ parameters alone would miss it.
    const std::string definitions[] = {
        "+init=" + f + ":utm",
        "+proj=longlat +ellps=clrk66 +nadgrids=" + f,
        "+proj=longlat +ellps=clrk66 +nadgrids=@" + f,
        "+proj=longlat +datum=WGS84 +geoidgrids=" + f,
        "+proj=pipeline +step +proj=hgridshift +grids=" + f,
        "+proj=vgridshift +grids=" + f,
        "+proj=pipeline +step +proj=tinshift +file=" + f,
        "+proj=pipeline +step +proj=deformation +xy_grids=" + f + " +t_epoch=2000",
        "+proj=longlat +ellps=clrk66 +proj=hgridshift",
        "BOUNDCRS[SOURCECRS[" + geog + "],TARGETCRS[" + wgs84 + R"(],ABRIDGEDTRANSFORMATION["NAD27 to WGS 84",)"
            + R"(METHOD["NTv2"],PARAMETERFILE["Latitude and longitude difference file",")" + f + R"("]]])",
        R"(GEOGCS["NAD27",DATUM["North_American_Datum_1927",SPHEROID["Clarke 1866",6378206.4,294.97869821],)"
        R"(EXTENSION["PROJ4_GRIDS",")" + f + R"("]],PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]])",
        R"({"type":"Transformation","name":"x","method":{"name":"NTv2"},"parameters":[{"name":"Latitude and )"
        R"(longitude difference file","value":")" + f + R"("}]})",
    };
    for (const std::string& definition : definitions) {
        CoordinateSystem crs;
        std::string message;
        EXPECT_FALSE(resolveCoordinateSystem(definition, crs, message)) << definition;
        EXPECT_NE(message.find("names a file or grid"), std::string::npos) << message;
        // Long definitions are checked by their first 40 characters; substr simply stops at the
        // end of a shorter one.
        EXPECT_NE(message.find(definition.substr(0, 40)), std::string::npos) << message;
        EXPECT_TRUE(crs.empty()) << definition;
        // Checked within the loop, so that the first failure names the definition that caused the
        // opening.
        EXPECT_FALSE(watch.opened()) << definition;
    }
    fs::remove(file);
}

TEST(CoordinateSystem, DefinitionsThatNeedNoFileAreTakenAndProjSearchesOnlyItsOwnFolder)
{
    CoordinateSystem utm;
    std::string message;
    ASSERT_TRUE(resolveCoordinateSystem("EPSG:32633", utm, message)) << message;
    // PROJJSON made from an accepted system shows that JSON as such is welcome; the transformation
    // above was refused for its file.
    OGRSpatialReference srs;
    ASSERT_EQ(srs.importFromWkt(utm.wkt.c_str()), OGRERR_NONE);
    char* projjson = nullptr;
    ASSERT_EQ(srs.exportToPROJJSON(&projjson, nullptr), OGRERR_NONE);
    // Copied before CPLFree, because the buffer was allocated by GDAL and belongs to the caller.
    const std::string json = projjson;
    CPLFree(projjson);
    // The +towgs84 shift is given as plain numbers, not as a grid, so the last definition stays
    // acceptable.
    for (const std::string& definition : {std::string("EPSG:4267"), std::string("ESRI:54009"), utm.wkt, json,
             std::string("+proj=tmerc +lon_0=15 +k=0.9996 +x_0=500000 +ellps=GRS80 +towgs84=0,0,0 +units=m")}) {
        CoordinateSystem crs;
        EXPECT_TRUE(resolveCoordinateSystem(definition, crs, message)) << definition << ": " << message;
    }
    // Asked after the calls above have resolved systems. The list is a copy owned by the caller,
    // hence CSLDestroy.
    char** paths = OSRGetPROJSearchPaths();
    ASSERT_NE(paths, nullptr);
    EXPECT_EQ(CSLCount(paths), 1);
    // PROJ looks up codes in proj.db, so the one folder left has to contain it.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(paths[0]) / "proj.db")) << paths[0];
    CSLDestroy(paths);
}

}  // namespace
}  // namespace sorvan
