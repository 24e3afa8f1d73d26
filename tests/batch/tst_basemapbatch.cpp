// SPDX-License-Identifier: MIT
// sorvan-batch with a base map (the BMP's and EMF's pictures, a missing file, Save As elsewhere) and --map-times.
#include "model/projectfile.h"
#include "support/basemapfixture.h"

#include <gdal.h>
#include <ogr_api.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace sorvan {
namespace {

namespace fs = std::filesystem;

struct Output {
    // Stays -1 when the pipe cannot be opened or the child dies from a signal, so it never equals
    // an exit code the tests expect.
    int status = -1;
    // Standard output and standard error together, in the order the pipe delivers them.
    std::string text;
};

// Gives each test its own directory and runs the program inside it, so the short file names in a
// test's options land there; path() gives the absolute name for reading the result back.
class BaseMapBatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name and the process id keep directories apart when several tests run at
        // once.
        m_dir = fs::temp_directory_path()
            / (std::string("sorvan-basemap-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-"
               + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        // The subdirectory must exist before the Save As test writes into it.
        fs::create_directories(m_dir / "copy");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    Output batch(const std::string& project, const std::string& args) const
    {
        Output out;
        // The project is quoted as one word, while args is left bare so that the shell splits it
        // into options. As cd comes first, a project path must be absolute or relative to m_dir.
        const std::string command = "cd '" + m_dir.string() + "' && env -u DISPLAY '" + std::string(SORVAN_BATCH_EXE)
                                  + "' '" + project + "' " + args + " 2>&1";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        // Reads to end of file before pclose, so a child with much to say cannot block on a full
        // pipe. A null pipe ends the loop before fread is reached.
        for (std::size_t n; pipe && (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            out.text.append(buffer.data(), n);
        const int status = pipe ? ::pclose(pipe) : -1;
        out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return out;
    }

    // Uses EXPECT because ASSERT needs a function returning void; a failed write is still reported
    // and the path returned.
    std::string project(const std::string& name, const std::string& file, float time = 0) const
    {
        EXPECT_TRUE(test::writeExampleWithBaseMap(path(name), file, time));
        return path(name);
    }

    fs::path m_dir;
};

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> bytesOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Little-endian read: the bytes 36 00 00 00 (hex) give 54. Each byte is widened before its shift,
// as a byte of 128 or more shifted by 24 would not fit an int. The caller sees to it that at + 3
// lies inside b.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24;
}

TEST_F(BaseMapBatch, TheBmpIsTrueColourWithTheBlendedPictureAndTheEmfHoldsOneBitmap)
{
    // The picture covers the region: red west of x = 500, blue east of it.
    ASSERT_TRUE(test::writeFixtureGeoTiff(path("site.tif"), 100, 100, 0, 1000, 10));
    const std::string svp = project("site.svp", "site.tif");
    const Output out = batch(svp, "--recompute --bmp map.bmp --emf map.emf");
    ASSERT_EQ(out.status, 0) << out.text;
    EXPECT_EQ(out.text, "");

    const std::vector<std::uint8_t> bmp = bytesOf(path("map.bmp"));
    // 54 is the 14-byte file header plus the 40-byte info header. A 24-bit bitmap has no palette,
    // so its pixels start right there.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp[28], 24);  // biBitCount
    const std::uint32_t offset = u32(bmp, 10), width = u32(bmp, 18), height = u32(bmp, 22);
    EXPECT_EQ(offset, 54u);
    // Rows are padded to a multiple of four bytes: 301 pixels take 903 bytes and occupy 904.
    const std::size_t row = (width * 3 + 3) / 4 * 4;
    // Half-transparent red is (255, 128, 128), blue (128, 128, 255): 255 - 0.5 * (255 - c).
    std::size_t red = 0, blue = 0;
    // Only counts pixels, so it does not matter that a BMP stores its bottom row first.
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t* p = bmp.data() + offset + y * row + x * 3;  // blue, green, red
            red += p[2] == 255 && p[1] == 128 && p[0] == 128;
            blue += p[2] == 128 && p[1] == 128 && p[0] == 255;
        }
    // A tenth of the image per colour leaves room for margins, contours and labels that cover part
    // of the picture.
    EXPECT_GT(red, std::size_t(width) * height / 10);
    EXPECT_GT(blue, std::size_t(width) * height / 10);

    const std::vector<std::uint8_t> emf = bytesOf(path("map.emf"));
    int bitmaps = 0;
    // Walks the records by their own size field, which includes the 8 bytes of type and size. A
    // size below 8 ends the walk, since zero would repeat the same record forever.
    for (std::size_t at = 0; at + 8 <= emf.size();) {
        const std::uint32_t type = u32(emf, at), size = u32(emf, at + 4);
        bitmaps += type == 81;  // EMR_STRETCHDIBITS
        if (size < 8)
            break;
        at += size;
    }
    EXPECT_EQ(bitmaps, 1);
}

TEST_F(BaseMapBatch, AMissingBaseMapIsAWarningAndTheMapIsDrawnWithoutIt)
{
    const std::string svp = project("site.svp", "gone.tif");
    const Output out = batch(svp, "--recompute --bmp map.bmp");
    EXPECT_EQ(out.status, 0) << out.text;
    EXPECT_NE(out.text.find("Base map gone.tif: cannot be found"), std::string::npos) << out.text;
    // 8 bits per pixel is the palette format; only a picture that was really drawn makes the
    // bitmap 24-bit.
    EXPECT_EQ(bytesOf(path("map.bmp"))[28], 8);
}

TEST_F(BaseMapBatch, SaveAsElsewhereKeepsThePictureFound)
{
    ASSERT_TRUE(test::writeFixtureGeoTiff(path("site.tif"), 10, 10, 0, 1000, 100));
    const std::string svp = project("site.svp", "site.tif");
    ASSERT_EQ(batch(svp, "--save copy/site.svp").status, 0);
    ProjectData data;
    ProjectExtensions extensions;
    ASSERT_TRUE(initProjectData(data));
    ASSERT_TRUE(readProjectFile(path("copy/site.svp"), data, extensions));
    // The name is kept relative to the project's directory, so saving one level deeper adds "../".
    EXPECT_EQ(extensions.map.baseMap.file, "../site.tif");
    // Silence is the proof here: a picture that could not be found would print the warning checked
    // in the test above.
    const Output out = batch(path("copy/site.svp"), "--bmp map.bmp");
    EXPECT_EQ(out.text, "");
}

// The band values of a GeoTIFF, band by band.
std::vector<std::vector<float>> bands(const std::string& file, std::vector<std::string>* descriptions = nullptr)
{
    // Without registered drivers GDALOpen could open nothing; repeated calls do no harm.
    GDALAllRegister();
    std::vector<std::vector<float>> out;
    GDALDatasetH dataset = GDALOpen(file.c_str(), GA_ReadOnly);
    if (!dataset)
        return out;
    const int w = GDALGetRasterXSize(dataset), h = GDALGetRasterYSize(dataset);
    // GDAL numbers bands from 1.
    for (int b = 1; b <= GDALGetRasterCount(dataset); ++b) {
        std::vector<float> values(std::size_t(w) * std::size_t(h));
        GDALRasterBandH band = GDALGetRasterBand(dataset, b);
        // A failed read leaves an empty entry, so values and descriptions stay in step band by
        // band.
        if (GDALRasterIO(band, GF_Read, 0, 0, w, h, values.data(), w, h, GDT_Float32, 0, 0) != CE_None)
            values.clear();
        out.push_back(values);
        if (descriptions)
            descriptions->push_back(GDALGetDescription(band));
    }
    GDALClose(dataset);
    return out;
}

TEST_F(BaseMapBatch, MapTimesBandsAreTheGridsComputedAtThoseTimes)
{
    // Has to be an absolute path, because batch() changes directory before it starts the program.
    const std::string example = std::string(SORVAN_EXAMPLES_DIR) + "/monitoring-wells.svp";
    const Output out = batch(example, "--map-times 10,100,500 --geotiff times.tif --contours times.geojson --report r.rep");
    ASSERT_EQ(out.status, 0) << out.text;
    std::vector<std::string> descriptions;
    const std::vector<std::vector<float>> timed = bands(path("times.tif"), &descriptions);
    ASSERT_EQ(timed.size(), 3u);
    EXPECT_EQ(descriptions, (std::vector<std::string>{"drawdown at t = 10 min", "drawdown at t = 100 min",
                                                      "drawdown at t = 500 min"}));
    const float times[] = {10, 100, 500};
    // Each round computes one time as a project's own pumping time and overwrites single.tif, then
    // compares it with band k.
    for (int k = 0; k < 3; ++k) {
        const std::string name = "t" + std::to_string(k) + ".svp";
        ASSERT_EQ(batch(project(name, "", times[k]), "--geotiff single.tif").status, 0);
        const std::vector<std::vector<float>> single = bands(path("single.tif"));
        ASSERT_EQ(single.size(), 1u);
        ASSERT_EQ(single[0].size(), timed[std::size_t(k)].size());
        // Compares bit patterns: the bands must be the very same floats, not merely close ones.
        EXPECT_EQ(std::memcmp(single[0].data(), timed[std::size_t(k)].data(), single[0].size() * sizeof(float)), 0)
            << "t = " << times[k];
    }
    // Guards against a time that is ignored everywhere, which would make all the comparisons above
    // succeed.
    EXPECT_NE(timed[0], timed[2]);

    // One layer, every time's lines with its time.
    GDALDatasetH lines = GDALOpenEx(path("times.geojson").c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    ASSERT_TRUE(lines);
    ASSERT_EQ(GDALDatasetGetLayerCount(lines), 1);
    OGRLayerH layer = GDALDatasetGetLayer(lines, 0);
    std::set<double> seen;
    // The loop's last clause destroys each feature after its use, and the set reduces many contour
    // lines to their distinct times.
    for (OGRFeatureH f; (f = OGR_L_GetNextFeature(layer)) != nullptr; OGR_F_Destroy(f))
        seen.insert(OGR_F_GetFieldAsDouble(f, OGR_F_GetFieldIndex(f, "time")));
    GDALClose(lines);
    EXPECT_EQ(seen, (std::set<double>{10, 100, 500}));

    // The report stays at the pumping time: the same as without --map-times.
    ASSERT_EQ(batch(example, "--report plain.rep").status, 0);
    EXPECT_EQ(bytesOf(path("r.rep")), bytesOf(path("plain.rep")));
}

TEST_F(BaseMapBatch, MapTimesAloneOrMalformedIsAUsageError)
{
    const std::string example = std::string(SORVAN_EXAMPLES_DIR) + "/monitoring-wells.svp";
    // In turn: no map output to apply the times to, times that descend, a time of zero, and text
    // that is no number.
    for (const char* args : {"--map-times 10,100 --report r.rep", "--map-times 100,10 --geotiff t.tif",
                             "--map-times 0 --geotiff t.tif", "--map-times ten --geotiff t.tif"}) {
        const Output out = batch(example, args);
        // Exit code 2 means wrong usage; EXPECT lets the remaining cases run after a failure.
        EXPECT_EQ(out.status, 2) << args << ": " << out.text;
    }
}

}  // namespace
}  // namespace sorvan
