// SPDX-License-Identifier: MIT
// sorvan-batch --bmp/--emf run without a display: the files, their headers, their errors.
#include "support/emfrecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace sorvan {
namespace {

namespace fs = std::filesystem;
using namespace sorvan::test;

// Palette entries of the map's own colours in every exported bitmap.
constexpr std::uint8_t kRedEntry = 2, kGreenEntry = 4;

// A missing file reads as empty, so size checks come before any indexing in the tests.
std::vector<std::uint8_t> bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program on one fixed example, theis-confined.svp, with a fresh directory per test.
// run() does not change directory, so tests pass output names through path() and quote them for
// the shell.
class BatchExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                (std::string("sorvan-batchexport-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()
                 + "-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // Runs with no display and no platform chosen, as on a server; returns the exit code.
    int run(const std::string& args, std::string* err = nullptr) const
    {
        // Kept in the test's directory only while run() lasts.
        const std::string errPath = path(".stderr");
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                    std::string(SORVAN_BATCH_EXE) + "' '" + std::string(SORVAN_EXAMPLES_DIR) +
                                    "/theis-confined.svp' " + args + " >/dev/null 2>'" + errPath + "'";
        const int status = std::system(command.c_str());
        // Has to be read before the file is removed below.
        if (err) {
            const std::vector<std::uint8_t> e = bytesOf(errPath);
            err->assign(e.begin(), e.end());
        }
        // One test expects the directory to be empty after a failed export, so the capture file
        // must not stay behind.
        fs::remove(errPath);
        // A child ended by a signal has no exit code and is reported as -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_dir;
};

TEST_F(BatchExport, WritesBothFilesAtTheDefaultSizeWithoutADisplay)
{
    std::string err;
    ASSERT_EQ(run("--bmp '" + path("map.bmp") + "' --emf '" + path("map.emf") + "'", &err), 0) << err;
    EXPECT_EQ(err, "") << "a successful run says nothing";

    const std::vector<std::uint8_t> bmp = bytesOf(path("map.bmp"));
    // 1078 is 14 + 40 header bytes plus 256 palette entries of 4 bytes. The pixels take one byte
    // each, and 800 is already a multiple of four, so rows have no padding.
    ASSERT_EQ(bmp.size(), 1078u + 800u * 600u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(emfU32(bmp, 10), 1078u);
    EXPECT_EQ(emfU32(bmp, 18), 800u);
    EXPECT_EQ(emfU32(bmp, 22), 600u);
    // The bit count is a 16-bit field; the mask drops the compression field that shares these four
    // bytes.
    EXPECT_EQ(emfU32(bmp, 28) & 0xFFFF, 8u);
    const auto pixels = bmp.begin() + 1078;
    // The search starts behind headers and palette, where a byte of the same value would say
    // nothing about the drawing.
    EXPECT_NE(std::find(pixels, bmp.end(), kRedEntry), bmp.end()) << "no contour drawn";
    EXPECT_NE(std::find(pixels, bmp.end(), kGreenEntry), bmp.end()) << "no well drawn";

    const std::vector<std::uint8_t> emf = bytesOf(path("map.emf"));
    std::string problem;
    const std::vector<EmfRecord> records = emfRecords(emf, problem);
    EXPECT_TRUE(problem.empty()) << problem;
    // Also makes the call to back() below valid.
    ASSERT_GT(records.size(), 10u);
    EXPECT_EQ(records.back().type, EmrEof);
    const EmfHeader h = emfHeader(emf);
    EXPECT_EQ(h.bytes, emf.size());
    // The length is given because the text contains zeros, at the first of which a plain literal
    // would end: 6 + 1 + 4 + 2 = 13.
    EXPECT_EQ(h.description, std::u16string(u"VUVAVO\0save\0\0", 13));
    // The batch reference device, 320 x 240 mm and 1280 x 1024 pixels.
    EXPECT_EQ(h.frame[2], 20000);
    // The frame is in hundredths of a millimetre, and the integer division truncates: 14062.5
    // becomes 14062. The width, 800 * 320 * 100 / 1280, comes out even at 20000.
    EXPECT_EQ(h.frame[3], 600 * 240 * 100 / 1024);
    EXPECT_EQ(h.devicePixels[0], 1280);
    EXPECT_EQ(h.deviceMm[1], 240);
    EXPECT_NE(std::count_if(records.begin(), records.end(), [](const EmfRecord& r) { return r.type == EmrLineTo; }), 0);
}

TEST_F(BatchExport, SizeSetsTheClientArea)
{
    ASSERT_EQ(run("--size 301x200 --bmp '" + path("small.bmp") + "' --emf '" + path("small.emf") + "'"), 0);
    // An odd width shows the row padding: 301 pixels are stored in 304 bytes.
    EXPECT_EQ(bytesOf(path("small.bmp")).size(), 1078u + 304u * 200u);
    const EmfHeader h = emfHeader(bytesOf(path("small.emf")));
    // The frame follows the true width, not the padded one: 301 * 25 = 7525. The height truncates
    // from 4687.5 to 4687.
    EXPECT_EQ(h.frame[2], 301 * 320 * 100 / 1280);
    EXPECT_EQ(h.frame[3], 200 * 240 * 100 / 1024);
}

TEST_F(BatchExport, AFileThatCannotBeWrittenIsNamedOnceAndNothingIsLeft)
{
    for (const char* option : {"--bmp", "--emf"}) {
        // The parent directory does not exist, and the program is not to create it.
        const std::string target = path("missing/map.out");
        std::string err;
        EXPECT_EQ(run(std::string(option) + " '" + target + "'", &err), 1) << option;
        // rfind from position 0 can match only at the start, so this is a test for the prefix.
        EXPECT_EQ(err.rfind("sorvan-batch: " + target + ": ", 0), 0u) << err;
        const std::size_t first = err.find(target);
        EXPECT_EQ(err.find(target, first + target.size()), std::string::npos) << "path given twice: " << err;
        // Zero entries means no partial output, no temporary file and no "missing" directory.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 0) << option;
    }
}

// emf2svg-conv accepts the file and draws the contours and wells; see tst_emfcanvas.cpp
// for why only the elements are checked.
TEST_F(BatchExport, AnIndependentReaderDrawsTheBatchMetafile)
{
    // The converter is optional on a build machine, so its absence skips the test instead of
    // failing it.
    if (std::system("command -v emf2svg-conv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "emf2svg-conv is not installed";
    ASSERT_EQ(run("--emf '" + path("map.emf") + "'"), 0);
    const std::string command = "emf2svg-conv -i '" + path("map.emf") + "' -o '" + path("map.svg") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::uint8_t> svg = bytesOf(path("map.svg"));
    const std::string text(svg.begin(), svg.end());
    EXPECT_NE(text.find("stroke=\"#FF0000\""), std::string::npos);
    EXPECT_NE(text.find("fill=\"#00FF00\""), std::string::npos);
}

}  // namespace
}  // namespace sorvan

namespace sorvan {
namespace {

// The river example's boundaries reach both files, over its site plan: in the BMP a blue column where the
// river stands (x = 1700: logical 315 + trunc(1700 * 0.35) = 909, pixel 545 at 0.6 pixels
// a unit), in the EMF the pens of both kinds with their logical widths.
TEST(BatchExportBoundaries, TheLinesAreInTheBitmapAndTheMetafile)
{
    // A plain TEST has no fixture directory, so this one makes its own and removes it.
    const fs::path dir = fs::temp_directory_path() / ("sorvan-batch-lines-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string bmpPath = (dir / "map.bmp").string(), emfPath = (dir / "map.emf").string();
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + std::string(SORVAN_BATCH_EXE) +
                                "' '" + std::string(SORVAN_EXAMPLES_DIR) + "/river-and-barrier.svp' --bmp '" + bmpPath +
                                "' --emf '" + emfPath + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::uint8_t> bmp = bytesOf(bmpPath);
    const std::vector<std::uint8_t> emf = bytesOf(emfPath);
    // Both files are in memory by now, so the directory can go before the assertions that may
    // leave the test early.
    fs::remove_all(dir);
    // The example's site plan makes it a 24-bit picture (rows of 2400 bytes, blue first).
    ASSERT_EQ(bmp.size(), 54u + 2400u * 600u);
    int rowsWithBlue = 0;
    for (int row = 0; row < 600; ++row) {
        bool blue = false;
        // A few columns around pixel 545 allow for the pen's width, 4 units or about 2.4 pixels,
        // and for rounding. One pure blue pixel among them counts the row once.
        for (int column = 543; column <= 548; ++column) {
            const std::uint8_t* p = bmp.data() + 54 + std::size_t(row) * 2400 + std::size_t(column) * 3;
            blue = blue || (p[0] == 255 && p[1] == 0 && p[2] == 0);
        }
        rowsWithBlue += blue ? 1 : 0;
    }
    // Twenty rows of slack allow for places where something else is drawn over the line.
    EXPECT_GE(rowsWithBlue, 400);  // the plot is 420 pixels high

    std::string problem;
    const std::vector<EmfRecord> records = emfRecords(emf, problem);
    ASSERT_TRUE(problem.empty()) << problem;
    bool bluePen = false, blackPen = false;
    for (const EmfRecord& r : records) {
        if (r.type != EmrCreatePen)  // handle, style, width (x, y), colour
            continue;
        // The record starts with type and size, then handle at 8, style at 12, width at 16 and 20,
        // colour at 24. Red is the lowest byte of the colour, so 0xFF0000 is blue.
        const std::uint32_t width = emfU32(emf, r.offset + 16), colour = emfU32(emf, r.offset + 24);
        // The flags accumulate over all the pens, because the file creates others besides these
        // two; width and colour must match in the same record.
        bluePen = bluePen || (width == 4 && colour == 0xFF0000);
        blackPen = blackPen || (width == 8 && colour == 0);
    }
    EXPECT_TRUE(bluePen) << "no constant-head pen";
    EXPECT_TRUE(blackPen) << "no no-flow pen";
}

}  // namespace
}  // namespace sorvan

