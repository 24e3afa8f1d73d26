// SPDX-License-Identifier: MIT
// The base map as read for the map: placed by its georeference, blended, reprojected, and the refusals.
#include "export/basemapraster.h"
#include "export/gisfixture.h"
#include "support/basemapfixture.h"

#include <gdal.h>
#include <ogr_srs_api.h>

#include <gtest/gtest.h>

#include <fstream>

namespace sorvan {
namespace {

using test::writeFixtureGeoTiff;

class BaseMapRaster : public test::GisTest {};

std::array<int, 3> at(const BaseMapPicture& picture, double x, double y)
{
    const RgbImage& image = picture.image;
    const int c = int((x - picture.x0) / (picture.x1 - picture.x0) * image.width);
    const int r = int((picture.y1 - y) / (picture.y1 - picture.y0) * image.height);
    const std::uint8_t* p = image.pixel(c, r);
    return {p[0], p[1], p[2]};
}

TEST_F(BaseMapRaster, PlacesThePictureByItsGeoreferenceBlendedWithWhite)
{
    // 100 x 50 pixels of 10 units from (0, 500): red left of x = 500, blue right of it.
    ASSERT_TRUE(writeFixtureGeoTiff(path("site.tif"), 100, 50, 0, 500, 10));
    // 255 - opacity * (255 - c), rounded: at 0.5 the red (255, 0, 0) becomes (255, 128, 128).
    struct Case {
        float opacity;
        std::array<int, 3> left, right;
    };
    for (const Case& c : {Case{1, {255, 0, 0}, {0, 0, 255}}, Case{0.5f, {255, 128, 128}, {128, 128, 255}},
                          Case{0, {255, 255, 255}, {255, 255, 255}}}) {
        BaseMapPicture picture;
        ASSERT_EQ(readBaseMapPicture(path("site.tif"), "", c.opacity, 0, 0, 2000, 500, picture), "");
        EXPECT_EQ(at(picture, 250, 250), c.left) << c.opacity;
        EXPECT_EQ(at(picture, 750, 250), c.right) << c.opacity;
        // Beyond the picture's east edge at x = 1000 the region stays white.
        EXPECT_EQ(at(picture, 1500, 250), (std::array<int, 3>{255, 255, 255})) << c.opacity;
    }
}

TEST_F(BaseMapRaster, AReprojectedPictureLandsAtItsWorldPosition)
{
    // Longitude and latitude in 0.001 degree pixels from (14.9 E, 52.1 N); a black mark at
    // (15 E, 52 N), column 100 and row 100.
    ASSERT_TRUE(writeFixtureGeoTiff(path("geo.tif"), 200, 200, 14.9, 52.1, 0.001, "EPSG:4326", {100, 100}));
    // Where the mark lies in UTM zone 33 north, by OGR's point transformation (not the warp).
    OGRSpatialReferenceH wgs = OSRNewSpatialReference(nullptr), utm = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(wgs, 4326);
    OSRImportFromEPSG(utm, 32633);
    OSRSetAxisMappingStrategy(wgs, OAMS_TRADITIONAL_GIS_ORDER);
    OSRSetAxisMappingStrategy(utm, OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformationH transform = OCTNewCoordinateTransformation(wgs, utm);
    double x = 15.0005, y = 51.9995;  // the mark pixel's centre
    ASSERT_TRUE(OCTTransform(transform, 1, &x, &y, nullptr));
    OCTDestroyCoordinateTransformation(transform);
    OSRDestroySpatialReference(wgs);
    OSRDestroySpatialReference(utm);
    EXPECT_NEAR(x, 500034, 5);  // 15 E is the zone's central meridian, easting 500000

    BaseMapPicture picture;
    ASSERT_EQ(readBaseMapPicture(path("geo.tif"), "EPSG:32633", 1, x - 500, y - 500, x + 500, y + 500, picture), "");
    const std::array<int, 3> mark = at(picture, x, y);
    EXPECT_LT(mark[0] + mark[1] + mark[2], 200);
    // 400 m west of the mark the picture's red half.
    EXPECT_EQ(at(picture, x - 400, y), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(BaseMapRaster, RefusesWhatIsNotALocalPlacedPicture)
{
    ASSERT_TRUE(writeFixtureGeoTiff(path("site.tif"), 20, 20, 0, 1000, 50));
    ASSERT_TRUE(writeFixtureGeoTiff(path("utm.tif"), 20, 20, 0, 1000, 50, "EPSG:32633"));
    // A picture without a world file has no place.
    ASSERT_EQ(test::runCommand("gdal_translate -q -of PNG " + test::quote(path("site.tif")) + " "
                               + test::quote(path("plain.png")) + " && rm -f " + test::quote(path("plain.png.aux.xml")))
                  .status,
              0);
    // A VRT can point anywhere: its driver is not among the allowed ones.
    ASSERT_EQ(test::runCommand("gdalbuildvrt -q " + test::quote(path("site.vrt")) + " " + test::quote(path("site.tif")))
                  .status,
              0);
    // Too wide: 20001 columns (sparse, so cheap to make).
    ASSERT_TRUE(writeFixtureGeoTiff(path("wide.tif"), 20001, 1, 0, 1000, 1));
    std::ofstream(path("text.tif")) << "not a picture";
    struct Case {
        std::string file, crs, words;
    };
    for (const Case& c : {Case{path("missing.tif"), "", "cannot be found"},
                          Case{m_dir.string(), "", "not a regular file"},
                          Case{"/vsicurl/http://localhost/site.tif", "", "not a file on this computer"},
                          Case{"site.tif", "", "not a file on this computer"},
                          Case{path("plain.png"), "", "no georeference"},
                          Case{path("site.vrt"), "", "not a GeoTIFF, PNG or JPEG"},
                          Case{path("text.tif"), "", "not a GeoTIFF, PNG or JPEG"},
                          Case{path("wide.tif"), "", "larger than 20000 x 20000"},
                          Case{path("site.tif"), "EPSG:32633", "has no coordinate system, and the project has one"},
                          Case{path("utm.tif"), "", "has a coordinate system, and the project has none"}}) {
        BaseMapPicture picture;
        EXPECT_NE(readBaseMapPicture(c.file, c.crs, 1, 0, 0, 1000, 1000, picture).find(c.words), std::string::npos)
            << c.file << ": " << readBaseMapPicture(c.file, c.crs, 1, 0, 0, 1000, 1000, picture);
        EXPECT_TRUE(picture.image.empty());
    }
}

TEST_F(BaseMapRaster, LoadingResolvesTheFileBesideTheProjectAndKeepsAProblemAsAWarning)
{
    ASSERT_TRUE(writeFixtureGeoTiff(path("site.tif"), 20, 20, 0, 1000, 50));
    ProjectData data;
    ProjectExtensions extensions;
    extensions.map.baseMap.file = "site.tif";
    EXPECT_EQ(loadBaseMap(data, extensions, m_dir.string()), "");
    ASSERT_TRUE(extensions.map.baseMap.picture);
    EXPECT_EQ(extensions.map.baseMap.picture->x1, 1000);

    extensions.map.baseMap.file = "gone.tif";
    EXPECT_EQ(loadBaseMap(data, extensions, m_dir.string()), "Base map gone.tif: cannot be found");
    EXPECT_FALSE(extensions.map.baseMap.picture);
    EXPECT_EQ(extensions.map.baseMap.problem, "Base map gone.tif: cannot be found");
}

}  // namespace
}  // namespace sorvan
